// Poses between objects and the simulation: a body the simulation left where it was is not
// written back, and whatever game code does to such a body (or to its parent) after a step reaches
// the simulation and stays.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// The two kinematic tests use this to start from a quiet body, so any later change of pose comes
// from what the test itself does.
class PoseSyncTest : public PhysicsTest {
  protected:
    // A parked kinematic vehicle, stepped long enough that nothing writes its pose any more.
    Rigidbody& parked(GameObject& o) {
        box(o, {2, 2, 2});
        Rigidbody& rb = body(o, 1000);
        rb.set_is_kinematic(true);
        // Ten physics steps are five headless frames, as steps() counts two per frame.
        steps(10);
        return rb;
    }
};

TEST_F(PoseSyncTest, AParkedKinematicBodyGoesWhereGameCodePutsIt) {
    GameObject& truck = object("truck", {0, 1, 0});
    Rigidbody& rb = parked(truck);
    EXPECT_EQ(truck.transform().position(), Vector3(0, 1, 0));

    // The cases run in order on one truck, each starting where the one before left it. That is why
    // "turned" expects the second case's position, and the last expects the rotation set by the
    // third.
    struct Case {
        const char* what;
        std::function<void()> act;
        Vector3 position;
        Quaternion rotation;
    };
    const Quaternion turned = Quaternion::euler(0, 90, 0);
    const Case cases[] = {
        {"its transform set",
         [&] {
             truck.transform().set_position({10, 1, 0});
         },
         {10, 1, 0},
         {}},
        {"its body set",
         [&] {
             rb.set_position({-10, 1, 5});
         },
         {-10, 1, 5},
         {}},
        {"turned", [&] { truck.transform().set_rotation(turned); }, {-10, 1, 5}, turned},
        {"moved by the body",
         [&] {
             rb.move_position({20, 1, -5});
         },
         {20, 1, -5},
         turned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 from = truck.transform().position();
        c.act();
        steps(6);
        EXPECT_TRUE(Vector3::approximately(truck.transform().position(), c.position));
        EXPECT_TRUE(Quaternion::approximately(truck.transform().rotation(), c.rotation, 1e-5f));
        // The transform alone could agree while the simulation lags, so a ray asks the simulation
        // too.
        EXPECT_EQ(below(c.position.x, c.position.z), &truck) << "the simulation has it there";
        // The old spot is only bare once the 2 m box has left it. The "turned" case moves nothing,
        // so it skips this check. There is no floor in this test, so a bare spot gives nullptr.
        if (Vector3::distance(from, c.position) > 3) {
            EXPECT_EQ(below(from.x, from.z), nullptr) << "nor where it was";
        }
    }
}

TEST_F(PoseSyncTest, AKinematicBodyOnAChildFollowsItsMovingParent) {
    GameObject& convoy = object("convoy", {0, 0, 0});
    GameObject& truck = object("truck", {0, 0, 0});
    truck.transform().set_parent(&convoy.transform(), false);
    truck.transform().set_local_position({3, 1, 0});
    parked(truck);
    // Out and then back past the start: the truck, 3 m ahead of its parent, should be at x = 33
    // and then at x = -9.
    for (float x : {30.0f, -12.0f}) {
        convoy.transform().set_position({x, 0, 0});
        steps(4);
        // Compared exactly, since a world pose written back through the parent could shift the
        // local one by a rounding error.
        EXPECT_EQ(truck.transform().local_position(), Vector3(3, 1, 0)) << "its own place is kept";
        EXPECT_TRUE(Vector3::approximately(truck.transform().position(), {x + 3, 1, 0}));
        EXPECT_EQ(below(x + 3, 0), &truck);
    }
}

TEST_F(PoseSyncTest, ABodyAtRestThatGameCodeLiftsStartsFallingFromThere) {
    floor();
    GameObject& crate = object("crate", {0, 0.5f, 0});
    box(crate, {1, 1, 1});
    body(crate, 5);
    steps(60);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "at rest on the floor";
    crate.transform().set_position({4, 20, 0});
    // One frame of two steps. A body still asleep would stay at exactly 20, and one put back by
    // the simulation would be near 0.5, so the narrow band from 19.9 to 20 rules out both.
    steps(2);
    EXPECT_NEAR(crate.transform().position().x, 4, 1e-4f);
    EXPECT_GT(crate.transform().position().y, 19.9f);
    EXPECT_LT(crate.transform().position().y, 20.0f) << "and falls";
}

}  // namespace
}  // namespace physics_test
