// The gear in flight: a press on the pad does nothing, the gear goes up above 1 m and down again in
// the hover, and the aircraft lands back on its wheels; with the shipped aircraft, a raised gear's
// wheels leave the ground layer and the view cameras, and its clip folds the wheel models away.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/gear.h"
#include "support/scripted_run.h"
#include "support/world_fixture.h"

namespace {

constexpr const char* kFields =
    "gear.gearIsOn,Dashboard_Gauges_Script.groundHit,player_Helicopter.position,helicopter_script."
    "crashedHelicopter,"
    "helicopter_script.gearDestroyed";
constexpr const char* kHeight = "Dashboard_Gauges_Script.groundHit.distance";

TEST(GearFlight, TheGearCyclesInTheAirAndTheAircraftLandsOnItsWheels) {
    const test::Csv t = test::fly_flight("Level_9_mi24", "mi24", "gear_cycle.json", 1000, kFields);
    const std::size_t raised = test::first_row(t, "gear.gearIsOn", "0");
    ASSERT_LT(raised, t.rows.size());
    EXPECT_GT(t.number(raised, "time"), 1.0) << "the press on the pad moved nothing";
    EXPECT_GT(t.number(raised, kHeight), 1.0);
    const std::size_t lowered = test::first_row(t, "gear.gearIsOn", "1", raised);
    ASSERT_LT(lowered, t.rows.size());
    EXPECT_GT(t.number(lowered, kHeight), 1.0);

    const std::size_t last = t.rows.size() - 1;
    EXPECT_LT(t.number(last, kHeight), 1.0) << "back on the pad";
    EXPECT_NEAR(t.number(last, "player_Helicopter.position.y"), t.number(0, "player_Helicopter.position.y"),
                0.1);
    EXPECT_EQ(t.number(last, "helicopter_script.crashedHelicopter"), 0);
    EXPECT_EQ(t.number(last, "helicopter_script.gearDestroyed"), 0);
}

class GearLevelTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        make_world({.content_root = HELI_CONTENT_DIR});
        engine::Prefs::set_string("vehicle", "mi24");
        load("Level_9_mi24");
        step(2);
    }
    engine::GameObject& wheel() { return object("player_Helicopter/Gear/wheel_main_left"); }
    float tyre_scale() {
        return object("player_Helicopter/Gear/wheel_main_left/tyre").transform().local_scale().x;
    }
};

TEST_F(GearLevelTest, ARaisedGearLeavesTheGroundAndTheViewAndFoldsItsWheelsAway) {
    EXPECT_EQ(wheel().layer(), KORVA::gear_down_layer);
    EXPECT_TRUE(wheel().get_component<engine::WheelCollider>()->is_grounded());
    for (const char* camera : {"main_Camera", "Cockpit_camera", "Flir_camera"})
        EXPECT_EQ(at<engine::Camera>(camera).culling_mask() & (1 << KORVA::gear_up_layer), 0) << camera;

    // Lifted clear of the pad and held there.
    at<engine::Rigidbody>("player_Helicopter").set_is_kinematic(true);
    object("player_Helicopter").transform().set_position({0, 20, 0});
    step(2);
    ASSERT_GT(KORVA::Dashboard_Gauges_Script::groundHit.distance, 1.0f);
    at<engine::Button>("Gear_button").click();
    step(2 * 25);
    EXPECT_FALSE(KORVA::gear::gearIsOn);
    EXPECT_TRUE(at<engine::Animator>("player_Helicopter").get_bool("gearUp"));
    EXPECT_EQ(wheel().layer(), KORVA::gear_up_layer);
    EXPECT_LT(tyre_scale(), 0.05f);

    at<engine::Button>("Gear_button").click();
    step(2 * 25);
    EXPECT_EQ(wheel().layer(), KORVA::gear_down_layer);
    EXPECT_GT(tyre_scale(), 0.5f);
}

}  // namespace
