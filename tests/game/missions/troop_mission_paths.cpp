// The troop missions 1, 6, 15, 21, 30 and 31, flown by the test pilot from the mission list: the waypoint
// volumes and the zones completing their steps in order with the cursor one past each, the soldiers
// leaving, boarding and taking their seats on the zones' schedules, the seated troops shown between
// pick-up and drop-off, the ramp squad let out onto the zone's pad, mission 31's enemies cleared with the
// tilt-rotor's belly gun, the return-to-base banners at their stages, completion only back on the pad;
// with the narrow-screen twins. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr double fps = 25;

enum class ZoneKind {
    pick_up,         // the waiting soldiers vanish from the entry on (into cabin seats, where there are)
    drop_off,        // flag and step at the entry, the soldiers appear after it
    gated_drop_off,  // the soldiers appear after the entry; flag and step at the chain's end
    ramp,            // the seated soldiers are let out over the lowered ramp
};

struct Zone {
    int number;        // "Zones/Zone_<number>"
    const char* flag;  // its class's done flag
    ZoneKind kind;
    int soldiers;
    int step;    // the objective step it marks
    bool seats;  // the soldiers have cabin seats ("SIT_soldier<k>")
};

struct TroopMission {
    const char* level;                // the mission level it flies
    int mission;                      // its number
    const char* script;               // in scripts/flights
    std::vector<int> steps;           // the objective steps, in the order they are done
    std::vector<Zone> zones;          // in the order they are flown to
    bool seated_troops;               // "Marines_sit" shows between pick-up and drop-off
    std::vector<const char*> stages;  // what brings each return-to-base banner: a step ("3") or a flag
    int width, height;                // the screen
    const char* list;                 // the mission list the way back leads to
    int minutes;                      // the run's length
};

std::string step_flag(int step) { return "target_waypoint.waypoint" + std::to_string(step) + "_reached"; }

// The first row from `from` on where the field turns from 0 to 1 (or from 1 to 0).
std::size_t turns(const test::Csv& t, const std::string& field, std::size_t from, bool on = true) {
    const std::string was = on ? "0" : "1", now = on ? "1" : "0";
    for (std::size_t r = from + 1; r < t.rows.size(); ++r)
        if (t.cell(r, field) == now && t.cell(r - 1, field) == was) return r;
    ADD_FAILURE() << field << " never turns " << (on ? "on" : "off") << " after row " << from;
    return t.rows.size();
}

std::vector<std::size_t> rises(const test::Csv& t, const std::string& field, std::size_t from) {
    std::vector<std::size_t> out;
    for (std::size_t r = from + 1; r < t.rows.size(); ++r)
        if (t.cell(r, field) == "1" && t.cell(r - 1, field) == "0") out.push_back(r);
    return out;
}

// The zone's soldier k on the ground, and his cabin seat: found by name, so inactive ones show too.
std::string soldier(const Zone& z, int k) {
    return (z.kind == ZoneKind::ramp ? "Ramp_soldier" : "Zone_" + std::to_string(z.number) + "_soldier") +
           std::to_string(k) + ".active";
}
std::string seat(int k) { return "SIT_soldier" + std::to_string(k) + ".active"; }

std::string fields(const TroopMission& m) {
    std::string out =
        "target_waypoint.waypoint_nr,Return_to_base.screen_texture,gate_v22.gearIsOn,"
        "Marines_sit.active,Ramp_soldier1.position,trigger_landing_in_31.shownote";
    for (int k = 1; k <= 4; ++k) out += "," + step_flag(k);
    for (const Zone& z : m.zones) {
        out += std::string(",") + z.flag + ",Zones/Zone_" + std::to_string(z.number) + "_pad.position";
        for (int k = 1; k <= z.soldiers; ++k) out += "," + soldier(z, k) + (z.seats ? "," + seat(k) : "");
    }
    return out;
}

void check(const TroopMission& m, const test::StoredRun& run, std::size_t level, std::size_t left) {
    const test::Csv& t = run.trace;
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);

    // The steps in turn, the cursor one past each.
    std::size_t previous = level;
    for (int step : m.steps) {
        const std::size_t done = turns(t, step_flag(step), level);
        ASSERT_LT(done, left) << "step " << step;
        EXPECT_GT(done, previous) << "step " << step << " after the one before";
        EXPECT_EQ(t.number(done, "target_waypoint.waypoint_nr"), step + 1) << "step " << step;
        previous = done;
    }

    // Each zone: its flag with its step, its soldiers on the chain's schedule (soldier k after
    // first + (k - 1) x next seconds from the entry).
    auto near_row = [&](const std::string& field, double expected, bool on, const std::string& what) {
        const std::size_t at = turns(t, field, level, on);
        EXPECT_NEAR(static_cast<double>(at), expected, 2) << what;
        return at;
    };
    std::size_t pick_up = 0, drop_off = 0;
    for (const Zone& z : m.zones) {
        const std::string zone = "zone " + std::to_string(z.number);
        const std::size_t flag = turns(t, z.flag, level);
        ASSERT_LT(flag, left) << zone;
        EXPECT_EQ(t.number(flag, step_flag(z.step)), 1) << zone << " marks its step with its flag";
        EXPECT_EQ(t.number(flag - 1, step_flag(z.step)), 0) << zone;
        const bool picks = z.kind == ZoneKind::pick_up;
        const double first = picks || z.kind == ZoneKind::ramp ? 1 : 2, next = first == 1 ? 0.5 : 1;
        const double entry = z.kind == ZoneKind::gated_drop_off
                                 ? static_cast<double>(flag) - (first + next * (z.soldiers - 1)) * fps
                                 : static_cast<double>(flag);
        for (int k = 1; k <= z.soldiers; ++k) {
            const std::string who = zone + " soldier " + std::to_string(k);
            EXPECT_EQ(t.number(level + 2, soldier(z, k)), picks ? 1 : 0) << who << " at the start";
            const double due = entry + (first + next * (k - 1)) * fps;
            const std::size_t moved = near_row(soldier(z, k), due, !picks, who);
            if (z.seats) {
                EXPECT_NEAR(static_cast<double>(turns(t, seat(k), level, picks)), static_cast<double>(moved),
                            1)
                    << who << ": his seat " << (picks ? "fills" : "empties") << " as he moves";
            }
        }
        if (z.kind == ZoneKind::ramp) {
            EXPECT_EQ(t.number(flag, "gate_v22.gearIsOn"), 0) << "the ramp is down";
            EXPECT_EQ(t.number(flag - 1, "trigger_landing_in_31.shownote"), 1) << "inside the zone first";
            // Let go on the pad, he stands on it.
            const std::string pad = "Zones/Zone_" + std::to_string(z.number) + "_pad.position.y";
            EXPECT_NEAR(t.number(left - 1, "Ramp_soldier1.position.y"), t.number(left - 1, pad), 0.5);
        }
        (picks ? pick_up : drop_off) = flag;
    }
    // Mission 30: the seats empty once the drop-off has begun.
    for (const Zone& z : m.zones) {
        if (!z.seats || z.kind != ZoneKind::pick_up) continue;
        for (int k = 1; k <= z.soldiers; ++k) {
            EXPECT_NEAR(static_cast<double>(turns(t, seat(k), pick_up, false)), static_cast<double>(drop_off),
                        1)
                << "seat " << k;
        }
    }
    if (m.seated_troops) {
        EXPECT_EQ(t.number(pick_up - 1, "Marines_sit.active"), 0) << "empty cabin before the pick-up";
        EXPECT_EQ(t.number((pick_up + drop_off) / 2, "Marines_sit.active"), 1) << "seated on the way";
        EXPECT_NEAR(static_cast<double>(turns(t, "Marines_sit.active", pick_up - 1)),
                    static_cast<double>(pick_up), 1);
        EXPECT_NEAR(static_cast<double>(turns(t, "Marines_sit.active", pick_up, false)),
                    static_cast<double>(drop_off), 1);
    }

    // A return-to-base banner 2 s after each stage.
    const std::vector<std::size_t> banners = rises(t, "Return_to_base.screen_texture", level);
    ASSERT_EQ(banners.size(), m.stages.size());
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const std::string stage = m.stages[i];
        const std::string field = stage.size() == 1 ? step_flag(std::stoi(stage)) : stage;
        EXPECT_NEAR(static_cast<double>(banners[i] - turns(t, field, level)), 2 * fps, 2)
            << "stage " << i + 1;
    }

    // Complete only back on the pad, after the last step: at once on landing.
    const std::size_t complete = turns(t, rule + ".complete", level);
    ASSERT_LT(complete, left);
    EXPECT_GT(complete, previous);
    EXPECT_EQ(t.number(complete - 1, "Refuel_Script.inRefuelCollider"), 0) << "at once on landing";
}

test::MissionPath row(const TroopMission& m) {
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

using K = ZoneKind;

const TroopMission mission1{"mission1",
                            1,
                            "mission1.json",
                            {1, 2, 3},
                            {{1, "trigger_landing.splneno", K::drop_off, 7, 3, false}},
                            false,
                            {"3"},
                            1920,
                            1080,
                            "missions",
                            4};

const TroopMission mission6{"mission6",
                            6,
                            "mission6.json",
                            {1, 2, 3},
                            {{1, "trigger_landing_in.splneno", K::pick_up, 7, 1, false},
                             {2, "trigger_landing.splneno", K::gated_drop_off, 7, 3, false}},
                            false,
                            {"trigger_landing_in.splneno", "trigger_landing.splneno"},
                            1920,
                            1080,
                            "missions",
                            5};

const TroopMission mission15{"mission15",
                             15,
                             "mission15.json",
                             {1, 2},
                             {{1, "trigger_landing_in.splneno", K::pick_up, 7, 1, false},
                              {2, "trigger_landing.splneno", K::gated_drop_off, 7, 2, false}},
                             true,
                             {"trigger_landing_in.splneno", "trigger_landing.splneno"},
                             1920,
                             1080,
                             "missions",
                             5};

const TroopMission mission21{"mission21",
                             21,
                             "mission21.json",
                             {1, 2},
                             {{1, "trigger_landing_in_21.splneno", K::pick_up, 4, 1, false},
                              {2, "trigger_landing_21.splneno", K::gated_drop_off, 4, 2, false}},
                             true,
                             {"trigger_landing_in_21.splneno", "trigger_landing_21.splneno"},
                             1920,
                             1080,
                             "missions",
                             4};

const TroopMission mission30{"mission30",
                             30,
                             "mission30.json",
                             {1, 2, 3},
                             {{1, "trigger_landing_in_30.splneno", K::pick_up, 7, 2, true},
                              {2, "trigger_landing_30.splneno", K::drop_off, 7, 3, false}},
                             false,
                             {"trigger_landing_in_30.splneno"},
                             1920,
                             1080,
                             "missions",
                             5};

const TroopMission mission31{"mission31",
                             31,
                             "mission31.json",
                             {1, 2, 3, 4},
                             {{1, "trigger_landing_in_31.splneno", K::ramp, 7, 3, true}},
                             false,
                             {"trigger_landing_in_31.shownote", "4"},
                             1920,
                             1080,
                             "missions",
                             8};

TroopMission narrow(TroopMission m, const char* level) {
    m.level = level;
    m.width = 960;
    m.height = 640;
    m.list = "missions_LO";
    return m;
}

}  // namespace

namespace test {

std::vector<MissionPath> troop_paths() {
    return {row(mission1),  row(narrow(mission1, "LO_mission1")),
            row(mission6),  row(narrow(mission6, "LO_mission6")),
            row(mission15), row(narrow(mission15, "LO_mission15")),
            row(mission21), row(narrow(mission21, "LO_mission21")),
            row(mission30), row(narrow(mission30, "LO_mission30")),
            row(mission31), row(narrow(mission31, "LO_mission31"))};
}

}  // namespace test
