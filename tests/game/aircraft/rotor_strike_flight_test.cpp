// A scripted flight through `heli run`: the attack helicopter lifts off the pad of location 9, flies
// low toward the target range and puts its main rotor into the range's building. Checked on the
// trace: the strike (not the body's contact) crashes the aircraft in the air, the rotors' lift is
// gone and the engine is off.
#include <gtest/gtest.h>

#include <string>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr const char* kFields =
    "helicopter_script.crashedHelicopter,helicopter_script.rotor_Velocity,"
    "helicopter_script.main_Rotor_Active,helicopter_script.tail_Rotor_Active,engine_button.engineOff,"
    "Rotor_Destruction_Script.health,Dashboard_Gauges_Script.vyskaInt,player_Helicopter.position";

TEST(RotorStrikeFlightTest, FlyingTheRotorIntoABuildingCrashesTheAircraft) {
    const test::Csv t = test::fly_flight("Level_9_apache", "apache", "rotor_strike.json", 700, kFields);
    const std::size_t crash = test::first_row(t, "helicopter_script.crashedHelicopter", "1");
    ASSERT_LT(crash, t.rows.size());

    // Low and at speed toward the building (its face 114 m out, 8 m high) when it happens.
    EXPECT_GT(t.number(crash, "player_Helicopter.position.z"), 100);
    EXPECT_LT(t.number(crash, "player_Helicopter.position.z"), 114);
    EXPECT_LT(t.number(crash, "player_Helicopter.position.y"), 8);
    EXPECT_GT(t.number(crash - 1, "Dashboard_Gauges_Script.vyskaInt"), 2) << "in the air, not on the ground";

    // A strike, not the body's contact rule: the rotor speed drops to nothing at once, with full health.
    EXPECT_GT(t.number(crash - 1, "helicopter_script.rotor_Velocity"), 0.3);
    EXPECT_EQ(t.number(crash, "helicopter_script.rotor_Velocity"), 0);
    EXPECT_EQ(t.number(crash, "Rotor_Destruction_Script.health"), 50);
    EXPECT_EQ(t.number(crash, "helicopter_script.main_Rotor_Active"), 0);
    EXPECT_EQ(t.number(crash, "engine_button.engineOff"), 1);

    const std::size_t last = t.rows.size() - 1;
    EXPECT_EQ(t.number(last, "helicopter_script.crashedHelicopter"), 1);
    EXPECT_EQ(t.number(last, "helicopter_script.tail_Rotor_Active"), 0);
    EXPECT_LT(t.number(last, "player_Helicopter.position.z"), 114) << "it never got past the building";
}

}  // namespace
