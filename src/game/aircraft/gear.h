// Landing gear, rear ramp and wheel brake.
//
// The gear button (gear) and the two ramp buttons (gate, gate_v22) are one toggle that keeps a
// shared flag, sets the animator flags that show the part and plays the gear sounds; each removes
// its own object on an aircraft without that part. The wheels (Gear_collision) spin their models,
// brake, and go with a destroyed gear; Suspension_rotation keeps a strut on its wheel while the gear
// is down and moves the wheel object between the lowered (8) and raised (9) gear layers.
//
// Statics owned here: gear.gearIsOn (gear down), gate.gearIsOn (rear ramp: the gunner seat and the
// sensor-change button read it), gate_v22.gearIsOn (the tilt-rotor's ramp), WheelBrake.wheelBrakeIsOn.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace KORVA {

inline constexpr int gear_down_layer = 8;
inline constexpr int gear_up_layer = 9;

// The gear's layer pairs: a raised gear's wheels meet nothing (their rays see no ground), and lowered
// wheels meet the world but not the aircraft's own layers, the projectiles or one another. The view
// cameras leave layer 9 out in the aircraft content. Cheap and idempotent.
void keep_gear_layers();

// Which object's animator a ramp or gear button drives on an aircraft whose level content names none;
// empty when the aircraft has no such part.
struct GearColumns {
    const char* class_name;
    const char* up_flag;    // set by a press that clears gearIsOn
    const char* down_flag;  // set by a press that sets it
    bool height_test;       // the gear moves only in the air
    std::string_view (*animator_object)(std::string_view vehicle);
};

// The shared body of the three buttons; State holds the class's statics.
template <class State>
class GearButton : public engine::Behaviour {
  public:
    engine::TextureRef gearOff;
    engine::TextureRef gearOn;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> sound_GearUp;
    engine::Ref<engine::AudioSource> sound_GearDown;

    void on_create() override;
    void on_frame() override;

  protected:
    void press();
};

class gear : public GearButton<gear> {
  public:
    static inline bool gearIsOn = true;
    static inline bool goDown = false;
    static inline bool goUp = false;
    static const GearColumns columns;

    void GearBTN() { press(); }
    static void describe(engine::ClassInfo<gear>& c);
};

class gate : public GearButton<gate> {
  public:
    static inline bool gearIsOn = true;
    static inline bool goDown = false;
    static inline bool goUp = false;
    static const GearColumns columns;

    void Ramp_BTN() { press(); }
    static void describe(engine::ClassInfo<gate>& c);
};

class gate_v22 : public GearButton<gate_v22> {
  public:
    static inline bool gearIsOn = true;
    static inline bool goDown = false;
    static inline bool goUp = false;
    static const GearColumns columns;

    void Ramp_BTN() { press(); }
    static void describe(engine::ClassInfo<gate_v22>& c);
};

// The clip-based gear of older aircraft content: plays its default clip when gear.goDown or
// gear.goUp is set. The gear button does not set them: every aircraft's gear is shown by its
// animator's flags.
class gear_animation : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> sound_GearUp;
    engine::Ref<engine::AudioSource> sound_GearDown;

    void on_create() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<gear_animation>& c);
};

// One wheel: spins its model by the wheel collider's rpm, applies the brake, goes with a destroyed gear.
class Gear_collision : public engine::Behaviour {
  public:
    static inline bool zhoupnuti = false;

    engine::Ref<engine::Collider> collid;
    engine::Vector3 centerOfMass;
    engine::Ref<engine::Transform> wGraphics;
    engine::Ref<engine::WheelCollider> colls;
    float brake = 0.1f;
    bool negative = false;
    bool otaceni_osa_Z = false;
    bool brakeOnStart = true;

    // The torque for this step by the brake rules (both pedals, the start hold, the almost-stopped band).
    float brake_torque(float rpm);

    void on_create() override { keep_gear_layers(); }
    void on_first_frame() override;
    void on_frame() override;
    void on_physics_step() override;
    static void describe(engine::ClassInfo<Gear_collision>& c);

  private:
    engine::Sequence ReleaseStartBrake();
};

class Suspension_rotation : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> suspension_GO;
    engine::Quaternion rot;
    engine::Vector3 pos;
    engine::Vector3 posUp_default;

    void on_create() override { keep_gear_layers(); }
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Suspension_rotation>& c);
};

class Gear_sound : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> gearSoundSrc;

    void on_contact_begin(const engine::Contact& contact) override;
    static void describe(engine::ClassInfo<Gear_sound>& c);
};

class Gear_touch : public engine::Behaviour {
  public:
    static inline bool gearTouch = false;

    void on_first_frame() override { gearTouch = false; }
    void on_contact_begin(const engine::Contact&) override { gearTouch = true; }
    void on_contact_end(const engine::Contact&) override { gearTouch = false; }
    static void describe(engine::ClassInfo<Gear_touch>& c);
};

class WheelBrake : public engine::Behaviour {
  public:
    static inline bool wheelBrakeIsOn = true;

    engine::TextureRef texOn;
    engine::TextureRef texOff;

    void on_create() override { wheelBrakeIsOn = true; }
    void on_frame() override;
    static void describe(engine::ClassInfo<WheelBrake>& c);
};

}  // namespace KORVA
