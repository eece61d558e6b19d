// Fuel: the per-frame burn by rotor speed, the idle gain past the capacity, the empty tank and the
// rotor's run-down, the low-fuel overlay and sound at their exact values, the refuel pad's volume and
// button, the refill with the rotor idling and turning fast, the rearm, and the fuel percent of a tank
// without capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/flares.h"
#include "game/combat/guns.h"
#include "game/combat/missiles.h"
#include "game/combat/rockets.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Dashboard_Gauges_Script;
using KORVA::Fuel;
using KORVA::helicopter_script;
using KORVA::Refuel_button_script;
using KORVA::Refuel_Script;

// The aircraft with its body collider, far from the pad (a trigger volume at x = 100) and from a crate
// that can be pushed onto the pad too; the fuel counter (optional), the refuel button with its click,
// the low-fuel sound and the flight data, which run in that order every frame.
std::string level_scene(bool with_counter) {
    std::string counter = with_counter ? R"({"name": "Counter", "components": [{"type": "Fuel"}]},)" : "";
    return R"({"objects": [
    {"name": "player_Helicopter", "position": [0, 50, 0],
     "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false}],
     "children": [{"name": "Collider", "components": [{"type": "BoxCollider", "size": [2, 1, 4]}]}]},
    {"name": "Crate", "position": [-100, 0, 0],
     "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
                    {"type": "BoxCollider", "size": [1, 1, 1]}]},
    {"name": "Pad", "position": [100, 0, 0],
     "components": [{"type": "BoxCollider", "size": [10, 10, 10], "is_trigger": true},
                    {"type": "Refuel_Script", "body_Collider": "player_Helicopter/Collider"}]},
    )" + counter +
           R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "RefuelButton", "components": [
            {"type": "RectTransform"},
            {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Refuel_BTN"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Refuel_button_script", "refuelBtn": "refuel_btn"}]}]},
    {"name": "BingoSound", "components": [{"type": "AudioSource", "clip": "bingo", "play_on_start": false},
                                          {"type": "Bingo_script", "bingoSound": "BingoSound"}]},
    {"name": "Gauges", "components": [{"type": "Dashboard_Gauges_Script", "bingo_prefab": "bingo_note"}]}]})";
}

constexpr const char* overlay_template = R"({"object": {"name": "bingo_note", "tag": "Bingo",
    "components": [{"type": "ScreenTexture", "enabled": false}, {"type": "bingo_fuel", "bingo_note": "low_fuel"}]}})";

constexpr engine::Vector3 on_pad{100, 0, 0};
constexpr engine::Vector3 off_pad{0, 50, 0};

class FuelTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("level", level_scene(true));
        content_.scene("no_counter", level_scene(false));
        content_.tmpl("bingo_note", overlay_template);
    }
    // A fresh run (statics as at program start) of the level at the given rotor speed, after its first
    // frame.
    void start_level(float rotor, const std::string& scene = "level") {
        engine::ClassRegistry::instance().reset_statics();
        helicopter_script::rotor_Velocity = rotor;
        make_world();
        load(scene);
        step();
    }
    float& time_left() { return at<Fuel>("Counter").timeLeft; }
    void move_aircraft(engine::Vector3 to) {
        world().find("player_Helicopter")->transform().set_position(to);
        step();
    }
    void press_refuel() { at<engine::Button>("Canvas/RefuelButton").click(); }
    engine::Image& button_image() { return at<engine::Image>("Canvas/RefuelButton"); }
    std::size_t overlays() { return engine::find_all_with_tag("Bingo").size(); }
};

TEST_F(FuelTest, AnIdlingRotorGainsOneAFramePastTheCapacityWhileTheDisplayHolds) {
    engine::ClassRegistry::instance().reset_statics();
    helicopter_script::rotor_Velocity = 0.35f;  // the idle limit itself
    make_world();
    load("level");
    // The check started at creation already gained one.
    EXPECT_EQ(Fuel::Fuel_quantity, 200000);
    EXPECT_EQ(Fuel::timerGui, 200000);
    EXPECT_EQ(time_left(), 200001);
    EXPECT_FALSE(Fuel::emptyFuel);

    step(51);
    EXPECT_EQ(time_left(), 200052);
    EXPECT_EQ(Fuel::timerGui, 200000);
    EXPECT_EQ(Dashboard_Gauges_Script::fYz, 100);

    // The first flowing frame shows the whole counter: more than a full tank.
    helicopter_script::rotor_Velocity = 0.36f;
    step();
    EXPECT_EQ(Fuel::timerGui, 200052);
    EXPECT_GT(Dashboard_Gauges_Script::fYz, 100);
}

TEST_F(FuelTest, TheBurnPerFrameFollowsTheRotorSpeedOneSecondLate) {
    struct Case {
        float rotor;
        int per_frame;
    };
    const Case cases[] = {{0.36f, 1}, {0.49f, 1}, {0.5f, 3}, {0.51f, 2},
                          {0.6f, 2},  {0.69f, 2}, {0.7f, 3}, {1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotor);
        start_level(c.rotor);
        step(20);  // the first burn lands a second after its check
        EXPECT_EQ(time_left(), 200001);
        step(20);
        const float before = time_left();
        step(25);
        EXPECT_EQ(before - time_left(), 25.0f * c.per_frame);
        EXPECT_FALSE(Fuel::emptyFuel);
    }
}

TEST_F(FuelTest, AnEmptyTankRunsTheRotorDownInStepsInASimulationLevelOnly) {
    struct Checkpoint {
        int frames;  // after the frame that found the tank empty began
        float rotor;
    };
    struct Case {
        bool sim_level;
        float rotor;
        std::vector<Checkpoint> checkpoints;
    };
    const Case cases[] = {
        {true, 0.6f, {{12, 0.6f}, {50, 0.5f}, {90, 0.25f}, {115, 0.1f}, {200, 0.1f}}},
        {true, 0.41f, {{12, 0.41f}, {50, 0.5f}, {90, 0.25f}, {115, 0.1f}}},
        {true, 0.4f, {{12, 0.4f}, {38, 0.1f}, {64, 0.05f}, {90, 0}, {150, 0}}},
        {true, 0.3f, {{12, 0.3f}, {38, 0.1f}, {64, 0.05f}, {90, 0}}},
        {false, 0.6f, {{150, 0.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sim " << c.sim_level << ", rotor " << c.rotor);
        start_level(0.3f);
        KORVA::GUI_rotor::simLevel = c.sim_level;
        const float shown = Fuel::timerGui;
        time_left() = 0;
        helicopter_script::rotor_Velocity = c.rotor;
        int frames = 0;
        for (const Checkpoint& p : c.checkpoints) {
            step(p.frames - frames);
            frames = p.frames;
            EXPECT_FLOAT_EQ(helicopter_script::rotor_Velocity, p.rotor) << "after " << p.frames << " frames";
        }
        // Empty is final: no further check gains or burns, and the display keeps its last value.
        EXPECT_TRUE(Fuel::emptyFuel);
        EXPECT_FALSE(at<Fuel>("Counter").fuelFlows);
        EXPECT_EQ(time_left(), 0);
        EXPECT_EQ(Fuel::timerGui, shown);
    }
}

TEST_F(FuelTest, TheOverlayComesOnlyWhenTheDisplayHitsExactly20Or10Percent) {
    struct Case {
        float counter;
        float rotor;
        int frames;
        bool warns;
    };
    const Case cases[] = {
        {40020, 0.36f, 60, true},   // down by 1 a frame through 40000
        {20030, 0.6f, 60, true},    // by 2 from an even value through 20000
        {40031, 0.6f, 60, false},   // by 2 from an odd value: steps over 40000
        {20032, 0.5f, 60, false},   // by 3: 20003, then 19999
        {40001, 0.36f, 20, false},  // just above 20 percent, held by the one-second delay
        {20001, 0.36f, 20, false},  // just above 10 percent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        start_level(0.3f);
        time_left() = c.counter;
        helicopter_script::rotor_Velocity = c.rotor;
        step(c.frames);
        EXPECT_EQ(Dashboard_Gauges_Script::bingo, c.warns);
        EXPECT_EQ(overlays(), c.warns ? 1u : 0u);
    }
}

TEST_F(FuelTest, TheOverlayShowsItsNoteForFiveSecondsThenLetsTheNextOneCome) {
    start_level(0.3f);  // idling: the counter leaves the display alone
    Fuel::timerGui = 40000;
    step(2);
    ASSERT_EQ(overlays(), 1u);
    engine::Ref<engine::GameObject> first = engine::find_all_with_tag("Bingo")[0];
    const auto& note = *first->get_component<engine::ScreenTexture>();
    EXPECT_TRUE(note.enabled());
    EXPECT_EQ(note.texture.name(), "low_fuel");

    step(120);  // 5 s is 125 frames
    EXPECT_TRUE(first);
    EXPECT_TRUE(Dashboard_Gauges_Script::bingo);
    step(10);
    EXPECT_FALSE(first);
    // The display still reads 20 percent, so a second overlay followed.
    ASSERT_EQ(overlays(), 1u);
    EXPECT_NE(engine::find_all_with_tag("Bingo")[0], first.get());
}

TEST_F(FuelTest, TheLowFuelSoundPlaysOnlyAtExactly5000) {
    const float cases[] = {5000, 5001, 4999, 5000.5f};
    for (float counter : cases) {
        SCOPED_TRACE(counter);
        start_level(0.3f);
        Fuel::timerGui = counter;
        step();
        EXPECT_EQ(at<engine::AudioSource>("BingoSound").is_playing(), counter == 5000);
    }
}

TEST_F(FuelTest, OnlyTheBodyColliderOnThePadSetsItAndReadinessNeedsAnIdleUncrashedRotor) {
    struct Case {
        float rotor;
        bool crashed;
        bool ready;
        engine::Color colour;
    };
    const engine::Color green{0, 1, 0, 0.4f};
    const engine::Color red{1, 0, 0, 0.4f};
    const Case cases[] = {
        {0.35f, false, true, green}, {0.36f, false, false, red}, {0.2f, true, false, green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotor << (c.crashed ? " crashed" : ""));
        start_level(c.rotor);
        helicopter_script::crashedHelicopter = c.crashed;
        EXPECT_FALSE(button_image().enabled());

        world().find("Crate")->transform().set_position(on_pad);
        step();
        EXPECT_FALSE(Refuel_Script::inRefuelCollider) << "not the aircraft's body";

        move_aircraft(on_pad);
        EXPECT_TRUE(Refuel_Script::inRefuelCollider);
        EXPECT_EQ(Refuel_Script::refuelReady, c.ready);
        EXPECT_TRUE(button_image().enabled());
        EXPECT_EQ(button_image().sprite.name(), "refuel_btn");
        EXPECT_EQ(button_image().color, c.colour);

        move_aircraft(off_pad);
        EXPECT_FALSE(Refuel_Script::inRefuelCollider);
        EXPECT_FALSE(Refuel_Script::refuelReady);
        EXPECT_FALSE(button_image().enabled());
    }
}

TEST_F(FuelTest, AnEmptyTankOnThePadMakesItReadyWhateverTheRotor) {
    start_level(0.6f);
    move_aircraft(on_pad);
    ASSERT_FALSE(Refuel_Script::refuelReady);
    time_left() = 0;
    step();
    EXPECT_TRUE(Fuel::emptyFuel);
    EXPECT_TRUE(Refuel_Script::refuelReady);
}

TEST_F(FuelTest, ARefillWithTheRotorIdlingHoldsAFullTankUntilTheRotorSpeedsUp) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty tank" : "partly burnt");
        start_level(0.3f);
        move_aircraft(on_pad);
        time_left() = empty ? 0 : 1000;
        step();
        ASSERT_EQ(Fuel::emptyFuel, empty);

        press_refuel();
        step();
        EXPECT_EQ(time_left(), 200000);
        EXPECT_EQ(Fuel::timerGui, 200000);
        EXPECT_EQ(Dashboard_Gauges_Script::fYz, 100);
        EXPECT_FALSE(Fuel::emptyFuel);

        // Held at capacity, no idle gain, also off the pad, where the button is hidden.
        step(10);
        move_aircraft(off_pad);
        step(10);
        EXPECT_FALSE(button_image().enabled());
        EXPECT_TRUE(Refuel_button_script::refuelBtnPressed);
        EXPECT_EQ(time_left(), 200000);

        // The first flowing frame ends the hold and burning resumes from capacity.
        helicopter_script::rotor_Velocity = 0.6f;
        step();
        EXPECT_FALSE(Refuel_button_script::refuelBtnPressed);
        EXPECT_EQ(Fuel::timerGui, 200000);
        step(45);
        EXPECT_EQ(time_left(), 200000 - 2 * 21);
        EXPECT_FALSE(Fuel::emptyFuel);
    }
}

TEST_F(FuelTest, ARefillWithTheRotorTurningFastLeavesTheFuelAsItWas) {
    start_level(0.6f);
    move_aircraft(on_pad);
    step(30);  // burning 2 a frame by now
    const float before = time_left();
    press_refuel();
    step();
    EXPECT_FALSE(Refuel_button_script::refuelBtnPressed);
    EXPECT_EQ(Fuel::timerGui, before);
    EXPECT_EQ(time_left(), before - 2);
    // The request stays set for the level and changes nothing further.
    step(10);
    EXPECT_TRUE(Fuel::refuel);
    EXPECT_EQ(time_left(), before - 2 * 11);
}

TEST_F(FuelTest, TheRefuelButtonRearmsAndRepairsWhateverTheRotor) {
    for (float rotor : {0.3f, 0.6f}) {
        SCOPED_TRACE(rotor);
        start_level(rotor);
        move_aircraft(on_pad);
        KORVA::Flare_script::flare_number = 4;
        KORVA::oh6_gun::bullet_amount = 10;
        KORVA::uh60_gun::bullet_amount = 12;
        KORVA::apache_gun::bullet_amount = 6;
        KORVA::apache_gun::defaultBullet_amount = 450;
        KORVA::apache_rockets::bullet_amount = 1;
        KORVA::apache_rockets::default_amount = 24;
        KORVA::Create_missile::helfire_number = 0;
        KORVA::Create_missile::default_amount = 8;
        KORVA::Create_missile_artillery::helfire_number = 1;

        press_refuel();
        EXPECT_TRUE(at<engine::AudioSource>("Canvas/RefuelButton").is_playing());
        EXPECT_TRUE(Refuel_button_script::refuelBtnPressed);
        EXPECT_TRUE(Fuel::refuel);
        EXPECT_EQ(KORVA::Flare_script::flare_number, 60);
        EXPECT_EQ(KORVA::oh6_gun::bullet_amount, 2000);
        EXPECT_EQ(KORVA::uh60_gun::bullet_amount, 1500);
        EXPECT_EQ(KORVA::apache_gun::bullet_amount, 450);
        EXPECT_EQ(KORVA::apache_rockets::bullet_amount, 24);
        EXPECT_EQ(KORVA::Create_missile::helfire_number, 8);
        EXPECT_EQ(KORVA::Create_missile_artillery::helfire_number, 1) << "the lofted launcher is not rearmed";
        EXPECT_TRUE(Refuel_button_script::refueled);
        EXPECT_TRUE(KORVA::Rotor_Destruction_Script::repaired);
    }
}

TEST_F(FuelTest, ATankWithoutCapacityReadsZeroPercent) {
    struct Case {
        float capacity;
        float counter;
    };
    // The last capacity's hundredth underflows to 0.
    const Case cases[] = {{0, 0}, {0, 500}, {1e-44f, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << ", " << c.counter);
        start_level(0.3f, "no_counter");
        Fuel::Fuel_quantity = c.capacity;
        Fuel::timerGui = c.counter;
        step();
        EXPECT_EQ(Dashboard_Gauges_Script::fYz, 0);
        EXPECT_FALSE(Dashboard_Gauges_Script::bingo);
    }
}

}  // namespace
