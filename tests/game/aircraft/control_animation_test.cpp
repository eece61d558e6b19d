// Control and rotor animation: which blurred discs (and blade models) show for each engine, spin, lever
// and view state; the angle step round the circle; the rotor heads; the stick's mirroring per aircraft;
// the rotor head frozen at low rotor speed; the collective levers settling; the rudder's pedals and
// the tilt-rotor's ailerons and flaps by flight mode.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/math/mathf.h"
#include "game/aircraft/collective.h"
#include "game/aircraft/control_animation.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/look.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::mathf::delta_angle;
using KORVA::helicopter_script;

// The order is that of the columns in the table of shown discs. The blade model has to stay last,
// because the check for hidden discs at creation leaves out the final entry.
constexpr std::array<const char*, 11> disc_classes{
    "vrtule_fast",       "vrtule_fast_lehce_prohnuta", "vrtule_fast_UH60",
    "vrtule_fast_rovna", "vrtule_fast_rovna_UH60",     "vrtule_fast_rovna_kiowa",
    "vrtule_fast_tail",  "vrtule_fast_tail_UH60",      "vrtule_fast_UH1",
    "vrtule_fast_2",     "rotor_blades_model"};

// One object per entry: {"name": N, "position"/"rotation": ..., "components": [...]} as given.
std::string scene_of(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// Builds an object with a single script on it. Rotation and position are passed as JSON arrays in
// text form, the rotation in degrees, and stand for the pose in which the part was modelled.
std::string part(const std::string& name, const std::string& type, const std::string& rotation = "[0, 0, 0]",
                 const std::string& position = "[0, 0, 0]") {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "rotation": )" + rotation +
           R"(, "components": [{"type": ")" + type + R"("}]})";
}

class ControlAnimationTest : public test::WorldTest {
  protected:
    // Loads the level without running a frame, so a test can look at the state at creation or set
    // inputs before the first update. The statics are reset here, so inputs such as lever, view or
    // tilt belong after this call.
    void start(const std::string& objects, const std::string& vehicle = "uh60") {
        engine::ClassRegistry::instance().reset_statics();
        content_.scene("level", scene_of(objects));
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        load("level");
    }
    engine::Transform& tf(const std::string& name) { return object(name).transform(); }
    // Measured against the parent and read back in the range 0 to 360, which is why negative
    // targets below are compared through delta_angle.
    float local(const std::string& name, int axis) { return tf(name).local_euler_angles()[axis]; }
};

TEST_F(ControlAnimationTest, EachDiscShowsByItsRule) {
    struct Case {
        const char* what;
        // With the engine off, the spin decides: from 200 up a blurred disc can still show, at 199
        // there is just the blade model. With the engine on, a spin of 150 also shows the blade
        // model alone, as during a start.
        bool engine_off;
        float spin;
        // Three discs need a lever above 0.5 and vrtule_fast_rovna one below it, so at exactly 0.5
        // none of these four shows. At 0.8 vrtule_fast_2 joins in.
        float lever;
        bool sensor;
        std::array<bool, disc_classes.size()> shown;
    };
    // Columns in the order of disc_classes, the blade model last.
    const Case cases[] = {
        {"lever 0.6", false, 800, 0.6f, false, {1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0}},
        {"lever 0.4", false, 800, 0.4f, false, {0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"lever exactly 0.5", false, 800, 0.5f, false, {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0}},
        {"sensor view, lever 0.6", false, 800, 0.6f, true, {1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0}},
        {"sensor view, lever 0.4", false, 800, 0.4f, true, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}},
        {"steep lever 0.8", false, 800, 0.8f, false, {1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0}},
        {"engine just off", true, 800, 0.4f, false, {0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"engine off, spin 200", true, 200, 0.6f, false, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"engine off, run down", true, 199, 0.4f, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"starting, spin 150", false, 150, 0.6f, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    // Each object carries the name of its script class, so the loops below can find its renderer
    // by that same name.
    std::string objects;
    for (const char* cls : disc_classes)
        objects +=
            std::string(objects.empty() ? "" : ",") + R"({"name": ")" + cls +
            R"(", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}, {"type": ")" +
            cls + R"("}]})";
    start(objects);
    // No frame has run yet, so this shows that the discs hide themselves on creation and not on
    // their first update.
    for (std::size_t i = 0; i + 1 < disc_classes.size(); ++i)
        EXPECT_FALSE(at<engine::Renderer>(disc_classes[i]).enabled())
            << disc_classes[i] << " hides when created";

    // All cases share one world, so each one writes all four inputs; one left out would keep its
    // value from the row above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KORVA::engine_button::engineOff = c.engine_off;
        KORVA::Rotor_Destruction_Script::propellerSpeed = c.spin;
        KORVA::Paka_rotor::hodnota = c.lever;
        KORVA::Flir_script::inFlir = c.sensor;
        step();
        for (std::size_t i = 0; i < disc_classes.size(); ++i)
            EXPECT_EQ(at<engine::Renderer>(disc_classes[i]).enabled(), c.shown[i]) << disc_classes[i];
    }
}

TEST_F(ControlAnimationTest, AngleStepTakesTheShorterWayRoundTheCircle) {
    struct Case {
        float from, to, f, expected;
    };
    // The results are not wrapped: from 350 toward 10 the short way is +20, and half of it gives
    // 360, not 0. From 170 to -170 it is also +20, which gives 180. The factor is held between 0
    // and 1, so 1.5 lands on the target and -1 stays at the start.
    const Case cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 1.5f, 90}, {0, 90, -1, 0}, {170, -170, 0.5f, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(KORVA::angle_step(c.from, c.to, c.f), c.expected, 1e-3f) << c.from << " toward " << c.to;

    // A rotor head modelled at 350 eases toward 15 forward through 360, never back through 180.
    start(part("head", "PaveHawk_main_rotorAngle", "[0, 0, 350]"));
    // The check runs on each frame because the end angle alone would not tell the two ways round
    // apart. A plain blend of the numbers 350 and 15 would sink through 180 and leave the allowed
    // band.
    for (int i = 0; i < 60; ++i) {
        step();
        const float z = local("head", 2);
        EXPECT_TRUE(z > 349 || z < 15.01f) << "frame " << i << " z " << z;
    }
    EXPECT_NEAR(delta_angle(local("head", 2), 15), 0, 0.1f);
}

TEST_F(ControlAnimationTest, RotorHeadsCopyTheSpinHoldTheirTiltAndAim) {
    start(part("main_Rotor", "Kour_vrtule", "[20, 70, 0]") + "," + part("cap", "main_Rotor_copy_rotation") +
          "," + part("tail_tilt", "tail_rot_angle", "[5, 30, 0]") + "," +
          part("shaft", "tail_rotor_pivot", "[0, 0, 0]", "[0, 1, 0]") + "," +
          part("tail_head", "Comanche_tail_rotorAngle", "[0, 0, 0]") +
          R"(, {"name": "target", "position": [0, 4, 4]})");
    // The target object exists once the level is loaded, and the shaft needs it before its first
    // update.
    at<KORVA::tail_rotor_pivot>("shaft").targetPos = tf("target");
    // 80 frames are 3.2 s, enough for the parts that ease toward an angle to settle.
    step(80);

    // The cap keeps the main rotor's turn about the vertical and drops its tilt.
    const Quaternion main = tf("main_Rotor").local_rotation();
    // Dropping x and z from a quaternion and normalising the rest leaves its turn about the
    // vertical axis. The rotor was modelled with a 20 degree tilt, so a plain copy would fail this
    // comparison.
    const Quaternion spin = Quaternion(0, main.y, 0, main.w).normalized();
    EXPECT_TRUE(Quaternion::approximately(tf("cap").local_rotation(), spin, 1e-5f));
    EXPECT_NEAR(tf("cap").up().y, 1, 1e-4f);

    // A proper rotation with a 10-degree roll, pitch and heading kept.
    const Quaternion q = tf("tail_tilt").rotation();
    // The product of a quaternion with itself is its squared length, which has to be 1 for a valid
    // rotation. It is checked apart from the angles, which need not reveal a wrong length.
    EXPECT_NEAR(Quaternion::dot(q, q), 1, 1e-5f);
    EXPECT_NEAR(tf("tail_tilt").euler_angles().z, 10, 0.01f);
    EXPECT_NEAR(tf("tail_tilt").euler_angles().x, 5, 0.01f);
    EXPECT_NEAR(tf("tail_tilt").euler_angles().y, 30, 0.01f);

    // The shaft stands at (0, 1, 0) and the target at (0, 4, 4), so the line between them is (0,
    // 3, 4).
    EXPECT_NEAR(Vector3::angle(tf("shaft").forward(), Vector3(0, 3, 4)), 0, 0.05f);
    EXPECT_NEAR(KORVA::tail_rotor_pivot::relativePos.z, 4, 1e-4f);

    EXPECT_NEAR(delta_angle(local("tail_head", 2), -135), 0, 0.5f);
    EXPECT_NEAR(delta_angle(local("tail_head", 1), 42), 0, 0.5f);
}

TEST_F(ControlAnimationTest, StickRollsAgainstTheTiltOnTheMirroredAircraft) {
    struct Case {
        const char* vehicle;
        bool hh60_look;
        bool inverted;
    };
    // The last row repeats the mi8 with the other look setting, which shows that this flag mirrors
    // the stick by itself, whatever the aircraft.
    const Case cases[] = {{"uh60", false, true},     {"stealthhawk", false, true}, {"apache", false, true},
                          {"comanche", false, true}, {"skycrane", false, true},    {"mi8", false, false},
                          {"v22", false, false},     {"mi8", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        start(part("stick", "Joystick_pivot"), c.vehicle);
        // Set after start(), which resets the statics, and before the first frame, so the stick
        // sees it from its first update on.
        KORVA::MouseLook::hh60 = c.hh60_look;
        helicopter_script::accelerator = {0.5f, 0.4f, -1};
        step(60);
        EXPECT_EQ(at<KORVA::Joystick_pivot>("stick").invert, c.inverted);
        const Vector3 e = tf("stick").euler_angles();
        // 20 degrees of roll and 15 of pitch per unit of tilt.
        EXPECT_NEAR(delta_angle(0, e.z), c.inverted ? 10 : -10, 0.1f);
        EXPECT_NEAR(delta_angle(0, e.x), c.inverted ? -6 : 6, 0.1f);
    }
}

TEST_F(ControlAnimationTest, FixedStickPivotRestsUnrotatedAndCalibrates) {
    start(part("pivot", "Joystick_pivot_simple", "[0, 40, 0]", "[1, 2, 3]"));
    step();
    // The pivot was modelled with a 40 degree heading, so an unrotated result means that the
    // script overwrote it.
    EXPECT_NEAR(Quaternion::angle(tf("pivot").local_rotation(), Quaternion::identity()), 0, 1e-3f);

    KORVA::Pause_script::pauseValue = true;
    step();
    EXPECT_NEAR(tf("pivot").local_euler_angles().y, 40, 1e-3f) << "paused it shows its first-frame rotation";

    // The pivot is moved away and given a rotation first, so that Calibrate has something to undo:
    // it returns the pivot to its place in the scene and clears the static angle.
    tf("pivot").set_position({9, 9, 9});
    KORVA::Joystick_pivot_simple::rotationX = 30;
    at<KORVA::Joystick_pivot_simple>("pivot").Calibrate();
    EXPECT_NEAR(Vector3::distance(tf("pivot").position(), {1, 2, 3}), 0, 1e-4f);
    EXPECT_EQ(KORVA::Joystick_pivot_simple::rotationX, 0);
}

TEST_F(ControlAnimationTest, RotorHeadFreezesAtLowRotorSpeed) {
    start(part("head", "Main_Rotor_cyclic"));
    helicopter_script::accelerator = {0.4f, 0.3f, -1};
    // 0.15 is still frozen and 0.16 already moves, so the two values enclose the limit from both
    // sides.
    helicopter_script::rotor_Velocity = 0.15f;
    step(30);
    EXPECT_NEAR(Quaternion::angle(tf("head").local_rotation(), Quaternion::identity()), 0, 1e-4f);

    helicopter_script::rotor_Velocity = 0.16f;
    step(80);
    // Pitch settles at 0.3 * 50 / 3 = 5 degrees and roll at -0.4 * 20 * 0.25 = -2 degrees.
    EXPECT_NEAR(delta_angle(0, local("head", 0)), 0.3f * 50 / 3, 0.05f);
    EXPECT_NEAR(delta_angle(0, local("head", 2)), -0.4f * 20 * 0.25f, 0.05f);

    // Frozen again, it holds the tilt it has.
    const Quaternion held = tf("head").local_rotation();
    helicopter_script::rotor_Velocity = 0;
    // With the tilt input cleared, a head that still moved would ease back to level, so an
    // unchanged rotation proves that it is frozen.
    helicopter_script::accelerator = {};
    step(30);
    EXPECT_TRUE(Quaternion::approximately(tf("head").local_rotation(), held));
}

TEST_F(ControlAnimationTest, CollectiveLeversSettleHalfTheFirstLeverAwayAndFollowIt) {
    KORVA::Paka_rotor::hodnota = 0;
    start(part("lever", "Collective_pivot") + "," + part("lever_hh60", "Collective_pivot_hh60") + "," +
          part("lever_v22", "Collective_pivot_v22", "[0, 0, 0]", "[0, 0, 1]"));
    // The value read on the first frame becomes the reference for the levers, so it has to be in
    // place between the load and the first step.
    KORVA::Paka_rotor::hodnota = 0.6f;  // as the first frame reads it
    step(60);
    // These are quaternion components and not degrees. The rest value is minus half the first
    // lever: -0.6 / 2 = -0.3.
    EXPECT_NEAR(tf("lever").local_rotation().z, -0.3f, 1e-3f);
    EXPECT_NEAR(tf("lever_hh60").local_rotation().x, -0.3f, 1e-3f);
    EXPECT_NEAR(tf("lever_v22").local_position().z, 1, 1e-4f)
        << "the sliding lever starts at its modelled place";

    KORVA::Paka_rotor::hodnota = 1;
    step(60);
    // The lever rose by 0.4 and half of that is added: -0.3 + 0.2 = -0.1. The sliding lever moves
    // the same amount the other way, from 1 to 0.8.
    EXPECT_NEAR(tf("lever").local_rotation().z, -0.1f, 1e-3f);
    EXPECT_NEAR(tf("lever_hh60").local_rotation().x, -0.1f, 1e-3f);
    EXPECT_NEAR(tf("lever_v22").local_position().z, 0.8f, 1e-4f);
}

TEST_F(ControlAnimationTest, RudderFollowsThePedalsLeftFirst) {
    struct Case {
        bool left, right;
        float settles;
    };
    // With both pedals down the left one wins. With neither, the rudder goes back to 5, the angle
    // it was modelled at, and not to 0.
    const Case cases[] = {{true, true, 15}, {true, false, 15}, {false, true, -15}, {false, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        start(part("rudder", "Ailerons_rudder", "[0, 5, 0]"));
        // A rudder that had not moved would already stand at 5 and pass without returning, so it
        // is deflected for 20 frames first.
        if (!c.left && !c.right) {  // deflected first, then let go
            KORVA::GUI_tail_rotor::touched = true;
            step(20);
        }
        KORVA::GUI_tail_rotor_negative::touched = c.left;
        KORVA::GUI_tail_rotor::touched = c.right;
        step(120);
        EXPECT_NEAR(delta_angle(c.settles, local("rudder", 1)), 0, 0.1f);
    }
}

TEST_F(ControlAnimationTest, TiltrotorSurfacesByFlightMode) {
    struct Case {
        const char* mode;
        float angle_value;
        bool plane;
        float roll_tilt;
        float aileron_left, aileron_right, flap_left, flap_right;
    };
    // Flaps modelled at 10 degrees; 20 degrees of aileron per unit of roll tilt.
    const Case cases[] = {{"TO", 0.35f, false, 0, 25, 25, 25, 25},
                          {"TO, rolled", 0.35f, false, 0.5f, 35, 15, 35, 15},
                          {"VERTI", 0.412f, false, 0, 40, 40, 40, 40},
                          {"low tilt", 0.285f, false, 0, 40, 40, 40, 40},
                          {"plane", 0.412f, true, 0.5f, 10, -10, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start(part("al", "Ailron_left", "[0, 0, 10]") + "," + part("ar", "Ailron_right", "[0, 0, 10]") + "," +
              part("fl", "Aileron_flaps_Left", "[0, 0, 10]") + "," +
              part("fr", "Aileron_flaps_Right", "[0, 0, 10]"));
        step();
        // The wide tolerance allows for the first frame, in which the flaps may already have begun
        // to ease away from 40.
        EXPECT_NEAR(local("fl", 2), 40, 1.5f) << "the flaps start lowered";
        // The mode is set after the first frame, so the surfaces have to travel from their
        // starting pose to the new one; the 150 frames below give them 6 s for it.
        KORVA::Rotor_angle::angle_value = c.angle_value;
        helicopter_script::v22_plane_mode = c.plane;
        helicopter_script::accelerator = {c.roll_tilt, 0, -1};
        step(150);
        EXPECT_NEAR(delta_angle(c.aileron_left, local("al", 2)), 0, 0.2f);
        EXPECT_NEAR(delta_angle(c.aileron_right, local("ar", 2)), 0, 0.2f);
        EXPECT_NEAR(delta_angle(c.flap_left, local("fl", 2)), 0, 0.2f);
        EXPECT_NEAR(delta_angle(c.flap_right, local("fr", 2)), 0, 0.2f);
    }
}

TEST_F(ControlAnimationTest, TimedReturnsStandStillWhilePaused) {
    start(part("rudder", "Ailerons_rudder"));
    KORVA::GUI_tail_rotor::touched = true;
    step(30);
    KORVA::GUI_tail_rotor::touched = false;
    // The pedal is released first, so the rudder has a return to make. At time scale 0 frames
    // still run but no game time passes, and a return measured in time must not move at all, hence
    // the exact comparison.
    engine::Time::set_time_scale(0);
    const float held = local("rudder", 1);
    step(30);
    EXPECT_EQ(local("rudder", 1), held);
}

}  // namespace
