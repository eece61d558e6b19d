// The overhead map in a scripted flight: opened on the pad, zoomed in and out, then flown forward and
// turned; the map camera keeps over the aircraft at its own height, turns with its heading, and its
// size steps on the 500 grid within its limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr const char* kFields =
    "Map_script.showMap,minimap.active,minimap.orthographic_size,minimap.position,minimap.rotation,"
    "player_Helicopter.position,player_Helicopter.rotation";

double turn_between(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(MapFlight, MapFollowsTheAircraftAndZoomsInSteps) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "map_zoom.json", 500, kFields);
    const std::size_t open = test::first_row(t, "Map_script.showMap", "1");
    ASSERT_LT(open, t.rows.size());
    EXPECT_EQ(t.cell(0, "minimap.active"), "0");

    // The zoom's path: folded repeats, from the start size in to the closest and out again.
    std::vector<std::string> sizes = test::visits(t, "minimap.orthographic_size");
    EXPECT_EQ(sizes, (std::vector<std::string>{"1000", "500", "1000", "1500", "2000"}));

    double moved = 0, turned = 0;
    const std::size_t last = t.rows.size() - 1;
    for (std::size_t r = open + 1; r < t.rows.size(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(t.cell(r, "minimap.active"), "1");
        EXPECT_NEAR(t.number(r, "minimap.position.x"), t.number(r, "player_Helicopter.position.x"), 0.01);
        EXPECT_NEAR(t.number(r, "minimap.position.z"), t.number(r, "player_Helicopter.position.z"), 0.01);
        EXPECT_NEAR(t.number(r, "minimap.position.y"), t.number(open, "minimap.position.y"), 0.01);
        EXPECT_NEAR(t.number(r, "minimap.rotation.x"), 90, 0.01);
        EXPECT_LT(
            turn_between(t.number(r, "minimap.rotation.y"), t.number(r, "player_Helicopter.rotation.y")),
            0.05);
        turned = std::max(turned, turn_between(t.number(r, "player_Helicopter.rotation.y"), 0));
    }
    moved = std::hypot(t.number(last, "player_Helicopter.position.x"),
                       t.number(last, "player_Helicopter.position.z"));
    // The flight went somewhere and turned, so following was tested off the start.
    EXPECT_GT(moved, 50);
    EXPECT_GT(turned, 30);
}

}  // namespace
