// A world with the physics service and helpers that build bodies and colliders in code, plus a probe
// behaviour that records every physics event its object receives.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "support/world_fixture.h"

namespace physics_test {

using engine::Collider;
using engine::Contact;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Records events; the contacts are kept as received (their pointers live as long as the objects).
struct PhysProbe : engine::Behaviour {
    struct Seen {
        engine::Callback kind;
        Collider* other;
        Contact contact;
        std::size_t step;  // physics-step calls this probe had before the event
    };
    std::vector<Seen> seen;
    std::vector<Vector3> velocity_before_step;  // the body's velocity at each physics-step call

    void on_physics_step() override {
        if (auto* b = get_component<Rigidbody>()) velocity_before_step.push_back(b->velocity());
    }
    void on_contact_begin(const Contact& c) override { note(engine::Callback::contact_begin, c.collider, c); }
    void on_contact_end(const Contact& c) override { note(engine::Callback::contact_end, c.collider, c); }
    void on_trigger_enter(Collider& o) override { note(engine::Callback::trigger_enter, &o, {}); }
    void on_trigger_stay(Collider& o) override { note(engine::Callback::trigger_stay, &o, {}); }
    void on_trigger_exit(Collider& o) override { note(engine::Callback::trigger_exit, &o, {}); }
    void note(engine::Callback kind, Collider* other, const Contact& c) {
        seen.push_back({kind, other, c, velocity_before_step.size()});
    }

    // Events of a kind, with one collider only when given.
    int count(engine::Callback kind, const Collider* other = nullptr) const {
        int n = 0;
        for (const auto& s : seen) n += s.kind == kind && (!other || s.other == other);
        return n;
    }
    const Seen* first(engine::Callback kind) const {
        for (const auto& s : seen)
            if (s.kind == kind) return &s;
        return nullptr;
    }
};

class PhysicsTest : public test::WorldTest {
  protected:
    void SetUp() override {
        test::WorldTest::SetUp();
        make_world();
    }

    engine::PhysicsWorld& physics() { return *world().service<engine::PhysicsWorld>(); }

    GameObject& object(const std::string& name, Vector3 position,
                       Quaternion rotation = Quaternion::identity()) {
        GameObject& o = engine::create_object(name);
        o.transform().set_position_and_rotation(position, rotation);
        return o;
    }
    engine::BoxCollider& box(GameObject& o, Vector3 size, bool trigger = false) {
        auto& b = o.add_component<engine::BoxCollider>();
        b.set_size(size);
        b.set_is_trigger(trigger);
        return b;
    }
    Rigidbody& body(GameObject& o, float mass = 1, bool gravity = true) {
        auto& b = o.add_component<Rigidbody>();
        b.set_mass(mass);
        b.set_use_gravity(gravity);
        b.set_angular_drag(0);
        return b;
    }
    // What a ray straight down at (x, z) from 50 m up hits first, or nullptr.
    GameObject* below(float x, float z) {
        engine::RaycastHit hit;
        return engine::Physics::raycast({x, 50, z}, {0, -1, 0}, hit) ? hit.game_object() : nullptr;
    }
    // A static floor whose top is at y = 0.
    GameObject& floor(int layer = 0) {
        GameObject& f = object("floor", {0, -0.5f, 0});
        f.set_layer(layer);
        box(f, {40, 1, 40});
        return f;
    }
    PhysProbe& probe(GameObject& o) { return o.add_component<PhysProbe>(); }

    // Physics steps, two per headless frame.
    void steps(int n) {
        for (int i = 0; i < n; i += 2) step(1);
    }
};

}  // namespace physics_test
