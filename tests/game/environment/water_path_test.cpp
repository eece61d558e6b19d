// Scripted flights over ground and water through `heli run`: rotor-wash dust under a low hover and
// none high up, spray over mission 3's river while hovering low that stops on climbing away, and an
// aircraft settled into the sea of a carrier-location level that sinks to the sea bed with the
// underwater look on and bubbles rising round it. Checked on the trace, as a player's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr int frames_per_second = 25;

// The rows where `object` is live (its position traced).
bool live(const test::Csv& t, std::size_t row, const std::string& object) {
    return !t.cell(row, object + ".position.y").empty();
}

TEST(WaterPathTest, ALowHoverBlowsDustUpUnderTheAircraftAndAHighOneNone) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "water_dust.json", 800,
                                         "player_Helicopter.position,rotor_dust(Clone).position,"
                                         "Flir_script.inThird,Dashboard_Gauges_Script.vyskaInt");
    ASSERT_EQ(t.rows.size(), 800u);
    const std::string feet_column = "Dashboard_Gauges_Script.vyskaInt";
    std::size_t climbed = 0;  // the first row high up
    while (climbed < t.rows.size() && t.number(climbed, feet_column) <= 100) ++climbed;
    std::size_t low = 0, high = 0, low_with_dust = 0, high_with_dust = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.cell(r, "Flir_script.inThird"), "1") << "flown in the outside view";
        const double feet = t.number(r, feet_column);
        const bool dust = live(t, r, "rotor_dust(Clone)");
        if (feet > 3 && feet < 20) {
            ++low;
            low_with_dust += dust;
            if (dust) {
                // The puff lies on the ground, below the aircraft.
                EXPECT_LT(t.number(r, "rotor_dust(Clone).position.y"),
                          t.number(r, "player_Helicopter.position.y") - 1);
            }
        } else if (feet > 100) {
            // A puff made on the way up lasts a second or two.
            if (r > climbed + 2 * frames_per_second) {
                ++high;
                high_with_dust += dust;
            }
        }
    }
    ASSERT_GT(low, 3u * frames_per_second) << "frames of the low hover";
    ASSERT_GT(high, 3u * frames_per_second) << "frames of the high hover";
    EXPECT_GT(low_with_dust, low * 9 / 10);
    EXPECT_EQ(high_with_dust, 0u);
}

TEST(WaterPathTest, HoveringLowOverMissionThreesRiverLiftsSprayThatStopsOnLeaving) {
    const test::Csv t = test::fly_flight("mission3", "apache", "water_spray.json", 2300,
                                         "player_Helicopter.position,waterEffect.position,river_spray(Clone)."
                                         "position,helicopter_script.crashedHelicopter");
    ASSERT_EQ(t.rows.size(), 2300u);
    std::size_t first = t.rows.size(), last = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        if (live(t, r, "waterEffect")) {
            first = std::min(first, r);
            last = r;
        }
    ASSERT_LT(first, t.rows.size()) << "no spray over the river";
    // Made where the aircraft hovers low over the river (x 100 to 500, z 1435 to 1465, water at about 25 m).
    const double x = t.number(first, "river_spray(Clone).position.x");
    const double z = t.number(first, "river_spray(Clone).position.z");
    EXPECT_GT(x, 100);
    EXPECT_LT(x, 500);
    EXPECT_NEAR(z, 1450, 25);
    EXPECT_LT(t.number(first, "player_Helicopter.position.y"), 35) << "only a low hover lifts spray";
    EXPECT_GT(last - first, 3u * frames_per_second) << "the spray goes on while the hover lasts";
    // Leaving the river: the aircraft climbs away and the emitter is gone.
    ASSERT_LT(last + 1, t.rows.size());
    EXPECT_LT(
        t.number(last + 1, "player_Helicopter.position.y") - t.number(first, "player_Helicopter.position.y"),
        8)
        << "the spray stops as the aircraft leaves, not long after";
    for (std::size_t r = last + 1; r < t.rows.size(); ++r) ASSERT_FALSE(live(t, r, "waterEffect")) << r;
    EXPECT_EQ(t.cell(t.rows.size() - 1, "helicopter_script.crashedHelicopter"), "0");
}

TEST(WaterPathTest, AnAircraftSettledIntoTheSeaSinksWithBubblesRisingToTheSurface) {
    const test::Csv t =
        test::fly_flight("mission17", "chinook", "water_sink.json", 1300,
                         "player_Helicopter.position,bubble(Clone).position,more_collider.underwater,"
                         "helicopter_script.crashedHelicopter");
    ASSERT_EQ(t.rows.size(), 1300u);
    const std::size_t wet = test::first_row(t, "more_collider.underwater", "1");
    ASSERT_LT(wet, t.rows.size());
    EXPECT_LT(t.number(wet, "player_Helicopter.position.y"), 4) << "set on touching the water";
    for (std::size_t r = 0; r < wet; ++r)
        ASSERT_FALSE(live(t, r, "bubble(Clone)")) << "no bubbles before, row " << r;
    for (std::size_t r = wet; r < t.rows.size(); ++r)
        ASSERT_EQ(t.cell(r, "more_collider.underwater"), "1") << r;

    // The sea lets the aircraft through to the bed, where it comes to rest, crashed.
    const std::size_t end = t.rows.size() - 1;
    EXPECT_LT(t.number(end, "player_Helicopter.position.y"), -5);
    EXPECT_NEAR(t.number(end, "player_Helicopter.position.y"),
                t.number(end - frames_per_second, "player_Helicopter.position.y"), 0.05);
    EXPECT_EQ(t.cell(end, "helicopter_script.crashedHelicopter"), "1");

    // Bubbles rise through the water round it and never above the surface.
    std::size_t rising = 0, seen = 0;
    for (std::size_t r = wet + 1; r < t.rows.size(); ++r) {
        if (!live(t, r, "bubble(Clone)")) continue;
        ++seen;
        const double y = t.number(r, "bubble(Clone).position.y");
        EXPECT_LE(y, 0.01) << r;
        EXPECT_NEAR(t.number(r, "bubble(Clone).position.x"), t.number(r, "player_Helicopter.position.x"), 2)
            << r;
        if (live(t, r - 1, "bubble(Clone)") && y > t.number(r - 1, "bubble(Clone).position.y")) ++rising;
    }
    EXPECT_GT(seen, 10u * frames_per_second);
    EXPECT_GT(rising, seen / 2) << "the oldest bubble keeps rising";
}

}  // namespace
