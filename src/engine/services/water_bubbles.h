// The water-effects kit's bubble: put on a bubble template, it makes every copy rise at `updrift`
// until it reaches the water level, where it stops (or is removed, with remove_at_surface). While
// it rises it turns to face the camera object, so a flat bubble sprite always shows its face.
//
//   {"name": "bubble", "components": [{"type": "WaterBubbles", "updrift": 3, "water_level": 12,
//        "camera": "main_Camera", "remove_at_surface": true}]}
//
// Code that spawns bubbles sets camera, water level and updrift on the template's component before
// each copy; the copy takes the values it had then. Water level is a world height in metres,
// updrift metres per second of scaled game time.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace engine {

class WaterBubbles final : public Behaviour {
  public:
    GameObject* camera() const { return camera_.get(); }
    void set_camera(GameObject* camera) { camera_ = camera; }
    float water_level() const { return water_level_; }
    void set_water_level(float y) { water_level_ = y; }
    float updrift() const { return updrift_; }
    void set_updrift(float metres_per_second) { updrift_ = metres_per_second < 0 ? 0 : metres_per_second; }
    bool remove_at_surface() const { return remove_at_surface_; }
    void set_remove_at_surface(bool on) { remove_at_surface_ = on; }

    // At or above the water level: no longer rising.
    bool surfaced() const { return surfaced_; }

    void on_frame() override;

    static void describe(ClassInfo<WaterBubbles>& c);

  private:
    Ref<GameObject> camera_;
    float water_level_ = 0;
    float updrift_ = 3;
    bool remove_at_surface_ = false;
    bool surfaced_ = false;
};

}  // namespace engine
