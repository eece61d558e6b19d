// The small per-frame behaviours that make the rotors and controls look alive: blurred rotor discs that
// replace the blades at speed, fixed tilts and copied spins of rotor heads, the cyclic stick and the
// rotor head following the calibrated device tilt, the collective levers following the lever value, and
// the control surfaces (elevator, rudder, the tilt-rotor's ailerons and flaps).
//
// Per-frame calls only (first-frame calls store the modelled pose); they read shared flight state and
// offer nothing to other behaviours. Static owned here: Joystick_pivot_simple.rotationX/rotationY and
// tail_rotor_pivot.relativePos. Angles in degrees. Fixed-fraction steps move a fixed share per frame
// whatever the frame time, so they also creep on while the game is paused.
#pragma once

#include <string>

#include "engine/engine.h"

namespace KORVA {

// `current` moved toward `target` by the fraction `f` (clamped to 0..1) of the shorter signed turn
// round the circle: from 350 toward 10 it goes forward through 360.
float angle_step(float current, float target, float f);

// --- rotor discs -------------------------------------------------------------------------------------

// When a blurred rotor disc shows; every other frame it hides.
enum class DiscRule {
    lever_high,        // engine running, spin above 200 and lever above 0.5
    lever_high_view,   // spin above 200, lever above 0.5, not in the sensor view
    lever_low,         // engine running: spin above 200, lever below 0.5, not in the sensor view;
                       // engine off: spin 200 or more
    spinning_view,     // spin above 200, not in the sensor view
    spinning,          // spin above 200
    lever_high_steep,  // spin above 200, lever above 0.7, not in the sensor view
};

// Whether a disc of this rule shows with the present flight state.
bool disc_shown(DiscRule rule);

// A renderer on the rotor model showing the blurred rotor, hidden when created and then shown by its
// rule every frame.
class Rotor_disc : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

  protected:
    explicit Rotor_disc(DiscRule rule) : rule_(rule) {}

  private:
    void show(bool shown);
    DiscRule rule_;
};

class vrtule_fast : public Rotor_disc {
  public:
    vrtule_fast() : Rotor_disc(DiscRule::lever_high) {}
    static void describe(engine::ClassInfo<vrtule_fast>& c);
};
class vrtule_fast_lehce_prohnuta : public Rotor_disc {
  public:
    vrtule_fast_lehce_prohnuta() : Rotor_disc(DiscRule::lever_high) {}
    static void describe(engine::ClassInfo<vrtule_fast_lehce_prohnuta>& c);
};
class vrtule_fast_UH60 : public Rotor_disc {
  public:
    vrtule_fast_UH60() : Rotor_disc(DiscRule::lever_high_view) {}
    static void describe(engine::ClassInfo<vrtule_fast_UH60>& c);
};
class vrtule_fast_rovna : public Rotor_disc {
  public:
    vrtule_fast_rovna() : Rotor_disc(DiscRule::lever_low) {}
    static void describe(engine::ClassInfo<vrtule_fast_rovna>& c);
};
class vrtule_fast_rovna_UH60 : public Rotor_disc {
  public:
    vrtule_fast_rovna_UH60() : Rotor_disc(DiscRule::spinning_view) {}
    static void describe(engine::ClassInfo<vrtule_fast_rovna_UH60>& c);
};
class vrtule_fast_rovna_kiowa : public Rotor_disc {
  public:
    vrtule_fast_rovna_kiowa() : Rotor_disc(DiscRule::spinning_view) {}
    static void describe(engine::ClassInfo<vrtule_fast_rovna_kiowa>& c);
};
class vrtule_fast_tail : public Rotor_disc {
  public:
    vrtule_fast_tail() : Rotor_disc(DiscRule::spinning) {}
    static void describe(engine::ClassInfo<vrtule_fast_tail>& c);
};
class vrtule_fast_tail_UH60 : public Rotor_disc {
  public:
    vrtule_fast_tail_UH60() : Rotor_disc(DiscRule::spinning) {}
    static void describe(engine::ClassInfo<vrtule_fast_tail_UH60>& c);
};
// Follows the spin with the engine off too, so the disc goes once the rotor has run down.
class vrtule_fast_UH1 : public Rotor_disc {
  public:
    vrtule_fast_UH1() : Rotor_disc(DiscRule::spinning) {}
    static void describe(engine::ClassInfo<vrtule_fast_UH1>& c);
};
// The disc of a steeply pitched rotor: only at a high lever.
class vrtule_fast_2 : public Rotor_disc {
  public:
    vrtule_fast_2() : Rotor_disc(DiscRule::lever_high_steep) {}
    static void describe(engine::ClassInfo<vrtule_fast_2>& c);
};

// A rotor's blade model: shown while the blades can be seen turning (below a spin of 200, or at 200
// with the engine off), hidden while the blurred disc stands in for it.
class rotor_blades_model : public engine::Behaviour {
  public:
    void on_frame() override;
    static void describe(engine::ClassInfo<rotor_blades_model>& c);
};

// --- rotor heads and tail rotors ---------------------------------------------------------------------

// Eases a fixed tilt onto the local angles: z toward `z`, and y toward `y` where it turns y too.
class Rotor_head_tilt : public engine::Behaviour {
  public:
    float smoothTime = 0.1f;
    void on_frame() override;

  protected:
    Rotor_head_tilt(float z, bool turns_y, float y) : z_(z), turns_y_(turns_y), y_(y) {}

  private:
    float z_;
    bool turns_y_;
    float y_;
};

class Comanche_tail_rotorAngle : public Rotor_head_tilt {
  public:
    Comanche_tail_rotorAngle() : Rotor_head_tilt(-135, true, 42) {}
    static void describe(engine::ClassInfo<Comanche_tail_rotorAngle>& c);
};
class PaveHawk_main_rotorAngle : public Rotor_head_tilt {
  public:
    PaveHawk_main_rotorAngle() : Rotor_head_tilt(15, false, 0) {}
    static void describe(engine::ClassInfo<PaveHawk_main_rotorAngle>& c);
};
class PaveHawk_tail_rotorAngle : public Rotor_head_tilt {
  public:
    PaveHawk_tail_rotorAngle() : Rotor_head_tilt(15, false, 0) {}
    static void describe(engine::ClassInfo<PaveHawk_tail_rotorAngle>& c);
};

// Copies the main rotor's spin about the vertical, without its tilt.
class main_Rotor_copy_rotation : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> main_Rotor;  // "main_Rotor" when empty

    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<main_Rotor_copy_rotation>& c);
};

// Keeps looking at `targetPos` (world up).
class tail_rotor_pivot : public engine::Behaviour {
  public:
    static inline engine::Vector3 relativePos;

    engine::Ref<engine::Transform> targetPos;

    void on_frame() override;
    static void describe(engine::ClassInfo<tail_rotor_pivot>& c);
};

// Holds the tail rotor at a world roll of 10 degrees, its world pitch and heading kept.
class tail_rot_angle : public engine::Behaviour {
  public:
    static constexpr float roll = 10;

    void on_frame() override;
    static void describe(engine::ClassInfo<tail_rot_angle>& c);
};

// --- cyclic stick ------------------------------------------------------------------------------------

// The cyclic stick: rolls and pitches with the calibrated device tilt, in world angles.
class Joystick_pivot : public engine::Behaviour {
  public:
    float senZ = 20;
    float senX = 15;
    float valZ = 0;
    float valX = 0;
    float smoothTime = 0.1f;
    float rychlost = 0;
    bool invert = false;  // the aircraft whose stick model is mirrored; set on the first frame

    // The aircraft whose stick rolls against the tilt.
    static bool inverted_for(bool hh60_look, const std::string& vehicle);

    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Joystick_pivot>& c);
};

// A stick pivot held by two static angles (yaw about up, pitch about left) that only Calibrate writes.
class Joystick_pivot_simple : public engine::Behaviour {
  public:
    static inline float rotationX = 0;
    static inline float rotationY = 0;

    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -90;
    float maximumX = 90;
    float minimumY = -90;
    float maximumY = 90;
    engine::Quaternion originalRotation;
    engine::Vector3 myCamPos;
    engine::Vector3 restPosition{0, 0, -1};
    engine::Quaternion xQuaternion;
    engine::Quaternion yQuaternion;
    engine::Ref<engine::GameObject> flir_rotation;
    engine::Ref<engine::GameObject> player;
    engine::Vector3 tempPosition;

    Joystick_pivot_simple();

    // Back to the first-frame position, both angles 0.
    void Calibrate();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Joystick_pivot_simple>& c);
};

// The rotor head tilting with the stick while the rotor turns fast enough to carry it.
class Main_Rotor_cyclic : public engine::Behaviour {
  public:
    static constexpr float frozen_at_or_below = 0.15f;  // rotor speed

    float senZ = 20;
    float senX = 50;
    float valZ = 0;
    float valX = 0;
    float smoothTime = 0.1f;
    float rychlost = 0;
    float default_rot = 0;
    float heli_rot = 0;

    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Main_Rotor_cyclic>& c);
};

// --- collective levers -------------------------------------------------------------------------------

// A collective lever model following the lever value, in one of three ways: turning by the z or the x
// component of its local rotation, or sliding along its local z.
class Collective_lever : public engine::Behaviour {
  public:
    enum class Moves { rotation_z, rotation_x, position_z };

    float defaultRot = 0;
    float defaultPos = 0;
    float smoothTime = 0.3f;
    float valZ = 0;
    float valX = 0;

    void on_first_frame() override;
    void on_frame() override;

  protected:
    explicit Collective_lever(Moves moves) : moves_(moves) {}

  private:
    Moves moves_;
};

class Collective_pivot : public Collective_lever {
  public:
    Collective_pivot() : Collective_lever(Moves::rotation_z) {}
    static void describe(engine::ClassInfo<Collective_pivot>& c);
};
class Collective_pivot_hh60 : public Collective_lever {
  public:
    Collective_pivot_hh60() : Collective_lever(Moves::rotation_x) {}
    static void describe(engine::ClassInfo<Collective_pivot_hh60>& c);
};
class Collective_pivot_v22 : public Collective_lever {
  public:
    Collective_pivot_v22() : Collective_lever(Moves::position_z) {}
    static void describe(engine::ClassInfo<Collective_pivot_v22>& c);
};

// --- control surfaces --------------------------------------------------------------------------------

// The elevator: its local z angle follows the pitch tilt.
class Aileron_climb : public engine::Behaviour {
  public:
    float senZ = 20;
    float senX = 50;
    float valZ = 0;
    float valX = 0;
    float smoothTime = 0.1f;
    float rychlost = 0;
    float default_rot = 0;
    float heli_rot = 0;

    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Aileron_climb>& c);
};

// The rudder: 15 degrees for the left pedal (which wins when both are held), -15 for the right, else
// back to its modelled angle.
class Ailerons_rudder : public engine::Behaviour {
  public:
    static constexpr float deflection = 15;

    float senX = 50;
    float valX = 0;
    float smoothTime = 0.1f;
    float rychlost = 0;
    float default_rot = 0;
    float heli_rot = 0;

    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Ailerons_rudder>& c);
};

// A tilt-rotor aileron: follows the roll tilt in plane mode, droops 25 degrees around it in mode TO and
// hangs at `heli_rot` otherwise. The right one mirrors the roll.
class Tiltrotor_aileron : public engine::Behaviour {
  public:
    static constexpr float droop = 25;

    float senZ = 20;
    float senX = 15;
    float valZ = 0;
    float valX = 0;
    float smoothTime = 0.1f;
    float rychlost = 0;
    float default_rot = 0;
    float heli_rot = 40;

    void on_first_frame() override;
    void on_frame() override;

  protected:
    explicit Tiltrotor_aileron(float side) : side_(side) {}

  private:
    float side_;
};

class Ailron_left : public Tiltrotor_aileron {
  public:
    Ailron_left() : Tiltrotor_aileron(1) {}
    static void describe(engine::ClassInfo<Ailron_left>& c);
};
class Ailron_right : public Tiltrotor_aileron {
  public:
    Ailron_right() : Tiltrotor_aileron(-1) {}
    static void describe(engine::ClassInfo<Ailron_right>& c);
};

// A tilt-rotor flap: starts lowered to `heli_rot`, retracts to its modelled angle in plane mode, droops
// 25 degrees around the roll tilt in mode TO and lowers to `heli_rot` otherwise.
class Tiltrotor_flap : public engine::Behaviour {
  public:
    float smoothTime = 0.1f;
    float rychlost = 0;
    float default_rot = 0;
    float senZ = 20;
    float valZ = 0;
    float heli_rot = 40;

    void on_first_frame() override;
    void on_frame() override;

  protected:
    explicit Tiltrotor_flap(float side) : side_(side) {}

  private:
    float side_;
};

class Aileron_flaps_Left : public Tiltrotor_flap {
  public:
    Aileron_flaps_Left() : Tiltrotor_flap(1) {}
    static void describe(engine::ClassInfo<Aileron_flaps_Left>& c);
};
class Aileron_flaps_Right : public Tiltrotor_flap {
  public:
    Aileron_flaps_Right() : Tiltrotor_flap(-1) {}
    static void describe(engine::ClassInfo<Aileron_flaps_Right>& c);
};

// Sits on a rotor model and changes nothing.
class Kour_vrtule : public engine::Behaviour {
  public:
    static void describe(engine::ClassInfo<Kour_vrtule>& c);
};

}  // namespace KORVA
