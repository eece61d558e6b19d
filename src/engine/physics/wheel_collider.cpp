/*
 * Rejects unusable wheel settings, hands out the stored ground contact and binds the wheel's
 * fields for content. The contact state is only read here, never computed.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {

WheelCollider::WheelCollider() { is_trigger_ = true; }

void WheelCollider::set_radius(float r) {
    // Written as a negated comparison so that NaN is refused along with 0 and negatives; the old
    // radius then stays in force.
    if (!(r > 0)) {
        log::error("WheelCollider on ", game_object().describe(), ": a wheel needs a radius above 0");
        return;
    }
    radius_ = r;
    mark_changed();
}

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
    if (!grounded_) {
        // Overwrites the caller's struct, so a WheelHit reused between calls cannot keep the
        // contact of an earlier step.
        hit = WheelHit();
        return false;
    }
    hit = hit_;
    return true;
}

void WheelCollider::describe(ClassInfo<WheelCollider>& c) {
    // A wheel is always a trigger to the rest of the world, so it takes no "is_trigger".
    c.field<Vector3>("center", &WheelCollider::center_, {.unit = "m"})
        .field("radius", &WheelCollider::radius_, {.unit = "m"})
        .field("suspension_distance", &WheelCollider::suspension_distance_, {.unit = "m", .min = 0})
        .field("spring", &WheelCollider::spring_, {.unit = "N/m", .min = 0})
        .field("damper", &WheelCollider::damper_, {.unit = "N s/m", .min = 0})
        .field("target_position", &WheelCollider::target_position_, {.min = 0, .max = 1})
        .field("mass", &WheelCollider::mass_, {.unit = "kg", .doc = "above 0"})
        .field("motor_torque", &WheelCollider::motor_torque_, {.unit = "N m"})
        .field("brake_torque", &WheelCollider::brake_torque_, {.unit = "N m", .min = 0})
        .field("steer_angle", &WheelCollider::steer_angle_, {.unit = "degrees"})
        .validate([](const WheelCollider& w) -> std::string {
            // The fields bind to the members directly, bypassing set_radius and set_mass, so both
            // limits are tested again here; NaN fails them too.
            if (!(w.radius_ > 0)) return "a wheel collider needs a radius above 0";
            if (!(w.mass_ > 0)) return "a wheel collider needs a mass above 0 kg";
            return "";
        });
}

}  // namespace engine
