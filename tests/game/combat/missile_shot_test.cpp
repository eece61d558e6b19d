// The combat main road through `heli run`: lock, fire, the target destroyed or hidden, the lock
// re-requested, and the hidden vehicle back 240 s later; a salvo of three whose last missile loses its
// target. Checked on the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

// The apache in its location-9 level, flying `script` for `frames` frames.
test::Csv fly_apache(const char* script, std::uint64_t frames, const std::string& fields) {
    test::ScratchContent scratch;
    scratch.file("prefs.json", R"({"string": {"vehicle": "apache"}})");
    heli::RunOptions o;
    o.scene = "Level_9_apache";
    o.frames = frames;
    o.input = std::string(HELI_FLIGHTS_DIR "/") + script;
    o.prefs = (scratch.root() / "prefs.json").string();
    o.trace_fields = fields;
    test::Csv t = test::scripted_run(o);
    EXPECT_EQ(t.rows.size(), frames);
    return t;
}

TEST(MissileShot, ABuildingIsDestroyedForGoodAndAVehicleIsHiddenAndComesBackAfter240Seconds) {
    const test::Csv t = fly_apache(
        "missile_shot.json", 6300,
        "Flir_script.inCockpit,target_helfires.locked,target_helfires.tempLocked,Create_missile.helfire_"
        "number,"
        "Create_missile.justFired,Enemy_building.active,Enemy_vehicle_1.renderer,Enemy_vehicle_2.renderer,"
        "Destruct.getHit,Prefab_destroy.movable");

    // Cockpit view, then the lock: the sight rests on the building; the first launch takes one of the
    // apache's eight missiles.
    const std::size_t cockpit = test::first_row(t, "Flir_script.inCockpit", "1");
    const std::size_t lock = test::first_row(t, "target_helfires.locked", "1");
    EXPECT_GT(lock, cockpit) << "the lock is taken by the cockpit sight";
    const std::size_t first = test::first_row(t, "Create_missile.helfire_number", "7", lock);
    EXPECT_EQ(t.number(first - 1, "Create_missile.helfire_number"), 8) << "the apache carries eight";
    EXPECT_EQ(t.number(first, "Create_missile.justFired"), 1);

    // The building goes for good; the kill re-requests the lock and, in the cockpit view, the sight
    // takes the vehicle behind it at once.
    const std::size_t building_gone = test::first_row(t, "Enemy_building.active", "", first);
    const std::size_t second = test::first_row(t, "Create_missile.helfire_number", "6", first);
    ASSERT_LT(building_gone, second) << "the first missile reaches the building before the second launch";
    EXPECT_EQ(t.cell(t.rows.size() - 1, "Enemy_building.active"), "") << "a building never comes back";
    EXPECT_EQ(t.number(building_gone + 1, "target_helfires.locked"), 1);
    EXPECT_EQ(t.number(building_gone + 1, "Create_missile.justFired"), 0);
    EXPECT_EQ(t.number(building_gone + 1, "Destruct.getHit"), 0);

    // The second missile hides the vehicle; back in the outside view the new lock request waits for a
    // sight view.
    const std::size_t hidden = test::first_row(t, "Enemy_vehicle_1.renderer", "0", second);
    ASSERT_LT(hidden + 1, t.rows.size());
    EXPECT_EQ(t.number(hidden, "Flir_script.inCockpit"), 0);
    for (const char* f : {"target_helfires.tempLocked", "Destruct.getHit", "Prefab_destroy.movable"})
        EXPECT_EQ(t.number(hidden + 1, f), 1) << f;
    EXPECT_EQ(t.number(hidden + 1, "target_helfires.locked"), 0);
    EXPECT_EQ(t.number(hidden + 1, "Enemy_vehicle_2.renderer"), 1) << "only the vehicle that was hit";

    // 240 s of game time later (25 frames a second) it is shown again.
    const std::size_t back = test::first_row(t, "Enemy_vehicle_1.renderer", "1", hidden);
    EXPECT_NEAR(static_cast<double>(back - hidden), 240 * 25, 5);
}

// Three launches in a row: a direct missile at the building, then a direct and a lofted one at the
// vehicle behind it. Every missile ends, both launchers are free again, the sight never takes the
// hidden vehicle, and once it is back a fourth launch ends as well.
TEST(MissileShot, EveryMissileOfASalvoEndsAndTheSightLooksThroughTheHiddenVehicle) {
    const test::Csv t = fly_apache(
        "missile_salvo.json", 6500,
        "target_helfires.locked,Create_missile.helfire_number,Create_missile.justFired,"
        "Create_missile_artillery.helfire_number,Create_missile_artillery.justFired,Enemy_building.active,"
        "Enemy_vehicle_1.renderer,missile(Clone).active,missile_artillery(Clone).active");
    constexpr std::size_t seconds = 25;

    // Each launch takes one missile, and the missile is gone within 10 s with its launcher free.
    struct Launch {
        const char* count;
        const char* in_flight;
        const char* clone;
    };
    const Launch direct{"Create_missile.helfire_number", "Create_missile.justFired", "missile(Clone).active"};
    const Launch lofted{"Create_missile_artillery.helfire_number", "Create_missile_artillery.justFired",
                        "missile_artillery(Clone).active"};
    auto launched = [&](const Launch& l, const std::string& left, std::size_t from) {
        const std::size_t at = test::first_row(t, l.count, left, from);
        EXPECT_EQ(t.cell(at, l.clone), "1") << l.clone << " appears at the launch";
        const std::size_t ended = test::first_row(t, l.clone, "", at);
        EXPECT_LT(ended - at, 10 * seconds) << l.clone << " launched at row " << at << " never ends";
        EXPECT_EQ(t.number(ended, l.in_flight), 0) << l.in_flight;
        return std::pair{at, ended};
    };

    const auto [first, first_end] = launched(direct, "7", 0);
    EXPECT_EQ(t.cell(first_end, "Enemy_building.active"), "") << "the first missile takes the building";
    const auto [second, second_end] = launched(direct, "6", first_end);
    const auto [third, third_end] = launched(lofted, "7", first_end);
    EXPECT_LT(third - second, 1 * seconds) << "the two fly together";
    const std::size_t hidden = test::first_row(t, "Enemy_vehicle_1.renderer", "0", second);
    EXPECT_LE(hidden, std::min(second_end, third_end)) << "one of the two hides the vehicle";
    EXPECT_LE(std::max(second_end, third_end) - hidden, 1 * seconds) << "the other ends with its target";

    // The cockpit sight, asked to re-lock by the kill, looks through the hidden vehicle: no lock.
    const std::size_t back = test::first_row(t, "Enemy_vehicle_1.renderer", "1", hidden);
    for (std::size_t r = hidden + 2; r < back; ++r) ASSERT_EQ(t.number(r, "target_helfires.locked"), 0) << r;

    // Back after 240 s, the vehicle is locked and hit again.
    const auto [fourth, fourth_end] = launched(direct, "5", back);
    EXPECT_EQ(t.number(fourth - 1, "target_helfires.locked"), 1);
    EXPECT_EQ(t.number(fourth_end, "Enemy_vehicle_1.renderer"), 0);
}

// A direct missile from 450 m leaves at its slowest and arms while still inside the aircraft's body:
// it must pass the aircraft it left, not end on it.
TEST(MissileShot, AMissileArmingInsideItsAircraftPassesItAndReachesTheTarget) {
    const test::Csv t = test::fly_flight("mission7", "mi24", "missile_stand_off.json", 2500,
                                         "Create_missile.justFired,Groups/Group_1/vehicle_1_1.active");
    const std::size_t launch = test::first_row(t, "Create_missile.justFired", "1");
    ASSERT_LT(launch, t.rows.size());
    EXPECT_LT(test::first_row(t, "Groups/Group_1/vehicle_1_1.active", "", launch), t.rows.size())
        << "the vehicle is destroyed";
}

}  // namespace
