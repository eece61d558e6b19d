// The combat main road through `heli run`: lock, fire, the target destroyed or hidden, the lock
// re-requested, and the hidden vehicle back 240 s later. Checked on the trace.
#include <gtest/gtest.h>

#include <string>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

TEST(MissileShot, ABuildingIsDestroyedForGoodAndAVehicleIsHiddenAndComesBackAfter240Seconds) {
    test::ScratchContent scratch;
    scratch.file("prefs.json", R"({"string": {"vehicle": "apache"}})");
    heli::RunOptions o;
    o.scene = "Level_9_apache";
    o.frames = 6300;
    o.input = HELI_FLIGHTS_DIR "/missile_shot.json";
    o.prefs = (scratch.root() / "prefs.json").string();
    o.trace_fields =
        "Flir_script.inCockpit,target_helfires.locked,target_helfires.tempLocked,Create_missile.helfire_"
        "number,"
        "Create_missile.justFired,Enemy_building.active,Enemy_vehicle_1.renderer,Enemy_vehicle_2.renderer,"
        "Destruct.getHit,Prefab_destroy.movable";
    const test::Csv t = test::scripted_run(o);
    ASSERT_EQ(t.rows.size(), 6300u);

    // Cockpit view at 0.5 s, lock at 1 s: the sight rests on the building.
    EXPECT_EQ(t.number(20, "Flir_script.inCockpit"), 1);
    EXPECT_EQ(t.number(24, "target_helfires.locked"), 0);
    EXPECT_EQ(t.number(27, "target_helfires.locked"), 1);
    EXPECT_EQ(t.number(36, "Create_missile.helfire_number"), 8) << "the apache carries eight";
    EXPECT_EQ(t.number(40, "Create_missile.helfire_number"), 7);
    EXPECT_EQ(t.number(40, "Create_missile.justFired"), 1);

    // The building goes for good; the kill re-requests the lock and, in the cockpit view, the sight
    // takes the vehicle behind it at once.
    std::size_t building_gone = 0;
    while (building_gone < t.rows.size() && !t.cell(building_gone, "Enemy_building.active").empty())
        ++building_gone;
    ASSERT_LT(building_gone, 125u) << "the first missile reaches the building before the second launch";
    EXPECT_EQ(t.cell(t.rows.size() - 1, "Enemy_building.active"), "") << "a building never comes back";
    EXPECT_EQ(t.number(building_gone + 1, "target_helfires.locked"), 1);
    EXPECT_EQ(t.number(building_gone + 1, "Create_missile.justFired"), 0);
    EXPECT_EQ(t.number(building_gone + 1, "Destruct.getHit"), 0);

    // Second missile at 5 s, outside view from 5.6 s: the vehicle is hidden and the new lock request
    // waits for a sight view.
    EXPECT_EQ(t.number(130, "Create_missile.helfire_number"), 6);
    std::size_t hidden = 125;
    while (hidden < t.rows.size() && t.number(hidden, "Enemy_vehicle_1.renderer") == 1) ++hidden;
    ASSERT_LT(hidden, 300u);
    for (const char* f : {"target_helfires.tempLocked", "Destruct.getHit", "Prefab_destroy.movable"})
        EXPECT_EQ(t.number(hidden + 1, f), 1) << f;
    EXPECT_EQ(t.number(hidden + 1, "target_helfires.locked"), 0);
    EXPECT_EQ(t.number(hidden + 1, "Enemy_vehicle_2.renderer"), 1) << "only the vehicle that was hit";

    // 240 s of game time later (25 frames a second) it is shown again.
    EXPECT_EQ(t.number(hidden + 5990, "Enemy_vehicle_1.renderer"), 0);
    EXPECT_EQ(t.number(hidden + 6002, "Enemy_vehicle_1.renderer"), 1);
}

}  // namespace
