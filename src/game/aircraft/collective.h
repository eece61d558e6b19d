// The collective lever and the engine: the rotor speed every frame, the engine state and its button,
// and the simulation-level marker.
//
// Statics owned here: Paka_rotor.hodnota (lever value), Paka_rotor.touched, engine_button.engineOff,
// engine_button.starting, engine_button.rotationTurningOff, engine_button.doorOpen, GUI_rotor.simLevel.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace KORVA {

// The collective lever, on a retained-UI slider whose value-changed calls Paka_Changed. Every frame it
// decides helicopter_script.rotor_Velocity: the sensor-view hover hold, the run-down, the spool-up, or
// the lever value.
class Paka_rotor : public engine::Behaviour {
  public:
    static inline float hodnota = 0;
    static inline bool touched = false;

    engine::Ref<engine::GameObject> pakaImage;          // the knob
    engine::Ref<engine::GameObject> podkladImage;       // the background
    engine::Ref<engine::GameObject> podkladVyplnImage;  // the background fill
    float forwardForce = 1;
    float normalizedSpeed = 1;
    bool rotationTurningOff = false;

    void Paka_Changed(float newValue);
    // One run-down step: 0.0001 per frame, not scaled by the frame time.
    engine::Sequence SlowDown();
    // One spool-up step; at 0.3 or more it waits 2 s and ends the start.
    engine::Sequence SlowUp();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Paka_rotor>& c);
};

// The engine start/stop button, on a retained-UI image whose click calls Engine_START; its object also
// carries the click sound.
class engine_button : public engine::Behaviour {
  public:
    static inline bool engineOff = false;
    static inline bool starting = false;
    static inline bool rotationTurningOff = false;
    static inline bool doorOpen = false;

    // Counts start presses, so that a spool-up wait finishes only the start it belongs to: a stop and
    // a new start inside the wait must not be ended early by the old start's wait.
    static inline std::uint32_t startPressCount = 0;

    engine::TextureRef Off_texture;
    engine::TextureRef On_texture;
    engine::Ref<engine::AudioSource> startUp_sound;
    engine::Ref<engine::AudioSource> engineSoundLoop;
    engine::Ref<engine::Animator> anim;
    bool testComanche = false;
    bool isClickable = false;

    void Engine_START();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<engine_button>& c);
};

// Marks a simulation level (one that carries the rotor controls).
class GUI_rotor : public engine::Behaviour {
  public:
    static inline bool simLevel = false;

    void on_create() override;

    static void describe(engine::ClassInfo<GUI_rotor>& c);
};

// The lever's background bar: hidden in the sensor view.
class GUI_rotor_bar : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_rotor_bar>& c);
};

}  // namespace KORVA
