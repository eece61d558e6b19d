// A scripted flight through `heli run`: the attack helicopter lifts off the pad of location 9, flies
// left into the enemy gun position's zone and hovers there. Checked on the trace: the gun engages and
// fires bursts, the rotor health falls with the hits until the rotor breaks, and the aircraft crashes
// in the air.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr const char* kFields =
    "machine_gun_radius.inRadius,machine_gun.fired,Rotor_Destruction_Script.health,"
    "helicopter_script.crashedHelicopter,Dashboard_Gauges_Script.vyskaInt,player_Helicopter.position";

TEST(EnemyGunFlightTest, HoveringInTheGunsZoneTheBurstsBreakTheRotorAndCrashTheAircraft) {
    const test::Csv t = test::fly_flight("Level_9_apache", "apache", "enemy_gun_hover.json", 1600, kFields);

    const std::size_t engaged = test::first_row(t, "machine_gun_radius.inRadius", "1");
    ASSERT_LT(engaged, t.rows.size());
    EXPECT_LT(t.number(engaged, "player_Helicopter.position.x"), -100) << "the zone lies left of the pad";
    EXPECT_EQ(t.number(engaged, "Rotor_Destruction_Script.health"), 50);

    // Bursts: the class's pause flag rises after the first, falls and rises again.
    const std::size_t paused = test::first_row(t, "machine_gun.fired", "1", engaged);
    const std::size_t again = test::first_row(t, "machine_gun.fired", "0", paused);
    const std::size_t second = test::first_row(t, "machine_gun.fired", "1", again);
    ASSERT_LT(second, t.rows.size());

    // The hits take the health down step by step (never all at once) to the crash.
    const std::size_t hit = test::first_row(t, "Rotor_Destruction_Script.health", "47", engaged);
    const std::size_t crash = test::first_row(t, "helicopter_script.crashedHelicopter", "1", engaged);
    ASSERT_LT(crash, t.rows.size());
    EXPECT_LT(hit, crash);
    double previous = 50;
    int falls = 0;
    for (std::size_t r = engaged; r <= crash; ++r) {
        const double h = t.number(r, "Rotor_Destruction_Script.health");
        ASSERT_LE(h, previous) << "row " << r;
        ASSERT_GE(previous - h, 0) << "row " << r;
        falls += h < previous;
        previous = h;
    }
    EXPECT_GT(falls, 5) << "many hits, not one";
    EXPECT_LE(t.number(crash, "Rotor_Destruction_Script.health"), 0);
    EXPECT_GT(t.number(crash, "Dashboard_Gauges_Script.vyskaInt"), 10) << "shot down in the air";
    EXPECT_EQ(t.number(t.rows.size() - 1, "helicopter_script.crashedHelicopter"), 1);
    EXPECT_EQ(t.number(t.rows.size() - 1, "machine_gun_radius.inRadius"), 1) << "still in the zone";
}

}  // namespace
