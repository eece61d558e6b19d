/*
 * Raises a bubble each frame until it meets the water level, then holds or removes it, and turns
 * it towards the camera. Reaching the surface is remembered for good, so later changes of level do
 * not restart the rise, while the turning goes on for a bubble that stays.
 */
#include "engine/services/water_bubbles.h"

#include "engine/core/api.h"
#include "engine/math/quaternion.h"
#include "engine/services/kits.h"

namespace engine {

void WaterBubbles::on_frame() {
    Transform& t = transform();
    if (!surfaced_) {
        Vector3 p = t.position();
        // A bubble that starts at or above the surface is not pulled down to it.
        if (p.y >= water_level_) {
            surfaced_ = true;
        } else {
            p.y += updrift_ * Time::delta_time();
            if (p.y >= water_level_) {
                // Cuts off the overshoot: from 11.9 a 0.3 m step would reach 12.2, but level 12
                // holds it at 12.
                p.y = water_level_;
                surfaced_ = true;
            }
            t.set_position(p);
        }
        if (surfaced_ && remove_at_surface_) {
            destroy(game_object());
            return;
        }
    }
    if (GameObject* cam = camera_.get()) {
        const Vector3 to_camera = cam->transform().position() - t.position();
        // With the camera exactly at the bubble there is no direction to face.
        if (to_camera.sqr_magnitude() > 0) t.set_rotation(Quaternion::look_rotation(to_camera));
    }
}

void WaterBubbles::describe(ClassInfo<WaterBubbles>& c) {
    c.field("camera", &WaterBubbles::camera_, {.doc = "the bubble turns to face it"})
        .field("water_level", &WaterBubbles::water_level_,
               {.unit = "m", .doc = "world height of the surface"})
        .field("updrift", &WaterBubbles::updrift_, {.unit = "m/s", .min = 0})
        .field("remove_at_surface", &WaterBubbles::remove_at_surface_);
}

void register_water_classes(ClassRegistry& r) { r.add<WaterBubbles>("WaterBubbles"); }

}  // namespace engine
