// The collective lever and the engine: the rotor speed at level start, from the lever, in the sensor
// view, during the run-down and the spool-up; the engine button's stop limits, the tilt-rotor rule and
// a stop inside the spool-up's last wait.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::engine_button;
using KORVA::helicopter_script;
using KORVA::Paka_rotor;

// The rotor controls of a simulation level: the lever with its three images, the engine button with
// its click, the start-up sound (on `sound_object`), the bar and the level marker.
std::string controls_scene(const std::string& sound_object = "engStart") {
    // The raw string is broken in two places to splice in the sound object's name. The slider and
    // the button reach their handlers through method names held as text, so renaming Paka_Changed
    // or Engine_START in the code also means changing it here. Both sounds have play_on_start off,
    // so a playing source shows that the button started it.
    return R"({"objects": [
    {"name": ")" +
           sound_object +
           R"(", "components": [{"type": "AudioSource", "clip": "engine_start", "play_on_start": false}]},
    {"name": "body", "components": [{"type": "Animator"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Lever", "components": [
            {"type": "RectTransform"},
            {"type": "Slider", "on_value_changed": [{"method": "Paka_Changed"}]},
            {"type": "Paka_rotor", "pakaImage": "Canvas/Knob", "podkladImage": "Canvas/Back",
             "podkladVyplnImage": "Canvas/Fill"}]},
        {"name": "EngineButton", "components": [
            {"type": "RectTransform"},
            {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Engine_START"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "engine_button", "Off_texture": "engine_off", "On_texture": "engine_on"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "GUI_rotor_bar"}]}]},
    {"name": "RotorControls", "components": [{"type": "GUI_rotor"}]}]})";
}

class CollectiveTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Flight state the collective reads but does not reset itself.
        helicopter_script::v22 = false;
        helicopter_script::rotor_Velocity = 1;
        // Registered once per test, since nearly all tests load this same level; start_level may
        // then load it repeatedly, once for each case of a table.
        content_.scene("controls", controls_scene());
    }
    // Loads the level and runs its first frame.
    void start_level(const std::string& vehicle = "") {
        // An empty vehicle name stands for no particular aircraft. The name is stored before the
        // load so that scripts can read it as they start.
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        load("controls");
        step();
    }
    // The click goes through the button's on_click list, so the wiring in the scene is tested too.
    // The engine flags change during the click itself, while the button's picture and the rotor
    // follow on the next frame.
    void press_engine() { at<engine::Button>("Canvas/EngineButton").click(); }
    // Setting the slider's value raises its change event, which hands the value to the lever
    // script. The rotor takes it up on the next step.
    void move_lever(float value) { at<engine::Slider>("Canvas/Lever").set_value(value); }
    engine::Image& button_image() { return at<engine::Image>("Canvas/EngineButton"); }
    float rv() const { return helicopter_script::rotor_Velocity; }
};

TEST_F(CollectiveTest, AFreshLevelRunsTheEngineWithTheRotorAtTheLeverValue) {
    start_level();
    EXPECT_FALSE(engine_button::engineOff);
    EXPECT_FALSE(engine_button::starting);
    EXPECT_TRUE(KORVA::GUI_rotor::simLevel);
    EXPECT_FLOAT_EQ(Paka_rotor::hodnota, 0.33f);
    // SetUp left the rotor speed at 1, so reading 0.33 here proves that the level start wrote it.
    EXPECT_FLOAT_EQ(rv(), 0.33f);
    EXPECT_FALSE(Paka_rotor::touched);
    EXPECT_TRUE(button_image().enabled());
    EXPECT_EQ(button_image().sprite.name(), "engine_on");

    // The lever sets the rotor speed with no lag.
    move_lever(0.7f);
    EXPECT_TRUE(Paka_rotor::touched);
    step();
    EXPECT_FLOAT_EQ(rv(), 0.7f);
}

TEST_F(CollectiveTest, TheEngineStartsSpoolsUpForFortySecondsAndRunsTwoSecondsLater) {
    start_level();
    // This stop is accepted because the lever still stands at its starting 0.33, under the 0.35
    // limit.
    press_engine();
    ASSERT_TRUE(engine_button::engineOff);
    EXPECT_TRUE(engine_button::rotationTurningOff);
    EXPECT_FALSE(at<engine::AudioSource>("engStart").is_playing());
    // The flags have changed already, but the picture is chosen during a frame, so it needs this
    // step.
    step();
    EXPECT_EQ(button_image().sprite.name(), "engine_off");

    // Start from a stopped rotor.
    helicopter_script::rotor_Velocity = 0;
    press_engine();
    EXPECT_FALSE(engine_button::engineOff);
    EXPECT_TRUE(engine_button::starting);
    EXPECT_TRUE(at<engine::AudioSource>("EngineButton").is_playing());
    EXPECT_TRUE(at<engine::AudioSource>("engStart").is_playing());

    move_lever(0.9f);  // ignored while starting
    step(500);         // 20 s at 0.005 per second
    // A frame lasts 1/25 s, so 500 frames are 20 s and 20 * 0.005 = 0.1. The second stretch adds
    // 20 * 0.01 = 0.2, which brings the rotor to 0.3.
    EXPECT_NEAR(rv(), 0.1f, 0.001f);
    step(500);  // 20 s more at 0.01 per second
    EXPECT_NEAR(rv(), 0.3f, 0.001f);

    // A thousand small float additions may end slightly under 0.3, so the loop steps on until the
    // threshold is really crossed. The limit of 20 frames keeps a rotor that has stopped rising
    // from hanging the test.
    int frames = 0;
    while (rv() < 0.3f && frames < 20) step(), ++frames;
    ASSERT_GE(rv(), 0.3f);
    const float held = rv();
    // 47 frames are 1.88 s, just short of the wait; the 4 frames after them make 2.04 s, just past
    // it.
    step(47);  // the 2 s wait: the rotor stays where it is
    EXPECT_TRUE(engine_button::starting);
    EXPECT_FLOAT_EQ(rv(), held);
    step(4);
    EXPECT_FALSE(engine_button::starting);
    EXPECT_FALSE(engine_button::engineOff);
    // The lever was moved to 0.9 long ago and ignored; this first frame after the spool-up is
    // where it takes effect.
    step();
    EXPECT_FLOAT_EQ(rv(), 0.9f) << "once running the rotor jumps to the lever";
}

TEST_F(CollectiveTest, EachStopConditionRunsTheRotorDownByOneTenThousandthPerFrame) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to plain function pointers;
        // they can do this because the stop flags are statics.
        void (*apply)();
    };
    const Case cases[] = {
        {"engine off", [] { engine_button::engineOff = true; }},
        {"crashed", [] { helicopter_script::crashedHelicopter = true; }},
        {"main rotor destroyed", [] { KORVA::Rotor_Destruction_Script::main_Rotor_Crashed = true; }},
        {"tank empty", [] { KORVA::Fuel::emptyFuel = true; }},
        // A crash while starting: the run-down takes precedence over the spool-up.
        {"crash while starting",
         [] {
             engine_button::starting = true;
             engine_button::engineOff = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags set by the case before would otherwise stop this case's rotor as well. The
        // reset comes before the load, so that the level start writes its values on top of the
        // defaults.
        engine::ClassRegistry::instance().reset_statics();
        start_level();
        move_lever(0.5f);
        // The rotor settles at the lever's 0.5 first, which gives the run-down a known starting
        // point.
        step();
        c.apply();
        move_lever(0.9f);  // the lever has no effect during the run-down
        step(10);
        // Ten frames take off 0.001, so 0.5 becomes 0.499. A rotor that still obeyed the lever
        // would read 0.9.
        EXPECT_NEAR(rv(), 0.5f - 10 * 0.0001f, 1e-6f);
    }
}

TEST_F(CollectiveTest, TheRunDownEndsAtZero) {
    start_level();
    engine_button::engineOff = true;
    helicopter_script::rotor_Velocity = 0.00025f;
    // The steps go 0.00015, 0.00005 and -0.00005. The last one passes zero because the rotor is
    // tested before it is lowered and is not clamped afterwards, so the end value may lie up to
    // one step below 0.
    step(3);
    EXPECT_LE(rv(), 0.0f);
    EXPECT_GT(rv(), -0.0001f) << "no step once the rotor is at or below 0";
    const float last = rv();
    step(3);
    // An exact comparison is right here, because a rotor at rest must not be written with a new
    // value at all.
    EXPECT_EQ(rv(), last);
}

TEST_F(CollectiveTest, AStopNeedsTheLeverBelow035AndTheAircraftAtNineFeetOrLess) {
    struct Case {
        float lever;
        int feet;
        bool stops;
    };
    // The lever limit is strict, so 0.35 is refused and 0.349 accepted, while nine feet still
    // counts as low enough. The last row shows that a low lever does not make up for too much
    // height.
    const Case cases[] = {
        {0.35f, 0, false}, {0.349f, 0, true}, {0.349f, 9, true}, {0.349f, 10, false}, {0.1f, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lever " << c.lever << ", " << c.feet << " ft");
        engine::ClassRegistry::instance().reset_statics();
        start_level();
        move_lever(c.lever);
        // No gauge script is in this scene, so the height written here stays until the press.
        KORVA::Dashboard_Gauges_Script::vyskaInt = c.feet;
        step();
        // The button's alpha tells the player beforehand whether a press would stop the engine:
        // full when it would, 0.65 when it would not.
        EXPECT_FLOAT_EQ(button_image().color.a, c.stops ? 1.0f : 0.65f);
        press_engine();
        EXPECT_EQ(engine_button::engineOff, c.stops);
        EXPECT_EQ(engine_button::rotationTurningOff, c.stops);
    }
}

TEST_F(CollectiveTest, AStartIsAllowedAtAnyHeightAndLeverPosition) {
    start_level();
    press_engine();
    ASSERT_TRUE(engine_button::engineOff);
    // Full lever and 500 feet would each refuse a stop, so a press that works here shows that
    // these limits guard the stop and not the start.
    move_lever(1);
    KORVA::Dashboard_Gauges_Script::vyskaInt = 500;
    step();
    press_engine();
    EXPECT_FALSE(engine_button::engineOff);
    EXPECT_TRUE(engine_button::starting);
}

TEST_F(CollectiveTest, TheTiltRotorSwitchesItsEngineOnlyInMode1) {
    struct Case {
        bool v22;
        float mode_value;
        bool switches;
    };
    // 0.285 is the mode value that allows switching. The values on either side of it are refused,
    // and the last row shows that other aircraft ignore the mode.
    const Case cases[] = {
        {true, 0.285f, true}, {true, 0.5f, false}, {true, 0.0f, false}, {false, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v22 " << c.v22 << ", lever " << c.mode_value);
        engine::ClassRegistry::instance().reset_statics();
        start_level();
        // Set after the load, because the level was started without a vehicle name and the flag
        // has to be true at the moment of the press.
        helicopter_script::v22 = c.v22;
        KORVA::v22_paka::hodnota = c.mode_value;
        press_engine();
        EXPECT_EQ(engine_button::engineOff, c.switches) << "stop";
        // In the refused cases the first press left the engine running. Forcing it off makes the
        // second press an attempt to start in every case.
        engine_button::engineOff = true;
        press_engine();
        EXPECT_EQ(engine_button::starting, c.switches) << "start";
        helicopter_script::v22 = false;
    }
}

TEST_F(CollectiveTest, TheSensorViewHoldsASpinningRotorNearTheHoverValue) {
    struct Case {
        float rotor;
        float height;
        float expected;
    };
    // Both conditions must hold: the rotor above 0.5 and the aircraft high enough. At 15.5 m the
    // rotor is held at 0.565, at 15 m and 3 m at 0.57. A rotor at exactly 0.5 or at 0.2 keeps its
    // speed and is not pulled up.
    const Case cases[] = {
        {0.8f, 15.5f, 0.565f}, {0.8f, 15, 0.57f}, {0.51f, 3, 0.57f},
        {0.5f, 20, 0.5f},      {0.2f, 20, 0.2f},  {0.8f, 2, 0.3f},  // at 2 m the lever applies again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotor " << c.rotor << " at " << c.height << " m");
        engine::ClassRegistry::instance().reset_statics();
        start_level();
        KORVA::Flir_script::inFlir = true;
        KORVA::Dashboard_Gauges_Script::groundHit.distance = c.height;
        helicopter_script::rotor_Velocity = c.rotor;
        // 0.3 differs from both held values and from each starting speed, so the result shows
        // whether the lever was obeyed.
        move_lever(0.3f);
        step();
        EXPECT_FLOAT_EQ(rv(), c.expected);
        // The sensor view hides the lever, its bar and (with the lever low) the engine button.
        EXPECT_FALSE(at<engine::Image>("Canvas/Knob").enabled());
        EXPECT_FALSE(at<engine::Image>("Canvas/Fill").enabled());
        EXPECT_FALSE(at<engine::Image>("Canvas/Bar").enabled());
        EXPECT_FALSE(button_image().enabled());
    }
}

TEST_F(CollectiveTest, PauseHidesTheLeverImages) {
    start_level();
    KORVA::Pause_script::pauseValue = true;
    step();
    EXPECT_FALSE(at<engine::Image>("Canvas/Back").enabled());
    KORVA::Pause_script::pauseValue = false;
    step();
    EXPECT_TRUE(at<engine::Image>("Canvas/Back").enabled());
}

TEST_F(CollectiveTest, AStopDuringTheLastWaitOfTheSpoolUpSticks) {
    start_level();
    press_engine();
    // A rotor already at 0.3 has no spool-up left to do, so the next start goes straight to its
    // last waits and the test needs no 40 s run.
    helicopter_script::rotor_Velocity = 0.3f;
    press_engine();
    ASSERT_TRUE(engine_button::starting);
    step(25);  // a second into the waits
    press_engine();
    ASSERT_TRUE(engine_button::engineOff);
    // 60 frames are 2.4 s, longer than the 2 s wait. A wait that finished without noticing the
    // stop would show up here as an engine that is running again.
    step(60);  // every wait begun while starting has ended
    EXPECT_TRUE(engine_button::engineOff);
    EXPECT_FALSE(engine_button::starting);
}

TEST_F(CollectiveTest, ARestartDuringTheLastWaitGetsItsOwnFullWait) {
    start_level();
    press_engine();
    helicopter_script::rotor_Velocity = 0.3f;
    press_engine();
    step(25);
    press_engine();  // stop
    step(5);
    press_engine();  // and start again, just below 0.3 after five frames of run-down
    ASSERT_TRUE(engine_button::starting);
    // The first start's waits end within 50 frames of it; the new start is about 2 s from its own.
    step(48);
    EXPECT_TRUE(engine_button::starting);
    EXPECT_FALSE(engine_button::engineOff);
    step(10);
    EXPECT_FALSE(engine_button::starting);
    EXPECT_FALSE(engine_button::engineOff);
}

TEST_F(CollectiveTest, TheComancheDoorsFollowTheEngine) {
    start_level("comanche");
    step();
    const auto& body = at<engine::Animator>("body");
    // The two animator flags are kept opposite to each other, so both are checked in each state.
    EXPECT_TRUE(body.get_bool("doorsDown"));
    EXPECT_FALSE(body.get_bool("doorsUp"));
    press_engine();
    step();
    EXPECT_TRUE(body.get_bool("doorsUp"));
    EXPECT_FALSE(body.get_bool("doorsDown"));
    EXPECT_TRUE(engine_button::doorOpen);
}

TEST_F(CollectiveTest, OtherAircraftLeaveTheDoorsAlone) {
    start_level("apache");
    step();
    // An empty list is a stricter check than two false flags: it shows that the script did not
    // write to the animator at all.
    EXPECT_TRUE(at<engine::Animator>("body").bools().empty());
}

TEST_F(CollectiveTest, WithoutTheStartUpSoundTheButtonWorksAsBefore) {
    // The sound object gets another name, so a search for "engStart" finds nothing in this level.
    content_.scene("bare", controls_scene("startUp"));
    make_world();
    load("bare");
    step();
    // Capturing begins after the first frame, so the count covers the presses and the frame after
    // them. The first press stops the engine and the second starts it, which takes both paths that
    // would touch the missing sound.
    engine::LogCapture log;
    press_engine();
    press_engine();
    step();
    EXPECT_TRUE(engine_button::starting);
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

TEST_F(CollectiveTest, ACrashHidesTheEngineButton) {
    start_level();
    helicopter_script::crashedHelicopter = true;
    // The crash flag is read during a frame, so the picture goes with this step and not with the
    // assignment.
    step();
    EXPECT_FALSE(button_image().enabled());
}

}  // namespace
