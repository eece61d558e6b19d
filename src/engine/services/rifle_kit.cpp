/*
 * Fires bullets from a rifle that sways, zooms and needs its bolt worked between shots. Each frame
 * ScopedRifle rewrites its local rotation from the rest pose and the current sway, and fire
 * launches the bullet along the resulting world rotation, so the sway moves the aim. The bullet
 * then runs by itself in RifleBullet, either carried by its rigidbody or moved by hand, until its
 * lifetime ends. Shot timing and sway both read Time::time().
 */
#include "engine/services/rifle_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/api.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/services/kits.h"

namespace engine {

// --- RifleBullet -------------------------------------------------------------------------------------

void RifleBullet::launch() {
    // Needs the speed set beforehand, because a physics bullet gets its velocity once, here. The
    // choice between physics and manual movement is also made here and kept, so a body added or
    // made kinematic later does not change it.
    age_ = 0;
    Rigidbody* body = get_component<Rigidbody>();
    by_physics_ = body && !body->is_kinematic();
    if (by_physics_) body->set_velocity(transform().forward() * speed_);
}

void RifleBullet::on_frame() {
    const float dt = Time::delta_time();
    if (!by_physics_)
        transform().set_position(transform().position() + transform().forward() * (speed_ * dt));
    // Age counts from launch. At 60 frames a second a lifetime of 0.5 s ends after about 30
    // frames; a lifetime of 0 skips the test.
    age_ += dt;
    if (lifetime_ > 0 && age_ >= lifetime_) destroy(game_object());
}

void RifleBullet::describe(ClassInfo<RifleBullet>& c) {
    c.field("speed", &RifleBullet::speed_, {.unit = "m/s", .min = 0})
        .field("lifetime", &RifleBullet::lifetime_, {.unit = "s", .min = 0, .doc = "0 keeps the bullet"});
}

// --- ScopedRifle ---------------------------------------------------------------------------------------

void ScopedRifle::on_create() {
    // The pose at creation is the centre of the sway; update_sway starts from it each time.
    rest_rotation_ = transform().local_rotation();
    // Phases from the world's seeded source: scripted runs sway the same way every time.
    phase_pitch_ = random_range(0.0f, 360.0f);
    phase_yaw_ = random_range(0.0f, 360.0f);
    // Read before any zoom, since a zoomed camera would report its narrow angle and zooming out
    // would then have nothing to return to.
    if (normal_field_of_view_ <= 0 && scope_camera_) normal_field_of_view_ = scope_camera_->field_of_view();
    if (!scope_camera_)
        log::warning("ScopedRifle on ", game_object().describe(),
                     " has no scope camera; zooming does nothing");
    update_sway();
}

void ScopedRifle::on_frame() { update_sway(); }

void ScopedRifle::toggle_zoom() {
    // The state flips even without a camera; only the field of view is left alone then.
    zoomed_ = !zoomed_;
    apply_field_of_view();
}

void ScopedRifle::apply_field_of_view() {
    Camera* camera = scope_camera_.get();
    if (!camera) return;
    const float normal = normal_field_of_view_ > 0 ? normal_field_of_view_ : camera->field_of_view();
    camera->set_field_of_view(zoomed_ ? zoomed_field_of_view_ : normal);
}

// has_shot_ keeps a rifle that has never fired from looking busy just after time 0.
bool ScopedRifle::bolt_cycling() const { return has_shot_ && Time::time() - last_shot_ < bolt_cycle_; }

bool ScopedRifle::ready() const {
    if (!has_shot_) return true;
    const float since = Time::time() - last_shot_;
    // The longer wait wins: at 2 shots per second and a bolt cycle of 1.2 s the next shot is
    // possible after 1.2 s, with a cycle of 0.3 s after 0.5 s. The field's minimum of 0.01 keeps
    // the division away from zero.
    return since >= 1.0f / shots_per_second_ && since >= bolt_cycle_;
}

bool ScopedRifle::fire() {
    // A refused shot changes nothing, so neither the wait nor the shot count is affected by
    // repeated calls.
    if (!is_active_and_enabled() || !ready()) return false;
    has_shot_ = true;
    last_shot_ = Time::time();
    ++shots_;

    const Vector3 at = transform().position();
    const Quaternion rot = transform().rotation();
    GameObject* shot = nullptr;
    if (bullet_) {
        shot = &instantiate(bullet_, at, rot);
    } else {
        if (!warned_)
            log::warning("ScopedRifle on ", game_object().describe(),
                         " has no bullet template; firing bare bullets");
        // One warning per rifle, not one per shot.
        warned_ = true;
        shot = &game_object().world().create_object(std::string(default_bullet_name));
        shot->transform().set_position(at);
        shot->transform().set_rotation(rot);
    }
    shot->set_tag(std::string(bullet_tag));
    RifleBullet* bullet = shot->get_component<RifleBullet>();
    // A template without the component still works, as it is added here; one that has it gets the
    // rifle's speed and lifetime in place of its own.
    if (!bullet) bullet = &shot->add_component<RifleBullet>();
    bullet->set_speed(bullet_speed_);
    bullet->set_lifetime(bullet_lifetime_);
    // Last, after position, rotation and speed, because launch computes the velocity from them.
    bullet->launch();
    last_bullet_ = shot;
    return true;
}

void ScopedRifle::set_breath_factor(float factor) {
    // Factor 1 is full sway and 0 holds the rifle at its rest pose; the update applies it at once
    // instead of on the next frame.
    breath_factor_ = std::clamp(factor, 0.0f, 1.0f);
    update_sway();
}

void ScopedRifle::update_sway() {
    // A slow figure of eight: yaw at the sway frequency, pitch at twice it and half as wide.
    constexpr float two_pi = 2 * std::numbers::pi_v<float>;
    constexpr float to_rad = std::numbers::pi_v<float> / 180;
    const float t = Time::time();
    const float a = sway_amplitude_ * breath_factor_;
    // With an amplitude of 2 degrees and factor 0.5, yaw swings by 1 degree and pitch by 0.5. The
    // stored phases are in degrees and are converted for the sine.
    sway_ = Vector3(0.5f * a * std::sin(two_pi * 2 * sway_frequency_ * t + phase_pitch_ * to_rad),
                    a * std::sin(two_pi * sway_frequency_ * t + phase_yaw_ * to_rad), 0);
    // Built from the rest rotation, not the current one, so sway never accumulates; a local
    // rotation set elsewhere is overwritten here.
    transform().set_local_rotation(rest_rotation_ * Quaternion::euler(sway_));
}

void ScopedRifle::describe(ClassInfo<ScopedRifle>& c) {
    c.field("scope_camera", &ScopedRifle::scope_camera_)
        .field("normal_field_of_view", &ScopedRifle::normal_field_of_view_,
               {.unit = "deg", .min = 0, .max = 179, .doc = "0: the scope camera's own"})
        .field("zoomed_field_of_view", &ScopedRifle::zoomed_field_of_view_,
               {.unit = "deg", .min = 0.01, .max = 179})
        .field("shots_per_second", &ScopedRifle::shots_per_second_, {.unit = "1/s", .min = 0.01})
        .field("bolt_cycle", &ScopedRifle::bolt_cycle_,
               {.unit = "s", .min = 0, .doc = "after each shot the bolt is worked this long"})
        .field("bullet", &ScopedRifle::bullet_)
        .field("bullet_speed", &ScopedRifle::bullet_speed_, {.unit = "m/s", .min = 0})
        .field("bullet_lifetime", &ScopedRifle::bullet_lifetime_,
               {.unit = "s", .min = 0, .doc = "0 keeps bullets"})
        .field("sway_amplitude", &ScopedRifle::sway_amplitude_, {.unit = "deg", .min = 0, .max = 45})
        .field("sway_frequency", &ScopedRifle::sway_frequency_, {.unit = "Hz", .min = 0})
        .field("breath_factor", &ScopedRifle::breath_factor_, {.min = 0, .max = 1})
        .method("ToggleZoom", &ScopedRifle::toggle_zoom)
        .method("Fire", &ScopedRifle::fire)
        .method("HoldBreath", &ScopedRifle::hold_breath)
        .method("SetBreathFactor", &ScopedRifle::set_breath_factor)
        .validate([](const ScopedRifle& r) -> std::string {
            // Compared only when a normal angle is given, since 0 means it comes from the camera.
            // Equal angles are rejected too: 60 and 60 would not zoom.
            if (r.normal_field_of_view_ > 0 && r.zoomed_field_of_view_ >= r.normal_field_of_view_)
                return "the zoomed field of view must be narrower than the normal one";
            return "";
        });
}

void register_rifle_kit_classes(ClassRegistry& r) {
    r.add<RifleBullet>("RifleBullet");
    r.add<ScopedRifle>("ScopedRifle");
}

}  // namespace engine
