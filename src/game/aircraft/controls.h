// Pedals, auto-hover, tilt calibration and the stall horn of the aircraft.
//
// Statics owned here: GUI_tail_rotor.touched and GUI_tail_rotor_negative.touched (the right or left
// pedal is held; read by both pedals, the rudder animation, the wheel brake and the pedal hint), their
// multiTouchEnabled, Hover.hoverIsOn (auto-hover engaged, read by the flight model's physics step),
// Hover.wheelBrake, Calibrate_Script.showNote (the calibrate button was pressed in this level).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The right pedal, on a retained-UI image whose button calls Pedal_Right_Start on pointer down and
// Pedal_Right_Stop on pointer up. While held it sets helicopter_script.tailRotorDirection to 1 every
// frame; both pedals held on the ground cancel the yaw input instead (the wheel brake).
class GUI_tail_rotor : public engine::Behaviour {
  public:
    static inline bool touched = false;
    static inline bool multiTouchEnabled = false;

    engine::TextureRef rightArrow;
    engine::Color defaultColor = engine::Color::white();

    void Pedal_Right_Start();
    void Pedal_Right_Stop();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_tail_rotor>& c);
};

// The left pedal: the right pedal's mirror, with tailRotorDirection 2.
class GUI_tail_rotor_negative : public engine::Behaviour {
  public:
    static inline bool touched = false;
    static inline bool multiTouchEnabled = false;

    engine::TextureRef leftArrow;
    engine::Color defaultColor = engine::Color::white();

    void Pedal_Left_Start();
    void Pedal_Left_Stop();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_tail_rotor_negative>& c);
};

// The auto-hover button, on a retained-UI image whose click calls Autohover_BTN; its object also
// carries the click sound. The hovering itself is the flight model's.
class Hover : public engine::Behaviour {
  public:
    static inline bool hoverIsOn = false;
    static inline bool wheelBrake = false;

    engine::TextureRef hoverOff;
    engine::TextureRef hoverOn;

    void Autohover_BTN();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Hover>& c);
};

// The calibrate button: a press outside the sensor view asks the flight model to take the device's
// present attitude as level.
class Calibrate_Script : public engine::Behaviour {
  public:
    static inline bool showNote = false;

    engine::Ref<engine::AudioSource> click_sound;
    engine::Ref<engine::GameObject> calibrate_BTN;  // shown outside the sensor view

    void Calibrate_GUI();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Calibrate_Script>& c);
};

// The stall horn, on an object carrying its sound: follows helicopter_script.stalling while the
// tilt-rotor's nacelles are forward, high above the ground and uncrashed.
class Stall : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<Stall>& c);
};

}  // namespace KORVA
