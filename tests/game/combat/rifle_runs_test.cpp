// The scoped rifle through `heli run`: in the uh60's sensor view the scope is tilted onto the nearest
// soldier of the practice squad, steadied and zoomed, and one tap of the fire button kills him (his
// root gains a rigid body); the soldiers beside the line of sight live on.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

TEST(RifleRuns, AShotThroughTheScopeKillsTheSoldierUnderTheSight) {
    const test::Csv t = test::fly_flight(
        "Level_9_uh60", "uh60", "rifle_shot.json", 125,
        "Flir_script.inFlir,M24_Gun.active,Rifle_crosshair.active,Rifle_fire_button.active,GUI_gun_sniper."
        "shooting,"
        "Sniper_gun.shoot,rifle_target_1.velocity,rifle_target_2.velocity,rifle_target_3.velocity");
    ASSERT_EQ(t.rows.size(), 125u);
    const std::size_t sensor = test::first_row(t, "Flir_script.inFlir", "1");
    const std::size_t zoom = test::first_row(t, "Rifle_crosshair.active", "1");
    const std::size_t shot = test::first_row(t, "Sniper_gun.shoot", "1");
    ASSERT_LT(shot, t.rows.size());
    EXPECT_LT(sensor, zoom);
    EXPECT_LT(zoom, shot);
    EXPECT_EQ(t.cell(sensor - 1, "M24_Gun.active"), "0") << "the rifle shows in the sensor view only";
    EXPECT_EQ(t.cell(shot, "M24_Gun.active"), "1");
    EXPECT_EQ(t.cell(shot, "GUI_gun_sniper.shooting"), "0") << "the request is served in its frame";

    // A velocity column stays empty until the soldier's root carries a rigid body.
    for (std::size_t r = 0; r < shot; ++r) ASSERT_TRUE(t.cell(r, "rifle_target_1.velocity.y").empty()) << r;
    std::size_t death = t.rows.size();
    for (std::size_t r = shot; r < t.rows.size() && death == t.rows.size(); ++r)
        if (!t.cell(r, "rifle_target_1.velocity.y").empty()) death = r;
    ASSERT_LT(death, t.rows.size()) << "the soldier under the sight dies";
    EXPECT_LE(death, shot + 5) << "45 m of flight take a few hundredths of a second";
    EXPECT_FALSE(t.cell(t.rows.size() - 1, "rifle_target_1.velocity.y").empty());
    for (const char* other : {"rifle_target_2.velocity.y", "rifle_target_3.velocity.y"})
        EXPECT_TRUE(t.cell(t.rows.size() - 1, other).empty()) << other << " stands beside the line of sight";
}

}  // namespace
