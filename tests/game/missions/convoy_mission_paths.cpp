// The convoy missions 22 and 7 and their narrow-screen twins: through the waypoint volume, every vehicle
// of the convoys destroyed from outside the launchers' zones (with a reload on the pad where the missiles
// run out), and back down on the pad, with the return-to-base banner between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission_paths.h"
#include "support/text_helpers.h"

namespace {

struct ConvoyMission {
    const char* level;         // the mission level it flies
    int mission;               // its number
    std::vector<int> convoys;  // vehicles per convoy, in the rule's order
    const char* script;        // in scripts/flights
    int minutes;               // the run's length
    int width, height;         // the screen
    const char* list;          // the mission list the way back leads to
};

std::vector<std::string> vehicle_names(const ConvoyMission& m) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < m.convoys.size(); ++k)
        for (int i = 1; i <= m.convoys[k]; ++i)
            names.push_back("vehicle_" + std::to_string(k + 1) + "_" + std::to_string(i));
    return names;
}

std::string fields(const ConvoyMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::string out =
        "target_waypoint.waypoint_nr,target_waypoint.waypoint1_reached,target_waypoint.waypoint2_reached," +
        rule + ".splneno,Return_to_base.screen_texture,rocket_radius.inRadius";
    for (const std::string& v : vehicle_names(m)) out += "," + v + ".active";
    return out;
}

void check(const ConvoyMission& m, const test::StoredRun& run, std::size_t level, std::size_t end) {
    const test::Csv& t = run.trace;
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    const std::vector<std::string> vehicles = vehicle_names(m);
    for (std::size_t r = level; r < end; ++r)
        ASSERT_EQ(t.number(r, "rocket_radius.inRadius"), 0)
            << "attacked from outside the launchers' zones, row " << r;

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

    // Complete only back on the pad, after the objective: at once as it lands there.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, end);
    EXPECT_GT(complete, met);
    for (std::size_t r = met; r < complete; ++r)
        ASSERT_EQ(t.number(r, "Refuel_Script.inRefuelCollider"), 0)
            << "complete at once on the pad, row " << r;
}

test::MissionPath row(const ConvoyMission& m) {
    test::MissionPath p;
    p.name = p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(25 * 60 * m.minutes);
    p.width = m.width;
    p.height = m.height;
    p.scenes = test::list_visits(m.level, m.list);
    p.fields = fields(m);
    p.check = [m](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, run, l, e); };
    return p;
}

}  // namespace

namespace test {

std::vector<MissionPath> convoy_paths() {
    return {row({"mission22", 22, {6}, "mission22.json", 5, 1920, 1080, "missions"}),
            row({"LO_mission22", 22, {6}, "mission22.json", 5, 960, 640, "missions_LO"}),
            row({"mission7", 7, {8, 8}, "mission7.json", 13, 1920, 1080, "missions"}),
            row({"LO_mission7", 7, {8, 8}, "mission7.json", 13, 960, 640, "missions_LO"})};
}

}  // namespace test
