/*
 * Computes world poses by walking the parent chain, and turns world-space requests back into local
 * values. The local position, rotation and scale are the real state: world setters convert through
 * the parent, store locally and call changed(), which drops cached world values here and in
 * descendants that have been read. set_parent() edits both child lists and then reports to the
 * world, which updates roots and activity.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// An axis scaled to 0 cannot be undone, so it maps back to 0 instead of spreading infinity or NaN.
float safe_div(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 divide(Vector3 a, Vector3 b) { return {safe_div(a.x, b.x), safe_div(a.y, b.y), safe_div(a.z, b.z)}; }
}  // namespace

// Relies on a rule that mark_read() keeps: a transform with any bit set has kRead set on itself
// and on its whole parent chain. A child with cached_ at 0 thus has nothing cached below it, and
// the walk stops there.
void Transform::invalidate_below() {
    cached_ = 0;
    for (Transform* c : children_)
        if (c->cached_) {
            ++c->version_;
            c->invalidate_below();
        }
}

void Transform::mark_read() const {
    for (const Transform* t = this; t && !(t->cached_ & kRead); t = t->parent_) t->cached_ = kRead;
}

// Each step scales, rotates, then moves: a local (1, 0, 0) under an unrotated parent at (5, 0, 0)
// with scale 2 gives (7, 0, 0).
Vector3 Transform::compute_position() const {
    Vector3 p = local_position_;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->local_rotation_ * Vector3::scale(t->local_scale_, p) + t->local_position_;
    return p;
}

Quaternion Transform::compute_rotation() const {
    Quaternion q = local_rotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->local_rotation_ * q;
    return q;
}

Vector3 Transform::compute_lossy_scale() const {
    Vector3 s = local_scale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::scale(t->local_scale_, s);
    return s;
}

void Transform::set_position(Vector3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    changed();
}

void Transform::set_rotation(Quaternion q) {
    q = q.normalized();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    local_rotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
    changed();
}

void Transform::set_position_and_rotation(Vector3 p, Quaternion q) {
    set_position(p);
    set_rotation(q);
}

void Transform::set_forward(Vector3 direction) { set_rotation(Quaternion::look_rotation(direction)); }

Matrix4x4 Transform::compute_local_to_world() const {
    Matrix4x4 m = Matrix4x4::trs(local_position_, local_rotation_, local_scale_);
    for (const Transform* t = parent_; t; t = t->parent_)
        m = Matrix4x4::trs(t->local_position_, t->local_rotation_, t->local_scale_) * m;
    return m;
}

Matrix4x4 Transform::world_to_local() const { return local_to_world().inverse(); }

Vector3 Transform::transform_point(Vector3 p) const {
    for (const Transform* t = this; t; t = t->parent_)
        p = t->local_rotation_ * Vector3::scale(t->local_scale_, p) + t->local_position_;
    return p;
}

Vector3 Transform::inverse_transform_point(Vector3 p) const {
    // Undo the chain from the root down.
    if (parent_) p = parent_->inverse_transform_point(p);
    return divide(local_rotation_.inverse() * (p - local_position_), local_scale_);
}

Vector3 Transform::transform_vector(Vector3 v) const {
    for (const Transform* t = this; t; t = t->parent_)
        v = t->local_rotation_ * Vector3::scale(t->local_scale_, v);
    return v;
}

Vector3 Transform::inverse_transform_vector(Vector3 v) const {
    if (parent_) v = parent_->inverse_transform_vector(v);
    return divide(local_rotation_.inverse() * v, local_scale_);
}

// A self-space delta is rotated but not scaled, so its length in world units is the same whatever
// the object's scale.
void Transform::translate(Vector3 delta, Space space) {
    if (space == Space::world)
        set_position(position() + delta);
    else
        set_position(position() + transform_direction(delta));
}

void Transform::translate(Vector3 delta, const Transform& relative_to) {
    set_position(position() + relative_to.transform_direction(delta));
}

void Transform::rotate(Vector3 euler, Space space) {
    Quaternion r = Quaternion::euler(euler);
    if (space == Space::self)
        set_local_rotation(local_rotation_ * r);
    else
        set_rotation(r * rotation());
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::self)
        set_rotation(rotation() * Quaternion::angle_axis(degrees, axis));
    else
        set_rotation(Quaternion::angle_axis(degrees, axis) * rotation());
}

void Transform::rotate_around(Vector3 point, Vector3 axis, float degrees) {
    Quaternion r = Quaternion::angle_axis(degrees, axis);
    set_position(point + r * (position() - point));
    set_rotation(r * rotation());
}

void Transform::look_at(Vector3 target, Vector3 world_up) {
    Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
    if (d.sqr_magnitude() < 1e-12f) return;
    set_rotation(Quaternion::look_rotation(d, world_up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::child(int index) const {
    ENGINE_ASSERT(
        index >= 0 && index < child_count(),
        "child index " + std::to_string(index) + " is out of range for " + game_object().describe());
    return *children_[static_cast<std::size_t>(index)];
}

// Takes the first child that matches each segment and does not go back: with two children named
// "a", "a/b" looks only under the first. An empty path gives nullptr.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->game_object().name() == segment) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::sibling_index() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    if (parent == parent_) return;
    GameObject& self = game_object();
    if (parent) {
        ENGINE_ASSERT(!parent->is_child_of(*this), "cannot parent " + self.describe() +
                                                       " under its own descendant " +
                                                       parent->game_object().describe());
        ENGINE_ASSERT(parent->game_object().is_template() == self.is_template(),
                      "cannot move " + self.describe() + " between a template and the scene");
    }
    // Read before the links change, as the same calls would use the new parent afterwards.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossy_scale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    changed();
    if (world_position_stays) {
        set_position(p);
        set_rotation(q);
        // A world scale of 2 under a parent with lossy scale 4 becomes a local 0.5.
        set_local_scale(parent_ ? divide(s, parent_->lossy_scale()) : s);
    }
    // Comes last because it can activate components and run creation calls, which must see the
    // final pose.
    self.world().on_reparented(self);
}

// Each set_parent() call erases the child from children_, which ends the loop and rules out
// iterating over the list.
void Transform::detach_children() {
    while (!children_.empty()) children_.back()->set_parent(nullptr, true);
}

}  // namespace engine
