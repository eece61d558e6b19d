// Hinge joints: the body on this object turns about one axis through an anchor, relative to
// another body or (with none) to the world. Content needs a rigid body on the joint's object.
// Destroying the joint frees the bodies at the next step.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
class ClassInfo;
class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointState;
struct PhysicsImpl;
}  // namespace physics_detail

class HingeJoint final : public Component {
  public:
    HingeJoint();
    ~HingeJoint() override;

    // None: anchored to the world where the body stands when the joint is made.
    const Ref<Rigidbody>& connected_body() const { return connected_body_; }
    void set_connected_body(Ref<Rigidbody> body);
    // Point of the hinge in the object's own axes (m, scaled with the object).
    Vector3 anchor() const { return anchor_; }
    void set_anchor(Vector3 local);
    // Hinge axis in the object's own axes.
    Vector3 axis() const { return axis_; }
    void set_axis(Vector3 local);

    // Whether the joint currently holds its bodies.
    bool is_active() const;

    static void describe(ClassInfo<HingeJoint>& c);

  protected:
    void on_attached() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_removing() override;

  private:
    friend struct physics_detail::PhysicsImpl;
    void mark_changed();

    Ref<Rigidbody> connected_body_;
    Vector3 anchor_;
    Vector3 axis_{1, 0, 0};
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<physics_detail::JointState> state_;
};

}  // namespace engine
