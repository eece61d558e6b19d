// Bodies: freezes, relative forces, drag, bodies added at run time, hinge joints, wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::RigidbodyConstraints;

class BodiesTest : public PhysicsTest {};

// Each freeze zeroes exactly its own world component, at once and after a step, and a new setting
// replaces the whole set rather than adding to it.
TEST_F(BodiesTest, AFreezeZeroesExactlyItsComponentAndANewSettingReplacesTheSet) {
    struct Case {
        RigidbodyConstraints set;
        bool zero_v[3], zero_w[3];
    };
    const Case cases[] = {
        {RigidbodyConstraints::none, {false, false, false}, {false, false, false}},
        {RigidbodyConstraints::freeze_position_y, {false, true, false}, {false, false, false}},
        {RigidbodyConstraints::freeze_rotation_y, {false, false, false}, {false, true, false}},
        {RigidbodyConstraints::freeze_position_x | RigidbodyConstraints::freeze_rotation_z,
         {true, false, false},
         {false, false, true}},
        {RigidbodyConstraints::freeze_position, {true, true, true}, {false, false, false}},
        {RigidbodyConstraints::freeze_all, {true, true, true}, {true, true, true}},
    };
    GameObject& o = object("o", {0, 10, 0});
    Rigidbody& rb = body(o, 2, false);
    box(o, {1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::FieldTraits<RigidbodyConstraints>::format(c.set));
        // Start from another set, so each case also shows the replacement.
        rb.set_constraints(RigidbodyConstraints::freeze_all);
        rb.set_constraints(c.set);
        rb.set_velocity({1, 2, 3});
        rb.set_angular_velocity({0.5f, 0.6f, 0.7f});
        const Vector3 start = o.transform().position();
        for (int check = 0; check < 2; ++check) {
            const Vector3 v = rb.velocity(), w = rb.angular_velocity();
            for (int i = 0; i < 3; ++i) {
                if (c.zero_v[i])
                    EXPECT_EQ(v[i], 0.0f) << "velocity " << i;
                else
                    EXPECT_NE(v[i], 0.0f) << "velocity " << i;
                if (c.zero_w[i])
                    EXPECT_EQ(w[i], 0.0f) << "angular velocity " << i;
                else
                    EXPECT_NE(w[i], 0.0f) << "angular velocity " << i;
            }
            step();
        }
        for (int i = 0; i < 3; ++i) {
            if (c.zero_v[i]) {
                EXPECT_EQ(o.transform().position()[i], start[i]) << "position " << i;
            }
        }
    }
}

// Hover freezes the height of a body under gravity: it stays exactly where it is until the freeze
// is replaced by one that leaves y free.
TEST_F(BodiesTest, AFrozenHeightHoldsUnderGravityUntilReplaced) {
    GameObject& o = object("o", {0, 10, 0});
    Rigidbody& rb = body(o, 1500);
    box(o, {2, 1, 4});
    rb.set_constraints(RigidbodyConstraints::freeze_position_y);
    rb.add_relative_force({0, 50000, 0});
    step(10);
    EXPECT_EQ(rb.velocity().y, 0.0f);
    EXPECT_EQ(o.transform().position().y, 10.0f);
    rb.set_constraints(RigidbodyConstraints::freeze_rotation_y);
    step();
    EXPECT_LT(rb.velocity().y, 0.0f);
    EXPECT_LT(o.transform().position().y, 10.0f);
}

// A force in the body's own axes acts along the rotated axis: +y yaws right, so the local forward
// of a body turned 90 degrees points along world +x. Torques turn the same way.
TEST_F(BodiesTest, RelativeForcesAndTorquesActAlongTheRotatedAxes) {
    struct Case {
        Vector3 euler;
        Vector3 local;
        Vector3 world;  // worked out by hand
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 10}, {10, 0, 0}},
        {{0, 90, 0}, {10, 0, 0}, {0, 0, -10}},
        {{90, 0, 0}, {0, 0, 10}, {0, -10, 0}},
        {{0, 0, 90}, {10, 0, 0}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        make_world();
        GameObject& o = object("o", {0, 0, 0}, Quaternion::euler(c.euler));
        Rigidbody& rb = body(o, 2, false);
        box(o, {1, 1, 1});
        rb.add_relative_force(c.local);
        rb.add_relative_torque(c.local);
        EXPECT_TRUE(Vector3::approximately(rb.accumulated_force(), c.world, 1e-4f));
        EXPECT_TRUE(Vector3::approximately(rb.accumulated_torque(), c.world, 1e-4f));
        world().step_frame(0.02);  // one physics step
        // Over one step of 0.02 s: v = F / m * dt; a cube's inertia is the same about every axis.
        EXPECT_TRUE(Vector3::approximately(rb.velocity(), c.world * (0.02f / 2), 1e-5f));
        EXPECT_TRUE(Vector3::approximately(rb.last_step_force(), c.world, 1e-4f));
        EXPECT_TRUE(Vector3::approximately(rb.angular_velocity().normalized(), c.world.normalized(), 1e-4f));
        EXPECT_EQ(rb.accumulated_force(), Vector3()) << "the step used them up";
    }
}

// After each step v = v * max(0, 1 - drag * dt), and the angular velocity likewise.
TEST_F(BodiesTest, DragFollowsTheFormula) {
    struct Case {
        float drag, angular_drag;
        int steps;
    };
    const Case cases[] = {{0, 0, 10}, {0.5f, 2, 10}, {5, 10, 25}, {60, 80, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag);
        make_world();
        GameObject& o = object("o", {0, 0, 0});
        Rigidbody& rb = body(o, 3, false);
        auto& ball = o.add_component<engine::SphereCollider>();
        ball.set_radius(0.5f);
        rb.set_drag(c.drag);
        rb.set_angular_drag(c.angular_drag);
        rb.set_velocity({4, 0, -2});
        rb.set_angular_velocity({0, 3, 0});
        for (int i = 0; i < c.steps; ++i) world().step_frame(0.02);
        const double f = std::pow(std::max(0.0, 1.0 - double(c.drag) * 0.02), c.steps);
        const double g = std::pow(std::max(0.0, 1.0 - double(c.angular_drag) * 0.02), c.steps);
        EXPECT_NEAR(rb.velocity().x, 4 * f, 1e-5);
        EXPECT_NEAR(rb.velocity().z, -2 * f, 1e-5);
        EXPECT_NEAR(rb.angular_velocity().y, 3 * g, 1e-5);
    }
}

// A collider hanging in the air is static until a body is added to its object at run time; then it
// falls with that mass and lands.
TEST_F(BodiesTest, ABodyAddedAtRunTimeFalls) {
    floor();
    GameObject& o = object("soldier", {0, 5, 0});
    GameObject& part = object("part", {0, 5, 0});
    part.transform().set_parent(&o.transform());
    box(part, {0.5f, 0.5f, 0.5f});
    step(10);
    EXPECT_EQ(o.transform().position().y, 5.0f);

    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.set_mass(50);
    step(5);
    EXPECT_EQ(part.get_component<Collider>()->attached_rigidbody(), &rb);
    EXPECT_LT(rb.velocity().y, 0.0f);
    EXPECT_LT(o.transform().position().y, 5.0f);
    step(50);
    EXPECT_NEAR(o.transform().position().y, 0.25f, 0.02f) << "resting on the floor";
}

// A body held by a hinge to the world hangs where it is; once the hinge is destroyed it falls.
TEST_F(BodiesTest, ADestroyedHingeFreesTheBody) {
    GameObject& o = object("boat", {0, 10, 0});
    Rigidbody& rb = body(o, 200);
    box(o, {2, 1, 4});
    auto& hinge = o.add_component<engine::HingeJoint>();
    hinge.set_anchor({0, 2, 0});
    hinge.set_axis({1, 0, 0});
    step(25);
    EXPECT_TRUE(hinge.is_active());
    EXPECT_NEAR(o.transform().position().y, 10.0f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);

    engine::destroy(hinge);
    step(25);  // one second of free fall: about 4.9 m
    EXPECT_LT(o.transform().position().y, 6.0f);
    EXPECT_LT(rb.velocity().y, -8.0f);
}

// A load hanging on a hinge from a body it is nested under (a boat slung under an aircraft), while
// the carrier flies at 40 m/s; the load's body comes first, so its pose is written before the
// carrier's. Whether or not game code turns the carrier back each frame (as the flight model sets
// the aircraft's rotation), the load keeps its place under the carrier and its velocity is the
// speed it really travels at: the velocity its contacts report.
TEST_F(BodiesTest, ALoadNestedUnderItsCarrierMovesWithTheVelocityItHas) {
    for (const bool turned_back : {false, true}) {
        SCOPED_TRACE(turned_back ? "turned back each frame" : "flown straight");
        GameObject& load = object("load", {0, 42, 0});
        Rigidbody& lb = body(load, 1200);
        lb.set_angular_drag(2);
        box(load, {3, 2, 9});
        GameObject& carrier = object("carrier", {0, 50, 0});
        Rigidbody& cb = body(carrier, 20000, false);
        box(carrier, {3, 3, 10});
        load.transform().set_parent(&carrier.transform(), true);
        auto& hinge = load.add_component<engine::HingeJoint>();
        hinge.set_anchor({0, 8, 0});
        hinge.set_axis({1, 0, 0});
        hinge.set_connected_body(&cb);
        lb.set_velocity({0, 0, 40});  // already under way, so that it does not swing

        Vector3 from;
        for (int frame = 0; frame < 75; ++frame) {
            if (frame == 50) from = load.transform().position();
            cb.set_velocity({0, 0, 40});
            if (turned_back) {
                cb.set_angular_velocity({0.5f, 0, 0});
                cb.set_rotation(Quaternion::identity());
            }
            step(1);
        }
        const Vector3 travelled = load.transform().position() - from;
        EXPECT_NEAR(travelled.z, 40 * 25 * 2 * kStep, 0.5f) << "the load keeps up with its carrier";
        EXPECT_NEAR(lb.velocity().z, 40, 1.0f);
        EXPECT_NEAR(lb.velocity().y, 0, 0.5f);
        engine::destroy(carrier);
        step(1);
    }
}

// A four-wheeled chassis rolling forward: each wheel turns at v / (2 pi r) revolutions a second,
// and a brake torque brings the chassis and the wheels to a stop.
TEST_F(BodiesTest, AWheelReportsRpmAndStopsUnderBrakeTorque) {
    floor();
    GameObject& chassis = object("chassis", {0, 1, 0});
    Rigidbody& rb = body(chassis, 1000);
    box(chassis, {2, 0.5f, 4});
    std::vector<engine::WheelCollider*> wheels;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.5f, 1.5f}) {
            GameObject& w = object("wheel", {x, 0.7f, z});
            w.transform().set_parent(&chassis.transform());
            auto& wc = w.add_component<engine::WheelCollider>();
            wc.set_radius(0.4f);
            wheels.push_back(&wc);
        }
    step(50);
    for (auto* w : wheels) EXPECT_TRUE(w->is_grounded());
    EXPECT_GT(chassis.transform().position().y - 0.25f, 0.1f) << "the wheels hold the chassis off the floor";

    rb.set_velocity({0, 0, 5});
    step(5);
    const float v = rb.velocity().z;
    ASSERT_GT(v, 4.0f);
    const float expected_rpm = v / (2 * 3.14159265f * 0.4f) * 60;
    for (auto* w : wheels) EXPECT_NEAR(w->rpm(), expected_rpm, expected_rpm * 0.02f);

    for (auto* w : wheels) w->set_brake_torque(2000);
    step(50);
    EXPECT_NEAR(rb.velocity().magnitude(), 0.0f, 0.02f);
    for (auto* w : wheels) EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
    const float stopped_at = chassis.transform().position().z;
    step(25);
    EXPECT_NEAR(chassis.transform().position().z, stopped_at, 0.01f) << "the brake holds it";
}

}  // namespace
}  // namespace physics_test
