// What the benchmarks measure the game against: plain Bullet stepping copies of the engine world's
// collision objects, and the thread's CPU clock.
#pragma once

#include <ctime>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bench {

inline double cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

// Plain Bullet with a copy of each collision object of the engine's world; the shapes are the
// engine's own (Bullet only reads them).
struct PlainWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit PlainWorld(btDiscreteDynamicsWorld& engine_world) {
        world.setGravity(btVector3(0, -9.81f, 0));
        const btCollisionObjectArray& all = engine_world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            const int flags = o->getCollisionFlags();
            if (const btRigidBody* b = btRigidBody::upcast(o)) {
                const float mass = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
                const btVector3 inv = b->getInvInertiaDiagLocal();
                const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                        inv.z() > 0 ? 1 / inv.z() : 0);
                btRigidBody::btRigidBodyConstructionInfo info(
                    mass, nullptr, const_cast<btCollisionShape*>(o->getCollisionShape()), inertia);
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(flags);
                copy->forceActivationState(DISABLE_DEACTIVATION);
                world.addRigidBody(copy.get());
                objects.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(flags);
                copy->forceActivationState(o->getActivationState());
                world.addCollisionObject(copy.get());
                objects.push_back(std::move(copy));
            }
        }
    }
    ~PlainWorld() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) world.removeCollisionObject(it->get());
    }
    // The physics part of one game frame: two fixed steps of dt.
    void frame(float dt) {
        world.stepSimulation(dt, 0, dt);
        world.stepSimulation(dt, 0, dt);
    }
};

}  // namespace bench
