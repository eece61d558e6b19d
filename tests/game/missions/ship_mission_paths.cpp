// Missions 3 and 4 and their narrow-screen twins, flown by the test pilot from the mission list: the
// bridge of mission 3 cleared (six vehicles destroyed, four soldiers killed) with the VIP's vehicle
// spared, then back on the pad; the enemy ship of mission 4 cleared of its four men with the hostage
// spared, then the landing on its deck, where the mission completes and the ship landing earns its award
// once. A touch of the deck before the men are dead fails mission 4 silently: no banner, no return-to-base
// banner, and the proper landing afterwards still completes it. Checked on the trace and the preference
// file; and the VIP's vehicle of mission 3 destroyed, which fails it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

struct ShipMission {
    std::string level;  // the mission level flown
    int mission;
    std::string script;  // in scripts/flights
    int width, height;   // the screen; a 960-pixel one launches the "LO_" twin
    const char* list;    // the mission list the way back leads to
    bool early_touch;    // the deck is touched before its men are dead
    int frames;
};

constexpr int fps = 25;

// Per mission: the objective's watch flag, the object whose loss would fail it, and whether the
// objective steps the cursor on (the bridge moves it to step 4; the deck leaves it on the ship).
struct Rule {
    const char* objective;
    const char* protected_object;
    bool steps_cursor;
};

Rule rule_of(int mission) {
    return mission == 3 ? Rule{"most_vip.splneno", "VIP_vehicle", true}
                        : Rule{"lod_vip.splneno", "Ship_crew/Hostage", false};
}

std::string fields(const ShipMission& m) {
    const Rule rule = rule_of(m.mission);
    std::string out =
        "target_waypoint.waypoint_nr,Mission_failed.missionFailed,Mission_failed.bannerRaised,"
        "Mission_failed.screen_texture,Return_to_base.screen_texture,lod_land_trigger.landed,"
        "_Achievement.leaderBoard,player_Helicopter.position," +
        std::string(rule.objective) + "," + rule.protected_object + ".active";
    for (int k = 1; k <= 3; ++k) out += ",target_waypoint.waypoint" + std::to_string(k) + "_reached";
    for (int k = 1; k <= 6; ++k) out += ",Groups/Group_1/vehicle_1_" + std::to_string(k) + ".active";
    return out;
}

void check(const ShipMission& m, const test::StoredRun& run, std::size_t level, std::size_t end) {
    const Rule rule = rule_of(m.mission);
    const std::string complete_flag = "Complete_mission_" + std::to_string(m.mission) + ".complete";
    const std::string spared = std::string(rule.protected_object) + ".active";
    const test::Csv& t = run.trace;
    for (std::size_t r = level; r < end; ++r) {
        ASSERT_EQ(t.number(r, spared), 1) << rule.protected_object << " spared, row " << r;
        ASSERT_EQ(t.number(r, "Mission_failed.bannerRaised"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, "Mission_failed.screen_texture"), 0) << "no failed banner, row " << r;
    }

    // Waypoint volumes 1 and 2 complete steps 1 and 2.
    std::size_t previous = level;
    for (int step = 1; step <= 2; ++step) {
        const std::string done = "target_waypoint.waypoint" + std::to_string(step) + "_reached";
        const std::size_t at = test::first_row(t, done, "1", level);
        ASSERT_LT(at, end) << done;
        EXPECT_GT(at, previous) << done << " after the step before";
        EXPECT_EQ(t.number(at - 1, "target_waypoint.waypoint_nr"), step) << done;
        EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"), step + 1) << done;
        previous = at;
    }

    // The objective, after the waypoints: the bridge's watch steps the cursor on to the pad, the
    // deck's leaves it on the ship.
    const std::size_t met = test::first_row(t, rule.objective, "1", level);
    ASSERT_LT(met, end);
    EXPECT_GT(met, previous);
    if (rule.steps_cursor) {
        EXPECT_EQ(t.number(met - 1, "target_waypoint.waypoint_nr"), 3);
        EXPECT_EQ(t.number(met, "target_waypoint.waypoint_nr"), 4);
        EXPECT_EQ(t.number(met, "target_waypoint.waypoint3_reached"), 1);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(t.cell(met, "Groups/Group_1/vehicle_1_" + std::to_string(k) + ".active"), "")
                << "vehicle " << k << " destroyed by then";
    } else {
        for (std::size_t r = met; r < end; ++r)
            ASSERT_EQ(t.number(r, "target_waypoint.waypoint_nr"), 3) << "row " << r;
    }

    // A touch of the deck too early fails the mission without a banner; the return-to-base banner
    // then stays down too. Otherwise nothing fails, and the objective brings the banner up 2 s later.
    if (m.early_touch) {
        const std::size_t failed = test::first_row(t, "Mission_failed.missionFailed", "1", level);
        ASSERT_LT(failed, met) << "failed before the men are dead";
        EXPECT_EQ(t.number(failed, "lod_land_trigger.landed"), 0);
        for (std::size_t r = failed; r < end; ++r) {
            ASSERT_EQ(t.number(r, "Mission_failed.missionFailed"), 1) << "row " << r;
            ASSERT_EQ(t.number(r, "Return_to_base.screen_texture"), 0) << "row " << r;
        }
        // The ship landing's award comes with that touch.
        EXPECT_GE(
            t.number(failed, "_Achievement.leaderBoard") - t.number(failed - 1, "_Achievement.leaderBoard"),
            80);
    } else {
        for (std::size_t r = level; r < end; ++r)
            ASSERT_EQ(t.number(r, "Mission_failed.missionFailed"), 0) << "row " << r;
        EXPECT_EQ(t.number(met + 2 * fps - 3, "Return_to_base.screen_texture"), 0);
        EXPECT_EQ(t.number(met + 2 * fps + 2, "Return_to_base.screen_texture"), 1) << "2 s after row " << met;
    }

    // Complete on the pad (mission 3) or on the ship's deck (mission 4), after the objective.
    const std::size_t complete = test::first_row(t, complete_flag, "1", level);
    ASSERT_LT(complete, end);
    EXPECT_GE(complete, met);
    EXPECT_EQ(t.number(complete, "Mission_complete.missionComplete"), 1);
    if (m.mission == 3) {
        EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 1);
        EXPECT_EQ(t.number(complete - 1, "Refuel_Script.inRefuelCollider"), 0)
            << "completes as it reaches the pad";
    } else {
        EXPECT_EQ(t.number(complete, "lod_land_trigger.landed"), 1);
        EXPECT_EQ(t.number(complete - 1, "lod_land_trigger.landed"), 0) << "completes as it reaches the deck";
        EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 0) << "far from the pad";
        EXPECT_LT(t.number(complete, "player_Helicopter.position.y"), 9)
            << "down on the deck, 5 m above the sea";
        // Earned once: a later deck landing adds nothing.
        if (m.early_touch) {
            EXPECT_EQ(t.number(end - 1, "_Achievement.leaderBoard"),
                      t.number(complete - 1, "_Achievement.leaderBoard"));
        }
    }

    const nlohmann::json ints = run.stored.value("int", nlohmann::json::object());
    if (m.mission == 4) {
        EXPECT_EQ(ints.value("Land_on_boat", 0), 1);
        // The ship landing's 80 points, once, beside whatever landing grades the touchdowns earned.
        const int grades = 100 * ints.value("landing_perfect", 0) + 50 * ints.value("landing_hard", 0) +
                           75 * ints.value("landing", 0);
        EXPECT_EQ(ints.value("achievement_points", 0), 80 + grades);
    }
}

ShipMission twin(ShipMission m) {
    m.level = "LO_" + m.level;
    m.width = 960;
    m.height = 640;
    m.list = "missions_LO";
    return m;
}

// Launched from the list on a wide screen; `seconds` of real time cover the flight and the way back.
ShipMission ship_mission(int mission, const std::string& script, bool early_touch, int seconds) {
    return {"mission" + std::to_string(mission),
            mission,
            script,
            1920,
            1080,
            "missions",
            early_touch,
            fps * seconds};
}

const ShipMission mission3 = ship_mission(3, "mission3.json", false, 320);
const ShipMission mission4 = ship_mission(4, "mission4.json", false, 180);
const ShipMission mission4_early = ship_mission(4, "mission4_deck_early.json", true, 230);

test::MissionPath row(const ShipMission& m) {
    test::MissionPath p;
    p.name = m.level + (m.early_touch ? "_deck_early" : "");
    p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(m.frames);
    p.width = m.width;
    p.height = m.height;
    p.scenes = test::list_visits(m.level, m.list);
    p.fields = fields(m);
    p.on_pad = m.mission == 3;  // mission 4 completes on the ship's deck
    p.check = [m](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, run, l, e); };
    return p;
}

TEST(ShipMissionFailure, LosingTheVipsVehicleFailsMission3WithItsBanner) {
    heli::RunOptions o;
    o.scene = "mission3";
    o.frames = 2800;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/mission3_vip_lost.json";
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,VIP_vehicle.active,Mission_failed.missionFailed,"
        "Mission_failed.screen_texture,Complete_mission_3.complete";
    const test::StoredRun run = test::stored_run(o, R"({"string": {"vehicle": "apache"}})");
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), (std::vector<std::string>{"mission3"}));
    const std::size_t failed = test::first_row(t, "Mission_failed.missionFailed", "1");
    ASSERT_LT(failed, t.rows.size());
    EXPECT_EQ(t.cell(failed, "VIP_vehicle.active"), "") << "failed as the vehicle is destroyed";
    EXPECT_EQ(t.number(failed - 1, "VIP_vehicle.active"), 1);
    const std::size_t banner = test::first_row(t, "Mission_failed.screen_texture", "1", failed);
    EXPECT_NEAR(static_cast<double>(banner - failed), 2 * fps, 2) << "the failed banner 2 s later";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, "Complete_mission_3.complete"), 0) << "row " << r;
    }
    EXPECT_FALSE(run.stored.value("int", nlohmann::json::object()).contains("level3"));
}

}  // namespace

namespace test {

std::vector<MissionPath> ship_paths() {
    return {row(mission3),       row(twin(mission3)), row(mission4),
            row(twin(mission4)), row(mission4_early), row(twin(mission4_early))};
}

}  // namespace test
