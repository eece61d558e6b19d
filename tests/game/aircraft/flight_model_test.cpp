// The flight model of the player's aircraft: set-up from "vehicle", the physics step's forces,
// torques and constraints, the per-frame update and the crash rules on contact.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/launcher.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using engine::AudioSource;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using KORVA::helicopter_script;
using H = KORVA::helicopter_script;

// Expected forces are written as multiples of this value; lift at rotor speed 0.41, for example,
// is about 9118.9. At this size neighbouring floats lie about 0.002 apart, so the usual tolerance
// of 0.05 leaves room for rounding only.
constexpr float kM = 22241.107f;  // default max_Rotor_Force

// Tests drive the model in two ways. physics_step() calls the model's physics method alone and
// measures what it added to the body, while step() runs whole engine frames including the
// simulation and the per-frame update. load_level() stops after creation; start() also runs the
// first frame and puts the body back.
class FlightModelTest : public test::WorldTest {
  protected:
    void SetUp() override {
        test::WorldTest::SetUp();
        // Statics of other classes that this model reads; set here so no test depends on another.
        KORVA::Dashboard_Gauges_Script::groundHit.clear();
        KORVA::Dashboard_Gauges_Script::vyskaInt = 0;
        KORVA::Dashboard_Gauges_Script::rychlostInt = 0;
        KORVA::Flir_script::inFlir = KORVA::Flir_script::inCockpit = false;
        KORVA::Flir_script::inThird = true;
        KORVA::Flir_script::Apache = false;
        KORVA::engine_button::engineOff = KORVA::engine_button::starting = false;
        KORVA::Hover::hoverIsOn = false;
        KORVA::Rotor_angle::angle_value = 0;
        KORVA::v22_paka::current_mode = 0;
        KORVA::Pause_script::pauseValue = false;
        KORVA::Fly_control::chopper = 0;
        KORVA::Rotor_Destruction_Script::negative = false;
        KORVA::Rotor_Destruction_Script::propellerSpeed = 800;

        // The explosion, smoke and wreck templates are bare named objects, so a spawned copy can
        // be recognised by its name and counted.
        content_.tmpl("boom", R"({"object": {"name": "boom"}})");
        content_.tmpl("smoke", R"({"object": {"name": "smoke"}})");
        content_.tmpl("wreck", R"({"object": {"name": "wreck"}})");
    }

    // Loads the test level: a ground box with its top at y = 0, the aircraft 10 m up, and the two
    // tail pivots that some aircraft look up. Creation runs here; no frame has run yet.
    void load_level(const std::string& vehicle = "", const std::string& extra_object = "",
                    std::optional<Vector3> device = std::nullopt) {
        // The extra object is pasted into the middle of the JSON list, so its text must end with a
        // comma. An empty string leaves the list valid.
        content_.scene("flight", R"({"objects": [
          {"name": "ground", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
          {"name": "tail_Rotor_pivot"},
          {"name": "Rotor_down_PIVOT"},)" +
                                     extra_object +
                                     R"(
          {"name": "player_Helicopter", "position": [0, 10, 0],
           "components": [
             {"type": "Rigidbody", "mass": 4000, "use_gravity": false, "angular_drag": 0},
             {"type": "AudioSource"},
             {"type": "helicopter_script", "explosion_Prefab": "boom", "gearSmoke_prefab": "smoke",
              "low_Vrak_explosion": "wreck"}],
           "children": [{"name": "Collider",
                         "components": [{"type": "BoxCollider", "size": [2, 1, 4]}]}]}
        ]})");
        make_world();
        // The preference must be stored before the load, because creation reads it. An empty name
        // stores nothing, so that case tests a preference that is absent.
        if (!vehicle.empty()) world().prefs().set_string("vehicle", vehicle);
        // The tilt too must be in place before the load, since creation takes the reading it finds
        // as level.
        if (device) tilt(*device);
        load("flight");
        aircraft_ = engine::find("player_Helicopter");
        // A failed ASSERT returns only from this helper and not from the calling test, which then
        // goes on with whatever the pointers hold.
        ASSERT_NE(aircraft_, nullptr);
        heli_ = aircraft_->get_component<helicopter_script>();
        rb_ = aircraft_->get_component<Rigidbody>();
        engine_sound_ = aircraft_->get_component<AudioSource>();
        ASSERT_NE(heli_, nullptr);
    }

    // Loads the level and runs its first frame with the rotor still, so the aircraft has not moved.
    void start(const std::string& vehicle = "") {
        load_level(vehicle);
        // With the rotor at zero there is no lift, and gravity is off for this body, so the first
        // frame leaves the aircraft at 10 m.
        H::rotor_Velocity = 0;
        step(1);
        reset_body();
    }

    // Puts the body back at 10 m with no spin, but does not clear the forces already accumulated
    // on it. physics_step() therefore works with differences.
    void reset_body(Quaternion rotation = Quaternion::identity(), Vector3 velocity = {}) {
        // A freeze set by the previous case would otherwise still be on the body when the next
        // case checks the constraints.
        rb_->set_constraints(RigidbodyConstraints::none);
        aircraft_->transform().set_position_and_rotation({0, 10, 0}, rotation);
        rb_->set_velocity(velocity);
        rb_->set_angular_velocity({});
    }

    // The device tilt as the next physics step reads it.
    void tilt(Vector3 g) {
        world().input().set_acceleration(g);
        // Calls to physics_step() happen outside a frame, so the new reading is made visible here
        // by hand instead of by the frame's own input update.
        world().input().snapshot(0);
    }

    // Ordinary flight: 5 m up, moving, engine running, hover off, the device level.
    void cruise(float rv) {
        // Only these four statics are written. Hover, engine, view and nacelle angle keep what
        // SetUp or the case gave them. Since height and speed are among the four, a case that
        // needs other values must set them after this call.
        H::rotor_Velocity = rv;
        H::tail_Rotor_Velocity = 0;
        KORVA::Dashboard_Gauges_Script::groundHit.distance = 5;
        KORVA::Dashboard_Gauges_Script::rychlostInt = 10;
    }

    // One physics step of the flight model; what it added to the body.
    struct Applied {
        Vector3 force, torque;
    };
    Applied physics_step() {
        // Earlier cases leave their force and torque on the body because no simulation step
        // consumes them, so the totals before the call are subtracted. Nothing is integrated here;
        // only what the model writes directly, such as rotation or constraints, changes the body.
        const Vector3 f0 = rb_->accumulated_force(), t0 = rb_->accumulated_torque();
        heli_->on_physics_step();
        return {rb_->accumulated_force() - f0, rb_->accumulated_torque() - t0};
    }

    // The rotors do nothing in the physics step, so frames leave the body where it is.
    void still_rotors() { H::main_Rotor_Active = H::tail_Rotor_Active = false; }

    // The sound is made in the first frame, so this may be used only after start() or a step.
    AudioSource& turbine() { return *heli_->engine_loop_sound; }

    // Only root objects are searched, which is where spawned copies land. They carry the suffix
    // "(Clone)", so the name must be passed with it. Each match adds 1 through the bool result of
    // the comparison.
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }

    // These point into the loaded level and own nothing. Each load_level() replaces them, so a
    // pointer copied before a second load must not be used after it.
    engine::GameObject* aircraft_ = nullptr;
    helicopter_script* heli_ = nullptr;
    Rigidbody* rb_ = nullptr;
    AudioSource* engine_sound_ = nullptr;
};

void expect_vec(Vector3 actual, Vector3 expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// --- set-up ------------------------------------------------------------------------------------

struct VehicleCase {
    // One row lists every flag that creation derives from the stored aircraft name. Several names
    // can share a flag: "chinook" sets ka50 and "pavehawk" sets hh60.
    const char* vehicle;
    bool ka50, apache, ch53, skycrane, uh1, v22, hh60, comanche, doleva, negative;
    const char* pivot;  // the object tail_Rotor_pivot names, or nullptr
};

TEST_F(FlightModelTest, PerAircraftFlagsFollowTheVehiclePreference) {
    const VehicleCase cases[] = {
        // vehicle    ka50   apache ch53   skycr  uh1    v22    hh60   coman  doleva negat  pivot
        {"chinook", true, false, false, false, false, false, false, false, false, false, nullptr},
        {"ka50", true, false, false, false, false, false, false, false, false, false, nullptr},
        {"uh60", false, false, false, false, false, false, true, false, false, true, "tail_Rotor_pivot"},
        {"pavehawk", false, false, false, false, false, false, true, false, false, true, "tail_Rotor_pivot"},
        {"tiger", false, false, false, false, false, false, false, false, true, false, nullptr},
        {"skycrane", false, false, false, true, false, false, false, false, false, true, nullptr},
        {"apache", false, true, false, false, false, false, false, false, false, false, nullptr},
        {"ch53", false, false, true, false, false, false, false, false, false, false, nullptr},
        {"uh1", false, false, false, false, true, false, false, false, false, false, nullptr},
        {"v22", false, false, false, false, false, true, false, false, false, false, nullptr},
        {"comanche", false, false, false, false, false, false, false, true, false, false, "Rotor_down_PIVOT"},
        {"mi8", false, false, false, false, false, false, false, false, false, false, nullptr},
        {"spitfire", false, false, false, false, false, false, false, false, false, false, nullptr},
        {"", false, false, false, false, false, false, false, false, false, false, nullptr},
    };
    // The last three rows set no flag and find no pivot. A known name without flags, an unknown
    // name and no name at all are treated alike.
    for (const VehicleCase& c : cases) {
        SCOPED_TRACE(std::string("vehicle \"") + c.vehicle + "\"");
        // What an earlier level left behind: every flag set, the spin flag clear.
        H::ka50 = H::apache = H::ch53 = H::skycrane = H::uh1 = H::v22 = H::hh60 = H::comanche = true;
        // The shared flags start set and this one starts clear, so creation has to write both
        // ways: clearing flags of another aircraft and setting this one for uh60, pavehawk and
        // skycrane.
        KORVA::Rotor_Destruction_Script::negative = false;
        // Only creation may run before the checks. The per-frame update sets the spin flag for
        // every aircraft but the tiger, so one step would hide the differences in the table.
        load_level(c.vehicle);
        EXPECT_EQ(H::ka50, c.ka50);
        EXPECT_EQ(H::apache, c.apache);
        EXPECT_EQ(H::ch53, c.ch53);
        EXPECT_EQ(H::skycrane, c.skycrane);
        EXPECT_EQ(H::uh1, c.uh1);
        EXPECT_EQ(H::v22, c.v22);
        EXPECT_EQ(H::hh60, c.hh60);
        EXPECT_EQ(H::comanche, c.comanche);
        EXPECT_EQ(heli_->doleva, c.doleva);
        EXPECT_EQ(KORVA::Rotor_Destruction_Script::negative, c.negative);
        EXPECT_EQ(heli_->tail_Rotor_pivot.get(), c.pivot ? engine::find(c.pivot) : nullptr);
    }
}

TEST_F(FlightModelTest, CreationClearsTheLastLevelsFlightState) {
    // These are set before the load on purpose, to stand for a level that ended in a crash in the
    // sensor view. Statics survive a level change, so creation has to clear each of them.
    H::crashedHelicopter = H::gearDestroyed = H::stalling = H::v22_plane_mode = true;
    H::podVodou = H::vrak_low_called = true;
    KORVA::Flir_script::inFlir = true;
    load_level("uh60");
    EXPECT_FALSE(H::crashedHelicopter);
    EXPECT_FALSE(H::gearDestroyed);
    EXPECT_FALSE(H::stalling);
    EXPECT_FALSE(H::v22_plane_mode);
    EXPECT_FALSE(H::podVodou);
    EXPECT_FALSE(H::vrak_low_called);
    EXPECT_FALSE(KORVA::Flir_script::inFlir);
    EXPECT_FALSE(heli_->tail_normal_rot);

    // The first frame clears the crash flag once more.
    H::crashedHelicopter = true;
    step(1);
    EXPECT_FALSE(H::crashedHelicopter);
}

TEST_F(FlightModelTest, AnObjectNamedMi8MarksTheTail) {
    // The aircraft is a uh60 here, so the mark comes from finding an object of that name in the
    // level and not from the preference. The plain uh60 load in the test above leaves it clear.
    load_level("uh60", R"({"name": "mi8"},)");
    EXPECT_TRUE(heli_->tail_normal_rot);
}

// The attack-helicopter view flag follows the carousel index, not the stored aircraft.
TEST_F(FlightModelTest, ApacheViewFlagFollowsTheCarouselIndex) {
    struct Case {
        int chopper;
        const char* vehicle;
        bool apache;
    } cases[] = {{2, "uh60", true}, {2, "apache", true}, {5, "apache", false}, {0, "cobra", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chopper);
        KORVA::Fly_control::chopper = c.chopper;
        // The flag starts at the opposite of the expected value, so a load that did not write it
        // would fail in every row.
        KORVA::Flir_script::Apache = !c.apache;
        load_level(c.vehicle);
        EXPECT_EQ(KORVA::Flir_script::Apache, c.apache);
    }
}

TEST_F(FlightModelTest, CalibrationRotationStaysZeroUntilTheFirstCalibration) {
    // The prototype from the class registry holds the field defaults before any object is created
    // in a level. A loaded aircraft would not do, since its level attitude is taken during the
    // load.
    const auto* desc = engine::ClassRegistry::instance().of<helicopter_script>();
    ASSERT_NE(desc, nullptr);
    const auto& prototype = static_cast<const helicopter_script&>(desc->prototype());
    // Four zeros are not the identity rotation, which has a w of 1, so this default differs from a
    // calibration that happens to need no turn.
    EXPECT_EQ(prototype.calibrationRotation, Quaternion(0, 0, 0, 0));
    expect_vec(prototype.restPosition, {0, 0, -1}, 0);
}

// A level loaded with the device tilted treats that tilt as level until the calibrate button.
TEST_F(FlightModelTest, TheAttitudeAtLoadCountsAsLevelUntilRecalibrated) {
    // The vector has length 1 (0.36 + 0.64), so it is a plausible reading of a device at rest,
    // rolled to one side.
    const Vector3 held{0.6f, 0, -0.8f};
    load_level("", "", held);
    expect_vec(H::accelerator, held, 1e-6f, "creation stores the raw reading");

    // Physics steps begin once the first frame has run.
    H::rotor_Velocity = 0;
    step(2);
    expect_vec(H::accelerator, {0, 0, -1}, 1e-5f, "held as at load: no pitch or roll input");

    // Tipped forward: the old calibration reads a pitch input; a calibrate request makes it level.
    // The physics steps of a frame read the tilt of the frame before.
    world().input().set_acceleration({0, 0.6f, -0.8f});
    // Two frames are needed: the first takes in the new tilt, and the physics step of the second
    // is the first to use it.
    step(2);
    EXPECT_GT(std::fabs(H::accelerator.y), 0.3f);
    H::calibratePressed = true;
    // This frame consumes the request and stores the new level attitude. The corrected reading
    // appears only in the next physics step, hence the further frame before the check.
    step(1);
    EXPECT_FALSE(H::calibratePressed);
    step(1);
    expect_vec(H::accelerator, {0, 0, -1}, 1e-5f);
}

TEST_F(FlightModelTest, FirstFrameMakesTheTurbineSoundAsAChild) {
    load_level();
    H::rotor_Velocity = 0;
    // With the engine off the source is made but stays silent, which lets the test tell creating
    // the sound from starting it. Switching the engine on below starts it in a single frame.
    KORVA::engine_button::engineOff = true;
    engine::LogCapture log;
    step(1);
    engine::GameObject* turbine_go = engine::find("Turbine_GO");
    ASSERT_NE(turbine_go, nullptr);
    EXPECT_EQ(turbine_go->transform().parent(), &aircraft_->transform());
    expect_vec(turbine_go->transform().position(), aircraft_->transform().position(), 1e-5f);
    auto* source = turbine_go->get_component<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(heli_->aud.get(), source);
    EXPECT_EQ(heli_->engine_loop_sound.get(), source);
    EXPECT_EQ(source->clip().name(), "apache_engine_loop");
    EXPECT_TRUE(source->loop());
    EXPECT_FALSE(source->is_playing()) << "it starts once the engine runs";
    EXPECT_TRUE(log.contains("apache_engine_loop", engine::LogLevel::warning))
        << "the scratch content has no such sound: a placeholder and a warning";
    // A missing sound may only warn. The source still exists and still plays, so content without
    // the clip does not stop the aircraft from working.
    EXPECT_EQ(log.errors(), 0u) << log.text();

    KORVA::engine_button::engineOff = false;
    step(1);
    EXPECT_TRUE(source->is_playing());
}

// --- physics step -------------------------------------------------------------------------------

TEST_F(FlightModelTest, LiftNeedsMoreThanRotorSpeedPointFourAndNoStart) {
    start();
    struct Case {
        const char* what;
        float rv;
        bool starting, v22, plane;
        int s;
        float A;
        float lift;  // magnitude of the force
    } cases[] = {
        {"rv 0.4", 0.4f, false, false, false, 10, 0, 0},
        {"rv 0.41", 0.41f, false, false, false, 10, 0, 0.41f * kM},
        {"rv 1", 1, false, false, false, 10, 0, kM},
        {"starting", 0.9f, true, false, false, 10, 0, 0},
        {"plane mode, any rv", 0.3f, false, true, true, 10, 0, 0.85f * 0.3f * kM},
        {"plane mode fast, nacelles down", 1, false, true, true, 381, 0.412f, 0.65f * kM},
        {"plane mode just below 381", 1, false, true, true, 380, 0.412f, 0.85f * kM},
        {"plane mode while starting", 1, true, true, true, 10, 0, 0},
    };
    // Ordinary lift is rotor speed times the maximum force and needs a speed strictly above 0.4.
    // Plane mode drops that limit and scales by 0.85, so 0.3 gives about 5671.5. At speed value
    // 381 with the nacelles past 0.4 the factor falls to 0.65, about 14456.7. Starting cancels
    // lift in both modes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_body();
        cruise(c.rv);
        KORVA::engine_button::starting = c.starting;
        H::v22 = c.v22;
        H::v22_plane_mode = c.plane;
        // This has to follow cruise(), which writes a speed value of 10 and would overwrite the
        // row's own.
        KORVA::Dashboard_Gauges_Script::rychlostInt = c.s;
        KORVA::Rotor_angle::angle_value = c.A;
        const Applied a = physics_step();
        EXPECT_NEAR(a.force.magnitude(), c.lift, 0.05f);
        if (c.lift > 0) {
            // Plane-mode steering may turn the aircraft slightly during the step, so the upward
            // part is only required to be 99 percent of the whole.
            EXPECT_GT(a.force.y, 0.99f * c.lift) << "lift points up the aircraft";
        }
    }
}

// While starting there is no lift but the main rotor's reaction torque still acts.
TEST_F(FlightModelTest, StartingKeepsTheRotorTorque) {
    start();
    cruise(0.8f);
    KORVA::engine_button::starting = true;
    const Applied a = physics_step();
    expect_vec(a.force, {}, 1e-3f);
    // The whole torque is about the vertical axis: 0.8 x 22241.107 is about 17792.9. The tail
    // command is 0 here, so nothing counters it.
    expect_vec(a.torque, {0, 0.8f * kM, 0}, 0.05f);
}

TEST_F(FlightModelTest, AutoHoverPushesAgainstVerticalSpeedAndFreezesAtZero) {
    start();
    struct Case {
        float vy;
        float force_y;
        RigidbodyConstraints after;
    } cases[] = {
        {1, -0.5f * kM, RigidbodyConstraints::freeze_rotation_z},  // left as they were
        {-1, 0.5f * kM, RigidbodyConstraints::freeze_rotation_z},
        {0, 0, RigidbodyConstraints::freeze_position_y},
    };
    // Rotor speed 0.3 gives no ordinary lift, which leaves the hover push as the only force: half
    // the maximum, about 11120.6, against the direction of movement. At zero vertical speed there
    // is no push and the height is frozen instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        reset_body({}, {0, c.vy, 0});
        cruise(0.3f);
        KORVA::Hover::hoverIsOn = true;
        // This constraint serves as a marker. If it is still there after the step, the model left
        // the constraints alone; at zero speed the height freeze must have replaced it.
        rb_->set_constraints(RigidbodyConstraints::freeze_rotation_z);
        const Applied a = physics_step();
        expect_vec(a.force, {0, c.force_y, 0}, 0.05f);
        EXPECT_EQ(rb_->constraints(), c.after);
    }
}

// The hover freeze holds while hovering; a step with hover off sets the ground-lock set instead.
TEST_F(FlightModelTest, HoverFreezeHoldsUntilHoverIsOff) {
    start();
    cruise(0.3f);
    KORVA::Hover::hoverIsOn = true;
    step(1);
    EXPECT_EQ(rb_->constraints(), RigidbodyConstraints::freeze_position_y);
    // The freeze must survive repeated physics steps and frame updates, not only the step that set
    // it.
    step(3);
    EXPECT_EQ(rb_->constraints(), RigidbodyConstraints::freeze_position_y);
    EXPECT_EQ(rb_->velocity().y, 0.0f);
    KORVA::Hover::hoverIsOn = false;
    // At 5 m and speed value 10 the ground lock does not apply either, so the constraints become
    // empty instead of changing to the yaw freeze.
    physics_step();
    EXPECT_EQ(rb_->constraints(), RigidbodyConstraints::none);
}

TEST_F(FlightModelTest, GroundLockFreezesYawOnlyStandingStill) {
    start();
    struct Case {
        int s;
        float h;
        RigidbodyConstraints after;
    } cases[] = {
        {0, 0.99f, RigidbodyConstraints::freeze_rotation_y},
        {0, 0, RigidbodyConstraints::freeze_rotation_y},
        {0, 1, RigidbodyConstraints::none},
        {1, 0.5f, RigidbodyConstraints::none},
    };
    // The lock needs a speed value of 0 and a distance under 1 m, both at once. A distance of 0
    // counts as on the ground, and that is also the distance left when the ground ray hits
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " h " << c.h);
        reset_body();
        cruise(0.3f);
        KORVA::Dashboard_Gauges_Script::rychlostInt = c.s;
        KORVA::Dashboard_Gauges_Script::groundHit.distance = c.h;
        // Starting from the height freeze shows that the step replaces the whole set in each row,
        // whether the outcome is the yaw freeze or nothing.
        rb_->set_constraints(RigidbodyConstraints::freeze_position_y);
        physics_step();
        EXPECT_EQ(rb_->constraints(), c.after);
    }
}

// Device tilt (0.5, 0.3, -0.8): ax 0.5 (roll), ay 0.3 (pitch); rv 0.5, F = S = 0.5, no tail command.
TEST_F(FlightModelTest, TiltGainsInNormalFlightAndInTheSensorView) {
    start();
    tilt({0.5f, 0.3f, -0.8f});
    // Torque is expected as x pitch, y yaw and z roll. With rotor speed 0.5 this factor is about
    // 11120.6, so the normal pitch torque of 0.95 times it is about 10564.5, and in the sensor
    // view only about 5.6.
    const float Mrv = kM * 0.5f;
    struct Case {
        const char* what;
        bool sensor, v22;
        float h;
        int s;
        Vector3 torque;
        RigidbodyConstraints after;
    } cases[] = {
        // 0.3 * 19 * 0.5 / 3 = 0.95; 0.5 * -2.75 * 0.5 = -0.6875
        {"normal", false, false, 5, 10, {0.95f * Mrv, Mrv, -0.6875f * Mrv}, RigidbodyConstraints::none},
        // 0.3 * 0.01 * 0.5 / 3 = 0.0005; -(0.5 * 0.01 * 0.5) = -0.0025
        {"sensor above 2 m",
         true,
         false,
         2.5f,
         10,
         {0.0005f * Mrv, Mrv, -0.0025f * Mrv},
         RigidbodyConstraints::freeze_position_y},
        {"sensor at 2 m flies normally",
         true,
         false,
         2,
         10,
         {0.95f * Mrv, Mrv, -0.6875f * Mrv},
         RigidbodyConstraints::none},
        {"sensor, tilt-rotor at 319",
         true,
         true,
         2.5f,
         319,
         {0.0005f * Mrv, Mrv, -0.0025f * Mrv},
         RigidbodyConstraints::freeze_position_y},
        {"sensor, tilt-rotor above 319",
         true,
         true,
         2.5f,
         320,
         {0, 0, 0},
         RigidbodyConstraints::freeze_position_y},
    };
    // The weak sensor gains and the height freeze begin strictly above 2 m; at 2 m the aircraft
    // still flies as usual. The tilt-rotor above speed value 319 keeps the freeze but gets no
    // torque at all, not even the rotor's own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_body();
        cruise(0.5f);
        KORVA::Flir_script::inFlir = c.sensor;
        H::v22 = c.v22;
        KORVA::Dashboard_Gauges_Script::groundHit.distance = c.h;
        KORVA::Dashboard_Gauges_Script::rychlostInt = c.s;
        const Applied a = physics_step();
        expect_vec(a.torque, c.torque, 0.05f);
        EXPECT_EQ(rb_->constraints(), c.after);
    }
}

// The sensor view's height hold skips auto-hover, whatever the vertical speed.
TEST_F(FlightModelTest, SensorViewHeightHoldIgnoresHover) {
    start();
    // The aircraft climbs at 2 m/s, for which auto-hover would push downward. Zero force together
    // with the height freeze shows that the sensor branch was taken instead.
    reset_body({}, {0, 2, 0});
    cruise(0.3f);
    KORVA::Flir_script::inFlir = true;
    KORVA::Hover::hoverIsOn = true;
    const Applied a = physics_step();
    expect_vec(a.force, {}, 1e-3f);
    EXPECT_EQ(rb_->constraints(), RigidbodyConstraints::freeze_position_y);
}

TEST_F(FlightModelTest, TailRotorTorqueAndRotorStrikes) {
    start();
    struct Case {
        const char* what;
        bool main, tail;
        Vector3 force, torque;
    } cases[] = {
        // rv 1, tail command 0.5: main +M, tail -15000 * 0.5 about the up axis; lift M.
        {"both intact", true, true, {0, kM, 0}, {0, kM - 7500, 0}},
        {"main rotor struck", false, true, {0, 0, 0}, {0, -7500, 0}},
        {"both gone", false, false, {0, 0, 0}, {0, 0, 0}},
        {"tail gone", true, false, {0, kM, 0}, {0, kM, 0}},
    };
    // With both rotors intact the torques partly cancel: 22241.107 - 15000 x 0.5 = 14741.107.
    // Losing the main rotor takes away lift and its reaction torque together, while losing the
    // tail leaves the main torque uncountered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_body();
        cruise(1);
        H::tail_Rotor_Velocity = 0.5f;
        H::main_Rotor_Active = c.main;
        H::tail_Rotor_Active = c.tail;
        const Applied a = physics_step();
        expect_vec(a.force, c.force, 0.05f);
        expect_vec(a.torque, c.torque, 0.05f);
    }
}

TEST_F(FlightModelTest, AutorotationPushNeedsForwardFlightAboveTwoMetresEngineOffAndLowRotor) {
    start();
    struct Case {
        const char* what;
        float rv, h, vz;
        bool engine_off, before;
        bool after;
        float push;
    } cases[] = {
        {"gliding forward", 0.29f, 2.5f, 3, true, false, true, 0.4f * kM},
        {"same push at any low rv", 0.05f, 2.5f, 3, true, false, true, 0.4f * kM},
        {"moving backwards", 0.29f, 2.5f, -3, true, false, true, 0},
        {"rv 0.3", 0.3f, 2.5f, 3, true, true, false, 0},
        {"engine running", 0.1f, 2.5f, 3, false, true, false, 0},
        {"2 m keeps it set", 0.1f, 2, 3, true, true, true, 0},
        {"2 m keeps it clear", 0.1f, 2, 3, true, false, false, 0},
    };
    // Above 2 m the flag is recomputed from engine and rotor speed; at 2 m it keeps its former
    // value, so both starting values are tried. The push of 0.4 x 22241.107, about 8896.4, does
    // not depend on rotor speed, and it needs forward movement as well as the height, so a flag
    // that is set does not prove a push.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_body({}, {0, 0, c.vz});
        cruise(c.rv);
        KORVA::Dashboard_Gauges_Script::groundHit.distance = c.h;
        KORVA::engine_button::engineOff = c.engine_off;
        heli_->autorotation = c.before;
        const Applied a = physics_step();
        EXPECT_EQ(heli_->autorotation, c.after);
        expect_vec(a.force, {0, c.push, 0}, 0.05f);
    }
}

// Pitched by x degrees (+x nose down): the nose must be more than 10 degrees off level for thrust.
TEST_F(FlightModelTest, NoseThrustBeyondTenDegrees) {
    start();
    struct Case {
        float pitch;
        float thrust;  // along the aircraft's forward axis
    } cases[] = {
        {10, 0}, {10.5f, kM * 0.3f / 2}, {-10, 0}, {-10.5f, -kM * 0.3f / 3}, {0, 0},
    };
    // The thrust differs by direction. At rotor speed 0.3, nose down gives 22241.107 x 0.3 / 2,
    // about 3336.2 forward, and nose up a third instead of half, about 2224.1 backward. Exactly 10
    // degrees gives none either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        const Quaternion q = Quaternion::euler(c.pitch, 0, 0);
        reset_body(q);
        cruise(0.3f);
        const Vector3 forward = q * Vector3::forward();
        const Applied a = physics_step();
        // The projection and the magnitude are checked together. If both equal the expected
        // thrust, the force has no part across the nose and no lift is mixed in.
        EXPECT_NEAR(Vector3::dot(a.force, forward), c.thrust, 0.05f);
        EXPECT_NEAR(a.force.magnitude(), std::fabs(c.thrust), 0.05f);
    }
}

TEST_F(FlightModelTest, TiltRotorModeThrust) {
    start();
    H::v22 = true;
    struct Case {
        const char* what;
        int mode;
        float A, h;
        float thrust;
    } cases[] = {
        {"mode 3", 3, 0.412f, 21, kM * 0.3f * 1.5f},
        {"mode 3 at 20 m", 3, 0.412f, 20, 0},
        {"mode 3 nacelles at 0.4", 3, 0.4f, 21, 0},
        {"mode 2", 2, 0.35f, 3, kM * 0.3f * 0.75f},
        {"mode 2 at 2 m", 2, 0.35f, 2, kM * 0.3f * 0.2f},
        {"mode 2 at 0.4", 2, 0.4f, 3, 0},
        {"mode 2 at 0.3", 2, 0.3f, 3, 0},
    };
    // Mode 3 needs an angle above 0.4 and more than 20 m, and gives 1.5 times the scaled force,
    // about 10008.5. Mode 2 works strictly between 0.3 and 0.4, with 0.75 above 2 m (about 5004.2)
    // and 0.2 at or below it (about 1334.5). The plane-mode flag stays clear, so no lift is added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_body();
        cruise(0.3f);
        KORVA::v22_paka::current_mode = c.mode;
        KORVA::Rotor_angle::angle_value = c.A;
        KORVA::Dashboard_Gauges_Script::groundHit.distance = c.h;
        const Applied a = physics_step();
        // Forward within the small plane-mode pitch the steering adds above A 0.4.
        EXPECT_NEAR(a.force.magnitude(), c.thrust, 0.05f);
        if (c.thrust > 0) {
            EXPECT_GT(a.force.z, 0.99f * c.thrust);
        }
    }
}

// Rolled 30 degrees at heading 45: the step turns a share step time x rv x 2 of the way to level.
TEST_F(FlightModelTest, SelfLevellingSlerpsTowardLevel) {
    start();
    // Level means no roll at the same heading. The 45 degrees of yaw would expose a correction
    // that turned the aircraft back to heading 0 as well.
    const Quaternion level = Quaternion::euler(0, 45, 0);
    const Quaternion rolled = Quaternion::euler(0, 45, 30);
    reset_body(rolled);
    cruise(0.5f);
    // As an example, a step time of 0.02 s would give a share of 0.02 and leave 29.4 of the 30
    // degrees.
    const float share = engine::Time::delta_time() * 0.5f * 2;
    // With a share of 0 both angle checks below would pass without any turn, so that is ruled out
    // first.
    ASSERT_GT(share, 0.0f);
    physics_step();
    const Quaternion after = rb_->rotation();
    EXPECT_NEAR(Quaternion::angle(after, level), 30 * (1 - share), 1e-3f);
    // The two angles add up to 30, which places the result on the direct path between the rolled
    // and the level attitude and not merely at the right distance from one of them.
    EXPECT_NEAR(Quaternion::angle(after, rolled), 30 * share, 1e-3f);

    struct Case {
        const char* what;
        float roll;
        bool main, v22, plane;
        bool levels;
    } cases[] = {
        {"79.9 degrees", 79.9f, true, false, false, true},
        {"80.1 degrees", 80.1f, true, false, false, false},
        {"main rotor struck", 30, false, false, false, false},
        {"tilt-rotor in plane mode", 30, true, true, true, false},
        {"tilt-rotor otherwise", 30, true, true, false, true},
    };
    // Levelling stops between 79.9 and 80.1 degrees off level, needs the main rotor, and is off
    // for a tilt-rotor in plane mode. In its other mode the tilt-rotor levels like the rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::euler(0, 0, c.roll);
        reset_body(q);
        cruise(0.5f);
        H::main_Rotor_Active = c.main;
        H::v22 = c.v22;
        H::v22_plane_mode = c.plane;
        physics_step();
        EXPECT_EQ(Quaternion::angle(rb_->rotation(), q) > 0.1f, c.levels);
    }
}

// Above speed value 320 the tilt-rotor turns itself: pitch (ay - 0.2) x 0.6, yaw tail x 0.1 plus the
// bank term, roll -0.5 x tail x 0.1 - ax, all about its own axes, and no rotor torque in plane mode.
TEST_F(FlightModelTest, PlaneModeSteeringTurnsTheAircraftDirectly) {
    start();
    H::v22 = true;
    struct Case {
        const char* what;
        float roll;      // +z rolls left: the right side rises
        float up_angle;  // of the right axis
        float bank;
    } cases[] = {
        {"wings level", 0, 90, 0},
        {"left side low, right axis 70 degrees from up", 20, 70, (100 - 70) * -0.00115f},
        {"right side low, right axis 70 degrees from down", -20, 110, (100 - 70) * 0.00115f},
        {"right axis 88 degrees from up", 2, 88, 0},
    };
    // The bank term starts only once the wing is well off level: 2 degrees of roll add nothing,
    // while 20 degrees add 30 x 0.00115 = 0.0345 degrees of yaw. With the tail part of 0.05 the
    // yaw is 0.0155 with the left side low and 0.0845 with the right side low.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::euler(0, 0, c.roll);
        // The row's angle is checked against the actual rotation first, so a mistake in the sign
        // or axis of the test attitude fails here and not as a steering error.
        ASSERT_NEAR(Vector3::angle(q * Vector3::right(), Vector3::up()), c.up_angle, 1e-3f);
        reset_body(q);
        cruise(0.7f);
        KORVA::Dashboard_Gauges_Script::rychlostInt = 321;
        // The flag is set by hand because it is recomputed in the frame update, which
        // physics_step() does not run.
        H::v22_plane_mode = true;
        H::tail_Rotor_Velocity = 0.5f;
        const Applied a = physics_step();
        // The turn is multiplied on the right, which applies it about the aircraft's own axes. The
        // device is level, so the pitch is (0 - 0.2) x 0.6 = -0.12 degrees, and the roll is -0.5 x
        // 0.05 = -0.025.
        const Quaternion expected = q * Quaternion::euler(-0.2f * 0.6f, 0.05f + c.bank, -0.025f);
        EXPECT_LT(Quaternion::angle(rb_->rotation(), expected), 2e-3f);
        EXPECT_FLOAT_EQ(H::rudder_val, 0.05f);
        expect_vec(a.torque, {}, 1e-3f);
        // The nacelle angle is still 0, so the factor is 0.85 despite the speed of 321: 0.85 x 0.7
        // x 22241.107 is about 13233.5.
        EXPECT_NEAR(a.force.magnitude(), 0.85f * 0.7f * kM, 0.05f);
    }

    // At speed value 320 with the nacelles at 0.4 there is no steering; the tilt sets pitch and roll
    // torques as usual.
    reset_body();
    // Both limits are strict, so a speed of exactly 320 and an angle of exactly 0.4 are the
    // highest values without steering. The body starts level, so self-levelling has nothing to
    // turn either.
    cruise(0.7f);
    KORVA::Dashboard_Gauges_Script::rychlostInt = 320;
    KORVA::Rotor_angle::angle_value = 0.4f;
    H::v22_plane_mode = false;
    physics_step();
    EXPECT_LT(Quaternion::angle(rb_->rotation(), Quaternion::identity()), 1e-4f);
}

TEST_F(FlightModelTest, StallAndBackwardFlags) {
    start();
    struct Case {
        Vector3 v;
        bool stalling, negative;
        float pitch_angle;
    } cases[] = {
        {{0, 0, 0}, false, false, 0},
        {{0, -10, 0}, true, false, 90},
        {{0, 0, -5}, false, true, 180},
        {{0, 0, 5}, false, false, 0},
        {{5, 0, 0}, false, false, 90},
        {{0, -5, 8.660254f}, false, false, 30},  // 30 degrees down: not steep enough
        {{0, -8, 6}, true, false, 53.130102f},   // 53 degrees down
        {{0, -8, -6}, true, true, 126.869898f},
    };
    // pitchAngle is the angle between the velocity and the nose, 0 when standing still. Flying
    // sideways gives 90 without a stall, so a stall also needs descent. The rows show none at 30
    // degrees down and one at 53, which brackets the limit without fixing its value.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << " " << c.v.y << " " << c.v.z);
        reset_body({}, c.v);
        cruise(0.3f);
        physics_step();
        EXPECT_EQ(H::stalling, c.stalling);
        EXPECT_EQ(H::negative_velocity, c.negative);
        EXPECT_NEAR(H::pitchAngle, c.pitch_angle, 0.01f);
    }
}

// Forces go on after a crash: the engine's step hands them to the simulation every step.
TEST_F(FlightModelTest, ForcesActEveryStepAlsoAfterACrash) {
    start();
    cruise(1);
    // The crash flag is set before the frame, so its physics step already runs with it and must
    // still deliver the full lift of rotor speed 1.
    H::crashedHelicopter = true;
    step(1);
    expect_vec(rb_->last_step_force(), {0, kM, 0}, 0.5f);
    EXPECT_GT(rb_->last_step_torque().magnitude(), 1000.0f);
}

// --- per frame -----------------------------------------------------------------------------------

TEST_F(FlightModelTest, AltitudeCeilingAndClamp) {
    start();
    still_rotors();
    struct Case {
        int vyska;
        float rv, after;
    } cases[] = {
        {15090, 0.8f, 0.5f}, {20000, 0.2f, 0.5f}, {15089, 0.8f, 0.8f}, {0, 1.2f, 1}, {0, -0.1f, 0},
    };
    // From 15090 ft up the rotor speed is set to 0.5 and not merely limited, so 0.2 rises to 0.5
    // just as 0.8 falls to it. Below that height only the range 0 to 1 is enforced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vyska);
        KORVA::Dashboard_Gauges_Script::vyskaInt = c.vyska;
        H::rotor_Velocity = c.rv;
        step(1);
        EXPECT_FLOAT_EQ(H::rotor_Velocity, c.after);
    }
}

TEST_F(FlightModelTest, VolumesFollowTheView) {
    start();
    still_rotors();
    struct Case {
        bool third, cockpit;
        float turbine, engine;
    } cases[] = {{true, false, 0.3f, 1}, {false, true, 0.6f, 0.3f}, {false, false, 0.3f, 0.7f}};
    for (const Case& c : cases) {
        KORVA::Flir_script::inThird = c.third;
        KORVA::Flir_script::inCockpit = c.cockpit;
        // The sensor view is the case where neither of the other two applies, so exactly one of
        // the three flags is set in every row.
        KORVA::Flir_script::inFlir = !c.third && !c.cockpit;
        step(1);
        EXPECT_FLOAT_EQ(heli_->aud->volume(), c.turbine);
        EXPECT_FLOAT_EQ(engine_sound_->volume(), c.engine);
    }
}

TEST_F(FlightModelTest, RunningEnginePitchFollowsVerticalSpeed) {
    start();
    still_rotors();
    struct Case {
        float vy, pitch;
    } cases[] = {{0, 0.8f}, {-3, 0.8f}, {5, 0.8f}, {-13, 0.93f}, {15, 0.95f}, {-3.5f, 0.835f}};
    // The base pitch is 0.8. Once the vertical speed leaves a quiet band, a hundredth of its size
    // is added whichever way it points: -13 gives 0.8 + 0.13 = 0.93, and 15 gives 0.95. Both -3
    // and 5 are still inside the band, while -3.5 already gives 0.835.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        reset_body({}, {0, c.vy, 0});
        cruise(0.6f);
        step(1);
        EXPECT_NEAR(engine_sound_->pitch(), c.pitch, 1e-5f);
        // The collective value is the engine pitch itself, so a change to the pitch rule also
        // changes whatever reads the collective.
        EXPECT_FLOAT_EQ(H::rotor_Collective, engine_sound_->pitch());
        EXPECT_TRUE(turbine().is_playing());
        EXPECT_FLOAT_EQ(turbine().pitch(), 1);
    }
    KORVA::Flir_script::inThird = false;
    KORVA::Flir_script::inCockpit = true;
    step(1);
    EXPECT_FLOAT_EQ(turbine().pitch(), 0.65f);

    // The tilt-rotor in plane mode runs its turbine at the rotor speed.
    H::v22 = H::v22_plane_mode = true;
    // The frame recomputes the plane-mode flag, so setting the flag alone would not last. An angle
    // above 0.4 keeps it on. The cockpit view is still active, so 0.6 also shows that plane mode
    // takes precedence over the cockpit's 0.65.
    KORVA::Rotor_angle::angle_value = 0.412f;
    step(1);
    EXPECT_FLOAT_EQ(turbine().pitch(), 0.6f);
}

TEST_F(FlightModelTest, PitchStepsPerFrameWhileStartingOffAndCrashed) {
    start();
    still_rotors();
    KORVA::Rotor_Destruction_Script::propellerSpeed = 300;
    struct Case {
        const char* what;
        bool starting, off, crashed;
        float turbine_before, engine_before;
        float turbine_after, engine_after;
    } cases[] = {
        {"starting", true, false, false, 0.5f, 0.3f, 0.501f, 0.3f},
        {"starting, turbine at 1", true, false, false, 1, 0.85f, 1, 0.85f},
        {"engine off", false, true, false, 0.5f, 0.6f, 0.499f, 0.3f},
        {"engine off at 0", false, true, false, 0, 0, 0, 0},
        {"crashed", true, true, true, 0.5f, 0.5f, 0.49f, 0.49f},
        {"crashed at 0", false, false, true, 0, 0, 0, 0},
    };
    // The turbine pitch moves by 0.001 a frame, up to 1 while starting and down to 0 with the
    // engine off. After a crash both sounds fall by 0.01 and the other two states no longer count.
    // With the engine off the engine sound drops at once from 0.6 to 0.3, but a pitch of 0 stays
    // 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KORVA::engine_button::starting = c.starting;
        KORVA::engine_button::engineOff = c.off;
        H::crashedHelicopter = c.crashed;
        // Frames with a running engine start the turbine, so it is stopped here. If it is playing
        // after the step, this row's state must have started it.
        turbine().stop();
        turbine().set_pitch(c.turbine_before);
        engine_sound_->set_pitch(c.engine_before);
        step(1);
        EXPECT_NEAR(turbine().pitch(), c.turbine_after, 1e-6f);
        EXPECT_NEAR(engine_sound_->pitch(), c.engine_after, 1e-6f);
        EXPECT_FALSE(turbine().is_playing()) << "only a running engine starts the turbine";
    }
}

TEST_F(FlightModelTest, CrashedFrameUnfreezesTheBodyAndDropsHover) {
    start();
    cruise(0.3f);
    H::crashedHelicopter = true;
    // Hover at zero vertical speed is what makes the physics step freeze the height, so there is a
    // constraint for the crashed frame to remove.
    KORVA::Hover::hoverIsOn = true;
    step(1);  // the physics step froze the hover; the frame after it lets go
    EXPECT_EQ(rb_->constraints(), RigidbodyConstraints::none);
    EXPECT_FALSE(KORVA::Hover::hoverIsOn);
}

// rv 0.6: base b = 22241.107 x 0.6 / 15000 = 0.889644; in autorotation 22241.107 / 5 / 15000 = 0.296548.
TEST_F(FlightModelTest, AntiTorqueCommandByViewAndPedal) {
    start();
    still_rotors();
    // The base command cancels the main rotor's torque: 0.889644 x 15000 is about 13344.7, the
    // same as 0.6 x 22241.107. Without pedal or bank the aircraft therefore holds its heading.
    const float b = 0.889644f;
    struct Case {
        const char* what;
        bool sensor, plane, autorot;
        float roll;
        int pedal;
        float command;
    } cases[] = {
        {"level", false, false, false, 0, 0, b},
        {"right pedal", false, false, false, 0, 1, b - 0.7f},
        {"left pedal", false, false, false, 0, 2, b + 0.7f},
        {"left side 10 degrees low", false, false, false, 10, 0, b + 0.1f},
        {"right side 10 degrees low", false, false, false, -10, 0, b - 0.1f},
        {"banked with a pedal", false, false, false, 10, 1, b - 0.7f},
        {"sensor", false, false, false, 0, 0, b},
        {"sensor, right pedal", true, false, false, 0, 1, b - 0.025f},
        {"sensor, left pedal", true, false, false, 0, 2, b + 0.025f},
        {"sensor, banked", true, false, false, 10, 0, b},
        {"plane mode", false, true, false, 10, 0, 0},
        {"plane mode, right pedal", false, true, false, 0, 1, 0.5f},
        {"plane mode, left pedal", false, true, false, 0, 2, -0.5f},
        {"autorotation", false, false, true, 0, 0, 0.296548f},
        {"autorotation, right pedal", false, false, true, 0, 1, 0.296548f - 0.7f},
    };
    // A pedal shifts the base by 0.7, or by 0.025 in the sensor view. The bank term of 0.1 counts
    // only with no pedal held and outside the sensor view. Plane mode has no base, and there the
    // signs turn round: the right pedal gives +0.5, not a decrease.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_body(Quaternion::euler(0, 0, c.roll));
        cruise(0.6f);
        KORVA::Flir_script::inFlir = c.sensor;
        H::v22 = H::v22_plane_mode = c.plane;
        // The frame recomputes the plane-mode flag from speed and nacelle angle, so the angle must
        // agree with the row or the flag set above would be lost.
        KORVA::Rotor_angle::angle_value = c.plane ? 0.412f : 0;
        heli_->autorotation = c.autorot;
        H::tailRotorDirection = c.pedal;
        step(1);
        EXPECT_NEAR(H::tail_Rotor_Velocity, c.command, 1e-4f);
        // The frame uses the pedal input and then clears it, so a held pedal has to write it again
        // in each frame.
        EXPECT_EQ(H::tailRotorDirection, 0) << "a released pedal stops at once";
    }
}

TEST_F(FlightModelTest, SpinDirectionAndPlaneModeFlagWhileNotPaused) {
    start();
    still_rotors();
    step(1);
    EXPECT_TRUE(KORVA::Rotor_Destruction_Script::negative) << "every aircraft but the tiger";
    // The member is set directly instead of loading a tiger, because the frame update looks only
    // at this flag.
    heli_->doleva = true;
    step(1);
    EXPECT_FALSE(KORVA::Rotor_Destruction_Script::negative);
    // The flag that decides the direction is changed while paused. A frame that ignored the pause
    // would set the spin flag to true.
    KORVA::Pause_script::pauseValue = true;
    heli_->doleva = false;
    step(1);
    EXPECT_FALSE(KORVA::Rotor_Destruction_Script::negative) << "left alone while paused";

    KORVA::Pause_script::pauseValue = false;
    H::v22 = true;
    struct Case {
        int s;
        float A;
        bool plane;
    } cases[] = {{321, 0, true}, {320, 0.4f, false}, {0, 0.412f, true}, {320, 0, false}};
    // Either a speed value above 320 or an angle above 0.4 is enough for plane mode. Both limits
    // are strict: 320 together with 0.4 gives false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        // Starting from the opposite value makes the frame write the flag in every row, including
        // those that expect false.
        H::v22_plane_mode = !c.plane;
        KORVA::Dashboard_Gauges_Script::rychlostInt = c.s;
        KORVA::Rotor_angle::angle_value = c.A;
        step(1);
        EXPECT_EQ(H::v22_plane_mode, c.plane);
    }
    KORVA::Pause_script::pauseValue = true;
    // A speed of 400 would switch plane mode on in a running game. The flag is still false from
    // the last row, so it must stay that way during the pause.
    KORVA::Dashboard_Gauges_Script::rychlostInt = 400;
    step(1);
    EXPECT_FALSE(H::v22_plane_mode);
}

TEST_F(FlightModelTest, DestroyedGearSpawnsTheWreckExplosionOnce) {
    start();
    still_rotors();
    // Two frames with the gear intact show that nothing spawns by itself, so the single copy
    // counted later comes from the flag.
    step(2);
    EXPECT_EQ(count("wreck(Clone)"), 0);
    H::gearDestroyed = true;
    step(1);
    EXPECT_EQ(count("wreck(Clone)"), 1);
    EXPECT_TRUE(heli_->gearDestroyCalled);
    // gearDestroyed stays true in these frames. gearDestroyCalled is what keeps the update from
    // spawning another wreck each time.
    step(3);
    EXPECT_EQ(count("wreck(Clone)"), 1);
}

// --- contacts ------------------------------------------------------------------------------------

TEST_F(FlightModelTest, ContactRules) {
    struct Case {
        const char* what;
        Vector3 r, v;
        float yaw;
        float h;
        int s;
        bool crashed_before;
        int explosions, smokes;
        bool crashed, gear;
    } cases[] = {
        {"straight down at 16", {0, 16, 0}, {0, -16, 0}, 0, 0, 0, false, 1, 0, true, true},
        {"straight down at 15", {0, 15, 0}, {0, -15, 0}, 0, 0, 0, false, 0, 0, false, false},
        {"16 and bounced up: rules 1 and 2", {0, 16, 0}, {0, 1, 0}, 0, 0, 0, false, 2, 0, true, true},
        {"rule 2 alone", {0, 10, 0}, {0, 2, 0}, 0, 0, 0, false, 1, 0, true, true},
        {"rule 2 at 8", {0, 8, 0}, {0, 2, 0}, 0, 0, 0, false, 0, 0, false, false},
        {"head-on along world z above 1 m", {0, 0, 12}, {0, 0, -12}, 0, 1.5f, 0, false, 1, 0, true, false},
        {"backwards along world z above 1 m", {0, 0, -9}, {0, 0, 9}, 0, 1.5f, 0, false, 1, 0, true, false},
        {"along world z at 1 m", {0, 0, 12}, {0, 0, -12}, 0, 1, 0, false, 0, 0, false, false},
        {"along the nose but world x", {12, 0, 0}, {-12, 0, 0}, 90, 5, 0, false, 0, 0, false, false},
        {"smoke above speed value 30", {0, 1, 0}, {0, -1, 0}, 0, 0, 31, false, 0, 1, false, false},
        {"no smoke at 30", {0, 1, 0}, {0, -1, 0}, 0, 0, 30, false, 0, 0, false, false},
        {"smoke and crash", {0, 16, 0}, {0, -16, 0}, 0, 0, 40, false, 1, 1, true, true},
        {"crashed wreck hit from below", {0, 6, 0}, {0, 1, 0}, 0, 0, 0, true, 0, 0, true, true},
        {"not crashed, same hit", {0, 6, 0}, {0, 1, 0}, 0, 0, 0, false, 0, 0, false, false},
        {"resting contact", {0, 0, 0}, {0, 0, 0}, 0, 0, 0, false, 0, 0, false, false},
    };
    // Rule 1 is a vertical impact above 15. Rule 2 is an upward-moving body with a vertical impact
    // that explodes at 10 but not at 8. Both can fire on one contact, hence two explosions. The
    // head-on rule uses the world z axis and not the nose, so the row yawed by 90 degrees does
    // nothing, and it destroys no gear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row with an explosion leaves the engine off, so this is cleared before the next level
        // starts. Otherwise a harmless contact would appear to have stopped the engine.
        KORVA::engine_button::engineOff = false;
        start();
        still_rotors();
        reset_body(Quaternion::euler(0, c.yaw, 0), c.v);
        KORVA::Dashboard_Gauges_Script::groundHit.distance = c.h;
        KORVA::Dashboard_Gauges_Script::rychlostInt = c.s;
        KORVA::Hover::hoverIsOn = true;
        // This must come after start(), because the first frame of a level clears the crash flag.
        H::crashedHelicopter = c.crashed_before;
        engine::Contact contact;
        contact.relative_velocity = c.r;
        // The handler is called with a hand-made contact and no frame follows, so the checks see
        // its effect alone, before the frame update can react to a crash.
        heli_->on_contact_begin(contact);
        EXPECT_EQ(count("boom(Clone)"), c.explosions);
        EXPECT_EQ(count("smoke(Clone)"), c.smokes);
        EXPECT_EQ(H::crashedHelicopter, c.crashed);
        EXPECT_EQ(H::gearDestroyed, c.gear);
        // These three follow the explosion and not the crash flag. In the wreck row the flag is
        // already true and the gear goes, yet no explosion happens, so the engine and the hover
        // stay on.
        EXPECT_EQ(heli_->highCrash, c.explosions > 0);
        EXPECT_EQ(KORVA::engine_button::engineOff, c.explosions > 0);
        EXPECT_EQ(KORVA::Hover::hoverIsOn, c.explosions == 0);
    }
}

// Every later hard contact of a crashed aircraft spawns another explosion.
TEST_F(FlightModelTest, EveryHardContactExplodesAgain) {
    start();
    engine::Contact contact;
    contact.relative_velocity = {0, 20, 0};
    // The body is moving down, so only the rule for impacts above 15 applies and each of the two
    // contacts adds exactly one explosion.
    rb_->set_velocity({0, -20, 0});
    heli_->on_contact_begin(contact);
    heli_->on_contact_begin(contact);
    EXPECT_EQ(count("boom(Clone)"), 2);
    const engine::GameObject* boom = nullptr;
    // The loop keeps the last match. The aircraft does not move between the two contacts, so
    // either explosion must lie at its position.
    for (engine::GameObject* o : world().roots())
        if (o->name() == "boom(Clone)") boom = o;
    ASSERT_NE(boom, nullptr);
    expect_vec(boom->transform().position(), aircraft_->transform().position(), 1e-5f);
}

// A real landing at 16 m/s through the child collider: the engine's contact crashes the aircraft.
TEST_F(FlightModelTest, HardLandingCrashesAndDestroysTheGear) {
    start();
    still_rotors();
    // The collider is 1 m high and centred on the aircraft, so its underside starts 0.7 m above
    // the ground. At 16 m/s it arrives after about 0.044 s.
    aircraft_->transform().set_position({0, 1.2f, 0});
    rb_->set_velocity({0, -16, 0});
    // The loop ends at the first frame with a crash, and the limit of 10 frames turns a missed
    // contact into a failed check instead of an endless loop.
    for (int i = 0; i < 10 && !H::crashedHelicopter; ++i) step(1);
    EXPECT_TRUE(H::crashedHelicopter);
    EXPECT_TRUE(H::gearDestroyed);
    EXPECT_TRUE(KORVA::engine_button::engineOff);
    // At least one is asked for, not exactly one, because a real contact may bounce or repeat, and
    // each hard contact explodes again.
    EXPECT_GE(count("boom(Clone)"), 1);
    // The contact only marks the gear as destroyed. The wreck is spawned by the frame update, so
    // one more frame has to run before it is counted.
    step(1);
    EXPECT_EQ(count("wreck(Clone)"), 1);
}

}  // namespace
