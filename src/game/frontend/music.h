// Menu music across menu scenes, radio chatter and the battle sound in the levels, and the rotor
// sound across application pauses.
//
// Statics owned here: music.instance (the music object that survives scene loads, or none),
// variables_reset.musicPlay (music may play; set by each menu scene, cleared once a launch is seen).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Carried by the menu scenes: lets the menu music play.
class variables_reset : public engine::Behaviour {
  public:
    static inline bool musicPlay = false;

    void on_create() override;

    static void describe(engine::ClassInfo<variables_reset>& c);
};

// The menu music, on an object with the playing audio source. The first one survives scene loads,
// so moving between menus keeps one track going; later copies remove themselves; a launch ends it.
class music : public engine::Behaviour {
  public:
    static inline engine::Ref<music> instance;

    static music* GetInstance();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<music>& c);
};

// Radio chatter on its own audio source (which starts clip1 itself): clip2 a long while after, then
// clip1 once more. Heard only in the cockpit and sensor views.
class chatter_1 : public engine::Behaviour {
  public:
    static constexpr float cockpit_volume = 0.252f;

    engine::AudioClipRef clip1;
    engine::AudioClipRef clip2;

    engine::Sequence Chatter();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<chatter_1>& c);
};

// A chatter line that follows another: plays its own source once audio1's clip has had time to end.
class chatter_2 : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> audio1;

    engine::Sequence FollowUp();

    void on_first_frame() override;

    static void describe(engine::ClassInfo<chatter_2>& c);
};

// Plays its source from the start whenever a "Friendly" object enters its trigger volume.
class war_sound : public engine::Behaviour {
  public:
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<war_sound>& c);
};

// Brings the rotor sound back where it was when the application returns from the background.
class SoundScript : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> helicopterSound;
    float currentSoundTime = 0;

    void on_app_pause(bool paused) override;

    static void describe(engine::ClassInfo<SoundScript>& c);
};

}  // namespace KORVA
