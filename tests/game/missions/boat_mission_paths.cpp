// The boat missions and their narrow-screen twins, flown by the test pilot from the mission list: one boat
// hooked over the sea and set down in the water or on a pier (missions 17, 18, 19 and 34), two in turn
// (20), and mission 40's two boats swapped for resting ones as the drop zones are entered. Each hook, zone
// entry and set-down with its step and cursor, the resting and hanging boats switched at their times, the
// freed boat left where it came down, no dust from the first hook on, the return-to-base banners at their
// stages, completion only back on the pad. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "mission_paths.h"
#include "support/text_helpers.h"

namespace {

constexpr double fps = 25;
constexpr double zone_half_width = 18;  // the drop zones' volumes

struct Flown {
    const char* level;   // the mission level it flies
    int mission;         // its number
    const char* script;  // in scripts/flights
    int minutes;         // the run's length
    int width = 1920, height = 1080;
    const char* list = "missions";  // the mission list the way back leads to
};

std::string step_flag(int k) { return "target_waypoint.waypoint" + std::to_string(k) + "_reached"; }

// The rows where the field goes from 0 to 1.
std::vector<std::size_t> rises(const test::Csv& t, const std::string& field, std::size_t from) {
    std::vector<std::size_t> out;
    for (std::size_t r = from + 1; r < t.rows.size(); ++r)
        if (t.cell(r, field) == "1" && t.cell(r - 1, field) == "0") out.push_back(r);
    return out;
}

// One boat's carry: the steps its hook, its zone entry and its set-down perform (0: none).
struct Carry {
    int hook_step;
    int entry_step;
    int delivery_step;
};

struct BoatMission {
    Flown run;
    bool waypoint_first;       // waypoint volume 1 is flown before the hook
    bool set_down_on_entry;    // mission 40: the drop zone swaps the boat for a resting one
    std::vector<Carry> boats;  // in turn
    // The return-to-base stages: 'h' boat 1 hooked, 'e' its zone entered, 'd<k>' boat k delivered.
    std::vector<std::string> stages;
};

std::string boat(const char* what, int k) { return std::string(what) + "_" + std::to_string(k); }
std::string drop_zone(int k) { return k == 1 ? "Boat_trigger_2" : "Boat_trigger_4"; }

struct LevelRun {
    const test::StoredRun& stored;
    std::size_t level = 0, left = 0;
    const test::Csv& t() const { return stored.trace; }
};

std::string fields(const BoatMission& b) {
    std::string out =
        "target_waypoint.waypoint_nr,Mission_failed.missionFailed,"
        "Return_to_base.screen_texture,Sand_Effect.bez_nakladu,Complete_mission_20.hooked,"
        "Boat_trigger_1.splneno,boat_collision.boat_lost,boat_collision1.boat_lost";
    for (int k = 1; k <= 4; ++k) out += "," + step_flag(k);
    for (int k = 1; k <= static_cast<int>(b.boats.size()); ++k)
        out += "," + drop_zone(k) + ".splneno," + drop_zone(k) + ".inTrigger," + boat("Boat", k) +
               ".active," + boat("Boat", k) + "_set_down.active," + boat("Boat_sling", k) + ".active," +
               boat("Slung_boat", k) + ".position," + boat("Drop", k) + "_point.position";
    return out;
}

// Step k is first done at row `at`, the cursor then one past it.
void expect_step(const LevelRun& run, int k, std::size_t at, const std::string& what) {
    const test::Csv& t = run.t();
    ASSERT_LT(at, run.left) << what;
    EXPECT_EQ(test::first_row(t, step_flag(k), "1", run.level), at) << what << " completes step " << k;
    EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"), k + 1) << what;
}

// Carries each boat to its zone and completes on the pad.
void check(const BoatMission& m, const LevelRun& run) {
    const test::Csv& t = run.t();
    for (std::size_t r = run.level; r < run.left; ++r) {
        const bool sound = t.number(r, "Mission_failed.missionFailed") == 0 &&
                           t.number(r, "boat_collision.boat_lost") == 0 &&
                           t.number(r, "boat_collision1.boat_lost") == 0;
        EXPECT_TRUE(sound) << "neither failed nor a boat lost, row " << r;
        if (!sound) break;
    }
    const std::string rule = "Complete_mission_" + std::to_string(m.run.mission);

    std::size_t previous = run.level + 1;
    if (m.waypoint_first) {
        const std::size_t at = test::first_row(t, step_flag(1), "1", run.level);
        expect_step(run, 1, at, "waypoint 1");
        previous = at;
    }
    std::size_t hooked_first = 0, entered_first = 0;
    std::vector<std::size_t> delivered;
    for (int k = 1; k <= static_cast<int>(m.boats.size()); ++k) {
        const Carry& c = m.boats[static_cast<std::size_t>(k - 1)];
        const std::string what = "boat " + std::to_string(k);
        const std::string sling = boat("Boat_sling", k) + ".active", resting = boat("Boat", k) + ".active";
        const std::string set_down = boat("Boat", k) + "_set_down.active";
        const std::string zone = drop_zone(k);

        // Hooked: the floating boat goes and the hanging one shows, in the frame of the step.
        const std::size_t hook = test::first_row(t, sling, "1", run.level);
        ASSERT_LT(hook, run.left) << what << " hooked";
        EXPECT_GT(hook, previous) << what << " in its turn";
        for (std::size_t r = run.level + 1; r < hook; ++r)
            ASSERT_EQ(t.cell(r, resting), "1") << what << " row " << r;
        EXPECT_EQ(t.cell(hook, resting), "0");
        expect_step(run, c.hook_step, hook, what + " hooked");
        if (k == 1) {
            EXPECT_EQ(test::first_row(t, "Boat_trigger_1.splneno", "1", run.level), hook);
            hooked_first = hook;
        }

        // The drop zone entered; the boat counts as hanging until then.
        const std::size_t entry = test::first_row(t, zone + ".splneno", "1", run.level);
        ASSERT_LT(entry, run.left) << what << " in its zone";
        EXPECT_GT(entry, hook);
        for (std::size_t r = hook; r < entry; ++r)
            ASSERT_EQ(t.cell(r, "Complete_mission_20.hooked"), "1") << what << " hangs, row " << r;
        EXPECT_EQ(t.cell(entry, "Complete_mission_20.hooked"), "0");
        if (c.entry_step) expect_step(run, c.entry_step, entry, what + "'s zone");
        if (k == 1) entered_first = entry;
        EXPECT_EQ(t.number(entry, rule + ".complete"), 0) << "away from the pad";

        if (m.set_down_on_entry) {
            // Set down at once: the resting boat replaces the hanging one.
            EXPECT_EQ(t.cell(entry, set_down), "1");
            EXPECT_EQ(t.cell(entry, sling), "0");
            EXPECT_EQ(t.cell(entry - 1, set_down), "0");
            previous = entry;
            continue;
        }
        // Set down by its first contact after the zone: freed, it stays where it came down, in the zone.
        const std::size_t down = test::first_row(t, zone + ".inTrigger", "1", run.level);
        ASSERT_LT(down, run.left) << what << " set down";
        EXPECT_GT(down, entry);
        if (c.delivery_step) {
            EXPECT_EQ(t.number(down, "target_waypoint.waypoint_nr"), c.delivery_step + 1) << what;
        }
        if (c.delivery_step == 3) expect_step(run, 3, down, what + " set down");
        const std::string p = boat("Slung_boat", k) + ".position", z = boat("Drop", k) + "_point.position";
        for (const char* axis : {".x", ".y", ".z"})
            EXPECT_NEAR(t.number(run.left - 1, p + axis), t.number(down + 1, p + axis), 0.01)
                << what << " left lying" << axis;
        EXPECT_LT(std::hypot(t.number(down + 1, p + ".x") - t.number(down + 1, z + ".x"),
                             t.number(down + 1, p + ".z") - t.number(down + 1, z + ".z")),
                  zone_half_width)
            << what << " in its zone";
        for (std::size_t r = run.level + 1; r < run.left; ++r)
            ASSERT_EQ(t.cell(r, set_down), "0") << "the freed boat is the one that stays, row " << r;
        delivered.push_back(down);
        previous = down;
    }

    // No dust from the first hook on.
    for (std::size_t r = run.level + 1; r < run.left; ++r)
        ASSERT_EQ(t.cell(r, "Sand_Effect.bez_nakladu"), r < hooked_first ? "1" : "0") << "row " << r;

    std::vector<std::size_t> stages;
    for (const std::string& s : m.stages)
        stages.push_back(s == "h" ? hooked_first : s == "e" ? entered_first : delivered.at(s[1] - '1'));
    const std::vector<std::size_t> banners = rises(t, "Return_to_base.screen_texture", run.level);
    ASSERT_EQ(banners.size(), stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        EXPECT_NEAR(static_cast<double>(banners[i] - stages[i]), 2 * fps, 2) << "stage " << i + 1;

    const std::size_t complete = test::first_row(t, rule + ".complete", "1", run.level);
    ASSERT_LT(complete, run.left);
    EXPECT_GT(complete, previous);
    EXPECT_EQ(t.number(complete - 1, "Refuel_Script.inRefuelCollider"), 0) << "at once on landing";
}

test::MissionPath row(const BoatMission& b) {
    const Flown& m = b.run;
    test::MissionPath p;
    p.name = p.level = m.level;
    p.mission = m.mission;
    p.script = m.script;
    p.frames = static_cast<std::uint64_t>(m.minutes) * 60 * 25;
    p.width = m.width;
    p.height = m.height;
    p.scenes = test::list_visits(m.level, m.list);
    p.fields = fields(b);
    p.check = [b](const test::StoredRun& run, std::size_t level, std::size_t left) {
        check(b, LevelRun{run, level, left});
    };
    return p;
}

const BoatMission mission17{{"mission17", 17, "mission17.json", 6}, false, false, {{1, 0, 3}}, {"h", "d1"}};
const BoatMission mission18{{"mission18", 18, "mission18.json", 6}, false, false, {{1, 0, 3}}, {"h", "d1"}};
const BoatMission mission19{{"mission19", 19, "mission19.json", 6}, true, false, {{2, 0, 3}}, {"h", "d1"}};
// The first boat's set-down performs step 2 again: the cursor stays on the second pick-up.
const BoatMission mission20{
    {"mission20", 20, "mission20.json", 7}, false, false, {{1, 2, 2}, {3, 4, 4}}, {"d1", "d2"}};
const BoatMission mission34{{"mission34", 34, "mission34.json", 6}, true, false, {{2, 3, 0}}, {"h", "e"}};
// Boat 1's hook raises the first objective, its set-down the second.
const BoatMission mission40{
    {"mission40", 40, "mission40.json", 7}, false, true, {{1, 2, 0}, {3, 4, 0}}, {"h", "e"}};

// Raced out to sea just above the water, the hooked boat of mission 17 meets the sea at nearly
// 48 m/s, far from its drop zone: lost there (faster than 45 m/s), freed where it struck, its ropes
// gone; the mission fails with its banner 2 s later, a tap on it leads back to the list, and nothing
// is stored.
TEST(BoatMissionLost, ABoatDroppedIntoTheSeaAtFullSpeedIsLostAndFailsMission17) {
    heli::RunOptions o;
    o.scene = "missions";
    o.frames = static_cast<std::uint64_t>(fps * 60 * 3);
    o.input = std::string(HELI_FLIGHTS_DIR) + "/mission17_lost.json";
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,Boat_trigger_1.splneno,Boat_trigger_2.splneno,"
        "boat_collision.boat_lost,Slung_boat_1.velocity,Slung_boat_1.position,Slung_boat_1/Ropes.active,"
        "Mission_failed.missionFailed,Mission_failed.screen_texture,Complete_mission_17.complete";
    const test::StoredRun run = test::stored_run(o);
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), test::list_visits("mission17"));
    const std::size_t level = test::first_row(t, "scene", "mission17");
    ASSERT_LT(level, t.rows.size());
    std::size_t end = level;
    for (; end < t.rows.size() && t.cell(end, "scene") == "mission17"; ++end) {
        ASSERT_EQ(t.number(end, "helicopter_script.crashedHelicopter"), 0) << "row " << end;
        ASSERT_EQ(t.number(end, "Boat_trigger_2.splneno"), 0)
            << "the drop zone is never entered, row " << end;
        ASSERT_EQ(t.number(end, "Complete_mission_17.complete"), 0) << "row " << end;
    }

    const std::size_t hooked = test::first_row(t, "Boat_trigger_1.splneno", "1", level);
    const std::size_t lost = test::first_row(t, "boat_collision.boat_lost", "1", level);
    ASSERT_LT(lost + 2 * fps, end);
    EXPECT_GT(lost, hooked);
    const auto speed = [&](std::size_t r) {
        const double x = t.number(r, "Slung_boat_1.velocity.x"), y = t.number(r, "Slung_boat_1.velocity.y"),
                     z = t.number(r, "Slung_boat_1.velocity.z");
        return std::sqrt(x * x + y * y + z * z);
    };
    EXPECT_GT(speed(lost - 1), 45) << "it struck faster than a boat survives";
    EXPECT_LT(t.number(lost, "Slung_boat_1.position.y"), 4) << "at the water";
    EXPECT_EQ(t.cell(lost - 1, "Slung_boat_1/Ropes.active"), "1");
    EXPECT_EQ(t.cell(lost, "Slung_boat_1/Ropes.active"), "") << "the ropes go with the release";
    for (std::size_t r = lost; r < end; ++r)
        ASSERT_EQ(t.cell(r, "Slung_boat_1.position.y"), t.cell(lost, "Slung_boat_1.position.y"))
            << "the freed boat stays where it struck, row " << r;

    const std::size_t failed = test::first_row(t, "Mission_failed.missionFailed", "1", level);
    EXPECT_LE(failed - lost, 1u) << "the loss fails the mission";
    const std::size_t banner = test::first_row(t, "Mission_failed.screen_texture", "1", failed);
    EXPECT_NEAR(static_cast<double>(banner - failed), 2 * fps, 2)
        << "the failed banner 2 s after the failure";
    EXPECT_GT(end, banner) << "a tap on the banner, once it is up, leaves the level";

    const nlohmann::json& prefs = run.stored;
    EXPECT_FALSE(prefs["int"].contains("level17"));
    EXPECT_EQ(prefs["int"].value("mission_complete", -1), 0);
}

BoatMission narrow(BoatMission m, const char* level) {
    m.run.level = level;
    m.run.width = 960;
    m.run.height = 640;
    m.run.list = "missions_LO";
    return m;
}

}  // namespace

namespace test {

std::vector<MissionPath> boat_paths() {
    return {row(mission17), row(narrow(mission17, "LO_mission17")),
            row(mission18), row(narrow(mission18, "LO_mission18")),
            row(mission19), row(narrow(mission19, "LO_mission19")),
            row(mission20), row(narrow(mission20, "LO_mission20")),
            row(mission34), row(narrow(mission34, "LO_mission34")),
            row(mission40)};
}

}  // namespace test
