// Bodies and colliders removed in numbers: the simulation keeps the others as they were, counts
// and rays see only what is left, and a world can go with bodies touching and joined.
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class RemovalTest : public PhysicsTest {};

TEST_F(RemovalTest, HalfTheBodiesGoInOneFlushAndTheRestCarryOn) {
    floor();
    std::vector<GameObject*> parked, crates;
    for (int i = 0; i < 120; ++i) {
        GameObject& o = object("parked", {float(i % 12) * 3 - 18, 1, float(i / 12) * 3 - 15});
        box(o, {1, 2, 1});
        body(o, 10).set_is_kinematic(true);
        parked.push_back(&o);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& o = object("crate", {float(i) * 3 - 18, 6, 16});
        box(o, {1, 1, 1});
        body(o, 1);
        crates.push_back(&o);
    }
    steps(4);
    ASSERT_EQ(physics().body_count(), 126u);
    ASSERT_EQ(physics().collider_count(), 127u);

    for (int i = 0; i < 120; i += 2) engine::destroy(*parked[std::size_t(i)]);
    engine::destroy(*crates[0]);
    step();
    EXPECT_EQ(physics().body_count(), 65u);
    EXPECT_EQ(physics().collider_count(), 66u);
    for (int i = 0; i < 120; ++i) {
        const float x = float(i % 12) * 3 - 18, z = float(i / 12) * 3 - 15;
        EXPECT_EQ(below(x, z), i % 2 ? parked[std::size_t(i)] : engine::find("floor")) << i;
    }
    steps(80);
    for (std::size_t i = 1; i < crates.size(); ++i)
        EXPECT_NEAR(crates[i]->transform().position().y, 0.5f, 0.05f) << "the crates fall onto the floor";
}

TEST_F(RemovalTest, AWorldGoesWithBodiesTouchingJoinedAndRiding) {
    floor();
    GameObject& door = object("door", {0, 2, 0});
    box(door, {1, 2, 0.1f});
    body(door, 5);
    door.add_component<engine::HingeJoint>();
    GameObject& crate = object("crate", {3, 0.5f, 0});
    box(crate, {1, 1, 1});
    body(crate, 1);
    GameObject& zone = object("zone", {0, 0, 0});
    zone.transform().set_parent(&crate.transform());
    box(zone, {2, 2, 2}, true);
    steps(20);
    EXPECT_GT(physics().body_count(), 0u);
    make_world();  // the old world goes with all of it in the simulation
    EXPECT_EQ(physics().body_count(), 0u);
}

}  // namespace
}  // namespace physics_test
