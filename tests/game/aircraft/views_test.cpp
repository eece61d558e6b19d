// The view cycle: the level start, the three steps with their listener volumes, camera switches and
// requests, the night cue, presses while paused or after a crash, the tutorial hold, the button's
// layout shift; and the behaviours that follow the view flags.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/combat/target_lock.h"
#include "game/environment/tinting.h"
#include "game/frontend/pause.h"
#include "game/tutorial/fading_hints.h"
#include "support/world_fixture.h"

namespace {

using engine::AudioListener;
using KORVA::Flir_script;

// The three cameras, the cockpit model, the view button (image, button, night cue) and the
// companions that follow the view.
constexpr const char* views_scene = R"({"objects": [
    {"name": "player_Helicopter", "position": [5, 20, -3]},
    {"name": "main_Camera", "components": [{"type": "Camera"}]},
    {"name": "Cockpit_camera", "components": [{"type": "Camera"}]},
    {"name": "Flir_camera", "components": [
        {"type": "Camera"},
        {"type": "Flir_camera_script", "origPosition": "Mount", "helicopter": "player_Helicopter"}]},
    {"name": "Mount"},
    {"name": "Cockpit_camera_model"},
    {"name": "Text_camera"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "ViewButton", "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
             "anchored_position": [300, 40], "size_delta": [80, 80]},
            {"type": "Image", "enabled": false},
            {"type": "Button", "on_click": [{"method": "CameraChange"}]},
            {"type": "AudioSource", "clip": "night_cue", "play_on_start": false},
            {"type": "Flir_script", "camera_BTN": "camera_button"}]}]},
    {"name": "sky_main"}, {"name": "sky_cockpit"}, {"name": "sky_cockpit_gui"},
    {"name": "Skies", "components": [{"type": "Camera_activator", "mainCamera_sky": "sky_main",
        "cockpitCamera_sky": "sky_cockpit", "cockpitCamera_sky_GUI": "sky_cockpit_gui"}]},
    {"name": "flir_screen"}, {"name": "flir_screen_camera"},
    {"name": "Screens", "components": [{"type": "Flir_screen_activator", "flirScreen": "flir_screen",
        "flirScreenCamera": "flir_screen_camera"}]},
    {"name": "stick"},
    {"name": "Stick", "components": [{"type": "disable_renderer", "packa": "stick"}]}]})";

// Expected state of the three static flags in Flir_script. Each constant below has exactly one of
// them true, and expect_view compares all three, so a change that raises a second flag or drops
// them all fails too.
struct View {
    bool third, cockpit, flir;
};
constexpr View outside{true, false, false};
constexpr View cockpit{false, true, false};
constexpr View sensor{false, false, true};

class ViewsTest : public test::WorldTest {
  protected:
    // The crash flag is static and outlives a test:
    // APressAfterACrashReturnsToTheOutsideViewForGood ends with it true. Without the reset here, a
    // later test in the same process could start as a crashed flight.
    void SetUp() override {
        WorldTest::SetUp();
        KORVA::helicopter_script::crashedHelicopter = false;
        content_.scene("views", views_scene);
    }
    // Loads the scene under `name` and runs its first frame.
    void start_level(const std::string& name = "views", int screen_width = 1920,
                     const std::string& vehicle = "uh60") {
        // The scene is registered under the level's own name because the behaviour under test
        // depends on that name: the tutorial hold and the Apache and ka50 flags differ between
        // scenes with identical content.
        content_.scene(name, views_scene);
        make_world({.screen_width = screen_width});
        engine::Prefs::set_string("vehicle", vehicle);
        // 0.3 matches none of the volumes the tests expect (1, 0.4, 0.5, 0.8), so a later reading
        // of 1 proves that the level start set it. It has to be set before load() for that.
        AudioListener::set_volume(0.3f);
        load(name);
        step();
    }
    // Objects are looked up by handle, since find() skips the ones a view has switched off.
    void grab() {
        third_ = world().find("main_Camera");
        cockpit_cam_ = world().find("Cockpit_camera");
        flir_ = world().find("Flir_camera");
        // The model is already switched off once the first frame has run, so it needs find_any.
        // The two extra cameras are still active objects at that point, with just their Camera
        // component disabled, so find() reaches them. Call grab() again after every start_level(),
        // as the handles point into the scene loaded last.
        model_ = world().find_any("Cockpit_camera_model");
        button_ = world().find("Canvas/ViewButton");
    }
    // Runs the button's on_click list, which names CameraChange, without advancing a frame. Checks
    // placed right after press() therefore see what the click did by itself; effects that come
    // from a per-frame update need a step() first.
    void press() { button_->get_component<engine::Button>()->click(); }
    static void expect_view(const View& v) {
        EXPECT_EQ(Flir_script::inThird, v.third);
        EXPECT_EQ(Flir_script::inCockpit, v.cockpit);
        EXPECT_EQ(Flir_script::inFlir, v.flir);
    }
    // A view's camera can be off in two ways: the object inactive, or the object active with its
    // Camera disabled, as at the level start. Both have to be on for this to hold.
    static bool camera_on(const engine::Ref<engine::GameObject>& o) {
        return o->active_self() && o->get_component<engine::Camera>()->enabled();
    }
    engine::Ref<engine::GameObject> third_, cockpit_cam_, flir_, model_, button_;
};

TEST_F(ViewsTest, EveryLevelStartsInTheOutsideView) {
    Flir_script::inFlir = true;  // left over from an earlier level
    start_level();
    grab();
    expect_view(outside);
    EXPECT_TRUE(Flir_script::FlirPossible);
    EXPECT_FALSE(model_->active_self());
    // At the start the cockpit and sensor objects stay active and just their Camera components are
    // off. After a press the objects themselves are switched off, so the two states must not be
    // treated as the same.
    EXPECT_TRUE(cockpit_cam_->active_self());
    EXPECT_FALSE(cockpit_cam_->get_component<engine::Camera>()->enabled());
    EXPECT_TRUE(flir_->active_self());
    EXPECT_FALSE(flir_->get_component<engine::Camera>()->enabled());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    auto& image = *button_->get_component<engine::Image>();
    // The scene gives the Image enabled false and no sprite, so both this and the sprite name come
    // from Flir_script, the latter through its camera_BTN field.
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite.name(), "camera_button");
}

TEST_F(ViewsTest, ThreePressesStepThroughCockpitSensorAndBackOutside) {
    start_level();
    grab();
    // A marker value for the check of currentDistance at the end of the test: 42.5 has to travel
    // from groundHit to Flir_script during the cycle.
    KORVA::Dashboard_Gauges_Script::groundHit.distance = 42.5f;
    struct Step {
        View view;
        float volume;
        bool third_on, cockpit_on, flir_on, model_on;
        bool vycentrovat, doKokpitu, calibrateFlir;
    };
    // Things to note in the rows: the cockpit model stays on in the sensor view although the
    // cockpit camera goes off; vycentrovat is raised by all three presses, doKokpitu just on
    // entering the sensor view and calibrateFlir just on leaving it. Coming back outside gives
    // volume 0.8, not the 1 of the level start.
    const Step steps[] = {
        {cockpit, 0.4f, false, true, false, true, true, false, false},
        {sensor, 0.5f, false, false, true, true, true, true, false},
        {outside, 0.8f, true, false, false, false, true, false, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        // The three request flags are lowered before each press, so a true afterwards was raised
        // by that press and not left by the one before.
        KORVA::Cockpit_Look::vycentrovat = false;
        KORVA::Cockpit_Look_HUD::doKokpitu = false;
        KORVA::MouseLook::calibrateFlir = false;
        // Set to 4 again in every round, so that the 0 checked below shows each of the three
        // presses turning anti-aliasing off, not just the first.
        engine::QualitySettings::set_anti_aliasing(4);
        press();
        expect_view(s.view);
        EXPECT_FLOAT_EQ(AudioListener::volume(), s.volume);
        EXPECT_EQ(third_->active_self(), s.third_on);
        EXPECT_EQ(camera_on(third_), s.third_on) << "an object switched on has its camera enabled";
        EXPECT_EQ(cockpit_cam_->active_self(), s.cockpit_on);
        EXPECT_EQ(camera_on(cockpit_cam_), s.cockpit_on) << "an object switched on has its camera enabled";
        EXPECT_EQ(flir_->active_self(), s.flir_on);
        EXPECT_EQ(camera_on(flir_), s.flir_on) << "an object switched on has its camera enabled";
        EXPECT_EQ(model_->active_self(), s.model_on);
        EXPECT_EQ(KORVA::Cockpit_Look::vycentrovat, s.vycentrovat);
        EXPECT_EQ(KORVA::Cockpit_Look_HUD::doKokpitu, s.doKokpitu);
        EXPECT_EQ(KORVA::MouseLook::calibrateFlir, s.calibrateFlir);
        EXPECT_EQ(engine::QualitySettings::anti_aliasing(), 0);
        step();
    }
    EXPECT_FALSE(Flir_script::stmivani) << "cleared on entering the sensor view";
    EXPECT_FLOAT_EQ(Flir_script::currentDistance, 42.5f);
}

TEST_F(ViewsTest, LeavingTheSensorViewWithALockHeldKeepsTheSensorLookWhereItIs) {
    start_level();
    grab();
    press();
    press();
    // Set once the second press has reached the sensor view, so it affects just the way out. The
    // third press is the same as the last row of the cycle test, where calibrateFlir becomes true;
    // the lock is the one difference.
    KORVA::target_helfires::locked = true;
    press();
    expect_view(outside);
    EXPECT_FALSE(KORVA::MouseLook::calibrateFlir);
}

TEST_F(ViewsTest, TheNightCuePlaysOnlyOnEnteringTheCockpitOnANightLevel) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        start_level();
        grab();
        KORVA::Texture_change::noc = night;
        auto& cue = *button_->get_component<engine::AudioSource>();
        press();
        EXPECT_EQ(cue.is_playing(), night) << "into the cockpit";
        // A cue still playing from the cockpit press would make the next check true, so it is
        // stopped to leave is_playing() reporting the next press alone.
        cue.stop();
        press();
        EXPECT_FALSE(cue.is_playing()) << "into the sensor view";
        press();
        EXPECT_FALSE(cue.is_playing()) << "back outside";
    }
}

TEST_F(ViewsTest, APressWhilePausedChangesNothingAndTheButtonHides) {
    start_level();
    grab();
    KORVA::Pause_script::pauseValue = true;
    // The Image is hidden by a frame's update, not by setting pauseValue, hence the step before
    // the check. The click below still goes straight to the button, so it tests that CameraChange
    // itself refuses while paused.
    step();
    EXPECT_FALSE(button_->get_component<engine::Image>()->enabled());
    press();
    expect_view(outside);
    // Still the level start's 1: the press did not even begin the cycle step. Under the tutorial
    // hold the view also stays outside, but there the volume does change.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(third_->active_self());
    KORVA::Pause_script::pauseValue = false;
    step();
    EXPECT_TRUE(button_->get_component<engine::Image>()->enabled());
}

TEST_F(ViewsTest, APressAfterACrashReturnsToTheOutsideViewForGood) {
    // 0, 1 and 2 presses put the crash in the outside, cockpit and sensor view in turn.
    for (int presses_before : {0, 1, 2}) {
        SCOPED_TRACE(presses_before);
        // The previous round left the flag true; it must be down before the level starts, or the
        // presses that choose the view would already count as presses after a crash.
        KORVA::helicopter_script::crashedHelicopter = false;
        start_level();
        grab();
        for (int i = 0; i < presses_before; ++i) press();
        // Disabled by hand so that switching the object on is not enough: the press after the
        // crash has to enable the Camera component as well, even when the outside view was already
        // showing.
        third_->get_component<engine::Camera>()->set_enabled(false);
        KORVA::helicopter_script::crashedHelicopter = true;
        // The second press shows that the cycle no longer advances; in normal flight it would go
        // on to the cockpit.
        for (int i = 0; i < 2; ++i) {
            press();
            expect_view(outside);  // exactly one flag
            EXPECT_TRUE(camera_on(third_));
            // In the round without earlier presses these objects were still active, so the press
            // after the crash must switch them off itself.
            EXPECT_FALSE(cockpit_cam_->active_self());
            EXPECT_FALSE(flir_->active_self());
            EXPECT_FALSE(model_->active_self());
        }
    }
}

TEST_F(ViewsTest, TheTutorialHoldKeepsTheOutsideViewWhileTheSensorNoteIsUp) {
    start_level("Level_11_apache_tutorial");
    grab();
    auto* script = button_->get_component<Flir_script>();
    ASSERT_TRUE(script->flir_tutorial);

    // Must come after start_level(), since the level start clears this flag, as
    // ANoteLeftUpByAnEarlierLevelHoldsNothing checks.
    KORVA::GUI_FLIR_tutorial::pause_camera_switch = true;
    press();
    expect_view(outside);
    EXPECT_TRUE(script->disable_btn);
    // 0.4 is the cockpit's volume. CameraChange first steps to the cockpit and then the hold puts
    // the view back, leaving the volume as the trace of that step.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f) << "the cycle step ran before the hold";
    EXPECT_TRUE(third_->active_self());
    EXPECT_FALSE(cockpit_cam_->active_self());
    EXPECT_FALSE(cockpit_cam_->get_component<engine::Camera>()->enabled());
    EXPECT_FALSE(flir_->get_component<engine::Camera>()->enabled());
    EXPECT_FALSE(model_->active_self());
    press();
    expect_view(outside);

    KORVA::GUI_FLIR_tutorial::pause_camera_switch = false;
    // The first press after the note goes is used up in lifting the hold: disable_btn becomes
    // false and the view stays outside. Just the next press reaches the cockpit.
    press();
    expect_view(outside);
    EXPECT_FALSE(script->disable_btn);
    press();
    expect_view(cockpit);
}

TEST_F(ViewsTest, TheHoldActsOnlyInTheTutorialFlights) {
    struct Case {
        const char* scene;
        bool holds;
    };
    // The note is up in all three, so the scene name decides. Level_11_apache lacks the _tutorial
    // ending and moves on to the cockpit, while the LO_ prefix does not stop the hold.
    const Case cases[] = {
        {"LO_Level_11_apache_tutorial", true}, {"Level_11_apache", false}, {"mission3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        start_level(c.scene);
        KORVA::GUI_FLIR_tutorial::pause_camera_switch = true;  // the note is up in this level
        grab();
        press();
        expect_view(c.holds ? outside : cockpit);
    }
}

// A note left up when an earlier level ended (the level quit while it showed) holds nothing in the
// next tutorial flight: the view button works there.
TEST_F(ViewsTest, ANoteLeftUpByAnEarlierLevelHoldsNothing) {
    // Raised before the level loads, the reverse of the order in the hold tests, to stand for a
    // flag carried over between levels.
    KORVA::GUI_FLIR_tutorial::pause_camera_switch = true;
    start_level("LO_Level_11_apache_tutorial");
    EXPECT_FALSE(KORVA::GUI_FLIR_tutorial::pause_camera_switch);
    grab();
    press();
    expect_view(cockpit);
}

TEST_F(ViewsTest, SomeScreenWidthsMoveTheButton50UnitsRight) {
    struct Case {
        int width;
        float x;
    };
    // 300 is the button's anchored x in the scene and 350 is that plus 50. The shift belongs to
    // particular widths and not to a range: 2048 moves the button while 2000 and 1280 do not,
    // though 1024 does.
    const Case cases[] = {{1024, 350}, {2048, 350}, {2732, 350}, {2224, 350},
                          {2388, 350}, {1280, 300}, {2000, 300}, {960, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        start_level("views", c.width);
        grab();
        EXPECT_FLOAT_EQ(button_->get_component<engine::RectTransform>()->screen_rect().x, c.x);
    }
}

TEST_F(ViewsTest, TheAttackHelicopterFlagFollowsTheAircraftOutsideMissions) {
    struct Case {
        const char* scene;
        const char* vehicle;
        bool apache;
        bool ka50;
    };
    // Outside missions the ka50 raises its own flag and leaves Apache down, and uh60 raises
    // neither. In missions the vehicle does not settle it: comanche gives false in mission5 and
    // true in mission42.
    const Case cases[] = {
        {"Level_9_apache", "apache", true, false},
        {"Level_9_cobra", "cobra", true, false},
        {"Level_9_kiowa", "kiowa", true, false},
        {"Level_9_tiger", "tiger", true, false},
        {"Level_9_comanche", "comanche", true, false},
        {"Level_9_ka50", "ka50", false, true},
        {"Level_9_uh60", "uh60", false, false},
        // In missions the objective cursor decides; until it runs the creation value stands.
        {"mission5", "comanche", false, false},
        {"LO_mission35", "apache", true, false},
        {"mission42", "comanche", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        start_level(c.scene, 1920, c.vehicle);
        EXPECT_EQ(Flir_script::Apache, c.apache);
        EXPECT_EQ(Flir_script::ka50, c.ka50);
    }
}

TEST_F(ViewsTest, SkiesScreensAndTheStickFollowTheView) {
    start_level();
    grab();
    // Uses find_any because most of these objects are expected to be switched off, and find()
    // would skip them.
    auto on = [this](const char* name) { return world().find_any(name)->active_self(); };
    EXPECT_TRUE(on("sky_main"));
    EXPECT_FALSE(on("sky_cockpit"));
    EXPECT_FALSE(on("sky_cockpit_gui"));
    EXPECT_FALSE(on("flir_screen"));
    EXPECT_FALSE(on("flir_screen_camera"));

    press();
    // The skies and screens are driven by their own scripts, which follow the view flags, so a
    // frame runs between the press and the checks.
    step();
    EXPECT_FALSE(on("sky_main"));
    EXPECT_TRUE(on("sky_cockpit"));
    EXPECT_TRUE(on("sky_cockpit_gui"));
    EXPECT_TRUE(on("flir_screen"));
    EXPECT_TRUE(on("flir_screen_camera"));

    press();
    step();
    // The sensor view has neither sky: leaving the cockpit does not bring sky_main back, which
    // would need the outside view.
    EXPECT_FALSE(on("sky_main"));
    EXPECT_FALSE(on("sky_cockpit"));
    EXPECT_FALSE(on("sky_cockpit_gui"));
    EXPECT_FALSE(on("flir_screen"));

    // Checked before pausing, so that the change below is due to pauseValue and not to the view,
    // which stays on the sensor.
    EXPECT_TRUE(on("stick"));
    KORVA::Pause_script::pauseValue = true;
    step();
    EXPECT_FALSE(on("stick"));
}

TEST_F(ViewsTest, TheSensorMountRidesFiveCentimetresAboveTheAircraft) {
    start_level();
    grab();
    // Moved after the first frame, away from the scene's (5, 20, -3), so a mount placed just once
    // at the start would fail. The mount takes the aircraft's position exactly; the camera adds
    // 0.05 to y, giving 2 + 0.05 = 2.05.
    world().find("player_Helicopter")->transform().set_position({1, 2, 3});
    step();
    EXPECT_EQ(world().find("Mount")->transform().position(), engine::Vector3(1, 2, 3));
    const engine::Vector3 at = flir_->transform().position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 2.05f);
    EXPECT_FLOAT_EQ(at.z, 3);
}

TEST_F(ViewsTest, AMissingCameraIsALoggedFaultNotACrash) {
    std::string scene = views_scene;
    // 13 is the length of the name with both quotes. The closing quote in the search keeps it from
    // matching Flir_camera_script, so the object is renamed while its components stay.
    scene.replace(scene.find("\"Flir_camera\""), 13, "\"Other_camera\"");
    content_.scene("no_flir", scene);
    make_world();
    // Capturing starts before the load, so an error logged while loading, in a frame or on the
    // click is caught.
    engine::LogCapture log;
    ASSERT_TRUE(world().load_scene_now("no_flir"));
    step();
    world().find("Canvas/ViewButton")->get_component<engine::Button>()->click();
    step();
    EXPECT_TRUE(log.contains("Flir_script", engine::LogLevel::error)) << log.text();
}

// --- the gun-camera toggle -------------------------------------------------------------------------

class GunCameraTest : public test::WorldTest {
  protected:
    void start(int screen_width = 1920) {
        // Anchored at the top-left corner: on this screen the button covers x 420..520, y 800..900.
        content_.scene("gun", R"({"objects": [
            {"name": "gun_camera", "active": false},
            {"name": "GunToggle", "position": [0, 1, 0], "components": [
                {"type": "ScreenTexture"},
                {"type": "Flir_script_gun", "cameraBtn": "gun_button", "GunCamera": "gun_camera"}]}]})");
        make_world({.screen_width = screen_width});
        AudioListener::set_volume(0.5f);
        load("gun");
        step();
        // The gun camera is inactive in the scene, so find() would miss it.
        gun_camera_ = world().find_any("gun_camera");
        texture_ = world().find("GunToggle")->get_component<engine::ScreenTexture>();
    }
    // Every finger touches (470, 850), the middle of the button. All the fingers go down in one
    // frame and come up together in the next, so tap(2) gives two taps in the same frame.
    void tap(int fingers = 1) {
        for (int f = 0; f < fingers; ++f)
            world().input().inject_touch(f, engine::TouchPhase::began, {470, 850});
        step();
        for (int f = 0; f < fingers; ++f)
            world().input().inject_touch(f, engine::TouchPhase::ended, {470, 850});
        step();
    }
    engine::Ref<engine::GameObject> gun_camera_;
    engine::ScreenTexture* texture_ = nullptr;
};

TEST_F(GunCameraTest, TheButtonIsPlacedByTheScreenWidth) {
    struct Case {
        int width;
        engine::Rect inset;
    };
    // The two widths sit either side of the limit: 2000 still gets the small button and 2001 the
    // one with doubled size and x inset. For the small one, y -280 from the top of a 1080 high
    // screen gives 800, the lower edge that tap() relies on.
    const Case cases[] = {{2001, {840, -760, 200, 200}}, {2000, {420, -280, 100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        start(c.width);
        EXPECT_EQ(texture_->pixel_inset.x, c.inset.x);
        EXPECT_EQ(texture_->pixel_inset.y, c.inset.y);
        EXPECT_EQ(texture_->pixel_inset.width, c.inset.width);
        EXPECT_EQ(texture_->pixel_inset.height, c.inset.height);
        EXPECT_TRUE(texture_->enabled());
        EXPECT_EQ(texture_->texture.name(), "gun_button");
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    }
}

TEST_F(GunCameraTest, ATapTogglesTheGunCameraAndTwoTapsInOneFrameCancel) {
    start();
    tap();
    EXPECT_TRUE(KORVA::Flir_script_gun::inGun);
    EXPECT_TRUE(gun_camera_->active_self());
    // Both taps count: the view goes off and on again within the frame, so inGun ends true as it
    // began. A single tap then turns it off.
    tap(2);
    EXPECT_TRUE(KORVA::Flir_script_gun::inGun);
    tap();
    EXPECT_FALSE(KORVA::Flir_script_gun::inGun);
    EXPECT_FALSE(gun_camera_->active_self());
}

TEST_F(GunCameraTest, TapsAreIgnoredWhilePausedAndACrashEndsTheGunView) {
    start();
    KORVA::Pause_script::pauseValue = true;
    tap();
    EXPECT_FALSE(KORVA::Flir_script_gun::inGun);
    EXPECT_FALSE(texture_->enabled());
    // Lowered before the next tap so that the gun view can open, and so that the hidden button at
    // the end of the test is due to the crash alone.
    KORVA::Pause_script::pauseValue = false;

    tap();
    ASSERT_TRUE(gun_camera_->active_self());
    KORVA::helicopter_script::crashedHelicopter = true;
    step();
    EXPECT_FALSE(KORVA::Flir_script_gun::inGun);
    // The flag falls in the first frame after the crash; the camera object is checked one frame
    // later, as it follows inGun.
    step();
    EXPECT_FALSE(gun_camera_->active_self());
    tap();
    EXPECT_FALSE(KORVA::Flir_script_gun::inGun);
    EXPECT_FALSE(texture_->enabled());
}

}  // namespace
