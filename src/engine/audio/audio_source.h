// Audio sources and the listener.
//
// A source plays its clip from the start with play(), or another clip once over whatever it plays
// with play_one_shot(). Its time is the playback position in seconds: it advances with real time
// (not the game's time scale) times the pitch while the source plays, and at the clip's end the
// source stops and rewinds to 0, or wraps round when it loops. A source plays on its own when its
// object becomes active if play_on_start is set; deactivating the object or disabling the source
// stops it.
//
// The listener hears every source at the global listener volume. The global pause
// (AudioListener::set_paused) holds every source where it is: nothing advances or sounds, and
// is_paused() reads true for a playing source, while is_playing() keeps reading true so that game
// code which restarts sources that are "not playing" (and runs while the game is paused) does not
// restart them from the beginning every paused frame. When the pause ends they go on from there.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class AudioSource final : public SwitchableComponent {
  public:
    std::string_view type_name() const override { return "AudioSource"; }

    // Disabling stops the source.

    AudioClipRef clip() const { return clip_; }
    // Changing the clip stops the source.
    void set_clip(AudioClipRef clip);
    // 0..1.
    float volume() const { return volume_; }
    void set_volume(float v);
    // Playback speed factor, -3..3; time runs backwards below 0.
    float pitch() const { return pitch_; }
    void set_pitch(float p);
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void set_mute(bool on) { mute_ = on; }
    bool play_on_start() const { return play_on_start_; }
    void set_play_on_start(bool on) { play_on_start_ = on; }

    // From the start of the clip. Does nothing without a clip, or while the source is disabled or
    // its object inactive.
    void play();
    // Plays `clip` once at volume x volume_scale alongside anything else; stop() ends it too.
    void play_one_shot(AudioClipRef clip, float volume_scale = 1.0f);
    void stop();
    // Holds the source where it is until unpause(); play() starts it from the beginning again.
    void pause();
    void unpause();

    // Playing its clip or a one-shot (also while the global pause holds it).
    bool is_playing() const;
    // Held by pause() or by the global pause.
    bool is_paused() const;
    // Playing, not held, not muted, with some volume: what the listener hears now.
    bool is_audible() const;

    // Playback position in the clip, seconds (0 when stopped).
    float time() const { return time_; }
    // Clamped to the clip's length.
    void set_time(float seconds);

    // One step of playback by `real_seconds` (the audio service calls it).
    void advance(float real_seconds);

    struct OneShot {
        AudioClipRef clip;
        float volume_scale = 1;
        float time = 0;
    };
    const std::vector<OneShot>& one_shots() const { return one_shots_; }
    // Playing the clip itself (not counting one-shots).
    bool clip_playing() const { return state_ != State::stopped; }

    static void describe(ClassInfo<AudioSource>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;
    void on_enabled_changed() override;

  private:
    enum class State { stopped, playing, paused };

    AudioClipRef clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool play_on_start_ = true;

    State state_ = State::stopped;
    float time_ = 0;
    std::vector<OneShot> one_shots_;
};

class AudioListener final : public SwitchableComponent {
  public:
    std::string_view type_name() const override { return "AudioListener"; }

    // The global listener volume, 0..1 (1 at start; scene loads keep it).
    static float volume();
    static void set_volume(float v);
    // The global audio pause.
    static bool is_paused();
    static void set_paused(bool paused);

    static void describe(ClassInfo<AudioListener>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;

  private:
};

}  // namespace engine
