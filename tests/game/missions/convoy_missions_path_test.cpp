// The convoy missions 22 and 7 and their narrow-screen twins through `heli run`, flown by the test
// pilot from the mission list: through the waypoint volume, every vehicle of the convoys destroyed
// from outside the launchers' zones (with a reload on the pad where the missiles run out), and back
// down on the pad, to the return-to-base and complete banners and the stored result. Checked on the
// trace and the preference file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

struct ConvoyMission {
    const char* level;                // the mission level it flies
    int mission;                      // its number
    std::vector<int> convoys;         // vehicles per convoy, in the rule's order
    const char* script;               // in scripts/flights
    int minutes;                      // the run's length
    int width, height;                // the screen
    std::vector<std::string> scenes;  // the scenes the run visits
};

void PrintTo(const ConvoyMission& m, std::ostream* os) {
    *os << m.level << " at " << m.width << "x" << m.height;
}

std::vector<std::string> vehicle_names(const ConvoyMission& m) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < m.convoys.size(); ++k)
        for (int i = 1; i <= m.convoys[k]; ++i)
            names.push_back("vehicle_" + std::to_string(k + 1) + "_" + std::to_string(i));
    return names;
}

class ConvoyMissionPath : public ::testing::TestWithParam<ConvoyMission> {};

TEST_P(ConvoyMissionPath, DestroysEveryVehicleAndCompletesOnThePad) {
    const ConvoyMission& m = GetParam();
    const std::string n = std::to_string(m.mission);
    const std::string rule = "Complete_mission_" + n;
    const std::vector<std::string> vehicles = vehicle_names(m);
    std::string fields =
        "scene,helicopter_script.crashedHelicopter,target_waypoint.waypoint_nr,"
        "target_waypoint.waypoint1_reached,target_waypoint.waypoint2_reached," +
        rule + ".splneno," + rule +
        ".complete,Refuel_Script.inRefuelCollider,Mission_complete.screen_texture,"
        "Mission_complete.missionComplete,Return_to_base.screen_texture,rocket_radius.inRadius";
    for (const std::string& v : vehicles) fields += "," + v + ".active";

    const test::StoredRun run =
        test::mission_list_run(m.script, 25 * 60 * m.minutes, m.width, m.height, fields);
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), m.scenes);
    const std::size_t level = test::first_row(t, "scene", m.level);
    ASSERT_LT(level, t.rows.size());
    std::size_t end = level;
    for (; end < t.rows.size() && t.cell(end, "scene") == m.level; ++end) {
        ASSERT_EQ(t.number(end, "helicopter_script.crashedHelicopter"), 0) << "row " << end;
        ASSERT_EQ(t.number(end, "rocket_radius.inRadius"), 0)
            << "attacked from outside the launchers' zones, row " << end;
    }

    // The waypoint volume completes step 1.
    const std::size_t volume = test::first_row(t, "target_waypoint.waypoint1_reached", "1", level);
    ASSERT_LT(volume, end);
    EXPECT_EQ(t.number(volume - 1, "target_waypoint.waypoint_nr"), 1);
    EXPECT_EQ(t.number(volume, "target_waypoint.waypoint_nr"), 2);

    // The objective is met in the frame the last vehicle is gone, and only then: step 2.
    const std::size_t met = test::first_row(t, rule + ".splneno", "1", level);
    ASSERT_LT(met, end);
    EXPECT_GT(met, volume);
    for (const std::string& v : vehicles) {
        EXPECT_EQ(t.cell(level, v + ".active"), "1") << v << " stands when the level starts";
        EXPECT_EQ(t.cell(met, v + ".active"), "") << v << " is destroyed";
    }
    bool one_left = false;
    for (const std::string& v : vehicles) one_left = one_left || t.cell(met - 1, v + ".active") == "1";
    EXPECT_TRUE(one_left) << "the objective waits for the last vehicle";
    EXPECT_EQ(t.number(met, "target_waypoint.waypoint2_reached"), 1);
    EXPECT_EQ(t.number(met - 1, "target_waypoint.waypoint_nr"), 2);
    EXPECT_EQ(t.number(met, "target_waypoint.waypoint_nr"), 3);

    // The return-to-base banner comes up 2 s later.
    EXPECT_EQ(t.number(met, "Return_to_base.screen_texture"), 0);
    const std::size_t return_banner = test::first_row(t, "Return_to_base.screen_texture", "1", level);
    EXPECT_NEAR(static_cast<double>(return_banner - met), 2 * 25, 2) << "2 s after the objective";

    // Complete only back on the pad, after the objective; the result banner 2 s later.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, end);
    EXPECT_GT(complete, met);
    for (std::size_t r = met; r < complete; ++r)
        ASSERT_EQ(t.number(r, "Refuel_Script.inRefuelCollider"), 0)
            << "complete at once on the pad, row " << r;
    EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 1);
    EXPECT_EQ(t.number(complete, "Mission_complete.missionComplete"), 1);
    const std::size_t banner = test::first_row(t, "Mission_complete.screen_texture", "1", complete);
    EXPECT_NEAR(static_cast<double>(banner - complete), 2 * 25, 2) << "the banner 2 s after completion";
    EXPECT_GE(end, banner) << "a tap on the banner, once it is up, leaves the level";

    const nlohmann::json& prefs = run.stored;
    EXPECT_EQ(prefs["int"].value("level" + n, 0), 1);
    EXPECT_EQ(prefs["int"].value("mission_complete", -1), m.mission);
}

std::vector<std::string> from_list(const char* list, const char* level) {
    return {list, "temp_scene", level, "temp_scene_menu", list};
}
std::vector<std::string> from_narrow_list(const char* level) {
    return {"missions", "temp_scene", level, "temp_scene_menu", "missions_LO"};
}

INSTANTIATE_TEST_SUITE_P(
    Missions, ConvoyMissionPath,
    ::testing::Values(
        ConvoyMission{
            "mission22", 22, {6}, "mission22.json", 5, 1920, 1080, from_list("missions", "mission22")},
        ConvoyMission{
            "LO_mission22", 22, {6}, "mission22.json", 5, 960, 640, from_narrow_list("LO_mission22")},
        ConvoyMission{
            "mission7", 7, {8, 8}, "mission7.json", 13, 1920, 1080, from_list("missions", "mission7")},
        ConvoyMission{
            "LO_mission7", 7, {8, 8}, "mission7.json", 13, 960, 640, from_narrow_list("LO_mission7")}),
    [](const ::testing::TestParamInfo<ConvoyMission>& info) {
        return std::string(info.param.level) + (info.param.width == 960 ? "_narrow" : "");
    });

}  // namespace
