// Waypoint volumes (who completes which step in which mission, the visitor that counts, self-removal),
// the beacon colours on their own material copies, and the level loader's free-flight marker.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/radar.h"
#include "game/missions/objective.h"
#include "game/missions/waypoints.h"
#include "support/world_fixture.h"

namespace {

using KORVA::target_waypoint;
using KORVA::volume_entry;
using KORVA::VolumeEntry;

// A table check of the bare rule, with no world or scene: step, mission and visitor name go in,
// and what the volume does comes out.
TEST(WaypointVolumeRule, EachVolumeLeavesItsStepToOthersInItsMissionsAndCountsOnlyTheBody) {
    constexpr VolumeEntry completes = VolumeEntry::completes;
    constexpr VolumeEntry reports = VolumeEntry::reports;
    constexpr VolumeEntry nothing = VolumeEntry::nothing;
    struct Case {
        int step;
        int mission;
        const char* visitor;
        VolumeEntry entry;
    };
    // The rows pair up to show what decides. In mission 1, volume 1 completes for "Collider" but
    // does nothing for "Collider2", and "collider" fails on volume 5, so the name must match
    // exactly. In mission 9, volume 1 reports even a truck, while volume 2 completes as usual.
    // Step 6 has no volume, so it gives nothing.
    const Case cases[] = {
        {1, 1, "Collider", completes},  {1, 1, "main_Rotor", nothing}, {1, 1, "Collider2", nothing},
        {1, 9, "Collider", reports},    {1, 9, "truck", reports},      {1, 39, "main_Rotor", reports},
        {1, 6, "Collider", reports},    {1, 40, "Collider", nothing},  {1, 41, "truck", nothing},
        {1, 7, "Collider", completes},  {2, 1, "Collider", completes}, {2, 7, "Collider", nothing},
        {2, 41, "Collider", nothing},   {2, 9, "Collider", completes}, {2, 1, "rotor_down", nothing},
        {3, 6, "Collider", nothing},    {3, 1, "Collider", completes}, {3, 41, "Collider", nothing},
        {3, 35, "Collider", completes}, {4, 20, "Collider", nothing},  {4, 40, "Collider", nothing},
        {4, 21, "Collider", completes}, {4, 1, "truck", nothing},      {5, 40, "Collider", completes},
        {5, 37, "Collider", completes}, {5, 1, "collider", nothing},   {6, 1, "Collider", nothing},
    };
    // One loop covers the table, so the message has to name the row that failed.
    for (const Case& c : cases)
        EXPECT_EQ(volume_entry(c.step, c.mission, c.visitor), c.entry)
            << "volume " << c.step << ", mission " << c.mission << ", " << c.visitor;
}

// Five volumes, two visitors, six beacons sharing one material and a plain object using it too.
const char* const waypoint_scene = R"({"objects": [
    {"name": "V1", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "waypoint1"}]},
    {"name": "V2", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "waypoint2"}]},
    {"name": "V3", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "waypoint3"}]},
    {"name": "V4", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "waypoint4"}]},
    {"name": "V5", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "waypoint5"}]},
    {"name": "Collider", "components": [{"type": "BoxCollider"}]},
    {"name": "main_Rotor", "components": [{"type": "BoxCollider"}]},
    {"name": "B1", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}, {"type": "w1"}]},
    {"name": "B2", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}, {"type": "w2"}]},
    {"name": "B3", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}, {"type": "w3"}]},
    {"name": "B4", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}, {"type": "w4"}]},
    {"name": "B5", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}, {"type": "w5"}]},
    {"name": "B6", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}, {"type": "w6"}]},
    {"name": "Plain", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["beacon"]}]}]})";

// The step cursor, flags and mission number are static members, shared by all objects, so the
// tests read and set them without looking up an object.
class WaypointTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The material and scene are written after the base SetUp() and before make_world(), so
        // the content is in place when the world is made. Pure blue differs from both beacon
        // colours, which makes a recoloured shared material show up.
        content_.file("materials/beacon.json", R"({"color": [0, 0, 1, 1]})");
        content_.scene("waypoints", waypoint_scene);
        make_world();
    }
    // The mission number goes in before the load so the scene's scripts find it from the start.
    // inWaypoint is raised on purpose: a test can then see that loading clears it.
    void start(int mission) {
        target_waypoint::missionNr = mission;
        KORVA::waypoint1::inWaypoint = true;
        load("waypoints");
        step();
    }
    // The visitor flies into volume `step`.
    void enter(int step, const std::string& visitor) {
        // Calls the trigger handler directly, without moving anything, so physics plays no part in
        // who enters or when. The volume must still exist: entering one that has removed itself is
        // not possible.
        auto* volume = object("V" + std::to_string(step)).get_component<KORVA::WaypointVolume>();
        volume->on_trigger_enter(at<engine::BoxCollider>(visitor));
    }
    bool exists(const std::string& name) { return world().find(name) != nullptr; }
};

TEST_F(WaypointTest, TheBodyColliderCompletesTheStepAndTheVolumeThenRemovesItself) {
    start(1);
    EXPECT_FALSE(KORVA::waypoint1::inWaypoint) << "cleared before volume 1's first frame";
    enter(1, "main_Rotor");
    // The frame gives the volume its chance to go, so finding V1 afterwards shows that the rotor
    // really did not count.
    step();
    EXPECT_EQ(target_waypoint::waypoint_nr, 1);
    EXPECT_TRUE(exists("V1"));

    enter(1, "Collider");
    EXPECT_TRUE(target_waypoint::waypoint1_reached);
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    // The flag and cursor change inside the call to enter(), but the volume only goes in the
    // frames that follow.
    step(2);
    EXPECT_FALSE(exists("V1"));

    // Out of order still counts; the volume goes once its own flag is up, whoever raised it.
    enter(3, "Collider");
    // The cursor is set from the volume entered, not counted up from where it stood: it was at 2,
    // and volume 3 makes it 3 + 1 = 4, leaving step 2 undone.
    EXPECT_EQ(target_waypoint::waypoint_nr, 4);
    EXPECT_FALSE(target_waypoint::waypoint2_reached);
    // Nobody enters volume 4 here. Raising its flag is enough to remove it, while V2, whose flag
    // is still down, stays.
    target_waypoint::step_done(4);
    step(2);
    EXPECT_TRUE(exists("V2"));
    EXPECT_FALSE(exists("V3"));
    EXPECT_FALSE(exists("V4"));

    enter(5, "Collider");
    // Step 5 is the last, so the cursor returns to 1 instead of going on to 6.
    EXPECT_EQ(target_waypoint::waypoint_nr, 1);
    EXPECT_TRUE(target_waypoint::waypoint5_reached);
}

// Here even the rotor is reported, since the name is not checked, but reporting only raises
// inWaypoint. The step and the volume's removal wait for step_done(1).
TEST_F(WaypointTest, InTheRopeMissionsVolumeOneOnlyReportsUntilTheMissionRuleDoesTheStep) {
    start(9);
    enter(1, "main_Rotor");
    EXPECT_TRUE(KORVA::waypoint1::inWaypoint);
    EXPECT_FALSE(target_waypoint::waypoint1_reached);
    step(2);
    EXPECT_TRUE(exists("V1"));
    target_waypoint::step_done(1);
    step();
    EXPECT_FALSE(exists("V1"));
}

TEST_F(WaypointTest, TheBeaconOfTheCurrentStepIsWhiteAndTheOthersYellowOnTheirOwnMaterials) {
    start(1);
    for (int cursor = 1; cursor <= 5; ++cursor) {
        // Writing the cursor directly raises no flags, so the colours are shown to follow
        // waypoint_nr alone. Beacon 6 is in the inner loop although the cursor stops at 5, so it
        // must stay yellow throughout.
        target_waypoint::waypoint_nr = cursor;
        step();
        for (int n = 1; n <= 6; ++n) {
            const engine::Color c = at<engine::MeshRenderer>("B" + std::to_string(n)).material().color();
            const engine::Color want = n == cursor ? KORVA::beacon_current : KORVA::beacon_other;
            EXPECT_FLOAT_EQ(c.r, want.r) << "cursor " << cursor << ", beacon " << n;
            EXPECT_FLOAT_EQ(c.g, want.g) << "cursor " << cursor << ", beacon " << n;
            EXPECT_FLOAT_EQ(c.b, want.b) << "cursor " << cursor << ", beacon " << n;
        }
    }
    // The loop compares against the constants themselves, so these two lines pin the actual
    // yellow.
    EXPECT_FLOAT_EQ(KORVA::beacon_other.g, 235.0f / 255);
    EXPECT_FLOAT_EQ(KORVA::beacon_other.b, 4.0f / 255);
    // Plain uses the same material without a beacon script. If a beacon wrote to the shared
    // material instead of its own copy, Plain would change too.
    const engine::Color shared = at<engine::MeshRenderer>("Plain").shared_material()->color();
    EXPECT_FLOAT_EQ(shared.b, 1) << "the shared material keeps its colour";
    EXPECT_FLOAT_EQ(shared.r, 0);
}

// --- loader ----------------------------------------------------------------------------------------

enum class Cursor { enabled, disabled, none };

TEST_F(WaypointTest, TheLoaderAddsTheTerrainAndTheFreeFlightMarkerOnlyWithoutAMissionCursor) {
    content_.tmpl("terrain", R"({"object": {"name": "terrain", "position": [0, -5, 0]}})");
    content_.tmpl("free_marker", R"({"object": {"name": "free_marker"}})");
    struct Case {
        const char* what;
        Cursor cursor;
        bool marker_template;
        bool marker;
    };
    // A cursor that is present but disabled counts as none, so the second row gets the marker. In
    // the last row the marker is wanted but no template is set, and the loader must simply go
    // without.
    const Case cases[] = {
        {"mission level", Cursor::enabled, true, false},
        {"cursor switched off", Cursor::disabled, true, true},
        {"no cursor", Cursor::none, true, true},
        {"no cursor, no marker template", Cursor::none, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string heli =
            c.cursor == Cursor::none
                ? R"({"name": "player_Helicopter"})"
                : std::string(R"({"name": "player_Helicopter", "components": [{"type": "target_waypoint")") +
                      (c.cursor == Cursor::disabled ? R"(, "enabled": false)" : "") + "}]}";
        // Each case gets a scene name of its own, level0 to level3, so none overwrites an earlier
        // one.
        const std::string scene = "level" + std::to_string(n++);
        content_.scene(
            scene, R"({"objects": [)" + heli +
                       R"(, {"name": "Loader", "components": [{"type": "loader", "teren_prefab": "terrain")" +
                       (c.marker_template ? R"(, "FreeFlight_waypoint_prefab": "free_marker")" : "") +
                       "}]}]}");
        // Capturing starts before the load, so messages from loading count as well.
        engine::LogCapture log;
        load(scene);
        step(2);
        ASSERT_TRUE(exists("terrain(Clone)"));
        // The clone keeps the position given in the template instead of landing at the origin.
        EXPECT_FLOAT_EQ(object("terrain(Clone)").transform().position().y, -5);
        EXPECT_EQ(exists("free_marker(Clone)"), c.marker);
        // The scene leaves player unset, so the loader must have found the helicopter itself, with
        // or without a cursor on it.
        EXPECT_EQ(at<KORVA::loader>("Loader").player.get(), &object("player_Helicopter"));
        EXPECT_EQ(log.errors() + log.warnings(), 0u) << log.text();
    }
}

TEST_F(WaypointTest, TheFreeFlightMarkerStartsItsOwnCounterAtOne) {
    // Both counters start away from 1 and differ from each other. After the load one reads 1 and
    // the other still 3, which proves they are separate and that the marker resets only its own.
    KORVA::FreeFlight_waypoint::waypoint_nr = 4;
    target_waypoint::waypoint_nr = 3;
    content_.scene("free",
                   R"({"objects": [{"name": "M", "components": [{"type": "FreeFlight_waypoint"}]}]})");
    load("free");
    EXPECT_EQ(KORVA::FreeFlight_waypoint::waypoint_nr, 1);
    EXPECT_EQ(target_waypoint::waypoint_nr, 3);
}

}  // namespace
