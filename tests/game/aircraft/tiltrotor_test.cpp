// The tilt-rotor's flight modes: the nacelle target by mode, speed and height, the mode buttons'
// speed bands and ignored presses, the lamps, the lever's commit to the nacelle value, and the
// refusal flash.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/missions/game_over.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Dashboard_Gauges_Script;
using KORVA::Flir_script;
using KORVA::GUI_v22_bar_kontrolka;
using KORVA::GUI_v22_bar_kontrolka_TO;
using KORVA::GUI_v22_bar_kontrolka_VERTI;
using KORVA::Rotor_angle;
using KORVA::v22_paka;

// The tests follow a mode from a button press to the turning nacelle. The first one feeds speed,
// height and lever value straight to the target function; TiltrotorTest then presses the buttons
// of a loaded panel and watches current_mode set hodnota, which is committed to angle_value, which
// in turn steers the nacelle. Speed, height, view, engine and crash states are statics shared by
// the components, so a loop has to set or restore them for its next case. These three constants
// are the lever values of modes 1, 2 and 3.
constexpr float kVerti = 0.285f, kTo = 0.35f, kFlight = 0.412f;

TEST(NacelleTarget, FollowsModeSpeedAndHeight) {
    // R is the speed readout and h the height in metres; an empty target means that the function
    // gives none.
    struct Case {
        int R;
        float h, v;
        std::optional<float> target;
    };
    // Neighbouring cases mark the limits. VERTI loses its -90 between 280 and 281. FLIGHT gives -3
    // at 281 with 21 m, but at 20 m the same speed gives -60 in either mode. TO gives -60 at each
    // speed and height tried, and the in-between values 0.3 and 0.4 get no target.
    const Case cases[] = {
        {0, 0, kVerti, -90.0f},        {280, 50, kVerti, -90.0f},  {281, 50, kVerti, std::nullopt},
        {281, 20, kVerti, -60.0f},     {0, 0, kTo, -60.0f},        {500, 50, kTo, -60.0f},
        {500, 10, kTo, -60.0f},        {279, 50, kFlight, -60.0f}, {280, 50, kFlight, std::nullopt},
        {281, 21, kFlight, -3.0f},     {281, 20, kFlight, -60.0f}, {280, 50, 0.3f, std::nullopt},
        {280, 50, 0.4f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("R " + std::to_string(c.R) + " h " + std::to_string(c.h) + " v " + std::to_string(c.v));
        EXPECT_EQ(KORVA::v22_nacelle_target(c.R, c.h, c.v), c.target);
    }
}

// The panel as the levels carry it, with one nacelle.
constexpr const char* kScene = R"({"objects": [
    {"name": "Nacelle", "rotation": [-90, 0, 0], "components": [{"type": "Rotor_angle"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "GUI_v22_bar"}]},
        {"name": "Lever", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Slider", "interactable": false},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "v22_paka", "pakaImage": "Canvas/Lever", "podkladImage": "Canvas/Lever",
             "podkladVyplnImage": "Canvas/Lever"}]},
        {"name": "Verti", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "GUI_v22_btn_verti", "Off_texture": "off", "On_texture": "on",
             "v22_packa_audio": "Canvas/Lever", "tex": "Canvas/Verti"}]},
        {"name": "To", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "GUI_v22_btn_tq", "Off_texture": "off", "On_texture": "on",
             "v22_packa_audio": "Canvas/Lever", "tex": "Canvas/To"}]},
        {"name": "Flight", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "GUI_v22_btn_flight", "Off_texture": "off", "On_texture": "on",
             "v22_packa_audio": "Canvas/Lever", "tex": "Canvas/Flight"}]},
        {"name": "Lamp_flight", "components": [
            {"type": "RectTransform"}, {"type": "Image", "color": [0, 1, 0, 1]}, {"type": "GUI_v22_bar_kontrolka"}]}]}]})";

class TiltrotorTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Dashboard_Gauges_Script::groundHit.clear();
        Dashboard_Gauges_Script::rychlostInt = 0;
        Flir_script::inFlir = false;
        KORVA::Pause_script::pauseValue = false;
        KORVA::engine_button::engineOff = KORVA::engine_button::starting = false;
        // Crash, game over, mode 3 and the zero lever values are the opposite of a fresh start and
        // are set before the load, so a test can tell that creating the lever overwrote them.
        KORVA::helicopter_script::crashedHelicopter = true;
        KORVA::GUI_GameOver::gameOver = true;
        KORVA::Rotor_Destruction_Script::main_Rotor_Crashed = false;
        KORVA::Fuel::emptyFuel = false;
        v22_paka::current_mode = 3;
        v22_paka::hodnota = 0;
        Rotor_angle::angle_value = 0;
        content_.scene("v22", kScene);
        make_world();
        load("v22");
        // Gives the components their first frame, so a test starts from a panel that is already
        // running.
        step();
    }
    // Writes the readouts directly. The scene holds no gauges component, so they keep these values
    // until the next call. The default height of 50 m is above the 20 m limit.
    void speed(int R, float h = 50) {
        Dashboard_Gauges_Script::rychlostInt = R;
        Dashboard_Gauges_Script::groundHit.distance = h;
    }
    // Calls the handler itself, without a touch. A name other than these three presses nothing, so
    // a misspelt case would look like an ignored press.
    void press(const std::string& button) {
        if (button == "Verti") at<KORVA::GUI_v22_btn_verti>("Canvas/Verti").V22_BTN_VERTI();
        if (button == "To") at<KORVA::GUI_v22_btn_tq>("Canvas/To").V22_BTN_TO();
        if (button == "Flight") at<KORVA::GUI_v22_btn_flight>("Canvas/Flight").V22_BTN_FLIGHT();
    }
    engine::Color color(const std::string& button) { return at<engine::Image>("Canvas/" + button).color; }
    // The press sound comes from the lever's audio source, which the buttons name in
    // v22_packa_audio, not from the button's own.
    bool lever_sound() { return at<engine::AudioSource>("Canvas/Lever").is_playing(); }
    // Signed shortest difference, so it does not matter whether the same angle is reported as -90
    // or as 270.
    float angle_to(float target) {
        return engine::mathf::delta_angle(object("Nacelle").transform().local_euler_angles().x, target);
    }
};

TEST_F(TiltrotorTest, CreatingTheLeverStartsInModeOneAndClearsTheCrash) {
    EXPECT_EQ(v22_paka::current_mode, 1);
    EXPECT_FLOAT_EQ(v22_paka::hodnota, kVerti);
    // The committed value starts equal to the lever's, so at low speed the nacelle's first target
    // is already -90.
    EXPECT_FLOAT_EQ(Rotor_angle::angle_value, kVerti);
    EXPECT_FALSE(KORVA::helicopter_script::crashedHelicopter);
    EXPECT_FALSE(KORVA::GUI_GameOver::gameOver);
}

TEST_F(TiltrotorTest, ButtonsAcceptInsideTheirSpeedBandAndRefuseOutside) {
    struct Case {
        const char* button;
        int from_mode, R;
        bool sensor;
        int mode_after;
        bool sound, flash;
    };
    // The bands end between neighbouring cases: FLIGHT needs at least 281, VERTI at most 319 and
    // TO at most 399. Pressing the current mode is ignored without a sound, and so are FLIGHT and
    // VERTI in the sensor view, while TO still works there.
    const Case cases[] = {
        {"Flight", 1, 280, false, 1, true, true},   {"Flight", 1, 281, false, 3, true, false},
        {"Verti", 3, 319, false, 1, true, false},   {"Verti", 3, 320, false, 3, true, true},
        {"To", 1, 399, false, 2, true, false},      {"To", 1, 400, false, 1, true, true},
        {"To", 2, 0, false, 2, false, false},       {"Verti", 1, 0, false, 1, false, false},
        {"Flight", 3, 300, false, 3, false, false}, {"Flight", 1, 300, true, 1, false, false},
        {"Verti", 3, 0, true, 3, false, false},     {"To", 1, 0, true, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from mode " + std::to_string(c.from_mode) + " at " +
                     std::to_string(c.R) + (c.sensor ? " in the sensor view" : ""));
        // Set directly and with no step before the press, so the mode read afterwards is the
        // handler's own result.
        v22_paka::current_mode = c.from_mode;
        speed(c.R);
        Flir_script::inFlir = c.sensor;
        // A sound left over from the case before would otherwise count as this one's.
        at<engine::AudioSource>("Canvas/Lever").stop();
        const engine::Color before = color(c.button);
        press(c.button);
        EXPECT_EQ(v22_paka::current_mode, c.mode_after);
        EXPECT_EQ(lever_sound(), c.sound);
        EXPECT_EQ(color(c.button) == engine::Color(1, 0, 0, 1), c.flash);
        // Read before any step: an accepted or ignored press must not touch the colour itself.
        if (!c.flash) {
            EXPECT_EQ(color(c.button), before);
        }
        // 60 frames are 2.4 s, longer than the 2 s flash, so the next case reads its colour from a
        // restored button.
        step(60);  // any flash over
    }
}

TEST_F(TiltrotorTest, EachRefusedPressFlashesAndRestoresTwoSecondsAfterIt) {
    const engine::Color red(1, 0, 0, 1);
    // 100 is under the 281 that FLIGHT needs, so each press in this test is refused.
    speed(100);
    const engine::Color lit = color("Flight");
    press("Flight");
    step(25);  // 1 s
    press("Flight");
    // 49 frames after the first press, 1.96 s, the button is still red; two more make 2.04 s.
    step(24);
    EXPECT_EQ(color("Flight"), red);
    step(2);  // 2 s after the first press
    // The first flash ends on its own time although a second press came 1 s after it: a later
    // press does not extend an earlier flash.
    EXPECT_EQ(color("Flight"), lit);
    // Now at 2.52 s. The third press turns the button red again, and the end of the second flash
    // at 3 s clears it before the third's own end at 4.52 s.
    step(12);
    press("Flight");
    EXPECT_EQ(color("Flight"), red);
    step(13);  // 2 s after the second press its own end restores the colour
    EXPECT_EQ(color("Flight"), lit);
    EXPECT_EQ(v22_paka::current_mode, 1);
}

TEST_F(TiltrotorTest, TheFlightLampLightsAboveTwentyMetresAndHoldsAtTwoHundredEighty) {
    struct Case {
        int R;
        float h;
        bool before, after;
    };
    // At 280 the lamp keeps whatever state it had, so that speed is tried from both; the other
    // cases start from the opposite state, so the lamp has to change.
    const Case cases[] = {{281, 21, false, true},
                          {281, 20, true, false},
                          {280, 50, true, true},
                          {280, 50, false, false},
                          {279, 50, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("R " + std::to_string(c.R) + " h " + std::to_string(c.h));
        GUI_v22_bar_kontrolka::ready = c.before;
        speed(c.R, c.h);
        step();
        EXPECT_EQ(GUI_v22_bar_kontrolka::ready, c.after);
        // Lit shows the green that the Image has in the scene; unlit is red at 0.7 opacity.
        EXPECT_EQ(at<engine::Image>("Canvas/Lamp_flight").color,
                  c.after ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 0.7f));
    }
    // The height stays at the default 50 m. VERTI's lamp goes out between 329 and 330, a limit of
    // its own apart from the button's 320, while TO's stays lit at both speeds.
    speed(329);
    step();
    EXPECT_TRUE(GUI_v22_bar_kontrolka_VERTI::ready);
    EXPECT_TRUE(GUI_v22_bar_kontrolka_TO::ready);
    speed(330);
    step();
    EXPECT_FALSE(GUI_v22_bar_kontrolka_VERTI::ready);
    EXPECT_TRUE(GUI_v22_bar_kontrolka_TO::ready);
}

TEST_F(TiltrotorTest, TheModeReachesTheNacellesOnlyWhileTheEngineRuns) {
    struct Case {
        const char* name;
        bool engine_off, starting, crashed, rotor_crashed, empty, sensor;
        float height;
        bool commits;
    };
    // Each stopping condition has a row of its own, so the failing name tells which one let the
    // value through. In the sensor view the height decides: at 2 m the value is still committed,
    // at 2.5 m it is not.
    const Case cases[] = {
        {"engine running", false, false, false, false, false, false, 0, true},
        {"engine off", true, false, false, false, false, false, 0, false},
        {"engine starting", false, true, false, false, false, false, 0, false},
        {"crashed", false, false, true, false, false, false, 0, false},
        {"main rotor crashed", false, false, false, true, false, false, 0, false},
        {"fuel empty", false, false, false, false, true, false, 0, false},
        {"sensor view on the ground", false, false, false, false, false, true, 2, true},
        {"sensor view in the air", false, false, false, false, false, true, 2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v22_paka::current_mode = 1;
        step();
        KORVA::engine_button::engineOff = c.engine_off;
        KORVA::engine_button::starting = c.starting;
        KORVA::helicopter_script::crashedHelicopter = c.crashed;
        KORVA::Rotor_Destruction_Script::main_Rotor_Crashed = c.rotor_crashed;
        KORVA::Fuel::emptyFuel = c.empty;
        Flir_script::inFlir = c.sensor;
        speed(0, c.height);
        press("To");
        step(10);
        // The press and the lever value go through in each case; only the last link, angle_value,
        // is held back.
        EXPECT_EQ(v22_paka::current_mode, 2);
        EXPECT_FLOAT_EQ(v22_paka::hodnota, kTo);
        EXPECT_FLOAT_EQ(Rotor_angle::angle_value, c.commits ? kTo : kVerti);
        EXPECT_GT(at<engine::Slider>("Canvas/Lever").value(), 0.1f);  // gliding toward 0.4 either way
        // The flags must be cleared before the VERTI press: in the sensor view that press is
        // ignored, and with one of the others set its value would not be committed.
        KORVA::engine_button::engineOff = KORVA::engine_button::starting = false;
        KORVA::helicopter_script::crashedHelicopter = KORVA::Rotor_Destruction_Script::main_Rotor_Crashed =
            false;
        KORVA::Fuel::emptyFuel = Flir_script::inFlir = false;
        // The 30 frames bring angle_value back to 0.285, the value that the next case without a
        // commit is compared with.
        press("Verti");
        step(30);
    }
}

TEST_F(TiltrotorTest, NacellesTurnByATenthPerFrameEvenWhilePaused) {
    speed(0);
    // At speed 0 the TO value gives the target -60, so the nacelle has 30 degrees to go.
    press("To");
    KORVA::Pause_script::pauseValue = true;
    // Scaled time now stands still, so whatever keeps moving advances per frame and not per
    // second.
    engine::Time::set_time_scale(0);
    step(2);                              // the lever commits after the nacelle's first frame
    EXPECT_NEAR(angle_to(-87), 0, 0.01);  // a tenth of the way from -90 to -60
    const float slider = at<engine::Slider>("Canvas/Lever").value();
    // Each frame closes a tenth of the remaining gap. After 41 turning frames 30 * 0.9^41, about
    // 0.4 degrees, is left, which is why the tolerance is 0.5.
    step(40);
    EXPECT_NEAR(angle_to(-60), 0, 0.5);
    EXPECT_FLOAT_EQ(at<engine::Slider>("Canvas/Lever").value(), slider);  // the lever stands still
    EXPECT_FALSE(at<engine::Image>("Canvas/Lever").enabled());
}

// A fixture of its own, because TiltrotorTest would load the panel scene and preset its statics
// first.
class PlaneModeTest : public test::WorldTest {};

TEST_F(PlaneModeTest, ATapFlipsItsPictureSizedByTheScreenWidth) {
    content_.scene("toggle", R"({"objects": [{"name": "Toggle", "components": [
        {"type": "ScreenTexture", "texture": "off", "pixel_inset": [20, 20, 10, 10]},
        {"type": "AudioSource", "clip": "click", "play_on_start": false},
        {"type": "planeMode", "texOn": "on", "texOff": "off"}]}]})");
    struct Case {
        int width;
        float side;
    };
    // 2000 is the last width with the small picture and 2001 the first with the large one; both
    // sizes replace the 10 given in the scene.
    for (const Case& c : {Case{2000, 80}, Case{2001, 160}}) {
        SCOPED_TRACE(c.width);
        // The pass before ends with the sensor view on, which hides the picture, so it is switched
        // off for the new world.
        Flir_script::inFlir = false;
        make_world({.screen_width = c.width});
        load("toggle");
        step();
        auto& picture = at<engine::ScreenTexture>("Toggle");
        EXPECT_FLOAT_EQ(picture.pixel_inset.width, c.side);
        EXPECT_FLOAT_EQ(picture.pixel_inset.height, c.side);
        // Only the size changes. The corner stays at 20, so the touch at (25, 25) falls inside the
        // picture at either size.
        EXPECT_FLOAT_EQ(picture.pixel_inset.x, 20);
        const engine::TextureRef off = picture.texture;
        world().input().inject_touch(0, engine::TouchPhase::began, {25, 25});
        step();
        // A frame runs between the two phases, so the component sees the touch begin and then end.
        world().input().inject_touch(0, engine::TouchPhase::ended, {25, 25});
        step();
        // True after a single tap on both passes, so the static flag has to start false in each
        // world; kept from the first pass, it would flip to false on the second.
        EXPECT_TRUE(KORVA::planeMode::modeOn);
        EXPECT_FALSE(picture.texture == off);
        Flir_script::inFlir = true;
        step();
        EXPECT_FALSE(picture.enabled());
    }
}

}  // namespace
