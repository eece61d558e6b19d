/*
 * Keeps the settings, velocities and pending forces of a rigid body, and tells the physics service
 * when a change needs the simulated body rebuilt. Forces, torques and move targets are only stored
 * by the calls here, while position and rotation act on the transform at once. The body joins the
 * simulation on activation and leaves it on deactivation or removal; outside it, setters just
 * change the stored values. Constraints are read from JSON and printed by name through one table,
 * and applied to the velocities whenever those or the constraints are set.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

// Serves loading, error messages and format alike, so a constraint missing here can be neither
// loaded nor printed. The messages list the names in this order.
constexpr std::pair<std::string_view, RigidbodyConstraints> kConstraintNames[] = {
    {"none", RigidbodyConstraints::none},
    {"freeze_position_x", RigidbodyConstraints::freeze_position_x},
    {"freeze_position_y", RigidbodyConstraints::freeze_position_y},
    {"freeze_position_z", RigidbodyConstraints::freeze_position_z},
    {"freeze_rotation_x", RigidbodyConstraints::freeze_rotation_x},
    {"freeze_rotation_y", RigidbodyConstraints::freeze_rotation_y},
    {"freeze_rotation_z", RigidbodyConstraints::freeze_rotation_z},
    {"freeze_position", RigidbodyConstraints::freeze_position},
    {"freeze_rotation", RigidbodyConstraints::freeze_rotation},
    {"freeze_all", RigidbodyConstraints::freeze_all},
};

// Checks the type first, because get_ref throws on a value that is not a string. On failure out
// keeps its value.
bool constraint_by_name(const nlohmann::json& v, RigidbodyConstraints& out) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    for (const auto& [name, value] : kConstraintNames)
        if (name == s) {
            out = value;
            return true;
        }
    return false;
}

std::string constraint_names() {
    std::string names;
    for (const auto& [name, value] : kConstraintNames)
        names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return names;
}

// An empty string means the mass is usable. NaN fails the first comparison and infinity the second
// test. set_mass, on_attached and the field validation share this rule.
std::string mass_problem(float mass) {
    if (mass > 0 && std::isfinite(mass)) return "";
    return "a rigid body needs a mass above 0 kg (found " + format_float(mass) + ")";
}

}  // namespace

// Accepts one name or a list whose entries are combined. out is written only when everything was
// understood, so a partly wrong list changes nothing.
bool FieldTraits<RigidbodyConstraints>::load(const nlohmann::json& v, FieldContext& ctx,
                                             const std::string& path, RigidbodyConstraints& out) {
    RigidbodyConstraints one{};
    if (v.is_string()) {
        if (constraint_by_name(v, one)) {
            out = one;
            return true;
        }
        ctx.error(path, "unknown constraint \"" + v.get<std::string>() + "\"; expected one of " +
                            constraint_names());
        return false;
    }
    if (!v.is_array()) {
        ctx.error(path, "expected a constraint name or a list of them, found " + json_type_name(v));
        return false;
    }
    // An empty list therefore loads as none.
    RigidbodyConstraints all = RigidbodyConstraints::none;
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (constraint_by_name(v[i], one)) {
            all = all | one;
            continue;
        }
        // Goes on after a bad entry, so one load reports them all, each with its index: a wrong
        // second entry under "constraints" is reported at "constraints[1]".
        ctx.error(path + "[" + std::to_string(i) + "]",
                  "expected one of " + constraint_names() + ", found " +
                      (v[i].is_string() ? "\"" + v[i].get<std::string>() + "\"" : json_type_name(v[i])));
        ok = false;
    }
    if (ok) out = all;
    return ok;
}

// Lists single axes joined by "|", such as "freeze_position_x|freeze_position_z". The combined
// names are skipped, since they would repeat axes already printed.
std::string FieldTraits<RigidbodyConstraints>::format(RigidbodyConstraints c) {
    if (c == RigidbodyConstraints::none) return "none";
    std::string out;
    for (const auto& [name, value] : kConstraintNames) {
        if (value == RigidbodyConstraints::none || value == RigidbodyConstraints::freeze_position ||
            value == RigidbodyConstraints::freeze_rotation || value == RigidbodyConstraints::freeze_all)
            continue;
        if (has_all(c, value)) out += (out.empty() ? "" : "|") + std::string(name);
    }
    return out;
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// A bad mass is logged and the old one kept. Setting the current value again returns early and
// costs no rebuild.
void Rigidbody::set_mass(float kg) {
    if (std::string problem = mass_problem(kg); !problem.empty()) {
        log::error("Rigidbody on ", game_object().describe(), ": ", problem, "; the mass stays ", mass_);
        return;
    }
    if (kg == mass_) return;
    mass_ = kg;
    mark_rebuild();
}

void Rigidbody::set_is_kinematic(bool on) {
    if (on == is_kinematic_) return;
    is_kinematic_ = on;
    mark_rebuild();
}

void Rigidbody::set_collision_detection(CollisionDetection d) {
    if (d == collision_detection_) return;
    collision_detection_ = d;
    mark_rebuild();
}

// Needs no rebuild, but stops at once any motion the body already has along a newly frozen axis.
void Rigidbody::set_constraints(RigidbodyConstraints c) {
    constraints_ = c;
    apply_freeze(velocity_, angular_velocity_);
}

void Rigidbody::set_center_of_mass(Vector3 local) {
    if (local == center_of_mass_) return;
    center_of_mass_ = local;
    mark_rebuild();
}

void Rigidbody::set_inertia_tensor(Vector3 moments) {
    // Written as a negated test so that NaN is refused along with negative moments. Zero passes,
    // as all zeros ask for moments computed from the colliders.
    if (!(moments.x >= 0 && moments.y >= 0 && moments.z >= 0)) {
        log::error("Rigidbody on ", game_object().describe(), ": inertia moments cannot be negative");
        return;
    }
    inertia_tensor_ = moments;
    mark_rebuild();
}

// The offset is turned with the body but not scaled.
Vector3 Rigidbody::world_center_of_mass() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * center_of_mass_;
}

void Rigidbody::set_velocity(Vector3 v) {
    velocity_ = v;
    apply_freeze(velocity_, angular_velocity_);
}

void Rigidbody::set_angular_velocity(Vector3 w) {
    angular_velocity_ = w;
    apply_freeze(velocity_, angular_velocity_);
}

Vector3 Rigidbody::local_velocity() const { return rotation().inverse() * velocity_; }
Vector3 Rigidbody::local_angular_velocity() const { return rotation().inverse() * angular_velocity_; }

// The spin adds to the linear velocity in proportion to the distance from the centre of mass, not
// from the object's origin. At 2 rad/s about +y, a point 3 m along +x from the centre gains (0, 0,
// -6) m/s.
Vector3 Rigidbody::point_velocity(Vector3 world_point) const {
    return velocity_ + Vector3::cross(angular_velocity_, world_point - world_center_of_mass());
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
// Moving the body's object carries its child objects along, but not the bodies nested under it:
// those are simulated in their own right and keep their world pose. A load slung on a joint under
// an aircraft that is turned this way is then pulled along by the joint, with the velocity that
// takes, instead of being put somewhere new at each turn with a velocity that lags its motion.
template <class Move>
void Rigidbody::move_keeping_nested_bodies(Move&& move) {
    struct Kept {
        Rigidbody* body;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Kept> kept;
    // Kinematic bodies and those outside the simulation are left out, so they follow the parent
    // like ordinary children.
    for (Rigidbody* rb : game_object().get_components_in_children<Rigidbody>())
        if (rb != this && rb->state_ && !rb->is_kinematic_)
            kept.push_back({rb, rb->transform().position(), rb->transform().rotation()});
    // The world poses must be read before this call, since it carries the children along.
    move();
    for (const Kept& k : kept) k.body->transform().set_position_and_rotation(k.position, k.rotation);
}

void Rigidbody::set_position(Vector3 p) {
    move_keeping_nested_bodies([&] { transform().set_position(p); });
}
void Rigidbody::set_rotation(Quaternion q) {
    move_keeping_nested_bodies([&] { transform().set_rotation(q); });
}

// Stores a target and leaves the transform alone; a second call replaces the first target.
void Rigidbody::move_position(Vector3 p) {
    has_move_position_ = true;
    move_position_ = p;
}

void Rigidbody::move_rotation(Quaternion q) {
    has_move_rotation_ = true;
    move_rotation_ = q.normalized();
}

bool Rigidbody::is_sleeping() const { return rest_steps_ >= 25; }

// Each mode has its own sum because the units differ (N, m/s², N s, m/s). Calls add up: 10 N and
// then 5 N along the same axis leave 15 N pending.
void Rigidbody::add_force(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::force:
            force_ += force;
            break;
        case ForceMode::acceleration:
            acceleration_ += force;
            break;
        case ForceMode::impulse:
            impulse_ += force;
            break;
        case ForceMode::velocity_change:
            velocity_change_ += force;
            break;
    }
}

// The force is turned into world space with the rotation at the time of the call; turning the body
// afterwards does not redirect it.
void Rigidbody::add_relative_force(Vector3 force, ForceMode mode) { add_force(rotation() * force, mode); }

// Keeps one sum per mode, as add_force does, with the torque given in world axes.
void Rigidbody::add_torque(Vector3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::force:
            torque_ += torque;
            break;
        case ForceMode::acceleration:
            angular_acceleration_ += torque;
            break;
        case ForceMode::impulse:
            angular_impulse_ += torque;
            break;
        case ForceMode::velocity_change:
            angular_velocity_change_ += torque;
            break;
    }
}

void Rigidbody::add_relative_torque(Vector3 torque, ForceMode mode) { add_torque(rotation() * torque, mode); }

// Splits an off-centre push into the same push at the centre of mass plus a torque of arm x force.
// 10 N along +y, 2 m out along +x, adds 20 N m about +z.
void Rigidbody::add_force_at_position(Vector3 force, Vector3 world_point, ForceMode mode) {
    add_force(force, mode);
    Vector3 arm = world_point - world_center_of_mass();
    // The turning part goes with the same mode; mass-free modes turn as their force-mode twins would.
    switch (mode) {
        case ForceMode::force:
            torque_ += Vector3::cross(arm, force);
            break;
        case ForceMode::acceleration:
            // The mass turns the acceleration into the force that would cause it, so it lands in
            // torque_ and not in angular_acceleration_. With 5 kg, 10 m/s² at a 2 m arm gives 100
            // N m. The mass is the one at the time of the call.
            torque_ += Vector3::cross(arm, force * mass_);
            break;
        case ForceMode::impulse:
            angular_impulse_ += Vector3::cross(arm, force);
            break;
        case ForceMode::velocity_change:
            angular_impulse_ += Vector3::cross(arm, force * mass_);
            break;
    }
}

// Works on world axes, as both velocities are in world space: a body frozen in x stays so however
// it is turned. It changes the vectors passed in, not the members directly.
void Rigidbody::apply_freeze(Vector3& v, Vector3& w) const {
    using C = RigidbodyConstraints;
    if (has_all(constraints_, C::freeze_position_x)) v.x = 0;
    if (has_all(constraints_, C::freeze_position_y)) v.y = 0;
    if (has_all(constraints_, C::freeze_position_z)) v.z = 0;
    if (has_all(constraints_, C::freeze_rotation_x)) w.x = 0;
    if (has_all(constraints_, C::freeze_rotation_y)) w.y = 0;
    if (has_all(constraints_, C::freeze_rotation_z)) w.z = 0;
}

// Callers store the new value first, since the service is handed the body itself. Without a
// simulated body there is nothing to rebuild and the call does nothing.
void Rigidbody::mark_rebuild() {
    if (state_ && physics_) physics_->impl().body_changed(*this);
}

// Field values are bound directly to the members and bypass the setters, so they are put right
// here, before the body can be used. The negated tests turn NaN drag into 0 as well as negative
// drag.
void Rigidbody::on_attached() {
    if (std::string problem = mass_problem(mass_); !problem.empty()) {
        log::error("Rigidbody on ", game_object().describe(), ": ", problem, "; it uses 1 kg");
        mass_ = 1;
    }
    if (!(drag_ >= 0)) drag_ = 0;
    if (!(angular_drag_ >= 0)) angular_drag_ = 0;
}

// Without a physics service the pointer is null and the body stays a plain component: rebuilds and
// removal then do nothing.
void Rigidbody::on_activated() {
    physics_ = game_object().world().service<PhysicsWorld>();
    if (physics_) physics_->impl().add_body(*this);
}

void Rigidbody::on_deactivated() {
    if (physics_ && state_) physics_->impl().remove_body(*this);
}

// Tests state_ like on_deactivated, so a body that is not in the simulation is not taken out of
// it.
void Rigidbody::on_removing() {
    if (physics_ && state_) physics_->impl().remove_body(*this);
}

// Binds the names used in data to the members. The constraints field goes through the FieldTraits
// above, and validation applies the same mass rule as set_mass.
void Rigidbody::describe(ClassInfo<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass_, {.unit = "kg", .doc = "above 0"})
        .field("drag", &Rigidbody::drag_, {.unit = "1/s", .min = 0})
        .field("angular_drag", &Rigidbody::angular_drag_, {.unit = "1/s", .min = 0})
        .field("use_gravity", &Rigidbody::use_gravity_)
        .field("is_kinematic", &Rigidbody::is_kinematic_)
        .field("constraints", &Rigidbody::constraints_)
        .field("center_of_mass", &Rigidbody::center_of_mass_, {.unit = "m"})
        .field("inertia_tensor", &Rigidbody::inertia_tensor_,
               {.unit = "kg m2", .min = 0, .doc = "[0, 0, 0] computes it from the colliders"})
        .field("interpolation", &Rigidbody::interpolation_, {.doc = "accepted and ignored"})
        .field("collision_detection", &Rigidbody::collision_detection_,
               {.doc = "continuous sweeps a fast body so it cannot pass through thin colliders"})
        .validate([](const Rigidbody& b) { return mass_problem(b.mass_); });
}

}  // namespace engine
