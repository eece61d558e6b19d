// The loading scene with its progress bar, the return scene's menu choice, the way back from a level
// (the pause menu's quit), the restart after a crash and a level that does not exist.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/frontend/boot.h"
#include "game/frontend/launcher.h"
#include "game/frontend/loading.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Menu_controls;

// The loader refers to its screen and its bar by name or path, so renaming an object here means
// changing the reference too. The screen starts inactive because the test checks that the loader
// is what turns it on.
const char* const loading_scene = R"({"objects": [
    {"name": "Loader", "components": [{"type": "temp_scene", "loadingScreen": "LoadingScreen", "slider": "Canvas/Bar"}]},
    {"name": "LoadingScreen", "active": false},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]}]})";

const char* const return_scene =
    R"({"objects": [{"name": "Return", "components": [{"type": "temp_scene_menu"}]}]})";

// A level with the pause menu's quit button; a mission level also carries "mission_GO".
std::string level_scene(bool mission) {
    // The marker is a bare object with no components; its name alone makes the level a mission. It
    // carries its own comma so that the list parses with and without it.
    return std::string(R"({"objects": [)") + (mission ? R"({"name": "mission_GO"},)" : "") +
           R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Quit", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Quit_BTN"}]}, {"type": "GUI_guit", "guiQuit": "quit_btn"}]}]}]})";
}

TEST(LoadingBar, ShowsTheProgressOverNineTenthsClampedToFull) {
    // The bar is progress divided by 0.9 and then held between 0 and 1: 0.45 gives 0.5, 1.0 would
    // give 1.11 and is cut to 1, and -0.1 is raised to 0.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},        {0.3f, 1.0f / 3.0f}, {0.45f, 0.5f},
                                             {0.6f, 2.0f / 3.0f}, {0.9f, 1.0f},        {1.0f, 1.0f},
                                             {-0.1f, 0.0f}};
    for (const auto& [progress, bar] : cases)
        EXPECT_NEAR(KORVA::loading_bar_value(progress), bar, 1e-6f) << progress;
}

TEST(ReturnMenu, FreeFlightPicksTheMainMenuAndNarrowScreensTheLowResolutionMenus) {
    struct Case {
        int freeflight;
        int width;
        bool low_res;
        const char* menu;
    };
    // Only a stored value of exactly 1 means free flight, so 2 and -1 lead to the missions menu
    // just as 0 does. Widths below 1000 take the _LO menu, with 1000 itself still on the full one,
    // and the low-resolution flag forces _LO even at 2048.
    const Case cases[] = {
        {1, 1920, false, "Main_menu"},   {1, 1000, false, "Main_menu"},   {1, 999, false, "Main_menu_LO"},
        {1, 960, false, "Main_menu_LO"}, {1, 2048, true, "Main_menu_LO"}, {0, 1024, false, "missions"},
        {0, 1000, false, "missions"},    {0, 999, false, "missions_LO"},  {0, 960, false, "missions_LO"},
        {0, 980, false, "missions_LO"},  {0, 1920, true, "missions_LO"},  {2, 1920, false, "missions"},
        {-1, 1920, false, "missions"}};
    for (const Case& c : cases)
        EXPECT_EQ(KORVA::return_menu_scene(c.freeflight, c.width, c.low_res), c.menu)
            << c.freeflight << " " << c.width << " " << c.low_res;
}

class LoadingTest : public test::WorldTest {
  protected:
    // The levels' placeholder pictures, compiled while the tests run.
    engine::LogCapture log_;

    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("temp_scene", loading_scene);
        content_.scene("temp_scene_menu", return_scene);
        // The menus hold nothing but a marker object, since these tests only ask which scene is
        // active.
        for (const char* menu : {"Main_menu", "missions", "Main_menu_LO", "missions_LO"})
            content_.scene(menu, R"({"objects": [{"name": "MenuMarker"}]})");
        // Two levels with the mission marker, one of them under an LO_ name, and one without it;
        // the quit and restart tests depend on this split.
        content_.scene("mission12", level_scene(true));
        content_.scene("LO_mission12", level_scene(true));
        content_.scene("Level_9_apache", level_scene(false));
    }
    std::string scene() const { return world_->active_scene(); }
    // Steps until the scene is `name`, at most `frames` frames; the frames taken.
    int step_until(const std::string& name, int frames = 20) {
        // The step comes before the check, so the result is at least 1 on success. The -1 for
        // running out of frames fails both the exact comparisons and the "greater than 0" ones.
        for (int i = 1; i <= frames; ++i) {
            step();
            if (scene() == name) return i;
        }
        return -1;
    }
    void quit() { world().find("Canvas/Quit")->get_component<engine::Button>()->click(); }
};

TEST_F(LoadingTest, TheLoadingSceneFillsTheBarAndThenShowsTheLevel) {
    make_world();
    Menu_controls::temp_load = "Level_9_apache";
    load("temp_scene");
    EXPECT_FALSE(world().find_any("LoadingScreen")->active_self());
    std::vector<float> bar;
    // The reference belongs to the loading scene's own object, so it is used only before the level
    // replaces that scene. The listener is added ahead of the first step so that it misses no
    // change, and it writes to a vector that outlives the scene.
    auto& slider = *world().find("Canvas/Bar")->get_component<engine::Slider>();
    slider.add_value_changed_listener([&bar](float v) { bar.push_back(v); });

    step();
    EXPECT_TRUE(world().find_any("LoadingScreen")->active_self());
    EXPECT_EQ(scene(), "temp_scene");
    EXPECT_EQ(world().find("Loader")->get_component<KORVA::temp_scene>()->scene, "Level_9_apache");
    // With the step above, the switch comes on the fourth frame after loading.
    EXPECT_EQ(step_until("Level_9_apache"), 3);
    // The engine reports 0.3, 0.6 and 0.9 before the switch; the bar is full at 0.9.
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_NEAR(bar[0], 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(bar[1], 2.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bar[2], 1.0f);
}

TEST_F(LoadingTest, LoadLevelLoadsTheStoredNameNotItsArgument) {
    make_world();
    // The stored name and the argument differ on purpose and both levels exist, so reaching
    // mission12 shows which of the two was used.
    Menu_controls::temp_load = "mission12";
    load("temp_scene");
    world().find("Loader")->get_component<KORVA::temp_scene>()->LoadLevel("Level_9_apache");
    EXPECT_GT(step_until("mission12"), 0);
}

TEST_F(LoadingTest, AMissingLevelGoesBackToTheMenu) {
    make_world();
    Menu_controls::temp_load = "Level_99_nothing";
    engine::LogCapture log;
    ASSERT_TRUE(world().load_scene_now("temp_scene"));
    step();
    EXPECT_TRUE(log.contains("Level_99_nothing", engine::LogLevel::error)) << log.text();
    // The failed load takes the same way back as a quit, which writes the preference. That 1 is
    // why the next check waits for Main_menu and not for missions.
    EXPECT_EQ(engine::Prefs::get_int("freeflight"), 1) << "the loading scene carries no mission marker";
    EXPECT_EQ(step_until("Main_menu"), 4);  // through the return scene
}

TEST_F(LoadingTest, TheWayBackChoosesTheMenuFromFreeflightAndTheWidth) {
    struct Case {
        std::optional<int> freeflight;
        int width;
        bool low_res;
        const char* menu;
    };
    // A preference that was never written acts like 0 and leads to the missions menus.
    const Case cases[] = {{1, 1000, false, "Main_menu"},
                          {1, 999, false, "Main_menu_LO"},
                          {0, 1000, false, "missions"},
                          {0, 999, false, "missions_LO"},
                          {0, 960, false, "missions_LO"},
                          {std::nullopt, 1920, false, "missions"},
                          {std::nullopt, 960, false, "missions_LO"},
                          {1, 1920, true, "Main_menu_LO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeflight.value_or(-1)) + " " + std::to_string(c.width));
        make_world({.screen_width = c.width});
        if (c.freeflight) engine::Prefs::set_int("freeflight", *c.freeflight);
        // Set in every case, not just the low-resolution one, and before the load, because the
        // return scene has already chosen its menu when load comes back.
        KORVA::Resolution_script::lowRes = c.low_res;
        load("temp_scene_menu");
        EXPECT_EQ(world().find("Return")->get_component<KORVA::temp_scene_menu>()->scene, c.menu);
        EXPECT_GT(step_until(c.menu), 0);
    }
}

TEST_F(LoadingTest, QuittingStoresWhetherTheLevelWasAMissionAndClearsTheCrash) {
    struct Case {
        const char* level;
        int width;
        int freeflight;
        const char* menu;
    };
    // For example, Level_9_apache has no marker, so quitting stores 1, and a width of 980 is below
    // 1000, which together give Main_menu_LO.
    const Case cases[] = {{"mission12", 1024, 0, "missions"},
                          {"mission12", 999, 0, "missions_LO"},
                          {"mission12", 960, 0, "missions_LO"},
                          {"Level_9_apache", 1920, 1, "Main_menu"},
                          {"Level_9_apache", 980, 1, "Main_menu_LO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.width));
        make_world({.screen_width = c.width});
        load(c.level);
        step();
        // Both flags are raised so that the quit has something to act on: it must lower the crash
        // and leave the pause alone.
        KORVA::helicopter_script::crashedHelicopter = true;
        KORVA::Pause_script::pauseValue = true;
        quit();
        // Read before the next step: the click itself stores the preference, ahead of the scene
        // change that relies on it.
        EXPECT_EQ(engine::Prefs::get_int("freeflight"), c.freeflight);
        EXPECT_FALSE(KORVA::helicopter_script::crashedHelicopter);
        EXPECT_TRUE(KORVA::Pause_script::pauseValue) << "the menus clear the pause, not the quit";
        step();
        EXPECT_EQ(scene(), "temp_scene_menu");
        EXPECT_GT(step_until(c.menu), 0);
    }
}

TEST_F(LoadingTest, AMissionMarkerLeftFromAnEarlierLevelCountsAsNone) {
    make_world();
    load("mission12");
    step();
    ASSERT_TRUE(KORVA::GUI_guit::mission_GO);
    // The new scene has no mission_GO object. The way back must therefore go by whether the marker
    // still exists, not by whether some level once set it, or a free flight after a mission would
    // return to the missions menu.
    ASSERT_TRUE(world().load_scene_now("Main_menu"));
    KORVA::way_back();
    EXPECT_EQ(engine::Prefs::get_int("freeflight"), 1);
}

TEST_F(LoadingTest, ARestartReloadsTheLevelUnderItsOwnName) {
    // The LO_ name must come through whole: the restart stores the active level's name as it is,
    // without adding or removing the prefix.
    for (const char* level : {"mission12", "LO_mission12"}) {
        make_world();
        load(level);
        step();
        KORVA::restart_level();
        EXPECT_EQ(Menu_controls::temp_load, level);
        step();
        EXPECT_EQ(scene(), "temp_scene");
        EXPECT_GT(step_until(level), 0);
    }
}

}  // namespace
