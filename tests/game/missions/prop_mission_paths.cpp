// The prop missions 11, 28, 36 and 41 (and the narrow-screen twins of 11 and 28), flown by the test pilot
// from the mission list: each objective stepping the cursor in turn, the mission's own props at their
// moments (the city limit never reached, the radar never spotting the aircraft and the troops leaving and
// appearing, the called-in airstrike on the silo, the tank filled at the lake and both fires put out), and
// back down on the pad; and mission 11 lost when the enemy column's leader reaches the town, mission 28
// when the radar spots the aircraft. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr int fps = 25;

// One cursor step: an objective flag of the mission's rule, or (no flag) a waypoint volume.
struct Step {
    const char* flag;  // of Complete_mission_N; empty for a waypoint volume
    int step;          // 0: the flag steps nothing
};

// What a mission's props must show on the trace of a successful run, from the level's first row.
using PropCheck = std::function<void(const test::Csv&, std::size_t level)>;

struct PropMission {
    std::string level;  // the mission level flown
    int mission;
    std::string script;  // in scripts/flights
    int width, height;   // the screen; a 960-pixel one launches the "LO_" twin
    const char* list;    // the mission list the way back leads to
    std::vector<Step> steps;
    std::string prop_fields;  // traced for `props`
    PropCheck props;
    int frames;
};

std::string fields(const PropMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::string fields =
        "target_waypoint.waypoint_nr,Mission_failed.missionFailed,Return_to_base.screen_texture";
    for (int k = 1; k <= 4; ++k) fields += ",target_waypoint.waypoint" + std::to_string(k) + "_reached";
    for (const Step& s : m.steps)
        if (*s.flag) fields += "," + rule + "." + s.flag;
    if (!m.prop_fields.empty()) fields += "," + m.prop_fields;

    return fields;
}

// Meets each objective in turn, the mission's props at their moments, and completes on the pad.
void check(const PropMission& m, const test::StoredRun& run, std::size_t level, std::size_t end) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    const test::Csv& t = run.trace;
    for (std::size_t r = level; r < end; ++r)
        ASSERT_EQ(t.number(r, "Mission_failed.missionFailed"), 0) << "row " << r;

    std::size_t previous = level;
    std::vector<std::size_t> met;
    for (const Step& s : m.steps) {
        const std::string done = "target_waypoint.waypoint" + std::to_string(s.step) + "_reached";
        const std::string flag = *s.flag ? rule + "." + s.flag : done;
        const std::size_t at = test::first_row(t, flag, "1", level);
        ASSERT_LT(at, t.rows.size()) << flag;
        EXPECT_GT(at, previous) << flag << " after the step before";
        if (s.step == 0) {
            EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"),
                      t.number(at - 1, "target_waypoint.waypoint_nr"))
                << flag << " steps nothing";
            met.push_back(at);
            previous = at;
            continue;
        }
        EXPECT_EQ(t.number(at, done), 1) << flag;
        EXPECT_EQ(t.number(at - 1, "target_waypoint.waypoint_nr"), s.step) << flag;
        EXPECT_EQ(t.number(at, "target_waypoint.waypoint_nr"), s.step + 1) << flag;
        if (*s.flag) met.push_back(at);
        previous = at;
    }
    // The objectives bring up the return-to-base banner 2 s later.
    ASSERT_FALSE(met.empty());
    EXPECT_EQ(t.number(met.front() + 2 * fps - 3, "Return_to_base.screen_texture"), 0);
    for (std::size_t at : met)
        EXPECT_EQ(t.number(at + 2 * fps + 2, "Return_to_base.screen_texture"), 1) << "2 s after row " << at;

    if (m.props) m.props(t, level);

    // Complete only back on the pad, after the last objective.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, t.rows.size());
    EXPECT_GT(complete, previous);
    EXPECT_EQ(t.number(complete - 1, "Refuel_Script.inRefuelCollider"), 0)
        << "completes as the aircraft reaches the pad";
}

// Mission 11: the leader drives for the town and falls first; the city limit is never reached.
void column_stopped(const test::Csv& t, std::size_t level) {
    const std::size_t gone = test::first_row(t, "vehicle_1_1.active", "", level);
    ASSERT_LT(gone, t.rows.size()) << "the lead vehicle is destroyed";
    EXPECT_GT(t.number(gone - 1, "vehicle_1_1.position.x"), t.number(level, "vehicle_1_1.position.x") + 100)
        << "it has been driving toward the town";
    EXPECT_LT(gone, test::first_row(t, "Complete_mission_11.splneno", "1", level));
    for (std::size_t r = level; r < t.rows.size(); ++r)
        ASSERT_EQ(t.number(r, "City_trigger.inTrigger"), 0) << r;
}

// Mission 28: low through the radar cover, never spotted; the cabin empties one by one during the
// fast-rope, the squad by the landing zone appears one by one after the landing there, the last
// one raising the objective; the area's note 2 s after each entry.
void insertion(const test::Csv& t, std::size_t level) {
    const std::size_t in_radar = test::first_row(t, "radar_trigger.inTrigger", "1", level);
    ASSERT_LT(in_radar, t.rows.size()) << "the flight passes through the radar cover";
    for (std::size_t r = level; r < t.rows.size() && t.cell(r, "scene") == t.cell(level, "scene"); ++r) {
        ASSERT_EQ(t.number(r, "radar_trigger.spotted"), 0) << "row " << r;
        if (t.number(r, "radar_trigger.inTrigger") == 1) {
            ASSERT_LE(t.number(r, "Dashboard_Gauges_Script.vyskaInt"), 120) << "row " << r;
        }
    }
    const std::size_t roping = test::first_row(t, "Rope_trigger.rescuing", "1", level);
    const std::size_t roped = test::first_row(t, "Rope_trigger.rescued", "1", level);
    ASSERT_LT(roped, t.rows.size());
    EXPECT_EQ(t.number(roping, "Cabin_soldier_1.active"), 1);
    const std::size_t first_out = test::first_row(t, "Cabin_soldier_1.active", "0", level);
    const std::size_t last_out = test::first_row(t, "Cabin_soldier_6.active", "0", level);
    EXPECT_NEAR(static_cast<double>(first_out - roping), fps, 2)
        << "the first soldier 1 s into the fast-rope";
    EXPECT_NEAR(static_cast<double>(last_out - roping), 3.5 * fps, 4)
        << "the sixth 2.5 s after him (a frame late at most per step)";
    EXPECT_LE(last_out, roped);

    const std::size_t landed = test::first_row(t, "trigger_landing_vip.splneno", "1", level);
    ASSERT_LT(landed, t.rows.size());
    EXPECT_GT(landed, roped);
    EXPECT_EQ(t.number(landed, "Marine_1.active"), 0) << "the squad waits hidden until the landing";
    const std::size_t first_in = test::first_row(t, "Marine_1.active", "1", level);
    const std::size_t last_in = test::first_row(t, "Marine_6.active", "1", level);
    EXPECT_NEAR(static_cast<double>(first_in - landed), fps, 2);
    EXPECT_NEAR(static_cast<double>(last_in - landed), 3.5 * fps, 4);
    const std::size_t boarded = test::first_row(t, "marine_triger_out.nalozeno", "1", level);
    EXPECT_EQ(boarded, last_in) << "the sixth soldier completes the chain";
    EXPECT_LE(test::first_row(t, "Complete_mission_28.splneno", "1", level) - boarded, 1U);

    const std::size_t entry = test::first_row(t, "entering_trigger.show_note", "1", level);
    ASSERT_LT(entry, t.rows.size()) << "the target area is entered";
    EXPECT_EQ(test::first_row(t, "Area_note.screen_texture", "1", entry) - entry,
              static_cast<std::size_t>(2 * fps))
        << "the note 2 s after the entry";
}

// Mission 41: the hose end in the lake fills the tank; each fire goes out 5 s after the first
// frame of a release over it, its flames destroyed; the tank is empty after the release.
void firefighting(const test::Csv& t, std::size_t level) {
    const std::size_t full = test::first_row(t, "Skycrane_hadice_konec_collision.waterTankFull", "1", level);
    ASSERT_LT(full, t.rows.size());
    EXPECT_EQ(t.number(full, "Water_splash.active"), 1) << "filled with the hose end in the water";
    EXPECT_GT(t.number(full, "Skycrane_hadice_konec_collision.sec"), 4);
    EXPECT_EQ(t.number(full, "Hose_joint.active"), 1) << "the jointed hose above 14 ft";
    const struct {
        const char* fire;
        const char* flame;
    } fires[] = {{"Fire_fight_script", "Fire_1_flame_1.active"},
                 {"Fire_fight_script_2", "Fire_2_flame_1.active"}};
    std::size_t after = full;
    for (const auto& f : fires) {
        const std::string over = std::string(f.fire) + ".inTrigger", out = std::string(f.fire) + ".fireDone";
        std::size_t drop = after;
        while (drop < t.rows.size() &&
               !(t.number(drop, "Drop_water_btn.waterReleased") == 1 && t.number(drop, over) == 1))
            ++drop;
        ASSERT_LT(drop, t.rows.size()) << f.fire << ": water released over the fire";
        EXPECT_EQ(t.number(drop - 1, "Skycrane_hadice_konec_collision.waterTankFull"), 1);
        const std::size_t done = test::first_row(t, out, "1", drop);
        EXPECT_NEAR(static_cast<double>(done - drop), 5 * fps, 2) << f.fire << " out 5 s after the drop";
        EXPECT_EQ(t.number(done - 1, f.flame), 1);
        EXPECT_EQ(t.cell(done, f.flame), "") << "its flames destroyed";
        EXPECT_EQ(t.number(done, "Skycrane_hadice_konec_collision.waterTankFull"), 0) << "the tank emptied";
        after = done;
    }
}

// Mission 36: the four sites down call in the strike at once; its jet, arriving over the silo,
// destroys it 10 s later, and the strike is cleared 30 s after the arrival.
void airstrike(const test::Csv& t, std::size_t level) {
    const std::size_t met = test::first_row(t, "Complete_mission_36.splneno", "1", level);
    ASSERT_LT(met, t.rows.size());
    EXPECT_EQ(t.number(met - 1, "Airstrike.active"), 0);
    const std::size_t called = test::first_row(t, "Airstrike.active", "1", level);
    EXPECT_LE(called - met, 2U) << "the jet is sent as the request comes";
    EXPECT_EQ(t.number(called, "Airstrike_called.active"), 1);
    const std::size_t arrived = test::first_row(t, "Airstrike_roger.active", "1", level);
    ASSERT_LT(arrived, t.rows.size()) << "the jet reaches the strike volume";
    EXPECT_GT(arrived, called);
    EXPECT_EQ(t.number(arrived, "Strike_silo.active"), 1);
    const std::size_t hit = test::first_row(t, "Strike_silo_wreck.active", "1", level);
    EXPECT_NEAR(static_cast<double>(hit - arrived), 10 * fps, 2) << "the bombs fall 10 s after the arrival";
    EXPECT_EQ(t.cell(hit, "Strike_silo.active"), "") << "the silo is destroyed";
    EXPECT_EQ(t.number(hit, "Strike_explosion.active"), 1);
    const std::size_t cleared = test::first_row(t, "Airstrike_zone.active", "", level);
    EXPECT_NEAR(static_cast<double>(cleared - arrived), 30 * fps, 2) << "cleared 30 s after the arrival";
    EXPECT_EQ(t.cell(cleared, "Airstrike.active"), "");
}

PropMission twin(PropMission m, const char* level) {
    m.level = level;
    m.width = 960;
    m.height = 640;
    m.list = "missions_LO";
    return m;
}

// Launched from the list on a wide screen; `seconds` of real time cover the flight and the way back.
PropMission prop(int mission, std::vector<Step> steps, std::string fields, PropCheck check, int seconds) {
    const std::string level = "mission" + std::to_string(mission);
    return {level,
            mission,
            level + ".json",
            1920,
            1080,
            "missions",
            std::move(steps),
            std::move(fields),
            std::move(check),
            fps * seconds};
}

const PropMission mission11 =
    prop(11, {{"splneno", 1}}, "vehicle_1_1.active,vehicle_1_1.position,City_trigger.inTrigger",
         column_stopped, 240);
const PropMission mission28 = prop(
    28, {{"", 1}, {"splneno", 0}},
    "Rope_trigger.rescuing,Rope_trigger.rescued,trigger_landing_vip.splneno,marine_triger_out.nalozeno,"
    "radar_trigger.inTrigger,radar_trigger.spotted,Dashboard_Gauges_Script.vyskaInt,entering_trigger.show_"
    "note,"
    "Area_note.screen_texture,Cabin_soldier_1.active,Cabin_soldier_6.active,Marine_1.active,Marine_6.active",
    insertion, 360);
const PropMission mission36 =
    prop(36, {{"", 1}, {"", 2}, {"splneno", 3}},
         "Airstrike.active,Airstrike_called.active,Airstrike_roger.active,Strike_silo.active,"
         "Strike_silo_wreck.active,Strike_explosion.active,Airstrike_zone.active",
         airstrike, 280);

const PropMission mission41 =
    prop(41, {{"splneno1", 1}, {"splneno2", 2}},
         "Skycrane_hadice_konec_collision.waterTankFull,Skycrane_hadice_konec_collision.sec,Drop_water_btn."
         "waterReleased,"
         "Fire_fight_script.inTrigger,Fire_fight_script.fireDone,Fire_fight_script_2.inTrigger,"
         "Fire_fight_script_2.fireDone,Water_splash.active,Hose_joint.active,Fire_1_flame_1.active,Fire_2_"
         "flame_1.active",
         firefighting, 360);

test::MissionPath row(const PropMission& m) {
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

// A failure: its flag raised by the mission's prop, the failed banner 2 s later, nothing stored.
struct PropFailure {
    const char* name;
    std::string level;
    int mission;
    std::string script;
    std::string flag;  // the prop's flag that fails the mission
    int frames;
};

void PrintTo(const PropFailure& f, std::ostream* os) { *os << f.name; }

class PropMissionFailure : public ::testing::TestWithParam<PropFailure> {};

TEST_P(PropMissionFailure, FailsOnItsFlagWithTheFailedBannerAndStoresNothing) {
    const PropFailure& f = GetParam();
    const std::string rule = "Complete_mission_" + std::to_string(f.mission);
    heli::RunOptions o;
    o.scene = "missions";
    o.frames = static_cast<std::uint64_t>(f.frames);
    o.input = std::string(HELI_FLIGHTS_DIR) + "/" + f.script;
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,Mission_failed.missionFailed,"
        "Mission_failed.screen_texture,Mission_complete.missionComplete," +
        rule + ".complete," + f.flag;
    const test::StoredRun run = test::stored_run(o);
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"),
              (std::vector<std::string>{"missions", "temp_scene", f.level, "temp_scene_menu", "missions"}));
    const std::size_t level = test::first_row(t, "scene", f.level);
    const std::size_t raised = test::first_row(t, f.flag, "1", level);
    ASSERT_LT(raised, t.rows.size()) << f.flag;
    EXPECT_EQ(t.number(raised - 1, "Mission_failed.missionFailed"), 0);
    EXPECT_EQ(t.number(raised, "Mission_failed.missionFailed"), 1) << "fails as the flag rises";
    const std::size_t banner = test::first_row(t, "Mission_failed.screen_texture", "1", raised);
    EXPECT_NEAR(static_cast<double>(banner - raised), 2 * fps, 2) << "the failed banner 2 s later";
    EXPECT_GT(test::first_row(t, "scene", "temp_scene_menu", raised), banner)
        << "a tap on the banner, once it is up, leaves the level";
    for (std::size_t r = level; r < t.rows.size() && t.cell(r, "scene") == f.level; ++r) {
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << "row " << r;
        ASSERT_EQ(t.number(r, rule + ".complete"), 0) << "row " << r;
        if (r >= raised) {
            ASSERT_EQ(t.number(r, f.flag), 1) << "the flag stands; row " << r;
        }
    }
    const nlohmann::json ints = run.stored.value("int", nlohmann::json::object());
    EXPECT_EQ(ints.value("level" + std::to_string(f.mission), 0), 0) << "a failure stores no result";
}

INSTANTIATE_TEST_SUITE_P(
    Missions, PropMissionFailure,
    ::testing::Values(PropFailure{"ColumnReachesTheTown", "mission11", 11, "mission11_city.json",
                                  "City_trigger.inTrigger", fps * 200},
                      PropFailure{"SpottedAboveTheRadarLimit", "mission28", 28, "mission28_spotted.json",
                                  "radar_trigger.spotted", fps * 80}),
    [](const ::testing::TestParamInfo<PropFailure>& info) { return std::string(info.param.name); });

}  // namespace

namespace test {

std::vector<MissionPath> prop_paths() {
    return {row(mission11), row(twin(mission11, "LO_mission11")),
            row(mission28), row(twin(mission28, "LO_mission28")),
            row(mission36), row(mission41)};
}

}  // namespace test
