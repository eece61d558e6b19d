// The scoped-rifle kit: a rifle with a zoomable scope camera, single shots limited by a fire
// cadence and a bolt cycle, and an aim sway that holding the breath steadies.
//
//   {"name": "M24", "components": [{"type": "ScopedRifle", "scope_camera": "../ScopeCam",
//        "zoomed_field_of_view": 12, "shots_per_second": 1, "bolt_cycle": 1.2,
//        "bullet": "AS_Bullet", "bullet_speed": 800, "sway_amplitude": 0.6}]}
//   rifle->toggle_zoom();  if (rifle->fire()) ...;  rifle->hold_breath(true);
//
// Each shot copies the bullet template (so "AS_Bullet" gives "AS_Bullet(Clone)") at the rifle's
// position and rotation, tags it "Bullet" and sends it along the rifle's forward axis. The sway
// turns the rifle object about its rest rotation (the local rotation it had when created), so the
// rifle is meant to be a child of whatever aims it. Times are seconds of scaled game time, angles
// degrees.
#pragma once

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;

// Carries a bullet along its forward axis at `speed` and removes it after `lifetime`. A bullet with
// a non-kinematic Rigidbody is given that velocity once instead and left to the physics.
class RifleBullet final : public Behaviour {
  public:
    float speed() const { return speed_; }
    void set_speed(float metres_per_second) { speed_ = metres_per_second < 0 ? 0 : metres_per_second; }
    float lifetime() const { return lifetime_; }
    void set_lifetime(float seconds) { lifetime_ = seconds; }
    // Starts the flight; called by the rifle after it has set speed and lifetime.
    void launch();

    void on_frame() override;

    static void describe(ClassInfo<RifleBullet>& c);

  private:
    float speed_ = 800;
    float lifetime_ = 3;
    float age_ = 0;
    bool by_physics_ = false;
};

class ScopedRifle final : public Behaviour {
  public:
    static constexpr std::string_view bullet_tag = "Bullet";
    // The object name of a shot when no bullet template is set.
    static constexpr std::string_view default_bullet_name = "AS_Bullet(Clone)";

    // "ToggleZoom": switches between the normal and the zoomed field of view of the scope camera.
    void toggle_zoom();
    bool zoomed() const { return zoomed_; }

    // "Fire": true when a shot left; false while the cadence or the bolt cycle holds it back, or
    // while the rifle is inactive or disabled.
    bool fire();
    // Neither the cadence nor the bolt cycle holds the next shot back.
    bool ready() const;
    // The bolt is still being worked after the last shot.
    bool bolt_cycling() const;
    int shots_fired() const { return shots_; }
    // The last shot's bullet, or nullptr (none yet, or already removed).
    GameObject* last_bullet() const { return last_bullet_.get(); }

    // "HoldBreath": held steadies the aim (breath factor 0), released restores it (1).
    void hold_breath(bool held) { set_breath_factor(held ? 0.0f : 1.0f); }
    // "SetBreathFactor": the scale of the sway, 0 (steady) .. 1 (normal); applies at once.
    void set_breath_factor(float factor);
    float breath_factor() const { return breath_factor_; }
    // The current aim offset in degrees: x pitch, y yaw (breath factor included).
    Vector3 sway() const { return sway_; }

    Camera* scope_camera() const { return scope_camera_.get(); }

    void on_create() override;
    void on_frame() override;

    static void describe(ClassInfo<ScopedRifle>& c);

  private:
    void apply_field_of_view();
    void update_sway();

    Ref<Camera> scope_camera_;
    float normal_field_of_view_ = 0;  // 0: the camera's own when the rifle is created
    float zoomed_field_of_view_ = 15;
    float shots_per_second_ = 1;
    float bolt_cycle_ = 1;
    TemplateRef bullet_;
    float bullet_speed_ = 800;
    float bullet_lifetime_ = 3;
    float sway_amplitude_ = 0.5f;
    float sway_frequency_ = 0.25f;
    float breath_factor_ = 1;

    bool zoomed_ = false;
    bool has_shot_ = false;
    float last_shot_ = 0;
    int shots_ = 0;
    Ref<GameObject> last_bullet_;
    Quaternion rest_rotation_;
    float phase_pitch_ = 0;
    float phase_yaw_ = 0;
    Vector3 sway_;
    bool warned_ = false;
};

}  // namespace engine
