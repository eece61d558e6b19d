// The escort and convoy missions 25, 26, 33 and 39 (with the narrow-screen twins of 25, 26 and 33), flown
// by the test pilot from the mission list: the movers stand until their start (the first objective in 25,
// the start zone in 26, 3 s after the start in 33 and 39) and then drive their road (the chinook of 33
// flies in to its landing zone, safe once its enemies are gone), the objective falls as the rule says and
// moves the cursor, the mission completes only back on the pad. And mission 35 lost: the escort, sent off
// by the start zone, drives into the ambush's reach, is caught and stops, and the failed banner follows.
// Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr std::size_t fps = 25;

struct EscortMission {
    const char* level;                // the mission level it flies
    int mission;                      // its number
    const char* script;               // in scripts/flights
    int minutes;                      // the run's length
    int width, height;                // the screen
    std::vector<std::string> scenes;  // the scenes the run visits
    std::vector<std::string> movers;  // the vehicles that drive their road
    const char* start;                // the flag whose rise starts them; none: 3 s after the start
    const char* objective;            // the rule's last objective flag
    int cursor;                       // the cursor once it is met
};

double moved(const test::Csv& t, const std::string& object, std::size_t from, std::size_t to) {
    const std::string x = object + ".position.x", z = object + ".position.z";
    return std::hypot(t.number(to, x) - t.number(from, x), t.number(to, z) - t.number(from, z));
}

std::size_t level_end(const test::Csv& t, std::size_t level, const std::string& name) {
    std::size_t end = level;
    while (end < t.rows.size() && t.cell(end, "scene") == name) ++end;
    return end;
}

std::string fields(const EscortMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::string fields =
        "Mission_failed.missionFailed,target_waypoint.waypoint_nr," + rule + "." + m.objective +
        ",VYPNOUT_mission_39.active,Column/Column_start.active,"
        "trigger_land_chinook.safe,trigger_land_chinook.failed,Start_move_iMove_on_trigger.failed,Ambush."
        "active";
    if (*m.start) fields += std::string(",") + m.start;
    for (const std::string& v : m.movers) fields += "," + v + ".position," + v + ".active";

    return fields;
}

// The movers drive their road and the mission completes on the pad.
void check(const EscortMission& m, const test::StoredRun& run, std::size_t level, std::size_t end) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    const test::Csv& t = run.trace;
    for (std::size_t r = level; r < end; ++r)
        ASSERT_EQ(t.number(r, "Mission_failed.missionFailed"), 0) << "row " << r;

    // The movers stand until their start and then drive off.
    const std::size_t start = *m.start ? test::first_row(t, m.start, "1", level) : level + 3 * fps;
    ASSERT_LT(start + 2 * fps, end);
    for (const std::string& v : m.movers) {
        EXPECT_LT(moved(t, v, level, start - 1), 0.01) << v << " stands until the start";
        EXPECT_GT(moved(t, v, start, start + 2 * fps), 3) << v << " drives off within 2 s";
    }

    // The last objective moves the cursor on.
    const std::size_t met = test::first_row(t, rule + "." + m.objective, "1", level);
    ASSERT_LT(met, end);
    EXPECT_GT(met, start);
    EXPECT_NE(t.number(met - 1, "target_waypoint.waypoint_nr"), m.cursor);
    EXPECT_EQ(t.number(met, "target_waypoint.waypoint_nr"), m.cursor);

    // Complete only back on the pad, after the objective.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, end);
    EXPECT_GE(complete, met);
    // Mission 33 also waits for the chinook's safe landing.
    const std::size_t ready =
        m.mission == 33 ? test::first_row(t, "trigger_land_chinook.safe", "1", level) : met;
    for (std::size_t r = std::max(ready, met); r < complete; ++r)
        ASSERT_EQ(t.number(r, "Refuel_Script.inRefuelCollider"), 0)
            << "complete at once on the pad once the objectives are met, row " << r;
    EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 1);
    EXPECT_EQ(t.number(complete, "Mission_complete.missionComplete"), 1);
    switch (m.mission) {
        case 25:
            // Both convoy vehicles drive off and the second objective waits for the last of them.
            EXPECT_EQ(t.cell(start, "convoy_1.active"), "1");
            EXPECT_EQ(t.cell(met, "convoy_1.active"), "");
            EXPECT_EQ(t.cell(met, "convoy_2.active"), "");
            EXPECT_TRUE(t.cell(met - 1, "convoy_1.active") == "1" ||
                        t.cell(met - 1, "convoy_2.active") == "1");
            break;
        case 26:
            // The start zone goes with the aircraft's entry, which also flies step 1.
            EXPECT_EQ(t.cell(start - 1, "Column/Column_start.active"), "1");
            EXPECT_EQ(t.cell(start, "Column/Column_start.active"), "");
            break;
        case 33:
            // The chinook lands after its enemies are gone, and that lets the mission complete.
            EXPECT_EQ(t.number(met, "trigger_land_chinook.safe"), 0);
            EXPECT_EQ(t.number(complete, "trigger_land_chinook.safe"), 1);
            EXPECT_EQ(t.number(complete - 1, "trigger_land_chinook.safe"), 0)
                << "complete as the chinook lands";
            EXPECT_EQ(t.number(end - 1, "trigger_land_chinook.failed"), 0);
            break;
        case 35:
            // The enemy vehicle falls before the escort comes within its reach: never caught.
            EXPECT_EQ(t.number(end - 1, "Start_move_iMove_on_trigger.failed"), 0);
            EXPECT_EQ(t.cell(met, "Ambush.active"), "");
            break;
        case 39:
            // The roadblock is cleared before the first frame; no vehicle of the column is lost.
            EXPECT_EQ(t.cell(level + 1, "VYPNOUT_mission_39.active"), "");
            for (const std::string& v : m.movers) EXPECT_EQ(t.cell(complete, v + ".active"), "1") << v;
            break;
    }
}

std::vector<std::string> from_list(const char* level) {
    return {"missions", "temp_scene", level, "temp_scene_menu", "missions"};
}
std::vector<std::string> from_narrow_list(const char* level) {
    return {"missions", "temp_scene", level, "temp_scene_menu", "missions_LO"};
}

const std::vector<std::string> convoy = {"convoy_1", "convoy_2"};
const std::vector<std::string> column = {"column_1", "column_2", "column_3", "column_4"};
constexpr const char* convoy_start = "Complete_mission_25.splneno1";
constexpr const char* column_start = "target_waypoint.waypoint1_reached";

test::MissionPath row(const EscortMission& m) {
    test::MissionPath p;
    p.name = p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(fps * 60 * static_cast<std::size_t>(m.minutes));
    p.width = m.width;
    p.height = m.height;
    p.scenes = m.scenes;
    p.fields = fields(m);
    p.check = [m](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, run, l, e); };
    return p;
}

TEST(EscortMissionLost, TheEscortCaughtByTheAmbushFailsMission35) {
    heli::RunOptions o;
    o.scene = "missions";
    o.frames = static_cast<std::uint64_t>(fps * 60 * 3);
    o.input = std::string(HELI_FLIGHTS_DIR) + "/mission35_caught.json";
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,trigger_start_move.splneno,Start_move_iMove_on_trigger."
        "failed,"
        "Start_move_iMove_on_trigger.safe,distance_player.distance_target,Escort.position,Escort/"
        "tank_smoke.active,"
        "Mission_failed.missionFailed,Mission_failed.screen_texture,Complete_mission_35.complete,"
        "Return_to_base.screen_texture";
    const test::StoredRun run = test::stored_run(o);
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), from_list("mission35"));
    const std::size_t level = test::first_row(t, "scene", "mission35");
    ASSERT_LT(level, t.rows.size());
    const std::size_t end = level_end(t, level, "mission35");
    for (std::size_t r = level; r < end; ++r) {
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, "Complete_mission_35.complete"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, "Start_move_iMove_on_trigger.safe"), 0) << "row " << r;
    }

    // The start zone sends the escort off, with the stage-1 banner 2 s later.
    const std::size_t started = test::first_row(t, "trigger_start_move.splneno", "1", level);
    ASSERT_LT(started + 2 * fps, end);
    EXPECT_LT(moved(t, "Escort", level, started), 0.01) << "the escort waits for the aircraft";
    EXPECT_GT(moved(t, "Escort", started, started + 2 * fps), 3);
    const std::size_t stage1 = test::first_row(t, "Return_to_base.screen_texture", "1", started);
    EXPECT_NEAR(static_cast<double>(stage1 - started), 2 * fps, 2);

    // Caught once the ambush is measured nearer than 300 m (the watch reads the last measure):
    // stopped, its smoke gone, failed.
    const std::size_t caught = test::first_row(t, "Start_move_iMove_on_trigger.failed", "1", started);
    ASSERT_LT(caught + fps, end);
    std::size_t near = started;
    while (near < end && !(t.number(near, "distance_player.distance_target") < 300)) ++near;
    EXPECT_LE(near, caught);
    EXPECT_LE(caught - near, 1u) << "caught within a frame of the ambush coming within 300 m";
    EXPECT_EQ(t.cell(caught - 1, "Escort/tank_smoke.active"), "1");
    EXPECT_EQ(t.cell(caught, "Escort/tank_smoke.active"), "");
    EXPECT_LT(moved(t, "Escort", caught, end - 1), 0.5) << "the caught escort stands";
    const std::size_t failed = test::first_row(t, "Mission_failed.missionFailed", "1", level);
    EXPECT_LE(failed - caught, 1u);
    const std::size_t banner = test::first_row(t, "Mission_failed.screen_texture", "1", failed);
    EXPECT_NEAR(static_cast<double>(banner - failed), 2 * fps, 2)
        << "the failed banner 2 s after the failure";
    EXPECT_GE(end, banner) << "a tap on the banner leaves the level";

    const nlohmann::json& prefs = run.stored;
    EXPECT_FALSE(prefs["int"].contains("level35"));
    EXPECT_EQ(prefs["int"].value("mission_complete", -1), 0);
}

}  // namespace

namespace test {

std::vector<MissionPath> escort_paths() {
    return {row({"mission25", 25, "mission25.json", 6, 1920, 1080, from_list("mission25"), convoy,
                 convoy_start, "splneno2", 5}),
            row({"LO_mission25", 25, "mission25.json", 6, 960, 640, from_narrow_list("LO_mission25"), convoy,
                 convoy_start, "splneno2", 5}),
            row({"mission26", 26, "mission26.json", 5, 1920, 1080, from_list("mission26"), column,
                 column_start, "splneno", 5}),
            row({"LO_mission26", 26, "mission26.json", 5, 960, 640, from_narrow_list("LO_mission26"), column,
                 column_start, "splneno", 5}),
            row({"mission33",
                 33,
                 "mission33.json",
                 6,
                 1920,
                 1080,
                 from_list("mission33"),
                 {"Chinook"},
                 "",
                 "splneno",
                 4}),
            row({"LO_mission33",
                 33,
                 "mission33.json",
                 6,
                 960,
                 640,
                 from_narrow_list("LO_mission33"),
                 {"Chinook"},
                 "",
                 "splneno",
                 4}),
            row({"mission35",
                 35,
                 "mission35.json",
                 5,
                 1920,
                 1080,
                 from_list("mission35"),
                 {"Escort"},
                 column_start,
                 "splneno",
                 3}),
            row({"mission39", 39, "mission39.json", 6, 1920, 1080, from_list("mission39"), column, "",
                 "splneno", 2})};
}

}  // namespace test
