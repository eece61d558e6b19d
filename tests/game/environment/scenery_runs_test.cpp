// The scenery through `heli run`: a kill's wrecks stay until the first hidden vehicle's respawn time
// has passed and are then gone; the valley's terrain tiles show their detail as the aircraft flies
// over them; on a location's ground the windmills turn and the civil cars wait their time before
// driving off. Checked on the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr double frames_per_second = 25;

// The apache's missile shot at the target range: the building goes for good and leaves its rubble,
// then the vehicle behind it is hidden and leaves its hull; from that kill on, every wreck removes
// itself 240 s later.
TEST(SceneryRunsTest, AKillsWrecksAreRemovedTheirTimeAfterAVehicleIsHidden) {
    const test::Csv t = test::fly_flight("Level_9_apache", "apache", "missile_shot.json", 6300,
                                         "Prefab_destroy.movable,Enemy_vehicle_1.renderer,"
                                         "building_wreck(Clone).active,vehicle_wreck(Clone).active");
    ASSERT_EQ(t.rows.size(), 6300u);
    const std::size_t rubble = test::first_row(t, "building_wreck(Clone).active", "1");
    const std::size_t movable = test::first_row(t, "Prefab_destroy.movable", "1");
    const std::size_t hull = test::first_row(t, "vehicle_wreck(Clone).active", "1");
    ASSERT_LT(rubble, movable) << "the building is removed, not hidden: no wreck goes yet";
    EXPECT_LE(hull, movable + 1) << "the hidden vehicle's hull";
    EXPECT_EQ(t.cell(movable, "Enemy_vehicle_1.renderer"), "0");

    const std::size_t rubble_gone = test::first_row(t, "building_wreck(Clone).active", "", rubble);
    const std::size_t hull_gone = test::first_row(t, "vehicle_wreck(Clone).active", "", hull);
    ASSERT_LT(hull_gone, t.rows.size()) << "the hull is removed";
    const double lifetime = 240 * frames_per_second;
    EXPECT_NEAR(static_cast<double>(rubble_gone - movable), lifetime, 3)
        << "the rubble's time runs from the frame it sees a vehicle hidden";
    EXPECT_NEAR(static_cast<double>(hull_gone - hull), lifetime, 3);
    for (std::size_t r = rubble; r + 1 < rubble_gone; ++r)
        ASSERT_EQ(t.cell(r, "building_wreck(Clone).active"), "1") << r;
    EXPECT_EQ(t.number(t.rows.size() - 1, "Prefab_destroy.movable"), 1) << "never reset";
}

// A free flight north from the pad: the pad's tile, then the one north of it, shows its detail while
// the aircraft is over or just short of it; a tile it never nears never does; a tile's three detail
// objects switch together.
TEST(SceneryRunsTest, TerrainTilesShowTheirDetailAsTheAircraftFliesOverThem) {
    // A detail object found by its path reads "" while switched off.
    const test::Csv t =
        test::fly_flight("Level_10_uh60", "uh60", "free_flight.json", 1500,
                         "player_Helicopter.position,Tile_2_2/Tile_scrub.active,"
                         "Tile_2_3/Tile_scrub.active,Tile_2_3/Tile_rocks.active,"
                         "Tile_2_3/Tile_fence.active,Tile_1_1.active,Tile_1_1/Tile_scrub.active");
    ASSERT_EQ(t.rows.size(), 1500u);
    const std::string pad = "Tile_2_2/Tile_scrub.active", north = "Tile_2_3/Tile_scrub.active";
    constexpr double north_edge = 55, far_edge = 165;  // Tile_2_3 spans z 55 to 165
    EXPECT_EQ(t.cell(0, north), "") << "no detail while on the pad";
    const std::size_t pad_on = test::first_row(t, pad, "1");
    ASSERT_LT(pad_on, t.rows.size()) << "the pad's own tile lights up once the aircraft is off the pad";
    const std::size_t on = test::first_row(t, north, "1");
    ASSERT_LT(on, t.rows.size());
    const double z_on = t.number(on, "player_Helicopter.position.z");
    EXPECT_GT(z_on, 0) << "flying toward it";
    EXPECT_LT(z_on, far_edge);
    const std::size_t pad_off = test::first_row(t, pad, "", pad_on);
    ASSERT_LT(pad_off, t.rows.size()) << "the pad's tile goes dark once left behind";
    EXPECT_GT(t.number(pad_off, "player_Helicopter.position.z"), north_edge - 60);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        ASSERT_EQ(t.cell(r, "Tile_1_1.active"), "1") << r;
        ASSERT_NE(t.cell(r, "Tile_1_1/Tile_scrub.active"), "1") << r << ": never neared";
        ASSERT_EQ(t.cell(r, "Tile_2_3/Tile_rocks.active"), t.cell(r, north)) << r;
        ASSERT_EQ(t.cell(r, "Tile_2_3/Tile_fence.active"), t.cell(r, north)) << r;
    }
    // Landed beyond the tile's far edge, its detail is off again.
    const std::size_t last = t.rows.size() - 1;
    ASSERT_GT(t.number(last, "player_Helicopter.position.z"), far_edge);
    EXPECT_EQ(t.cell(last, north), "");
}

// Flying north into the gunship's zone: until then the gunship is hidden, dark and still; from the
// frame the aircraft's body enters the zone it shows with its lights and flies its circuit.
TEST(SceneryRunsTest, FlyingIntoTheGunshipsZoneRevealsTheGunshipOnItsCircuit) {
    const test::Csv t = test::fly_flight("Level_10_uh60", "uh60", "scenery_gunship.json", 1500,
                                         "player_Helicopter.position,AC130.position,AC130.renderer,"
                                         "AC130_light_red.active,ac130_radius.enable_ac130");
    ASSERT_EQ(t.rows.size(), 1500u);
    const std::size_t shown = test::first_row(t, "ac130_radius.enable_ac130", "1");
    ASSERT_LT(shown + 50, t.rows.size());
    for (std::size_t r = 1; r < shown; ++r) {
        ASSERT_EQ(t.cell(r, "AC130.renderer"), "0") << r;
        ASSERT_EQ(t.cell(r, "AC130_light_red.active"), "0") << r;
        ASSERT_EQ(t.number(r, "AC130.position.z"), t.number(0, "AC130.position.z")) << r;
    }
    // The zone: a sphere of 200 m round (0, 150, 700); the aircraft's body reaches it first.
    const double dy = t.number(shown, "player_Helicopter.position.y") - 150;
    const double dz = t.number(shown, "player_Helicopter.position.z") - 700;
    EXPECT_LT(std::sqrt(dy * dy + dz * dz), 200 + 10);
    EXPECT_EQ(t.cell(shown + 1, "AC130.renderer"), "1");
    EXPECT_EQ(t.cell(shown + 1, "AC130_light_red.active"), "1");
    EXPECT_GT(std::abs(t.number(shown + 50, "AC130.position.x")), 50) << "on its circuit";
}

// A carrier level: the jet flies its approach onto the deck, its hook catches the straight wire, which
// shows pulled into a V for 2 s with smoke at the jet, then straight again.
TEST(SceneryRunsTest, TheCarriersJetCatchesTheArrestingWire) {
    const test::Csv t =
        test::fly_flight("Level_12_uh60", "uh60", "scenery_props.json", 900,
                         "Hornet.position,Drat_4.active,Drat_4V.active,gear_smoke(Clone).active");
    ASSERT_EQ(t.rows.size(), 900u);
    EXPECT_EQ(t.cell(1, "Drat_4.active"), "1");
    EXPECT_EQ(t.cell(1, "Drat_4V.active"), "0");
    const std::size_t caught = test::first_row(t, "Drat_4V.active", "1");
    ASSERT_LT(caught, t.rows.size());
    EXPECT_EQ(t.cell(caught, "Drat_4.active"), "0");
    EXPECT_EQ(t.cell(caught, "gear_smoke(Clone).active"), "1");
    EXPECT_NEAR(t.number(caught, "Hornet.position.y"), 19.5, 0.5) << "on the deck";
    const std::size_t released = test::first_row(t, "Drat_4.active", "1", caught);
    ASSERT_LT(released, t.rows.size());
    EXPECT_NEAR((released - caught) / frames_per_second, 2, 0.1);
    EXPECT_EQ(t.cell(released, "Drat_4V.active"), "0");
}

double moved(const test::Csv& t, std::size_t from, std::size_t to, const std::string& object) {
    double sum = 0;
    for (const char* axis : {".position.x", ".position.y", ".position.z"}) {
        const double d = t.number(to, object + axis) - t.number(from, object + axis);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The first row from which `object` has moved from where it stood at the start.
std::size_t first_move(const test::Csv& t, const std::string& object) {
    for (std::size_t r = 1; r < t.rows.size(); ++r)
        if (moved(t, 0, r, object) > 0.01) return r;
    return t.rows.size();
}

TEST(SceneryRunsTest, WindmillsTurnAndCivilCarsWaitTheirTimeBeforeDrivingOff) {
    const test::Csv t =
        test::fly_flight("Level_10_uh60", "uh60", "scenery_props.json", 750,
                         "Windmill_1_rotor.rotation,Civil_car_1.position,Civil_car_2.position");
    ASSERT_EQ(t.rows.size(), 750u);
    const std::size_t first = first_move(t, "Civil_car_1");
    const std::size_t second = first_move(t, "Civil_car_2");
    EXPECT_NEAR(first / frames_per_second, 5, 0.5) << "the first car waits 5 s";
    EXPECT_NEAR(second / frames_per_second, 20, 0.5) << "the second 20 s";
    EXPECT_GT(moved(t, first, t.rows.size() - 1, "Civil_car_1"), 100) << "then drives down the road";

    // The rotor turns about its own axis, so at least one Euler angle keeps changing.
    int changes = 0;
    for (std::size_t r = 26; r < t.rows.size(); r += 25)
        for (const char* axis : {".rotation.x", ".rotation.y", ".rotation.z"})
            if (t.number(r, std::string("Windmill_1_rotor") + axis) !=
                t.number(r - 25, std::string("Windmill_1_rotor") + axis)) {
                ++changes;
                break;
            }
    EXPECT_GT(changes, 25) << "turning every second";
}

}  // namespace
