// The guns through `heli run`: the apache's cannon held at the target range brings down the building
// in line ahead and then the vehicle behind it; the uh60's door gun spends two bullets a shot while
// its button is held and stops on release. Checked on the trace.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

// Every change of `column` over the rows [from, to) is a fall by `step`; the number of changes.
int falls_by(const test::Csv& t, const std::string& column, double step, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t r = from + 1; r < to; ++r) {
        const double d = t.number(r - 1, column) - t.number(r, column);
        if (d == 0) continue;
        EXPECT_EQ(d, step) << column << " at row " << r;
        ++changes;
    }
    return changes;
}

TEST(GunRuns, TheCannonHeldAtTheRangeBringsDownTheBuildingAndThenTheVehicle) {
    const test::Csv t = test::fly_flight(
        "Level_9_apache", "apache", "cannon_range.json", 450,
        "Flir_script.inThird,GUI_gun.shooting,apache_gun.bullet_amount,Enemy_building.active,"
        "Enemy_vehicle_1.renderer,vehicle_wreck(Clone).active");
    ASSERT_EQ(t.rows.size(), 450u);
    EXPECT_EQ(t.number(0, "Flir_script.inThird"), 1) << "fired from the outside view";
    const std::size_t press = test::first_row(t, "GUI_gun.shooting", "1");
    const std::size_t release = test::first_row(t, "GUI_gun.shooting", "0", press);
    EXPECT_EQ(t.number(press - 1, "apache_gun.bullet_amount"), 1200);

    const std::size_t building_gone = test::first_row(t, "Enemy_building.active", "", press);
    const std::size_t vehicle_hidden = test::first_row(t, "Enemy_vehicle_1.renderer", "0", press);
    const std::size_t wreck = test::first_row(t, "vehicle_wreck(Clone).active", "1", press);
    EXPECT_LT(building_gone, vehicle_hidden) << "the building stands in line ahead of the vehicle";
    EXPECT_LT(vehicle_hidden, release) << "the vehicle falls while the button is held";
    EXPECT_EQ(wreck, vehicle_hidden) << "its wreck takes its place";
    // At least the vehicle's 20 hit points took bullets before it fell; each shot costs 2.
    const int shots = falls_by(t, "apache_gun.bullet_amount", 2, press - 1, vehicle_hidden);
    EXPECT_GE(shots, 20);
    EXPECT_EQ(falls_by(t, "apache_gun.bullet_amount", 2, release, t.rows.size()), 0)
        << "nothing after release";
}

TEST(GunRuns, TheDoorGunSpendsTwoBulletsAShotWhileHeldAndStopsOnRelease) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "door_gun_burst.json", 150,
                                         "GUI_gun_UH60.shooting,uh60_gun.bullet_amount");
    ASSERT_EQ(t.rows.size(), 150u);
    const std::size_t press = test::first_row(t, "GUI_gun_UH60.shooting", "1");
    const std::size_t release = test::first_row(t, "GUI_gun_UH60.shooting", "0", press);
    const std::size_t again = test::first_row(t, "GUI_gun_UH60.shooting", "1", release);
    const std::size_t end = test::first_row(t, "GUI_gun_UH60.shooting", "0", again);
    EXPECT_EQ(t.number(press - 1, "uh60_gun.bullet_amount"), 2500);
    // Every second frame at 25 frames a second (0.07 s between shots), two bullets each.
    const int held = static_cast<int>(release - press);
    const int shots = falls_by(t, "uh60_gun.bullet_amount", 2, press - 1, release);
    EXPECT_NEAR(shots, held / 2, 1);
    EXPECT_EQ(falls_by(t, "uh60_gun.bullet_amount", 2, release, again), 0) << "released";
    EXPECT_GT(falls_by(t, "uh60_gun.bullet_amount", 2, again - 1, end), 0) << "held again";
    EXPECT_EQ(falls_by(t, "uh60_gun.bullet_amount", 2, end, t.rows.size()), 0);
}

}  // namespace
