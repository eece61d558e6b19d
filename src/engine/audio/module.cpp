// Registration and installation of the audio service.
#include <memory>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/modules.h"

namespace engine {

void register_audio_classes(ClassRegistry& r) {
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
}

// The unique_ptr hands the new service over to the world, so this function keeps no pointer to it;
// each call builds another AudioService.
void install_audio(World& world) { world.add_service(std::make_unique<AudioService>()); }

}  // namespace engine
