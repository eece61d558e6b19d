#include "engine/anim/anim_service.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace engine {

namespace {
template <class T>
void add_once(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

void AnimService::add(Animation& a) { add_once(animations_, a); }
void AnimService::remove(Animation& a) { std::erase(animations_, &a); }
void AnimService::add(Animator& a) { add_once(animators_, a); }
void AnimService::remove(Animator& a) { std::erase(animators_, &a); }

void AnimService::on_paint_begin(World& world) {
    const float dt = world.clock().delta_time();
    const std::uint64_t frame = world.frame();
    for (Animation* a : animations_)
        if (a->enabled()) a->update(dt, frame);
}

void AnimService::on_frame_end(World& /*world*/) {
    for (Animator* a : animators_) a->reset_triggers();
}

}  // namespace engine
