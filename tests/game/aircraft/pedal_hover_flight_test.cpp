// Scripted flights of the pedals and auto-hover through `heli run`: pedal turns each way in flight,
// both pedals held on the pad, and auto-hover holding the height with the lever left alone. Checked
// on the trace, as a player's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr const char* kFields =
    "Dashboard_Gauges_Script.vyskaInt,player_Helicopter.rotation,helicopter_script.tail_Rotor_Velocity,"
    "helicopter_script.crashedHelicopter,GUI_tail_rotor.touched,GUI_tail_rotor_negative.touched,Hover."
    "hoverIsOn";
const std::string kHeight = "Dashboard_Gauges_Script.vyskaInt";
const std::string kHeading = "player_Helicopter.rotation.y";

class PedalHoverFlightTest : public ::testing::Test {
  protected:
    static test::Csv fly_script(const std::string& script, int frames) {
        return test::fly_flight("Level_9_uh60", "uh60", script, static_cast<std::uint64_t>(frames), kFields);
    }
    // The heading change from row `from` to row `to`, in degrees, -180 to 180.
    static double turned(const test::Csv& t, std::size_t from, std::size_t to) {
        return std::remainder(t.number(to, kHeading) - t.number(from, kHeading), 360.0);
    }
    // The rows from `from` on while `column` reads 1: [first, end).
    static std::pair<std::size_t, std::size_t> held(const test::Csv& t, const std::string& column,
                                                    std::size_t from = 0) {
        const std::size_t first = test::first_row(t, column, "1", from);
        std::size_t end = first;
        while (end < t.rows.size() && t.cell(end, column) == "1") ++end;
        return {first, end};
    }
};

TEST_F(PedalHoverFlightTest, ThePedalsYawTheAircraftEachWayInFlight) {
    const test::Csv t = fly_script("pedal_turns.json", 550);
    ASSERT_EQ(t.rows.size(), 550u);
    const auto right = held(t, "GUI_tail_rotor.touched");
    const auto left = held(t, "GUI_tail_rotor_negative.touched", right.second);
    ASSERT_LT(left.second, t.rows.size());
    EXPECT_GT(t.number(right.first, kHeight), 30) << "the pedals are pressed in flight";
    EXPECT_LT(std::abs(turned(t, 0, right.first)), 1) << "no turn before the pedals";

    // The nose swings toward +x (to the right) for the right pedal, and back for the left.
    const double by_right = turned(t, right.first, right.second);
    const double by_left = turned(t, left.first, left.second);
    EXPECT_GT(by_right, 10) << "degrees turned with the right pedal";
    EXPECT_LT(by_left, -10) << "degrees turned with the left pedal";
    EXPECT_EQ(t.number(549, "helicopter_script.crashedHelicopter"), 0);
}

TEST_F(PedalHoverFlightTest, BothPedalsOnThePadBrakeInsteadOfYawing) {
    const test::Csv t = fly_script("pedal_brake.json", 250);
    const auto both = held(t, "GUI_tail_rotor_negative.touched");
    const auto right = held(t, "GUI_tail_rotor.touched", both.second);
    ASSERT_GT(both.second - both.first, 50u);
    ASSERT_LT(right.second, t.rows.size());
    const std::string tail = "helicopter_script.tail_Rotor_Velocity";
    const double resting = t.number(both.first - 1, tail);
    for (std::size_t r = both.first; r < both.second; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.cell(r, "GUI_tail_rotor.touched"), "1");
        EXPECT_LE(t.number(r, kHeight), 2);
        EXPECT_NEAR(t.number(r, tail), resting, 0.1) << "both pedals give no yaw input";
    }
    EXPECT_LT(std::abs(turned(t, 0, both.second)), 0.5) << "the heading holds";
    EXPECT_LT(t.number(right.first + 1, tail), resting - 0.5) << "one pedal alone does give the input";
}

TEST_F(PedalHoverFlightTest, AutoHoverHoldsTheHeightWithTheLeverLeftAlone) {
    const test::Csv t = fly_script("auto_hover.json", 900);
    ASSERT_EQ(t.rows.size(), 900u);
    const std::size_t on = test::first_row(t, "Hover.hoverIsOn", "1");
    ASSERT_LT(on + 525, t.rows.size()) << "20 s of hover fit in the run";
    EXPECT_GT(t.number(on, kHeight), 50) << "switched on at height";

    // A second to settle the climb's speed, then 20 s within a few feet.
    const double held_at = t.number(on + 25, kHeight);
    double low = held_at, high = held_at;
    for (std::size_t r = on + 25; r < on + 525; ++r) {
        EXPECT_EQ(t.cell(r, "Hover.hoverIsOn"), "1") << r;
        low = std::min(low, t.number(r, kHeight));
        high = std::max(high, t.number(r, kHeight));
    }
    EXPECT_GT(low, held_at - 5) << "feet";
    EXPECT_LT(high, held_at + 5) << "feet";
}

}  // namespace
