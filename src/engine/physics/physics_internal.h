// Inside the physics service: the Bullet objects behind bodies, colliders and joints. Only the
// physics sources include this header, so nobody else compiles Bullet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine::physics_detail {

inline btVector3 to_bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion from_bt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform frame(Vector3 position, Quaternion rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

struct BodyState;
struct ColliderState;

// What each Bullet collision object's user pointer names; the broadphase filter reads it.
struct Entry {
    BodyState* body = nullptr;          // the body it is, or the body a trigger follows
    ColliderState* collider = nullptr;  // a collider's own object (static, or a trigger)
    bool is_body = false;
    bool trigger = false;
    bool dynamic = false;  // a body that is not kinematic
    bool no_solids = false;
    std::uint32_t layers = 0;    // layers of its colliders
    std::uint32_t collides = 0;  // layers those collide with
};

enum class ShapeKind { box, sphere, capsule, mesh, terrain, wheel };
ShapeKind shape_kind_of(const Collider& c);

struct ColliderState {
    ColliderState(Collider& c, ShapeKind k);
    ~ColliderState();
    ColliderState(const ColliderState&) = delete;
    ColliderState& operator=(const ColliderState&) = delete;

    Collider& owner;
    // The owner's object and transform, read every step (an object keeps its transform for life).
    GameObject& game_object;
    Transform& transform;
    bool gone = false;  // removed; leaves the list at the next tidy
    ShapeKind kind;
    std::uint64_t serial;  // the owner's creation order: stable keys for pairs and ties

    // --- the shape ---
    // Builds the shape from the owner's values; false (no shape) when they are unusable.
    bool build(bool as_hull);
    bool valid = false;
    bool hull = false;                        // a mesh built as its convex hull
    std::unique_ptr<btCollisionShape> shape;  // user pointer: this state
    Vector3 half_extents;                     // box (scaled)
    float radius = 0;                         // sphere, capsule, wheel (scaled)
    float half_segment = 0;                   // capsule: half the distance between the cap centres
    int axis = 1;                             // capsule
    std::vector<float> mesh_vertices;         // scaled, x y z
    std::vector<int> mesh_indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_array;
    std::unique_ptr<btBvhTriangleMeshShape> ray_mesh;  // what rays test on a mesh
    const Mesh* mesh_seen = nullptr;
    std::uint64_t mesh_version = 0;
    std::vector<float> terrain_heights;  // metres
    // From the object's pose to the shape's frame, in the object's own (unscaled) axes.
    Vector3 offset;

    bool is_trigger() const { return kind == ShapeKind::wheel || owner.is_trigger(); }
    // The shape's frame where the owner's object is now.
    btTransform current_frame() const;
    // The shape's frame as the simulation has it.
    btTransform sim_frame() const;

    // --- where it is in the simulation ---
    bool needs_build = true;
    bool needs_attach = true;
    int layer = 0;
    BodyState* body = nullptr;                  // a solid child of it, or a trigger following it
    std::unique_ptr<btCollisionObject> object;  // own object: static, or a trigger
    bool object_added = false;
    Entry entry;
    Vector3 last_position;
    Quaternion last_rotation;
    // A trigger riding on a body: where this step began, and whether its box in the broadphase
    // is older than where the step left it.
    btTransform stepped_from = btTransform::getIdentity();
    bool aabb_stale = true;
    bool logged_hull = false;
};

struct BodyState {
    explicit BodyState(Rigidbody& b);
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;

    Rigidbody& owner;
    Transform& transform;  // the owner's, read every step
    bool gone = false;     // removed; leaves the list at the next tidy
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderState*> solids;     // in child order
    std::vector<ColliderState*> followers;  // triggers moving with it
    std::vector<bool> child_moves;          // solid i sits on another object than the body's
    bool single = false;                    // the shape is solids[0]'s own
    bool added = false;
    bool needs_rebuild = true;
    Entry entry;
    Vector3 com;  // centre of mass offset the body was built with
    Vector3 pre_velocity, pre_angular_velocity;
    Vector3 written_position;
    Quaternion written_rotation;
    // The simulation's frame that last wrote the object's pose, and the transform's version just
    // after: while neither changes, writing the pose again would give the same values.
    btTransform written_frame = btTransform::getIdentity();
    std::uint64_t written_version = 0;
    bool written = false;
    btVector3 pre_origin;
    // The object's pose before this step and where a move sends it (kept for riding triggers).
    btTransform object_now = btTransform::getIdentity();
    btTransform object_target = btTransform::getIdentity();
    // Where this step began, and whether the body's box in the broadphase is older than where the
    // step left it (Bullet boxes bodies before it moves them).
    btTransform stepped_from = btTransform::getIdentity();
    bool aabb_stale = true;
    int grounded_wheels = 0;

    // The body's frame (centre of mass) for an object pose.
    btTransform frame_for(Vector3 position, Quaternion rotation) const {
        return btTransform(to_bt(rotation), to_bt(position + rotation * com));
    }
};

struct JointState {
    explicit JointState(HingeJoint& j) : owner(j) {}
    HingeJoint& owner;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    bool needs_build = true;
    // Where the hinge sits on the connected body (its own axes, unscaled) or in the world, fixed
    // when the joint is first made so later rebuilds keep it.
    bool has_connection = false;
    Handle connected;
    Vector3 connected_anchor;
    Vector3 connected_axis;
};

// One touching pair of colliders, keyed by their serials (a < b).
struct Touch {
    std::uint64_t a = 0, b = 0;
    ColliderState* ca = nullptr;
    ColliderState* cb = nullptr;
    const btPersistentManifold* manifold = nullptr;
    bool a_is_body0 = true;
    bool trigger = false;
};

struct RayResult {
    ColliderState* collider = nullptr;
    float distance = 0;
    Vector3 point, normal;
};

struct RayQuery {
    Vector3 origin;
    Vector3 direction;  // unit
    float max_distance = 0;
    std::uint32_t mask = ~0u;
    bool triggers = true;
    const BodyState* exclude = nullptr;
};

class Dispatcher;
class PairFilter;

// Bullet's dynamics world, with its list of moving bodies indexed: Bullet finds a body to remove by
// a linear search, which makes removing many bodies quadratic. Removal here takes the same steps
// (the last body takes the removed one's place), so the list, and the simulation, stay as Bullet
// would leave them.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    // Empties the world in one pass, as if every object had been removed (constraints must be gone
    // already): no broadphase tree walk or pair search per object.
    void dismantle();
    // Whether `m` is one of this step's speculative contacts: a fast body's sweep met a collider
    // within the step, and the solver stops it there, short of the surface.
    bool predictive(const btPersistentManifold* m) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == m) return true;
        return false;
    }

  private:
    void note_added(btRigidBody* body, int size_before);
    std::unordered_map<const btRigidBody*, int> moving_;  // index in m_nonStaticRigidBodies
};

struct PhysicsImpl {
    PhysicsImpl();
    ~PhysicsImpl();
    PhysicsImpl(const PhysicsImpl&) = delete;
    PhysicsImpl& operator=(const PhysicsImpl&) = delete;

    // --- components come and go ---
    void add_body(Rigidbody& b);
    void remove_body(Rigidbody& b);
    void body_changed(Rigidbody& b);
    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void collider_changed(Collider& c);
    void add_joint(HingeJoint& j);
    void remove_joint(HingeJoint& j);
    void joint_changed(HingeJoint& j);
    void set_constraints(Rigidbody& b);

    // The world is going: everything leaves the simulation at once.
    void dismantle();

    // --- the step ---
    void flush();
    void step(World& world, float dt);
    void layers_changed(int a, int b);

    // --- queries ---
    bool raycast(const RayQuery& q, RayResult& best);
    void raycast_all(const RayQuery& q, std::vector<RayResult>& out);
    static bool cast_collider(const ColliderState& c, const btTransform& frame, Vector3 origin, Vector3 dir,
                              float max_distance, RayResult& out);
    void fill_hit(const RayResult& r, RaycastHit& hit) const;

    bool pair_allowed(const Entry& a, const Entry& b) const;
    bool layers_collide(int a, int b) const { return (rows[std::size_t(a)] >> b) & 1u; }

    // Set while a world is alive; Bullet's child-shape filters are plain functions.
    static inline PhysicsImpl* current = nullptr;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<PairFilter> filter;

    std::array<std::uint32_t, 32> rows;  // bit j of rows[i]: layers i and j collide
    Vector3 gravity{0, -9.81f, 0};
    bool queries_hit_triggers = true;

    // In the order they came; removed ones stay (marked gone) until tidy() drops them in one pass.
    std::vector<BodyState*> bodies;
    std::vector<std::pair<int, BodyState*>> write_order;  // bodies by depth in the hierarchy
    std::vector<ColliderState*> colliders;
    std::vector<std::unique_ptr<BodyState>> gone_bodies;
    std::vector<std::unique_ptr<ColliderState>> gone_colliders;
    void tidy();
    std::vector<JointState*> joints;
    std::vector<WheelCollider*> wheels;
    bool pending = false;
    bool aabbs_stale = false;
    bool dismantled = false;  // the world is going; see dismantle()

    std::vector<Touch> touching;  // at the end of the last step, sorted
    std::vector<Touch> scratch;
    std::vector<std::uint64_t> removed;  // colliders that left since then

  private:
    void settle(ColliderState& c);
    void detach(ColliderState& c);
    void take_out(BodyState& b);
    void rebuild(BodyState& b);
    void add_own_object(ColliderState& c);
    void remove_own_object(ColliderState& c);
    void readd(Entry& e);
    void fill_entry(ColliderState& c);
    BodyState* body_for(const ColliderState& c) const;
    void build_joint(JointState& j);
    void drop_constraint(JointState& j);
    void drop_joints_of(const BodyState& b);
    void before_step(float dt);
    void after_step(float dt);
    void wheels_before(float dt);
    void wheels_after(float dt);
    void deliver_events(World& world);
    void refresh_aabbs();
    ColliderState* collider_of(const btCollisionObject* o, int index) const;
};

}  // namespace engine::physics_detail
