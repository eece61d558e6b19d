/*
 * Stores a hinge's settings and hands the joint to the physics implementation, which works with
 * its state. Activation finds the physics service and adds the joint, setters report later changes
 * through mark_changed(), and deactivation or removal takes it out.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

HingeJoint::HingeJoint() = default;
HingeJoint::~HingeJoint() = default;

void HingeJoint::set_connected_body(Ref<Rigidbody> body) {
    connected_body_ = body;
    mark_changed();
}

void HingeJoint::set_anchor(Vector3 local) {
    anchor_ = local;
    mark_changed();
}

void HingeJoint::set_axis(Vector3 local) {
    // Tests the normalised vector, but the axis is stored at the length given.
    if (local.normalized() == Vector3::zero()) {
        log::error("HingeJoint on ", game_object().describe(), ": the axis cannot be a zero vector");
        return;
    }
    axis_ = local;
    mark_changed();
}

// A joint can have a state and still hold nothing, so the constraint is tested too.
bool HingeJoint::is_active() const { return state_ && state_->constraint != nullptr; }

// Without a state there is nothing to update; the setter has already stored the value.
void HingeJoint::mark_changed() {
    if (state_ && physics_) physics_->impl().joint_changed(*this);
}

void HingeJoint::on_attached() {
    if (!game_object().get_component<Rigidbody>())
        log::error("HingeJoint on ", game_object().describe(),
                   ": a joint needs a Rigidbody on its own object; it holds nothing until one is added");
    // set_axis() can keep its previous axis, but here there may be no good one to keep, so x takes
    // its place.
    if (axis_.normalized() == Vector3::zero()) {
        log::error("HingeJoint on ", game_object().describe(),
                   ": the axis cannot be a zero vector; it uses x");
        axis_ = Vector3::right();
    }
}

void HingeJoint::on_activated() {
    physics_ = game_object().world().service<PhysicsWorld>();
    if (physics_) physics_->impl().add_joint(*this);
}

void HingeJoint::on_deactivated() {
    if (physics_ && state_) physics_->impl().remove_joint(*this);
}

void HingeJoint::on_removing() {
    if (physics_ && state_) physics_->impl().remove_joint(*this);
}

void HingeJoint::describe(ClassInfo<HingeJoint>& c) {
    c.field("connected_body", &HingeJoint::connected_body_, {.doc = "none: anchored to the world"})
        .field("anchor", &HingeJoint::anchor_, {.unit = "m"})
        .field("axis", &HingeJoint::axis_)
        .validate([](const HingeJoint& j) {
            // An empty string means the axis is accepted.
            return j.axis_.normalized() == Vector3::zero() ? "a hinge axis cannot be a zero vector" : "";
        })
        .requires_component<Rigidbody>("a HingeJoint needs a Rigidbody on its own object");
}

}  // namespace engine
