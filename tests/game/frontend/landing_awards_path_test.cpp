// The landing awards of a free flight through `heli run`: the test pilot flies the uh1 long enough to
// burn the first percent of fuel and sets it down three times after climbing above 10 m, twice at a
// perfect landing's sink rate and once at a hard one's. The perfect landing pays once, the second one
// nothing, the hard one its own points; checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

const char* const vy = "player_Helicopter.velocity.y";

// The rows where a sink of more than 1 m/s is cut short within 2 m of the flat ground round the base
// (the uh1 rests at 1.3 m): the aircraft has met the ground. A bounce within a second is the same
// touchdown.
std::vector<std::size_t> touchdowns(const test::Csv& t) {
    std::vector<std::size_t> rows;
    for (std::size_t r = 1; r < t.rows.size(); ++r)
        if ((rows.empty() || r - rows.back() > 25) && t.number(r - 1, vy) < -1 &&
            t.number(r, vy) - t.number(r - 1, vy) > 0.5 && t.number(r, "player_Helicopter.position.y") < 2)
            rows.push_back(r);
    return rows;
}

TEST(LandingAwardsPath, APerfectLandingPaysOnceAndAHardOneItsOwnPoints) {
    heli::RunOptions o;
    o.scene = "Level_10_uh1";
    o.frames = 5000;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/landing_grades.json";
    o.trace_fields =
        "scene,helicopter_script.crashedHelicopter,Dashboard_Gauges_Script.fYz,_Achievement.leaderBoard,"
        "player_Helicopter.position,player_Helicopter.velocity";
    const test::StoredRun run = test::stored_run(o, R"({"string": {"vehicle": "uh1"}})");
    const test::Csv& t = run.trace;

    EXPECT_EQ(test::visits(t, "scene"), (std::vector<std::string>{"Level_10_uh1"}));
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << "row " << r;

    // Each touchdown after a climb above 10 m, with the tank below 99 %; its sink rate and the total
    // the award leaves.
    struct Touchdown {
        double lowest_sink, highest_sink;
        int total;
    };
    const std::vector<Touchdown> expected = {{1, 3, 100}, {1, 3, 100}, {3, 8, 150}};
    const std::vector<std::size_t> rows = touchdowns(t);
    ASSERT_EQ(rows.size(), expected.size());
    std::size_t previous = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t r = rows[i];
        double highest = 0;
        for (std::size_t k = previous; k < r; ++k)
            highest = std::max(highest, t.number(k, "player_Helicopter.position.y"));
        EXPECT_GT(highest, 11.3) << "a climb above 10 m before touchdown " << i;
        EXPECT_LT(t.number(r, "Dashboard_Gauges_Script.fYz"), 99) << "touchdown " << i;
        const double sink = -t.number(r - 1, vy);
        EXPECT_GT(sink, expected[i].lowest_sink) << "touchdown " << i;
        EXPECT_LT(sink, expected[i].highest_sink) << "touchdown " << i;
        EXPECT_EQ(t.number(r - 1, "_Achievement.leaderBoard"), i == 0 ? 0 : expected[i - 1].total)
            << "nothing before touchdown " << i;
        EXPECT_EQ(t.number(r, "_Achievement.leaderBoard"), expected[i].total) << "touchdown " << i;
        previous = r;
    }

    const nlohmann::json ints = run.stored.value("int", nlohmann::json::object());
    EXPECT_EQ(ints.value("achievement_points", 0), 150);
    EXPECT_EQ(ints.value("landing_perfect", 0), 1);
    EXPECT_EQ(ints.value("landing_hard", 0), 1);
    EXPECT_FALSE(ints.contains("landing")) << "no touchdown above 8 m/s";
}

}  // namespace
