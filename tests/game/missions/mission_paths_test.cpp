// Every shipped mission through `heli run`, flown by the test pilot from the mission list (mission 0,
// which has no entry there, from its level) to its complete banner and the stored result, with each
// family's own checks. Checked on the trace and the preference file.
#include "mission_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "support/text_helpers.h"

namespace test {

// The start is fixed as "missions"; `list` changes only where the run ends. For "LO_mission11" and
// "missions_LO" the visits are missions, temp_scene, LO_mission11, temp_scene_menu, missions_LO.
std::vector<std::string> list_visits(const std::string& level, const std::string& list) {
    return {"missions", "temp_scene", level, "temp_scene_menu", list};
}

// Gathers the rows of the families named in the loop; a new family is flown only once it is added
// there. Both the parameterised suite and the table test at the end call this, so they see the
// same rows.
std::vector<MissionPath> mission_paths() {
    std::vector<MissionPath> all;
    for (auto family : {waypoint_paths, troop_paths, rescue_paths, ship_paths, convoy_paths, mission8_paths,
                        prop_paths, squad_paths, strike_paths, boat_paths, escort_paths, radar_paths}) {
        std::vector<MissionPath> rows = family();
        all.insert(all.end(), rows.begin(), rows.end());
    }
    // Stable: a family lists each mission before its twins.
    std::stable_sort(all.begin(), all.end(),
                     [](const MissionPath& a, const MissionPath& b) { return a.mission < b.mission; });
    return all;
}

// Must stay in the namespace of MissionPath, where gtest finds it by argument-dependent lookup.
// Otherwise a failing row would be printed as raw bytes.
void PrintTo(const MissionPath& m, std::ostream* os) {
    *os << m.name << " (" << m.script << " at " << m.width << "x" << m.height << ")";
}

}  // namespace test

namespace {

// The shared fields and the row's, each once.
std::string trace_fields(const test::MissionPath& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::stringstream all("scene,helicopter_script.crashedHelicopter," + rule +
                          ".complete,Refuel_Script.inRefuelCollider,Mission_complete.screen_texture,"
                          "Mission_complete.missionComplete" +
                          (m.fields.empty() ? "" : "," + m.fields));
    // A family may name a field that is already shared: "scene,A.b" adds only A.b. Fields keep the
    // order of their first appearance, and empty pieces, as from a doubled comma, are dropped.
    std::set<std::string> seen;
    std::string out, field;
    while (std::getline(all, field, ','))
        if (!field.empty() && seen.insert(field).second) out += (out.empty() ? "" : ",") + field;
    return out;
}

// A row that starts on the list with no stored vehicle goes through the shared list run. Another
// start scene or a vehicle needs its own options and preferences.
test::StoredRun fly(const test::MissionPath& m) {
    if (m.scene == "missions" && m.vehicle.empty())
        return test::mission_list_run(m.script, m.frames, m.width, m.height, trace_fields(m));
    heli::RunOptions o;
    o.scene = m.scene;
    o.frames = m.frames;
    o.screen_width = m.width;
    o.screen_height = m.height;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/" + m.script;
    o.trace_fields = trace_fields(m);
    // The vehicle name is pasted into the JSON unescaped, so it must hold no quotes or
    // backslashes. A vehicle "X" gives {"string": {"vehicle": "X"}}.
    return test::stored_run(o, m.vehicle.empty() ? "{}" : R"({"string": {"vehicle": ")" + m.vehicle + "\"}}");
}

class MissionPath : public ::testing::TestWithParam<test::MissionPath> {};

TEST_P(MissionPath, FliesTheMissionToItsCompleteBannerAndStoresTheResult) {
    const test::MissionPath& m = GetParam();
    const std::string n = std::to_string(m.mission);
    const std::string rule = "Complete_mission_" + n;
    const test::StoredRun run = fly(m);
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), m.scenes);
    const std::size_t level = test::first_row(t, "scene", m.level);
    ASSERT_LT(level, t.rows.size());
    // Ends one past the level's unbroken stretch of rows: with the level on rows 100 to 899, level
    // is 100 and end is 900.
    std::size_t end = level;
    while (end < t.rows.size() && t.cell(end, "scene") == m.level) ++end;
    for (std::size_t r = level; r < end; ++r)
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << "row " << r;

    // Complete once, after the level starts; on the pad unless the row says otherwise.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, end);
    // The flag has to be seen rising inside the level. This also keeps complete - 1, read next, on
    // a row of the level.
    ASSERT_GT(complete, level);
    EXPECT_EQ(t.number(complete - 1, rule + ".complete"), 0);
    // A row with on_pad false only drops this check; it does not demand that the aircraft be off
    // the pad.
    if (m.on_pad) {
        EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 1);
    }
    EXPECT_EQ(t.number(complete, "Mission_complete.missionComplete"), 1);

    // The banner 2 s later; only a tap on it, once it is up, leaves the level.
    const std::size_t banner = test::first_row(t, "Mission_complete.screen_texture", "1", complete);
    // At 25 rows a second the banner is due 50 rows after completion, and 48 to 52 pass.
    EXPECT_NEAR(static_cast<double>(banner - complete), 2 * 25, 2) << "the banner 2 s after completion";
    // end equals the row count when the trace stops while still in the level, which means that the
    // way back was never taken.
    EXPECT_LT(end, t.rows.size()) << "the level is left";
    EXPECT_GT(end, banner) << "a tap on the banner, once it is up, leaves the level";

    // A preference file without an "int" section becomes an empty object, so the lookups below
    // fall back to their defaults and fail as plain expectations.
    const nlohmann::json ints = run.stored.value("int", nlohmann::json::object());
    EXPECT_EQ(ints.value("level" + n, 0), 1);
    // The default is -1 because 0 is a real mission: with 0, a run of mission 0 that stored
    // nothing would pass.
    EXPECT_EQ(ints.value("mission_complete", -1), m.mission);

    // Runs last, once the asserts above have established that level and end bound a real stretch
    // of rows.
    if (m.check) m.check(run, level, end);
}

// gtest evaluates the table when it registers the tests in InitGoogleTest, after static
// initialisation, so families may build their rows from namespace-scope constants in their own
// files.
INSTANTIATE_TEST_SUITE_P(Missions, MissionPath, ::testing::ValuesIn(test::mission_paths()),
                         [](const ::testing::TestParamInfo<test::MissionPath>& info) {
                             // The row's name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must be unique.
                             return info.param.name;
                         });

// Checks the table without flying anything: a mission dropped from its family, a reused name or a
// row without checks shows up here.
TEST(MissionPathTable, FliesEveryMissionAndNamesEachRowOnce) {
    std::set<int> missions;
    std::set<std::string> names;
    for (const test::MissionPath& m : test::mission_paths()) {
        missions.insert(m.mission);
        EXPECT_TRUE(names.insert(m.name).second) << m.name << " twice";
        EXPECT_FALSE(m.scenes.empty()) << m.name;
        EXPECT_TRUE(m.check) << m.name << " has its family's checks";
    }
    for (int k = 0; k <= 41; ++k) EXPECT_TRUE(missions.count(k)) << "mission " << k << " is not flown";
}

}  // namespace
