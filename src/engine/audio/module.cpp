// Registration and installation of the audio service.
#include "engine/modules.h"

namespace engine {

void register_audio_classes(ClassRegistry& /*registry*/) {}
void install_audio(World& /*world*/) {}

}  // namespace engine
