// Terrain detail and culling: which tiles show their detail for the three published rays (under,
// 45 degrees ahead, straight ahead with its 1000-unit reach, a frame with a miss), the rays the
// aircraft casts, tiles short of children, and the camera's per-layer cull distances.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/environment/terrain_detail.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::Vector3;

// The tile tests follow one order: load the scene, put the detail children in a known state, set
// all three static hits on Teren_raycast, step, then read the children back. The hits are static
// rather than per world, so a test that sets them by hand has to set all three or it runs with
// whatever was there before.
class TerrainTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;

    // A tile with a box collider and `children` children named NAME_0, NAME_1, ...
    static std::string tile(const std::string& name, Vector3 p, Vector3 size, int children = 5) {
        // The comma goes in front of each child but the first, so zero children gives "[]" and one
        // child has no stray comma. Both remain valid JSON.
        std::string kids;
        for (int i = 0; i < children; ++i)
            kids += std::string(i ? ", " : "") + R"({"name": ")" + name + "_" + std::to_string(i) + R"("})";
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + ", " + std::to_string(p.z) +
               R"(], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(size.x) + ", " +
               std::to_string(size.y) + ", " + std::to_string(size.z) +
               R"(]}, {"type": "Teren_activator"}], "children": [)" + kids + "]}";
    }
    // Switches children 2, 3 and 4 and leaves 0 and 1 alone. The tile needs all five children,
    // because each one is looked up by name.
    void set_detail(const std::string& name, bool on) {
        for (int i = 2; i < 5; ++i) object(name + "_" + std::to_string(i)).set_active(on);
    }
    // "on" or "off" for children 2 to 4 together, "mixed" otherwise.
    std::string detail(const std::string& name) {
        int on = 0;
        // A count of 1 or 2 gives "mixed", which matches neither expected word, so a tile that
        // switches just part of its detail fails the test.
        for (int i = 2; i < 5; ++i) on += object(name + "_" + std::to_string(i)).active_self() ? 1 : 0;
        return on == 3 ? "on" : on == 0 ? "off" : "mixed";
    }
    // Call this after the scene is loaded: the hit holds a pointer to a collider of the current
    // world, so it has to be built again for each new world. The default distance of 10 is well
    // within the 1000-unit reach.
    engine::RaycastHit hit_on(const std::string& name, float distance = 10) {
        engine::RaycastHit h;
        if (name.empty()) return h;  // a miss
        h.collider = &at<engine::Collider>(name);
        h.distance = distance;
        return h;
    }
};

// --- the tile decision -----------------------------------------------------------------------------

// No Teren_raycast here: the published rays are set by hand.
class TileDecisionTest : public TerrainTest {
  protected:
    void start(bool with_player = true) {
        // The player's entry carries its own trailing comma, so leaving the aircraft out still
        // gives a valid list. The tiles are 10 wide and 100 apart, and "water" has a collider but
        // no detail, which makes it a neutral target for a ray.
        content_.scene("tiles", R"({"objects": [)" +
                                    std::string(with_player ? R"({"name": "player_Helicopter"},)" : "") +
                                    tile("A", {0, 0, 0}, {10, 1, 10}) + "," +
                                    tile("B", {100, 0, 0}, {10, 1, 10}) + R"(,
            {"name": "water", "position": [0, -20, 0], "components": [{"type": "BoxCollider"}]}]})");
        make_world();
        load("tiles");
    }
};

TEST_F(TileDecisionTest, TheRaysDecideEachTile) {
    struct Case {
        const char* what;
        const char* down45;
        const char* ahead;
        float ahead_distance;
        const char* below;
        bool a_was_on;
        const char* a;
        const char* b;  // B starts on
    };
    // The reach is exclusive and only the ahead ray has one: at 999 it switches A on, while at
    // 1000 or more it keeps A as it was, on or off. A miss on any ray freezes both tiles. In
    // "ahead ray missed" two rays hit A, yet A stays off and B stays on.
    const Case cases[] = {
        {"45-degree ray on A", "A", "water", 10, "water", false, "on", "off"},
        {"down ray on A", "water", "water", 10, "A", false, "on", "off"},
        {"45 on A, ahead on B far off", "A", "B", 5000, "water", false, "on", "on"},
        {"ahead on A at 999", "water", "A", 999, "water", false, "on", "off"},
        {"ahead on A at 1000, was off", "water", "A", 1000, "water", false, "off", "off"},
        {"ahead on A at 1000, was on", "water", "A", 1000, "water", true, "on", "off"},
        {"ahead on A at 5000, was on", "water", "A", 5000, "water", true, "on", "off"},
        {"ahead on A at 999, down ray on B", "water", "A", 999, "B", false, "on", "on"},
        {"no ray on A", "water", "water", 10, "water", true, "off", "off"},
        {"45-degree ray missed", "", "A", 999, "water", false, "off", "on"},
        {"ahead ray missed", "A", "", 0, "A", false, "off", "on"},
        {"down ray missed", "water", "water", 10, "", true, "on", "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already called SetUp() once before this body, and each row calls it again with
        // no TearDown() in between.
        SetUp();
        start();
        set_detail("A", c.a_was_on);
        set_detail("B", true);
        // The hits are made after start() because they point at the colliders of the world this
        // row has just loaded.
        Teren_raycast::hit = hit_on(c.down45);
        Teren_raycast::hit_forward = hit_on(c.ahead, c.ahead_distance);
        Teren_raycast::hit_ground = hit_on(c.below);
        step();
        EXPECT_EQ(detail("A"), c.a);
        EXPECT_EQ(detail("B"), c.b);
        EXPECT_TRUE(object("A_0").active_self() && object("A_1").active_self())
            << "children 0 and 1 are not detail";
    }
}

TEST_F(TileDecisionTest, WithoutTheAircraftNoTileChanges) {
    start(false);
    set_detail("A", true);
    // With the aircraft present these hits would switch A off, as in the "no ray on A" row above.
    // A staying on therefore shows that the tiles wait for the aircraft.
    Teren_raycast::hit = hit_on("water");
    Teren_raycast::hit_forward = hit_on("water");
    Teren_raycast::hit_ground = hit_on("water");
    step(2);
    EXPECT_EQ(detail("A"), "on");
}

TEST_F(TerrainTest, ATileShortOfChildrenSwitchesThoseItHasAndWarnsOnce) {
    content_.scene("tiles", R"({"objects": [{"name": "player_Helicopter"},)" +
                                tile("three", {0, 0, 0}, {10, 1, 10}, 3) + "," +
                                tile("bare", {50, 0, 0}, {10, 1, 10}, 0) + "]}");
    make_world();
    load("tiles");
    Teren_raycast::hit = hit_on("three");
    // 999 is inside the reach, so the childless tile really is chosen and has to cope with having
    // nothing to switch.
    Teren_raycast::hit_forward = hit_on("bare", 999);
    Teren_raycast::hit_ground = hit_on("three");
    object("three_2").set_active(false);
    step(3);
    EXPECT_TRUE(object("three_2").active_self());
    // The ahead ray is still on "bare", so moving the other two there leaves no ray on "three" and
    // its only detail child, number 2, goes off.
    Teren_raycast::hit = hit_on("bare");
    Teren_raycast::hit_ground = hit_on("bare");
    step(3);
    EXPECT_FALSE(object("three_2").active_self());
    EXPECT_TRUE(object("three_1").active_self());
    // Six steps have run, with "three" chosen and then dropped, so a count of 1 shows the warning
    // is not repeated per frame or per change.
    EXPECT_EQ(log_.count("'three': 3 children", engine::LogLevel::warning), 1u) << log_.text();
    EXPECT_EQ(log_.count("'bare': 0 children", engine::LogLevel::warning), 1u) << log_.text();
}

// --- the rays --------------------------------------------------------------------------------------

// The aircraft 100 up, facing +x: a tile under it, one where the 45-degree ray lands (x = 100), a wall
// ahead whose face is 593 from the forward ray's start, and the sea under everything.
class RaysTest : public TerrainTest {
  protected:
    void start() {
        // Both small tiles have their top at -0.5 + 0.5 = 0 and the sea's top is at -9, so the
        // rays meet the tiles first. From y = 100 the 45-degree ray drops 100 and lands at x =
        // 100. The wall's face is at 600 - 5 = 595, and the forward ray starts at x = 2.
        content_.scene("rays", R"({"objects": [
            {"name": "player_Helicopter", "position": [0, 100, 0], "rotation": [0, 90, 0],
             "components": [{"type": "Teren_raycast"}]},)" +
                                   tile("under", {0, -0.5f, 0}, {20, 1, 20}) + "," +
                                   tile("ahead45", {100, -0.5f, 0}, {20, 1, 20}) + "," +
                                   tile("wall", {600, 100, 0}, {10, 400, 10}) + "," +
                                   tile("sea", {0, -10, 0}, {4000, 2, 4000}) + "]}");
        make_world();
        load("rays");
        for (const char* t : {"under", "ahead45", "wall", "sea"}) set_detail(t, false);
    }
    static std::string name_of(const engine::RaycastHit& h) {
        return h.game_object() ? h.game_object()->name() : "(miss)";
    }
};

TEST_F(RaysTest, TheAircraftPublishesTheThreeRays) {
    start();
    step();
    const auto& r = at<Teren_raycast>("player_Helicopter");
    EXPECT_TRUE(Vector3::approximately(r.forward45, {1, -1, 0}, 1e-4f));
    EXPECT_TRUE(Vector3::approximately(r.forward, {2, 0, 0}, 1e-4f)) << "not normalised";
    EXPECT_EQ(name_of(Teren_raycast::hit), "ahead45");
    EXPECT_NEAR(Teren_raycast::hit.point.x, 100, 0.01f);
    EXPECT_EQ(name_of(Teren_raycast::hit_forward), "wall");
    EXPECT_NEAR(Teren_raycast::hit_forward.distance, 593, 0.01f) << "from the aircraft + 2 x forward";
    EXPECT_EQ(name_of(Teren_raycast::hit_ground), "under");
    EXPECT_NEAR(Teren_raycast::hit_ground.distance, 99, 0.01f) << "from 1 below the aircraft";
}

TEST_F(RaysTest, DetailFollowsTheAircraft) {
    start();
    // Two steps make the result independent of whether the tiles or the aircraft update first: by
    // the second step the tiles have rays cast from the current position.
    step(2);
    EXPECT_EQ(detail("under"), "on");
    EXPECT_EQ(detail("ahead45"), "on");
    EXPECT_EQ(detail("wall"), "on") << "593 ahead";
    EXPECT_EQ(detail("sea"), "off");

    // From x = -600 the down ray and the 45-degree ray both land on the sea, the latter at x =
    // -600 + 109 = -491. The forward ray starts at -598 and meets the wall 1193 away, past the
    // reach.
    object("player_Helicopter").transform().set_position({-600, 100, 0});
    step(2);
    EXPECT_EQ(detail("under"), "off");
    EXPECT_EQ(detail("ahead45"), "off");
    EXPECT_EQ(detail("wall"), "on") << "1193 ahead: unchanged";
    EXPECT_EQ(detail("sea"), "on") << "under the aircraft now";

    object("player_Helicopter").transform().set_position({0, 100, 5000});
    step(2);
    EXPECT_EQ(detail("sea"), "on") << "off the sea's edge every ray misses: nothing changes";
    EXPECT_EQ(detail("wall"), "on");
}

// --- cull distances --------------------------------------------------------------------------------

TEST_F(TerrainTest, TheCameraCullsTheSceneryLayersBeyond500) {
    content_.scene("cam", R"({"objects": [{"name": "main_Camera", "components": [
        {"type": "Camera", "far_clip_plane": 3000}, {"type": "layerCullDistances"}]}]})");
    make_world();
    load("cam");
    step();
    const auto& cam = at<engine::Camera>("main_Camera");
    struct Case {
        int layer;
        float distance;  // 0: the far plane
    };
    // Layers 23, 25 and 28 border the culled ones, so a range that is one layer too wide shows up
    // here.
    const Case cases[] = {{0, 0},  {2, 0},    {23, 0},   {24, 500}, {25, 0},
                          {28, 0}, {29, 500}, {30, 500}, {31, 500}};
    for (const Case& c : cases)
        EXPECT_EQ(cam.layer_cull_distance(c.layer), c.distance) << "layer " << c.layer;
    // Counting over every layer catches a distance set on a layer the table leaves out. The four
    // are 24, 29, 30 and 31.
    int culled = 0;
    for (float d : cam.layer_cull_distances()) culled += d > 0 ? 1 : 0;
    EXPECT_EQ(culled, 4);
    EXPECT_EQ(cam.far_clip_plane(), 3000);
}

TEST_F(TerrainTest, CullDistancesWithoutACameraOnlyWarn) {
    make_world();
    engine::create_object("no_camera").add_component<layerCullDistances>();
    step(2);
    EXPECT_EQ(log_.count("no Camera", engine::LogLevel::warning), 1u) << log_.text();
}

}  // namespace
