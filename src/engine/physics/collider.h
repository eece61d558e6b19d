// Colliders: the shapes objects collide with, trigger volumes, and what contacts and ray casts report.
//
// A collider belongs to the nearest body on its object or above it (attached_rigidbody()); without
// one it is static. A trigger takes part in no collision response; it reports enter, stay (every
// physics step) and exit against any collider, another trigger included, when at least one of the
// two has a body (kinematic included). Solid colliders report contact begin and end when at least
// one side is a dynamic body. Colliders of the same body never meet each other.
//
// Sizes are metres in the object's own axes and follow its scale; `center` is a local offset.
// Layers come from the objects (0..31, see Physics for the collision matrix).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
class ClassInfo;
class GameObject;
class Mesh;
class PhysicsWorld;
class Rigidbody;
class Transform;
namespace physics_detail {
struct ColliderState;
struct PhysicsImpl;
}  // namespace physics_detail

// Every layer but layer 2 ("ignore ray casts").
constexpr std::uint32_t default_raycast_layers = ~(1u << 2);

class Collider;

// A ray cast's result. A miss clears it: distance 0 and no collider. It holds references, so a
// record kept across frames reads "no collider" once that collider is gone.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;

    GameObject* game_object() const;
    Transform* transform() const;
    void clear() { *this = RaycastHit(); }
};

// A hit record can be a class's static (traced by its distance and collider); content cannot give one.
template <>
struct FieldTraits<RaycastHit> {
    static std::string_view type_name() { return "ray hit"; }
    static bool load(const nlohmann::json&, FieldContext& ctx, const std::string& path, RaycastHit&) {
        ctx.error(path, "a ray hit is the result of a ray cast and cannot be given in content");
        return false;
    }
    static std::string format(const RaycastHit& h);
    static std::vector<std::string> trace_suffixes() { return {".distance", ".collider"}; }
    static void trace_cells(const RaycastHit& h, std::vector<std::string>& cells);
    static void remap(RaycastHit&, const RefRemap&) {}
};

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, towards this one.
    Vector3 normal;
    // Negative when the shapes overlap (metres).
    float separation = 0;
};

// What Behaviour::on_contact_begin/end receive; valid during the call only.
struct Contact {
    // The other collider, its own object (a child collider's object, not its body's root) and its
    // body if it has one.
    Collider* collider = nullptr;
    GameObject* game_object = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The collider of the receiving side.
    Collider* this_collider = nullptr;
    // The other body's velocity minus this body's (world axes, m/s), both as they were before the
    // step resolved the contact; a collider without a body counts as still.
    Vector3 relative_velocity;
    // Where the two touch (empty when a contact ends).
    std::vector<ContactPoint> points;
};

class Collider : public SwitchableComponent {
  public:
    ~Collider() override;

    bool is_trigger() const { return is_trigger_; }
    // May change at run time: touching pairs end and begin again as the other kind.
    void set_is_trigger(bool trigger);
    Vector3 center() const { return center_; }
    void set_center(Vector3 local);

    // The body this collider moves with, or nullptr (static, or not in the simulation).
    Rigidbody* attached_rigidbody() const;
    // World-axis box around the collider as the simulation has it.
    Bounds bounds() const;
    // Casts against this collider alone, where its object is now. A miss clears `hit`.
    bool raycast(const Ray& ray, RaycastHit& hit,
                 float max_distance = std::numeric_limits<float>::infinity());
    // Nearest point of the collider to `point` (the point itself when inside). Boxes, spheres,
    // capsules and wheels; other shapes return the point unchanged.
    Vector3 closest_point(Vector3 point) const;

    static void describe(ClassInfo<Collider>& c);

  protected:
    Collider();
    void on_attached() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_enabled_changed() override;
    void on_removing() override;
    // The shape's values changed: rebuild it at the next step.
    void mark_changed();

    bool is_trigger_ = false;
    Vector3 center_;

  private:
    friend struct physics_detail::PhysicsImpl;
    friend struct physics_detail::ColliderState;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider final : public Collider {
  public:
    Vector3 size() const { return size_; }
    void set_size(Vector3 s);
    static void describe(ClassInfo<BoxCollider>& c);

  private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void set_radius(float r);
    static void describe(ClassInfo<SphereCollider>& c);

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void set_radius(float r);
    // End to end, caps included.
    float height() const { return height_; }
    void set_height(float h);
    // Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void set_direction(int axis);
    static void describe(ClassInfo<CapsuleCollider>& c);

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// A triangle mesh (a mesh asset, or one built by code). Rays hit its front faces only. On a dynamic
// body it always collides as its convex hull; `convex` makes it do so everywhere.
class MeshCollider final : public Collider {
  public:
    const std::shared_ptr<Mesh>& mesh() const;
    // Code-built meshes; changes to the mesh (its version) are picked up at the next step or cast.
    void set_mesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void set_convex(bool convex);
    static void describe(ClassInfo<MeshCollider>& c);

  protected:
    void on_attached() override;

  private:
    MeshRef mesh_asset_;
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

// A heightfield owned by the collider: resolution × resolution samples, row by row along z, each
// row along x, heights 0..1 scaled by size.y. The object's position is the corner at sample (0, 0);
// size.x and size.z span the whole grid. Its scale is ignored.
class TerrainCollider final : public Collider {
  public:
    int resolution() const { return resolution_; }
    Vector3 size() const { return size_; }
    const std::vector<float>& heights() const { return heights_; }
    // False (and an error naming the object) when the data does not match the resolution.
    bool set_data(int resolution, Vector3 size, std::vector<float> heights);
    bool set_heights(std::vector<float> heights) { return set_data(resolution_, size_, std::move(heights)); }
    static void describe(ClassInfo<TerrainCollider>& c);

  private:
    int resolution_ = 2;
    Vector3 size_{1, 1, 1};
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
};

}  // namespace engine
