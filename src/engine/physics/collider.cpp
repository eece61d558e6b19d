/*
 * Turns collider components into Bullet collision shapes and answers queries against a single
 * collider. Setters store a value and call mark_changed(), which tells the physics implementation;
 * ColliderState::build() makes the shape from the stored values and the object's scale. bounds(),
 * raycast() and closest_point() all go through with_shape(), which refreshes a stale shape first
 * or builds a temporary one when the collider is not simulated. The activation, enable and removal
 * hooks add the collider to the physics implementation or take it out. The same problem functions,
 * where an empty string means good values, serve content validation, the error on attaching and
 * build().
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mesh.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using physics_detail::ColliderState;
using physics_detail::ShapeKind;

namespace {

// Mirrored objects have negative scale, but extents must stay positive: a size of 2 under a scale
// of -3 must give 6, not -6.
Vector3 abs3(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float max3(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

std::string box_problem(const BoxCollider& b) {
    Vector3 s = b.size();
    return s.x > 0 && s.y > 0 && s.z > 0 ? "" : "a box collider needs a size above 0 on every axis";
}
std::string sphere_problem(const SphereCollider& s) {
    return s.radius() > 0 ? "" : "a sphere collider needs a radius above 0";
}
std::string capsule_problem(const CapsuleCollider& c) {
    // Written as !(x > 0) because NaN fails every comparison: this form rejects it, while `x <= 0`
    // would let it through.
    if (!(c.radius() > 0)) return "a capsule collider needs a radius above 0";
    if (!(c.height() > 0)) return "a capsule collider needs a height above 0";
    return "";
}
// A resolution of 1 has no cell between samples, and build() divides by resolution - 1, so 2 is
// the smallest usable value.
std::string terrain_problem(int resolution, Vector3 size, const std::vector<float>& heights) {
    if (resolution < 2) return "a terrain collider needs a resolution of at least 2 samples";
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        return "a terrain collider needs a size above 0 on every axis";
    // Widened before the multiplication, so that a large resolution does not overflow int. A
    // resolution of 3 expects 9 heights.
    const auto expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected)
        return "the terrain has " + std::to_string(heights.size()) + " heights, but a resolution of " +
               std::to_string(resolution) + " needs " + std::to_string(expected) + " (resolution squared)";
    // One NaN or infinity would spoil the lowest and highest height that build() hands to Bullet.
    for (float h : heights)
        if (!std::isfinite(h)) return "the terrain's heights must be finite numbers";
    return "";
}
std::string wheel_problem(const WheelCollider& w) {
    return w.radius() > 0 ? "" : "a wheel collider needs a radius above 0";
}

// A mesh collider matches none of these tests and yields "". Its mesh is examined in build()
// instead, so on_attached() does not report a missing or faulty one.
std::string problem_of(const Collider& c) {
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return box_problem(*b);
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) return sphere_problem(*s);
    if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) return capsule_problem(*k);
    if (auto* t = dynamic_cast<const TerrainCollider*>(&c))
        return terrain_problem(t->resolution(), t->size(), t->heights());
    if (auto* w = dynamic_cast<const WheelCollider*>(&c)) return wheel_problem(*w);
    return "";
}

// Runs `f(state, frame)` with the collider's shape where its object is now, building a scratch
// shape for a collider outside the simulation. False when it has no usable shape.
template <class F>
bool with_shape(const Collider& c, ColliderState* state, physics_detail::PhysicsImpl* impl, F&& f) {
    // The frame passed to `f` comes from the object's transform, not from sim_frame(), so a query
    // sees a move made since the last step.
    if (state && impl) {
        bool stale = state->needs_build;
        // Editing a mesh in place raises its version without telling the collider, so pointer and
        // version are compared with what build() last saw.
        if (state->kind == ShapeKind::mesh) {
            const auto& m = static_cast<const MeshCollider&>(c).mesh();
            stale = stale || m.get() != state->mesh_seen || (m && m->version() != state->mesh_version);
        }
        if (stale) {
            // Set by hand because a mesh edit is noticed only by the comparison above. The flush
            // has to come before the shape is read below.
            state->needs_build = true;
            impl->pending = true;
            impl->flush();
        }
        // After a refused build `shape` is null, so `f` must not run.
        if (!state->valid) return false;
        f(*state, state->current_frame());
        return true;
    }
    const ShapeKind kind = physics_detail::shape_kind_of(c);
    // The state wants a non-const owner, though build() only reads from it. The scratch shape dies
    // on return, so `f` must copy out what it needs and keep no pointer to it.
    ColliderState scratch(const_cast<Collider&>(c), kind);
    // The kind test comes first because it guards the cast to MeshCollider. With no simulation
    // state, the collider's own `convex` flag alone decides on a hull.
    if (!scratch.build(kind == ShapeKind::mesh && static_cast<const MeshCollider&>(c).convex())) return false;
    f(scratch, scratch.current_frame());
    return true;
}

}  // namespace

// --- the shape ----------------------------------------------------------------------------------

namespace physics_detail {

// Wheel is the fallback for any type not tested here, and build() then casts the owner to
// WheelCollider. A new collider class therefore needs its own test and kind.
ShapeKind shape_kind_of(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c)) return ShapeKind::box;
    if (dynamic_cast<const SphereCollider*>(&c)) return ShapeKind::sphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return ShapeKind::capsule;
    if (dynamic_cast<const MeshCollider*>(&c)) return ShapeKind::mesh;
    if (dynamic_cast<const TerrainCollider*>(&c)) return ShapeKind::terrain;
    return ShapeKind::wheel;
}

// `entry` points back at this state, so the state must keep its address for as long as the entry
// is in use.
ColliderState::ColliderState(Collider& c, ShapeKind k)
    : owner(c), game_object(c.game_object()), transform(c.transform()), kind(k), serial(c.creation_order()) {
    entry.collider = this;
}

ColliderState::~ColliderState() = default;

// Drops the old shape first, so any early return leaves `valid` false and `shape` null.
// `needs_build` is cleared even on failure: bad values are not retried until something marks the
// collider again. `as_hull` matters for meshes only.
bool ColliderState::build(bool as_hull) {
    valid = false;
    hull = false;
    // Shapes go before the arrays: Bullet's mesh and heightfield shapes hold raw pointers into the
    // buffers cleared below.
    shape.reset();
    ray_mesh.reset();
    mesh_array.reset();
    mesh_vertices.clear();
    mesh_indices.clear();
    terrain_heights.clear();
    mesh_seen = nullptr;
    needs_build = false;
    if (!problem_of(owner).empty()) return false;

    // Sizes use the absolute scale but the offset keeps the sign. With center x = 1 and scale x =
    // -2 the shape sits at -2, while its width is scaled by 2.
    const Vector3 scale = abs3(owner.transform().lossy_scale());
    offset = Vector3::scale(owner.center(), owner.transform().lossy_scale());
    switch (kind) {
        case ShapeKind::box: {
            // A size of (2, 1, 4) under scale (1, 3, 1) gives half extents (1, 1.5, 2).
            half_extents = Vector3::scale(static_cast<BoxCollider&>(owner).size(), scale) * 0.5f;
            float smallest = std::min(half_extents.x, std::min(half_extents.y, half_extents.z));
            // The size passed its check, but a scale of 0 on one axis still flattens the box.
            if (!(smallest > 0)) return false;
            // With a smallest half extent of 0.1 the margin is 0.02; from 0.2 upwards it stays at
            // 0.04.
            auto box = std::make_unique<btBoxShape>(to_bt(half_extents));
            // The margin sits inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            shape = std::move(box);
            break;
        }
        case ShapeKind::sphere:
        case ShapeKind::wheel: {
            float r = kind == ShapeKind::sphere ? static_cast<SphereCollider&>(owner).radius()
                                                : static_cast<WheelCollider&>(owner).radius();
            // A sphere cannot stretch per axis, so it takes the largest scale: radius 0.5 under
            // (1, 3, 2) becomes 1.5.
            radius = r * max3(scale);
            if (!(radius > 0)) return false;
            shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ShapeKind::capsule: {
            auto& cap = static_cast<CapsuleCollider&>(owner);
            // closest_point() indexes vectors with this axis, so it has to stay within 0..2.
            axis = std::clamp(cap.direction(), 0, 2);
            // The radius follows the larger of the two scales across the axis, the height the
            // scale along it. For direction 1 and scale (2, 3, 1), radius 0.5 becomes 1 and height
            // 2 becomes 6.
            float across = axis == 0 ? std::max(scale.y, scale.z)
                                     : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
            radius = cap.radius() * across;
            float height = cap.height() * (axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z));
            if (!(radius > 0)) return false;
            // The height includes both caps, while Bullet wants only the straight part between
            // them. Height 6 and radius 1 give a half segment of 2, passed on as 4. A height below
            // twice the radius clamps to 0, which leaves a sphere.
            half_segment = std::max(0.0f, height * 0.5f - radius);
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(radius, 2 * half_segment);
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(radius, 2 * half_segment);
            else
                shape = std::make_unique<btCapsuleShapeZ>(radius, 2 * half_segment);
            break;
        }
        case ShapeKind::mesh: {
            const auto& mesh = static_cast<MeshCollider&>(owner).mesh();
            // Pointer and version are recorded before the mesh is checked. A faulty mesh is then
            // logged once per version, rather than looking stale to every query.
            mesh_seen = mesh.get();
            if (!mesh) return false;
            mesh_version = mesh->version();
            if (std::string problem = mesh->check(); !problem.empty()) {
                log::error("mesh collider of ", owner.game_object().describe(), ": ", problem);
                return false;
            }
            if (mesh->triangles.empty()) return false;
            mesh_vertices.reserve(mesh->vertices.size() * 3);
            for (const Vector3& v : mesh->vertices) {
                // The scale is baked into this copy of the vertices, so a change of scale needs a
                // new build.
                Vector3 p = Vector3::scale(v, owner.transform().lossy_scale());
                mesh_vertices.insert(mesh_vertices.end(), {p.x, p.y, p.z});
            }
            mesh_indices = mesh->triangles;
            // Bullet keeps pointers to both buffers instead of copying them. They must not be
            // resized or freed while a triangle shape uses them.
            mesh_array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh_indices.size() / 3), mesh_indices.data(), int(3 * sizeof(int)),
                static_cast<int>(mesh->vertices.size()), mesh_vertices.data(), int(3 * sizeof(float)));
            // Built in both cases: it is either the collision shape itself or, beside a hull, the
            // exact surface kept in `ray_mesh`.
            auto triangles = std::make_unique<btBvhTriangleMeshShape>(mesh_array.get(), true);
            if (as_hull) {
                auto convex = std::make_unique<btConvexHullShape>(
                    mesh_vertices.data(), static_cast<int>(mesh->vertices.size()), int(3 * sizeof(float)));
                convex->optimizeConvexHull();
                // Bullet grows a hull by its margin; keep that to a centimetre.
                convex->setMargin(0.01f);
                shape = std::move(convex);
                ray_mesh = std::move(triangles);
                hull = true;
            } else {
                shape = std::move(triangles);
            }
            break;
        }
        // The object's scale is not applied, and the offset from `center` is replaced below by one
        // that puts sample (0, 0) at the object's position.
        case ShapeKind::terrain: {
            auto& t = static_cast<TerrainCollider&>(owner);
            const int n = t.resolution();
            const Vector3 size = t.size();
            terrain_heights.reserve(t.heights().size());
            float lo = 0, hi = 0;
            for (std::size_t i = 0; i < t.heights().size(); ++i) {
                float h = t.heights()[i] * size.y;
                terrain_heights.push_back(h);
                // The range starts from the first sample, not from 0. Samples 0.5 and 0.8 with
                // size.y = 10 give 5 to 8 and a vertical offset of 6.5; starting at 0 would give 4
                // and shift the ground.
                lo = i == 0 ? h : std::min(lo, h);
                hi = i == 0 ? h : std::max(hi, h);
            }
            // Bullet reads the samples through this pointer, so `terrain_heights` must stay
            // untouched while the field lives. The 1 after the range selects y as the up axis.
            auto field =
                std::make_unique<btHeightfieldTerrainShape>(n, n, terrain_heights.data(), lo, hi, 1, false);
            // n samples span n - 1 cells: 101 samples over 100 m are 1 m apart. The y factor is 1
            // because the samples already include size.y.
            field->setLocalScaling(btVector3(size.x / float(n - 1), 1, size.z / float(n - 1)));
            // Bullet centres the field on its box; the object's position is the grid's corner.
            offset = Vector3(size.x * 0.5f, (lo + hi) * 0.5f, size.z * 0.5f);
            shape = std::move(field);
            break;
        }
    }
    // Leads from a Bullet shape back to its state.
    shape->setUserPointer(this);
    valid = true;
    return true;
}

// The offset is rotated but not scaled, since build() has already applied the scale. At position
// (10, 0, 0) with offset (1, 0, 0), a half turn about y puts the shape's centre at (9, 0, 0).
btTransform ColliderState::current_frame() const {
    const Transform& t = transform;
    const Quaternion r = t.rotation();
    return btTransform(to_bt(r), to_bt(t.position() + r * offset));
}

// The pose Bullet holds, which can differ from the transform's. It comes from the collider's own
// collision object, or from its body; a collider found in neither falls back to current_frame().
btTransform ColliderState::sim_frame() const {
    if (object_added) return object->getWorldTransform();
    if (body && body->added) {
        if (body->single) return body->body->getWorldTransform();
        // Relies on `solids` and the compound's children having the same order, as the index into
        // one is used for the other.
        for (std::size_t i = 0; i < body->solids.size(); ++i)
            if (body->solids[i] == this)
                return body->body->getWorldTransform() *
                       body->compound->getChildTransform(static_cast<int>(i));
    }
    return current_frame();
}

}  // namespace physics_detail

// --- Collider -------------------------------------------------------------------------------------

Collider::Collider() = default;
// Defined here because the header only forward-declares ColliderState, and the unique_ptr needs
// the complete type to delete it.
Collider::~Collider() = default;

void Collider::set_is_trigger(bool trigger) {
    if (trigger == is_trigger_) return;
    is_trigger_ = trigger;
    mark_changed();
}

// While the object is inactive nothing needs doing: on_activated() checks enabled() when its turn
// comes.
void Collider::on_enabled_changed() {
    if (!physics_ || !in_active_hierarchy()) return;
    if (enabled())
        physics_->impl().add_collider(*this);
    else
        physics_->impl().remove_collider(*this);
}

void Collider::set_center(Vector3 local) {
    center_ = local;
    mark_changed();
}

// Without a state there is no shape to refresh; the new value is simply read when one is built.
void Collider::mark_changed() {
    if (state_ && physics_) physics_->impl().collider_changed(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
    return state_ && state_->body ? &state_->body->owner : nullptr;
}

Bounds Collider::bounds() const {
    // This empty box at the object's position is the answer when there is no usable shape.
    Bounds out(transform().position(), Vector3::zero());
    with_shape(*this, state_.get(), physics_ ? &physics_->impl() : nullptr,
               [&](const ColliderState& s, const btTransform& frame) {
                   btVector3 lo, hi;
                   s.shape->getAabb(frame, lo, hi);
                   out = Bounds::min_max(physics_detail::from_bt(lo), physics_detail::from_bt(hi));
               });
    return out;
}

bool Collider::raycast(const Ray& ray, RaycastHit& hit, float max_distance) {
    hit.clear();
    // Normalising makes the distance come out in metres whatever the length of the given
    // direction, so (0, 0, 5) and (0, 0, 1) give the same hit.
    Vector3 dir = ray.direction.normalized();
    // `hit` is already cleared, so these returns read as a miss. An infinite max_distance passes,
    // NaN does not.
    if (dir == Vector3::zero() || !(max_distance > 0)) return false;
    physics_detail::RayResult r;
    bool found = false;
    with_shape(*this, state_.get(), physics_ ? &physics_->impl() : nullptr,
               [&](const ColliderState& s, const btTransform& frame) {
                   found =
                       physics_detail::PhysicsImpl::cast_collider(s, frame, ray.origin, dir, max_distance, r);
               });
    if (!found) return false;
    hit.point = r.point;
    hit.normal = r.normal;
    hit.distance = r.distance;
    hit.collider = this;
    hit.rigidbody = attached_rigidbody();
    return true;
}

// Works in the collider's own frame, where the shape is centred on the origin and lined up with
// the axes, then maps the result back to the world. Without a usable shape the point comes back
// unchanged.
Vector3 Collider::closest_point(Vector3 point) const {
    Vector3 out = point;
    with_shape(*this, state_.get(), physics_ ? &physics_->impl() : nullptr,
               [&](const ColliderState& s, const btTransform& frame) {
                   using physics_detail::from_bt;
                   using physics_detail::to_bt;
                   Vector3 p = from_bt(frame.inverse() * to_bt(point));
                   Vector3 q = p;
                   switch (s.kind) {
                       case ShapeKind::box:
                           // Clamps each axis by itself: with half extents (1, 1, 1), (3, 0.5, 0)
                           // becomes (1, 0.5, 0), and an inside point stays put.
                           q = Vector3::max(-s.half_extents, Vector3::min(s.half_extents, p));
                           break;
                       case ShapeKind::sphere:
                       case ShapeKind::wheel:
                           // With radius 2, (0, 0, 6) becomes (0, 0, 2). The radius is above 0, so
                           // a point at the centre never reaches the normalisation.
                           if (p.magnitude() > s.radius) q = p.normalized() * s.radius;
                           break;
                       case ShapeKind::capsule: {
                           Vector3 a;
                           // `a` is the nearest point on the core segment; the rest is the sphere
                           // case around it. With axis 1, radius 0.5 and half segment 0.5, (0, 3,
                           // 0) gives a = (0, 0.5, 0) and the result (0, 1, 0).
                           a[s.axis] = std::clamp(p[s.axis], -s.half_segment, s.half_segment);
                           Vector3 d = p - a;
                           if (d.magnitude() > s.radius) q = a + d.normalized() * s.radius;
                           break;
                       }
                       case ShapeKind::mesh:
                       case ShapeKind::terrain:
                           // Leaves only the lambda; `out` still holds the original point.
                           return;
                   }
                   out = from_bt(frame * to_bt(q));
               });
    return out;
}

// Only reports the problem. The component stays attached, and build() refuses it by the same test
// until its values are fixed.
void Collider::on_attached() {
    if (std::string problem = problem_of(*this); !problem.empty())
        log::error(type_name(), " on ", game_object().describe(), ": ", problem,
                   "; it takes no part in the simulation");
}

void Collider::on_activated() {
    // Looked up even for a disabled collider, so that on_enabled_changed() can add it later. In a
    // world without physics this is null, and queries use scratch shapes.
    physics_ = game_object().world().service<PhysicsWorld>();
    if (physics_ && enabled()) physics_->impl().add_collider(*this);
}

void Collider::on_deactivated() {
    if (physics_ && state_) physics_->impl().remove_collider(*this);
}

void Collider::on_removing() {
    if (physics_ && state_) physics_->impl().remove_collider(*this);
}

void Collider::describe(ClassInfo<Collider>& c) {
    c.field("is_trigger", &Collider::is_trigger_).field("center", &Collider::center_, {.unit = "m"});
}

GameObject* RaycastHit::game_object() const {
    Collider* c = collider.get();
    return c ? &c->game_object() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

std::string FieldTraits<RaycastHit>::format(const RaycastHit& h) {
    const GameObject* o = h.game_object();
    return o ? format_float(h.distance) + " m to " + o->name() : "no hit";
}

// Must push exactly two cells, in the order of trace_suffixes(), on a miss too, or the columns of
// the trace would shift.
void FieldTraits<RaycastHit>::trace_cells(const RaycastHit& h, std::vector<std::string>& cells) {
    const GameObject* o = h.game_object();
    cells.push_back(format_float(h.distance));
    cells.push_back(o ? csv_cell(o->name()) : std::string());
}

// --- shapes -----------------------------------------------------------------------------------------

namespace {
// Returns void so that a setter can log and leave in one `return refuse(...)`.
void refuse(const Component& c, const std::string& what) {
    log::error(c.type_name(), " on ", c.game_object().describe(), ": ", what, "; the value is not changed");
}
}  // namespace

// A refused size leaves the old one in place and skips mark_changed(), so the current shape
// carries on.
void BoxCollider::set_size(Vector3 s) {
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) return refuse(*this, "a box collider needs a size above 0");
    size_ = s;
    mark_changed();
}

void BoxCollider::describe(ClassInfo<BoxCollider>& c) {
    c.inherit<Collider>().field("size", &BoxCollider::size_, {.unit = "m"}).validate(box_problem);
}

void SphereCollider::set_radius(float r) {
    if (!(r > 0)) return refuse(*this, "a sphere collider needs a radius above 0");
    radius_ = r;
    mark_changed();
}

void SphereCollider::describe(ClassInfo<SphereCollider>& c) {
    c.inherit<Collider>().field("radius", &SphereCollider::radius_, {.unit = "m"}).validate(sphere_problem);
}

void CapsuleCollider::set_radius(float r) {
    if (!(r > 0)) return refuse(*this, "a capsule collider needs a radius above 0");
    radius_ = r;
    mark_changed();
}

void CapsuleCollider::set_height(float h) {
    if (!(h > 0)) return refuse(*this, "a capsule collider needs a height above 0");
    height_ = h;
    mark_changed();
}

// Refuses a bad axis instead of clamping it: a call with 3 keeps the previous direction.
void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) return refuse(*this, "a capsule's direction is 0 (x), 1 (y) or 2 (z)");
    direction_ = axis;
    mark_changed();
}

void CapsuleCollider::describe(ClassInfo<CapsuleCollider>& c) {
    c.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius_, {.unit = "m"})
        .field("height", &CapsuleCollider::height_, {.unit = "m"})
        .field("direction", &CapsuleCollider::direction_, {.min = 0, .max = 2, .doc = "0 x, 1 y, 2 z"})
        .validate(capsule_problem);
}

const std::shared_ptr<Mesh>& MeshCollider::mesh() const { return mesh_; }

// Null is accepted and leaves the collider without a usable shape. There is no equality test, so
// passing the same mesh again still reports a change.
void MeshCollider::set_mesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    mark_changed();
}

void MeshCollider::set_convex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    mark_changed();
}

void MeshCollider::on_attached() {
    // A mesh already set by code wins over the asset.
    if (mesh_asset_ && !mesh_) mesh_ = mesh_of(mesh_asset_);
    Collider::on_attached();
}

void MeshCollider::describe(ClassInfo<MeshCollider>& c) {
    c.inherit<Collider>().field("mesh", &MeshCollider::mesh_asset_).field("convex", &MeshCollider::convex_);
}

// The three values are checked together before any is stored, so a refused call leaves the old
// terrain whole. set_heights() comes through here with the current resolution, so its list must
// keep the same count: 9 values for a resolution of 3.
bool TerrainCollider::set_data(int resolution, Vector3 size, std::vector<float> heights) {
    if (std::string problem = terrain_problem(resolution, size, heights); !problem.empty()) {
        refuse(*this, problem);
        return false;
    }
    resolution_ = resolution;
    size_ = size;
    heights_ = std::move(heights);
    mark_changed();
    return true;
}

void TerrainCollider::describe(ClassInfo<TerrainCollider>& c) {
    // The field ranges cannot relate one field to another; the validator adds the check that the
    // number of heights matches the resolution.
    c.inherit<Collider>()
        .field("resolution", &TerrainCollider::resolution_,
               {.min = 2, .max = 4097, .doc = "samples along each side"})
        .field("size", &TerrainCollider::size_, {.unit = "m"})
        .field("heights", &TerrainCollider::heights_,
               {.doc = "resolution x resolution values, rows along z, each along x; times size.y"})
        .validate(
            [](const TerrainCollider& t) { return terrain_problem(t.resolution_, t.size_, t.heights_); });
}

}  // namespace engine
