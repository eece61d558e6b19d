// A player's path through the front end, run through `heli run` from the boot scene and checked on
// the trace and on the preference file it leaves behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr const char* kFields =
    "scene,Fly_control.chopper,Mission1.location,Menu_controls.temp_load,Pause_script.pauseValue";

class MenuPathTest : public ::testing::Test {
  protected:
    test::Csv run(const std::string& script, int frames, int width, int height) {
        scratch_.file("prefs.json", "{}");
        heli::RunOptions o;
        o.scene = "Boot";
        o.frames = static_cast<std::uint64_t>(frames);
        o.screen_width = width;
        o.screen_height = height;
        o.input = script;
        o.prefs = (scratch_.root() / "prefs.json").string();
        o.trace_fields = kFields;
        return test::scripted_run(o);
    }
    nlohmann::json prefs() const {
        return nlohmann::json::parse(test::read_file(scratch_.root() / "prefs.json"));
    }

    test::ScratchContent scratch_;
};

TEST_F(MenuPathTest, FromBootThroughTheCarouselsToAFreeFlightAndBackToTheMainMenu) {
    const test::Csv t = run(HELI_FLIGHTS_DIR "/menu_path.json", 350, 1920, 1080);
    ASSERT_EQ(t.rows.size(), 350u);

    EXPECT_EQ(test::visits(t, "scene"), (std::vector<std::string>{"Main_menu", "temp_scene", "Level_9_apache",
                                                                  "temp_scene_menu", "Main_menu"}))
        << "the boot scene gives way to the main menu after its first frame";

    // Two flicks of the aircraft carousel, one page each; the slow location drag settles on the
    // nearest page.
    const std::size_t menu = test::first_row(t, "scene", "Main_menu");
    const std::size_t level = test::first_row(t, "scene", "Level_9_apache");
    EXPECT_EQ(test::visits(t, "Fly_control.chopper", menu, level), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(
        test::visits(t, "Mission1.location", test::first_row(t, "Mission1.location", "tropical"), level),
        (std::vector<std::string>{"tropical", "mountains"}));
    EXPECT_EQ(t.cell(level, "Menu_controls.temp_load"), "Level_9_apache");

    // In the level: paused, resumed, paused again and quit; the menu undoes the pause it was left in.
    const std::size_t back = test::first_row(t, "scene", "temp_scene_menu", level);
    EXPECT_EQ(test::visits(t, "Pause_script.pauseValue", level, back),
              (std::vector<std::string>{"0", "1", "0", "1"}));
    const std::size_t again = test::first_row(t, "scene", "Main_menu", back);
    ASSERT_LT(again + 1, t.rows.size());
    EXPECT_EQ(t.number(again + 1, "Pause_script.pauseValue"), 0);

    const nlohmann::json p = prefs();
    EXPECT_EQ(p["string"]["vehicle"], "apache");
    EXPECT_EQ(p["string"]["location"], "mountains");
    EXPECT_EQ(p["int"]["freeflight"], 1);
    EXPECT_EQ(p["int"]["first_launch_v2"], 1);
    EXPECT_EQ(p["int"]["startCount"], 1);
}

TEST_F(MenuPathTest, ANarrowScreenFliesTheLowResolutionLevelAndComesBackToTheNarrowMenu) {
    // The carousels' buttons this time; the navigation buttons never pick the narrow menus.
    scratch_.file("path.json", R"({"events": [
        {"at": 1, "click": "Chopper_carousel_next"}, {"at": 2, "click": "Chopper_carousel_next"},
        {"at": 3, "click": "Location_carousel_next"}, {"at": 4, "click": "Fly"},
        {"at": 6, "click": "Pause_btn"}, {"at": 7, "click": "Quit"},
        {"at": 9, "click": "Missions"}, {"at": 10, "click": "Back"}]})");
    const test::Csv t = run((scratch_.root() / "path.json").string(), 275, 960, 640);
    EXPECT_EQ(test::visits(t, "scene"),
              (std::vector<std::string>{"Main_menu", "temp_scene", "LO_Level_9_apache", "temp_scene_menu",
                                        "Main_menu_LO", "missions", "Main_menu"}));
    const nlohmann::json p = prefs();
    EXPECT_EQ(p["string"]["vehicle"], "apache");
    EXPECT_EQ(p["string"]["location"], "mountains");
    EXPECT_EQ(p["string"]["mission"], "0") << "the mission carousel stores its page as soon as it shows";
}

}  // namespace
