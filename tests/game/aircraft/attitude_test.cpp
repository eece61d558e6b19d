// The attitude and heading instruments: the drums by view and after a crash, the heading drum's turn,
// the ka50's drum that never rolls, the pitch tape's texture offset, the horizon bars, the line that
// follows the HUD's horizon line, and the screen indicator's turn about its pivot.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/attitude.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/views.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::helicopter_script;

// The cameras, compasses and "_HUD_line" are bare objects that the tests reach by name, while the
// drums, bars and indicators carry the scripts under test. Names are the link between this scene
// and the tests, so a rename here has to be repeated in each lookup below. The quoted name
// "_HUD_line" matters twice, because the last test swaps it out by text search.
constexpr const char* instruments_scene = R"({"objects": [
    {"name": "player_Helicopter"},
    {"name": "Cockpit_camera"},
    {"name": "Flir_camera"},
    {"name": "Ladder_compass"},
    {"name": "Camera_compass"},
    {"name": "Attitude_drum", "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer"},
        {"type": "horizont_cylinder", "hudTex": "attitude_drum"}]},
    {"name": "Heading_drum", "components": [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer"},
        {"type": "compass_cylinder", "hudTex": "heading_drum", "flirTex": "heading_drum_flir"}]},
    {"name": "_HUD_line"},
    {"name": "Follower", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
        {"type": "Horizont_line"}]},
    {"name": "Tape", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
        {"type": "horizonPitch"}]},
    {"name": "Bar", "components": [{"type": "horizonLine"}]},
    {"name": "Bar_inverted", "components": [{"type": "horizonLine_inverted"}]},
    {"name": "Indicator", "components": [{"type": "ScreenTexture"}, {"type": "guiFrame", "frameTex": "attitude_frame"}]},
    {"name": "Indicator_fg", "components": [{"type": "ScreenTexture"}, {"type": "guihorizon", "fgImage": "attitude_fg"}]}]})";

class AttitudeTest : public test::WorldTest {
  protected:
    // The crash flag and the three view flags are statics that outlive a world, so each test sets
    // them to a known cockpit flight before it builds its level.
    void SetUp() override {
        WorldTest::SetUp();
        helicopter_script::crashedHelicopter = false;
        view(false, true, false);
    }
    void TearDown() override {
        helicopter_script::crashedHelicopter = false;
        view(false, false, false);
        WorldTest::TearDown();
    }
    // The order counts: the scene is registered before it is loaded by name, and the vehicle is
    // stored before the load so that scripts starting with the level can read it. The closing step
    // runs the first frame, so tests begin with instruments that have updated once.
    void start(const std::string& vehicle = "uh60") {
        content_.scene("instruments", instruments_scene);
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        load("instruments");
        step();
    }
    // The three flags are separate statics, so all of them are written together; setting just the
    // new one would leave the old view on as well.
    static void view(bool third, bool cockpit, bool flir) {
        Flir_script::inThird = third;
        Flir_script::inCockpit = cockpit;
        Flir_script::inFlir = flir;
    }
    // Euler angles in degrees: x is pitch, y is heading and z is roll.
    void attitude(engine::Vector3 euler) { object("player_Helicopter").transform().set_euler_angles(euler); }
    engine::MeshRenderer& drum(const char* name) { return at<engine::MeshRenderer>(name); }
    // The lookup has to return an object that is switched off too, since several tests expect
    // false here.
    bool active(const char* name) { return world().find_any(name)->active_self(); }
    float angle(const char* name, int axis) { return object(name).transform().euler_angles()[axis]; }
};

// Angles compared as turns: 359.99 and -0.01 are the same heading.
::testing::AssertionResult same_angle(float a, float b) {
    // The remainder brings the difference into 0 to 360, and the smaller of d and 360 - d is the
    // short way round. For 340 and -20 the difference is 360, so d is 0; for 359.98 and 0, d is
    // 359.98 and the short way is 0.02, inside the 0.05 degree tolerance.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    if (std::min(d, 360 - d) < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

TEST_F(AttitudeTest, DrumsByViewAndAfterACrash) {
    struct Case {
        const char* what;
        bool third, cockpit, flir, crashed;
        bool attitude, heading;
        // Compared just in the rows where the heading drum shows; in the others the value is a
        // filler.
        engine::Color heading_color;
    };
    const engine::Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
    const Case cases[] = {
        {"cockpit", false, true, false, false, true, true, green},
        {"sensor", false, false, true, false, false, true, white},
        {"outside", true, false, false, false, false, false, white},
        {"cockpit crashed", false, true, false, true, false, false, white},
        {"sensor crashed", false, false, true, true, false, false, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts its level as an intact cockpit flight and changes view or crashes after
        // the first frame, so the drums have to react to a change and not just to their starting
        // state.
        helicopter_script::crashedHelicopter = false;
        view(false, true, false);
        start();
        view(c.third, c.cockpit, c.flir);
        helicopter_script::crashedHelicopter = c.crashed;
        step();
        EXPECT_EQ(drum("Attitude_drum").enabled(), c.attitude);
        EXPECT_EQ(active("Ladder_compass"), c.attitude);
        EXPECT_EQ(drum("Heading_drum").enabled(), c.heading);
        EXPECT_EQ(active("Camera_compass"), c.heading);
        if (c.heading) {
            engine::Material& m = drum("Heading_drum").material();
            EXPECT_EQ(m.color(), c.heading_color);
            EXPECT_EQ(m.main_texture().name(), c.cockpit ? "heading_drum" : "heading_drum_flir");
        }
    }
}

TEST_F(AttitudeTest, SensorCameraIsSwitchedOffOnTheFirstFrame) {
    start();
    EXPECT_FALSE(active("Flir_camera"));
}

TEST_F(AttitudeTest, HeadingDrumTurnsHalfATurnFromTheCameraHeading) {
    start();
    for (float heading : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(heading);
        // The camera turns after the first frame, so the drum must follow it live. Heading 200
        // gives 20, while heading 90 gives -90, which reads back as 270; same_angle accepts both
        // forms.
        object("Cockpit_camera").transform().set_euler_angles({0, heading, 0});
        step();
        EXPECT_TRUE(same_angle(angle("Heading_drum", 1), heading - 180));
    }
}

TEST_F(AttitudeTest, AttitudeDrumPitchesAndRollsExceptOnTheKa50) {
    for (const char* vehicle : {"uh60", "ka50"}) {
        SCOPED_TRACE(vehicle);
        start(vehicle);
        attitude({20, 0, 30});
        step();
        // The drum turns against the aircraft: 20 degrees of pitch gives -20, read back as 340.
        EXPECT_TRUE(same_angle(angle("Attitude_drum", 0), -20));
        EXPECT_TRUE(same_angle(angle("Attitude_drum", 2), std::string(vehicle) == "ka50" ? 0 : -30));
        // normRot holds the pitch with its own sign, and is the same on both aircraft.
        EXPECT_FLOAT_EQ(at<KORVA::horizont_cylinder>("Attitude_drum").normRot, 20);
    }
}

TEST_F(AttitudeTest, GreenHudTintsTheAttitudeDrum) {
    KORVA::GUI_Hud::greenHud = true;
    start();
    EXPECT_EQ(drum("Attitude_drum").material().color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(drum("Attitude_drum").material().main_texture().name(), "attitude_drum");
    // SetUp and TearDown of this fixture leave this static alone, so it is put back by hand. The
    // checks above are EXPECTs, which do not end the test, so this line is reached even when one
    // fails.
    KORVA::GUI_Hud::greenHud = false;
}

TEST_F(AttitudeTest, PitchTapeOffsetAndHorizonBars) {
    struct Case {
        float pitch_x;
        float offset;
    };
    // Nose-up pitch reads as x near 360: each degree of it adds 0.005.
    const Case cases[] = {{0, -1}, {350, -0.95f}, {20, -1.1f}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch_x);
        attitude({c.pitch_x, 0, 25});
        step();
        // The tape rests at -1 and moves 0.005 per degree: x = 350 is 10 degrees nose up, giving
        // -1 + 0.05 = -0.95, and x = 20 is nose down, giving -1 - 0.1 = -1.1.
        EXPECT_NEAR(drum("Tape").material().main_texture_offset().y, c.offset, 1e-4);
        EXPECT_NEAR(drum("Tape").material().main_texture_offset().x, 0, 1e-6);
        // The roll stays at 25 in every case, so the bars must hold their angle whatever the pitch
        // does.
        EXPECT_TRUE(same_angle(angle("Bar", 2), -25));
        EXPECT_TRUE(same_angle(angle("Bar_inverted", 2), 25));
    }
}

TEST_F(AttitudeTest, HudLineFollowerHidesWithTheHudLineButKeepsTurning) {
    start();
    object("_HUD_line").transform().set_euler_angles({0, 0, 50});
    step();
    EXPECT_TRUE(drum("Follower").enabled());
    // Switching the object off keeps it in the scene, so the follower can still read its rotation;
    // the last test covers a line that does not exist.
    world().find_any("_HUD_line")->set_active(false);
    step();
    EXPECT_FALSE(drum("Follower").enabled());
    // 50 degrees scaled by a frame of 1/25 s over 100.
    EXPECT_TRUE(same_angle(angle("Follower", 2), 50 * (1.0f / 25) / 100));
}

TEST_F(AttitudeTest, ScreenIndicatorTurnsWithTheRollAboutItsPivot) {
    start();
    attitude({0, 0, 30});
    step();
    auto& fg = at<KORVA::guihorizon>("Indicator_fg");
    // on_gui is called directly and its turn stays in the GUI matrix, which is read below before
    // anything else can draw.
    fg.on_gui();
    EXPECT_NEAR(fg.tilt, 30, 1e-3);
    EXPECT_EQ(at<engine::ScreenTexture>("Indicator_fg").texture.name(), "attitude_fg");
    EXPECT_EQ(at<engine::ScreenTexture>("Indicator").texture.name(), "attitude_frame");
    const engine::Matrix4x4& m = engine::Gui::matrix();
    // A turn about a pivot must leave the pivot itself in place; a turn about the screen's corner
    // would move it.
    const engine::Vector2 pivot = engine::gui_transform_point(m, {42, 45});
    EXPECT_NEAR(pivot.x, 42, 1e-3);
    EXPECT_NEAR(pivot.y, 45, 1e-3);
    // A point 10 px right of the pivot turns 30 degrees clockwise on the screen (GUI y down).
    const engine::Vector2 right = engine::gui_transform_point(m, {52, 45});
    // 0.5236 is 30 degrees in radians, so the point lands near (50.66, 50).
    EXPECT_NEAR(right.x, 42 + 10 * std::cos(0.5236f), 1e-3);
    EXPECT_NEAR(right.y, 45 + 10 * std::sin(0.5236f), 1e-3);
}

TEST_F(AttitudeTest, HudLineFollowerWithoutAHudStaysHidden) {
    std::string json = instruments_scene;
    // 11 is the length of the name with its two quotes. The replacement changes the first match
    // alone, and start() is not used because it would register the unchanged scene again.
    json.replace(json.find("\"_HUD_line\""), 11, "\"no_hud\"");
    content_.scene("instruments", json);
    make_world();
    load("instruments");
    step(2);
    EXPECT_FALSE(drum("Follower").enabled());
}

}  // namespace
