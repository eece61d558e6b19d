// The menu launcher in a menu scene: fly and tutorial presses, the launch step's level names, the
// stored mission aircraft, the dropped launch without a level, the menu start undoing a pause, the
// navigation buttons and the first-launch help.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/frontend/boot.h"
#include "game/frontend/launcher.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::ControlsInfo;
using KORVA::Menu_controls;
using KORVA::Mission1;
using KORVA::simulation_btn;

// One menu scene: the launcher's holders and every button, each button with its image and click.
const char* const menu_scene = R"({"objects": [
    {"name": "Menu", "components": [{"type": "ScreenTexture"}, {"type": "Mission1"}, {"type": "Menu_controls"},
                                    {"type": "Fly_control"}, {"type": "arcade_btn"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fly", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Mission_Start"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "simulation_btn", "simulation": "fly_btn"}]},
        {"name": "Tutorial", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Tutorial_Start"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "ControlsInfo", "guiFreeFlight": "tutorial_btn"}]},
        {"name": "Missions", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Campaign"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "missions_btn", "simulation": "missions_btn"}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Back_BTN"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Back", "backBtn": "back_btn"}]},
        {"name": "Help", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Help_BTN"}]}, {"type": "help_button"}]}]}]})";

// Four scene names share one set of objects, so differences between the tests' menus come from the
// scene name, the screen width and the stored selection alone. The loading scene is empty: a
// launch comes to rest there, and the tests can read the level it was going to load.
class LauncherTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"Main_menu", "missions", "missions_LO", "Main_menu_LO"})
            content_.scene(name, menu_scene);
        content_.scene("temp_scene", R"({"objects": []})");
    }
    // An unset mission, or an empty vehicle or location, leaves that preference unwritten. This is
    // different from storing a text such as "0000", and the tests use both.
    struct Selection {
        std::optional<std::string> mission;
        std::string vehicle;
        std::string location;
    };
    // The menu after its first frame, with the selection stored before it starts.
    void open_menu(const std::string& scene, int width, const Selection& s) {
        // The order matters: the preferences are written into the new world before the scene
        // loads, so the menu already finds them when it starts. The single step lets the menu's
        // first frame pass before a test presses anything.
        make_world({.screen_width = width});
        if (s.mission) engine::Prefs::set_string("mission", *s.mission);
        if (!s.vehicle.empty()) engine::Prefs::set_string("vehicle", s.vehicle);
        if (!s.location.empty()) engine::Prefs::set_string("location", s.location);
        load(scene);
        step();
    }
    // The click goes straight to the button, with no pointer position or touch involved. Its
    // handlers run within the call, so tests can check flags and sounds before the next step.
    void press(const std::string& button) { at<engine::Button>("Canvas/" + button).click(); }
    std::string scene() const { return world_->active_scene(); }
};

// A launch has two stages. The press sets the mission code and the fly flag; the next frame turns
// the code into a level name, keeps it in temp_load and switches to the loading scene.
TEST_F(LauncherTest, TheFlyPressLaunchesTheChosenLevelThroughTheLoadingScene) {
    struct Case {
        const char* scene;
        int width;
        Selection selection;
        const char* level;
        const char* vehicle;  // "vehicle" when the level loads
    };
    // Traced for entry "2" in the missions scene: the code is 12, whose row names mission6 and the
    // uh60. Entry "37" gives 137, above the limit of 134, so even a 960 pixel screen gets the
    // plain "mission37".
    const Case cases[] = {
        {"missions", 1920, {"12", "apache", "desert"}, "mission12", "oh6"},
        {"missions", 960, {"12", "apache", "desert"}, "LO_mission12", "oh6"},
        {"missions", 959, {"12", "", ""}, "mission12", "oh6"},
        {"missions", 961, {"12", "", ""}, "mission12", "oh6"},
        {"missions", 960, {"37", "", ""}, "mission37", "comanche"},
        {"missions", 960, {"40", "", ""}, "mission40", "skycrane"},
        {"missions", 960, {"34", "", ""}, "LO_mission34", "chinook"},
        {"missions", 1920, {"0", "ka50", ""}, "mission9", "uh60"},
        {"missions", 1920, {"9", "ka50", ""}, "mission9", "uh60"},
        {"missions", 1920, {"2", "", ""}, "mission6", "uh60"},
        {"missions", 1920, {"6", "", ""}, "mission2", "uh60"},
        // The stored mission aircraft overrides whatever the carousel showed.
        {"missions", 1920, {"24", "apache", "desert"}, "mission24", "kiowa"},
        {"Main_menu", 960, {"12", "skycrane", "vietnam"}, "Level_14_skycrane", "skycrane"},
        {"Main_menu", 960, {std::nullopt, "v22", "carrier"}, "LO_Level_12_v22", "v22"},
        {"Main_menu", 1920, {std::nullopt, "apache", "mountains"}, "Level_9_apache", "apache"},
        {"Main_menu_LO", 960, {std::nullopt, "comanche", "desert"}, "Level_10_comanche", "comanche"},
        // The narrow mission list flies free, whatever mission is stored.
        {"missions_LO", 1920, {"12", "pavehawk", "vietnam"}, "Level_14_pavehawk", "pavehawk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.width) + " " +
                     c.selection.mission.value_or("-"));
        open_menu(c.scene, c.width, c.selection);
        // The code is a static that outlives a scene, and the case before may have left a
        // mission's code in it. Seeing 1 here shows that what launches below was chosen by this
        // press.
        ASSERT_EQ(Mission1::mission, 1) << "a menu starts at free flight";
        press("Fly");
        EXPECT_TRUE(simulation_btn::flySimulation);
        EXPECT_TRUE(at<engine::AudioSource>("Canvas/Fly").is_playing());
        // One frame is enough for both the level choice and the scene switch.
        step();
        EXPECT_EQ(scene(), "temp_scene");
        EXPECT_EQ(Menu_controls::temp_load, c.level);
        // A mission overwrites the stored aircraft: entry "0" starts with the ka50 and ends with
        // the uh60. Free flight leaves the stored choice as it was.
        EXPECT_EQ(engine::Prefs::get_string("vehicle"), c.vehicle);
        EXPECT_TRUE(Menu_controls::stopMusic);
    }
}

TEST_F(LauncherTest, AFlyPressWithoutAMissionEntryDoesNothing) {
    // Both forms of a missing choice are tried: the stored text "0000" and no stored entry at all.
    for (const std::optional<std::string>& entry :
         {std::optional<std::string>("0000"), std::optional<std::string>()}) {
        open_menu("missions", 1920, {entry, "apache", "desert"});
        press("Fly");
        // The refusal comes in the press itself, before any flag, sound or music change. A launch
        // that fails later, for want of a level, has already stopped the music.
        EXPECT_FALSE(simulation_btn::flySimulation);
        EXPECT_EQ(Mission1::mission, 1);
        EXPECT_FALSE(at<engine::AudioSource>("Canvas/Fly").is_playing()) << "no click";
        // Several frames pass, so a launch that came late would show as well.
        step(3);
        EXPECT_EQ(scene(), "missions");
        EXPECT_FALSE(Menu_controls::stopMusic);
    }
}

TEST_F(LauncherTest, ALaunchWithNoLevelIsDroppedWithOneWarning) {
    // An aircraft or location outside the tables, or a code that is no launch code.
    const Selection unmatched[] = {
        {std::nullopt, "apache", "moon"}, {std::nullopt, "../apache", "desert"}, {std::nullopt, "", ""}};
    // Each of these presses gets the valid free-flight code 1 and goes through; the names fail
    // only when the launch step looks for the level.
    for (const Selection& s : unmatched) {
        open_menu("Main_menu", 1920, s);
        // The capture begins after the menu has opened, so it counts only the messages of the
        // press and the frames after it.
        engine::LogCapture log;
        press("Fly");
        // Five frames and a single warning show that the request is dropped and not tried again on
        // each frame.
        step(5);
        EXPECT_EQ(scene(), "Main_menu");
        EXPECT_FALSE(simulation_btn::flySimulation);
        EXPECT_TRUE(Menu_controls::stopMusic) << "the press still stops the music";
        EXPECT_EQ(log.count("no level for launch code", engine::LogLevel::warning), 1u) << log.text();
        EXPECT_EQ(Menu_controls::temp_load, "");
    }
    open_menu("Main_menu", 1920, {std::nullopt, "apache", "desert"});
    engine::LogCapture log;
    // No press yields code 0, so the code and the flag are set by hand. The stored aircraft and
    // location are valid, which leaves the code as the only cause of the dropped launch.
    Mission1::mission = 0;
    simulation_btn::flySimulation = true;
    step(3);
    EXPECT_EQ(scene(), "Main_menu");
    EXPECT_FALSE(simulation_btn::flySimulation);
    EXPECT_EQ(log.count("no level for launch code 0", engine::LogLevel::warning), 1u) << log.text();

    // The menu is not locked: a tutorial press still launches.
    press("Tutorial");
    step();
    EXPECT_EQ(scene(), "temp_scene");
}

TEST_F(LauncherTest, TheTutorialPressCountsAndFliesTheAircraftsTutorial) {
    struct Case {
        const char* vehicle;
        int width;
        const char* level;
    };
    const Case cases[] = {{"ch53", 1920, "Level_11_uh60_tutorial"},
                          {"pavehawk", 1920, "Level_11_pavehawk_tutorial"},
                          {"comanche", 1920, "Level_11_uh60_tutorial"},
                          {"v22", 960, "LO_Level_11_v22_tutorial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        open_menu("Main_menu", c.width, {std::nullopt, c.vehicle, "desert"});
        // The count starts at 3, so the 4 expected below shows that one is added to the stored
        // value. It is written after the menu opened, which means the launch works from the
        // current preference.
        engine::Prefs::set_int("tutorial", 3);
        press("Tutorial");
        EXPECT_TRUE(ControlsInfo::flyTutorial);
        EXPECT_TRUE(at<engine::AudioSource>("Canvas/Tutorial").is_playing());
        step();
        EXPECT_EQ(scene(), "temp_scene");
        EXPECT_EQ(Menu_controls::temp_load, c.level);
        EXPECT_EQ(engine::Prefs::get_int("tutorial"), 4);
        // The ch53 shows this best: it flies the uh60 tutorial, yet the ch53 stays stored.
        EXPECT_EQ(engine::Prefs::get_string("vehicle"), c.vehicle) << "a tutorial stores no aircraft";
    }
}

TEST_F(LauncherTest, APendingTutorialCountsEveryFrameUntilTheSwitch) {
    // This replaces the empty loading scene from the set-up.
    content_.scene("temp_scene", R"({"objects": [)");  // broken: the switch never happens
    open_menu("Main_menu", 1920, {std::nullopt, "apache", "desert"});
    engine::LogCapture log;
    press("Tutorial");
    // The tutorial request stays pending while the switch fails, and each frame adds one: three
    // frames take the count from nothing to 3. A working switch ends this after the first frame,
    // hence the single increment in the test above.
    step(3);
    EXPECT_EQ(engine::Prefs::get_int("tutorial"), 3);
    EXPECT_EQ(scene(), "Main_menu");
}

TEST_F(LauncherTest, AMenuUndoesThePauseALevelWasLeftIn) {
    // The world is built without a menu so that the state below can be set first, as a paused
    // level would leave it. Pause, time scale, listener and mode flags are global and survive a
    // scene change; without the menu's reset, time would stand still and the sound stay paused.
    make_world();
    KORVA::Pause_script::pauseValue = true;
    engine::Time::set_time_scale(0);
    engine::AudioListener::set_paused(true);
    engine::AudioListener::set_volume(0.2f);
    KORVA::arcade_btn::flyArcade = true;
    ControlsInfo::freeflight = true;
    load("missions");
    step();
    EXPECT_FALSE(KORVA::Pause_script::pauseValue);
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::is_paused());
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(at<engine::ScreenTexture>("Menu").enabled());
    EXPECT_FALSE(KORVA::arcade_btn::flyArcade);
    EXPECT_FALSE(ControlsInfo::freeflight);
    EXPECT_EQ(Mission1::vehicle, "");  // "uh60" at creation, then the (absent) stored aircraft
    for (const char* button : {"Fly", "Tutorial", "Missions", "Back"})
        EXPECT_TRUE(at<engine::Image>(std::string("Canvas/") + button).enabled()) << button;
    // The scene gives its images no sprite. The names come from the button components' own fields,
    // "simulation" and "backBtn", so this also shows that those components have set up their
    // pictures.
    EXPECT_EQ(at<engine::Image>("Canvas/Fly").sprite.name(), "fly_btn");
    EXPECT_EQ(at<engine::Image>("Canvas/Back").sprite.name(), "back_btn");
}

TEST_F(LauncherTest, NavigationButtonsNeverPickTheNarrowMenus) {
    // The test starts where a narrow choice would be most likely, in a narrow menu on a 960 pixel
    // screen, and still expects the plain scene names.
    open_menu("Main_menu_LO", 960, {});
    engine::LogCapture log;  // the placeholder pictures and clicks of the next menus
    press("Missions");
    EXPECT_TRUE(at<engine::AudioSource>("Canvas/Missions").is_playing());
    step();
    EXPECT_EQ(scene(), "missions");
    // The narrow size is set again before the way back, so the Back button is also tried on a 960
    // pixel screen.
    world().set_screen_size(960, 640);
    step();
    press("Back");
    step();
    EXPECT_EQ(scene(), "Main_menu");
}

TEST_F(LauncherTest, TheHelpOpensOnTheFirstLaunchOnly) {
    // Nothing is stored beforehand, so the menu sees a first launch; opening it shows the help and
    // stores the mark that the next start finds.
    open_menu("Main_menu", 1920, {});
    EXPECT_TRUE(KORVA::help_button::show_help);
    EXPECT_EQ(engine::Prefs::get_int("first_launch_v2"), 1);
    press("Help");
    EXPECT_FALSE(KORVA::help_button::show_help);
    // The help is left open on purpose: the false expected after the reload must then come from
    // the menu's start and not from an earlier press.
    press("Help");
    EXPECT_TRUE(KORVA::help_button::show_help);

    // Loading within the same world keeps the stored mark, and no frame runs before the check, so
    // the help is already closed once the load returns.
    world().load_scene_now("Main_menu");
    EXPECT_FALSE(KORVA::help_button::show_help);
}

}  // namespace
