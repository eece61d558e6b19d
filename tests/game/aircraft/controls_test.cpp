// The pedals, the auto-hover and calibrate buttons and the stall horn: the yaw input and the
// both-pedals wheel brake, the hover switch's rotor-speed and height limits, the calibrate request
// outside the sensor view, and when the horn sounds.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Calibrate_Script;
using KORVA::Dashboard_Gauges_Script;
using KORVA::Flir_script;
using KORVA::helicopter_script;
using KORVA::Hover;

// Expected pedal tints: white when idle, grey when held, and dark red when both are held low
// enough to brake.
constexpr engine::Color kWhite(1, 1, 1, 1);
constexpr engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
constexpr engine::Color kDarkRed(0.3f, 0, 0, 0.8f);

// The controls as the flight-controls template binds them, without the lever and the flight model.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pedal_left", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_pointer_down": [{"method": "Pedal_Left_Start"}],
             "on_pointer_up": [{"method": "Pedal_Left_Stop"}]},
            {"type": "GUI_tail_rotor_negative", "leftArrow": "pedal_left"}]},
        {"name": "Pedal_right", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_pointer_down": [{"method": "Pedal_Right_Start"}],
             "on_pointer_up": [{"method": "Pedal_Right_Stop"}]},
            {"type": "GUI_tail_rotor", "rightArrow": "pedal_right"}]},
        {"name": "Hover_button", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Autohover_BTN"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Hover", "hoverOff": "hover_off", "hoverOn": "hover_on"}]},
        {"name": "Calibrate_button", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"target": "Canvas/Calibrate", "method": "Calibrate_GUI"}]}]},
        {"name": "Calibrate", "components": [
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Calibrate_Script", "click_sound": "Canvas/Calibrate",
             "calibrate_BTN": "Canvas/Calibrate_button"}]}]},
    {"name": "Horn", "components": [
        {"type": "AudioSource", "clip": "click", "play_on_start": false}, {"type": "Stall"}]}]})";

// Each test gets a fresh scene holding the pedals, the hover and calibrate buttons and the horn,
// with one frame already run. The scene has no gauges and no flight model, so the tests write
// height, rotor speed and stall into the statics themselves and nothing in the scene overwrites
// them.
class ControlsTest : public test::WorldTest {
  protected:
    // These values are static members and outlive the world, so they are put back before the scene
    // loads. Otherwise a crash or a pause set by one test would still hold during the first frame
    // of the next.
    void SetUp() override {
        WorldTest::SetUp();
        // Flight state these controls read but do not own.
        Dashboard_Gauges_Script::groundHit.clear();
        Dashboard_Gauges_Script::vyskaInt = 0;
        Flir_script::inFlir = Flir_script::inCockpit = false;
        KORVA::Pause_script::pauseValue = false;
        KORVA::Rotor_angle::angle_value = 0;
        helicopter_script::crashedHelicopter = helicopter_script::stalling = false;
        helicopter_script::tailRotorDirection = 0;
        helicopter_script::calibratePressed = false;
        helicopter_script::rotor_Velocity = 0;
        content_.scene("controls", kScene);
        make_world();
        load("controls");
        step();
    }
    engine::Button& button(const std::string& name) { return at<engine::Button>("Canvas/" + name); }
    engine::Image& image(const std::string& name) { return at<engine::Image>("Canvas/" + name); }
    // The input is a code, not an amount: 0 is no pedal, 1 the right and 2 the left.
    int yaw() const { return helicopter_script::tailRotorDirection; }
};

// Comparing channel by channel makes a failure name the channel that differs, and the float
// comparison allows for rounding in values such as 0.3.
void expect_color(const engine::Color& got, const engine::Color& want) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

// The table brackets the brake height: both pedals at 3 ft still yaw, while at 2 ft and at 0 they
// give 0 and turn dark red. One pedal alone yaws even at 0 ft, so braking needs both.
TEST_F(ControlsTest, HeldPedalsSetTheYawInputAndBothOnTheGroundBrake) {
    struct Case {
        bool right, left;
        int feet;
        int yaw;  // -1: either pedal's input
        engine::Color right_color, left_color;
    } cases[] = {
        {false, false, 50, 0, kWhite, kWhite},
        {true, false, 50, 1, kGrey, kWhite},
        {false, true, 50, 2, kWhite, kGrey},
        {true, false, 0, 1, kGrey, kWhite},  // one pedal on the ground still yaws
        {true, true, 3, -1, kGrey, kGrey},   // in the air the later pedal wins
        {true, true, 2, 0, kDarkRed, kDarkRed},
        {true, true, 0, 0, kDarkRed, kDarkRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "right " << c.right << " left " << c.left << " at " << c.feet << " ft");
        Dashboard_Gauges_Script::vyskaInt = c.feet;
        // Nothing in this scene consumes the yaw input, so it is cleared by hand. Without this a 1
        // left by an earlier row could pass for this row's result.
        helicopter_script::tailRotorDirection = 0;
        if (c.right) button("Pedal_right").pointer_down();
        if (c.left) button("Pedal_left").pointer_down();
        step();
        // With both pedals held in the air each one writes its own code, and the result depends on
        // which component runs last in the frame. The test accepts either code and rejects only 0.
        if (c.yaw < 0)
            EXPECT_TRUE(yaw() == 1 || yaw() == 2) << yaw();
        else
            EXPECT_EQ(yaw(), c.yaw);
        expect_color(image("Pedal_right").color, c.right_color);
        expect_color(image("Pedal_left").color, c.left_color);

        // A press lasts until pointer_up, so each row must release what it pressed or the next row
        // would start with a pedal still held.
        if (c.right) button("Pedal_right").pointer_up();
        if (c.left) button("Pedal_left").pointer_up();
        // The input is cleared again before the frame, so the 0 checked below shows that a
        // released pedal no longer writes it, not that it resets it.
        helicopter_script::tailRotorDirection = 0;
        step();
        EXPECT_EQ(yaw(), 0) << "released pedals give no input";
        expect_color(image("Pedal_right").color, kWhite);
        expect_color(image("Pedal_left").color, kWhite);
    }
}

TEST_F(ControlsTest, PedalsAreHiddenAndIgnoredWhilePausedOrInTheSensorView) {
    struct Case {
        bool paused, sensor;
    } cases[] = {{true, false}, {false, true}};
    Dashboard_Gauges_Script::vyskaInt = 50;
    // The pedal is pressed once and never released in this test. No frame runs between the press
    // and the first pause, so the input is still 0 from SetUp, and a single frame that heeded the
    // pedal would leave a 1 behind.
    button("Pedal_right").pointer_down();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "paused " << c.paused << " sensor " << c.sensor);
        KORVA::Pause_script::pauseValue = c.paused;
        Flir_script::inFlir = c.sensor;
        step();
        EXPECT_EQ(yaw(), 0);
        EXPECT_FALSE(image("Pedal_right").enabled());
        EXPECT_FALSE(image("Pedal_left").enabled());
    }
    // No new press follows here. The yaw of 1 after the next frame can come only from the hold
    // that lasted through both hidden spells.
    KORVA::Pause_script::pauseValue = Flir_script::inFlir = false;
    step();
    EXPECT_EQ(yaw(), 1) << "the held pedal acts again once shown";
    EXPECT_TRUE(image("Pedal_right").enabled());
}

// Two rotor limits are at work, which is why the state is read twice. The press needs more than
// 0.35 and the frame update needs at least 0.45, so at 0.4 the press switches hover on and the
// next frame switches it off. The height must be more than 1 m.
TEST_F(ControlsTest, AutoHoverEngagesOnlyAboveItsRotorSpeedAndHeightLimits) {
    struct Case {
        float rotor, metres;
        bool on_after_press, on_a_frame_later;
    } cases[] = {
        {0.35f, 10, false, false},  // at 0.35 exactly: refused
        {0.4f, 10, true, false},    // on, but under 0.45 the next frame turns it off
        {0.45f, 10, true, true},    {0.45f, 1, false, false},  // at 1 m exactly: refused
        {0.45f, 1.01f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotor " << c.rotor << " at " << c.metres << " m");
        // The button toggles, so a hover left on by the row before would be turned off by this
        // press instead of being tested against the limits.
        Hover::hoverIsOn = false;
        helicopter_script::rotor_Velocity = c.rotor;
        // Hover reads the ground distance in metres, while the pedals above use the height in
        // whole feet.
        Dashboard_Gauges_Script::groundHit.distance = c.metres;
        button("Hover_button").click();
        EXPECT_EQ(Hover::hoverIsOn, c.on_after_press);
        EXPECT_TRUE(at<engine::AudioSource>("Canvas/Hover_button").is_playing()) << "every press clicks";
        step();
        EXPECT_EQ(Hover::hoverIsOn, c.on_a_frame_later);
    }
}

TEST_F(ControlsTest, AutoHoverTogglesOffAndDropsOnACrashButNotInTheSensorView) {
    helicopter_script::rotor_Velocity = 0.6f;
    Dashboard_Gauges_Script::groundHit.distance = 20;
    button("Hover_button").click();
    step();
    ASSERT_TRUE(Hover::hoverIsOn);
    EXPECT_EQ(image("Hover_button").sprite, at<Hover>("Canvas/Hover_button").hoverOn);
    button("Hover_button").click();
    EXPECT_FALSE(Hover::hoverIsOn) << "a second press turns it off";
    // The sprite is changed by the frame update and not by the press, so a frame must run before
    // the picture is compared.
    step();
    EXPECT_EQ(image("Hover_button").sprite, at<Hover>("Canvas/Hover_button").hoverOff);

    // In the sensor view the button is hidden and the automatic switch-off does not run.
    Hover::hoverIsOn = true;
    Flir_script::inFlir = true;
    // 0.3 is under the 0.45 needed to stay on, so outside the sensor view this frame would have
    // ended the hover.
    helicopter_script::rotor_Velocity = 0.3f;
    step();
    EXPECT_TRUE(Hover::hoverIsOn);
    EXPECT_FALSE(image("Hover_button").enabled());

    Flir_script::inFlir = false;
    // The rotor speed goes back above the limit so that only the crash can be what switches the
    // hover off.
    helicopter_script::rotor_Velocity = 0.6f;
    helicopter_script::crashedHelicopter = true;
    step();
    EXPECT_FALSE(Hover::hoverIsOn) << "a crash ends the hover";
}

TEST_F(ControlsTest, CalibrateAsksForALevelAttitudeOnlyOutsideTheSensorView) {
    EXPECT_TRUE(Flir_script::inThird) << "the calibrate button starts the level in the outside view";
    EXPECT_FALSE(Calibrate_Script::showNote);
    struct Case {
        bool sensor;
        bool requested, button_shown;
    } cases[] = {{true, false, false}, {false, true, true}};
    // The sensor row has to come first. Nothing clears the request and the note between rows, so
    // the refused call must be checked while both are still false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensor ? "sensor view" : "outside view");
        Flir_script::inFlir = c.sensor;
        step();
        EXPECT_EQ(object("Calibrate_button").active_self(), c.button_shown);
        // The method is called directly because the button object is inactive in the sensor view.
        // This shows that the method itself refuses there, not just that the button cannot be
        // reached.
        at<Calibrate_Script>("Canvas/Calibrate").Calibrate_GUI();
        EXPECT_EQ(helicopter_script::calibratePressed, c.requested);
        EXPECT_EQ(Calibrate_Script::showNote, c.requested);
        EXPECT_EQ(at<engine::AudioSource>("Canvas/Calibrate").is_playing(), c.requested);
    }
}

// The horn is driven only when the aircraft has not crashed, is above 30 m and has a nacelle angle
// above 0.4. Inside that condition it starts and stops with the stall. Outside it nothing touches
// the horn, so the last row keeps playing although there is no stall.
TEST_F(ControlsTest, TheStallHornFollowsTheStallOnlyHighWithTheNacellesForward) {
    struct Case {
        float angle, metres;
        bool crashed, stalling, playing_before, playing_after;
    } cases[] = {
        {0.5f, 31, false, true, false, true},
        {0.5f, 31, false, false, true, false},  // the stall over: stopped
        {0.5f, 30, false, true, false, false},  // at 30 m exactly: silent
        {0.4f, 31, false, true, false, false},
        {0.5f, 31, true, true, false, false},
        {0.3f, 10, false, false, true, true},  // outside the condition it is left alone
    };
    engine::AudioSource& horn = at<engine::AudioSource>("Horn");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " at " << c.metres << " m, crashed "
                                        << c.crashed << ", stalling " << c.stalling);
        KORVA::Rotor_angle::angle_value = c.angle;
        Dashboard_Gauges_Script::groundHit.distance = c.metres;
        helicopter_script::crashedHelicopter = c.crashed;
        helicopter_script::stalling = c.stalling;
        // The horn is forced into a known state first, which separates a horn that was stopped
        // from one that never started.
        if (c.playing_before)
            horn.play();
        else
            horn.stop();
        step();
        EXPECT_EQ(horn.is_playing(), c.playing_after);
    }
}

}  // namespace
