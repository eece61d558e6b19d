// Wheels: a ray-cast suspension under the wheel's centre along the object's down axis, with tyre
// grip, drive and brake, acting on the body the wheel belongs to. The wheel is also a sphere
// trigger of its radius, so it raises trigger events.
//
// Units: metres, N/m (spring), N·s/m (damper), kg, N·m (torques), degrees (steer), revolutions per
// minute (rpm, positive rolling forward).
#pragma once

#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    // Forward and sideways directions of the tyre on the ground.
    Vector3 forward_dir;
    Vector3 sideways_dir;
    // Load on the suspension (N).
    float force = 0;
    Ref<Collider> collider;
};

class WheelCollider final : public Collider {
  public:
    WheelCollider();

    float radius() const { return radius_; }
    void set_radius(float r);
    // Travel of the suspension below the wheel's centre (m).
    float suspension_distance() const { return suspension_distance_; }
    void set_suspension_distance(float d) { suspension_distance_ = d < 0 ? 0 : d; }
    float spring() const { return spring_; }
    void set_spring(float k) { spring_ = k < 0 ? 0 : k; }
    float damper() const { return damper_; }
    void set_damper(float c) { damper_ = c < 0 ? 0 : c; }
    // Rest point of the suspension under load: 0 fully compressed, 1 fully extended.
    float target_position() const { return target_position_; }
    void set_target_position(float t) { target_position_ = t < 0 ? 0 : (t > 1 ? 1 : t); }
    // The wheel's own mass (kg): how fast drive and brake spin it while it is off the ground.
    float mass() const { return mass_; }
    void set_mass(float kg) { mass_ = kg > 0 ? kg : mass_; }
    float motor_torque() const { return motor_torque_; }
    void set_motor_torque(float nm) { motor_torque_ = nm; }
    float brake_torque() const { return brake_torque_; }
    void set_brake_torque(float nm) { brake_torque_ = nm < 0 ? 0 : nm; }
    float steer_angle() const { return steer_angle_; }
    void set_steer_angle(float degrees) { steer_angle_ = degrees; }

    float rpm() const { return rpm_; }
    bool is_grounded() const { return grounded_; }
    // The ground under the wheel at the last step; false when it is in the air.
    bool get_ground_hit(WheelHit& hit) const;

    static void describe(ClassInfo<WheelCollider>& c);

  private:
    friend struct physics_detail::PhysicsImpl;
    float radius_ = 0.5f;
    float suspension_distance_ = 0.3f;
    float spring_ = 35000;
    float damper_ = 4500;
    float target_position_ = 0.5f;
    float mass_ = 20;
    float motor_torque_ = 0;
    float brake_torque_ = 0;
    float steer_angle_ = 0;

    float rpm_ = 0;
    float angular_speed_ = 0;  // rad/s about the axle
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace engine
