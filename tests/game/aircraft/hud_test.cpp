// The cockpit HUD: the colour table and the colour button's cycle, the HUD picture's tap, the tape
// offsets (with their wrap-around and clamps), the marker and line turns with the roll, the slider
// gauges, and what shows by view, crash, pause and map.
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/world_fixture.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/minimap.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"

namespace {

using namespace KORVA;

// Both functions take the same stored number, so one table checks them together. The valid values
// are 1, 2 and 3; 0 and 4 sit just outside on either side, have no colour, and make the next press
// start again at 1.
TEST(HudColour, TheTableAndTheButtonCycle) {
    struct Case {
        int value;
        std::optional<engine::Color> colour;
        int next;
    };
    const Case cases[] = {{1, engine::Color(0, 1, 0, 1), 2},
                          {2, engine::Color(1, 0, 0, 1), 3},
                          {3, engine::Color(1, 235.0f / 255, 4.0f / 255, 1), 1},
                          {0, std::nullopt, 1},
                          {4, std::nullopt, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto colour = hud_symbol_color(c.value);
        // This must stop the test on a mismatch: the checks below read c.colour once colour is
        // set, and reading an empty optional is undefined behaviour.
        ASSERT_EQ(colour.has_value(), c.colour.has_value());
        if (colour) {
            EXPECT_FLOAT_EQ(colour->r, c.colour->r);
            EXPECT_FLOAT_EQ(colour->g, c.colour->g);
            EXPECT_FLOAT_EQ(colour->b, c.colour->b);
            EXPECT_FLOAT_EQ(colour->a, 1);
        }
        EXPECT_EQ(next_hud_color(c.value), c.next);
    }
}

TEST(HudTapes, LadderAndCompassOffsets) {
    struct Compass {
        float heading, speed, offset;
    };
    // Headings are shifted by half a turn, except exactly 0 and 180.
    const Compass compass[] = {{90, 0.003f, 0.81f},    {270, 0.003f, 0.27f},  {0, 0.003f, 0},
                               {180, 0.003f, 0.54f},   {359, 0.003f, 0.537f}, {1, 0.003f, 0.543f},
                               {90, 1 / 360.0f, 0.75f}};
    for (const Compass& c : compass) {
        SCOPED_TRACE(c.heading);
        EXPECT_NEAR(compass_offset(c.heading, c.speed), c.offset, 1e-5f);
    }
    struct Ladder {
        float x_rotation, pitch, speed, offset;
    };
    // The offset is pitch x speed + 0.8 when that sum is above 1, otherwise pitch x speed + 2.599.
    // For pitch 5 at 0.01 the sum is 0.85, so the result is 0.05 + 2.599 = 2.649; for 355 it is
    // 3.55 + 0.8 = 4.35. The pitch column holds the value after clamping, in 0..360 form, so 50
    // degrees nose up reads 310.
    const Ladder ladder[] = {
        {5, 5, 0.01f, 2.649f},     // 0.85 is not above 1
        {30, 30, 0.01f, 1.1f},     // above 1: no 2.599
        {30, 30, 1, 30.8f},        //
        {355, 355, 0.01f, 4.35f},  // nose up 5: kept as 355
        {300, 310, 0.01f, 3.9f},   // nose up 60 clamps to 50
        {45, 40, 0.01f, 1.2f},     // nose down past 40 clamps
        {100, 40, 0.01f, 1.2f},    // 90..270 clamps to 40
        {269, 40, 0.01f, 1.2f},   {0, 0, 0.01f, 2.599f},
    };
    for (const Ladder& c : ladder) {
        SCOPED_TRACE(c.x_rotation);
        EXPECT_NEAR(ladder_pitch(c.x_rotation), c.pitch, 1e-3f);
        // The offset is worked out from the table's pitch, not from ladder_pitch's result, so an
        // error in the clamp does not also fail this check.
        EXPECT_NEAR(ladder_offset(c.pitch, c.speed), c.offset, 1e-4f);
    }
    // The content's ladder speed joins the two rules without a jump at level flight (mod 1).
    const float s = 0.799f / 360;
    const float above = ladder_offset(ladder_pitch(0.01f), s);
    const float below = ladder_offset(ladder_pitch(359.99f), s);
    EXPECT_NEAR(above - std::floor(above), below - std::floor(below), 1e-3f);
}

// The components name other objects by name or by path, such as Gauges/Speed, so renaming an
// object here means changing those strings and the lookups in the tests too. The sliders run from
// -1000 to 1000 so that their own range never cuts off a value the tests expect, the largest being
// 328.1.
constexpr const char* hud_scene = R"({"objects": [
    {"name": "player_Helicopter", "components": [
        {"type": "Rigidbody", "mass": 1000, "drag": 0, "angular_drag": 0, "use_gravity": false}],
     "children": [{"name": "Cockpit_camera", "children": [
        {"name": "Holder", "components": [{"type": "ladder_rotation", "player": "player_Helicopter"}]}]}]},
    {"name": "Ladder", "components": [{"type": "MeshRenderer"}, {"type": "hud_ladder", "scrollSpeed": 0.01}]},
    {"name": "Compass", "components": [{"type": "MeshRenderer"}, {"type": "hud_compass"}]},
    {"name": "Marker", "components": [{"type": "MeshRenderer"}, {"type": "fpm"}]},
    {"name": "Marker_colour", "components": [{"type": "MeshRenderer"}, {"type": "fpm_color"}]},
    {"name": "Line", "components": [{"type": "MeshRenderer"}, {"type": "HUD_line", "player": "player_Helicopter"}]},
    {"name": "Tape", "components": [{"type": "MeshRenderer"},
                                    {"type": "scrollHud", "thisRigidbody": "player_Helicopter"}]},
    {"name": "Drift", "position": [0, 2, 3], "components": [{"type": "Fpm_move"}]},
    {"name": "Boresight", "components": [{"type": "ScreenTexture"}, {"type": "HUD_fpm"}]},
    {"name": "Button", "components": [{"type": "ScreenTexture"}, {"type": "HUD_color", "hudIcon": "icon"}]},
    {"name": "Picture", "position": [0.5, 0.5, 0], "components": [
        {"type": "ScreenTexture", "pixel_inset": [-100, -100, 200, 200]},
        {"type": "GUI_Hud", "hud": "green_hud", "hudRed": "red_hud"}]},
    {"name": "Gauges", "components": [{"type": "Canvas"},
        {"type": "HUD_circle_slider", "Slider_img_Speed": "Gauges/Speed", "Slider_img_alt_master": "Gauges/Alt",
         "mainSlider_Speed": "Gauges/Speed", "mainSlider_SpeedNegative": "Gauges/Back",
         "mainSlider_rpm": "Gauges/Rpm", "mainSlider_alt": "Gauges/Climb", "mainSlider_alt_master": "Gauges/Alt",
         "mainSlider_alt_trojuhelnik": "Gauges/Tri"}],
     "children": [
        {"name": "Speed", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "Slider", "min_value": -1000, "max_value": 1000}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Slider", "min_value": -1000, "max_value": 1000}]},
        {"name": "Rpm", "components": [{"type": "RectTransform"}, {"type": "Slider", "min_value": -1000, "max_value": 1000}]},
        {"name": "Climb", "components": [{"type": "RectTransform"}, {"type": "Slider", "min_value": -1000, "max_value": 1000}]},
        {"name": "Alt", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                       {"type": "Slider", "min_value": -1000, "max_value": 1000}]},
        {"name": "Tri", "components": [{"type": "RectTransform"}, {"type": "Slider", "min_value": -1000, "max_value": 1000}]},
        {"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "HUD_text"}]}]}]})";

class HudTest : public test::WorldTest {
  protected:
    // Builds a new world on each call, so a test may call it once per case. The view flags are
    // static and are set after loading but before the first step, so the first frame already runs
    // in the chosen view.
    void start(bool cockpit = true) {
        content_.scene("hud", hud_scene);
        make_world({.screen_width = 1920});
        load("hud");
        Flir_script::inCockpit = cockpit;
        Flir_script::inThird = !cockpit;
        step();
    }
    // The button covers x 440..500, y 220..280 on this screen; the picture 860..1060, 440..640.
    void tap(engine::Vector2 at) {
        world().input().inject_touch(0, engine::TouchPhase::began, at);
        step();
        world().input().inject_touch(0, engine::TouchPhase::ended, at);
        step();
    }
    // The point is the middle of the button's 60 by 60 pixels. It holds only for the 1920-wide
    // screen of start(), since a wider screen moves and enlarges the button.
    void tap_button() { tap({470, 250}); }
    void tap_picture() { tap({960, 540}); }
    engine::Renderer& renderer(const std::string& name) { return at<engine::MeshRenderer>(name); }
    engine::ScreenTexture& texture(const std::string& name) { return at<engine::ScreenTexture>(name); }
    engine::Slider& slider(const std::string& name) { return at<engine::Slider>("Gauges/" + name); }
    // Replaces the whole rotation instead of adding to it, so repeated calls do not build up.
    void roll_aircraft(engine::Vector3 euler) {
        object("player_Helicopter").transform().set_euler_angles(euler);
    }
};

TEST_F(HudTest, ThreeTapsGoRedYellowGreenAndTheSymbolsFollow) {
    start();
    EXPECT_EQ(HUD_color::hudColor, 1);
    EXPECT_TRUE(texture("Button").enabled());
    EXPECT_EQ(texture("Button").texture.name(), "icon");
    // The scene gives the button no inset; the component sets this position itself from the screen
    // width.
    EXPECT_EQ(texture("Button").pixel_inset.x, 440);
    const int expected[] = {2, 3, 1};
    for (int colour : expected) {
        tap_button();
        EXPECT_EQ(HUD_color::hudColor, colour);
        // Reading the optional directly is fine here because the expected values are 1 to 3, which
        // all have a colour.
        const engine::Color want = *hud_symbol_color(colour);
        for (const char* symbol : {"Ladder", "Compass", "Marker", "Marker_colour"}) {
            SCOPED_TRACE(symbol);
            const engine::Color c = renderer(symbol).material().color();
            EXPECT_FLOAT_EQ(c.r, want.r);
            EXPECT_FLOAT_EQ(c.g, want.g);
            EXPECT_FLOAT_EQ(c.b, want.b);
        }
    }
}

TEST_F(HudTest, TheButtonIgnoresTapsWhilePausedAndOutsideTheCockpit) {
    start();
    tap_button();
    ASSERT_EQ(HUD_color::hudColor, 2);
    // The flag goes up before the tap, so both of the tap's frames run paused. The button is
    // hidden in that state, and the colour stays at the 2 set by the first tap.
    Pause_script::pauseValue = true;
    tap_button();
    EXPECT_FALSE(texture("Button").enabled());
    EXPECT_EQ(HUD_color::hudColor, 2);
    Pause_script::pauseValue = false;
    Flir_script::inCockpit = false;
    tap_button();
    EXPECT_FALSE(texture("Button").enabled());
    EXPECT_EQ(HUD_color::hudColor, 2);
    // A colour value nothing names leaves the symbols' colour as it was.
    HUD_color::hudColor = 7;
    Flir_script::inCockpit = false;
    step();
    // Red was applied by the first tap. A fall back to green would read 0 here.
    EXPECT_FLOAT_EQ(renderer("Ladder").material().color().r, 1);
}

TEST_F(HudTest, AScreenWiderThan2000PixelsGetsTheLargeButton) {
    content_.scene("hud", hud_scene);
    // The world is built by hand because start() fixes the width at 1920. At 2001, the first whole
    // width above 2000, position and size both double: 440 to 880, 220 to 440 and 60 to 120.
    make_world({.screen_width = 2001});
    load("hud");
    step();
    const engine::Rect inset = texture("Button").pixel_inset;
    EXPECT_EQ(inset.x, 880);
    EXPECT_EQ(inset.y, 440);
    EXPECT_EQ(inset.width, 120);
    EXPECT_EQ(inset.height, 120);
}

TEST_F(HudTest, ATapOnThePictureSwitchesGreenAndRedButNotUnderTheMap) {
    start();
    EXPECT_TRUE(GUI_Hud::greenHud);
    EXPECT_EQ(texture("Picture").texture.name(), "green_hud");
    tap_picture();
    EXPECT_FALSE(GUI_Hud::greenHud);
    EXPECT_EQ(texture("Picture").texture.name(), "red_hud");
    tap_picture();
    EXPECT_TRUE(GUI_Hud::greenHud);
    EXPECT_EQ(texture("Picture").texture.name(), "green_hud");
    // The map is up for both frames of the tap, so the picture is already hidden when the touch is
    // handled and the green flag keeps its value.
    Map_script::showMap = true;
    tap_picture();
    EXPECT_TRUE(GUI_Hud::greenHud);
    EXPECT_FALSE(texture("Picture").enabled());
}

TEST_F(HudTest, TapesScrollWithTheirOwnRotation) {
    start();
    // The tapes read the rotation of their own objects, so the test turns those and leaves the
    // helicopter alone.
    object("Compass").transform().set_euler_angles({0, 90, 0});
    object("Ladder").transform().set_euler_angles({5, 0, 0});
    step();
    const engine::Material& compass = renderer("Compass").material();
    // Yaw 90 is shifted to 270 and multiplied by the default speed: 270 x 0.003 = 0.81. The scene
    // sets no speed for the compass.
    EXPECT_NEAR(compass.main_texture_offset().x, 0.81f, 1e-4f);
    EXPECT_FLOAT_EQ(compass.main_texture_scale().x, 0.1f);
    EXPECT_NEAR(at<hud_compass>("Compass").stupne, 270, 1e-3f);
    const engine::Material& ladder = renderer("Ladder").material();
    // The ladder applies its offset with the sign turned round: 5 x 0.01 + 2.599 = 2.649 becomes
    // -2.649 on the texture's y.
    EXPECT_NEAR(ladder.main_texture_offset().y, -2.649f, 1e-4f);
    EXPECT_FLOAT_EQ(ladder.main_texture_scale().y, 0.2f);
    // Outside the cockpit the ladder keeps its pitch but leaves the texture alone.
    Flir_script::inCockpit = false;
    // In the cockpit a pitch of 30 would move the texture to -1.1, so an offset still at -2.649
    // shows that the texture was left alone.
    object("Ladder").transform().set_euler_angles({30, 0, 0});
    step();
    EXPECT_NEAR(at<hud_ladder>("Ladder").stupne, 30, 1e-3f);
    EXPECT_NEAR(ladder.main_texture_offset().y, -2.649f, 1e-4f);
}

TEST_F(HudTest, MarkerLineAndLadderHolderTurnWithTheRoll) {
    start();
    roll_aircraft({0, 0, 20});
    step();
    EXPECT_NEAR(object("Marker").transform().euler_angles().z, 20, 1e-3f);
    // The ladder's holder, under the rolling cockpit camera, stays level with the world.
    engine::Transform& holder = object("player_Helicopter/Cockpit_camera/Holder").transform();
    // The camera above the holder is rolled by 20, so the holder turns by -20, read as 340, and
    // the two cancel out in world space.
    EXPECT_NEAR(holder.local_euler_angles().z, 340, 1e-3f);
    // A level angle may read as slightly above 0 or slightly below 360. The remainder maps both to
    // a value near 0, so the check does not depend on which side it falls.
    EXPECT_NEAR(std::remainder(holder.euler_angles().z, 360.0f), 0, 1e-3f);
    const float line = object("Line").transform().euler_angles().z;
    // The line turns against the roll and by a tiny amount: 20 x 0.04 / 100 = 0.008, so it reads
    // 359.992. The tolerance is small enough to tell this from no turn at all.
    EXPECT_NEAR(line, 360 - 20 * 0.04f / 100, 1e-3f);
    // The flight-path tape: the angle of the velocity from world forward.
    at<engine::Rigidbody>("player_Helicopter").set_velocity({0, 10, 10});
    step();
    EXPECT_NEAR(at<scrollHud>("Tape").pitchAngle, 45, 1e-2f);
    EXPECT_NEAR(renderer("Tape").material().main_texture_offset().y, 0.045f, 1e-4f);
    // The drift: height toward 10 x the tilt's z by the frame time (lying flat reads z -1), depth
    // toward 10 x its x.
    world().input().set_acceleration({0.5f, 0, -1});
    step();
    const engine::Vector3 p = object("Drift").transform().local_position();
    // The height's target is 10 x -1 = -10, so it must have dropped below its starting value of 2.
    // Only the direction is checked, not the exact step.
    EXPECT_LT(p.y, 2);
    EXPECT_GT(p.z, 0);
    EXPECT_LT(p.z, 3);
    EXPECT_NEAR(Fpm_move::screenPos.y, p.y, 1e-6f);
}

TEST_F(HudTest, SliderGaugesShowSpeedRotorAndHeight) {
    start();
    Dashboard_Gauges_Script::rpmInt = 97;
    Dashboard_Gauges_Script::groundHit.distance = 100;
    at<engine::Rigidbody>("player_Helicopter").set_velocity({0, 2, 5});
    step();
    EXPECT_NEAR(slider("Speed").value(), 5, 1e-3f);
    EXPECT_NEAR(slider("Rpm").value(), 97, 1e-3f);
    // The ray's distance is shown in feet: 100 x 3.281 = 328.1, which is below the gauge's limit
    // of 500.
    EXPECT_NEAR(slider("Alt").value(), 328.1f, 1e-2f);
    EXPECT_NEAR(slider("Climb").value(), 2, 1e-3f);
    EXPECT_NEAR(slider("Tri").value(), 95, 1e-3f);  // climbing: rpm - climb
    // Backwards and falling: forward speed holds, backward speed shows, rpm + climb.
    at<engine::Rigidbody>("player_Helicopter").set_velocity({0, -3, -4});
    // Above 500 ft or with no ground under the ray the altitude gauge freezes.
    Dashboard_Gauges_Script::groundHit.distance = 200;
    step();
    EXPECT_NEAR(slider("Speed").value(), 5, 1e-3f);
    EXPECT_NEAR(slider("Back").value(), 4, 1e-3f);
    EXPECT_NEAR(slider("Alt").value(), 328.1f, 1e-2f);
    // The climb is now -3 and is added with its sign: 97 + (-3) = 94.
    EXPECT_NEAR(slider("Tri").value(), 94, 1e-3f);
    // Zero stands for a ray that hit nothing. Without the freeze the gauge would drop to 0.
    Dashboard_Gauges_Script::groundHit.distance = 0;
    step();
    EXPECT_NEAR(slider("Alt").value(), 328.1f, 1e-2f);
    // The number text takes its value from this field and not from the ray, so it changes while
    // the altitude slider stays frozen.
    Dashboard_Gauges_Script::vyskaInt = 1234;
    step();
    EXPECT_EQ(at<engine::Text>("Gauges/Number").text, "1234");
}

TEST_F(HudTest, WhatShowsByViewCrashPauseAndMap) {
    struct Case {
        const char* what;
        bool cockpit, crashed, paused, map;
        bool symbols, boresight, picture, button, gauges;
    };
    // Leaving the cockpit hides every listed part. A crash hides the symbols, the boresight and
    // the picture but leaves the button and gauges. Pausing hides only the button, and the map
    // hides only the picture.
    const Case cases[] = {
        {"cockpit", true, false, false, false, true, true, true, true, true},
        {"outside", false, false, false, false, false, false, false, false, false},
        {"crashed", true, true, false, false, false, false, false, true, true},
        {"paused", true, false, true, false, true, true, true, false, true},
        {"map", true, false, false, true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per case is needed because the marker's colour part, once hidden by a
        // crash, does not come back and would spoil the cases that follow.
        start();
        Flir_script::inCockpit = c.cockpit;
        helicopter_script::crashedHelicopter = c.crashed;
        Pause_script::pauseValue = c.paused;
        Map_script::showMap = c.map;
        step();
        // The marker's colour part is not in this list because it does not follow the view: the
        // check further down expects it to be shown in the outside case too.
        for (const char* symbol : {"Ladder", "Compass", "Marker", "Line"}) {
            SCOPED_TRACE(symbol);
            EXPECT_EQ(renderer(symbol).enabled(), c.symbols);
        }
        EXPECT_EQ(texture("Boresight").enabled(), c.boresight);
        EXPECT_EQ(texture("Picture").enabled(), c.picture);
        EXPECT_EQ(texture("Button").enabled(), c.button);
        EXPECT_EQ(at<engine::Image>("Gauges/Speed").enabled(), c.gauges);
        EXPECT_EQ(at<engine::Text>("Gauges/Number").enabled(), c.gauges);
        // The marker's colour part stays hidden for good once crashed.
        helicopter_script::crashedHelicopter = false;
        step();
        EXPECT_EQ(renderer("Marker_colour").enabled(), !c.crashed);
        // These flags are static and would otherwise carry over into the next case, whose first
        // frame runs inside start().
        Pause_script::pauseValue = false;
        Map_script::showMap = false;
    }
}

}  // namespace
