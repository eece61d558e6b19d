/*
 * Plays clips by moving the time of named states and writing the sampled curves onto transforms.
 * States are built from the clip fields on attachment; play() and stop() only change state, and
 * the poses are written in update(), which AnimService calls while the component is active.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/anim_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {

void Animation::build_states() {
    // A flag rather than a test for empty states_, so a component without clips is not built
    // again.
    if (states_built_) return;
    states_built_ = true;
    // The default clip may also appear in clips_; add_clip() then finds the same clip and leaves
    // its state alone.
    if (clip_) add_clip(clip_);
    for (const AnimationClipRef& c : clips_)
        if (c) add_clip(c);
}

void Animation::add_clip(const AnimationClipRef& ref) {
    std::shared_ptr<const AnimationClip> clip = animation_clip_of(ref);
    if (!clip) return;
    AnimationState fresh;
    fresh.name_ = clip->name;
    fresh.clip_ = clip;
    if (AnimationState* s = state(clip->name)) {
        // Replacing resets time, speed, layer and wrap mode and stops the state. Adding the same
        // clip again changes nothing, even while it plays.
        if (s->clip_ != clip) *s = std::move(fresh);
        return;
    }
    // May move the states in memory, so a pointer from state() must not be kept across add_clip().
    states_.push_back(std::move(fresh));
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    return const_cast<Animation*>(this)->state(name);
}

bool Animation::play() {
    std::shared_ptr<const AnimationClip> clip = animation_clip_of(clip_);
    return clip && play(clip->name);
}

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        log::warning("Animation on ", game_object().describe(), " has no clip \"", name, "\" to play");
        return false;
    }
    // Only states on the same layer are stopped; clips on other layers go on and are blended by
    // order in update().
    for (AnimationState& other : states_)
        if (&other != s && other.layer_ == s->layer_ && other.playing_) stop_state(other);
    // A state that already plays keeps its time and start frame, and only its play order below is
    // renewed.
    if (!s->playing_) {
        s->playing_ = true;
        s->started_frame_ = game_object().world().frame();
    }
    s->play_order_ = ++play_counter_;
    return true;
}

// Resets the state but not the transforms, so the object stays in its last pose.
void Animation::stop_state(AnimationState& s) {
    s.playing_ = false;
    s.time_ = 0;
}

void Animation::stop() {
    for (AnimationState& s : states_) stop_state(s);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) stop_state(*s);
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time_ = 0;
}

bool Animation::is_playing() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing_; });
}

bool Animation::is_playing(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->playing_;
}

// Never returns default_mode: where state, component and clip all leave it open, the answer is
// once.
WrapMode Animation::effective_wrap(const AnimationState& s) const {
    if (s.wrap_mode_ != WrapMode::default_mode) return s.wrap_mode_;
    if (wrap_mode_ != WrapMode::default_mode) return wrap_mode_;
    if (s.clip_->wrap_mode != WrapMode::default_mode) return s.clip_->wrap_mode;
    return WrapMode::once;
}

void Animation::apply(const AnimationState& s, float time) {
    for (const TransformCurve& curve : s.clip_->curves) {
        Transform* target = curve.path.empty() ? &transform() : transform().find(curve.path);
        if (!target) {
            // A missing path is logged once per component, not each frame. It is still looked up
            // each time, so a child added later is animated.
            if (std::find(missing_paths_.begin(), missing_paths_.end(), curve.path) == missing_paths_.end()) {
                missing_paths_.push_back(curve.path);
                log::warning("clip \"", s.name_, "\" of ", game_object().describe(), " animates \"",
                             curve.path, "\", which the object does not have");
            }
            continue;
        }
        const Vector3 v = curve.evaluate(time);
        switch (curve.property) {
            case AnimatedProperty::position:
                target->set_local_position(v);
                break;
            case AnimatedProperty::rotation:
                target->set_local_rotation(Quaternion::euler(v));
                break;
            case AnimatedProperty::scale:
                target->set_local_scale(v);
                break;
        }
    }
}

void Animation::update(float dt, std::uint64_t frame) {
    // Times are advanced for all playing states first and poses written afterwards, because the
    // order of writing depends on layers, not on the order of states_.
    struct Sample {
        AnimationState* state;
        float time;
        bool finished;
    };
    std::vector<Sample> samples;
    for (AnimationState& s : states_) {
        if (!s.playing_) continue;
        // A state started in this frame is not advanced, so its first pose is shown: at speed 1
        // and dt 0.02 it is sampled at 0 now and at 0.02 next frame.
        if (s.started_frame_ != frame) s.time_ += dt * s.speed_;
        const float length = s.clip_->length;
        float t = s.time_;
        bool finished = false;
        // Wrapping changes only t; time_ itself runs on. With length 2 and time_ 2.5, loop samples
        // 0.5 and ping_pong 1.5.
        switch (effective_wrap(s)) {
            case WrapMode::loop:
                t = mathf::repeat(t, length);
                break;
            case WrapMode::ping_pong:
                t = mathf::ping_pong(t, length);
                break;
            case WrapMode::clamp_forever:
                t = mathf::clamp(t, 0.0f, length);
                break;
            case WrapMode::default_mode:
            case WrapMode::once:
                // With a negative speed the clip ends at 0 instead of its length. Such a state
                // needs a time above 0 from set_time(), or it finishes at its first sample.
                if (s.speed_ >= 0 ? t >= length : t <= 0) {
                    t = s.speed_ >= 0 ? length : 0.0f;
                    finished = true;
                }
                break;
        }
        samples.push_back({&s, t, finished});
    }
    // Later writes win, so higher layers come last. set_layer() can bring two playing states onto
    // one layer; there the one played last wins.
    std::stable_sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return a.state->layer_ != b.state->layer_ ? a.state->layer_ < b.state->layer_
                                                  : a.state->play_order_ < b.state->play_order_;
    });
    for (const Sample& s : samples) {
        apply(*s.state, s.time);
        // Stopping comes after the final pose is written, so a finished clip leaves the object at
        // its end.
        if (s.finished) stop_state(*s.state);
    }
}

// Reads clip_ and clips_, so both have to be set by the time of attachment.
void Animation::on_attached() { build_states(); }

void Animation::on_activated() {
    if (auto* s = game_object().world().service<AnimService>()) s->add(*this);
    if (play_automatically_ && clip_) play();
}

void Animation::on_deactivated() {
    if (auto* s = game_object().world().service<AnimService>()) s->remove(*this);
    // Rewinds all states, so a clip that plays automatically starts from 0 at the next activation.
    stop();
}

void Animation::describe(ClassInfo<Animation>& c) {
    c.field("clip", &Animation::clip_, {.doc = "the default clip"})
        .field("clips", &Animation::clips_)
        .field("play_automatically", &Animation::play_automatically_)
        .field("wrap_mode", &Animation::wrap_mode_);
}

}  // namespace engine
