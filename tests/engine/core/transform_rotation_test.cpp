// Rotations written one component at a time (a figure holding the y of its quaternion): every
// setter of the transform and of a rigid body keeps a unit quaternion, the turn the normalised value
// names, under a turned parent too.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "support/world_fixture.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

float norm(Quaternion q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// The same rotation, whichever sign the quaternion carries.
void expect_same_turn(Quaternion a, Quaternion b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::abs(dot), 1, 1e-5f);
}

class TransformRotationTest : public test::WorldTest {};

TEST_F(TransformRotationTest, OneComponentWrittenStaysAUnitTurn) {
    make_world();
    Transform& parent = engine::create_object("parent").transform();
    parent.set_rotation(Quaternion::euler({0, 90, 0}));
    Transform& t = engine::create_object("figure").transform();
    t.set_parent(&parent);
    auto& body = t.game_object().add_component<engine::Rigidbody>();
    body.set_use_gravity(false);

    struct Setter {
        const char* what;
        std::function<void(Quaternion)> write;
        std::function<Quaternion()> read;
    };
    const Setter setters[] = {
        {"set_rotation", [&](Quaternion q) { t.set_rotation(q); }, [&] { return t.rotation(); }},
        {"set_local_rotation", [&](Quaternion q) { t.set_local_rotation(q); },
         [&] { return t.local_rotation(); }},
        {"Rigidbody::set_rotation", [&](Quaternion q) { body.set_rotation(q); },
         [&] { return t.rotation(); }},
        {"Rigidbody::move_rotation",
         [&](Quaternion q) {
             body.move_rotation(q);
             step();
         },
         [&] { return t.rotation(); }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.what);
        s.write(Quaternion::euler({10, 30, 5}));
        Quaternion q = s.read();
        q.y = 0.9f;  // far from its value: the quaternion written is not unit
        ASSERT_GT(std::abs(norm(q) - 1), 0.1f);
        s.write(q);
        const Quaternion got = s.read();
        EXPECT_NEAR(norm(got), 1, 1e-5f);
        expect_same_turn(got, q.normalized());
        // A unit turn keeps lengths and right angles.
        const Vector3 f = got * Vector3::forward(), u = got * Vector3::up();
        EXPECT_NEAR(f.magnitude(), 1, 1e-5f);
        EXPECT_NEAR(Vector3::dot(f, u), 0, 1e-5f);
    }
}

}  // namespace
