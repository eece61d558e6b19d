// Missions 37 and 38 from the mission list, flown by the test pilot: radar sites knocked out with locked
// missiles over several sorties, refuelling on the pad between them, and the mission completed back on the
// pad. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

struct Objective {
    const char* flag;  // of the mission's rule
    int step;          // the cursor step it completes
};

struct RadarMission {
    int mission;
    const char* script;                 // in scripts/flights
    std::uint64_t frames;               // enough for the flight and the way back to the list
    std::vector<Objective> objectives;  // in any order
    int volume_step;                    // the step a waypoint volume completes; 0: none
};

std::string fields(const RadarMission& m) {
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    std::string out = "Mission_failed.missionFailed,target_waypoint.waypoint_nr," + rule +
                      ".splneno,Return_to_base.screen_texture,Create_missile.helfire_number";
    for (const Objective& o : m.objectives)
        out += "," + rule + "." + o.flag + ",target_waypoint.waypoint" + std::to_string(o.step) + "_reached";
    if (m.volume_step) out += ",target_waypoint.waypoint" + std::to_string(m.volume_step) + "_reached";
    return out;
}

void check(const RadarMission& m, const test::StoredRun& run, std::size_t level, std::size_t end) {
    const test::Csv& t = run.trace;
    const std::string rule = "Complete_mission_" + std::to_string(m.mission);
    for (std::size_t r = level; r < end; ++r)
        ASSERT_EQ(t.number(r, "Mission_failed.missionFailed"), 0) << "row " << r;
    EXPECT_EQ(t.number(level, "target_waypoint.waypoint_nr"), 1);

    // A waypoint volume steps the cursor from its step on before any site falls.
    std::size_t first_site = level;
    if (m.volume_step) {
        const std::string flag = "target_waypoint.waypoint" + std::to_string(m.volume_step) + "_reached";
        const std::size_t reached = test::first_row(t, flag, "1", level);
        ASSERT_LT(reached, end);
        EXPECT_EQ(t.number(reached - 1, "target_waypoint.waypoint_nr"), m.volume_step);
        EXPECT_EQ(t.number(reached, "target_waypoint.waypoint_nr"), m.volume_step + 1);
        first_site = reached;
    }

    // Each site performs its own step when it falls; the flags never fall back.
    std::size_t last = level;
    int last_step = 0;
    for (const Objective& obj : m.objectives) {
        const std::string flag = rule + "." + obj.flag;
        const std::size_t fell = test::first_row(t, flag, "1", level);
        ASSERT_LT(fell, end) << flag;
        EXPECT_GT(fell, first_site) << flag << " after the waypoint volume";
        EXPECT_EQ(t.number(fell, "target_waypoint.waypoint" + std::to_string(obj.step) + "_reached"), 1)
            << flag;
        EXPECT_EQ(t.number(fell, "target_waypoint.waypoint_nr"), obj.step + 1) << flag;
        for (std::size_t r = fell; r < end; ++r) ASSERT_EQ(t.number(r, flag), 1) << flag << " row " << r;
        if (fell > last) {
            last = fell;
            last_step = obj.step;
        }
    }
    // The sites took more missiles than one load: the pad refilled them between sorties.
    int refills = 0;
    for (std::size_t r = level + 1; r < end; ++r)
        if (t.number(r, "Create_missile.helfire_number") > t.number(r - 1, "Create_missile.helfire_number"))
            ++refills;
    EXPECT_GE(refills, 2);

    // The last site to fall fulfils the mission; the cursor stays after its step.
    const std::size_t fulfilled = test::first_row(t, rule + ".splneno", "1", level);
    EXPECT_EQ(fulfilled, last);
    EXPECT_EQ(t.number(end - 1, "target_waypoint.waypoint_nr"), last_step + 1);
    const std::size_t return_banner = test::first_row(t, "Return_to_base.screen_texture", "1", level);
    EXPECT_NEAR(static_cast<double>(return_banner) - static_cast<double>(fulfilled), 2 * 25, 2)
        << "the return-to-base banner 2 s after the last site";

    // Complete only back on the pad, after the last site.
    const std::size_t complete = test::first_row(t, rule + ".complete", "1", level);
    ASSERT_LT(complete, end);
    EXPECT_GT(complete, fulfilled + 25) << "the flight home";
    EXPECT_EQ(t.number(complete, "Refuel_Script.inRefuelCollider"), 1);
    EXPECT_EQ(run.stored["string"].value("vehicle", ""), "comanche")
        << "the launcher stores the mission's aircraft";
}

test::MissionPath row(const RadarMission& m) {
    test::MissionPath p;
    p.name = p.level = "mission" + std::to_string(m.mission);
    p.mission = m.mission;
    p.script = m.script;
    p.frames = m.frames;
    p.scenes = test::list_visits(p.level);
    p.fields = fields(m);
    p.check = [m](const test::StoredRun& run, std::size_t l, std::size_t e) { check(m, run, l, e); };
    return p;
}

}  // namespace

namespace test {

std::vector<MissionPath> radar_paths() {
    return {row({37,
                 "mission37.json",
                 26000,
                 {{"splneno1", 1}, {"splneno2", 2}, {"splneno3", 3}, {"splneno4", 4}},
                 0}),
            row({38, "mission38.json", 23000, {{"splneno1", 2}, {"splneno2", 3}}, 1})};
}

}  // namespace test
