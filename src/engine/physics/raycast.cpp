// Ray casts. Boxes, spheres and capsules are cast exactly here (a ray from inside misses); meshes and
// heightfields go through Bullet's triangle tests with back faces filtered out; the broadphase
// finds the candidates.
#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace physics_detail {

namespace {

// Starting ends for the interval in ray_box, replaced by the first pair of faces the ray crosses.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The part [t0, t1] of the ray (0 <= t0 <= t1 <= max) inside the box lo..hi; false when it misses.
bool clip_to_box(Vector3 o, Vector3 d, Vector3 lo, Vector3 hi, float max, float& t0, float& t1) {
    // The interval starts as the whole ray and each axis can only shrink it, so an origin inside
    // the box keeps t0 = 0. An infinite max is fine for a unit direction: at least one axis then
    // brings t1 down to a finite value.
    t0 = 0;
    t1 = max;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces lies between them for its whole length or not at
        // all. Dividing could give 0 / 0 with the origin on a face, and the NaN would slip through
        // the comparisons below.
        if (std::fabs(d[i]) < 1e-20f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Slab test against a box centred on the origin with half extents h: the ray is inside from the
// last pair of faces it enters to the first it leaves. From (-5, 0, 0) along +x with h = (1, 1,
// 1), the x faces give a = 4 and b = 6, so t = 4 and n = (-1, 0, 0).
bool ray_box(Vector3 o, Vector3 d, Vector3 h, float max, float& t, Vector3& n) {
    if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false;  // inside
    float enter = -kInf, exit = kInf;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-20f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        // Strictly greater, so a ray through an edge takes the normal of the lower axis.
        if (a > enter) enter = a, axis = i;
        exit = std::min(exit, b);
    }
    // A negative enter puts the box behind the origin. A start on a face heading inwards has enter
    // = 0 and still hits.
    if (axis < 0 || enter > exit || enter < 0 || enter > max) return false;
    t = enter;
    n = Vector3();
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// From outside the sphere (the caller checks).
bool ray_sphere(Vector3 o, Vector3 d, Vector3 c, float r, float max, float& t, Vector3& n) {
    // d must have unit length, which drops the leading factor from the quadratic; the smaller root
    // is the near side. With m = (-5, 0, 0), d = +x and r = 2: b = -5, k = 21, disc = 4, so the
    // hit is at 5 - 2 = 3.
    const Vector3 m = o - c;
    const float b = Vector3::dot(m, d);
    const float k = m.sqr_magnitude() - r * r;
    if (k > 0 && b > 0) return false;
    const float disc = b * b - k;
    if (disc < 0) return false;
    // Rounding can put a start on the surface slightly past it; the clamp turns the small negative
    // distance into 0.
    const float hit = std::max(0.0f, -b - std::sqrt(disc));
    if (hit > max) return false;
    t = hit;
    n = (m + d * hit) / r;
    return true;
}

// The capsule is centred on the origin along the given axis, with half the length of its straight
// part in half. The side and both caps are cast separately and the nearest hit wins, which also
// discards the parts of the cap spheres buried inside the cylinder: the ray meets the outer
// surface first.
bool ray_capsule(Vector3 o, Vector3 d, int axis, float half, float r, float max, float& t, Vector3& n) {
    Vector3 on_axis;
    on_axis[axis] = std::clamp(o[axis], -half, half);
    if ((o - on_axis).sqr_magnitude() < r * r) return false;  // inside
    bool found = false;
    float best = max;
    Vector3 best_n;
    // The side.
    Vector3 op = o, dp = d;
    // Dropping the axis component reduces the side to a circle in 2D. dp is then no longer of unit
    // length, so its squared length a stays in the quadratic, and a ray along the axis (a near 0)
    // is left to the caps.
    op[axis] = 0;
    dp[axis] = 0;
    const float a = dp.sqr_magnitude();
    if (a > 1e-20f) {
        const float b = Vector3::dot(op, dp);
        const float disc = b * b - a * (op.sqr_magnitude() - r * r);
        if (disc >= 0) {
            const float hit = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + d[axis] * hit;
            // The cylinder is infinite in the quadratic, so a hit beyond the straight part is
            // rejected here and left to the caps.
            if (hit >= 0 && hit <= best && std::fabs(along) <= half) {
                found = true;
                best = hit;
                best_n = (op + dp * hit) / r;
            }
        }
    }
    // The caps.
    for (float s : {-half, half}) {
        Vector3 c;
        c[axis] = s;
        float hit;
        Vector3 hn;
        if (ray_sphere(o, d, c, r, best, hit, hn) && (!found || hit < best)) {
            found = true;
            best = hit;
            best_n = hn;
        }
    }
    if (!found) return false;
    t = best;
    n = best_n;
    return true;
}

// Keeps the nearest front-face hit of one cast. The unflipped normal is the triangle's own.
struct FrontFaceHit final : btTriangleRaycastCallback {
    FrontFaceHit(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces | kF_KeepUnflippedNormal) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        found = true;
        hit_normal = normal;
        // Bullet takes the returned fraction as the new limit, so later triangles report only when
        // nearer and the last report is the nearest.
        return fraction;
    }
    bool found = false;
    btVector3 hit_normal;
};

bool ray_triangles(const ColliderState& c, Vector3 o, Vector3 d, float max, float& t, Vector3& n) {
    // performRaycast needs triangles, so a mesh collider with hull set is cast against its
    // ray_mesh instead of its shape.
    const btCollisionShape* shape = c.kind == ShapeKind::mesh && c.hull
                                        ? static_cast<const btCollisionShape*>(c.ray_mesh.get())
                                        : c.shape.get();
    btVector3 lo, hi;
    btTransform identity;
    identity.setIdentity();
    shape->getAabb(identity, lo, hi);
    // Widened, so that faces on the box itself (a flat field, a cube's sides) lie inside the cast.
    const btScalar pad = std::max(btScalar(0.01), (hi - lo).length() * btScalar(1e-4));
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
    float t0, t1;
    if (!clip_to_box(o, d, from_bt(lo), from_bt(hi), max, t0, t1)) return false;
    // Casting only across the shape's box keeps the hit fraction precise on long rays.
    const btVector3 from = to_bt(o + d * t0), to = to_bt(o + d * t1);
    FrontFaceHit cb(from, to);
    if (c.kind == ShapeKind::terrain)
        static_cast<const btHeightfieldTerrainShape*>(shape)->performRaycast(&cb, from, to);
    else
        const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape))
            ->performRaycast(&cb, from, to);
    if (!cb.found) return false;
    // The fraction runs over the clipped segment, not the whole ray: with t0 = 40, t1 = 60 and a
    // fraction of 0.25 the distance is 45.
    t = t0 + cb.m_hitFraction * (t1 - t0);
    n = from_bt(cb.hit_normal).normalized();
    return t <= max;
}

// Turns the broadphase's candidate boxes into exact casts. With a result list it collects every
// hit; without one it keeps the nearest and shortens the limit as it goes.
struct BroadphaseRay final : btBroadphaseRayCallback {
    BroadphaseRay(const RayQuery& query, float length, std::vector<RayResult>* every)
        : q(query), limit(length), all(every) {}

    // Returns true even after a hit, because a box met later can hold a nearer one.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* e = static_cast<const Entry*>(object->getUserPointer());
        if (!e) return true;
        if (e->is_body) {
            const BodyState& b = *e->body;
            if (&b == q.exclude) return true;
            // One body entry stands for all its solids. Child i of the compound must belong to
            // solids[i], or a solid would be cast at another one's pose.
            for (std::size_t i = 0; i < b.solids.size(); ++i)
                test(*b.solids[i], b.single ? object->getWorldTransform()
                                            : object->getWorldTransform() *
                                                  b.compound->getChildTransform(static_cast<int>(i)));
            return true;
        }
        const ColliderState& c = *e->collider;
        if (q.exclude && c.body == q.exclude) return true;
        if (c.is_trigger() && !q.triggers) return true;
        test(c, object->getWorldTransform());
        return true;
    }

    void test(const ColliderState& c, const btTransform& frame) {
        // The shift needs a layer in 0..31.
        if (!((q.mask >> c.layer) & 1u) || !c.valid) return;
        RayResult r;
        if (!PhysicsImpl::cast_collider(c, frame, q.origin, q.direction, limit, r)) return;
        if (all) {
            all->push_back(r);
            return;
        }
        // Equal distances go to the lower serial, so the winner does not depend on the order in
        // which the broadphase visits the boxes.
        if (!found || r.distance < best.distance ||
            (r.distance == best.distance && r.collider->serial < best.collider->serial)) {
            best = r;
            found = true;
            limit = r.distance;
        }
    }

    const RayQuery& q;
    float limit;
    std::vector<RayResult>* all;
    RayResult best;
    bool found = false;
};

}  // namespace

// Casts in the collider's own space, where the shape tests expect it. The frame only rotates and
// moves, so a distance found there holds in world space too. dir must have unit length.
bool PhysicsImpl::cast_collider(const ColliderState& c, const btTransform& frame, Vector3 origin, Vector3 dir,
                                float max_distance, RayResult& out) {
    if (!c.valid || !c.shape) return false;
    const btTransform inv = frame.inverse();
    const Vector3 o = from_bt(inv * to_bt(origin));
    // The basis alone, since a direction must not pick up the frame's translation.
    const Vector3 d = from_bt(inv.getBasis() * to_bt(dir));
    float t = 0;
    Vector3 n;
    bool hit = false;
    switch (c.kind) {
        case ShapeKind::box:
            hit = ray_box(o, d, c.half_extents, max_distance, t, n);
            break;
        case ShapeKind::sphere:
        case ShapeKind::wheel:
            // ray_sphere expects a start outside; a start exactly on the surface passes.
            hit = o.sqr_magnitude() >= c.radius * c.radius &&
                  ray_sphere(o, d, Vector3(), c.radius, max_distance, t, n);
            break;
        case ShapeKind::capsule:
            hit = ray_capsule(o, d, c.axis, c.half_segment, c.radius, max_distance, t, n);
            break;
        case ShapeKind::mesh:
        case ShapeKind::terrain:
            hit = ray_triangles(c, o, d, max_distance, t, n);
            break;
    }
    if (!hit) return false;
    out.collider = const_cast<ColliderState*>(&c);
    out.distance = t;
    out.point = origin + dir * t;
    out.normal = from_bt(frame.getBasis() * to_bt(n)).normalized();
    return true;
}

namespace {

// How far the ray can meet anything: the end of the broadphase's box along it (an infinite ray
// becomes finite). False when it misses that box.
bool ray_length(btBroadphaseInterface& broadphase, const RayQuery& q, float& length) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 margin(1, 1, 1);
    float t0, t1;
    // The margin keeps colliders at the very edge inside the range. An infinite ray from x = -10
    // along +x, with a box from -5 to 5, leaves the widened box at x = 6, so length = 16.
    if (!clip_to_box(q.origin, q.direction, from_bt(lo - margin), from_bt(hi + margin), q.max_distance, t0,
                     t1))
        return false;
    length = t1;
    return true;
}

// Fills in what Bullet's box test reads from the callback before the traversal starts: the inverse
// direction, its signs and the length. A zero component gets a huge inverse in place of a division
// by zero.
void run(btBroadphaseInterface& broadphase, const RayQuery& q, float length, BroadphaseRay& cb) {
    const btVector3 dir = to_bt(q.direction);
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
    }
    cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0;
    cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0;
    cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0;
    cb.m_lambda_max = length;
    broadphase.rayTest(to_bt(q.origin), to_bt(q.origin + q.direction * length), cb);
}

}  // namespace

bool PhysicsImpl::raycast(const RayQuery& q, RayResult& best) {
    // Both calls must come before the broadphase is read, because ray_length and the traversal
    // work from its boxes.
    flush();
    refresh_aabbs();
    float length = 0;
    if (!ray_length(*broadphase, q, length)) return false;
    BroadphaseRay cb(q, length, nullptr);
    run(*broadphase, q, length, cb);
    if (!cb.found) return false;
    best = cb.best;
    return true;
}

// Appends to out and then sorts the whole list, so callers pass it in empty. The limit stays at
// the full length throughout, as farther hits count too.
void PhysicsImpl::raycast_all(const RayQuery& q, std::vector<RayResult>& out) {
    flush();
    refresh_aabbs();
    float length = 0;
    if (!ray_length(*broadphase, q, length)) return;
    BroadphaseRay cb(q, length, &out);
    run(*broadphase, q, length, cb);
    std::sort(out.begin(), out.end(), [](const RayResult& a, const RayResult& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial < b.collider->serial;
    });
}

// The rigidbody is null for a collider without a body.
void PhysicsImpl::fill_hit(const RayResult& r, RaycastHit& hit) const {
    hit.point = r.point;
    hit.normal = r.normal;
    hit.distance = r.distance;
    hit.collider = &r.collider->owner;
    hit.rigidbody = r.collider->body ? &r.collider->body->owner : nullptr;
}

}  // namespace physics_detail

namespace {
// Returns false for a query that cannot hit: a zero direction, or a max_distance that is zero,
// negative or NaN.
bool make_query(const Ray& ray, float max_distance, std::uint32_t mask, bool triggers,
                physics_detail::RayQuery& q) {
    q.origin = ray.origin;
    q.direction = ray.direction.normalized();
    q.max_distance = max_distance;
    q.mask = mask;
    q.triggers = triggers;
    return q.direction != Vector3::zero() && max_distance > 0;
}
}  // namespace

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float max_distance, std::uint32_t layer_mask) {
    // Cleared first, so that both early returns leave no stale hit behind.
    hit.clear();
    physics_detail::RayQuery q;
    if (!make_query(ray, max_distance, layer_mask, impl_->queries_hit_triggers, q)) return false;
    physics_detail::RayResult r;
    if (!impl_->raycast(q, r)) return false;
    impl_->fill_hit(r, hit);
    return true;
}

// An unusable ray gives an empty list, the same as a miss.
std::vector<RaycastHit> PhysicsWorld::raycast_all(const Ray& ray, float max_distance,
                                                  std::uint32_t layer_mask) {
    std::vector<RaycastHit> out;
    physics_detail::RayQuery q;
    if (!make_query(ray, max_distance, layer_mask, impl_->queries_hit_triggers, q)) return out;
    std::vector<physics_detail::RayResult> results;
    impl_->raycast_all(q, results);
    out.resize(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) impl_->fill_hit(results[i], out[i]);
    return out;
}

}  // namespace engine
