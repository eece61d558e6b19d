// Missions 0 and 29 and their narrow-screen twins through `heli run`, flown by the test pilot: from
// launch through the waypoint volumes in order and back down on the pad, to the complete banner and
// the stored result. Checked on the trace and the preference file.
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

struct WaypointMission {
    const char* scene;                // where the run starts
    const char* level;                // the mission level it flies
    int mission;                      // its number
    int volumes;                      // waypoint volumes flown through
    const char* script;               // in scripts/flights
    const char* vehicle;              // stored before the run (a launch from the list stores its own)
    int width, height;                // the screen
    std::vector<std::string> scenes;  // the scenes the run visits
};

void PrintTo(const WaypointMission& m, std::ostream* os) {
    *os << m.level << " at " << m.width << "x" << m.height;
}

class WaypointMissionPath : public ::testing::TestWithParam<WaypointMission> {};

TEST_P(WaypointMissionPath, FliesThroughTheVolumesInOrderAndCompletesOnThePad) {
    const WaypointMission& m = GetParam();
    const std::string n = std::to_string(m.mission);
    const std::string rule = "Complete_mission_" + n;
    std::string fields = "scene,helicopter_script.crashedHelicopter,target_waypoint.waypoint_nr," + rule +
                         ".complete,Refuel_Script.inRefuelCollider,Mission_complete.screen_texture,"
                         "Mission_complete.missionComplete";
    for (int k = 1; k <= m.volumes; ++k)
        fields += ",target_waypoint.waypoint" + std::to_string(k) + "_reached";

    heli::RunOptions o;
    o.scene = m.scene;
    o.frames = 25 * 330;
    o.screen_width = m.width;
    o.screen_height = m.height;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/" + m.script;
    o.trace_fields = fields;
    const test::StoredRun run =
        test::stored_run(o, std::string(R"({"string": {"vehicle": ")") + m.vehicle + "\"}}");
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), m.scenes);
    const std::size_t level = test::first_row(t, "scene", m.level);
    ASSERT_LT(level, t.rows.size());
    for (std::size_t r = level; r < t.rows.size() && t.cell(r, "scene") == m.level; ++r)
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << "row " << r;

    // Each volume completes its step in turn: the cursor moves on from K to K + 1.
    std::size_t previous = level;
    for (int k = 1; k <= m.volumes; ++k) {
        const std::string flag = "target_waypoint.waypoint" + std::to_string(k) + "_reached";
        const std::size_t reached = test::first_row(t, flag, "1", level);
        ASSERT_LT(reached, t.rows.size()) << flag;
        EXPECT_GT(reached, previous) << "volume " << k << " after volume " << k - 1;
        EXPECT_EQ(t.number(reached - 1, "target_waypoint.waypoint_nr"), k);
        EXPECT_EQ(t.number(reached, "target_waypoint.waypoint_nr"), k + 1);
        previous = reached;
    }

    // Complete only back on the pad, after the last volume; a real flight, not a hop.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, t.rows.size());
    EXPECT_GT(complete, previous);
    EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 1);
    EXPECT_EQ(t.number(complete, "Mission_complete.missionComplete"), 1);
    EXPECT_GT(static_cast<double>(complete - level), 60 * 25) << "the mission takes a minute or more to fly";

    const std::size_t banner = test::first_row(t, "Mission_complete.screen_texture", "1", complete);
    EXPECT_NEAR(static_cast<double>(banner - complete), 2 * 25, 2) << "the banner 2 s after completion";
    EXPECT_GT(test::first_row(t, "scene", "temp_scene_menu", complete), banner)
        << "a tap on the banner, once it is up, leaves the level";

    const nlohmann::json& prefs = run.stored;
    EXPECT_EQ(prefs["int"].value("level" + n, 0), 1);
    EXPECT_EQ(prefs["int"].value("mission_complete", -1), m.mission);
}

// A level loaded directly: the banner's tap takes the way back to the mission list.
std::vector<std::string> direct(const char* level, const char* list = "missions") {
    return {level, "temp_scene_menu", list};
}
std::vector<std::string> from_list(const char* list, const char* level) {
    return {list, "temp_scene", level, "temp_scene_menu", list};
}

INSTANTIATE_TEST_SUITE_P(
    Missions, WaypointMissionPath,
    ::testing::Values(WaypointMission{"mission0", "mission0", 0, 2, "mission0.json", "uh60", 1920, 1080,
                                      direct("mission0")},
                      WaypointMission{"LO_mission0", "LO_mission0", 0, 2, "mission0.json", "uh60", 960, 640,
                                      direct("LO_mission0", "missions_LO")},
                      WaypointMission{"missions", "mission29", 29, 3, "mission29.json", "uh60", 1920, 1080,
                                      from_list("missions", "mission29")},
                      WaypointMission{
                          "missions",
                          "LO_mission29",
                          29,
                          3,
                          "mission29.json",
                          "uh60",
                          960,
                          640,
                          {"missions", "temp_scene", "LO_mission29", "temp_scene_menu", "missions_LO"}}),
    [](const ::testing::TestParamInfo<WaypointMission>& info) {
        return std::string(info.param.level) + (info.param.width == 960 ? "_narrow" : "");
    });

}  // namespace
