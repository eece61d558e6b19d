/*
 * Converts the device's tilt, the rotor speeds and the aircraft type into forces and torques on a
 * rigid body, and the resulting motion into sound, flags and crash decisions. The physics step and
 * the frame update talk through statics: the frame update limits the rotor speed and computes the
 * tail command and the plane mode, and the physics step applies them. Height and speed are read
 * from Dashboard_Gauges_Script, not measured here. Creation has to come before the first physics
 * step, because that step branches on the aircraft flags and multiplies by the calibration. A
 * contact that counts as a crash only sets flags and spawns an explosion; the run-down follows in
 * the frame update.
 */
#include "game/aircraft/flight_model.h"

#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/launcher.h"
#include "game/frontend/pause.h"

namespace KORVA {

using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {

// A missing body or engine sound is a content fault: the dereference throws and the engine's
// callback guard logs it.
engine::Rigidbody& body_of(const engine::Component& c) {
    return *engine::Ref<engine::Rigidbody>(c.get_component<engine::Rigidbody>());
}
engine::AudioSource& engine_sound_of(const engine::Component& c) {
    return *engine::Ref<engine::AudioSource>(c.get_component<engine::AudioSource>());
}

}  // namespace

// Stores the rotation that carries the present reading onto restPosition. The physics step applies
// it to each later reading, so with the default rest (0, 0, -1) the attitude held now gives x = 0
// and y = 0, which is neutral roll and pitch.
void helicopter_script::Calibrate() {
    calibrationRotation = Quaternion::from_to_rotation(engine::Input::acceleration(), restPosition);
}

void helicopter_script::on_create() {
    const std::string vehicle = engine::Prefs::get_string("vehicle");

    // One flag serves two aircraft here, so code that tests ka50 treats the chinook the same way.
    ka50 = vehicle == "ka50" || vehicle == "chinook";
    apache = vehicle == "apache";
    ch53 = vehicle == "ch53";
    skycrane = vehicle == "skycrane";
    // Lasts until the first unpaused frame, when on_frame derives the value from doleva for every
    // aircraft but the v22.
    if (skycrane) Rotor_Destruction_Script::negative = true;
    uh1 = vehicle == "uh1";
    v22 = vehicle == "v22";

    // Statics outlive the object. on_frame updates this one only for the v22, so a value left true
    // by an earlier flight would keep rotor and tail torque switched off for a helicopter.
    v22_plane_mode = false;
    stalling = false;

    hh60 = vehicle == "pavehawk" || vehicle == "uh60";
    if (hh60) {
        Rotor_Destruction_Script::negative = true;
        tail_Rotor_pivot = engine::find("tail_Rotor_pivot");
    }
    comanche = vehicle == "comanche";
    if (comanche) tail_Rotor_pivot = engine::find("Rotor_down_PIVOT");

    // Decided by whether an object named "mi8" exists, not by the stored preference.
    tail_normal_rot = engine::find("mi8") != nullptr;

    // Follows the carousel, not "vehicle": a mission may have stored another aircraft.
    Flir_script::Apache = Fly_control::chopper == 2;

    // on_frame stores the opposite in Rotor_Destruction_Script::negative: false for the tiger,
    // true for the other aircraft except the v22.
    doleva = vehicle == "tiger";
    crashedHelicopter = false;

    // No calibration yet, so this is the raw reading; the attitude at load counts as level.
    accelerator = engine::Input::acceleration();
    Calibrate();

    podVodou = false;
    vrak_low_called = false;
    gearDestroyed = false;
    Flir_script::inFlir = false;
}

// Builds the second sound source. The aircraft's own AudioSource plays the engine, and this child
// object plays the turbine.
void helicopter_script::on_first_frame() {
    crashedHelicopter = false;

    engine::GameObject& turbine = engine::create_object("Turbine_GO");
    engine::AudioSource& source = turbine.add_component<engine::AudioSource>();
    // Started by the per-frame update once the engine runs.
    source.set_play_on_start(false);
    source.set_clip(engine::load_audio_clip("apache_engine_loop"));
    source.set_loop(true);
    // At the aircraft, so the turbine is heard where the rotor is.
    turbine.transform().set_parent(&transform(), false);
    aud = &source;

    // on_frame sets the volume through aud but starts and pitches the turbine through
    // engine_loop_sound, so both must be filled. The reset drops any earlier reference if the
    // search finds nothing, and on_frame tests for that.
    engine_loop_sound.reset();
    if (engine::GameObject* found = engine::find("Turbine_GO"))
        engine_loop_sound = found->get_component<engine::AudioSource>();
}

// Works in a fixed order: read the tilt, choose constraints and control torque, add the rotor
// forces, apply the summed torque once, then classify the motion for other classes.
void helicopter_script::on_physics_step() {
    engine::Rigidbody& rb = body_of(*this);

    // After calibration x is the roll command and y the pitch command.
    accelerator = calibrationRotation * engine::Input::acceleration();
    const float ax = accelerator.x;
    const float ay = accelerator.y;
    const float M = max_Rotor_Force;
    const float Mt = max_tail_Rotor_Force;
    const float F = forward_Rotor_Torque_Multiplier;
    const float S = sideways_Rotor_Torque_Multiplier;
    const float rv = rotor_Velocity;
    const float tail = tail_Rotor_Velocity;
    const float h = Dashboard_Gauges_Script::groundHit.distance;
    const int s = Dashboard_Gauges_Script::rychlostInt;
    const float A = Rotor_angle::angle_value;
    const int mode = v22_paka::current_mode;
    const bool tiltrotor_plane = v22 && v22_plane_mode;

    // Metres to feet: 10 m gives 32.81.
    currentDistance = h * 3.281f;

    // c is the control torque per unit of rotor torque (x pitch, y the rotor's reaction, z roll);
    // T collects the total that is applied near the end of the step.
    Vector3 c;
    Vector3 T;

    if (Flir_script::inFlir && h > 2) {
        // Sensor view: hold the height and damp the tilt so the picture stays steady.
        rb.set_constraints(RigidbodyConstraints::freeze_position_y);
        // The pitch gain is 1900 times and the roll gain 275 times weaker than in normal flight.
        // The y part stays 1, because the tail command is computed to cancel exactly that
        // reaction.
        if (!(v22 && s > 319)) c = Vector3(ay * 0.01f * F / 3, 1, -(ax * 0.01f * S));
    } else {
        // Hover pushes with half the rotor force against any vertical speed, down when climbing
        // and up when sinking. Once the speed is exactly 0 it freezes the height instead.
        if (Hover::hoverIsOn) {
            const float vy = rb.velocity().y;
            if (vy > 0)
                rb.add_relative_force(Vector3(0, -0.5f * M, 0));
            else if (vy < 0)
                rb.add_relative_force(Vector3(0, 0.5f * M, 0));
            else
                rb.set_constraints(RigidbodyConstraints::freeze_position_y);
        } else {
            // Standing still below 1 m, the aircraft has its yaw locked so that rotor torque can't
            // spin it on the ground. Otherwise all constraints are cleared, which also ends a
            // height freeze left by hover or the sensor view.
            rb.set_constraints(s == 0 && h < 1 ? RigidbodyConstraints::freeze_rotation_y
                                               : RigidbodyConstraints::none);
        }

        if (v22 && (s > 320 || A > 0.4f)) {
            // Plane-mode steering turns the airframe directly, like control surfaces would.
            const Vector3 right = rb.rotation() * Vector3::right();
            // The right axis is 90 degrees from up when the wings are level, and within 3 degrees
            // of that nothing happens. With the right wing raised by 30 degrees up_angle is 60, so
            // bank is 40 * -0.00115 = -0.046, added to the yaw on each step; the mirrored bank
            // gives +0.046.
            const float up_angle = Vector3::angle(right, Vector3::up());
            const float down_angle = Vector3::angle(right, Vector3::down());
            float bank = 0;
            if (up_angle < 87)
                bank = (100 - up_angle) * -0.00115f;
            else if (down_angle < 87)
                bank = (100 - down_angle) * 0.00115f;
            // A pedal makes the tail command 0.5 or -0.5 in plane mode, so t is 0.05 or -0.05.
            // Half of it goes into roll with the opposite sign. Pitch is neutral at ay = 0.2 here,
            // not at 0.
            const float t = tail * 0.1f;
            rb.set_rotation(rb.rotation() * Quaternion::euler((ay - 0.2f) * 0.6f, t + bank, -0.5f * t - ax));
            rudder_val = t;
        } else {
            // With the default multipliers of 0.5, ay = 0.1 gives 19 * 0.1 * 0.5 / 3, about 0.32
            // of the rotor torque, as pitch.
            c = Vector3(ay * 19 * F / 3, 1, ax * -2.75f * S);
        }
    }

    if (main_Rotor_Active) {
        // Plane mode gets no rotor torque, since steering has already set the rotation directly.
        if (!v22_plane_mode) T = T + c * M * rv;

        if (h > 2) {
            // With the engine off and the rotor under 0.3, forward motion alone supplies lift of
            // 0.4 M. on_frame reads the flag to pick the matching tail command. At 2 m and below
            // the flag keeps its last value.
            if (rv < 0.3f && engine_button::engineOff) {
                autorotation = true;
                if (rb.local_velocity().z > 0) rb.add_relative_force(Vector3(0, 0.4f * M, 0));
            } else {
                autorotation = false;
            }
        }

        // No lift during the start-up, so the rotor can spin up on the ground. In plane mode lift
        // works at any rotor speed, but drops from 0.85 to 0.65 of M * rv at speed value 381 with
        // the rotors tilted past 0.4. Otherwise lift begins only above rotor speed 0.4.
        if (!engine_button::starting) {
            if (tiltrotor_plane) {
                const float k = s >= 381 && A > 0.4f ? 0.65f : 0.85f;
                rb.add_relative_force(Vector3(0, M * rv * k, 0));
            } else if (rv > 0.4f) {
                rb.add_relative_force(Vector3(0, M * rv, 0));
            }
        }

        // Forward thrust of the tilted rotors: full cruise thrust needs more than 20 m of height,
        // and the partly tilted mode gives 0.2 up to 2 m and 0.75 above.
        if (v22 && mode == 3 && A > 0.4f && h > 20) {
            rb.add_relative_force(Vector3(0, 0, M * rv * 1.5f));
        } else if (v22 && mode == 2 && A > 0.3f && A < 0.4f) {
            rb.add_relative_force(Vector3(0, 0, M * rv * (h <= 2 ? 0.2f : 0.75f)));
        } else {
            // n is 90 with the nose level and grows as it drops. More than 10 degrees nose down
            // adds a forward push of half the rotor force, about 11120 N at full rotor speed with
            // the default M; more than 10 degrees nose up brakes with a third. In between only the
            // tilted lift moves the aircraft.
            const float n = Vector3::angle(Vector3::up(), rb.rotation() * Vector3::forward());
            if (n > 100) rb.add_relative_force(Vector3(0, 0, M * rv / 2));
            if (n < 80) rb.add_relative_force(Vector3(0, 0, -M * rv / 3));
        }

        // Turns the airframe back toward level while keeping its heading. A step of 0.02 s at full
        // rotor speed closes 4 percent of the tilt. Plane mode is left out because this would undo
        // its banking, and at 80 degrees of tilt or more there is no help.
        if (!tiltrotor_plane) {
            const Quaternion rotation = rb.rotation();
            if (Vector3::angle(Vector3::up(), rotation * Vector3::up()) < 80) {
                const Quaternion level = Quaternion::euler(0, rotation.euler_angles().y, 0);
                rb.set_rotation(Quaternion::slerp(rotation, level, engine::Time::delta_time() * rv * 2));
            }
        }
    }

    // Opposes the y part of the rotor torque; on_frame chooses the tail command so that the two
    // balance unless a pedal or a bank offsets it.
    if (tail_Rotor_Active && !v22_plane_mode) T = T - Vector3(0, Mt * tail, 0);

    rb.add_relative_torque(T);

    const Vector3 v = rb.velocity();
    const Vector3 dir = v.normalized();
    const Quaternion rotation = rb.rotation();
    const Vector3 forward = rotation * Vector3::forward();
    // The angle between the direction of travel and the world's forward axis, not the airframe's
    // own pitch.
    pitchAngle = Vector3::angle(dir, Vector3::forward());
    negative_velocity = Vector3::dot(forward, dir) < 0;
    // True when the aircraft moves mostly toward its own underside and the nose is more than about
    // 20 degrees off the path. Sinking flat gives -1 and 0, so both tests pass. It is set for all
    // aircraft, not just the v22.
    stalling = Vector3::dot(rotation * Vector3::up(), dir) < -0.6f && Vector3::dot(forward, dir) < 0.94f;
}

// Sound comes first, then the rotor angles and the plane mode, then the tail command, which has to
// use the mode decided in this same frame.
void helicopter_script::on_frame() {
    engine::Rigidbody& rb = body_of(*this);
    engine::AudioSource& engine_sound = engine_sound_of(*this);
    engine::AudioSource* turbine = engine_loop_sound.get();

    // The ceiling in feet. While at or above it, the rotor speed is pinned to half, whatever other
    // code commanded, which halves the lift.
    if (Dashboard_Gauges_Script::vyskaInt >= 15090) rotor_Velocity = 0.5f;

    if (calibratePressed) {
        Calibrate();
        calibratePressed = false;
    }

    // The cockpit reverses the balance: the turbine is twice as loud as elsewhere and the engine
    // is at its quietest. The outside view is tested first and wins if both flags are set.
    float turbine_volume = 0.3f;
    if (Flir_script::inThird) {
        engine_sound.set_volume(1);
    } else if (Flir_script::inCockpit) {
        turbine_volume = 0.6f;
        engine_sound.set_volume(0.3f);
    } else {
        engine_sound.set_volume(0.7f);
    }
    if (engine::AudioSource* a = aud.get()) a->set_volume(turbine_volume);

    // Pitch steps are per frame on purpose: the run-down follows the frame rate like the rotor's.
    if (crashedHelicopter) {
        // This case must come before the engineOff case, because crash() sets that flag too. Here
        // the turbine loses 0.01 a frame, about 100 frames from full pitch, against 0.001 after an
        // ordinary shutdown. Hover is cleared so that the physics step doesn't freeze the wreck's
        // height again.
        rb.set_constraints(RigidbodyConstraints::none);
        if (engine_sound.pitch() > 0) engine_sound.set_pitch(engine_sound.pitch() - 0.01f);
        if (turbine && turbine->pitch() > 0) turbine->set_pitch(turbine->pitch() - 0.01f);
        Hover::hoverIsOn = false;
    } else if (engine_button::engineOff) {
        if (turbine && turbine->pitch() > 0) turbine->set_pitch(turbine->pitch() - 0.001f);
        if (engine_sound.pitch() > 0)
            engine_sound.set_pitch(Rotor_Destruction_Script::propellerSpeed * 0.001f);
    } else if (engine_button::starting) {
        // The turbine climbs in fixed steps while the engine sound follows the propeller: speed
        // 500 gives pitch 0.5. It stops following at 0.8, the pitch of the running engine.
        if (turbine && turbine->pitch() < 1) turbine->set_pitch(turbine->pitch() + 0.001f);
        if (engine_sound.pitch() < 0.8f)
            engine_sound.set_pitch(Rotor_Destruction_Script::propellerSpeed * 0.001f);
    } else {
        if (turbine) {
            // Started only when silent, so that the loop isn't restarted on each frame.
            if (!turbine->is_playing()) turbine->play();
            turbine->set_pitch(Flir_script::inCockpit ? 0.65f : 1.0f);
        }
        engine_sound.set_pitch(0.8f);
        if (v22 && v22_plane_mode && turbine) turbine->set_pitch(rotor_Velocity);
        // Fast climbs and descents raise the pitch: both -10 and +10 give 0.9. Between -3 and 5 it
        // stays at 0.8.
        const float vy = rb.velocity().y;
        if (vy < -3)
            engine_sound.set_pitch(vy / -100 + 0.8f);
        else if (vy > 5)
            engine_sound.set_pitch(vy / 100 + 0.8f);
    }
    // Taken from the sound's pitch, so it has to follow all the pitch changes above.
    rotor_Collective = engine_sound.pitch();

    if (!Pause_script::pauseValue) {
        const float dt = engine::Time::delta_time();
        // At the default 7200 degrees per second and full rotor speed, a frame of 1/60 s adds 120
        // degrees. Wrapping keeps the angle from growing without limit.
        rotor_Rotation =
            engine::mathf::repeat(rotor_Rotation + max_Rotor_Velocity * rotor_Velocity * dt, 360);
        tail_Rotor_Rotation = engine::mathf::repeat(
            tail_Rotor_Rotation + max_Tail_Rotor_Velocity * tail_Rotor_Velocity * dt, 360);
        if (!v22)
            Rotor_Destruction_Script::negative = !doleva;
        else
            v22_plane_mode = Dashboard_Gauges_Script::rychlostInt > 320 || Rotor_angle::angle_value > 0.4f;
    }

    // With b the tail rotor exactly cancels the main rotor's reaction torque; the offsets yaw.
    const float M = max_Rotor_Force;
    const float Mt = max_tail_Rotor_Force;
    // With the default forces and full rotor speed b is 22241 / 15000, about 1.48, and times Mt
    // that is the main rotor's torque again. Autorotation uses a fixed fifth, about 0.30, whatever
    // the rotor speed.
    const float b = autorotation ? M / 5 / Mt : M * rotor_Velocity / Mt;
    const int d = tailRotorDirection;
    if (Flir_script::inFlir) {
        // The pedal offset is 28 times smaller than in normal flight, so the sensor view can be
        // turned finely.
        tail_Rotor_Velocity = d == 1 ? b - 0.025f : d == 2 ? b + 0.025f : b;
    } else if (v22 && v22_plane_mode) {
        // No main rotor torque exists to cancel in plane mode, so b is left out and a centred
        // pedal gives 0.
        tail_Rotor_Velocity = d == 1 ? 0.5f : d == 2 ? -0.5f : 0.0f;
    } else if (d == 1 || d == 2) {
        tail_Rotor_Velocity = d == 1 ? b - 0.7f : b + 0.7f;
    } else {
        // A bank turns the aircraft toward the lowered side.
        const float a = Vector3::angle(Vector3::up(), rb.rotation() * Vector3::right());
        // Level is 90 and adds nothing; with the right side raised by 10 degrees the angle is 80
        // and adds 0.1.
        tail_Rotor_Velocity = b + (90 - a) / 100;
    }
    // A released pedal stops at once.
    if (d == 1 || d == 2) tailRotorDirection = 0;

    // Other classes write this static directly, so the range 0 to 1 that the force formulas rely
    // on is enforced here.
    if (rotor_Velocity > 1) rotor_Velocity = 1;
    if (rotor_Velocity < 0) rotor_Velocity = 0;

    // Any class can set the static flag; the per-object latch keeps the explosion to one.
    if (gearDestroyed && !gearDestroyCalled) {
        engine::instantiate(low_Vrak_explosion, transform().position(), transform().rotation());
        gearDestroyCalled = true;
    }
}

// d is the cosine between the impact velocity and the body's own, from -1 to 1. Multiplying a
// component by it makes the sign depend on both directions: r.y = -10 with d = -1 gives 10 and
// counts as a crash, while d = 1 gives -10 and doesn't.
void helicopter_script::on_contact_begin(const engine::Contact& contact) {
    const Vector3 r = contact.relative_velocity;
    const Vector3 v = body_of(*this).velocity();
    const float d = Vector3::dot(r.normalized(), v.normalized());
    const float h = Dashboard_Gauges_Script::groundHit.distance;

    if (r.magnitude() > 8 && r.y > 15) {
        gearDestroyed = true;
        crash();
    }
    if (d * r.y > 8) {
        gearDestroyed = true;
        crash();
    }
    // Hits along z count only above 1 m, so a fast run along the ground isn't taken for a
    // collision.
    if ((d * r.z > 8 || d * r.z < -8) && h > 1) crash();
    if (Dashboard_Gauges_Script::rychlostInt > 30)
        engine::instantiate(gearSmoke_prefab, transform().position(), transform().rotation());
    // Once crashed, the aircraft loses its gear at 5 instead of 8.
    if (crashedHelicopter && d * r.y > 5) gearDestroyed = true;
}

// Switching the engine off stops the normal sound and allows autorotation, and crashedHelicopter
// selects the fast run-down in on_frame. The rotor speed itself isn't changed here.
void helicopter_script::crash() {
    engine::instantiate(explosion_Prefab, transform().position(), transform().rotation());
    Hover::hoverIsOn = false;
    engine_button::engineOff = true;
    crashedHelicopter = true;
    highCrash = true;
}

// The two required components are the ones that on_frame dereferences on each call.
void helicopter_script::describe(engine::ClassInfo<helicopter_script>& c) {
    using H = helicopter_script;
    c.field("main_Rotor_GameObject", &H::main_Rotor_GameObject)
        .field("tail_Rotor_GameObject", &H::tail_Rotor_GameObject)
        .field("main_Rotor_Model", &H::main_Rotor_Model)
        .field("tail_Rotor_Model", &H::tail_Rotor_Model)
        .field("main_Rotor_Blur", &H::main_Rotor_Blur)
        .field("tail_Rotor_Blur", &H::tail_Rotor_Blur)
        .field("max_Rotor_Force", &H::max_Rotor_Force,
               {.unit = "N", .doc = "lift and torque scale of the main rotor"})
        .field("rotor_Rotation", &H::rotor_Rotation, {.unit = "degrees"})
        .field("max_tail_Rotor_Force", &H::max_tail_Rotor_Force,
               {.unit = "N·m", .doc = "torque scale of the tail rotor"})
        .field("max_Tail_Rotor_Velocity", &H::max_Tail_Rotor_Velocity, {.unit = "degrees/s"})
        .field("tail_Rotor_Rotation", &H::tail_Rotor_Rotation, {.unit = "degrees"})
        .field("forward_Rotor_Torque_Multiplier", &H::forward_Rotor_Torque_Multiplier,
               {.doc = "gain of the pitch control"})
        .field("sideways_Rotor_Torque_Multiplier", &H::sideways_Rotor_Torque_Multiplier,
               {.doc = "gain of the roll control"})
        .field("simulateAccelerometer", &H::simulateAccelerometer)
        .field("horizontalOrientation", &H::horizontalOrientation)
        .field("explosion_Prefab", &H::explosion_Prefab, {.doc = "spawned at the aircraft on every crash"})
        .field("gearSmoke_prefab", &H::gearSmoke_prefab, {.doc = "spawned on contacts above speed value 30"})
        .field("cross_Horni_Prefab", &H::cross_Horni_Prefab)
        .field("fineMesh", &H::fineMesh)
        .field("low_Vrak_explosion", &H::low_Vrak_explosion,
               {.doc = "spawned once when the gear is destroyed"})
        .field("newPos", &H::newPos)
        .field("restPosition", &H::restPosition,
               {.unit = "g", .doc = "device acceleration that counts as level"})
        .field("calibrationRotation", &H::calibrationRotation)
        .field("engineSound", &H::engineSound)
        .field("gearSound", &H::gearSound)
        .field("currentDistance", &H::currentDistance, {.unit = "ft"})
        .field("bullet_impact_sound", &H::bullet_impact_sound)
        .field("lowCrash", &H::lowCrash)
        .field("highCrash", &H::highCrash)
        .field("gearDestroyCalled", &H::gearDestroyCalled)
        .field("tail_normal_rot", &H::tail_normal_rot)
        .field("autorotation", &H::autorotation)
        .field("nasobic", &H::nasobic)
        .field("doleva", &H::doleva)
        .field("tail_Rotor_pivot", &H::tail_Rotor_pivot)
        .field("engine_loop_sound", &H::engine_loop_sound)
        .field("aud", &H::aud)
        .method("Calibrate", &H::Calibrate)
        .static_field("max_Rotor_Velocity", &H::max_Rotor_Velocity)
        .static_field("rotor_Velocity", &H::rotor_Velocity)
        .static_field("rotor_Collective", &H::rotor_Collective)
        .static_field("tail_Rotor_Velocity", &H::tail_Rotor_Velocity)
        .static_field("main_Rotor_Active", &H::main_Rotor_Active)
        .static_field("tail_Rotor_Active", &H::tail_Rotor_Active)
        .static_field("tailRotorDirection", &H::tailRotorDirection)
        .static_field("vrak_low_called", &H::vrak_low_called)
        .static_field("gearDestroyed", &H::gearDestroyed)
        .static_field("crashedHelicopter", &H::crashedHelicopter)
        .static_field("calibratePressed", &H::calibratePressed)
        .static_field("accelerator", &H::accelerator)
        .static_field("xHeli", &H::xHeli)
        .static_field("yHeli", &H::yHeli)
        .static_field("zHeli", &H::zHeli)
        .static_field("rotX", &H::rotX)
        .static_field("podVodou", &H::podVodou)
        .static_field("pitchAngle", &H::pitchAngle)
        .static_field("ka50", &H::ka50)
        .static_field("v22", &H::v22)
        .static_field("hh60", &H::hh60)
        .static_field("apache", &H::apache)
        .static_field("comanche", &H::comanche)
        .static_field("uh1", &H::uh1)
        .static_field("ch53", &H::ch53)
        .static_field("skycrane", &H::skycrane)
        .static_field("v22_plane_mode", &H::v22_plane_mode)
        .static_field("negative_velocity", &H::negative_velocity)
        .static_field("stalling", &H::stalling)
        .static_field("rudder_val", &H::rudder_val)
        .requires_component<engine::Rigidbody>("helicopter_script drives a Rigidbody on its own object")
        .requires_component<engine::AudioSource>(
            "helicopter_script needs the engine sound, an AudioSource on its own object");
}
ENGINE_REGISTER(helicopter_script);

}  // namespace KORVA
