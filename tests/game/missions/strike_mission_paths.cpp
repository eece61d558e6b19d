// The strike missions 14, 23 and 24 and their narrow-screen twins, flown by the test pilot from the
// mission list: through the waypoint volumes, the enemy groups killed, destroyed or laser-marked from
// outside their launchers' reach, each objective stepping the cursor on, and back down on the pad; and a
// crash in mission 23 that stores nothing. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

// One objective flag of the mission's rule and the cursor step it completes.
struct Objective {
    const char* flag;  // of Complete_mission_N
    int step;
};

struct StrikeMission {
    std::string level;  // the mission level flown
    int mission;
    std::string script;  // in scripts/flights
    int width, height;   // the screen; a 960-pixel one launches the "LO_" twin
    const char* list;    // the mission list the way back leads to
    std::vector<Objective> objectives;
    int frames;
};

constexpr int fps = 25;

std::string fields(const StrikeMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::string out =
        "target_waypoint.waypoint_nr,Mission_failed.missionFailed,Return_to_base.screen_texture";
    for (int k = 1; k <= 4; ++k) out += ",target_waypoint.waypoint" + std::to_string(k) + "_reached";
    for (const Objective& o : m.objectives) out += "," + rule + "." + o.flag;
    return out;
}

void check(const StrikeMission& m, const test::StoredRun& run, std::size_t level, std::size_t end) {
    const test::Csv& t = run.trace;
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    for (std::size_t r = level; r < end; ++r)
        ASSERT_EQ(t.number(r, "Mission_failed.missionFailed"), 0) << "row " << r;

    // Waypoint volumes 1 and 2 complete steps 1 and 2, then each objective its own step, in turn.
    std::vector<Objective> steps = {{"", 1}, {"", 2}};
    steps.insert(steps.end(), m.objectives.begin(), m.objectives.end());
    std::size_t previous = level;
    std::vector<std::size_t> met;
    for (const Objective& s : steps) {
        const std::string done = "target_waypoint.waypoint" + std::to_string(s.step) + "_reached";
        const std::string flag = *s.flag ? rule + "." + s.flag : done;
        const std::size_t at = test::first_row(t, flag, "1", level);
        ASSERT_LT(at, t.rows.size()) << flag;
        EXPECT_GT(at, previous) << flag << " after the step before";
        EXPECT_EQ(t.number(at, done), 1) << flag;
        EXPECT_EQ(t.number(at - 1, "target_waypoint.waypoint_nr"), s.step) << flag;
        EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"), s.step + 1) << flag;
        if (*s.flag) met.push_back(at);
        previous = at;
    }

    // Each stage of the objectives brings up the return-to-base banner 2 s later.
    EXPECT_EQ(t.number(met.front() + 2 * fps - 3, "Return_to_base.screen_texture"), 0);
    for (std::size_t at : met)
        EXPECT_EQ(t.number(at + 2 * fps + 2, "Return_to_base.screen_texture"), 1) << "2 s after row " << at;

    // Complete only back on the pad, after the last objective.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, end);
    EXPECT_GE(complete, previous);
    EXPECT_TRUE(t.number(complete - 1, "Refuel_Script.inRefuelCollider") == 0 || complete == previous)
        << "completes as the aircraft reaches the pad, or there as the last objective falls";
}

test::MissionPath row(const StrikeMission& m) {
    test::MissionPath p;
    p.name = p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(m.frames);
    p.width = m.width;
    p.height = m.height;
    p.scenes = test::list_visits(m.level, m.list);
    p.fields = fields(m);
    p.check = [m](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, run, l, e); };
    return p;
}

StrikeMission twin(StrikeMission m, const char* level) {
    m.level = level;
    m.width = 960;
    m.height = 640;
    m.list = "missions_LO";
    return m;
}

// Launched from the list on a wide screen; `seconds` of real time cover the flight and the way back.
StrikeMission strike(int mission, std::vector<Objective> objectives, int seconds) {
    const std::string level = "mission" + std::to_string(mission);
    return {level, mission, level + ".json", 1920, 1080, "missions", std::move(objectives), fps * seconds};
}

const StrikeMission mission14 = strike(14, {{"splneno", 3}}, 600);
const StrikeMission mission23 = strike(23, {{"splneno1", 3}, {"splneno2", 4}}, 700);
const StrikeMission mission24 = strike(24, {{"splneno", 3}}, 400);

TEST(StrikeMissionFailure, ACrashInMission23BringsUpGameOverAndStoresNothing) {
    heli::RunOptions o;
    o.scene = "mission23";
    o.frames = 480;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/mission23_crash.json";
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,Game_over.screen_texture,Complete_mission_23.complete,"
        "Mission_complete.missionComplete";
    const test::StoredRun run = test::stored_run(o, R"({"string": {"vehicle": "kiowa"}})");
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), (std::vector<std::string>{"mission23", "temp_scene", "mission23"}));
    const std::size_t crash = test::first_row(t, "helicopter_script.crashedHelicopter", "1");
    ASSERT_LT(crash, t.rows.size());
    const std::size_t game_over = test::first_row(t, "Game_over.screen_texture", "1", crash);
    EXPECT_NEAR(static_cast<double>(game_over - crash), 2 * fps, 2) << "2 s after the crash";
    EXPECT_GT(test::first_row(t, "scene", "temp_scene", crash), game_over)
        << "only a tap on the game-over picture, once it is up, flies again";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        ASSERT_EQ(t.number(r, "Complete_mission_23.complete"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, "Mission_complete.missionComplete"), 0) << "row " << r;
    }
    const nlohmann::json& prefs = run.stored;
    EXPECT_EQ(prefs.value("int", nlohmann::json::object()).value("level23", 0), 0)
        << "a crash stores no result";
}

}  // namespace

namespace test {

std::vector<MissionPath> strike_paths() {
    return {row(mission14), row(twin(mission14, "LO_mission14")),
            row(mission23), row(twin(mission23, "LO_mission23")),
            row(mission24), row(twin(mission24, "LO_mission24"))};
}

}  // namespace test
