// The legacy clip animation: an object plays keyframed clips by name.
//
// Each clip has a state (named after the clip's file) with its time, speed, layer and wrap mode.
// play(name) plays a clip and stops the others on its layer; playing one that already plays keeps
// its time. Every frame, after all per-frame and after-all-per-frame calls and before the GUI paint,
// each playing state's time moves on by the scaled frame time x its speed (a state started in this
// frame is first sampled at its own time) and the clips are sampled onto the transforms, lower
// layers first, so a higher layer wins where two animate the same property.
//
// Wrap modes at the end of a clip: once samples the last pose, stops and rewinds to 0 (the pose
// stays); loop starts over; ping_pong runs back and forth; clamp_forever holds the last pose and
// keeps playing. A state's own wrap mode wins over the component's, which wins over the clip's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class Transform;

class AnimationState {
  public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    // Seconds into the clip.
    float time() const { return time_; }
    void set_time(float t) { time_ = t; }
    // time / length (0 for an empty clip).
    float normalized_time() const { return clip_->length > 0 ? time_ / clip_->length : 0.0f; }
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    WrapMode wrap_mode() const { return wrap_mode_; }
    void set_wrap_mode(WrapMode m) { wrap_mode_ = m; }
    bool is_playing() const { return playing_; }

  private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;
    float speed_ = 1;
    int layer_ = 0;
    WrapMode wrap_mode_ = WrapMode::default_mode;
    bool playing_ = false;
    std::uint64_t started_frame_ = 0;
    std::uint64_t play_order_ = 0;
};

class Animation final : public SwitchableComponent {
  public:
    std::string_view type_name() const override { return "Animation"; }

    // The default clip; false when there is none.
    bool play();
    // False (and a warning) when there is no clip of that name.
    bool play(std::string_view name);
    // Stops every state (or the named one) and rewinds it to 0.
    void stop();
    void stop(std::string_view name);
    void rewind(std::string_view name);
    bool is_playing() const;
    bool is_playing(std::string_view name) const;

    // The state of a clip by name, or nullptr.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    const std::vector<AnimationState>& states() const { return states_; }
    // Adds a clip (its state is named after it); an existing state of that name is replaced.
    void add_clip(const AnimationClipRef& clip);

    // The component's wrap mode, for states whose own is default.
    WrapMode wrap_mode() const { return wrap_mode_; }
    void set_wrap_mode(WrapMode m) { wrap_mode_ = m; }
    bool play_automatically() const { return play_automatically_; }

    // Advances and samples the playing states (the animation service calls it once a frame).
    void update(float dt, std::uint64_t frame);

    static void describe(ClassInfo<Animation>& c);

  protected:
    void on_attached() override;
    void on_activated() override;
    void on_deactivated() override;

  private:
    void build_states();
    WrapMode effective_wrap(const AnimationState& s) const;
    void apply(const AnimationState& s, float time);
    void stop_state(AnimationState& s);

    AnimationClipRef clip_;
    std::vector<AnimationClipRef> clips_;
    bool play_automatically_ = true;
    WrapMode wrap_mode_ = WrapMode::default_mode;

    std::vector<AnimationState> states_;
    bool states_built_ = false;
    std::uint64_t play_counter_ = 0;
    std::vector<std::string> missing_paths_;  // warned about once each
};

}  // namespace engine
