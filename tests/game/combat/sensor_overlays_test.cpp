// The sensor view's overlays: the sight marks by view, lock, crash, day TV and zoom; the heading
// cylinder's yaw from the sensor's; the heading display by view and aircraft (the comanche's in the
// cockpit, green); the heading frame's rectangle by the screen's exact width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/sensor_modes.h"
#include "game/combat/sensor_overlays.h"
#include "game/combat/target_lock.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::helicopter_script;
using KORVA::target_helfires;

// The scene is built so that a wrong write shows. The cylinder starts at pitch 10 and roll 5, so a
// yaw update that reset the other two angles would be noticed, and Gui_frame's inset of 1, 2, 3, 4
// matches no rectangle in the width table, so a pass there means the component wrote it.
constexpr const char* overlays_scene = R"({"objects": [
    {"name": "Heli", "children": [{"name": "Flir_camera"}]},
    {"name": "Camera_flirHeading", "components": [{"type": "Camera", "orthographic": true}]},
    {"name": "Cylinder", "rotation": [10, 0, 5], "components": [
        {"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer"},
        {"type": "FLIR_cylinder", "flirTex": "tape"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Cross", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "GUI_cross", "cross": "thermal_cross", "cross_DTV": "tv_cross"}, {"type": "crosshair"}]},
        {"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "FLIR_heading_frame"}]}]},
    {"name": "Locked", "position": [0.5, 0.5, 1], "components": [
        {"type": "ScreenTexture", "pixel_inset": [-48, -48, 96, 96]}, {"type": "GUI_cross_TA", "cross": "locked_mark"}]},
    {"name": "Centre", "position": [0.5, 0.5, 1], "components": [
        {"type": "ScreenTexture", "pixel_inset": [-16, -16, 32, 32]}, {"type": "GUI_cross_center", "cross": "centre_mark"}]},
    {"name": "Gui_frame", "position": [0.5, 1, 2], "components": [
        {"type": "ScreenTexture", "pixel_inset": [1, 2, 3, 4]}, {"type": "GUI_FLIR_heading_frame"}]}]})";

// The order matters only for reading a failure: the case trace prints the number, 0 outside, 1
// cockpit, 2 sensor.
enum class View { outside, cockpit, sensor };

// Exactly one of the three flags is true after the call. They are plain state: the overlays react
// on the next step(), not here.
void set_view(View v) {
    Flir_script::inThird = v == View::outside;
    Flir_script::inCockpit = v == View::cockpit;
    Flir_script::inFlir = v == View::sensor;
}

class SensorOverlaysTest : public test::WorldTest {
  protected:
    // Loads without running a frame, so a test can look at the overlays as created, or set the
    // view, zoom and aircraft flags before the first update reads them.
    void start(int width = 1920, int height = 1080) {
        content_.scene("overlays", overlays_scene);
        make_world({.screen_width = width, .screen_height = height});
        load("overlays");
    }
    bool image_shown(const std::string& path) { return at<engine::Image>(path).enabled(); }
    bool texture_shown(const std::string& path) { return at<engine::ScreenTexture>(path).enabled(); }
    bool tape_shown() { return at<engine::Renderer>("Cylinder").enabled(); }
    // The camera is judged by its object's active flag, while the overlays above are judged by a
    // component's enabled flag.
    bool heading_camera_on() { return world().find_any("Camera_flirHeading")->active_self(); }
    // The cylinder's local yaw, -180 to 180.
    float cylinder_yaw() {
        // Angles past 180 are folded to negative: a reading of 345 becomes -15, one of 30 stays as
        // it is.
        const float y = object("Cylinder").transform().local_euler_angles().y;
        return y > 180 ? y - 360 : y;
    }
};

TEST_F(SensorOverlaysTest, EveryOverlayStartsHidden) {
    // No view is set and no step is run, so this checks what loading alone leaves.
    start();
    EXPECT_FALSE(image_shown("Canvas/Cross"));
    EXPECT_FALSE(texture_shown("Locked"));
    EXPECT_FALSE(texture_shown("Centre"));
    EXPECT_FALSE(texture_shown("Gui_frame"));
    EXPECT_FALSE(tape_shown());
}

TEST_F(SensorOverlaysTest, TheCylinderTurnsASixthOfTheSensorsYawAndJumpsWhereItPasses180) {
    struct Case {
        float sensor, cylinder, norm_rot;
    };
    start();
    set_view(View::sensor);
    // Up to and including 180 the cylinder has yaw / 6, so 90 gives 15. Above that 360 is taken
    // off first: 181 gives -179 / 6 = -29.8333, and 270 gives -90 / 6 = -15. normRot is the yaw
    // plus 180, brought back by 360 only once it exceeds 360: 180 stays at 360, while 270 gives
    // 450 - 360 = 90.
    for (const Case& c : {Case{0, 0, 180}, Case{90, 15, 270}, Case{180, 30, 360}, Case{181, -29.8333f, 1},
                          Case{270, -15, 90}, Case{359, -0.1667f, 179}}) {
        SCOPED_TRACE(c.sensor);
        // The parent Heli has no rotation, so this yaw is the same in local and world space.
        object("Heli/Flir_camera").transform().set_local_euler_angles({0, c.sensor, 0});
        step();
        EXPECT_NEAR(cylinder_yaw(), c.cylinder, 1e-3);
        EXPECT_NEAR(at<KORVA::FLIR_cylinder>("Cylinder").normRot, c.norm_rot, 1e-3);
        // Its pitch and roll stay the content's.
        EXPECT_NEAR(object("Cylinder").transform().local_euler_angles().x, 10, 1e-3);
        EXPECT_NEAR(object("Cylinder").transform().local_euler_angles().z, 5, 1e-3);
    }
}

TEST_F(SensorOverlaysTest, TheHeadingDisplayFollowsTheViewAndTheComancheAlsoShowsItGreenInTheCockpit) {
    struct Case {
        bool comanche;
        View view;
        bool shown;
        bool green;
    };
    // Both aircraft in all three views. The apache shows the display in the sensor view alone; the
    // comanche adds the cockpit, the one row in green.
    const Case cases[] = {
        {false, View::outside, false, false}, {false, View::cockpit, false, false},
        {false, View::sensor, true, false},   {true, View::outside, false, false},
        {true, View::cockpit, true, true},    {true, View::sensor, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.comanche ? "comanche" : "apache") + " view " +
                     std::to_string(static_cast<int>(c.view)));
        start();
        // Set after loading and before the step, so the aircraft has to be taken into account
        // while the frame runs.
        helicopter_script::comanche = c.comanche;
        // The frames' colour is the content's until a comanche view sets it.
        at<engine::Image>("Canvas/Frame").color = engine::Color::red();
        // Red is neither of the colours the display uses, so a frame that was left alone can be
        // told from one painted white or green.
        at<engine::ScreenTexture>("Gui_frame").color = engine::Color::red();
        set_view(c.view);
        step();
        EXPECT_EQ(tape_shown(), c.shown);
        EXPECT_EQ(heading_camera_on(), c.shown);
        EXPECT_EQ(image_shown("Canvas/Frame"), c.shown);
        EXPECT_EQ(texture_shown("Gui_frame"), c.shown);
        // Colours are compared only where the display shows; for a hidden one nothing is promised
        // about them.
        if (!c.shown) continue;
        const engine::Color tape = at<engine::Renderer>("Cylinder").material().color();
        EXPECT_EQ(tape, c.green ? engine::Color::green() : engine::Color::white());
        EXPECT_EQ(at<engine::Renderer>("Cylinder").material().main_texture().name(), "tape");
        // The tape is coloured for both aircraft, the frames only for the comanche. In the sensor
        // view the apache has a white tape with frames still red, the comanche a white tape with
        // white frames.
        const engine::Color frame = c.comanche ? tape : engine::Color::red();
        EXPECT_EQ(at<engine::Image>("Canvas/Frame").color, frame);
        EXPECT_EQ(at<engine::ScreenTexture>("Gui_frame").color, frame);
    }
}

TEST_F(SensorOverlaysTest, LeavingTheSensorViewHidesTheTapeAndSwitchesItsCameraOff) {
    start();
    set_view(View::sensor);
    step();
    // Without this the hidden check below would also pass for a tape that had never appeared.
    ASSERT_TRUE(tape_shown());
    set_view(View::outside);
    step();
    EXPECT_FALSE(tape_shown());
    EXPECT_FALSE(heading_camera_on());
    set_view(View::sensor);
    step();
    EXPECT_TRUE(heading_camera_on()) << "found when created, so switched on again";
}

// The stages build on one another in a single world: lock, day TV and crash are switched on in
// turn and none is switched off, so the order of the blocks matters.
TEST_F(SensorOverlaysTest, TheSightMarksTellTheLockTheCrashAndTheDayTvPicture) {
    start();
    set_view(View::sensor);
    step();
    EXPECT_TRUE(image_shown("Canvas/Cross"));
    EXPECT_EQ(at<engine::Image>("Canvas/Cross").sprite.name(), "thermal_cross");
    EXPECT_TRUE(texture_shown("Centre"));
    EXPECT_FALSE(texture_shown("Locked"));

    // The lock swaps the centre mark for the locked mark in the frame that sees it.
    target_helfires::locked = true;
    step();
    EXPECT_TRUE(texture_shown("Locked"));
    EXPECT_EQ(at<engine::ScreenTexture>("Locked").texture.name(), "locked_mark");
    EXPECT_FALSE(texture_shown("Centre"));

    // The cross stays the same Image; only its sprite changes with the picture mode.
    KORVA::DTV_script::dtvOn = true;
    step();
    EXPECT_EQ(at<engine::Image>("Canvas/Cross").sprite.name(), "tv_cross");

    // After a crash the cross goes; the lock's mark stays.
    helicopter_script::crashedHelicopter = true;
    step();
    EXPECT_FALSE(image_shown("Canvas/Cross"));
    EXPECT_TRUE(texture_shown("Locked"));

    // The lock flag is still true here, so it is leaving the sensor view that takes the locked
    // mark down.
    set_view(View::cockpit);
    step();
    EXPECT_FALSE(texture_shown("Locked"));
    EXPECT_FALSE(texture_shown("Centre"));
}

TEST_F(SensorOverlaysTest, TheCentreMarkTakesItsPictureOnlyWhileTheSensorIsWide) {
    start();
    set_view(View::sensor);
    engine::ScreenTexture& centre = at<engine::ScreenTexture>("Centre");
    // Narrow has to be set before the first step: a single wide frame would already have given the
    // mark its picture. The component is enabled either way, so zooming holds back the picture and
    // not the mark.
    KORVA::Flir_fov::wide = false;
    step();
    EXPECT_TRUE(centre.enabled());
    EXPECT_EQ(centre.texture.name(), "") << "zoomed: not set";
    KORVA::Flir_fov::wide = true;
    step();
    EXPECT_EQ(centre.texture.name(), "centre_mark");
}

// A level without the sensor or the tape's camera: a content fault logged once, the other overlays
// unaffected.
TEST_F(SensorOverlaysTest, AMissingSensorOrTapeCameraIsALoggedFaultNotACrash) {
    content_.scene("bare", R"({"objects": [
        {"name": "Cylinder", "components": [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer"},
            {"type": "FLIR_cylinder"}]},
        {"name": "Centre", "position": [0.5, 0.5, 1], "components": [
            {"type": "ScreenTexture"}, {"type": "GUI_cross_center", "cross": "centre_mark"}]}]})");
    make_world();
    // Opened before the load, so that warnings raised during creation are counted too.
    engine::LogCapture log;
    load("bare");
    set_view(View::sensor);
    // Ten frames tell a single warning from a repeated one: logging per frame would give ten or
    // more, while the limit of two leaves one for the sensor and one for the tape's camera.
    step(10);
    EXPECT_GE(log.warnings(), 1u) << log.text();
    EXPECT_LE(log.warnings(), 2u) << "once, not every frame: " << log.text();
    EXPECT_TRUE(texture_shown("Centre"));
}

TEST_F(SensorOverlaysTest, TheGuiFrameIsPlacedByTheExactScreenWidthOnItsFirstFrame) {
    struct Case {
        int width;
        engine::Rect rect;
    };
    // Each x is minus half the width, which centres the frame on its anchor at the middle of the
    // top edge. At 1920 the inset starts 465 below that edge and is 70 high, so its top is at 395,
    // where the flight test finds it. Some widths have an entry of their own; 2001 and 2000 pin
    // the change from the large default to the small one.
    const Case cases[] = {
        {2732, {-266.8f, -893.78f, 533.6f, 186.76f}},
        {2688, {-170, -550, 340, 119}},
        {2436, {-170, -493, 340, 119}},
        {2388, {-170, -730, 340, 119}},
        {2224, {-170, -730, 340, 119}},
        {2208, {-170, -550, 340, 119}},
        {2048, {-200, -670, 400, 140}},
        {2001, {-200, -670, 400, 140}},
        {2000, {-100, -335, 200, 70}},
        {1920, {-100, -465, 200, 70}},
        {1792, {-100, -360, 200, 70}},
        {1136, {-100, -285, 200, 70}},
        {960, {-100, -335, 200, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The height stays 1080 in every row, so only the width can account for the different
        // rectangles. Each row gets a new world and one step, as the placement must be done within
        // the first frame.
        start(c.width, 1080);
        step();
        const engine::Rect& r = at<engine::ScreenTexture>("Gui_frame").pixel_inset;
        EXPECT_FLOAT_EQ(r.x, c.rect.x);
        EXPECT_FLOAT_EQ(r.y, c.rect.y);
        EXPECT_FLOAT_EQ(r.width, c.rect.width);
        EXPECT_FLOAT_EQ(r.height, c.rect.height);
    }
}

}  // namespace
