// Transforms: position, rotation and scale of an object relative to its parent, and the hierarchy.
//
// Conventions: left-handed, x right, y up, z forward; metres; Euler angles in degrees applied z,
// then x, then y. Every rotation setter normalises. World values are computed from the parent
// chain on demand and kept until the transform or one of its parents changes (a change marks the
// whole subtree below it; reading a value marks the chain above as read again).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

enum class Space { world, self };

class Transform final : public Component {
  public:
    std::string_view type_name() const override { return "Transform"; }

    Vector3 local_position() const { return local_position_; }
    void set_local_position(Vector3 p) {
        local_position_ = p;
        changed();
    }
    Quaternion local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quaternion q) {
        local_rotation_ = q.normalized();
        changed();
    }
    Vector3 local_scale() const { return local_scale_; }
    void set_local_scale(Vector3 s) {
        local_scale_ = s;
        changed();
    }
    Vector3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_euler_angles(Vector3 e) {
        local_rotation_ = Quaternion::euler(e);
        changed();
    }

    Vector3 position() const {
        return kept(kPosition, world_position_, [this] { return compute_position(); });
    }
    void set_position(Vector3 p);
    Quaternion rotation() const {
        return kept(kRotation, world_rotation_, [this] { return compute_rotation(); });
    }
    void set_rotation(Quaternion q);
    Vector3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vector3 e) { set_rotation(Quaternion::euler(e)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossy_scale() const {
        return kept(kScale, lossy_scale_, [this] { return compute_lossy_scale(); });
    }
    void set_position_and_rotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so its forward axis points along `direction` (world up kept).
    void set_forward(Vector3 direction);

    Matrix4x4 local_to_world() const {
        return kept(kMatrix, local_to_world_, [this] { return compute_local_to_world(); });
    }
    Matrix4x4 world_to_local() const;
    Vector3 transform_point(Vector3 p) const;
    Vector3 inverse_transform_point(Vector3 p) const;
    Vector3 transform_direction(Vector3 d) const { return rotation() * d; }
    Vector3 inverse_transform_direction(Vector3 d) const { return rotation().inverse() * d; }
    // Directions with scale (no translation).
    Vector3 transform_vector(Vector3 v) const;
    Vector3 inverse_transform_vector(Vector3 v) const;

    void translate(Vector3 delta, Space space = Space::self);
    void translate(Vector3 delta, const Transform& relative_to);
    void rotate(Vector3 euler, Space space = Space::self);
    void rotate(Vector3 axis, float degrees, Space space = Space::self);
    void rotate_around(Vector3 point, Vector3 axis, float degrees);
    void look_at(Vector3 target, Vector3 world_up = Vector3::up());
    void look_at(const Transform& target, Vector3 world_up = Vector3::up()) {
        look_at(target.position(), world_up);
    }

    // Hierarchy. Reparenting keeps the world pose unless asked not to.
    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent, bool world_position_stays = true);
    Transform& root();
    int child_count() const { return static_cast<int>(children_.size()); }
    // Child by index; ENGINE_ASSERT on a bad index.
    Transform& child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a '/'-separated path of names (inactive ones included), or nullptr.
    Transform* find(std::string_view path) const;
    bool is_child_of(const Transform& ancestor) const;
    int sibling_index() const;
    // Unparents every child, keeping each one's world pose.
    void detach_children();

    // Changes whenever this transform's world pose may have changed (its own values set, a parent's
    // changed, reparented) since it was last read: code that keeps something derived from the
    // pose (a body's last written pose, a renderer's bounds) keeps this with it.
    std::uint64_t world_version() const {
        if (!(cached_ & kRead)) mark_read();
        return version_;
    }

  private:
    friend class GameObject;
    friend class World;
    // Bits of cached_: which world values are kept, and kRead: the chain above has been read since
    // it last changed, so a change here must reach the children.
    static constexpr std::uint8_t kPosition = 1, kRotation = 2, kScale = 4, kMatrix = 8, kRead = 16;

    // After any change of the local values or the parent.
    void changed() {
        ++version_;
        if (cached_) invalidate_below();
    }
    void invalidate_below();
    void mark_read() const;
    // The kept world value under `bit`, computed afresh when a change has dropped it.
    template <class V, class Compute>
    const V& kept(std::uint8_t bit, V& value, Compute compute) const {
        if ((cached_ & (bit | kRead)) != (bit | kRead)) {
            value = compute();
            if (!(cached_ & kRead)) mark_read();
            cached_ |= bit;
        }
        return value;
    }
    Vector3 compute_position() const;
    Quaternion compute_rotation() const;
    Vector3 compute_lossy_scale() const;
    Matrix4x4 compute_local_to_world() const;

    Vector3 local_position_;
    Quaternion local_rotation_;
    Vector3 local_scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable std::uint8_t cached_ = 0;
    // Destroyed children are still listed (the world's flush drops them all at its end).
    bool dead_children_ = false;
    std::uint64_t version_ = 0;
    mutable Vector3 world_position_;
    mutable Quaternion world_rotation_;
    mutable Vector3 lossy_scale_;
    mutable Matrix4x4 local_to_world_;
};

}  // namespace engine
