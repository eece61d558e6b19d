// Rigid bodies: mass, drag, gravity, kinematic moves, freezes, forces and torques.
//
// Units: kilograms, metres, seconds, newtons; velocities in m/s, angular velocities in radians per
// second (as the physics engine keeps them), world axes unless a name says "relative" or "local".
// A body moves its object and the colliders on the object and its children (down to the next
// object with a body of its own). Bodies never sleep.
//
// Forces and torques are accumulated between physics steps and handed to the simulation at the next
// step (continuous modes act over that one step); game code reads them back with accumulated_force()
// and accumulated_torque(). Setting the object's transform teleports the body at the next step.
// Drag is applied after each step: v *= max(0, 1 - drag * dt), likewise the angular velocity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
class ClassInfo;
class PhysicsWorld;
namespace physics_detail {
struct BodyState;
struct PhysicsImpl;
}  // namespace physics_detail

enum class ForceMode {
    force,            // N, continuous over the step, mass counts
    acceleration,     // m/s², continuous, mass ignored
    impulse,          // N·s, at once, mass counts
    velocity_change,  // m/s, at once, mass ignored
};

// Freezes in world axes. Each setting replaces the whole set; a frozen axis keeps its velocity
// component at exactly 0.
enum class RigidbodyConstraints : std::uint32_t {
    none = 0,
    freeze_position_x = 1u << 1,
    freeze_position_y = 1u << 2,
    freeze_position_z = 1u << 3,
    freeze_rotation_x = 1u << 4,
    freeze_rotation_y = 1u << 5,
    freeze_rotation_z = 1u << 6,
    freeze_position = (1u << 1) | (1u << 2) | (1u << 3),
    freeze_rotation = (1u << 4) | (1u << 5) | (1u << 6),
    freeze_all = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::freeze_all));
}
// True when every flag of `flags` is in `set`.
constexpr bool has_all(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (std::uint32_t(set) & std::uint32_t(flags)) == std::uint32_t(flags);
}

// Accepted for content compatibility; bodies are not interpolated.
enum class RigidbodyInterpolation { none, interpolate, extrapolate };
template <>
struct EnumNames<RigidbodyInterpolation> {
    static constexpr std::pair<std::string_view, RigidbodyInterpolation> values[] = {
        {"none", RigidbodyInterpolation::none},
        {"interpolate", RigidbodyInterpolation::interpolate},
        {"extrapolate", RigidbodyInterpolation::extrapolate}};
};

// Continuous detection sweeps a fast body's solid colliders along each step's motion, so it meets
// what lies between two steps (a bullet and a thin target) instead of passing through.
enum class CollisionDetection { discrete, continuous };
template <>
struct EnumNames<CollisionDetection> {
    static constexpr std::pair<std::string_view, CollisionDetection> values[] = {
        {"discrete", CollisionDetection::discrete}, {"continuous", CollisionDetection::continuous}};
};

// Content gives constraints as one name or a list of names: "freeze_all", ["freeze_position_y",
// "freeze_rotation_y"], "none" or [].
template <>
struct FieldTraits<RigidbodyConstraints> : ScalarTraceTraits<RigidbodyConstraints> {
    static std::string_view type_name() { return "constraints"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     RigidbodyConstraints& out);
    static std::string format(RigidbodyConstraints c);
};

class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // --- settings ---
    float mass() const { return mass_; }
    // Above 0 kg; anything else is refused with an error naming the object.
    void set_mass(float kg);
    float drag() const { return drag_; }
    void set_drag(float per_second) { drag_ = per_second < 0 ? 0 : per_second; }
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float per_second) { angular_drag_ = per_second < 0 ? 0 : per_second; }
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on) { use_gravity_ = on; }
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    // Replaces the whole set and zeroes the frozen velocity components at once.
    void set_constraints(RigidbodyConstraints c);
    // In the object's own axes, metres from its origin (unscaled); the origin by default.
    Vector3 center_of_mass() const { return center_of_mass_; }
    void set_center_of_mass(Vector3 local);
    Vector3 world_center_of_mass() const;
    // Principal moments in kg·m² about the own axes; (0, 0, 0) computes them from the colliders.
    Vector3 inertia_tensor() const { return inertia_tensor_; }
    void set_inertia_tensor(Vector3 moments);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void set_interpolation(RigidbodyInterpolation i) { interpolation_ = i; }
    CollisionDetection collision_detection() const { return collision_detection_; }
    void set_collision_detection(CollisionDetection d);

    // --- state ---
    Vector3 velocity() const { return velocity_; }
    void set_velocity(Vector3 v);
    // rad/s, world axes.
    Vector3 angular_velocity() const { return angular_velocity_; }
    void set_angular_velocity(Vector3 w);
    // The velocities in the body's own axes.
    Vector3 local_velocity() const;
    Vector3 local_angular_velocity() const;
    // Velocity of a world point moving with the body.
    Vector3 point_velocity(Vector3 world_point) const;
    // The body's pose is its object's world pose.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports (the object moves now, the body at the next step); velocities are kept. Active
    // non-kinematic bodies nested under the object stay where they are.
    void set_position(Vector3 p);
    void set_rotation(Quaternion q);
    // Kinematic bodies travel to the target over the next step, pushing what they meet; other
    // bodies are put there at the next step.
    void move_position(Vector3 p);
    void move_rotation(Quaternion q);
    // Bodies never sleep; this reads whether the body has come to rest (moved less than 0.05 m/s
    // and 0.05 rad/s for the last 0.5 s).
    bool is_sleeping() const;

    // --- forces (world axes unless "relative": the body's own axes at the time of the call) ---
    void add_force(Vector3 force, ForceMode mode = ForceMode::force);
    void add_relative_force(Vector3 force, ForceMode mode = ForceMode::force);
    void add_torque(Vector3 torque, ForceMode mode = ForceMode::force);
    void add_relative_torque(Vector3 torque, ForceMode mode = ForceMode::force);
    void add_force_at_position(Vector3 force, Vector3 world_point, ForceMode mode = ForceMode::force);
    // The continuous force (N) and torque (N·m) accumulated for the coming step, before the freeze
    // mask; force and acceleration modes (times the mass) for forces, force mode for torques.
    Vector3 accumulated_force() const { return force_ + acceleration_ * mass_; }
    Vector3 accumulated_torque() const { return torque_; }
    // What the last step handed to the simulation, after the freeze mask.
    Vector3 last_step_force() const { return last_force_; }
    Vector3 last_step_torque() const { return last_torque_; }

    static void describe(ClassInfo<Rigidbody>& c);

  protected:
    void on_attached() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_removing() override;

  private:
    friend struct physics_detail::PhysicsImpl;
    void mark_rebuild();
    void apply_freeze(Vector3& v, Vector3& w) const;

    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::none;
    Vector3 center_of_mass_;
    Vector3 inertia_tensor_;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::none;
    CollisionDetection collision_detection_ = CollisionDetection::discrete;

    Vector3 velocity_;
    Vector3 angular_velocity_;
    Vector3 force_, acceleration_, torque_, angular_acceleration_;
    Vector3 impulse_, velocity_change_, angular_impulse_, angular_velocity_change_;
    Vector3 last_force_, last_torque_;
    bool has_move_position_ = false, has_move_rotation_ = false;
    Vector3 move_position_;
    Quaternion move_rotation_;
    int rest_steps_ = 0;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<physics_detail::BodyState> state_;
    template <class Move>
    void move_keeping_nested_bodies(Move&& move);
};

}  // namespace engine
