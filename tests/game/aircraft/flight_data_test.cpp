// The flight data: the ground ray from 1 m below the aircraft and its layers, the cleared record on a
// miss, feet, speed and rotor percent rounded with halves to even, and the bingo warning at exactly 20
// or 10 percent.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Dashboard_Gauges_Script;
using KORVA::helicopter_script;

// Ground with its top at y = 0 on layer 0, a sheet on layer 29 and one on layer 2 above it (which the
// ground ray must not see), and the aircraft above them all; the gauges find it by name.
constexpr const char* gauges_scene = R"({"objects": [
    {"name": "ground", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [200, 2, 200]}]},
    {"name": "sheet29", "layer": 29, "position": [0, 0.3, 0],
     "components": [{"type": "BoxCollider", "size": [200, 0.1, 200]}]},
    {"name": "sheet2", "layer": 2, "position": [0, 0.5, 0],
     "components": [{"type": "BoxCollider", "size": [200, 0.1, 200]}]},
    {"name": "player_Helicopter", "position": [0, 10, 0],
     "components": [{"type": "Rigidbody", "use_gravity": false, "drag": 0, "angular_drag": 0}]},
    {"name": "Gauges", "components": [{"type": "Dashboard_Gauges_Script", "bingo_prefab": "bingo"}]}]})";

constexpr const char* bingo_template =
    R"({"object": {"name": "bingo", "tag": "Bingo", "position": [1, 2, 3]}})";

class FlightDataTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        helicopter_script::rotor_Velocity = 1;
        content_.scene("gauges", gauges_scene);
        content_.tmpl("bingo", bingo_template);
        make_world();
        load("gauges");
        step();
    }
    engine::GameObject& aircraft() { return *world().find("player_Helicopter"); }
    void place(float height) {
        aircraft().transform().set_position({0, height, 0});
        step();
    }
    std::size_t warnings() { return engine::find_all_with_tag("Bingo").size(); }
};

TEST_F(FlightDataTest, TheHeightIsMeasuredFromOneMetreBelowTheAircraftInWholeFeet) {
    struct Case {
        float aircraft_y;
        float metres;
        int feet;
    };
    // Only the layer-0 ground counts: its top is at 0, the ray starts 1 m below the aircraft.
    const Case cases[] = {{1.76f, 0.76f, 2}, {3.89f, 2.89f, 9}, {3.9f, 2.9f, 10}, {11, 10, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aircraft_y);
        place(c.aircraft_y);
        EXPECT_NEAR(Dashboard_Gauges_Script::groundHit.distance, c.metres, 1e-4f);
        EXPECT_EQ(Dashboard_Gauges_Script::groundHit.collider->name(), "ground");
        EXPECT_EQ(Dashboard_Gauges_Script::vyskaInt, c.feet);
    }
    EXPECT_EQ(world().find("Gauges")->get_component<Dashboard_Gauges_Script>()->myLayerMask,
              engine::LayerMask(0xdffffffb));
}

TEST_F(FlightDataTest, AMissClearsTheHitRecord) {
    place(5);
    ASSERT_GT(Dashboard_Gauges_Script::vyskaInt, 0);
    aircraft().transform().set_position({1000, 5, 0});  // beyond the ground's edge
    step();
    EXPECT_EQ(Dashboard_Gauges_Script::groundHit.distance, 0);
    EXPECT_FALSE(Dashboard_Gauges_Script::groundHit.collider);
    EXPECT_EQ(Dashboard_Gauges_Script::vyskaInt, 0);
}

TEST_F(FlightDataTest, OnlyLayers2And29UnderTheAircraftReadAsNoGround) {
    world().find("ground")->set_active(false);
    place(5);
    EXPECT_EQ(Dashboard_Gauges_Script::groundHit.distance, 0);
    EXPECT_EQ(Dashboard_Gauges_Script::vyskaInt, 0);
}

TEST_F(FlightDataTest, TheSpeedValueIsThreeTimesTheSpeedRoundedHalvesToEven) {
    struct Case {
        engine::Vector3 velocity;
        int value;
    };
    const Case cases[] = {{{0, 0, 0}, 0}, {{0.5f, 0, 0}, 2}, {{1.5f, 0, 0}, 4}, {{0, -3, 4}, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z);
        aircraft().get_component<engine::Rigidbody>()->set_velocity(c.velocity);
        step();
        EXPECT_EQ(Dashboard_Gauges_Script::rychlostInt, c.value);
    }
}

TEST_F(FlightDataTest, TheRotorPercentFollowsOnlyOnceASimulationLevelWasLoaded) {
    Dashboard_Gauges_Script::rpmInt = 77;  // the last value of the run
    helicopter_script::rotor_Velocity = 0.5f;
    step();
    EXPECT_EQ(Dashboard_Gauges_Script::rpmInt, 77);

    KORVA::GUI_rotor::simLevel = true;
    struct Case {
        float rotor;
        int percent;
    };
    const Case cases[] = {{0.025f, 2}, {0.035f, 4}, {0.57f, 57}, {1, 100}};
    for (const Case& c : cases) {
        helicopter_script::rotor_Velocity = c.rotor;
        step();
        EXPECT_EQ(Dashboard_Gauges_Script::rpmInt, c.percent) << c.rotor;
    }
}

TEST_F(FlightDataTest, TheBingoWarningComesOnlyAtExactly20Or10Percent) {
    struct Case {
        float counter;  // of a 200-unit tank
        bool warns;
    };
    const Case cases[] = {{40, true}, {20, true}, {40.2f, false}, {39.8f, false}, {30, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        for (engine::GameObject* w : engine::find_all_with_tag("Bingo")) engine::destroy(*w);
        Dashboard_Gauges_Script::bingo = false;
        KORVA::Fuel::Fuel_quantity = 200;
        KORVA::Fuel::timerGui = c.counter;
        step();
        EXPECT_FLOAT_EQ(Dashboard_Gauges_Script::fYz, c.counter / 2);
        EXPECT_EQ(Dashboard_Gauges_Script::bingo, c.warns);
        EXPECT_EQ(warnings(), c.warns ? 1u : 0u);
    }
}

TEST_F(FlightDataTest, OneWarningAtATimeAtTheTemplatesOwnPlace) {
    KORVA::Fuel::Fuel_quantity = 1000;
    KORVA::Fuel::timerGui = 200;
    step(3);
    ASSERT_EQ(warnings(), 1u);
    const engine::Vector3 at = engine::find_all_with_tag("Bingo")[0]->transform().position();
    EXPECT_EQ(at, engine::Vector3(1, 2, 3));
    // Once the warning has removed itself a second one can come at the same value.
    Dashboard_Gauges_Script::bingo = false;
    step();
    EXPECT_EQ(warnings(), 2u);
}

TEST_F(FlightDataTest, TheFirstFrameSwitchesAntiAliasingOff) {
    engine::QualitySettings::set_anti_aliasing(4);
    content_.scene("late", R"({"objects": [
        {"name": "craft", "position": [0, 3, 0], "components": [{"type": "Rigidbody", "use_gravity": false}]},
        {"name": "Gauges", "components": [{"type": "Dashboard_Gauges_Script", "player_gameobject": "craft"}]}]})");
    load("late");
    EXPECT_EQ(engine::QualitySettings::anti_aliasing(), 4);
    engine::LogCapture log;
    step();
    EXPECT_EQ(engine::QualitySettings::anti_aliasing(), 0);
    // The content's aircraft is used when given: no fault for the missing "player_Helicopter".
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

TEST_F(FlightDataTest, ALevelStartsAt33PercentRotor) {
    content_.scene("sim", R"({"objects": [
        {"name": "player_Helicopter", "components": [{"type": "Rigidbody", "use_gravity": false}]},
        {"name": "Gauges", "components": [{"type": "Dashboard_Gauges_Script"}]},
        {"name": "EngineButton", "components": [{"type": "Image"}, {"type": "AudioSource", "play_on_start": false},
                                                {"type": "engine_button"}]},
        {"name": "Knob", "components": [{"type": "Image"}]},
        {"name": "Lever", "components": [{"type": "Paka_rotor", "pakaImage": "Knob", "podkladImage": "Knob",
                                           "podkladVyplnImage": "Knob"}]},
        {"name": "RotorControls", "components": [{"type": "GUI_rotor"}]}]})");
    load("sim");
    step(2);  // the gauges run before the lever in a frame
    EXPECT_EQ(Dashboard_Gauges_Script::rpmInt, 33);
}

}  // namespace
