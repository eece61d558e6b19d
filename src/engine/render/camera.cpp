/*
 * Maps points between world, view, viewport and screen space for a camera, builds the matching
 * matrices and finds the cameras to draw. A world point is moved into view space by undoing the
 * transform's position and rotation, divided by the view's half extents to give viewport
 * coordinates, then scaled into the pixel rectangle; the reverse conversions undo these steps in
 * the opposite order. The camera adds itself to the world's render service on activation and
 * leaves it on deactivation, and all_cameras draws its list from there.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/render_service.h"

namespace engine {

// view_to_viewport divides by the tangent of half this angle, so 0 degrees would divide by zero
// and 180 would take the tangent of 90.
void Camera::set_field_of_view(float degrees) { field_of_view_ = mathf::clamp(degrees, 0.01f, 179.0f); }

float Camera::layer_cull_distance(int layer) const {
    // The list is either empty or full length, so the size test covers the unset case. A layer
    // outside 0..31 also reads as 0, the far plane.
    if (layer < 0 || layer >= layer_count || layer_cull_distances_.size() != layer_count) return 0;
    return layer_cull_distances_[static_cast<std::size_t>(layer)];
}

std::array<float, Camera::layer_count> Camera::layer_cull_distances() const {
    std::array<float, layer_count> out{};
    // The array starts as zeros, which is the right answer for an unset list; the size test keeps
    // the copy within its 32 entries.
    if (layer_cull_distances_.size() == layer_count)
        std::copy(layer_cull_distances_.begin(), layer_cull_distances_.end(), out.begin());
    return out;
}

void Camera::set_layer_cull_distances(const std::array<float, layer_count>& distances) {
    layer_cull_distances_.assign(distances.begin(), distances.end());
}

Rect Camera::pixel_rect() const {
    const World& w = game_object().world();
    const auto sw = static_cast<float>(w.screen_width());
    const auto sh = static_cast<float>(w.screen_height());
    // On a 1920 x 1080 screen, a rect of (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080), the right
    // half.
    return {rect_.x * sw, rect_.y * sh, rect_.width * sw, rect_.height * sh};
}

float Camera::aspect() const {
    Rect r = pixel_rect();
    // A rectangle without height counts as square instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::view_half_extents() const {
    const float a = aspect();
    if (orthographic_) {
        // The floor keeps the half height above zero for the division in view_to_viewport, since
        // the setter stores any size.
        const float h = std::max(orthographic_size_, 1e-6f);
        return {h * a, h};
    }
    // At 60 degrees t is tan 30, about 0.577; with a 16:9 aspect the half width is about 1.026.
    const float t = std::tan(field_of_view_ * 0.5f * mathf::deg2rad);
    return {t * a, t};
}

Vector3 Camera::view_to_viewport(Vector3 v) const {
    const Vector2 h = view_half_extents();
    // Dividing by the half extent gives -1..1, which is then moved to 0..1: with size 5, a point
    // 2.5 m up lands at (0.5 + 1) * 0.5 = 0.75. Depth does not affect x and y here.
    if (orthographic_) return {(v.x / h.x + 1) * 0.5f, (v.y / h.y + 1) * 0.5f, v.z};
    // A point on the camera's own plane has no projection; it reads as the view's centre.
    if (v.z == 0) return {0.5f, 0.5f, 0};
    // Behind the camera the divide flips x and y, as the projection does; the negative z tells.
    return {(v.x / (v.z * h.x) + 1) * 0.5f, (v.y / (v.z * h.y) + 1) * 0.5f, v.z};
}

Vector3 Camera::viewport_to_view(Vector3 p) const {
    const Vector2 h = view_half_extents();
    const float nx = p.x * 2 - 1, ny = p.y * 2 - 1;
    if (orthographic_) return {nx * h.x, ny * h.y, p.z};
    // The view widens with depth, so the offset is multiplied by z: the right edge at depth 10
    // with a half width of 1.026 lies 10.26 m out. At depth 0 every viewport point falls on the
    // camera's position.
    return {nx * h.x * p.z, ny * h.y * p.z, p.z};
}

Vector3 Camera::world_to_viewport_point(Vector3 world) const {
    const Transform& t = transform();
    // The position is subtracted before the rotation is undone. The object's scale is left out, so
    // z stays a distance in metres.
    return view_to_viewport(t.rotation().inverse() * (world - t.position()));
}

Vector3 Camera::world_to_screen_point(Vector3 world) const {
    const Vector3 v = world_to_viewport_point(world);
    const Rect r = pixel_rect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::viewport_to_world_point(Vector3 viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * viewport_to_view(viewport);
}

Vector3 Camera::screen_to_world_point(Vector3 screen) const {
    const Rect r = pixel_rect();
    // A rectangle of zero size has no inverse, so the point is taken as the centre of the view.
    const float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0.5f;
    return viewport_to_world_point({vx, vy, screen.z});
}

Ray Camera::viewport_point_to_ray(Vector3 viewport) const {
    const Transform& t = transform();
    const Quaternion q = t.rotation();
    const Vector2 h = view_half_extents();
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    // Orthographic rays are parallel: the viewport point shifts the origin and the direction stays
    // the camera's forward axis.
    if (orthographic_)
        return Ray{t.position() + q * Vector3(nx * h.x, ny * h.y, near_), q * Vector3::forward()};
    // With z at 1, multiplying by near_ puts the origin exactly at the near plane's depth.
    // Normalising first would pull origins near the edges of the view closer than that plane.
    const Vector3 d(nx * h.x, ny * h.y, 1);
    return Ray{t.position() + q * (d * near_), (q * d).normalized()};
}

Ray Camera::screen_point_to_ray(Vector3 screen) const {
    const Rect r = pixel_rect();
    const float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0.5f;
    return viewport_point_to_ray({vx, vy, 0});
}

Matrix4x4 Camera::world_to_camera_matrix() const {
    const Transform& t = transform();
    // Unit scale keeps this matrix in step with world_to_viewport_point, which ignores scale too.
    return Matrix4x4::trs(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projection_matrix() const {
    // The plane setters store what they are given, so the limits are applied here: near and far
    // both at 0 become 0.00001 and 0.00002.
    const float n = std::max(near_, 1e-5f);
    const float f = std::max(far_, n + 1e-5f);
    if (orthographic_) {
        const Vector2 h = view_half_extents();
        return Matrix4x4::ortho(-h.x, h.x, -h.y, h.y, n, f);
    }
    return Matrix4x4::perspective(field_of_view_, aspect(), n, f);
}

Camera* Camera::main() {
    World* w = World::current_or_null();
    if (!w) return nullptr;
    // With several candidates, the order in which the world returns the tagged objects decides;
    // camera depth plays no part.
    for (GameObject* o : w->find_all_with_tag(main_camera_tag))
        for (Camera* c : o->get_components<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::all_cameras() {
    std::vector<Camera*> out;
    if (RenderService* r = RenderService::current())
        for (Camera* c : r->cameras())
            if (c->enabled()) out.push_back(c);
    // The sort must be stable so that cameras of equal depth keep the service's order, and with it
    // which one draws on top.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

// The described field writes to the member directly and bypasses the setter, so the range is
// applied again here.
void Camera::on_attached() { field_of_view_ = mathf::clamp(field_of_view_, 0.01f, 179.0f); }

void Camera::on_activated() {
    // The service is handed this object by reference, so each add needs the matching remove in
    // on_deactivated.
    if (auto* r = game_object().world().service<RenderService>()) r->add(*this);
}

void Camera::on_deactivated() {
    if (auto* r = game_object().world().service<RenderService>()) r->remove(*this);
}

void Camera::describe(ClassInfo<Camera>& c) {
    c.field("field_of_view", &Camera::field_of_view_, {.unit = "deg", .min = 0.01, .max = 179})
        .field("orthographic", &Camera::orthographic_)
        .field("orthographic_size", &Camera::orthographic_size_, {.unit = "m", .min = 0})
        .field("near_clip_plane", &Camera::near_, {.unit = "m", .min = 0})
        .field("far_clip_plane", &Camera::far_, {.unit = "m", .min = 0})
        .field("depth", &Camera::depth_)
        .field("background_color", &Camera::background_)
        .field("culling_mask", &Camera::culling_mask_)
        .field("layer_cull_distances", &Camera::layer_cull_distances_,
               {.unit = "m", .min = 0, .doc = "32 distances, one per layer; 0 is the far plane"})
        .field("rect", &Camera::rect_, {.doc = "viewport, 0..1 of the screen"})
        .validate([](const Camera& cam) -> std::string {
            // The tests are written as !(a > b) so that a NaN fails them as well. The first
            // problem found is returned; an empty string means the camera is valid.
            if (!(cam.near_ > 0)) return "the near clip plane must lie in front of the camera (above 0)";
            if (!(cam.far_ > cam.near_)) return "the far clip plane must lie beyond the near one";
            if (cam.orthographic_ && !(cam.orthographic_size_ > 0))
                return "an orthographic camera needs an orthographic_size above 0";
            if (!cam.layer_cull_distances_.empty() && cam.layer_cull_distances_.size() != layer_count)
                return "layer_cull_distances holds " + std::to_string(cam.layer_cull_distances_.size()) +
                       " values; it needs one per layer (32) or none";
            if (!(cam.rect_.width > 0 && cam.rect_.height > 0))
                return "the viewport rect needs a size above 0";
            return "";
        });
}

}  // namespace engine
