// Contact and trigger events: what a landing body reports, trigger pairs and the layer matrix.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Callback;

class EventsTest : public PhysicsTest {};

// A box on a child object of a falling body lands on the floor: the contact names the child's own
// object and the body, the relative velocity is the floor's (still) minus the body's velocity before
// that step, so it points up; both the child's and the body's objects hear it, the floor hears the
// opposite.
TEST_F(EventsTest, LandingReportsTheOtherSideAndAnUpwardRelativeVelocity) {
    GameObject& ground = floor();
    PhysProbe& ground_probe = probe(ground);
    GameObject& root = object("root", {0, 3, 0});
    Rigidbody& rb = body(root);
    GameObject& hull = object("hull", {0, 3, 0});
    hull.transform().set_parent(&root.transform());
    box(hull, {1, 1, 1});
    PhysProbe& root_probe = probe(root);
    PhysProbe& hull_probe = probe(hull);

    for (int i = 0; i < 100 && !ground_probe.first(Callback::contact_begin); ++i) steps(2);
    const PhysProbe::Seen* on_ground = ground_probe.first(Callback::contact_begin);
    ASSERT_NE(on_ground, nullptr) << "the body never landed";

    // The probe read the body's velocity just before each step, the landing one included.
    const PhysProbe::Seen* landed = root_probe.first(Callback::contact_begin);
    ASSERT_NE(landed, nullptr);
    ASSERT_GT(landed->step, 0u);
    const Vector3 before = root_probe.velocity_before_step[landed->step - 1];
    ASSERT_LT(before.y, -5.0f);
    for (PhysProbe* p : {&root_probe, &hull_probe}) {
        const PhysProbe::Seen* s = p->first(Callback::contact_begin);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->contact.collider, ground.get_component<Collider>());
        EXPECT_EQ(s->contact.game_object, &ground);
        EXPECT_EQ(s->contact.rigidbody, nullptr);
        EXPECT_GT(s->contact.relative_velocity.y, 0.0f);
        EXPECT_FLOAT_EQ(s->contact.relative_velocity.y, -before.y);
        ASSERT_FALSE(s->contact.points.empty());
        for (const auto& pt : s->contact.points) {
            EXPECT_NEAR(pt.normal.y, 1.0f, 1e-4f) << "normals point away from the floor";
            EXPECT_LE(pt.separation, 0.02f);
        }
    }
    EXPECT_EQ(on_ground->contact.game_object, &hull) << "a child collider's own object, not its body's root";
    EXPECT_EQ(on_ground->contact.rigidbody, &rb);
    EXPECT_FLOAT_EQ(on_ground->contact.relative_velocity.y, before.y);
    EXPECT_NEAR(on_ground->contact.points.front().normal.y, -1.0f, 1e-4f);

    // Resting there, the pair stays begun: no end, no second begin.
    steps(100);
    EXPECT_EQ(root_probe.count(Callback::contact_begin), 1);
    EXPECT_EQ(root_probe.count(Callback::contact_end), 0);
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.02f);
}

// A 1 m ball at 400 m/s covers 8 m a physics step: past a 0.3 m wall between two steps it reports
// nothing unless its body sweeps the motion, and then it meets the wall once.
TEST_F(EventsTest, OnlyAContinuousBodyMeetsAThinWallBetweenTwoSteps) {
    for (const auto mode : {engine::CollisionDetection::discrete, engine::CollisionDetection::continuous}) {
        make_world();
        GameObject& wall = object("wall", {0, 0, 20});
        box(wall, {4, 4, 0.3f});
        PhysProbe& wall_probe = probe(wall);
        GameObject& ball = object("ball", {0, 0, 0});
        auto& sphere = ball.add_component<engine::SphereCollider>();
        sphere.set_radius(0.5f);
        Rigidbody& rb = body(ball, 0.1f, false);
        rb.set_collision_detection(mode);
        rb.set_velocity({0, 0, 400});
        steps(10);
        const bool continuous = mode == engine::CollisionDetection::continuous;
        EXPECT_EQ(wall_probe.count(Callback::contact_begin), continuous ? 1 : 0)
            << (continuous ? "continuous" : "discrete");
    }
}

// A bullet-sized ball (0.15 m) fired down at a man-sized box from 70 m: the sweep's speculative
// contact stops it short of the surface, and that stop is the hit, at any speed and whatever part
// of the box it strikes.
TEST_F(EventsTest, AFastSmallContinuousBallStoppedShortOfABoxHitsIt) {
    for (float speed : {60.0f, 300.0f, 450.0f})
        for (float offset : {-0.3f, 0.0f, 0.25f}) {
            make_world();
            GameObject& target = object("target", {0, 0.7f, 0});
            box(target, {0.8f, 1.4f, 0.6f});
            PhysProbe& target_probe = probe(target);
            const Vector3 from(-60 + offset, 20, -40);
            GameObject& ball = object("ball", from);
            ball.add_component<engine::SphereCollider>().set_radius(0.15f);
            Rigidbody& rb = body(ball, 0.1f, false);
            rb.set_collision_detection(engine::CollisionDetection::continuous);
            rb.set_velocity((Vector3(offset, 0.7f + offset, 0) - from).normalized() * speed);
            steps(80);
            EXPECT_EQ(target_probe.count(Callback::contact_begin), 1) << speed << " m/s, offset " << offset;
        }
}

// Moves its kinematic body by `step` every physics step and notes where it sent it.
struct PhysMover : engine::Behaviour {
    Vector3 step;
    std::vector<float> targets_x;
    void on_physics_step() override {
        auto* b = get_component<Rigidbody>();
        b->move_position(b->position() + step);
        targets_x.push_back(b->position().x + step.x);
    }
};

// A kinematic body carrying a trigger passes through a static trigger: enter once, stay on every
// further physics step of the overlap, exit once, on both sides; two static colliders, triggers or
// not, never report anything to each other.
TEST_F(EventsTest, TriggerPairsNeedABodyOnOneSide) {
    GameObject& zone = object("zone", {0, 0, 0});
    box(zone, {2, 2, 2}, true);
    PhysProbe& zone_probe = probe(zone);
    GameObject& still = object("still", {0.5f, 0, 0});
    box(still, {1, 1, 1}, true);
    PhysProbe& still_probe = probe(still);
    GameObject& wall = object("wall", {-0.5f, 0, 0});
    box(wall, {1, 1, 1});
    PhysProbe& wall_probe = probe(wall);

    GameObject& mover = object("mover", {-5.05f, 0, 0});
    Rigidbody& rb = body(mover, 1, false);
    rb.set_is_kinematic(true);
    auto& sphere = mover.add_component<engine::SphereCollider>();
    sphere.set_radius(0.5f);
    sphere.set_is_trigger(true);
    PhysProbe& mover_probe = probe(mover);
    PhysMover& drive = mover.add_component<PhysMover>();
    drive.step = {0.1f, 0, 0};
    steps(110);

    // The sphere (0.5) overlaps the zone (half size 1) while |x| < 1.5; the positions never sit on it.
    int overlapping = 0;
    for (float x : drive.targets_x) overlapping += std::fabs(x) < 1.5f;
    ASSERT_GT(overlapping, 20);
    ASSERT_GT(drive.targets_x.back(), 2.0f);
    const Collider* zone_collider = zone.get_component<Collider>();
    EXPECT_EQ(zone_probe.count(Callback::trigger_enter), 1);
    EXPECT_EQ(zone_probe.count(Callback::trigger_stay), overlapping - 1);
    EXPECT_EQ(zone_probe.count(Callback::trigger_exit), 1);
    EXPECT_EQ(mover_probe.count(Callback::trigger_enter, zone_collider), 1);
    EXPECT_EQ(mover_probe.count(Callback::trigger_stay, zone_collider), overlapping - 1);
    EXPECT_EQ(mover_probe.count(Callback::trigger_exit, zone_collider), 1);
    EXPECT_EQ(mover_probe.count(Callback::trigger_enter), 3) << "the zone, the static trigger and the wall";
    EXPECT_EQ(mover_probe.count(Callback::contact_begin), 0);
    EXPECT_EQ(zone_probe.first(Callback::trigger_enter)->other, &sphere);
    // The static trigger and the static wall overlap the zone and each other, and hear the mover only.
    for (PhysProbe* p : {&zone_probe, &still_probe, &wall_probe}) {
        EXPECT_EQ(p->count(Callback::trigger_enter), 1);
        for (const auto& s : p->seen) EXPECT_EQ(s.other, &sphere);
    }
}

// A crate resting on a floor of another layer: setting the pair's switch to what it already is (as
// game code does every frame) changes nothing; switching it off ends the contact at the next step on
// both sides, and the crate drops through with no further events.
TEST_F(EventsTest, SwitchingALayerPairOffEndsItsContactAndStopsEvents) {
    GameObject& ground = floor(9);
    PhysProbe& ground_probe = probe(ground);
    GameObject& crate = object("crate", {0, 0.5f, 0});
    crate.set_layer(8);
    body(crate);
    box(crate, {1, 1, 1});
    PhysProbe& crate_probe = probe(crate);
    for (int i = 0; i < 10; ++i) {
        engine::Physics::ignore_layer_collision(8, 9, false);
        step();
    }
    ASSERT_EQ(crate_probe.count(Callback::contact_begin), 1);
    ASSERT_EQ(crate_probe.count(Callback::contact_end), 0);

    engine::Physics::ignore_layer_collision(9, 8);
    EXPECT_TRUE(engine::Physics::get_ignore_layer_collision(8, 9));
    const std::size_t steps_before = crate_probe.velocity_before_step.size();
    step();
    for (PhysProbe* p : {&crate_probe, &ground_probe}) ASSERT_EQ(p->count(Callback::contact_end), 1);
    EXPECT_EQ(crate_probe.first(Callback::contact_end)->step, steps_before + 1) << "at the first step after";
    EXPECT_EQ(crate_probe.first(Callback::contact_end)->other, ground.get_component<Collider>());
    steps(40);
    EXPECT_LT(crate.transform().position().y, -1.0f) << "nothing holds it any more";
    EXPECT_EQ(crate_probe.seen.size(), 2u);
    EXPECT_EQ(ground_probe.seen.size(), 2u);
}

}  // namespace
}  // namespace physics_test
