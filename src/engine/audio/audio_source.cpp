/*
 * A source is a state, a position in its clip and a list of one-shots; advance() moves them on
 * once per frame and the service reads them to build the mix. Disabling, deactivating and changing
 * the clip all go through stop(), which drops the one-shots too. The static listener functions
 * forward to the current world's service.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
AudioService* service_of(const Component& c) { return c.game_object().world().service<AudioService>(); }
}  // namespace

// --- AudioSource -------------------------------------------------------------------------------------

void AudioSource::on_enabled_changed() {
    // Enabling again does not resume playback; play() has to be called.
    if (!enabled()) stop();
}

void AudioSource::set_clip(AudioClipRef clip) {
    // Assigning the clip already set must not interrupt it.
    if (clip == clip_) return;
    stop();
    clip_ = clip;
}

void AudioSource::set_volume(float v) { volume_ = mathf::clamp01(v); }
void AudioSource::set_pitch(float p) { pitch_ = mathf::clamp(p, -3.0f, 3.0f); }

void AudioSource::play() {
    if (!clip_ || !enabled() || !in_active_hierarchy()) return;
    // Also restarts a playing or paused source from its starting end, leaving its one-shots alone.
    state_ = State::playing;
    // Backwards playback starts from the end.
    time_ = pitch_ < 0 ? audio_clip_length(clip_) : 0.0f;
}

void AudioSource::play_one_shot(AudioClipRef clip, float volume_scale) {
    if (!clip || !enabled() || !in_active_hierarchy()) return;
    one_shots_.push_back({clip, volume_scale, 0.0f});
}

void AudioSource::stop() {
    state_ = State::stopped;
    time_ = 0;
    one_shots_.clear();
}

void AudioSource::pause() {
    if (state_ == State::playing) state_ = State::paused;
}

void AudioSource::unpause() {
    if (state_ == State::paused) state_ = State::playing;
}

bool AudioSource::is_playing() const { return state_ == State::playing || !one_shots_.empty(); }

bool AudioSource::is_paused() const {
    if (state_ == State::paused) return true;
    // The global pause counts only for a source that has something playing; a stopped one does not
    // read as paused.
    const AudioService* s = service_of(*this);
    return s && s->paused() && is_playing();
}

bool AudioSource::is_audible() const { return is_playing() && !is_paused() && !mute_ && volume_ > 0; }

void AudioSource::set_time(float seconds) { time_ = mathf::clamp(seconds, 0.0f, audio_clip_length(clip_)); }

void AudioSource::advance(float dt) {
    if (state_ == State::paused) return;  // its one-shots wait with it
    if (state_ == State::playing) {
        const float length = audio_clip_length(clip_);
        time_ += dt * pitch_;
        if (time_ >= length || time_ < 0) {
            // A clip of length 0 cannot wrap, so it stops even when looping.
            if (loop_ && length > 0) {
                // With length 2, a time of 2.1 wraps to 0.1, and in backwards playback -0.1 wraps
                // to 1.9.
                time_ = mathf::repeat(time_, length);
                // Rounding can turn a tiny negative time into exactly the length, which is past
                // the last valid position.
                if (time_ >= length) time_ = 0;
            } else {
                state_ = State::stopped;
                time_ = 0;
            }
        }
    }
    // One-shots run forward even at negative pitch: dt 0.1 at pitch -2 adds 0.2. They also run on
    // when the main clip has stopped.
    for (OneShot& s : one_shots_) s.time += dt * std::fabs(pitch_);
    std::erase_if(one_shots_, [](const OneShot& s) { return s.time >= audio_clip_length(s.clip); });
}

void AudioSource::on_activated() {
    // Registered before play(), though play() itself does not need the service.
    if (auto* s = service_of(*this)) s->add(*this);
    if (play_on_start_) play();
}

void AudioSource::on_deactivated() {
    if (auto* s = service_of(*this)) s->remove(*this);
    stop();
}

void AudioSource::describe(ClassInfo<AudioSource>& c) {
    c.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_, {.min = 0, .max = 1})
        .field("pitch", &AudioSource::pitch_, {.min = -3, .max = 3})
        .field("loop", &AudioSource::loop_)
        .field("mute", &AudioSource::mute_)
        .field("play_on_start", &AudioSource::play_on_start_);
}

// --- AudioListener -----------------------------------------------------------------------------------

float AudioListener::volume() {
    // Without a current world or service the volume reads 1, and set_volume() does nothing.
    AudioService* s = AudioService::current();
    return s ? s->listener_volume() : 1.0f;
}
void AudioListener::set_volume(float v) {
    if (AudioService* s = AudioService::current()) s->set_listener_volume(v);
}
bool AudioListener::is_paused() {
    AudioService* s = AudioService::current();
    return s && s->paused();
}
void AudioListener::set_paused(bool paused) {
    if (AudioService* s = AudioService::current()) s->set_paused(paused);
}

void AudioListener::on_activated() {
    if (auto* s = service_of(*this)) s->add(*this);
}
void AudioListener::on_deactivated() {
    if (auto* s = service_of(*this)) s->remove(*this);
}
void AudioListener::describe(ClassInfo<AudioListener>& /*c*/) {}

}  // namespace engine
