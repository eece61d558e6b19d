// The rescue and insertion missions and their narrow-screen twins, flown by the test pilot from the
// mission list: the VIP pick-ups of missions 2, 5 and 10 (with mission 10's two vehicles), the hoist of
// mission 9, and the fast-rope insertions of missions 27 and 32 with the squad's return 150 s later and
// its pick-up. Each step done in its turn with the cursor, the return-to-base banners at their stages,
// completion only back on the pad. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr double fps = 25;

struct Flown {
    const char* level;   // the mission level it flies
    int mission;         // its number
    const char* script;  // in scripts/flights
    int minutes;         // the run's length
    int width = 1920, height = 1080;
    const char* list = "missions";  // the mission list the way back leads to
};

Flown narrow(Flown m, const char* level) {
    m.level = level;
    m.width = 960;
    m.height = 640;
    m.list = "missions_LO";
    return m;
}

// The rows where the field goes from 0 to 1.
std::vector<std::size_t> rises(const test::Csv& t, const std::string& field, std::size_t from) {
    std::vector<std::size_t> out;
    for (std::size_t r = from + 1; r < t.rows.size(); ++r)
        if (t.cell(r, field) == "1" && t.cell(r - 1, field) == "0") out.push_back(r);
    return out;
}

std::string step_flag(int k) { return "target_waypoint.waypoint" + std::to_string(k) + "_reached"; }

// A run, and the rows it spent in the level.
struct LevelRun {
    const test::StoredRun& stored;
    std::size_t level = 0, left = 0;
    const test::Csv& t() const { return stored.trace; }
};

// Traced for every rescue beside the mission's own `fields`.
std::string rescue_fields(const std::string& fields) {
    std::string out =
        "target_waypoint.waypoint_nr,Mission_failed.missionFailed,Return_to_base.screen_texture,"
        "trigger_landing_vip.splneno";
    for (int k = 1; k <= 4; ++k) out += "," + step_flag(k);
    return fields.empty() ? out : out + "," + fields;
}

// Never failed while in the level.
void expect_sound(const LevelRun& run) {
    const test::Csv& t = run.t();
    for (std::size_t r = run.level; r < run.left; ++r) {
        const bool sound = t.number(r, "Mission_failed.missionFailed") == 0;
        EXPECT_TRUE(sound) << "not failed, row " << r;
        if (!sound) break;
    }
}

// The family's row: `check` on the run in the level.
template <class Mission>
test::MissionPath row(const Flown& m, const std::string& fields, const Mission& mission,
                      void (*check)(const Mission&, const LevelRun&)) {
    test::MissionPath p;
    p.name = p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(m.minutes) * 60 * 25;
    p.width = m.width;
    p.height = m.height;
    p.scenes = test::list_visits(m.level, m.list);
    p.fields = rescue_fields(fields);
    p.check = [mission, check](const test::StoredRun& stored, std::size_t level, std::size_t left) {
        const LevelRun run{stored, level, left};
        expect_sound(run);
        check(mission, run);
    };
    return p;
}

// Step k is done at row `at` (and not before), the cursor then one past it.
void expect_step(const LevelRun& run, int k, std::size_t at, const std::string& what) {
    const test::Csv& t = run.t();
    ASSERT_LT(at, run.left) << what;
    EXPECT_EQ(test::first_row(t, step_flag(k), "1", run.level), at) << what << " completes step " << k;
    EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"), k + 1) << what;
}

// The return-to-base banner 2 s after each stage; completion only on the pad after the last step,
// at once on landing.
void expect_completed(const Flown& m, const LevelRun& run, const std::vector<std::size_t>& stages) {
    const test::Csv& t = run.t();
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    const std::vector<std::size_t> banners = rises(t, "Return_to_base.screen_texture", run.level);
    ASSERT_EQ(banners.size(), stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        EXPECT_NEAR(static_cast<double>(banners[i] - stages[i]), 2 * fps, 2) << "stage " << i + 1;

    const std::size_t complete = test::first_row(t, rule + ".complete", "1", run.level);
    ASSERT_LT(complete, run.left);
    EXPECT_GT(complete, stages.back());
    EXPECT_EQ(t.number(complete - 1, "Refuel_Script.inRefuelCollider"), 0) << "at once on landing";
}

// --- the VIP pick-ups ------------------------------------------------------------------------------

struct VipMission {
    Flown run;
    int vip_step;                       // the VIP zone's step
    std::vector<int> volumes;           // waypoint volumes flown through, in order
    const char* objective;              // the rule's own flag (and step 3), or nullptr
    bool battle;                        // the rule's enemies fight on: its flag stays down
    std::vector<std::string> kept;      // objects that stand throughout
    std::vector<std::string> returned;  // the stages' flags, in order
};

std::string vip_fields(const VipMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.run.mission);
    std::string fields = m.objective || m.battle ? rule + ".splneno" : "";
    for (const std::string& o : m.kept) fields += (fields.empty() ? "" : ",") + o;
    return fields;
}

// Lands in the VIP zone in its turn and completes on the pad.
void vip_check(const VipMission& m, const LevelRun& run) {
    const std::string rule = "Complete_mission_" + std::to_string(m.run.mission);
    const test::Csv& t = run.t();
    ASSERT_LT(run.level, run.left);

    for (std::size_t r = run.level; r < run.left; ++r)
        for (const std::string& o : m.kept) ASSERT_EQ(t.cell(r, o), "1") << o << " at row " << r;

    std::size_t previous = run.level;
    for (int k : m.volumes) {
        const std::size_t at = test::first_row(t, step_flag(k), "1", run.level);
        expect_step(run, k, at, "volume " + std::to_string(k));
        EXPECT_GT(at, previous);
        previous = at;
    }
    const std::size_t vip = test::first_row(t, "trigger_landing_vip.splneno", "1", run.level);
    expect_step(run, m.vip_step, vip, "the VIP landing");
    EXPECT_EQ(t.number(vip, rule + ".complete"), 0) << "away from the pad";
    std::size_t last = std::max(previous, vip);
    if (m.objective) {
        const std::size_t met = test::first_row(t, rule + "." + m.objective, "1", run.level);
        expect_step(run, 3, met, m.objective);
        last = std::max(last, met);
    }
    if (m.battle) {
        EXPECT_EQ(t.number(run.left - 1, rule + ".splneno"), 0) << "the battle is not the objective";
    }
    std::vector<std::size_t> stages;
    for (const std::string& flag : m.returned) stages.push_back(test::first_row(t, flag, "1", run.level));
    EXPECT_EQ(stages.back(), last);
    expect_completed(m.run, run, stages);
}

const VipMission mission2{
    {"mission2", 2, "mission2.json", 5}, 3, {1, 2}, nullptr, false, {"VIP_car.renderer"},
    {"trigger_landing_vip.splneno"}};
const VipMission mission5{{"mission5", 5, "mission5.json", 5},
                          3,
                          {1, 2},
                          nullptr,
                          true,
                          {"Friendly_soldier_1.active", "Friendly_soldier_7.active",
                           "Friendly_vehicle_2.active", "soldier_1_8.active", "vehicle_2_7.active"},
                          {"trigger_landing_vip.splneno"}};
const VipMission mission10{{"mission10", 10, "mission10.json", 5},
                           1,
                           {2},
                           "splneno",
                           false,
                           {},
                           {"trigger_landing_vip.splneno", "Complete_mission_10.splneno"}};

VipMission narrow(VipMission m, const char* level) {
    m.run = narrow(m.run, level);
    return m;
}

test::MissionPath vip_row(const VipMission& m) { return row(m.run, vip_fields(m), m, vip_check); }

// --- the hoist -------------------------------------------------------------------------------------

// Hoists the survivor and completes on the pad.
void hoist_check(const Flown& m, const LevelRun& run) {
    const test::Csv& t = run.t();
    ASSERT_LT(run.level, run.left);

    // The volume around the zone only reports: the rope comes down, no step is done.
    const std::size_t inside = test::first_row(t, "waypoint1.inWaypoint", "1", run.level);
    ASSERT_LT(inside, run.left);
    EXPECT_EQ(t.number(inside, "target_waypoint.waypoint1_reached"), 0);
    EXPECT_EQ(t.number(inside, "target_waypoint.waypoint_nr"), 1);
    for (std::size_t r = run.level + 1; r < inside; ++r)
        ASSERT_NE(t.cell(r, "Rope.active"), "1") << "no rope before the zone, row " << r;
    const std::size_t rope = test::first_row(t, "Rope.active", "1", inside);
    EXPECT_LT(rope, run.left);

    // The survivor is taken as the hoist starts and is shown on the way up; the last, unbroken hold
    // lasts 10 s.
    const std::size_t hoist = test::first_row(t, "Rescue_trigger.rescuing", "1", run.level);
    ASSERT_LT(hoist, run.left);
    EXPECT_EQ(t.cell(hoist - 1, "Survivor.active"), "1");
    EXPECT_EQ(t.cell(hoist + 1, "Survivor.active"), "") << "removed";
    const std::size_t rescued = test::first_row(t, "Rescue_trigger.rescued", "1", run.level);
    std::size_t hold = rescued;
    while (t.cell(hold - 1, "Rescue_trigger.rescuing") == "1") --hold;
    EXPECT_NEAR(static_cast<double>(rescued - hold), 10 * fps, 2) << "the last hold";
    bool shown = false;
    for (std::size_t r = hold; r < rescued; ++r) shown = shown || t.cell(r, "Hoisted_survivor.active") == "1";
    EXPECT_TRUE(shown) << "the survivor is seen on the hoist";

    // The rescue completes step 1; the rope and the figure are gone for good.
    EXPECT_EQ(test::first_row(t, "Complete_mission_9.splneno", "1", run.level), rescued);
    expect_step(run, 1, rescued, "the rescue");
    for (std::size_t r = rescued; r < run.left; ++r) {
        ASSERT_NE(t.cell(r, "Rope.active"), "1") << "row " << r;
        ASSERT_NE(t.cell(r, "Hoisted_survivor.active"), "1") << "row " << r;
    }
    expect_completed(m, run, {rescued});
}

const Flown mission9{"mission9", 9, "mission9.json", 4};

test::MissionPath hoist_row(const Flown& m) {
    return row(m,
               "Complete_mission_9.splneno,waypoint1.inWaypoint,Rescue_trigger.rescuing,"
               "Rescue_trigger.rescued,Rope.active,Survivor.active,Hoisted_survivor.active",
               m, hoist_check);
}

// --- the fast-rope insertions ----------------------------------------------------------------------

struct InsertionMission {
    Flown run;
    std::vector<int> volumes;  // waypoint volumes flown through, in order
    int rope_step;             // the step the fast-rope completes, 0 for none
    bool helicopter;           // the other helicopter goes down at the return
};

constexpr int squad = 6;
constexpr double return_delay = 150;
// Soldier k of a chain is handled 1 + 0.5 (k - 1) s after it starts (each wait ends on a frame).
double handled_at(int k) { return 1.0 + 0.5 * (k - 1); }
constexpr double chain_slack = 3;  // frames

std::string insertion_fields(const InsertionMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.run.mission);
    std::string fields = rule +
                         ".splneno,Rope_trigger.rescuing,Rope_trigger.rescued,Fast_ropes.active,"
                         "Squad_inserted.active,Squad_return.active,Pickup_smoke.active,Zone_2.active,"
                         "Escort_helicopter.active,Escort_helicopter_wreck.active";
    for (int k = 1; k <= squad; ++k)
        fields += ",Cabin_soldier_" + std::to_string(k) + ".active,Marine_" + std::to_string(k) + ".active";
    return fields;
}

// Fast-ropes the squad, picks it up on its return and completes on the pad.
void insertion_check(const InsertionMission& m, const LevelRun& run) {
    const std::string rule = "Complete_mission_" + std::to_string(m.run.mission);
    const test::Csv& t = run.t();
    ASSERT_LT(run.level, run.left);
    const std::size_t start = run.level + 1;
    for (int k = 1; k <= squad; ++k)
        EXPECT_EQ(t.cell(start, "Cabin_soldier_" + std::to_string(k) + ".active"), "1") << "in the cabin";

    std::size_t previous = run.level;
    for (int k : m.volumes) {
        const std::size_t at = test::first_row(t, step_flag(k), "1", run.level);
        expect_step(run, k, at, "volume " + std::to_string(k));
        EXPECT_GT(at, previous);
        previous = at;
    }

    // The ropes are out while the troops slide; the cabin empties one by one from the first slide.
    const std::size_t slide = test::first_row(t, "Rope_trigger.rescuing", "1", run.level);
    ASSERT_LT(slide, run.left);
    EXPECT_GT(slide, previous);
    EXPECT_EQ(t.cell(slide, "Fast_ropes.active"), "1");
    EXPECT_NE(t.cell(slide - 1, "Fast_ropes.active"), "1");
    for (int k = 1; k <= squad; ++k) {
        const std::string cabin = "Cabin_soldier_" + std::to_string(k) + ".active";
        const std::size_t gone = test::first_row(t, cabin, "0", slide);
        EXPECT_NEAR(static_cast<double>(gone - slide), handled_at(k) * fps, chain_slack) << cabin;
    }
    const std::size_t down = test::first_row(t, "Rope_trigger.rescued", "1", run.level);
    ASSERT_LT(down, run.left);
    EXPECT_EQ(t.cell(down, "Fast_ropes.active"), "0");
    EXPECT_EQ(t.cell(down, "Squad_inserted.active"), "1") << "the squad on the ground";
    EXPECT_EQ(t.cell(down - 1, "Squad_inserted.active"), "0");
    EXPECT_EQ(test::first_row(t, rule + ".splneno", "1", run.level), down);
    if (m.rope_step) expect_step(run, m.rope_step, down, "the fast-rope");

    // 150 s later the squad is back by the VIP zone with its smoke, and the zone opens; it was shut.
    const std::size_t back = test::first_row(t, "Squad_return.active", "1", down);
    ASSERT_LT(back, run.left);
    EXPECT_NEAR(static_cast<double>(back - down), return_delay * fps, 2);
    for (std::size_t r = start; r < back; ++r) {
        ASSERT_EQ(t.cell(r, "Zone_2.active"), "0") << "row " << r;
        ASSERT_EQ(t.cell(r, "Pickup_smoke.active"), "0") << "row " << r;
        ASSERT_EQ(t.cell(r, "trigger_landing_vip.splneno"), "0") << "row " << r;
    }
    EXPECT_EQ(t.cell(back, "Zone_2.active"), "1");
    EXPECT_EQ(t.cell(back, "Pickup_smoke.active"), "1");
    if (m.helicopter) {
        EXPECT_EQ(t.cell(back - 1, "Escort_helicopter.active"), "1");
        EXPECT_EQ(t.cell(back, "Escort_helicopter.active"), "") << "removed";
        EXPECT_EQ(t.cell(back - 1, "Escort_helicopter_wreck.active"), "0");
        EXPECT_EQ(t.cell(back, "Escort_helicopter_wreck.active"), "1");
    }

    // The VIP landing then completes step 3; each waiting soldier goes as his cabin twin comes back.
    const std::size_t vip = test::first_row(t, "trigger_landing_vip.splneno", "1", back);
    expect_step(run, 3, vip, "the pick-up landing");
    for (int k = 1; k <= squad; ++k) {
        const std::string cabin = "Cabin_soldier_" + std::to_string(k) + ".active";
        const std::string waiting = "Marine_" + std::to_string(k) + ".active";
        EXPECT_EQ(t.cell(vip, waiting), "1") << waiting;
        const std::size_t boarded = test::first_row(t, cabin, "1", vip);
        EXPECT_NEAR(static_cast<double>(boarded - vip), handled_at(k) * fps, chain_slack) << cabin;
        EXPECT_NE(t.cell(boarded, waiting), "1") << waiting;
        EXPECT_EQ(t.cell(boarded - 1, waiting), "1") << waiting;
    }
    expect_completed(m.run, run, {down, vip});
}

const InsertionMission mission27{{"mission27", 27, "mission27.json", 7}, {1, 2}, 0, true};
const InsertionMission mission32{{"mission32", 32, "mission32.json", 7}, {1}, 2, false};

InsertionMission narrow(InsertionMission m, const char* level) {
    m.run = narrow(m.run, level);
    return m;
}

test::MissionPath insertion_row(const InsertionMission& m) {
    return row(m.run, insertion_fields(m), m, insertion_check);
}

}  // namespace

namespace test {

std::vector<MissionPath> rescue_paths() {
    return {vip_row(mission2),        vip_row(narrow(mission2, "LO_mission2")),
            vip_row(mission5),        vip_row(narrow(mission5, "LO_mission5")),
            vip_row(mission10),       vip_row(narrow(mission10, "LO_mission10")),
            hoist_row(mission9),      hoist_row(narrow(mission9, "LO_mission9")),
            insertion_row(mission27), insertion_row(narrow(mission27, "LO_mission27")),
            insertion_row(mission32), insertion_row(narrow(mission32, "LO_mission32"))};
}

}  // namespace test
