// Ray casts: the hit record on a hit and a miss, layer masks, rays from inside colliders, trigger
// volumes, mesh front faces, heightfields, and a ray against one collider.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/mesh.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// No length limit; it is passed so that the mask, the argument after it, can be given.
constexpr float kInf = std::numeric_limits<float>::infinity();

class RaycastTest : public PhysicsTest {
  protected:
    // Lays the targets out along x so that a vertical ray at one x meets one stack: roof and lid
    // over the floor at 0, zone at 5, crate at 10, shell at 15, terrain from 20 to 30. The floor
    // ends at x = 20, so nothing lies under the terrain. No test here steps the world before
    // casting.
    void SetUp() override {
        PhysicsTest::SetUp();
        floor();                                       // top at y = 0
        GameObject& roof = object("roof", {0, 2, 0});  // layer 29: not in the ground ray's mask
        roof.set_layer(29);
        box(roof, {2, 0.2f, 2});
        GameObject& lid = object("lid", {0, 3, 0});  // layer 2: not in the default mask
        lid.set_layer(2);
        box(lid, {2, 0.2f, 2});
        box(object("zone", {5, 1, 0}), {2, 2, 2}, true);
        box(object("crate", {10, 1, 0}), {2, 2, 2});
        GameObject& shell = object("shell", {15, 1, 0});
        // The cube scaled by 2 has its top at y = 2, like the crate, so the ray from y = 5 travels
        // 3 m to either.
        shell.transform().set_local_scale({2, 2, 2});
        shell.add_component<engine::MeshCollider>().set_mesh(engine::Mesh::cube());
        // The terrain reaches from its object's position towards +x and +z, so x 20 to 30 and z -5
        // to 5; the rays at (25, 0) go through its middle.
        auto& terrain = object("terrain", {20, 0, -5}).add_component<engine::TerrainCollider>();
        terrain.set_data(3, {10, 4, 10}, std::vector<float>(9, 0.5f));  // surface at y = 2
        GameObject& ball = object("ball", {30, 1, 0});
        // The only target with a body, so the only case where the record's rigidbody must not be
        // null.
        body(ball, 1, false);
        ball.add_component<engine::SphereCollider>().set_radius(0.5f);
    }
};

TEST_F(RaycastTest, TheHitRecordNamesWhatTheRaySees) {
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        std::uint32_t mask;
        bool hit_triggers;
        const char* expected;  // object name; nullptr for a miss
        float distance;
    };
    // Distances follow from the tops: the roof is centred at 2 and 0.2 thick, so from y = 5 it is
    // 5 - 2.1 = 2.9 away. The mask 0xdffffffb is all ones but bits 29 and 2. The sideways ray runs
    // at y = 1, under the terrain's surface, and meets the ball at 30 - 0.5 = 29.5.
    const Case cases[] = {
        {"a miss clears the record",
         {0, -5, 0},
         {0, -1, 0},
         engine::default_raycast_layers,
         true,
         nullptr,
         0},
        {"the default mask skips layer 2 only",
         {0, 5, 0},
         {0, -1, 0},
         engine::default_raycast_layers,
         true,
         "roof",
         2.9f},
        {"a mask without layers 2 and 29", {0, 5, 0}, {0, -3, 0}, 0xdffffffbu, true, "floor", 5},
        {"the direction is normalised", {0, 5, 0}, {0, -100, 0}, ~0u, true, "lid", 1.9f},
        {"no layer at all", {0, 5, 0}, {0, -1, 0}, 0, true, nullptr, 0},
        {"from inside a box", {10, 1, 0}, {0, -1, 0}, ~0u, true, "floor", 1},
        {"into the box from outside", {10, 5, 0}, {0, -1, 0}, ~0u, true, "crate", 3},
        {"triggers are hit", {5, 5, 0}, {0, -1, 0}, ~0u, true, "zone", 3},
        {"or passed when queries skip them", {5, 5, 0}, {0, -1, 0}, ~0u, false, "floor", 5},
        {"from inside a trigger", {5, 1, 0}, {0, -1, 0}, ~0u, true, "floor", 1},
        {"a mesh from outside hits its front face", {15, 5, 0}, {0, -1, 0}, ~0u, true, "shell", 3},
        {"a mesh from inside sees only back faces", {15, 1, 0}, {0, -1, 0}, ~0u, true, "floor", 1},
        {"a heightfield", {25, 10, 0}, {0, -1, 0}, ~0u, true, "terrain", 8},
        {"a heightfield from below", {25, 1, 0}, {0, 1, 0}, ~0u, true, nullptr, 0},
        {"sideways into a sphere", {25, 1, 0}, {1, 0, 0}, ~0u, true, "ball", 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics().set_queries_hit_triggers(c.hit_triggers);
        engine::RaycastHit hit;
        // Fills the record with the crate first, so a miss that left it untouched would show in
        // the checks below.
        ASSERT_TRUE(engine::Physics::raycast({10, 5, 0}, {0, -1, 0}, hit)) << "a stale record to clear";
        const bool found = engine::Physics::raycast(c.origin, c.direction, hit, kInf, c.mask);
        EXPECT_EQ(found, c.expected != nullptr);
        if (!c.expected) {
            EXPECT_EQ(hit.distance, 0.0f);
            EXPECT_FALSE(hit.collider);
            EXPECT_FALSE(hit.rigidbody);
            EXPECT_EQ(hit.game_object(), nullptr);
            continue;
        }
        ASSERT_NE(hit.game_object(), nullptr);
        EXPECT_EQ(hit.game_object()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Distances are in metres, not multiples of the direction given, which is 3 or 100 long in
        // some cases.
        const Vector3 dir = c.direction.normalized();
        EXPECT_TRUE(Vector3::approximately(hit.point, c.origin + dir * c.distance, 1e-4f));
        EXPECT_TRUE(Vector3::approximately(hit.normal, -dir, 1e-4f))
            << "every face here is square to the ray";
        // Holds both ways: null for the targets without a body, the ball's own body for the ball.
        EXPECT_EQ(hit.rigidbody.get(), hit.game_object()->get_component<Rigidbody>());
    }
    physics().set_queries_hit_triggers(true);

    // Limited length: the floor 5 m down is out of reach of a 4.9 m ray.
    engine::RaycastHit hit;
    // The mask leaves out the lid and the roof, which would otherwise stop the ray at 1.9 m or 2.9
    // m.
    EXPECT_FALSE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 4.9f, 0xdffffffbu));
    EXPECT_TRUE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 5.1f, 0xdffffffbu));
}

// A ray against one collider ignores everything else, even what stands in front of it.
TEST_F(RaycastTest, ACollidersOwnRaySeesOnlyIt) {
    auto* ground = engine::find("floor")->get_component<Collider>();
    auto* crate = engine::find("crate")->get_component<Collider>();
    engine::RaycastHit hit;
    ASSERT_TRUE(ground->raycast({{10, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f) << "straight through the crate";
    EXPECT_EQ(hit.collider.get(), ground);
    // This ray passes 9 m beside the crate. The lid, roof and floor in its path do not count, and
    // the record of the hit above is cleared.
    EXPECT_FALSE(crate->raycast({{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.distance, 0.0f);
    // The crate's top is 3 m below the origin, so 2.5 m does not reach it.
    EXPECT_FALSE(crate->raycast({{10, 5, 0}, {0, -1, 0}}, hit, 2.5f)) << "too short";

    // Where its object is now, not where the last step left it.
    crate->transform().set_position({10, -2, 0});
    // The crate's top is now at -2 + 1 = -1, which is 6 m down and below the floor's surface. No
    // step has run since the move.
    ASSERT_TRUE(crate->raycast({{10, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
