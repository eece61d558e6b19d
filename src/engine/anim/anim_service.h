// The animation service: samples every playing legacy clip once a frame at phase 9, after all
// per-frame and after-all-per-frame calls and before the GUI paint, by the scaled frame time; and
// clears the animators' triggers at the end of each frame.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/registered_list.h"
#include "engine/core/service.h"

namespace engine {

class Animation;
class Animator;

class AnimService final : public Service {
  public:
    std::string_view name() const override { return "anim"; }
    void on_paint_begin(World& world) override;
    void on_frame_end(World& world) override;
    void on_world_teardown(World& world) override;

    void add(Animation& a);
    void remove(Animation& a);
    void add(Animator& a);
    void remove(Animator& a);
    const std::vector<Animation*>& animations() const { return animations_.list(); }
    const std::vector<Animator*>& animators() const { return animators_.list(); }

  private:
    RegisteredList<Animation> animations_;
    RegisteredList<Animator> animators_;
};

}  // namespace engine
