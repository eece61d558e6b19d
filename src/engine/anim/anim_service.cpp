/*
 * Holds the registered Animation and Animator components and drives them from the world's frame
 * calls. Animations register on activation and leave on deactivation.
 */
#include "engine/anim/anim_service.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace engine {

void AnimService::add(Animation& a) { animations_.add(a); }
void AnimService::remove(Animation& a) { animations_.remove(a); }
void AnimService::add(Animator& a) { animators_.add(a); }
void AnimService::remove(Animator& a) { animators_.remove(a); }

void AnimService::on_world_teardown(World& /*world*/) {
    // The lists hold plain pointers, so they are emptied here rather than kept past the world's
    // objects.
    animations_.clear();
    animators_.clear();
}

void AnimService::on_paint_begin(World& world) {
    const float dt = world.clock().delta_time();
    const std::uint64_t frame = world.frame();
    for (Animation* a : animations_.list())
        if (a->enabled()) a->update(dt, frame);
}

void AnimService::on_frame_end(World& /*world*/) {
    for (Animator* a : animators_.list()) a->reset_triggers();
}

}  // namespace engine
