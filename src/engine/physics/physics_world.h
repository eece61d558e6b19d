// The physics service and its facade for game code.
//
// PhysicsWorld steps the simulation once per fixed step with exactly that step (frame phase 1,
// after the behaviours' physics-step calls), then delivers that step's events: contact begin and
// end, trigger enter, stay and exit. Events go to the behaviours of the collider's object and,
// when different, of its body's object, disabled behaviours included. A pair begins when some point
// of it is at distance <= 0 and ends when it no longer touches; a collider that leaves the
// simulation (destroyed, disabled, its object deactivated) ends its pairs without events.
//
// Layers 0..31 with a collision matrix: switching a pair of layers off ends the pairs already
// touching (with their end and exit events). Ray casts see the simulation as the last step left it
// (and every collider added since); they hit triggers too unless queries_hit_triggers is off, never
// hit a collider they start inside, and hit mesh colliders on their front faces only.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

namespace physics_detail {
struct PhysicsImpl;
}

class PhysicsWorld final : public Service {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    std::string_view name() const override { return "physics"; }
    void on_physics_step(World& world, float dt) override;
    // Takes everything out of the simulation at once, so the objects that go next need no Bullet
    // work of their own.
    void on_world_teardown(World& world) override;

    // m/s², (0, -9.81, 0) at start.
    Vector3 gravity() const;
    void set_gravity(Vector3 g);

    void ignore_layer_collision(int layer_a, int layer_b, bool ignore = true);
    bool get_ignore_layer_collision(int layer_a, int layer_b) const;
    // The layers that `layer` collides with, as a mask.
    std::uint32_t collision_mask(int layer) const;

    bool queries_hit_triggers() const;
    void set_queries_hit_triggers(bool hit);

    // Nearest hit along the ray within max_distance (metres) on the layers of the mask; the
    // direction is normalised inside. A miss clears `hit`.
    bool raycast(const Ray& ray, RaycastHit& hit, float max_distance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layer_mask = default_raycast_layers);
    // Every collider the ray crosses, nearest first.
    std::vector<RaycastHit> raycast_all(const Ray& ray,
                                        float max_distance = std::numeric_limits<float>::infinity(),
                                        std::uint32_t layer_mask = default_raycast_layers);

    // Bodies and colliders now in the simulation.
    std::size_t body_count() const;
    std::size_t collider_count() const;

    physics_detail::PhysicsImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<physics_detail::PhysicsImpl> impl_;
};

// Game code's way in; everything acts on the current world's physics service and does nothing (a
// ray misses) when there is none.
struct Physics {
    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float max_distance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layer_mask = default_raycast_layers);
    static bool raycast(Vector3 origin, Vector3 direction,
                        float max_distance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layer_mask = default_raycast_layers);
    static bool raycast(const Ray& ray, RaycastHit& hit,
                        float max_distance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layer_mask = default_raycast_layers);
    static std::vector<RaycastHit> raycast_all(const Ray& ray,
                                               float max_distance = std::numeric_limits<float>::infinity(),
                                               std::uint32_t layer_mask = default_raycast_layers);
    static void ignore_layer_collision(int layer_a, int layer_b, bool ignore = true);
    static bool get_ignore_layer_collision(int layer_a, int layer_b);
    static Vector3 gravity();
    static void set_gravity(Vector3 g);
    static bool queries_hit_triggers();
    static void set_queries_hit_triggers(bool hit);
};

}  // namespace engine
