/*
 * Keeps a Bullet world in step with the game's bodies, colliders and hinge joints, runs it and
 * reports what touched. Changes made between steps mark state and set `pending`; flush() turns
 * them into Bullet objects, colliders first, then bodies, then joints, since each stage uses what
 * the one before it settled. A step copies poses and forces into Bullet, adds wheel forces,
 * simulates, writes poses and velocities back, and compares the touching pairs with those of the
 * step before to send events. Layer rules live in `rows`, which the broadphase filter applies
 * through the Entry behind a Bullet object.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/log.h"
#include "engine/core/mesh.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {
namespace physics_detail {

namespace {

// Gives null for a null object and for one without a user pointer, so callers must test the
// result.
const Entry* entry_of(const btCollisionObject* o) {
    return o ? static_cast<const Entry*>(o->getUserPointer()) : nullptr;
}

// Colliders of one body on different layers: Bullet asks about each child shape pair.
bool child_shapes_meet(const btCollisionShape* a, const btCollisionShape* b) {
    const PhysicsImpl* impl = PhysicsImpl::current;
    auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
    // A shape that carries no ColliderState is let through. The test on whole bodies passes when
    // just one of their layers may meet the other side, so this finer check is still needed: for
    // children on layers 2 and 5, with 2 ignored and 5 not, only the child on 5 collides.
    if (!impl || !ca || !cb) return true;
    return impl->layers_collide(ca->layer, cb->layer);
}

// Removes the first match and keeps the order of the rest; a pointer that is not in the list
// changes nothing.
template <class T>
void erase_one(std::vector<T*>& v, const T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

template <class T>
bool contains(const std::vector<T*>& v, const T* p) {
    return std::find(v.begin(), v.end(), p) != v.end();
}

// Allows 1e-6 of rounding per matrix element and a micrometre of offset (1e-6 squared is 1e-12).
// rebuild() uses it to decide whether a lone collider's shape can be the body's shape without a
// compound around it.
bool near_identity(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f) return false;
    return t.getOrigin().length2() < 1e-12f;
}

// Bit for bit: a body that Bullet left exactly where it was.
bool same_bits(const btTransform& a, const btTransform& b) {
    auto same = [](const btVector3& x, const btVector3& y) {
        // Compares three of the four scalars a btVector3 stores, since the fourth is padding that
        // need not match. A byte compare tells 0.0 from -0.0, which at worst costs a needless pose
        // write.
        return std::memcmp(&x.x(), &y.x(), 3 * sizeof(btScalar)) == 0;
    };
    return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
           same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

// Looser than same_bits(): frames worked out again from transforms carry rounding, and a
// difference under 1e-6 in the origin or a matrix row is not worth a compound update.
bool same_frame(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-12f) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > 1e-12f) return false;
    return true;
}

// Gives 0 for a frozen axis and 1 for a free one. Bullet scales the velocity changes it applies by
// this factor, so with x and z frozen the result (0, 1, 0) leaves it only y.
btVector3 freeze_factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                        RigidbodyConstraints z) {
    return btVector3(has_all(c, x) ? 0.0f : 1.0f, has_all(c, y) ? 0.0f : 1.0f, has_all(c, z) ? 0.0f : 1.0f);
}

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

// Our broadphase filter has already decided which pairs meet; here only bodies linked by a joint
// stay apart.
class Dispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // build_joint() adds its constraint with collisions between the linked bodies switched off,
    // and Bullet keeps that on the bodies themselves, so both are asked. Activity plays no part
    // here, unlike in Bullet's own version, which also refuses a pair when both objects are
    // inactive.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

// Bullet asks this when two boxes begin to overlap and then keeps the pair, so changing an Entry
// or the layer rows does not affect pairs it already knows. That is what readd() is for: taking an
// object out and putting it back makes Bullet ask again.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsImpl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = entry_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* b = entry_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Objects without an Entry fall back to Bullet's usual group and mask test, which must
        // pass both ways.
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        return impl_.pair_allowed(*a, *b);
    }

  private:
    const PhysicsImpl& impl_;
};

// --- the dynamics world ----------------------------------------------------------------------------

void DynamicsWorld::note_added(btRigidBody* body, int size_before) {
    // Bullet leaves a static body off the moving list, so an index is recorded only when the list
    // grew. The new body then sits at the old size: with three bodies before, its index is 3.
    if (m_nonStaticRigidBodies.size() > size_before) moving_[body] = size_before;
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    note_added(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    note_added(body, before);
}

// The indexed path gives the result of Bullet's own search and swap: taking B out of [A, B, C, D]
// leaves [A, D, C], and D's index changes from 3 to 1. The stored index is checked against the
// list before it is used; if it does not fit, the linear search takes over. Either way the body
// then leaves the collision world through the base class.
void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    auto it = moving_.find(body);
    if (it != moving_.end() && it->second < m_nonStaticRigidBodies.size() &&
        m_nonStaticRigidBodies[it->second] == body) {
        const int index = it->second;
        const int last = m_nonStaticRigidBodies.size() - 1;
        moving_.erase(it);
        if (index != last) {
            m_nonStaticRigidBodies.swap(index, last);
            moving_[m_nonStaticRigidBodies[index]] = index;
        }
        m_nonStaticRigidBodies.pop_back();
    } else {
        if (it != moving_.end()) moving_.erase(it);
        m_nonStaticRigidBodies.remove(body);
    }
    btCollisionWorld::removeCollisionObject(body);
}

// Frees the broadphase's nodes and proxies directly through Bullet's allocator, which made them,
// instead of removing objects one at a time. The handle and array index on each object are then
// reset, so the objects no longer point at a freed proxy. The cast to btDbvtBroadphase must match
// what the PhysicsImpl constructor creates.
void DynamicsWorld::dismantle() {
    // The pairs' collision algorithms (and their manifolds) go back to the dispatcher first.
    btOverlappingPairCache* pairs = getBroadphase()->getOverlappingPairCache();
    btBroadphasePairArray& list = pairs->getOverlappingPairArray();
    for (int i = 0; i < list.size(); ++i) pairs->cleanOverlappingPair(list[i], m_dispatcher1);
    // Then the broadphase trees, node by node without recursion, and the proxies they held.
    auto* broadphase = static_cast<btDbvtBroadphase*>(getBroadphase());
    std::vector<btDbvtNode*> open;
    for (btDbvt& tree : broadphase->m_sets) {
        if (tree.m_root) open.push_back(tree.m_root);
        while (!open.empty()) {
            btDbvtNode* node = open.back();
            open.pop_back();
            // Only internal nodes have children; a leaf keeps its proxy pointer in the same
            // storage. The children are read before the node is freed.
            if (node->isinternal()) {
                open.push_back(node->childs[0]);
                open.push_back(node->childs[1]);
            }
            btAlignedFree(node);
        }
        // clear() would walk from m_root and free the nodes a second time, so the root is dropped
        // first.
        tree.m_root = nullptr;
        tree.m_leaves = 0;
        tree.clear();
    }
    for (btDbvtProxy*& stage : broadphase->m_stageRoots) stage = nullptr;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) btAlignedFree(proxy);
        o->setBroadphaseHandle(nullptr);
        o->setWorldArrayIndex(-1);
    }
    m_collisionObjects.clear();
    m_nonStaticRigidBodies.clear();
    moving_.clear();
}

// --- set-up ---------------------------------------------------------------------------------------

BodyState::BodyState(Rigidbody& b) : owner(b), transform(b.transform()) {
    // The entry names its own body, which lets pair_allowed() recognise a trigger riding on that
    // body.
    entry.body = this;
    entry.is_body = true;
}
BodyState::~BodyState() = default;

// The world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so these
// are made first and, as members declared earlier, destroyed after it. With every bit of `rows`
// set, all layers start out meeting each other. Bullet's child shape callbacks are globals without
// a user argument, so they reach this object through `current`, which names the PhysicsImpl made
// last.
PhysicsImpl::PhysicsImpl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(to_bt(gravity));
    // Static colliders are refreshed when they move; only moving objects are updated every step.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    rows.fill(~0u);
    current = this;
    gCompoundChildShapePairCallback = child_shapes_meet;
    gCompoundCompoundChildShapePairCallback = child_shapes_meet;
}

// The filter is declared after the world and so dies before it; unhooking it here keeps Bullet
// from calling a dead filter while the world goes. Constraints leave before the bodies they point
// to. The globals are cleared only if they still belong to this object, so a newer PhysicsImpl
// keeps its own.
PhysicsImpl::~PhysicsImpl() {
    // Components normally leave before the service; whatever is left goes out of Bullet first.
    tidy();
    for (JointState* j : joints) drop_constraint(*j);
    for (BodyState* b : bodies)
        if (b->added) world->removeRigidBody(b->body.get());
    for (ColliderState* c : colliders)
        if (c->object_added) world->removeCollisionObject(c->object.get());
    world->getPairCache()->setOverlapFilterCallback(nullptr);
    if (current == this) {
        current = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

// Constraints go first, as DynamicsWorld::dismantle() requires, then the rest in one pass. The
// added flags are cleared so that later remove_body() and remove_collider() calls do not take
// objects out of Bullet again, and `dismantled` makes those calls free their state at once. With
// `touching` emptied, these pairs get no end events.
void PhysicsImpl::dismantle() {
    tidy();
    for (JointState* j : joints) {
        drop_constraint(*j);
        j->needs_build = false;
    }
    static_cast<DynamicsWorld&>(*world).dismantle();
    for (BodyState* b : bodies) b->added = false;
    for (ColliderState* c : colliders) c->object_added = false;
    // Their components remove them one by one from now on, with nothing left to undo in Bullet.
    bodies.clear();
    colliders.clear();
    touching.clear();
    scratch.clear();
    removed.clear();
    dismantled = true;
}

// Decides from the two entries alone. One direction of the layer test is enough because `rows` is
// kept symmetric. A body with colliders on layers 2 and 5 has `layers` 36 (4 + 32), and one bit
// shared with the other side's `collides` lets the pair through. Two solids also need a dynamic
// body between them, so kinematic against static is refused, while a trigger riding on a kinematic
// body still meets static colliders.
bool PhysicsImpl::pair_allowed(const Entry& a, const Entry& b) const {
    if (a.body && a.body == b.body) return false;  // colliders of one body never meet
    if (!a.body && !b.body) return false;          // nor do two static ones
    if ((a.is_body && a.no_solids) || (b.is_body && b.no_solids)) return false;
    if ((a.layers & b.collides) == 0) return false;
    if (!a.trigger && !b.trigger) return a.dynamic || b.dynamic;
    return true;
}

// --- bodies ---------------------------------------------------------------------------------------

void PhysicsImpl::add_body(Rigidbody& rb) {
    // Only a shell is made here: the body stays out of Bullet's world until flush() has settled
    // its colliders and rebuild() gives it shape, mass and pose. rb.state_ owns the state;
    // `bodies` holds a plain pointer to it.
    auto st = std::make_unique<BodyState>(rb);
    BodyState& b = *st;
    rb.state_ = std::move(st);
    b.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, b.empty.get(), btVector3(0, 0, 0));
    info.m_linearSleepingThreshold = 0;
    info.m_angularSleepingThreshold = 0;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.entry);
    // A body that does not fall asleep needs no waking when game code sets its velocity, applies a
    // force or moves what it rests on. Stillness is counted separately, in after_step().
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    // Without this flag Bullet would give the body the world's gravity on adding it; before_step()
    // sets gravity per body from use_gravity_ instead.
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    bodies.push_back(&b);
    // Colliders on the object and below may belong to it now.
    for (Collider* c : rb.game_object().get_components_in_children<Collider>())
        if (c->state_) c->state_->needs_attach = true;
    b.needs_rebuild = true;
    pending = true;
}

// Joints go first because their constraints point at the Bullet body. The colliders live on: each
// is marked so that the next flush() attaches it to another body up the hierarchy or makes it
// static. Followers also lose their own Bullet object, whose flags were set for riding on a body.
// Unless the world is going, the state is only marked gone and parked, which avoids a linear erase
// per removal.
void PhysicsImpl::remove_body(Rigidbody& rb) {
    BodyState& b = *rb.state_;
    drop_joints_of(b);
    if (b.added) world->removeRigidBody(b.body.get());
    b.added = false;
    for (ColliderState* c : b.solids) {
        c->body = nullptr;
        c->needs_attach = true;
    }
    for (ColliderState* c : b.followers) {
        remove_own_object(*c);
        c->body = nullptr;
        c->needs_attach = true;
    }
    if (dismantled) {
        erase_one(bodies, &b);  // empty but for anything added since
        rb.state_.reset();
        return;
    }
    b.gone = true;
    gone_bodies.push_back(std::move(rb.state_));
    // With 200 entries in `bodies` the limit is 64 + 100, so the 165th parked state starts a
    // sweep. This bounds the parked memory even when no step runs.
    if (gone_bodies.size() > 64 + bodies.size() / 2) tidy();
    pending = true;
}

void PhysicsImpl::tidy() {
    // One pass, keeping the order: the order bodies and colliders are handed to Bullet is the
    // simulation's.
    if (!gone_bodies.empty()) {
        // The list is swept before the states are freed: the predicate reads `gone` through
        // pointers that gone_bodies still keeps alive.
        std::erase_if(bodies, [](const BodyState* b) { return b->gone; });
        gone_bodies.clear();
    }
    if (!gone_colliders.empty()) {
        std::erase_if(colliders, [](const ColliderState* c) { return c->gone; });
        gone_colliders.clear();
    }
}

// The body leaves Bullet at once but returns only in flush(), so several changes between two steps
// cost a single rebuild.
void PhysicsImpl::body_changed(Rigidbody& rb) {
    BodyState& b = *rb.state_;
    take_out(b);
    b.needs_rebuild = true;
    // A mesh on a body that turns dynamic collides as its hull from then on.
    for (ColliderState* c : b.solids) c->needs_attach = true;
    pending = true;
}

// The body goes back to the empty shape before the compound is freed, or Bullet would be left with
// a dangling pointer. This also releases a collider's shape that the body was using directly, so a
// caller may then replace it. flush() puts the body back, so a caller outside flush() that wants
// it back must set `pending`.
void PhysicsImpl::take_out(BodyState& b) {
    if (b.added) world->removeRigidBody(b.body.get());
    b.added = false;
    b.body->setCollisionShape(b.empty.get());
    b.compound.reset();
    b.single = false;
}

// Sets up shape, flags, mass, sweep, pose, velocity and entry from the owner's current values and
// adds the body to the world last. Bullet files a body by its flags and boxes it by its shape and
// pose on entry, and the pair filter reads the Entry, so all of them must be final by then.
void PhysicsImpl::rebuild(BodyState& b) {
    take_out(b);
    Rigidbody& rb = b.owner;
    // Sorting by serial makes the child order independent of the order in which colliders were
    // attached. collider_of() relies on child i of the compound being solids[i].
    std::sort(b.solids.begin(), b.solids.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
    const Transform& t = rb.transform();
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    b.com = rb.center_of_mass_;
    const btTransform body_frame = b.frame_for(pos, rot);
    const btTransform to_body = body_frame.inverse();

    btCollisionShape* shape = b.empty.get();
    const std::size_t n = b.solids.size();
    b.child_moves.assign(n, false);
    std::uint32_t layers = 0, collides = 0;
    if (n > 0) {
        std::vector<btTransform> locals(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Child frames are relative to the centre of mass, not to the object's origin: with
            // com (0, 0.5, 0), a collider centred on its unrotated object sits at (0, -0.5, 0) in
            // the body.
            locals[i] = to_body * b.solids[i]->current_frame();
            b.child_moves[i] = &b.solids[i]->owner.game_object() != &rb.game_object();
            layers |= 1u << b.solids[i]->layer;
            collides |= rows[std::size_t(b.solids[i]->layer)];
        }
        // A lone collider can lend its shape directly only if it is on the body's own object and
        // lines up with the body's frame. One on a child object gets a compound even when it lines
        // up now, because before_step() follows later movement by updating the compound's child.
        if (n == 1 && !b.child_moves[0] && near_identity(locals[0])) {
            b.single = true;
            shape = b.solids[0]->shape.get();
        } else {
            b.compound = std::make_unique<btCompoundShape>(n > 8, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                b.compound->addChildShape(locals[i], b.solids[i]->shape.get());
            shape = b.compound.get();
        }
    }
    b.body->setCollisionShape(shape);

    // Bullet's setMassProps() marks a body of mass zero as static. `flags` is read before that
    // call and written back after it, so a kinematic body ends up kinematic but not static; Bullet
    // would put a static one to sleep on adding it and leave it off the list of moving bodies.
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.is_kinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia = to_bt(rb.inertia_tensor_);
        // A zero tensor stands for "not given": the shape and mass then supply the inertia.
        if (rb.inertia_tensor_ == Vector3::zero()) {
            if (n > 0) {
                shape->calculateLocalInertia(rb.mass_, inertia);
            } else {
                // A body of triggers only turns like a ball of half a metre.
                const float i = 0.1f * rb.mass_;
                // A solid ball has 2/5 m r^2, which is 0.1 m for r = 0.5, so a 20 kg body gets 2
                // about each axis.
                inertia = btVector3(i, i, i);
            }
        }
        b.body->setMassProps(rb.mass_, inertia);
    }
    if (n == 0) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    // A step that moves the body further than its own radius sweeps a slightly smaller sphere along
    // the motion and stops it at the first solid collider in the way; the contact follows in the
    // next step, so the body's events come as they would at a lower speed.
    btScalar sweep = 0;
    if (rb.collision_detection_ == CollisionDetection::continuous && n > 0 && !rb.is_kinematic_) {
        btVector3 centre;
        shape->getBoundingSphere(centre, sweep);
    }
    // A threshold of zero switches the sweep off. With a bounding radius of 0.5 m and a step of
    // 0.02 s, sweeping begins above 25 m/s and uses a sphere of 0.4 m.
    b.body->setCcdMotionThreshold(sweep);
    b.body->setCcdSweptSphereRadius(sweep * 0.8f);
    b.body->setCenterOfMassTransform(body_frame);
    // For a kinematic body setCenterOfMassTransform() keeps the previous pose as the interpolation
    // pose, from which Bullet derives the body's velocity. Setting it to the same frame keeps a
    // rebuild from looking like motion.
    b.body->setInterpolationWorldTransform(body_frame);
    b.body->setLinearVelocity(to_bt(rb.velocity_));
    b.body->setAngularVelocity(to_bt(rb.angular_velocity_));
    b.body->updateInertiaTensor();

    b.entry.body = &b;
    b.entry.dynamic = !rb.is_kinematic_;
    b.entry.no_solids = n == 0;
    b.entry.layers = layers;
    b.entry.collides = collides;
    world->addRigidBody(b.body.get());
    b.added = true;
    b.needs_rebuild = false;
    // Recording the pose just used keeps before_step() from taking it for a teleport, while
    // written = false makes the next after_step() write the pose whatever the frame.
    b.written_position = pos;
    b.written_rotation = rot;
    b.written = false;
    b.aabb_stale = true;
    b.pre_origin = body_frame.getOrigin();
    // Followers hold a copy of the body's kinematic state, and hinges are framed about its centre
    // of mass, so both must catch up with a rebuild. The joint test also finds hinges that have no
    // constraint yet but name this body; the joint pass of flush() then makes them.
    for (ColliderState* f : b.followers) fill_entry(*f);
    for (JointState* j : joints) {
        Rigidbody* own = j->owner.game_object().get_component<Rigidbody>();
        if (own == &rb || j->owner.connected_body_.get() == &rb || j->a == &b || j->b == &b) {
            drop_constraint(*j);
            j->needs_build = true;
        }
    }
}

// --- colliders ------------------------------------------------------------------------------------

void PhysicsImpl::add_collider(Collider& c) {
    // A new state starts with needs_build set, so flush() builds the shape and places it. The
    // layer is taken now, and step() compares against it to notice changes. Wheels are listed a
    // second time because they have their own passes around the simulation.
    auto st = std::make_unique<ColliderState>(c, shape_kind_of(c));
    ColliderState& s = *st;
    c.state_ = std::move(st);
    s.layer = c.game_object().layer();
    colliders.push_back(&s);
    if (auto* w = dynamic_cast<WheelCollider*>(&c)) wheels.push_back(w);
    pending = true;
}

// The shape must leave Bullet, whether as part of a body or as its own object, before the state
// can be freed. `touching` may still point at this state, so the serial goes into `removed`, where
// deliver_events() looks before following those pointers. Such a pair gets no end event.
void PhysicsImpl::remove_collider(Collider& c) {
    ColliderState& s = *c.state_;
    detach(s);
    remove_own_object(s);
    if (auto* w = dynamic_cast<WheelCollider*>(&c)) {
        erase_one(wheels, w);
        w->grounded_ = false;
    }
    if (dismantled) {
        erase_one(colliders, &s);  // empty but for anything added since
        c.state_.reset();
        return;
    }
    removed.push_back(s.serial);
    if (removed.size() > 256) {
        // Many removals without a step (a paused game): forget their pairs now.
        std::sort(removed.begin(), removed.end());
        std::erase_if(touching, [&](const Touch& t) {
            return std::binary_search(removed.begin(), removed.end(), t.a) ||
                   std::binary_search(removed.begin(), removed.end(), t.b);
        });
        // No pair left in `touching` names these serials, so the list can start again.
        removed.clear();
    }
    s.gone = true;
    gone_colliders.push_back(std::move(c.state_));
    if (gone_colliders.size() > 64 + colliders.size() / 2) tidy();
}

void PhysicsImpl::collider_changed(Collider& c) {
    c.state_->needs_build = true;
    pending = true;
}

// Climbs from the collider's own object to the nearest Rigidbody. The search ends there even if
// that body has no state, in which case the collider counts as having no body. Terrain does not
// join a body at all.
BodyState* PhysicsImpl::body_for(const ColliderState& c) const {
    if (c.kind == ShapeKind::terrain) return nullptr;
    for (const Transform* t = &c.owner.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->game_object().get_component<Rigidbody>()) return rb->state_.get();
    return nullptr;
}

// A solid is part of its body's shape, so the body is taken out and has to be rebuilt without it.
// A follower is merely listed with the body: its own Bullet object stays in the world, and callers
// that want that gone as well call remove_own_object().
void PhysicsImpl::detach(ColliderState& c) {
    if (!c.body) return;
    BodyState& b = *c.body;
    if (contains(b.solids, &c)) {
        take_out(b);
        erase_one(b.solids, &c);
        b.needs_rebuild = true;
        pending = true;
    } else {
        erase_one(b.followers, &c);
    }
    c.body = nullptr;
}

// Fills the copy that pair_allowed() reads. It must be refilled when the collider's layer or body
// changes, or when that body turns kinematic or dynamic.
void PhysicsImpl::fill_entry(ColliderState& c) {
    c.entry.body = c.body;
    c.entry.collider = &c;
    c.entry.is_body = false;
    c.entry.trigger = c.is_trigger();
    c.entry.dynamic = c.body && !c.body->owner.is_kinematic_;
    c.entry.layers = 1u << c.layer;
    c.entry.collides = rows[std::size_t(c.layer)];
}

// Used for triggers and for solids without a body; a solid on a body lives inside the body's
// shape. A collider riding on a body is flagged kinematic, so that Bullet treats it as moving, and
// one without a body static. Triggers get no contact response, so they overlap without pushing.
void PhysicsImpl::add_own_object(ColliderState& c) {
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c.entry);
    }
    c.object->setCollisionShape(c.shape.get());
    fill_entry(c);
    int flags = c.is_trigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    // Followers move every step; static colliders are refreshed by hand when they move.
    c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const Transform& t = c.owner.transform();
    c.last_position = t.position();
    c.last_rotation = t.rotation();
    const btTransform f = c.current_frame();
    c.object->setWorldTransform(f);
    c.object->setInterpolationWorldTransform(f);
    world->addCollisionObject(c.object.get());
    c.object_added = true;
    c.aabb_stale = true;
}

void PhysicsImpl::remove_own_object(ColliderState& c) {
    if (!c.object_added) return;
    world->removeCollisionObject(c.object.get());
    c.object_added = false;
}

// Bullet drops an object's pairs when it leaves and filters them afresh once it is back, which is
// how a changed layer takes hold. A collider's entry is refilled on the way; a body's entry must
// already be up to date. Objects that are not in the world are left alone.
void PhysicsImpl::readd(Entry& e) {
    if (e.is_body) {
        BodyState& b = *e.body;
        if (!b.added) return;
        world->removeRigidBody(b.body.get());
        world->addRigidBody(b.body.get());
    } else {
        ColliderState& c = *e.collider;
        if (!c.object_added) return;
        world->removeCollisionObject(c.object.get());
        fill_entry(c);
        world->addCollisionObject(c.object.get());
    }
}

// Puts one collider where it belongs: into a body's shape (solid with a body), into its own object
// riding on a body (trigger with a body), or into a static object. For a solid it only fills the
// body's list, so rebuild() has to follow, as it does in flush(). Run again with nothing changed,
// it leaves the collider as it is.
void PhysicsImpl::settle(ColliderState& c) {
    BodyState* want = body_for(c);
    const bool solid = !c.is_trigger();
    bool hull = false;
    if (c.kind == ShapeKind::mesh) {
        auto& mesh = static_cast<MeshCollider&>(c.owner);
        // Bullet's triangle mesh shape is not meant for dynamic bodies, so a solid mesh on one
        // becomes its convex hull. On a kinematic body, or as a trigger, the mesh keeps its
        // triangles unless it is marked convex. A switch either way, another mesh or a new mesh
        // version means a new shape.
        hull = mesh.convex() || (want && solid && !want->owner.is_kinematic_);
        const auto& m = mesh.mesh();
        if (hull != c.hull || m.get() != c.mesh_seen || (m && m->version() != c.mesh_version))
            c.needs_build = true;
    }
    // The old shape must be out of Bullet before build() replaces it. After this the collider has
    // no body and no object in the world, so the code below attaches it from scratch.
    if (c.needs_build) {
        detach(c);
        remove_own_object(c);
        c.build(hull);
        if (c.valid && hull && !static_cast<MeshCollider&>(c.owner).convex() && !c.logged_hull) {
            c.logged_hull = true;
            log::warning("MeshCollider on ", c.owner.game_object().describe(),
                         " is not convex but moves with a dynamic body; it collides as its convex hull");
        }
    }
    c.needs_attach = false;
    if (!c.valid) {
        detach(c);
        remove_own_object(c);
        return;
    }
    const bool attached_solid = c.body && contains(c.body->solids, &c);
    if (solid && want) {
        if (attached_solid && c.body == want) return;
        detach(c);
        remove_own_object(c);
        // The body leaves the world before its list of solids changes. The new collider goes to
        // the end for now; rebuild() sorts it into place.
        take_out(*want);
        want->solids.push_back(&c);
        want->needs_rebuild = true;
        c.body = want;
        return;
    }
    // A collider that changes body, or goes from static to riding, needs its object taken out and
    // added again, because add_own_object() sets the static or kinematic flag.
    if (attached_solid || c.body != want) {
        detach(c);
        remove_own_object(c);
    }
    if (want && c.body != want) {
        want->followers.push_back(&c);
        c.body = want;
    }
    if (!c.object_added) add_own_object(c);
}

// --- joints ---------------------------------------------------------------------------------------

void PhysicsImpl::add_joint(HingeJoint& h) {
    h.state_ = std::make_unique<JointState>(h);
    joints.push_back(h.state_.get());
    pending = true;
}

void PhysicsImpl::remove_joint(HingeJoint& h) {
    JointState& j = *h.state_;
    drop_constraint(j);
    erase_one(joints, &j);
    h.state_.reset();
}

// Forgetting the connection makes build_joint() measure it again from where the bodies stand. When
// just a body is rebuilt, has_connection survives and the hinge keeps its place on the other body.
void PhysicsImpl::joint_changed(HingeJoint& h) {
    JointState& j = *h.state_;
    drop_constraint(j);
    j.has_connection = false;
    j.needs_build = true;
    pending = true;
}

// The world holds a plain pointer to the constraint, so it is removed there before it is freed.
// Without a constraint only the body pointers are reset.
void PhysicsImpl::drop_constraint(JointState& j) {
    if (j.constraint) world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsImpl::drop_joints_of(const BodyState& b) {
    for (JointState* j : joints)
        if (j->a == &b || j->b == &b) {
            drop_constraint(*j);
            j->needs_build = true;
            pending = true;
        }
}

// needs_build is cleared before the checks, so a hinge whose bodies are not ready holds nothing
// and is not retried every step; a rebuild of either body sets it again. A hinge connected to its
// own body is refused too.
void PhysicsImpl::build_joint(JointState& j) {
    drop_constraint(j);
    j.needs_build = false;
    HingeJoint& h = j.owner;
    Rigidbody* ra = h.game_object().get_component<Rigidbody>();
    if (!ra || !ra->state_ || !ra->state_->added) return;
    BodyState* a = ra->state_.get();
    BodyState* b = nullptr;
    Rigidbody* rb = h.connected_body_.get();
    if (!h.connected_body_.handle().is_null() && !rb) return;  // its body is gone: it holds nothing
    if (rb) {
        if (!rb->state_ || !rb->state_->added || rb->state_.get() == a) return;
        b = rb->state_.get();
    }
    const Transform& ta = ra->transform();
    const Quaternion rot_a = ta.rotation();
    // Pivots are in metres. With the object at (0, 2, 0), unrotated, at scale 2 with anchor (0.5,
    // 0, 0), the pivot is (1, 2, 0) in the world. On an unrotated connected body at (1, 0, 0) that
    // is stored as (0, 2, 0).
    const Vector3 anchor = Vector3::scale(h.anchor_, ta.lossy_scale());
    const Vector3 world_pivot = ta.position() + rot_a * anchor;
    const Vector3 world_axis = (rot_a * h.axis_).normalized();
    const Handle connected = rb ? rb->handle() : Handle{};
    // Measured once per connection, so making the constraint again after the bodies have moved
    // does not shift the hinge on the connected side. A different connected body is measured
    // afresh.
    if (!j.has_connection || !(j.connected == connected)) {
        j.has_connection = true;
        j.connected = connected;
        if (rb) {
            const Quaternion inv = rb->transform().rotation().inverse();
            j.connected_anchor = inv * (world_pivot - rb->transform().position());
            j.connected_axis = inv * world_axis;
        } else {
            j.connected_anchor = world_pivot;
            j.connected_axis = world_axis;
        }
    }
    // Bullet's shared fixed body stands at the world origin, so world coordinates serve as its
    // local ones. For a real body the centre of mass is subtracted, because Bullet's body frame is
    // centred there: a stored (0, 2, 0) with com (0, 0.5, 0) becomes (0, 1.5, 0).
    btRigidBody& body_b = b ? *b->body : btTypedConstraint::getFixedBody();
    const Vector3 pivot_b = b ? j.connected_anchor - b->com : j.connected_anchor;
    j.constraint =
        std::make_unique<btHingeConstraint>(*a->body, body_b, to_bt(anchor - a->com), to_bt(pivot_b),
                                            to_bt(h.axis_.normalized()), to_bt(j.connected_axis));
    // The second argument turns off collision between the linked bodies, which
    // Dispatcher::needsCollision() then finds on them.
    world->addConstraint(j.constraint.get(), true);
    j.a = a;
    j.b = b;
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsImpl::flush() {
    // The order of the passes matters: settle() fills each body's list of solids, rebuild() turns
    // the lists into shapes and flags the hinges concerned, and build_joint() needs its bodies in
    // the world. `pending` is cleared before the work, so a flag raised by detach() on the way
    // survives and the next flush() looks once more.
    tidy();
    if (!pending) return;
    pending = false;
    for (ColliderState* c : colliders)
        if (c->needs_build || c->needs_attach) settle(*c);
    for (BodyState* b : bodies)
        if (b->needs_rebuild || !b->added) rebuild(*b);
    for (JointState* j : joints)
        if (j->needs_build) build_joint(*j);
}

void PhysicsImpl::refresh_aabbs() {
    if (!aabbs_stale) return;
    aabbs_stale = false;
    // Bullet's updateAabbs, in its order, leaving out what the last step did not move: their boxes
    // are the ones the step began with, and boxing them again would change nothing the simulation
    // or a ray reads.
    const btCollisionObjectArray& all = world->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* o = all[i];
        if (!o->isActive()) continue;
        const Entry* e = entry_of(o);
        // An object without an entry is boxed regardless; for bodies and their riders the flags
        // from after_step() decide. Static colliders do not get this far, because they are kept
        // asleep and before_step() boxes them when they move.
        const bool stale = !e || (e->is_body ? e->body->aabb_stale : !e->body || e->collider->aabb_stale);
        if (stale) world->updateSingleAabb(o);
    }
}

// Runs one step in a fixed sequence. wheels_before() needs the velocities and forces that
// before_step() has just stored, and its own forces must be in place before Bullet runs. Events go
// out last, once transforms and velocities are final and aabbs_stale is set, so handlers act on
// the finished step.
void PhysicsImpl::step(World& w, float dt) {
    tidy();
    // Layers changed by game code and meshes rebuilt since the last step.
    for (ColliderState* c : colliders) {
        const int layer = c->game_object.layer();
        if (layer != c->layer) {
            c->layer = layer;
            // A solid's layer is merged into its body's entry, so the body needs a rebuild. A
            // collider with its own object just has to be added again under the new layer.
            if (c->body && contains(c->body->solids, c)) {
                take_out(*c->body);
                c->body->needs_rebuild = true;
            } else if (c->object_added) {
                readd(c->entry);
            }
            pending = true;
        }
        if (c->kind == ShapeKind::mesh) {
            const auto& m = static_cast<MeshCollider&>(c->owner).mesh();
            if (m.get() != c->mesh_seen || (m && m->version() != c->mesh_version)) {
                c->needs_build = true;
                pending = true;
            }
        }
    }
    flush();
    before_step(dt);
    wheels_before(dt);
    // With a substep limit of 0 Bullet takes one step of exactly dt and does not split, save up or
    // interpolate time.
    world->stepSimulation(dt, 0, dt);
    after_step(dt);
    wheels_after(dt);
    aabbs_stale = true;
    deliver_events(w);
}

// Hands the game's state to Bullet. Poses set by game code are found by comparing each transform
// with what was last recorded from it; exact comparison works because the recorded values were
// read from the transform itself.
void PhysicsImpl::before_step(float dt) {
    using C = RigidbodyConstraints;
    for (BodyState* b : bodies) {
        Rigidbody& rb = b->owner;
        btRigidBody& body = *b->body;
        const Transform& t = b->transform;
        const Vector3 pos = t.position();
        const Quaternion rot = t.rotation();
        const bool teleported = pos != b->written_position || rot != b->written_rotation;
        const bool moved = rb.has_move_position_ || rb.has_move_rotation_;
        const Vector3 target_pos = rb.has_move_position_ ? rb.move_position_ : pos;
        const Quaternion target_rot = rb.has_move_rotation_ ? rb.move_rotation_ : rot;
        // A move request is used up by one step.
        rb.has_move_position_ = rb.has_move_rotation_ = false;
        if (!b->followers.empty()) {
            b->object_now = frame(pos, rot);
            b->object_target = moved ? frame(target_pos, target_rot) : b->object_now;
        }
        if (teleported || moved) {
            const btTransform f = b->frame_for(target_pos, target_rot);
            // Suppose a kinematic body last written at x = 0 is placed at x = 10 by game code and
            // asked to move to 10.2, with a step of 0.02 s. Starting from 10 gives it 10 m/s;
            // starting from the old pose would give 510 m/s and fling whatever it touches.
            if (rb.is_kinematic_ && moved) {
                // Bullet takes the kinematic velocity from the last pose to this one.
                if (teleported) body.setInterpolationWorldTransform(b->frame_for(pos, rot));
                body.setWorldTransform(f);
            } else {
                // Both poses are set here, so the jump does not count as motion.
                body.setCenterOfMassTransform(f);
                body.setInterpolationWorldTransform(f);
            }
            body.updateInertiaTensor();
        }
        if (b->compound) {
            // Colliders on child objects that game code moved relative to the body.
            const btTransform to_body = b->frame_for(pos, rot).inverse();
            bool changed = false;
            for (std::size_t i = 0; i < b->solids.size(); ++i) {
                if (!b->child_moves[i]) continue;
                const btTransform local = to_body * b->solids[i]->current_frame();
                if (same_frame(local, b->compound->getChildTransform(static_cast<int>(i)))) continue;
                b->compound->updateChildTransform(static_cast<int>(i), local, false);
                changed = true;
            }
            if (changed) b->compound->recalculateLocalAabb();
        }

        if (!rb.is_kinematic_) {
            // The factors keep forces and the solver from changing the velocity along or about
            // frozen axes.
            body.setLinearFactor(freeze_factor(rb.constraints_, C::freeze_position_x, C::freeze_position_y,
                                               C::freeze_position_z));
            body.setAngularFactor(freeze_factor(rb.constraints_, C::freeze_rotation_x, C::freeze_rotation_y,
                                                C::freeze_rotation_z));
            // Impulses and velocity changes act on the velocity at once, while forces are left for
            // Bullet to integrate. An impulse of 10 on a 2 kg body adds 5 m/s; an acceleration of
            // 3 on it becomes a force of 6.
            Vector3 v = rb.velocity_ + rb.velocity_change_ + rb.impulse_ / rb.mass_;
            Vector3 av = rb.angular_velocity_ + rb.angular_velocity_change_ + rb.angular_acceleration_ * dt +
                         from_bt(body.getInvInertiaTensorWorld() * to_bt(rb.angular_impulse_));
            rb.apply_freeze(v, av);
            body.setLinearVelocity(to_bt(v));
            body.setAngularVelocity(to_bt(av));
            // The velocity before the solver acts. Contact events take the impact speed from it,
            // and wheels_before() computes the speed at each wheel from it.
            b->pre_velocity = v;
            b->pre_angular_velocity = av;
            Vector3 force = rb.force_ + rb.acceleration_ * rb.mass_;
            Vector3 torque = rb.torque_;
            rb.apply_freeze(force, torque);
            body.applyCentralForce(to_bt(force));
            body.applyTorque(to_bt(torque));
            rb.last_force_ = force;
            rb.last_torque_ = torque;
            body.setGravity(rb.use_gravity_ ? to_bt(gravity) : btVector3(0, 0, 0));
        } else {
            rb.last_force_ = rb.last_torque_ = Vector3();
        }
        // Requests last for one step, and those made on a kinematic body are dropped unused.
        // last_force_ outlives this reset because wheels_before() reads it.
        rb.force_ = rb.acceleration_ = rb.torque_ = rb.angular_acceleration_ = Vector3();
        rb.impulse_ = rb.velocity_change_ = rb.angular_impulse_ = rb.angular_velocity_change_ = Vector3();
        b->stepped_from = body.getWorldTransform();
        b->pre_origin = b->stepped_from.getOrigin();
    }

    for (ColliderState* c : colliders) {
        if (!c->object_added) continue;
        if (c->body) {
            // A trigger riding on a body goes where the body goes this step (a kinematic move).
            const BodyState& b = *c->body;
            // The trigger's frame relative to the present pose is carried over to the target: when
            // the body goes from x = 0 to x = 1, a trigger at x = 2 is placed at x = 3.
            const btTransform f = b.object_target * (b.object_now.inverse() * c->current_frame());
            c->object->setWorldTransform(f);
            c->object->setInterpolationWorldTransform(f);
            c->stepped_from = f;
            continue;
        }
        const Transform& t = c->transform;
        const Vector3 pos = t.position();
        const Quaternion rot = t.rotation();
        // These objects are asleep, and Bullet skips them when it updates boxes, so one that moved
        // is boxed by hand below. One that stayed put costs just this comparison.
        if (pos == c->last_position && rot == c->last_rotation) continue;
        c->last_position = pos;
        c->last_rotation = rot;
        const btTransform f(to_bt(rot), to_bt(pos + rot * c->offset));
        c->object->setWorldTransform(f);
        c->object->setInterpolationWorldTransform(f);
        world->updateSingleAabb(c->object.get());
    }
}

namespace {
int depth(const Transform& t) {
    int n = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++n;
    return n;
}
}  // namespace

// Takes velocities and poses back from Bullet. Riding triggers are placed in a second loop, after
// the transforms of all bodies have been written, because their own transforms depend on those.
void PhysicsImpl::after_step(float dt) {
    using C = RigidbodyConstraints;
    // A body nested under another (a load slung under an aircraft) is written after its ancestors:
    // written before them, it would be carried along by their move, and the solver would see a
    // body that travels without the velocity to do so.
    write_order.clear();
    for (BodyState* b : bodies) write_order.push_back({depth(b->transform), b});
    // A stable sort keeps bodies of equal depth in the order they were added, so the order of
    // writing does not vary with the sort.
    std::stable_sort(write_order.begin(), write_order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : write_order) {
        BodyState* b = entry.second;
        Rigidbody& rb = b->owner;
        btRigidBody& body = *b->body;
        btTransform f = body.getWorldTransform();
        if (!rb.is_kinematic_) {
            // Frozen axes stay exactly where they were.
            btVector3 o = f.getOrigin();
            const btVector3 before = b->pre_origin;
            const bool fx = has_all(rb.constraints_, C::freeze_position_x) && o.x() != before.x();
            const bool fy = has_all(rb.constraints_, C::freeze_position_y) && o.y() != before.y();
            const bool fz = has_all(rb.constraints_, C::freeze_position_z) && o.z() != before.z();
            // Only an axis that moved is put back, to its value from before the step. The
            // corrected frame goes to Bullet as well, so that both sides agree.
            if (fx || fy || fz) {
                o = btVector3(fx ? before.x() : o.x(), fy ? before.y() : o.y(), fz ? before.z() : o.z());
                f.setOrigin(o);
                body.setWorldTransform(f);
                body.setInterpolationWorldTransform(f);
            }
            // With a drag of 0.5 and a step of 0.02 s the velocity is scaled by 0.99. The floor of
            // zero keeps a drag above 1 / dt from reversing the motion. The damped value is kept
            // on the Rigidbody, and before_step() passes it to Bullet next time.
            Vector3 v = from_bt(body.getLinearVelocity()) * std::max(0.0f, 1.0f - rb.drag_ * dt);
            Vector3 av = from_bt(body.getAngularVelocity()) * std::max(0.0f, 1.0f - rb.angular_drag_ * dt);
            rb.apply_freeze(v, av);
            rb.velocity_ = v;
            rb.angular_velocity_ = av;
        } else {
            rb.velocity_ = from_bt(body.getLinearVelocity());
            rb.angular_velocity_ = from_bt(body.getAngularVelocity());
            // A kinematic body moves with this velocity through the whole step.
            b->pre_velocity = rb.velocity_;
            b->pre_angular_velocity = rb.angular_velocity_;
        }
        // A dynamic body is boxed again without checking. A kinematic one still fits its box if
        // its frame is the one before_step() recorded.
        b->aabb_stale = !rb.is_kinematic_ || !same_bits(f, b->stepped_from);
        const bool still = rb.velocity_.sqr_magnitude() < 0.05f * 0.05f &&
                           rb.angular_velocity_.sqr_magnitude() < 0.05f * 0.05f;
        // Counts steps in a row with both speeds below 0.05 (per second, in metres and radians).
        // The cap of 1048576 keeps the counter from overflowing.
        rb.rest_steps_ = still ? std::min(rb.rest_steps_ + 1, 1 << 20) : 0;

        // A body nothing moved (a parked kinematic vehicle) would write back the pose it has.
        Transform& t = b->transform;
        // Both tests are needed: the frame shows whether the simulation moved the body, the
        // version whether the transform has changed since it was written.
        if (b->written && same_bits(f, b->written_frame) && t.world_version() == b->written_version) continue;
        const Quaternion rot = from_bt(f.getRotation()).normalized();
        // Undoes frame_for(): with com (0, 0.5, 0), no rotation and Bullet's origin at y = 3, the
        // object stands at y = 2.5.
        const Vector3 pos = from_bt(f.getOrigin()) - rot * b->com;
        t.set_position_and_rotation(pos, rot);
        // Read back instead of copied from pos and rot: storing a pose relative to a parent can
        // round it, and the exact comparison in before_step() would then see a teleport.
        b->written_position = t.position();
        b->written_rotation = t.rotation();
        b->written_frame = f;
        b->written_version = t.world_version();
        b->written = true;
    }
    // Triggers riding on bodies follow them now, so queries between steps find them in place.
    for (ColliderState* c : colliders) {
        if (!c->object_added || !c->body) continue;
        const Transform& t = c->transform;
        c->last_position = t.position();
        c->last_rotation = t.rotation();
        const btTransform fr(to_bt(c->last_rotation), to_bt(c->last_position + c->last_rotation * c->offset));
        c->object->setWorldTransform(fr);
        c->object->setInterpolationWorldTransform(fr);
        // False when before_step() had already put the trigger where it ended up, so its box still
        // fits.
        c->aabb_stale = !same_bits(fr, c->stepped_from);
    }
}

// --- wheels ---------------------------------------------------------------------------------------

void PhysicsImpl::wheels_before(float dt) {
    // Works in two passes: the first finds the wheels on the ground and counts them per body, the
    // second shares the body's mass among them. In a single pass the first wheels would divide by
    // a count that is still growing. Wheels with no body, on a kinematic body or without a valid
    // shape stay ungrounded.
    if (wheels.empty()) return;
    for (BodyState* b : bodies) b->grounded_wheels = 0;
    struct Work {
        WheelCollider* wheel;
        Vector3 center, up;
        RayResult ground;
    };
    std::vector<Work> work;
    work.reserve(wheels.size());
    for (WheelCollider* w : wheels) {
        ColliderState* s = w->state_.get();
        w->grounded_ = false;
        if (!s || !s->valid || !s->body || !s->body->added || s->body->owner.is_kinematic_) continue;
        const Transform& t = w->transform();
        Work k{w, t.transform_point(w->center_), t.rotation() * Vector3::up(), {}};
        RayQuery q;
        q.origin = k.center;
        q.direction = -k.up;
        // The ray runs from the wheel centre to the bottom of the tyre at full extension: a radius
        // of 0.3 m and a suspension of 0.2 m give 0.5 m. Excluding the wheel's own body keeps the
        // ray from ending on it, and `rows` limits it to layers the wheel's layer meets.
        q.max_distance = w->suspension_distance_ + s->radius;
        q.mask = rows[std::size_t(s->layer)];
        q.triggers = false;
        q.exclude = s->body;
        if (!raycast(q, k.ground)) continue;
        w->grounded_ = true;
        ++s->body->grounded_wheels;
        work.push_back(k);
    }
    for (const Work& k : work) {
        WheelCollider& w = *k.wheel;
        ColliderState& s = *w.state_;
        BodyState& b = *s.body;
        Rigidbody& rb = b.owner;
        const float share = rb.mass_ / float(std::max(1, b.grounded_wheels));
        const Vector3 com = rb.world_center_of_mass();
        const Vector3 arm = k.center - com;
        const Vector3 vp = b.pre_velocity + Vector3::cross(b.pre_angular_velocity, arm);
        const float travel = w.suspension_distance_;
        // With a radius of 0.3 m, a hit at 0.42 m means the suspension is extended by 0.12 m. A
        // hit closer than the radius counts as fully compressed, 0.
        const float extension = std::clamp(k.ground.distance - s.radius, 0.0f, travel);
        const float rate = -Vector3::dot(vp, k.up);
        // The sprung weight holds the body at the target point; the spring and damper act around it.
        const float weight = rb.use_gravity_ ? share * gravity.magnitude() : 0.0f;
        // For 1200 kg on four grounded wheels the share is 300 kg and its weight 2943 N. With a
        // target of 0.5 on 0.2 m of travel (0.1 m), an extension of 0.12 m and a spring of 20000,
        // the spring takes off 400 N and leaves 2543 N at rest. A positive rate means the body is
        // sinking, so the damper adds load. The floor of zero keeps the ground from pulling the
        // wheel down.
        const float load =
            std::max(0.0f, weight + w.spring_ * (w.target_position_ * travel - extension) + w.damper_ * rate);
        Vector3 forward =
            Quaternion::angle_axis(w.steer_angle_, k.up) * (w.transform().rotation() * Vector3::forward());
        forward = Vector3::project_on_plane(forward, k.ground.normal).normalized();
        const Vector3 side = Vector3::cross(k.ground.normal, forward).normalized();
        // Grip and brake stop the tyre within this step against what else drives the body along the
        // ground (gravity on a slope, the body's own forces), so a braked wheel stands still instead
        // of creeping by a step's worth of that pull every step.
        const Vector3 pull = (rb.use_gravity_ ? gravity : Vector3()) + rb.last_force_ / rb.mass_;
        const Vector3 v_end = vp + pull * dt;
        const float v_long = Vector3::dot(v_end, forward);
        const float v_side = Vector3::dot(v_end, side);
        const float grip = load;  // friction coefficient 1
        // -v * share / dt is the force that cancels the speed within one step. For 300 kg and 0.02
        // s, a side speed of 0.1 m/s takes 1500 N, which a grip of 2543 N can supply; 0.5 m/s
        // would take 7500 N, so the wheel slides at the grip limit.
        const float lateral = std::clamp(-v_side * share / dt, -grip, grip);
        const float brake_max = w.brake_torque_ / s.radius;
        // The brake aims at zero speed in the same way, limited by its torque at the tyre: 600 on
        // a radius of 0.3 m gives at most 2000 N. Drive and brake together are then held within
        // the grip.
        const float braking = std::clamp(-v_long * share / dt, -brake_max, brake_max);
        const float longitudinal = std::clamp(w.motor_torque_ / s.radius + braking, -grip, grip);
        const Vector3 total = k.up * load + forward * longitudinal + side * lateral;
        // Bullet expects the arm from the centre of mass in world axes. The force adds to those
        // from before_step() and is used up by the simulation call that follows.
        b.body->applyForce(to_bt(total), to_bt(arm));
        w.hit_.point = k.ground.point;
        w.hit_.normal = k.ground.normal;
        w.hit_.forward_dir = forward;
        w.hit_.sideways_dir = side;
        w.hit_.force = load;
        w.hit_.collider = &k.ground.collider->owner;
    }
}

// A grounded wheel is taken to roll without slipping, so its spin follows from the body's speed
// along the wheel's heading. In the air it spins up as a solid disc (half m r^2): 20 kg and 0.3 m
// give 0.9, so a motor torque of 90 adds 2 rad/s in a step of 0.02 s.
void PhysicsImpl::wheels_after(float dt) {
    for (WheelCollider* w : wheels) {
        ColliderState* s = w->state_.get();
        if (!s || !s->valid) continue;
        if (w->grounded_ && s->body) {
            const Rigidbody& rb = s->body->owner;
            const Vector3 center = w->transform().transform_point(w->center_);
            w->angular_speed_ = Vector3::dot(rb.point_velocity(center), w->hit_.forward_dir) / s->radius;
        } else {
            const float inertia = 0.5f * w->mass_ * s->radius * s->radius;
            w->angular_speed_ += w->motor_torque_ / inertia * dt;
            // The brake takes off no more spin than there is, so the wheel stops at zero and does
            // not start turning the other way.
            const float slow = w->brake_torque_ / inertia * dt;
            if (std::fabs(w->angular_speed_) <= slow)
                w->angular_speed_ = 0;
            else
                w->angular_speed_ -= std::copysign(slow, w->angular_speed_);
        }
        // One turn is 2 pi radians, so 10 rad/s comes to about 95.5 rpm.
        w->rpm_ = w->angular_speed_ * 60.0f / kTwoPi;
    }
}

// --- events ---------------------------------------------------------------------------------------

ColliderState* PhysicsImpl::collider_of(const btCollisionObject* o, int index) const {
    // A static collider or a trigger names itself in its entry. For a body the index is the
    // compound child, which matches `solids`; an index of -1 or out of range gives the first
    // solid, the right answer for a body with one. Null means there is no collider to report.
    const Entry* e = entry_of(o);
    if (!e) return nullptr;
    if (!e->is_body) return e->collider;
    const BodyState& b = *e->body;
    if (b.solids.empty()) return nullptr;
    if (index >= 0 && std::size_t(index) < b.solids.size()) return b.solids[std::size_t(index)];
    return b.solids[0];
}

namespace {

// Keeps component pointers and copied values, not ColliderState or manifold pointers, because
// handlers may change the simulation while the list is being sent.
struct Event {
    Callback kind;
    Collider* a;
    Collider* b;
    Rigidbody* body_a;
    Rigidbody* body_b;
    Vector3 velocity_a, velocity_b;
    std::vector<ContactPoint> points;  // as `a` sees them
};

Callback begin_of(bool trigger) { return trigger ? Callback::trigger_enter : Callback::contact_begin; }
Callback end_of(bool trigger) { return trigger ? Callback::trigger_exit : Callback::contact_end; }

}  // namespace

// Collects the pairs touching now into `scratch`, sorts them, and walks them side by side with the
// sorted `touching` of the step before. The differences become events, which are sent only after
// the new list has been stored.
void PhysicsImpl::deliver_events(World& w) {
    // The pairs touching after this step.
    scratch.clear();
    const int count = dispatcher->getNumManifolds();
    // Ordering by serial gives two colliders the same key whichever one Bullet lists first.
    // a_is_body0 remembers the sides, which the direction of the contact normal depends on.
    auto push = [&](ColliderState* c0, ColliderState* c1, const btPersistentManifold* m) {
        if (!c0 || !c1 || c0 == c1) return;
        Touch t;
        t.manifold = m;
        t.trigger = c0->is_trigger() || c1->is_trigger();
        if (c0->serial < c1->serial) {
            t.a = c0->serial, t.b = c1->serial, t.ca = c0, t.cb = c1, t.a_is_body0 = true;
        } else {
            t.a = c1->serial, t.b = c0->serial, t.ca = c1, t.cb = c0, t.a_is_body0 = false;
        }
        scratch.push_back(t);
    };
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const Entry* e0 = entry_of(m->getBody0());
        const Entry* e1 = entry_of(m->getBody1());
        if (!e0 || !e1) continue;
        // When a body has several solids, the points of a manifold can belong to different
        // colliders, so each point names its own pair and the duplicates go after the sort.
        // Otherwise the manifold stands for a single pair.
        const bool split0 = e0->is_body && e0->body->solids.size() > 1;
        const bool split1 = e1->is_body && e1->body->solids.size() > 1;
        if (e0->trigger || e1->trigger) {
            // Nothing pushes a trigger pair apart, so Bullet would keep refreshing old points along
            // their first normal and see overlaps that are long gone; each step judges afresh.
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& cp = m->getContactPoint(p);
                if (cp.getDistance() <= 0)
                    push(collider_of(m->getBody0(), cp.m_index0), collider_of(m->getBody1(), cp.m_index1), m);
                if (!split0 && !split1) break;
            }
            const_cast<btPersistentManifold*>(m)->clearManifold();
            continue;
        }
        // A speculative contact that stopped a fast body is its hit: the body halts just short of
        // the surface, so no later step sees the two overlap.
        const bool stopped = static_cast<const DynamicsWorld&>(*world).predictive(m);
        auto touching = [stopped](const btManifoldPoint& cp) {
            return cp.getDistance() <= 0 || (stopped && cp.getAppliedImpulse() > 0);
        };
        if (!split0 && !split1) {
            for (int p = 0; p < points; ++p)
                if (touching(m->getContactPoint(p))) {
                    push(collider_of(m->getBody0(), -1), collider_of(m->getBody1(), -1), m);
                    break;
                }
            continue;
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            if (touching(cp))
                push(collider_of(m->getBody0(), cp.m_index0), collider_of(m->getBody1(), cp.m_index1), m);
        }
    }
    auto key_less = [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    std::sort(scratch.begin(), scratch.end(), key_less);
    scratch.erase(std::unique(scratch.begin(), scratch.end(),
                              [](const Touch& x, const Touch& y) { return x.a == y.a && x.b == y.b; }),
                  scratch.end());

    std::sort(removed.begin(), removed.end());
    auto gone = [&](const Touch& t) {
        return std::binary_search(removed.begin(), removed.end(), t.a) ||
               std::binary_search(removed.begin(), removed.end(), t.b);
    };
    std::vector<Event> events;
    // Velocities are those from before the solver, so a contact reports the speed of the impact
    // and not what was left after it; a collider without a body counts as standing still. Points
    // are gathered only for the start of a solid contact.
    auto add = [&](Callback kind, const Touch& t, bool with_points) {
        Event e{kind,
                &t.ca->owner,
                &t.cb->owner,
                t.ca->body ? &t.ca->body->owner : nullptr,
                t.cb->body ? &t.cb->body->owner : nullptr,
                t.ca->body ? t.ca->body->pre_velocity : Vector3(),
                t.cb->body ? t.cb->body->pre_velocity : Vector3(),
                {}};
        if (with_points && t.manifold) {
            const btPersistentManifold& m = *t.manifold;
            const ColliderState* c0 = t.a_is_body0 ? t.ca : t.cb;
            const ColliderState* c1 = t.a_is_body0 ? t.cb : t.ca;
            for (int p = 0; p < m.getNumContacts(); ++p) {
                const btManifoldPoint& cp = m.getContactPoint(p);
                // Points of other collider pairs in the same manifold are passed over.
                if (collider_of(m.getBody0(), cp.m_index0) != c0 ||
                    collider_of(m.getBody1(), cp.m_index1) != c1)
                    continue;
                // Bullet's normal points from body 1 towards body 0, so it is turned round when
                // `a` was body 1. The reported point is halfway between the two surfaces.
                const Vector3 n = from_bt(cp.m_normalWorldOnB);
                e.points.push_back(
                    {(from_bt(cp.getPositionWorldOnA()) + from_bt(cp.getPositionWorldOnB())) * 0.5f,
                     t.a_is_body0 ? n : -n, cp.getDistance()});
            }
        }
        events.push_back(std::move(e));
    };
    std::vector<Event> stays;
    std::size_t i = 0, j = 0;
    // A merge of two sorted lists. With (1,2) and (3,4) touching before, and (1,2) and (2,5) now,
    // (1,2) is in both and gives a stay if it is a trigger pair and nothing if solid, (2,5) gives
    // a begin and (3,4) an end. Events therefore come in order of serials.
    while (i < touching.size() || j < scratch.size()) {
        if (j == scratch.size() || (i < touching.size() && key_less(touching[i], scratch[j]))) {
            // The states of a removed collider may be freed already, so gone() is asked before the
            // pair's pointers are followed.
            if (!gone(touching[i])) add(end_of(touching[i].trigger), touching[i], false);
            ++i;
        } else if (i == touching.size() || key_less(scratch[j], touching[i])) {
            add(begin_of(scratch[j].trigger), scratch[j], !scratch[j].trigger);
            ++j;
        } else {
            const Touch& before = touching[i];
            const Touch& now = scratch[j];
            // A collider that was removed and added again has the same serial but a new state. The
            // old pointers are then left alone, and only the begin is sent, from `now`.
            if (gone(before) || before.trigger != now.trigger) {
                // It left and came back, or turned from solid to trigger or back: a new pair.
                if (!gone(before)) add(end_of(before.trigger), before, false);
                add(begin_of(now.trigger), now, !now.trigger);
            } else if (now.trigger) {
                add(Callback::trigger_stay, now, false);
            }
            ++i, ++j;
        }
    }
    // Both lists must be final before the first handler runs: a handler that removes a collider
    // adds its serial to `removed`, and that entry has to last until the next step's comparison.
    touching.swap(scratch);
    removed.clear();
    if (events.empty()) return;

    // Everything is copied out: handlers may now add, remove and move things freely.
    auto each_target = [&](Collider* c, Rigidbody* body, auto&& f) {
        // The collider's object is told, and also its body's object if that is a different one.
        // The test keeps an object that holds both from being told twice.
        GameObject& own = c->game_object();
        f(own);
        if (body && &body->game_object() != &own) f(body->game_object());
    };
    for (const Event& e : events) {
        switch (e.kind) {
            case Callback::trigger_enter:
            case Callback::trigger_stay:
            case Callback::trigger_exit: {
                auto send = [&](Collider* self, Rigidbody* body, Collider& other) {
                    each_target(self, body, [&](GameObject& o) {
                        w.dispatch(o, e.kind, true, [&](Behaviour& x) {
                            if (e.kind == Callback::trigger_enter)
                                x.on_trigger_enter(other);
                            else if (e.kind == Callback::trigger_stay)
                                x.on_trigger_stay(other);
                            else
                                x.on_trigger_exit(other);
                        });
                    });
                };
                send(e.a, e.body_a, *e.b);
                send(e.b, e.body_b, *e.a);
                break;
            }
            case Callback::contact_begin:
            case Callback::contact_end: {
                // Each side sees the other's velocity relative to its own: if `a` hits a wall at
                // (5, 0, 0), `a` is given (-5, 0, 0) and the wall (5, 0, 0). The normals are
                // turned round for `b` as well.
                Contact for_a{e.b, &e.b->game_object(), e.body_b, e.a, e.velocity_b - e.velocity_a, e.points};
                Contact for_b{e.a, &e.a->game_object(), e.body_a, e.b, e.velocity_a - e.velocity_b, {}};
                for (const ContactPoint& p : e.points)
                    for_b.points.push_back({p.point, -p.normal, p.separation});
                auto send = [&](Collider* self, Rigidbody* body, const Contact& c) {
                    each_target(self, body, [&](GameObject& o) {
                        w.dispatch(o, e.kind, true, [&](Behaviour& x) {
                            if (e.kind == Callback::contact_begin)
                                x.on_contact_begin(c);
                            else
                                x.on_contact_end(c);
                        });
                    });
                };
                send(e.a, e.body_a, for_a);
                send(e.b, e.body_b, for_b);
                break;
            }
            default:
                break;
        }
    }
}

// --- layers ---------------------------------------------------------------------------------------

void PhysicsImpl::layers_changed(int a, int b) {
    // Bullet does not filter known pairs again when `rows` changes, so objects on either layer are
    // taken out and put back. A body's `collides` is the union over its solids and must be updated
    // before readd(), which does not refill a body's entry. Bodies outside the world get their
    // values from rebuild().
    tidy();
    const std::uint32_t bits = (1u << a) | (1u << b);
    for (BodyState* body : bodies) {
        if (!body->added) continue;
        std::uint32_t collides = 0;
        for (const ColliderState* c : body->solids) collides |= rows[std::size_t(c->layer)];
        body->entry.collides = collides;
        if (body->entry.layers & bits) readd(body->entry);
    }
    for (ColliderState* c : colliders) {
        if (!c->object_added) continue;
        c->entry.collides = rows[std::size_t(c->layer)];
        if (c->entry.layers & bits) readd(c->entry);
    }
}

}  // namespace physics_detail

// --- the service ----------------------------------------------------------------------------------

using physics_detail::PhysicsImpl;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::on_physics_step(World& world, float dt) { impl_->step(world, dt); }
// Runs while components still exist; they leave one by one afterwards, with nothing of theirs left
// in Bullet.
void PhysicsWorld::on_world_teardown(World& /*world*/) { impl_->dismantle(); }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
// Bodies are flagged to ignore the world gravity in Bullet. The value that counts is
// impl_->gravity, which before_step() and the wheels read, so a change takes effect at the next
// step.
void PhysicsWorld::set_gravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(physics_detail::to_bt(g));
}

namespace {
bool valid_layer(int layer) { return layer >= 0 && layer <= 31; }
}  // namespace

// Keeps `rows` symmetric, which pair_allowed() relies on: ignoring layers 3 and 5 clears bit 5 of
// rows[3] and bit 3 of rows[5]. For a layer with itself both lines touch the same bit. A call that
// changes nothing returns early and spares the objects a trip out of the world and back.
void PhysicsWorld::ignore_layer_collision(int a, int b, bool ignore) {
    if (!valid_layer(a) || !valid_layer(b)) {
        log::error("ignore_layer_collision: layers are 0..31, not ", a, " and ", b);
        return;
    }
    auto& rows = impl_->rows;
    const bool collide = !ignore;
    if (impl_->layers_collide(a, b) == collide) return;
    if (collide) {
        rows[std::size_t(a)] |= 1u << b;
        rows[std::size_t(b)] |= 1u << a;
    } else {
        rows[std::size_t(a)] &= ~(1u << b);
        rows[std::size_t(b)] &= ~(1u << a);
    }
    impl_->layers_changed(a, b);
}

bool PhysicsWorld::get_ignore_layer_collision(int a, int b) const {
    if (!valid_layer(a) || !valid_layer(b)) return false;
    return !impl_->layers_collide(a, b);
}

// Bit j is set when `layer` collides with layer j, the form a ray cast's layer mask has. A layer
// outside 0..31 gives 0, so it meets nothing.
std::uint32_t PhysicsWorld::collision_mask(int layer) const {
    return valid_layer(layer) ? impl_->rows[std::size_t(layer)] : 0u;
}

bool PhysicsWorld::queries_hit_triggers() const { return impl_->queries_hit_triggers; }
void PhysicsWorld::set_queries_hit_triggers(bool hit) { impl_->queries_hit_triggers = hit; }

// Removed bodies stay in the list until tidy() runs, so without it the count would include them.
// collider_count() does the same for colliders.
std::size_t PhysicsWorld::body_count() const {
    impl_->tidy();
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::collider_count() const {
    impl_->tidy();
    return impl_->colliders.size();
}

// --- the facade -------------------------------------------------------------------------------------

namespace {
// Null when there is no current world or it has no physics service, so each static call below
// checks the result.
PhysicsWorld* service() {
    World* w = World::current_or_null();
    return w ? w->service<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance,
                      std::uint32_t layer_mask) {
    return raycast(Ray{origin, direction}, hit, max_distance, layer_mask);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float max_distance, std::uint32_t layer_mask) {
    RaycastHit hit;
    return raycast(Ray{origin, direction}, hit, max_distance, layer_mask);
}

// With no service nothing can be hit. The hit is cleared so that the caller does not read the
// result of an earlier cast.
bool Physics::raycast(const Ray& ray, RaycastHit& hit, float max_distance, std::uint32_t layer_mask) {
    if (PhysicsWorld* p = service()) return p->raycast(ray, hit, max_distance, layer_mask);
    hit.clear();
    return false;
}

std::vector<RaycastHit> Physics::raycast_all(const Ray& ray, float max_distance, std::uint32_t layer_mask) {
    if (PhysicsWorld* p = service()) return p->raycast_all(ray, max_distance, layer_mask);
    return {};
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
    if (PhysicsWorld* p = service()) p->ignore_layer_collision(a, b, ignore);
}

bool Physics::get_ignore_layer_collision(int a, int b) {
    PhysicsWorld* p = service();
    return p ? p->get_ignore_layer_collision(a, b) : false;
}

// With no service this gives the gravity a new PhysicsImpl starts with; queries_hit_triggers()
// likewise falls back to its starting value, true. The setters do nothing in that case.
Vector3 Physics::gravity() {
    PhysicsWorld* p = service();
    return p ? p->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::set_gravity(Vector3 g) {
    if (PhysicsWorld* p = service()) p->set_gravity(g);
}

bool Physics::queries_hit_triggers() {
    PhysicsWorld* p = service();
    return p ? p->queries_hit_triggers() : true;
}

void Physics::set_queries_hit_triggers(bool hit) {
    if (PhysicsWorld* p = service()) p->set_queries_hit_triggers(hit);
}

}  // namespace engine
