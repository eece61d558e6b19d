// Registration and installation of the animation service.
#include <memory>

#include "engine/anim/anim_service.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/modules.h"

namespace engine {

void register_anim_classes(ClassRegistry& r) {
    r.add<Animator>("Animator");
    r.add<Animation>("Animation");
}

// The world takes ownership. Animators look the service up when they are activated, so one
// activated before this call does not get registered with it.
void install_anim(World& world) { world.add_service(std::make_unique<AnimService>()); }

}  // namespace engine
