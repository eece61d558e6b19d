// Missions 0 and 29 and their narrow-screen twins: from launch through the waypoint volumes in order and
// back down on the pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission_paths.h"
#include "support/text_helpers.h"

namespace {

struct WaypointMission {
    int volumes;  // waypoint volumes flown through
};

std::string fields(const WaypointMission& m) {
    std::string out = "target_waypoint.waypoint_nr";
    for (int k = 1; k <= m.volumes; ++k) out += ",target_waypoint.waypoint" + std::to_string(k) + "_reached";
    return out;
}

void check(const WaypointMission& m, const test::MissionPath& row, const test::StoredRun& run,
           std::size_t level, std::size_t) {
    const test::Csv& t = run.trace;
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
    // Complete only after the last volume; a real flight, not a hop.
    const std::string rule = "Complete_mission_" + std::to_string(row.mission);
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    EXPECT_GT(complete, previous);
    EXPECT_GT(static_cast<double>(complete - level), 60 * 25) << "the mission takes a minute or more to fly";
}

test::MissionPath row(const char* scene, const char* level, int mission, int volumes, const char* script,
                      int width, int height, std::vector<std::string> scenes) {
    const WaypointMission m{volumes};
    test::MissionPath p;
    p.name = level;
    p.level = level;
    p.mission = mission;
    p.script = script;
    p.frames = 25 * 330;
    p.width = width;
    p.height = height;
    p.scene = scene;
    p.vehicle = "uh60";  // stored before the run (a launch from the list stores its own)
    p.scenes = std::move(scenes);
    p.fields = fields(m);
    p.check = [m, p](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, p, run, l, e); };
    return p;
}

}  // namespace

namespace test {

std::vector<MissionPath> waypoint_paths() {
    // Mission 0 is loaded directly: the banner's tap takes the way back to the mission list.
    return {row("mission0", "mission0", 0, 2, "mission0.json", 1920, 1080,
                {"mission0", "temp_scene_menu", "missions"}),
            row("LO_mission0", "LO_mission0", 0, 2, "mission0.json", 960, 640,
                {"LO_mission0", "temp_scene_menu", "missions_LO"}),
            row("missions", "mission29", 29, 3, "mission29.json", 1920, 1080, list_visits("mission29")),
            row("missions", "LO_mission29", 29, 3, "mission29.json", 960, 640,
                list_visits("LO_mission29", "missions_LO"))};
}

}  // namespace test
