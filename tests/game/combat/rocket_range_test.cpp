// Rockets and flares in the shipped apache level of location 9: rocket pairs fired at the target range
// take the building and then the vehicle behind it, each hit taking 5 of its 20 hit points; a rocket
// that meets nothing ends by itself; flare pairs drift apart and up and burn out. The taps come from
// scripts/flights, checked on the trace, and from the same buttons in-process where a hit point count
// must be watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "game/combat/destruction.h"
#include "game/combat/rockets.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr std::size_t seconds = 25;  // frames

TEST(RocketRange, PairsTakeTheBuildingThenTheVehicleBehindIt) {
    const test::Csv t =
        test::fly_flight("Level_9_apache", "apache", "rocket_range.json", 14 * seconds,
                         "apache_rockets.bullet_amount,GUI_rockets.shooting,Enemy_building.active,"
                         "Enemy_vehicle_1.renderer,Enemy_vehicle_2.renderer,hydra(Clone).active,"
                         "hydra_impact(Clone).active");
    const std::size_t first = test::first_row(t, "apache_rockets.bullet_amount", "37");
    EXPECT_EQ(t.number(first - 1, "apache_rockets.bullet_amount"), 38) << "the apache carries 38 pairs";
    EXPECT_EQ(t.cell(first, "hydra(Clone).active"), "1");
    EXPECT_EQ(t.number(first, "GUI_rockets.shooting"), 0) << "the request is served";

    // The building goes before the vehicle is hit; then the vehicle is hidden, and only that one.
    const std::size_t impact = test::first_row(t, "hydra_impact(Clone).active", "1", first);
    EXPECT_LT(impact - first, 2 * seconds)
        << "the pair reaches the building 114 m ahead within a second or so";
    const std::size_t building_gone = test::first_row(t, "Enemy_building.active", "", first);
    const std::size_t vehicle_hidden = test::first_row(t, "Enemy_vehicle_1.renderer", "0", first);
    EXPECT_LT(building_gone, vehicle_hidden);
    EXPECT_EQ(t.number(t.rows.size() - 1, "Enemy_vehicle_2.renderer"), 1);
    // Eight taps, eight pairs; every rocket has ended by the end of the run, the last ones, which meet
    // nothing once the vehicle is hidden, by their lifetime.
    EXPECT_EQ(t.number(t.rows.size() - 1, "apache_rockets.bullet_amount"), 30);
    EXPECT_EQ(t.cell(t.rows.size() - 1, "hydra(Clone).active"), "");
}

TEST(RocketRange, FlarePairsDriftApartAndUpAndTheCountFallsByTwoATap) {
    const test::Csv t =
        test::fly_flight("Level_9_apache", "apache", "flare_pair.json", 8 * seconds,
                         "Flare_script.flare_number,flare_left(Clone).position,flare_right(Clone).position");
    const std::size_t first = test::first_row(t, "Flare_script.flare_number", "58");
    EXPECT_EQ(t.number(first - 1, "Flare_script.flare_number"), 60);
    const std::size_t second = test::first_row(t, "Flare_script.flare_number", "56", first);
    test::first_row(t, "Flare_script.flare_number", "54", second);
    auto at = [&](std::size_t row, const char* side) {
        const std::string f = std::string("flare_") + side + "(Clone).position";
        return engine::Vector3{static_cast<float>(t.number(row, f + ".x")),
                               static_cast<float>(t.number(row, f + ".y")),
                               static_cast<float>(t.number(row, f + ".z"))};
    };
    // Until the second tap only the first pair is about.
    const std::size_t later = second - 1;
    EXPECT_GT(engine::Vector3::distance(at(later, "left"), at(later, "right")),
              engine::Vector3::distance(at(first, "left"), at(first, "right")) + 1)
        << "apart";
    for (const char* side : {"left", "right"}) EXPECT_GT(at(later, side).y, at(first, side).y + 1) << side;
    // Each burns out within a few seconds of the last tap.
    EXPECT_EQ(t.cell(t.rows.size() - 1, "flare_left(Clone).position.x"), "");
}

// The same buttons pressed in-process, so that the vehicle's hit points can be read after every frame.
class RocketRangeWorld : public test::WorldTest {};

TEST_F(RocketRangeWorld, EachHitTakesFiveOfTheVehiclesTwentyHitPoints) {
    make_world({.content_root = HELI_CONTENT_DIR});
    engine::Prefs::set_string("vehicle", "apache");
    load("Level_9_apache");
    engine::Button& rockets = at<engine::Button>("Rockets_button");
    KORVA::Destruct& d = at<KORVA::Destruct>("Target_range/Enemy_vehicle_1");
    // The hit points before the vehicle is hidden (hidden, it waits for its respawn with 3).
    std::vector<int> health{d.health};
    for (std::size_t frame = 0; frame < 8 * seconds && !d.hidden(); ++frame) {
        if (frame % 12 == 0) rockets.click();
        step();
        if (!d.hidden() && d.health != health.back()) health.push_back(d.health);
    }
    EXPECT_TRUE(d.hidden()) << "hidden after its hits";
    // Both rockets of a pair strike in the same frame: 5 each.
    EXPECT_EQ(health, (std::vector<int>{20, 10}));
}

// The shipped rocket: fast, and gone by itself when it meets nothing.
TEST_F(RocketRangeWorld, TheShippedRocketFliesFastAndEndsByItselfWhenItMeetsNothing) {
    make_world({.content_root = HELI_CONTENT_DIR});
    engine::Prefs::set_string("vehicle", "apache");
    load("Level_9_apache");
    // Straight up from high above the range, where there is nothing to meet.
    engine::GameObject& rocket = engine::instantiate(
        world().get_template("hydra"), engine::Vector3{0, 500, 0},
        engine::Quaternion::look_rotation(engine::Vector3::up(), engine::Vector3::forward()));
    const engine::Ref<engine::GameObject> alive = rocket;
    step(2);
    ASSERT_TRUE(alive);
    EXPECT_GT(alive->get_component<engine::Rigidbody>()->velocity().y, 100);
    step(10 * seconds);
    EXPECT_FALSE(alive) << "ended by its lifetime";
}

}  // namespace
