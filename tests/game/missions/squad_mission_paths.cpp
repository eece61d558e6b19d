// The squad missions 12, 13 and 16, flown by the test pilot from the mission list: their groups killed
// with missiles from a stand-off in the sensor view, or with the twin gun from the ground, each objective
// raising its flag and stepping the cursor, the return-to-base banners at their stages, completion only
// back on the pad; with their narrow-screen twins. And mission 13 ending in a crash: game over, nothing
// stored, the level flown again. Checked on the trace and the preference file.
#include <gtest/gtest.h>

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

struct Objective {
    const char* flag;  // of the mission's rule
    int step;          // the cursor step it completes
};

struct SquadMission {
    const char* level;                  // the mission level it flies
    int mission;                        // its number
    const char* script;                 // in scripts/flights
    std::vector<int> volumes;           // waypoint volumes flown through, in order
    std::vector<Objective> objectives;  // in the order they are met
    int width, height;                  // the screen
    const char* list;                   // the mission list the way back leads to
    int minutes;                        // the run's length
};

// The rows where the field goes from 0 to 1.
std::vector<std::size_t> rises(const test::Csv& t, const std::string& field, std::size_t from) {
    std::vector<std::size_t> out;
    for (std::size_t r = from + 1; r < t.rows.size(); ++r)
        if (t.cell(r, field) == "1" && t.cell(r - 1, field) == "0") out.push_back(r);
    return out;
}

std::string fields(const SquadMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::string out = "target_waypoint.waypoint_nr,Return_to_base.screen_texture";
    for (const Objective& o : m.objectives) out += "," + rule + "." + o.flag;
    for (int k = 1; k <= 4; ++k) out += ",target_waypoint.waypoint" + std::to_string(k) + "_reached";
    return out;
}

void check(const SquadMission& m, const test::StoredRun& run, std::size_t level, std::size_t left) {
    const test::Csv& t = run.trace;
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);

    // The volumes, then the groups: each step done in turn, the cursor one past it.
    std::size_t previous = level;
    for (int k : m.volumes) {
        const std::size_t reached =
            test::first_row(t, "target_waypoint.waypoint" + std::to_string(k) + "_reached", "1", level);
        ASSERT_LT(reached, left) << "volume " << k;
        EXPECT_GT(reached, previous);
        EXPECT_EQ(t.number(reached, "target_waypoint.waypoint_nr"), k + 1);
        previous = reached;
    }
    std::vector<std::size_t> met;
    for (const Objective& obj : m.objectives) {
        const std::string flag = rule + "." + obj.flag;
        const std::size_t at = test::first_row(t, flag, "1", level);
        ASSERT_LT(at, left) << flag;
        EXPECT_GT(at, previous) << flag << " after the previous objective";
        EXPECT_EQ(t.number(at - 1, flag), 0);
        EXPECT_EQ(t.number(at, "target_waypoint.waypoint" + std::to_string(obj.step) + "_reached"), 1)
            << flag;
        EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"), obj.step + 1) << flag;
        EXPECT_EQ(t.number(at, rule + ".complete"), 0) << "away from the pad";
        met.push_back(at);
        previous = at;
    }

    // A return-to-base banner comes up 2 s after each stage (the stages are far apart here).
    const std::vector<std::size_t> banners = rises(t, "Return_to_base.screen_texture", level);
    ASSERT_EQ(banners.size(), met.size());
    for (std::size_t i = 0; i < met.size(); ++i)
        EXPECT_NEAR(static_cast<double>(banners[i] - met[i]), 2 * 25, 2) << "stage " << i + 1;

    // Complete only back on the pad, after the last objective: at once on landing.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, left);
    EXPECT_GT(complete, previous);
    EXPECT_EQ(t.number(complete - 1, "Refuel_Script.inRefuelCollider"), 0) << "at once on landing";
}

const SquadMission mission13{"mission13", 13,   "mission13.json", {1}, {{"splneno1", 2}, {"splneno2", 3}},
                             1920,        1080, "missions",       9};

const SquadMission mission16{"mission16", 16,   "mission16.json", {1}, {{"splneno", 2}},
                             1920,        1080, "missions",       13};

const SquadMission mission12{"mission12", 12,   "mission12.json", {}, {{"splneno", 1}},
                             1920,        1080, "missions",       4};

test::MissionPath row(const SquadMission& m) {
    test::MissionPath p;
    p.name = p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(m.minutes) * 60 * 25;
    p.width = m.width;
    p.height = m.height;
    p.scenes = test::list_visits(m.level, m.list);
    p.fields = fields(m);
    p.check = [m](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, run, l, e); };
    return p;
}

SquadMission narrow(SquadMission m, const char* level) {
    m.level = level;
    m.width = 960;
    m.height = 640;
    m.list = "missions_LO";
    return m;
}

TEST(SquadMissionCrash, ACrashInMission13BringsUpGameOverStoresNothingAndATapFliesItAgain) {
    heli::RunOptions o;
    o.scene = "missions";
    o.frames = 800;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/mission13_crash.json";
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,Game_over.screen_texture,Menu_controls.temp_load,"
        "Complete_mission_13.complete,Mission_complete.missionComplete";
    const test::StoredRun run = test::stored_run(o);
    const test::Csv& t = run.trace;
    ASSERT_EQ(t.rows.size(), 800u);
    EXPECT_EQ(test::visits(t, "scene"),
              (std::vector<std::string>{"missions", "temp_scene", "mission13", "temp_scene", "mission13"}));

    const std::size_t level = test::first_row(t, "scene", "mission13");
    const std::size_t crash = test::first_row(t, "helicopter_script.crashedHelicopter", "1", level);
    ASSERT_LT(crash, t.rows.size());
    const std::size_t game_over = test::first_row(t, "Game_over.screen_texture", "1", crash);
    EXPECT_NEAR(static_cast<double>(game_over - crash), 2 * 25, 2) << "2 s after the crash";
    const std::size_t reload = test::first_row(t, "scene", "temp_scene", crash);
    EXPECT_GT(reload, game_over) << "only a tap on the game-over picture, once it is up, flies again";
    EXPECT_EQ(t.cell(reload, "Menu_controls.temp_load"), "mission13");
    const std::size_t again = test::first_row(t, "scene", "mission13", reload);
    ASSERT_LT(again, t.rows.size());
    EXPECT_EQ(t.number(again, "helicopter_script.crashedHelicopter"), 0);
    EXPECT_EQ(t.number(again, "Game_over.screen_texture"), 0);
    for (std::size_t r = level; r < t.rows.size(); ++r) {
        if (t.cell(r, "scene") != "mission13") continue;
        ASSERT_EQ(t.number(r, "Complete_mission_13.complete"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, "Mission_complete.missionComplete"), 0) << "row " << r;
    }

    const nlohmann::json& prefs = run.stored;
    EXPECT_FALSE(prefs["int"].contains("level13")) << "a crash stores no result";
    EXPECT_EQ(prefs["string"].value("vehicle", ""), "apache") << "the launcher stores the mission's aircraft";
}

}  // namespace

namespace test {

std::vector<MissionPath> squad_paths() {
    return {row(mission12), row(narrow(mission12, "LO_mission12")),
            row(mission13), row(narrow(mission13, "LO_mission13")),
            row(mission16), row(narrow(mission16, "LO_mission16"))};
}

}  // namespace test
