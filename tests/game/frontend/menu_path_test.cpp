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
    EXPECT_EQ(t.number(20, "Fly_control.chopper"), 0);
    EXPECT_EQ(t.number(40, "Fly_control.chopper"), 1);
    EXPECT_EQ(t.number(70, "Fly_control.chopper"), 2);
    EXPECT_EQ(t.cell(70, "Mission1.location"), "tropical");
    EXPECT_EQ(t.cell(120, "Mission1.location"), "mountains");

    // Paused at 9 s, resumed at 10 s, paused at 11 s and quit at 12 s.
    const std::size_t level = test::first_row(t, "scene", "Level_9_apache");
    EXPECT_EQ(t.cell(level, "Menu_controls.temp_load"), "Level_9_apache");
    EXPECT_EQ(t.number(224, "Pause_script.pauseValue"), 0);
    EXPECT_EQ(t.number(230, "Pause_script.pauseValue"), 1);
    EXPECT_EQ(t.number(255, "Pause_script.pauseValue"), 0);
    EXPECT_EQ(t.number(290, "Pause_script.pauseValue"), 1);
    std::size_t back = level;
    while (back < t.rows.size() && t.cell(back, "scene") != "Main_menu") ++back;
    ASSERT_LT(back + 1, t.rows.size());
    EXPECT_EQ(t.number(back + 1, "Pause_script.pauseValue"), 0) << "the menu undoes the pause it was left in";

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
