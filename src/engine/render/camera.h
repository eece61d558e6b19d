// Cameras: what the render service draws from, and the projections between world and screen.
//
// A camera looks along its object's forward axis (+z), x right, y up (left-handed). Screen points
// are pixels from the bottom-left corner of the screen, y up; viewport points run 0..1 across the
// camera's viewport rectangle. In both, z is the depth in metres in front of the camera: the
// distance from the camera's plane along its forward axis, negative behind it. Projections work
// whether the camera is enabled or not (game code projects through switched-off sensor cameras).
//
// The main camera is the first enabled camera on an active object tagged "MainCamera".
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Camera final : public SwitchableComponent {
  public:
    static constexpr int layer_count = 32;
    static constexpr std::string_view main_camera_tag = "MainCamera";

    std::string_view type_name() const override { return "Camera"; }

    // Vertical field of view in degrees, kept within 0.01..179.
    float field_of_view() const { return field_of_view_; }
    void set_field_of_view(float degrees);
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool on) { orthographic_ = on; }
    // Half the height of the orthographic view, metres.
    float orthographic_size() const { return orthographic_size_; }
    void set_orthographic_size(float size) { orthographic_size_ = size; }
    // Clip planes, metres in front of the camera.
    float near_clip_plane() const { return near_; }
    void set_near_clip_plane(float d) { near_ = d; }
    float far_clip_plane() const { return far_; }
    void set_far_clip_plane(float d) { far_ = d; }
    // Cameras draw in ascending depth (ties: creation order), later ones over earlier ones.
    float depth() const { return depth_; }
    void set_depth(float d) { depth_ = d; }
    Color background_color() const { return background_; }
    void set_background_color(Color c) { background_ = c; }
    // Bit n set: objects on layer n are drawn.
    int culling_mask() const { return culling_mask_; }
    void set_culling_mask(int mask) { culling_mask_ = mask; }

    // Per-layer cull distances in metres: an object on that layer whose bounds' centre lies deeper
    // than the distance is not drawn. 0 (the default) means the far plane.
    float layer_cull_distance(int layer) const;
    std::array<float, layer_count> layer_cull_distances() const;
    void set_layer_cull_distances(const std::array<float, layer_count>& distances);

    // The viewport on the screen, normalised (0, 0, 1, 1 is the whole screen), and in pixels.
    Rect rect() const { return rect_; }
    void set_rect(Rect r) { rect_ = r; }
    Rect pixel_rect() const;
    // Width over height of the pixel rectangle.
    float aspect() const;
    // Half the width and height of the view: at depth 1 for a perspective camera, in metres for an
    // orthographic one.
    Vector2 view_half_extents() const;

    Vector3 world_to_screen_point(Vector3 world) const;
    Vector3 world_to_viewport_point(Vector3 world) const;
    Vector3 screen_to_world_point(Vector3 screen) const;
    Vector3 viewport_to_world_point(Vector3 viewport) const;
    // The ray from the near plane through the screen point (x, y pixels; z ignored); its direction
    // has unit length.
    Ray screen_point_to_ray(Vector3 screen) const;
    Ray screen_point_to_ray(Vector2 screen) const {
        return screen_point_to_ray(Vector3(screen.x, screen.y, 0));
    }
    Ray viewport_point_to_ray(Vector3 viewport) const;

    // World to view space (the camera's pose without scale) and view to OpenGL clip space.
    Matrix4x4 world_to_camera_matrix() const;
    Matrix4x4 projection_matrix() const;

    // The main camera of the current world, or nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Camera*> all_cameras();

    static void describe(ClassInfo<Camera>& c);

  protected:
    void on_attached() override;
    void on_activated() override;
    void on_deactivated() override;

  private:
    Vector3 view_to_viewport(Vector3 view) const;
    Vector3 viewport_to_view(Vector3 viewport) const;

    float field_of_view_ = 60;
    bool orthographic_ = false;
    float orthographic_size_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    int culling_mask_ = -1;
    std::vector<float> layer_cull_distances_;  // empty (all 0) or layer_count entries
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
