/*
 * Poses the aircraft's moving parts on each frame from the flight state held in other classes'
 * statics, which it only reads. Rotor discs and blades are switched on and off by the rotor's
 * spin, while the stick, levers and control surfaces ease toward target angles or offsets. The
 * easing methods read the current pose, move it a share of the way and write it back, so the
 * transform itself is the memory between frames. Several parts record their modelled pose in
 * on_first_frame, which must therefore run before on_frame uses it.
 */
#include "game/aircraft/control_animation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/aircraft/collective.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/look.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"

namespace KORVA {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float blur_above = 200;  // spin in degrees per second
constexpr float lever_middle = 0.5f;
constexpr float lever_steep = 0.7f;

// Mode TO of the tilt-rotor: the committed tilt value strictly between these.
bool takeoff_tilt() { return Rotor_angle::angle_value > 0.3f && Rotor_angle::angle_value < 0.4f; }

// Factor of the time-based returns: they stand still while paused.
float timed_factor() { return 2 * engine::Time::delta_time(); }

// One local angle stepped, the other two written back as read this frame.
template <int Axis>
void step_local(engine::Transform& t, float target, float f) {
    Vector3 e = t.local_euler_angles();
    // The reference points into the local copy e, so the step reaches the transform only through
    // the write below. An Axis other than 0 or 1 means z.
    float& a = Axis == 0 ? e.x : Axis == 1 ? e.y : e.z;
    a = angle_step(a, target, f);
    t.set_local_euler_angles(e);
}

}  // namespace

// Works on angles rather than plain numbers because 350 and -10 degrees are the same direction; a
// plain interpolation from 350 to 10 would swing back through 180. The factor is a share of the
// remaining gap: with 0.1, a gap of 10 degrees becomes 9, then 8.1, so the motion slows as it
// nears the target.
float angle_step(float current, float target, float f) {
    return engine::mathf::lerp_angle(current, target, f);
}

// --- rotor discs -------------------------------------------------------------------------------------

bool disc_shown(DiscRule rule) {
    // Spin is how fast the rotor really turns and lever is what the player asks for, so a disc can
    // depend on both. The limits are strict: with the engine on and the lever at exactly 0.5,
    // neither the high nor the low rules hold.
    const float spin = Rotor_Destruction_Script::propellerSpeed;
    const float lever = Paka_rotor::hodnota;
    const bool engine_on = !engine_button::engineOff;
    const bool outside_sensor = !Flir_script::inFlir;
    switch (rule) {
        case DiscRule::lever_high:
            // This rule needs a running engine but ignores the sensor view; the next one is the
            // other way round.
            return engine_on && spin > blur_above && lever > lever_middle;
        case DiscRule::lever_high_view:
            return spin > blur_above && lever > lever_middle && outside_sensor;
        case DiscRule::lever_low:
            // The conditional binds more loosely than &&, so the lever and view tests belong to
            // the running engine alone. Once the engine is off, spin of 200 or more is enough,
            // whatever the lever says and even in the sensor view.
            return engine_on ? spin > blur_above && lever < lever_middle && outside_sensor
                             : spin >= blur_above;
        case DiscRule::spinning_view:
            return spin > blur_above && outside_sensor;
        case DiscRule::spinning:
            return spin > blur_above;
        case DiscRule::lever_high_steep:
            // Between 0.5 and 0.7 the lever satisfies the high rules but not this one; above 0.7
            // it satisfies both.
            return spin > blur_above && lever > lever_steep && outside_sensor;
    }
    // Reached when no case matched, which leaves the disc hidden.
    return false;
}

void Rotor_disc::show(bool shown) {
    if (engine::Renderer* r = get_component<engine::Renderer>()) r->set_enabled(shown);
}

// Hides the disc until on_frame has applied its rule for the first time.
void Rotor_disc::on_create() { show(false); }

void Rotor_disc::on_frame() { show(disc_shown(rule_)); }

void vrtule_fast::describe(engine::ClassInfo<vrtule_fast>&) {}
ENGINE_REGISTER(vrtule_fast);
void vrtule_fast_lehce_prohnuta::describe(engine::ClassInfo<vrtule_fast_lehce_prohnuta>&) {}
ENGINE_REGISTER(vrtule_fast_lehce_prohnuta);
void vrtule_fast_UH60::describe(engine::ClassInfo<vrtule_fast_UH60>&) {}
ENGINE_REGISTER(vrtule_fast_UH60);
void vrtule_fast_rovna::describe(engine::ClassInfo<vrtule_fast_rovna>&) {}
ENGINE_REGISTER(vrtule_fast_rovna);
void vrtule_fast_rovna_UH60::describe(engine::ClassInfo<vrtule_fast_rovna_UH60>&) {}
ENGINE_REGISTER(vrtule_fast_rovna_UH60);
void vrtule_fast_rovna_kiowa::describe(engine::ClassInfo<vrtule_fast_rovna_kiowa>&) {}
ENGINE_REGISTER(vrtule_fast_rovna_kiowa);
void vrtule_fast_tail::describe(engine::ClassInfo<vrtule_fast_tail>&) {}
ENGINE_REGISTER(vrtule_fast_tail);
void vrtule_fast_tail_UH60::describe(engine::ClassInfo<vrtule_fast_tail_UH60>&) {}
ENGINE_REGISTER(vrtule_fast_tail_UH60);
void vrtule_fast_UH1::describe(engine::ClassInfo<vrtule_fast_UH1>&) {}
ENGINE_REGISTER(vrtule_fast_UH1);
void vrtule_fast_2::describe(engine::ClassInfo<vrtule_fast_2>&) {}
ENGINE_REGISTER(vrtule_fast_2);

void rotor_blades_model::on_frame() {
    const float spin = Rotor_Destruction_Script::propellerSpeed;
    // The counterpart of the discs: single blades are drawn while the rotor is slow. With the
    // engine off, a spin of exactly 200 shows the blades and also meets the lever_low rule, so the
    // change from disc to blades leaves no gap.
    const bool shown = spin < blur_above || (engine_button::engineOff && spin <= blur_above);
    if (engine::Renderer* r = get_component<engine::Renderer>()) r->set_enabled(shown);
}

void rotor_blades_model::describe(engine::ClassInfo<rotor_blades_model>&) {}
ENGINE_REGISTER(rotor_blades_model);

// --- rotor heads and tail rotors ---------------------------------------------------------------------

void Rotor_head_tilt::on_frame() {
    // All three angles are read and written together; x goes back as it was read, and so does y
    // unless turns_y_ is set. The targets do not depend on the controls, so the head settles at a
    // fixed tilt.
    Vector3 e = transform().local_euler_angles();
    e.z = angle_step(e.z, z_, smoothTime);
    if (turns_y_) e.y = angle_step(e.y, y_, smoothTime);
    transform().set_local_euler_angles(e);
}

void Comanche_tail_rotorAngle::describe(engine::ClassInfo<Comanche_tail_rotorAngle>& c) {
    c.field<float>("smoothTime", &Comanche_tail_rotorAngle::smoothTime,
                   {.doc = "share of the way per frame"});
}
ENGINE_REGISTER(Comanche_tail_rotorAngle);

void PaveHawk_main_rotorAngle::describe(engine::ClassInfo<PaveHawk_main_rotorAngle>& c) {
    c.field<float>("smoothTime", &PaveHawk_main_rotorAngle::smoothTime,
                   {.doc = "share of the way per frame"});
}
ENGINE_REGISTER(PaveHawk_main_rotorAngle);

void PaveHawk_tail_rotorAngle::describe(engine::ClassInfo<PaveHawk_tail_rotorAngle>& c) {
    c.field<float>("smoothTime", &PaveHawk_tail_rotorAngle::smoothTime,
                   {.doc = "share of the way per frame"});
}
ENGINE_REGISTER(PaveHawk_tail_rotorAngle);

void main_Rotor_copy_rotation::on_first_frame() {
    // A rotor assigned beforehand is kept; the search by name is only a fallback. If it finds
    // nothing, on_frame leaves this part alone.
    if (!main_Rotor) main_Rotor = engine::find("main_Rotor");
}

void main_Rotor_copy_rotation::on_frame() {
    if (!main_Rotor) return;
    const Quaternion q = main_Rotor->transform().local_rotation();
    // Keeping only y and w passes on the turn about the y axis and drops the tilt. For a rotor
    // turned 90 degrees with no tilt, both parts are about 0.707 and the copy is exact.
    transform().set_local_rotation({0, q.y, 0, q.w});
}

void main_Rotor_copy_rotation::describe(engine::ClassInfo<main_Rotor_copy_rotation>& c) {
    c.field("main_Rotor", &main_Rotor_copy_rotation::main_Rotor, {.doc = "\"main_Rotor\" when empty"});
}
ENGINE_REGISTER(main_Rotor_copy_rotation);

void tail_rotor_pivot::on_frame() {
    // The direction runs from the pivot to the target in world space, so the pivot keeps facing it
    // however its parent turns. targetPos must be set, as it is used without a test. relativePos
    // is static, so with several pivots it holds the value of whichever ran last.
    relativePos = targetPos->position() - transform().position();
    transform().set_rotation(Quaternion::look_rotation(relativePos));
}

void tail_rotor_pivot::describe(engine::ClassInfo<tail_rotor_pivot>& c) {
    c.field("targetPos", &tail_rotor_pivot::targetPos, {.doc = "what the pivot keeps looking at"})
        .static_field("relativePos", &tail_rotor_pivot::relativePos);
}
ENGINE_REGISTER(tail_rotor_pivot);

void tail_rot_angle::on_frame() {
    // These are world angles: the roll is pinned against the world, whatever the parent does,
    // while x and y are written back as read.
    Vector3 e = transform().euler_angles();
    e.z = roll;
    transform().set_euler_angles(e);
}

void tail_rot_angle::describe(engine::ClassInfo<tail_rot_angle>&) {}
ENGINE_REGISTER(tail_rot_angle);

// --- Joystick_pivot ----------------------------------------------------------------------------------

bool Joystick_pivot::inverted_for(bool hh60_look, const std::string& vehicle) {
    // Names must match exactly, including case; one that is not listed gives the normal direction.
    // The hh60 look mirrors the stick whatever the vehicle name is.
    static constexpr std::array<std::string_view, 5> mirrored{"uh60", "stealthhawk", "apache", "comanche",
                                                              "skycrane"};
    return hh60_look || std::ranges::find(mirrored, vehicle) != mirrored.end();
}

void Joystick_pivot::on_first_frame() {
    // Decided once, so MouseLook::hh60 and the vehicle preference must be set before this first
    // frame. Later changes to either have no effect on the stick.
    invert = inverted_for(MouseLook::hh60, engine::Prefs::get_string("vehicle"));
}

void Joystick_pivot::on_frame() {
    const Vector3 a = helicopter_script::accelerator;
    // Both axes change sign together. With a roll tilt of 0.5 and a senZ of 20, the target is 10
    // degrees when inverted and -10 otherwise.
    if (invert) {
        valZ = a.x * senZ;
        valX = -(a.y * senX);
    } else {
        valZ = -(a.x * senZ);
        valX = a.y * senX;
    }
    // World angles are used here, not the local ones that step_local works on; y is written back
    // as read.
    Vector3 e = transform().euler_angles();
    e.z = angle_step(e.z, valZ, smoothTime);
    e.x = angle_step(e.x, valX, smoothTime);
    transform().set_euler_angles(e);
}

void Joystick_pivot::describe(engine::ClassInfo<Joystick_pivot>& c) {
    using J = Joystick_pivot;
    // valZ and valX are recomputed before each use and invert is replaced on the first frame, so
    // setting them from outside does not last. The gains and smoothTime are what tune the stick.
    c.field("senZ", &J::senZ, {.unit = "degrees per unit of roll tilt"})
        .field("senX", &J::senX, {.unit = "degrees per unit of pitch tilt"})
        .field("valZ", &J::valZ, {.doc = "the roll it eases toward"})
        .field("valX", &J::valX, {.doc = "the pitch it eases toward"})
        .field("smoothTime", &J::smoothTime, {.doc = "share of the way per frame"})
        .field("rychlost", &J::rychlost)
        .field("invert", &J::invert, {.doc = "set on the first frame from the aircraft"});
}
ENGINE_REGISTER(Joystick_pivot);

// --- Joystick_pivot_simple ---------------------------------------------------------------------------

Joystick_pivot_simple::Joystick_pivot_simple()
    : xQuaternion(Quaternion::angle_axis(rotationX, Vector3::up())),
      yQuaternion(Quaternion::angle_axis(rotationY, Vector3::left())) {}

// Call this only after the first frame, which is when myCamPos is recorded. The angles are static,
// so zeroing them affects every pivot of this class; the rotation itself changes on the next frame
// that is not paused.
void Joystick_pivot_simple::Calibrate() {
    transform().set_position(myCamPos);
    rotationX = 0;
    rotationY = 0;
}

void Joystick_pivot_simple::on_create() {
    // Replaces any horizontal limits set earlier, while minimumY and maximumY keep theirs.
    minimumX = -90;
    maximumX = 90;
}

void Joystick_pivot_simple::on_first_frame() {
    myCamPos = transform().position();
    originalRotation = transform().local_rotation();
}

void Joystick_pivot_simple::on_frame() {
    // This pose lasts only while paused; otherwise the end of the method replaces it within the
    // same call. The two quaternions come from the angles at construction and do not follow later
    // changes of rotationX and rotationY.
    transform().set_local_rotation(originalRotation * xQuaternion * yQuaternion);
    if (Pause_script::pauseValue) return;
    // The clamped values are stored back into the statics, so an angle pushed past a limit does
    // not build up an excess that must be undone first.
    rotationX = engine::mathf::clamp_angle(rotationX, minimumX, maximumX);
    rotationY = engine::mathf::clamp_angle(rotationY, minimumY, maximumY);
    transform().set_local_rotation(Quaternion::angle_axis(rotationX, Vector3::up()) *
                                   Quaternion::angle_axis(rotationY, Vector3::left()));
}

void Joystick_pivot_simple::describe(engine::ClassInfo<Joystick_pivot_simple>& c) {
    using J = Joystick_pivot_simple;
    c.field("sensitivityX", &J::sensitivityX)
        .field("sensitivityY", &J::sensitivityY)
        .field("minimumX", &J::minimumX, {.unit = "degrees"})
        .field("maximumX", &J::maximumX, {.unit = "degrees"})
        .field("minimumY", &J::minimumY, {.unit = "degrees"})
        .field("maximumY", &J::maximumY, {.unit = "degrees"})
        .field("originalRotation", &J::originalRotation, {.doc = "the first-frame local rotation"})
        .field("myCamPos", &J::myCamPos, {.doc = "the first-frame world position"})
        .field("restPosition", &J::restPosition)
        .field("xQuaternion", &J::xQuaternion)
        .field("yQuaternion", &J::yQuaternion)
        .field("flir_rotation", &J::flir_rotation)
        .field("player", &J::player)
        .field("tempPosition", &J::tempPosition)
        .method("Calibrate", &J::Calibrate)
        .static_field("rotationX", &J::rotationX)
        .static_field("rotationY", &J::rotationY);
}
ENGINE_REGISTER(Joystick_pivot_simple);

// --- Main_Rotor_cyclic -------------------------------------------------------------------------------

void Main_Rotor_cyclic::on_first_frame() { default_rot = transform().local_euler_angles().z; }

void Main_Rotor_cyclic::on_frame() {
    const Vector3 a = helicopter_script::accelerator;
    // With tilts of 0.4 in x and 0.6 in y and both gains at 20, valZ is 2 and valX is 4, so the
    // rotor eases toward x = 4 and z = -2 degrees.
    valZ = a.x * senZ * 0.25f;
    valX = a.y * senX / 3;
    // The targets are computed before this test, so valZ and valX stay current while a slow or
    // stopped rotor keeps its tilt.
    if (helicopter_script::rotor_Velocity <= frozen_at_or_below) return;
    Vector3 e = transform().local_euler_angles();
    e.x = angle_step(e.x, valX, smoothTime);
    e.z = angle_step(e.z, -valZ, smoothTime);
    transform().set_local_euler_angles(e);
}

void Main_Rotor_cyclic::describe(engine::ClassInfo<Main_Rotor_cyclic>& c) {
    using M = Main_Rotor_cyclic;
    c.field("senZ", &M::senZ, {.doc = "roll tilt gain (a quarter of it is used)"})
        .field("senX", &M::senX, {.doc = "pitch tilt gain (a third of it is used)"})
        .field("valZ", &M::valZ)
        .field("valX", &M::valX)
        .field("smoothTime", &M::smoothTime, {.doc = "share of the way per frame"})
        .field("rychlost", &M::rychlost)
        .field("default_rot", &M::default_rot, {.doc = "the first-frame local z angle"})
        .field("heli_rot", &M::heli_rot);
}
ENGINE_REGISTER(Main_Rotor_cyclic);

// --- collective levers -------------------------------------------------------------------------------

// The rotating levers take the whole lever value off on the first frame and add half back every frame;
// the sliding one does the reverse, so it starts at its modelled place.
void Collective_lever::on_first_frame() {
    // The lever value is sampled once, so hodnota must already be set; engine_button::on_create
    // gives it 0.33. For a rotating lever modelled at 0.1, defaultRot is 0.1 - 0.33 = -0.23 and
    // the first target is -0.23 + 0.165 = -0.065. For a sliding lever at 0.1, defaultPos is 0.265
    // and the target is 0.265 - 0.165 = 0.1, its own place.
    const float h = Paka_rotor::hodnota;
    const Quaternion q = transform().local_rotation();
    switch (moves_) {
        case Moves::rotation_z:
            defaultRot = q.z - h;
            break;
        case Moves::rotation_x:
            defaultRot = q.x - h;
            break;
        case Moves::position_z:
            defaultPos = transform().local_position().z + 0.5f * h;
            break;
    }
}

void Collective_lever::on_frame() {
    const float h = Paka_rotor::hodnota;
    // Quaternion components stay within one unit, so the step is a plain linear one.
    const auto toward = [this](float from, float to) {
        // The clamp keeps a smoothTime above 1 from overshooting the target: such a value lands on
        // it at once, and a negative one holds the lever still.
        return from + (to - from) * std::clamp(smoothTime, 0.f, 1.f);
    };
    switch (moves_) {
        case Moves::rotation_z: {
            valZ = defaultRot + 0.5f * h;
            Quaternion q = transform().local_rotation();
            // A quaternion component is not an angle in degrees: for a turn about z alone it is
            // the sine of half the angle, so 0.1 means about 11.5 degrees. Only this component is
            // stepped; the others go back as read.
            q.z = toward(q.z, valZ);
            transform().set_local_rotation(q);
            break;
        }
        case Moves::rotation_x: {
            valX = defaultRot + 0.5f * h;
            Quaternion q = transform().local_rotation();
            q.x = toward(q.x, valX);
            transform().set_local_rotation(q);
            break;
        }
        case Moves::position_z: {
            // The sign is opposite to the rotating levers, so raising the lever value lowers local
            // z. Going from 0.33 to 1 moves the target by -0.335.
            valZ = defaultPos - 0.5f * h;
            Vector3 p = transform().local_position();
            p.z = toward(p.z, valZ);
            transform().set_local_position(p);
            break;
        }
    }
}

void Collective_pivot::describe(engine::ClassInfo<Collective_pivot>& c) {
    using L = Collective_pivot;
    // defaultRot is replaced on the first frame and valZ on every frame, so smoothTime is the only
    // one of these that works as a setting.
    c.field<float>("defaultRot", &L::defaultRot, {.doc = "first-frame z component less the lever value"})
        .field<float>("smoothTime", &L::smoothTime, {.doc = "share of the way per frame"})
        .field<float>("valZ", &L::valZ);
}
ENGINE_REGISTER(Collective_pivot);

void Collective_pivot_hh60::describe(engine::ClassInfo<Collective_pivot_hh60>& c) {
    using L = Collective_pivot_hh60;
    c.field<float>("defaultRot", &L::defaultRot, {.doc = "first-frame x component less the lever value"})
        .field<float>("smoothTime", &L::smoothTime, {.doc = "share of the way per frame"})
        .field<float>("valX", &L::valX);
}
ENGINE_REGISTER(Collective_pivot_hh60);

void Collective_pivot_v22::describe(engine::ClassInfo<Collective_pivot_v22>& c) {
    using L = Collective_pivot_v22;
    c.field<float>("defaultPos", &L::defaultPos, {.doc = "first-frame local z plus half the lever value"})
        .field<float>("smoothTime", &L::smoothTime, {.doc = "share of the way per frame"})
        .field<float>("valZ", &L::valZ);
}
ENGINE_REGISTER(Collective_pivot_v22);

// --- Aileron_climb -----------------------------------------------------------------------------------

void Aileron_climb::on_first_frame() { default_rot = transform().local_euler_angles().z; }

void Aileron_climb::on_frame() {
    // The pitch tilt drives the local z angle, although the value is kept in valX. The target is
    // measured from zero: a tilt of 0.5 with a senX of 30 gives 15 degrees, and a centred stick
    // gives 0.
    valX = helicopter_script::accelerator.y * senX;
    step_local<2>(transform(), valX, smoothTime);
}

void Aileron_climb::describe(engine::ClassInfo<Aileron_climb>& c) {
    using A = Aileron_climb;
    c.template field<float>("senZ", &A::senZ)
        .template field<float>("senX", &A::senX, {.unit = "degrees per unit of pitch tilt"})
        .template field<float>("valZ", &A::valZ)
        .template field<float>("valX", &A::valX)
        .template field<float>("smoothTime", &A::smoothTime, {.doc = "share of the way per frame"})
        .template field<float>("rychlost", &A::rychlost)
        .template field<float>("default_rot", &A::default_rot, {.doc = "the first-frame local z angle"})
        .template field<float>("heli_rot", &A::heli_rot);
}
ENGINE_REGISTER(Aileron_climb);

// --- Ailerons_rudder ---------------------------------------------------------------------------------

void Ailerons_rudder::on_first_frame() { default_rot = transform().local_euler_angles().y; }

void Ailerons_rudder::on_frame() {
    // The negative pedal is tested first, so it wins when both are held. The deflection is a fixed
    // local angle, not an offset from default_rot, and on release the rudder eases back to its
    // modelled angle.
    if (GUI_tail_rotor_negative::touched)
        step_local<1>(transform(), deflection, smoothTime);
    else if (GUI_tail_rotor::touched)
        step_local<1>(transform(), -deflection, smoothTime);
    else
        step_local<1>(transform(), default_rot, timed_factor());
}

void Ailerons_rudder::describe(engine::ClassInfo<Ailerons_rudder>& c) {
    using A = Ailerons_rudder;
    c.template field<float>("senX", &A::senX)
        .template field<float>("valX", &A::valX)
        .template field<float>("smoothTime", &A::smoothTime,
                               {.doc = "share of the way per frame while a pedal is held"})
        .template field<float>("rychlost", &A::rychlost)
        .template field<float>("default_rot", &A::default_rot, {.doc = "the first-frame local y angle"})
        .template field<float>("heli_rot", &A::heli_rot);
}
ENGINE_REGISTER(Ailerons_rudder);

// --- tilt-rotor ailerons and flaps -------------------------------------------------------------------

void Tiltrotor_aileron::on_first_frame() { default_rot = transform().local_euler_angles().z; }

void Tiltrotor_aileron::on_frame() {
    // side_ gives each wing its own sign, so the same roll input can move the two ailerons in
    // opposite directions.
    const float roll = side_ * helicopter_script::accelerator.x;
    // Plane mode is tested first and overrides the tilt value. In the take-off range the roll
    // deflection is added to droop: a roll of -10 degrees eases toward droop - 10. In every other
    // state, including a tilt value of exactly 0.3 or 0.4, the aileron returns to the hover angle
    // and ignores the stick.
    if (helicopter_script::v22_plane_mode) {
        valZ = roll * senZ;
        step_local<2>(transform(), valZ, smoothTime);
    } else if (takeoff_tilt()) {
        valZ = roll * senZ;
        step_local<2>(transform(), valZ + droop, smoothTime);
    } else {
        step_local<2>(transform(), heli_rot, timed_factor());
    }
}

template <class A>
static void describe_aileron(engine::ClassInfo<A>& c) {
    // The word template is required here because the type of c depends on A; without it the
    // compiler would read the < as a comparison. Sharing the function keeps the registered names
    // the same on both sides.
    c.template field<float>("senZ", &A::senZ, {.unit = "degrees per unit of roll tilt"})
        .template field<float>("senX", &A::senX)
        .template field<float>("valZ", &A::valZ)
        .template field<float>("valX", &A::valX)
        .template field<float>("smoothTime", &A::smoothTime, {.doc = "share of the way per frame"})
        .template field<float>("rychlost", &A::rychlost)
        .template field<float>("default_rot", &A::default_rot, {.doc = "the first-frame local z angle"})
        .template field<float>("heli_rot", &A::heli_rot, {.unit = "degrees", .doc = "the hover angle"});
}

void Ailron_left::describe(engine::ClassInfo<Ailron_left>& c) { describe_aileron(c); }
ENGINE_REGISTER(Ailron_left);
void Ailron_right::describe(engine::ClassInfo<Ailron_right>& c) { describe_aileron(c); }
ENGINE_REGISTER(Ailron_right);

void Tiltrotor_flap::on_first_frame() {
    // The modelled angle must be read before it is overwritten below. Read afterwards, default_rot
    // would hold the lowered angle and the flap would never retract in plane mode.
    default_rot = transform().local_euler_angles().z;
    Vector3 e = transform().local_euler_angles();
    // Sets the lowered angle at once, so the flap does not visibly travel down from its modelled
    // place at the start.
    e.z = heli_rot;
    transform().set_local_euler_angles(e);
}

void Tiltrotor_flap::on_frame() {
    if (helicopter_script::v22_plane_mode) {
        // In plane mode the flap retracts and ignores roll, which is then left to the ailerons.
        step_local<2>(transform(), default_rot, timed_factor());
    } else if (takeoff_tilt()) {
        valZ = side_ * helicopter_script::accelerator.x * senZ;
        // Uses the ailerons' own droop, so during take-off both surfaces hang from the same base
        // angle and add their own roll share to it.
        step_local<2>(transform(), valZ + Tiltrotor_aileron::droop, smoothTime);
    } else {
        step_local<2>(transform(), heli_rot, timed_factor());
    }
}

template <class F>
static void describe_flap(engine::ClassInfo<F>& c) {
    // heli_rot has to be set before the first frame, when it is applied directly, while
    // default_rot is overwritten then with the modelled angle.
    c.template field<float>("smoothTime", &F::smoothTime, {.doc = "share of the way per frame"})
        .template field<float>("rychlost", &F::rychlost)
        .template field<float>("default_rot", &F::default_rot,
                               {.doc = "the first-frame local z angle: retracted"})
        .template field<float>("senZ", &F::senZ, {.unit = "degrees per unit of roll tilt"})
        .template field<float>("valZ", &F::valZ)
        .template field<float>("heli_rot", &F::heli_rot, {.unit = "degrees", .doc = "the lowered angle"});
}

void Aileron_flaps_Left::describe(engine::ClassInfo<Aileron_flaps_Left>& c) { describe_flap(c); }
ENGINE_REGISTER(Aileron_flaps_Left);
void Aileron_flaps_Right::describe(engine::ClassInfo<Aileron_flaps_Right>& c) { describe_flap(c); }
ENGINE_REGISTER(Aileron_flaps_Right);

// --- Kour_vrtule -------------------------------------------------------------------------------------

void Kour_vrtule::describe(engine::ClassInfo<Kour_vrtule>&) {}
ENGINE_REGISTER(Kour_vrtule);

}  // namespace KORVA
