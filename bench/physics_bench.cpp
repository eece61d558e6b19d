// The physics service against plain Bullet: one scene (500 dynamic boxes dropped in stacks onto a
// heightfield, a few trigger volumes, 100 downward rays after every step) stepped 1,000 times, once
// through the engine (components, frame loop, events, transform sync) and once through Bullet code
// written directly (the same world settings, the trigger overlaps read from the manifolds).
//
// The engine's cost should stay within 1.3 times plain Bullet's; the summary prints the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/api.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace {

// Thread CPU time: other work on the machine does not count against either side.
double cpu_ms() {
    // The clock's absolute value means nothing by itself; callers subtract two readings. It covers
    // the calling thread alone, so work done on other threads is not in the figure.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000,000 ns give 2000 + 500 =
    // 2500.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

constexpr int kSteps = 1000;
// Used for the summary's text. The Scene constructor builds its 10 x 10 origins by itself, so
// change both together.
constexpr int kRays = 100;
// 65 samples make 64 cells, each 160 / 64 = 2.5 m wide.
constexpr int kSamples = 65;       // heightfield samples per side
constexpr float kSize = 160;       // metres per side
constexpr float kHeightScale = 4;  // metres for a height of 1
// BM_Engine passes the same step as 20000 microseconds; the two must agree for the runs to be
// comparable.
constexpr float kDt = 0.02f;

// The scene, shared by both runs.
struct Scene {
    std::vector<float> heights;  // 0..1, rows along z
    std::vector<btTransform> boxes;
    std::vector<btVector3> triggers;  // 6 m cubes
    std::vector<btVector3> ray_origins;

    Scene() {
        // x runs fastest, so sample (x, z) sits at z * kSamples + x, the order Bullet's
        // heightfield reads. The values stay within 0.25..0.75, which is 1 to 3 m after scaling.
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x)
                heights.push_back(0.5f + 0.25f * std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.25f));
        // 20 x 25 boxes a hand's breadth apart, tumbling down from different heights and turns, so
        // they roll into each other on the slopes.
        for (int i = 0; i < 20; ++i)
            for (int k = 0; k < 25; ++k) {
                // The angles come from the indices instead of a random source, so both runs start
                // alike. For i = 1, k = 2 they are 27, 27 and 37 degrees.
                const engine::Quaternion q =
                    engine::Quaternion::euler(float((i * 13 + k * 7) % 90), float((i * 5 + k * 11) % 360),
                                              float((i * 3 + k * 17) % 90));
                // The centres cover x -12..11.75 and z -15..15, at heights from 5 to 6.8 m. For i
                // = 1, k = 2 the height is 5 + (13 % 4) * 0.6 = 5.6.
                boxes.emplace_back(
                    btQuaternion(q.x, q.y, q.z, q.w),
                    btVector3(float(i) * 1.25f - 12.0f, 5.0f + float((i * 7 + k * 3) % 4) * 0.6f,
                              float(k) * 1.25f - 15.0f));
            }
        // Centred at y = 3, the cubes reach from 0 to 6 m and so enclose the 1 to 3 m high ground
        // beneath the falling boxes.
        triggers = {{-6, 3, -8}, {6, 3, -8}, {-6, 3, 8}, {6, 3, 8}};
        for (int i = 0; i < 10; ++i)
            for (int k = 0; k < 10; ++k)
                ray_origins.emplace_back(float(i) * 2.2f - 10.0f, 40.0f, float(k) * 2.2f - 10.0f);
    }
};

// Built on the first call, which both benchmarks make before their timed loop, and read-only
// afterwards.
const Scene& scene() {
    static const Scene s;
    return s;
}

struct Result {
    double ms = 0;      // best of the runs
    double mean_y = 0;  // where the boxes ended, to show both runs simulate alike
    long hits = 0;
};
Result g_engine, g_bullet;

// A best time of 0 means nothing has been measured yet. The three values are replaced together, so
// the mean height and the hits belong to the fastest run.
void keep_best(Result& best, double ms, double mean_y, long hits) {
    if (best.ms == 0 || ms < best.ms) best = {ms, mean_y, hits};
}

// --- through the engine ---------------------------------------------------------------------------

void BM_Engine(benchmark::State& state) {
    const Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        engine::LogCapture quiet;
        auto world = engine::create_world();
        engine::GameObject& ground = world->create_object("terrain");
        // Shifts the terrain by half its side, -80 m in x and z. Bullet's heightfield is centred
        // on its own origin and needs no such shift in BM_Bullet.
        ground.transform().set_position({-kSize / 2, 0, -kSize / 2});
        ground.add_component<engine::TerrainCollider>().set_data(kSamples, {kSize, kHeightScale, kSize},
                                                                 s.heights);
        std::vector<engine::Rigidbody*> bodies;
        for (const btTransform& t : s.boxes) {
            engine::GameObject& o = world->create_object("box");
            const btVector3 p = t.getOrigin();
            const btQuaternion q = t.getRotation();
            o.transform().set_position_and_rotation({p.x(), p.y(), p.z()}, {q.x(), q.y(), q.z(), q.w()});
            auto& rb = o.add_component<engine::Rigidbody>();
            // Matches Bullet's default angular damping of 0, which BM_Bullet leaves unchanged.
            rb.set_angular_drag(0);
            o.add_component<engine::BoxCollider>();
            bodies.push_back(&rb);
        }
        for (const btVector3& p : s.triggers) {
            engine::GameObject& o = world->create_object("zone");
            o.transform().set_position({p.x(), p.y(), p.z()});
            auto& b = o.add_component<engine::BoxCollider>();
            b.set_size({6, 6, 6});
            b.set_is_trigger(true);
        }
        long hits = 0;
        engine::RaycastHit hit;
        state.ResumeTiming();

        // Read after ResumeTiming and again before PauseTiming, so the cost of switching the
        // library's timer stays out of this figure.
        const double start = cpu_ms();
        for (int i = 0; i < kSteps; ++i) {
            world->step_frame_us(20000);
            for (const btVector3& o : s.ray_origins)
                hits += engine::Physics::raycast({o.x(), o.y(), o.z()}, {0, -1, 0}, hit);
        }
        const double ms = cpu_ms() - start;

        state.PauseTiming();
        double y = 0;
        // The body pointers are used for the last time here, before the world goes away.
        for (auto* rb : bodies) y += rb->position().y;
        keep_best(g_engine, ms, y / double(bodies.size()), hits);
        // Tears the world down while the timer is paused; left to the end of the scope, it would
        // be counted after ResumeTiming.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Engine)->Iterations(5)->Unit(benchmark::kMillisecond);

// --- through plain Bullet -------------------------------------------------------------------------

void BM_Bullet(benchmark::State& state) {
    const Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        // The world keeps pointers to these four objects, so they are declared first and destroyed
        // after it.
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));

        // Bullet's shape refers to this array without copying it, so the array has to outlive the
        // shape and stay unchanged.
        std::vector<float> heights;
        for (float h : s.heights) heights.push_back(h * kHeightScale);
        const float lo = *std::min_element(heights.begin(), heights.end());
        const float hi = *std::max_element(heights.begin(), heights.end());
        btHeightfieldTerrainShape field(kSamples, kSamples, heights.data(), lo, hi, 1, false);
        // Spreads the unit grid to 2.5 m cells. The y scale is 1 because the heights are already
        // in metres.
        field.setLocalScaling(btVector3(kSize / (kSamples - 1), 1, kSize / (kSamples - 1)));
        btCollisionObject ground;
        ground.setCollisionShape(&field);
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // The shape centres itself between lo and hi. With lo = 1 and hi = 3 it spans -1..1 around
        // its origin, so it is raised by 2 to put the ground back at 1..3.
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, (lo + hi) / 2, 0)));
        world.addCollisionObject(&ground);

        std::vector<std::unique_ptr<btBoxShape>> shapes;
        // Declared after the world and so destroyed before it, which is why the bodies are removed
        // from the world by hand at the end.
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (const btTransform& t : s.boxes) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setWorldTransform(t);
            // Keeps resting boxes from falling asleep, so the solver has the full load in each of
            // the steps.
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(bodies.back().get());
        }
        btBoxShape zone_shape(btVector3(3, 3, 3));
        std::vector<std::unique_ptr<btCollisionObject>> zones;
        for (const btVector3& p : s.triggers) {
            zones.push_back(std::make_unique<btCollisionObject>());
            zones.back()->setCollisionShape(&zone_shape);
            zones.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
            zones.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
            world.addCollisionObject(zones.back().get());
        }
        long hits = 0, overlaps = 0;
        state.ResumeTiming();

        const double start = cpu_ms();
        for (int i = 0; i < kSteps; ++i) {
            // With 0 as the substep limit Bullet advances by exactly the time given, in one step,
            // without saving up or interpolating a remainder.
            world.stepSimulation(kDt, 0, kDt);
            // What a game needs of the triggers: which pairs touch.
            for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
                btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
                // Skips pairs of two solid objects; a pair goes on if at least one side is a
                // trigger.
                if (man->getBody0()->hasContactResponse() && man->getBody1()->hasContactResponse()) continue;
                // A manifold can hold points that are still a small gap apart, so a distance of 0
                // or less is asked for. The first such point settles the pair, which counts once.
                for (int p = 0; p < man->getNumContacts(); ++p)
                    if (man->getContactPoint(p).getDistance() <= 0) {
                        ++overlaps;
                        break;
                    }
                // Drops the points just read, so the next step's count rests on contacts found
                // anew.
                man->clearManifold();
            }
            for (const btVector3& o : s.ray_origins) {
                btCollisionWorld::ClosestRayResultCallback cb(o, o - btVector3(0, 1000, 0));
                world.rayTest(o, o - btVector3(0, 1000, 0), cb);
                hits += cb.hasHit();
            }
        }
        const double ms = cpu_ms() - start;
        // Nothing else reads the count, and without this the compiler could drop the work of
        // counting.
        benchmark::DoNotOptimize(overlaps);

        state.PauseTiming();
        double y = 0;
        for (auto& b : bodies) {
            y += b->getWorldTransform().getOrigin().y();
            world.removeRigidBody(b.get());
        }
        for (auto& z : zones) world.removeCollisionObject(z.get());
        world.removeCollisionObject(&ground);
        keep_best(g_bullet, ms, y / double(bodies.size()), hits);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Bullet)->Iterations(5)->Unit(benchmark::kMillisecond);

void summary() {
    std::printf("\nsummary (%d steps, %zu boxes, %zu triggers, %d rays a step)\n", kSteps,
                scene().boxes.size(), scene().triggers.size(), kRays);
    std::printf("%-28s %10.1f ms  (%.3f ms a step; boxes end at mean y %.3f, %ld ray hits)\n", "engine",
                g_engine.ms, g_engine.ms / kSteps, g_engine.mean_y, g_engine.hits);
    std::printf("%-28s %10.1f ms  (%.3f ms a step; boxes end at mean y %.3f, %ld ray hits)\n", "plain Bullet",
                g_bullet.ms, g_bullet.ms / kSteps, g_bullet.mean_y, g_bullet.hits);
    // A benchmark filter can leave one side out. Its time is then still 0, and there is no ratio
    // to print.
    if (g_engine.ms > 0 && g_bullet.ms > 0) {
        // The goal is tested on the unrounded ratio: 1.304 prints as 1.30 and still says MISSED.
        const double ratio = g_engine.ms / g_bullet.ms;
        std::printf("%-28s %10.2f x (goal <= 1.3): %s\n", "engine / plain Bullet", ratio,
                    ratio <= 1.3 ? "met" : "MISSED");
    }
}

}  // namespace

// The summary comes after the runs because they fill the results it prints. A missed goal does not
// change the exit code.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
