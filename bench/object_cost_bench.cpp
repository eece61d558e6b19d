// Engine cost per object: the attack level of location 9 with N more enemy vehicles and buildings
// (copies of the target range's, as content declares them: a vehicle is a kinematic Rigidbody and a
// BoxCollider with Destruct, a building a BoxCollider with Destruct_building, both drawn by a
// MeshRenderer), a game frame against plain Bullet stepping the same bodies.
//
// - frame: one headless game frame (two fixed steps, every behaviour, the GUI and render phases),
//   beside a plain Bullet world holding copies of every collision object of the engine's (same
//   shapes, poses, masses and flags) stepped twice by 0.02 s, the physics part of a frame. Both
//   run in one benchmark, in turns, and each reports the best of its runs.
// - teardown: the destruction of a world holding N such objects (and nothing else).
//
// Goals: a game frame within 2.5 times the plain step at N = 1,000, growing linearly with N; teardown
// linear in N. The summary prints both sides, their ratio and the cost per object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/engine.h"
#include "engine/physics/physics_internal.h"
#include "plain_bullet.h"

namespace {

using bench::cpu_us;
using bench::PlainWorld;

constexpr int kFrames = 50;  // frames (and plain double steps) per timed run
constexpr int kRuns = 8;     // runs of each side per benchmark, in turns
constexpr float kDt = 0.02f;

// N copies of the target range's vehicle and building, in turns, on a grid beside the base pad
// under one parent, each on the ground (found before any is added, so no ray waits for the
// simulation to take in the new ones).
void add_targets(engine::World& world, int n) {
    engine::TemplateRef range = world.get_template("target_range");
    engine::Transform* vehicle = range.root()->transform().find("Enemy_vehicle_1");
    engine::Transform* building = range.root()->transform().find("Enemy_building");
    engine::GameObject& parent = world.create_object("Targets");
    const int side = 60;
    std::vector<engine::Vector3> spots;
    for (int i = 0; i < n; ++i) {
        const float x = -360.0f + 12.0f * float(i % side);
        const float z = 260.0f + 14.0f * float(i / side);
        engine::RaycastHit ground;
        const bool hit = engine::Physics::raycast({x, 500, z}, {0, -1, 0}, ground);
        spots.push_back({x, hit ? ground.point.y : 0.0f, z});
    }
    for (int i = 0; i < n; ++i) {
        const engine::GameObject& original = (i % 2 ? building : vehicle)->game_object();
        const engine::Vector3 p =
            spots[std::size_t(i)] + engine::Vector3(0, original.transform().local_position().y, 0);
        const engine::Quaternion q = engine::Quaternion::euler(0, float((i * 37) % 360), 0);
        world.instantiate(original, &p, &q, &parent.transform());
    }
}

std::unique_ptr<engine::World> make_level(int n) {
    engine::ClassRegistry::instance().reset_statics();
    engine::WorldOptions options;
    options.content_root = HELI_DEFAULT_CONTENT;
    auto world = engine::create_world(options);
    world->prefs().set_string("vehicle", "apache");
    if (!world->load_scene_now("Level_9_apache")) return nullptr;
    world->step_frame(1.0 / 25.0);  // the level settles into the simulation first
    add_targets(*world, n);
    world->step_frame(1.0 / 25.0);
    return world;
}

struct FrameResult {
    double game_us = 0;   // best frame time
    double plain_us = 0;  // best double step
    int bodies = 0;       // collision objects in the simulation
};
std::map<int, FrameResult> g_frames;
std::map<int, double> g_teardown_us;
std::map<int, double> g_build_us;

void BM_Frame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::log::set_stderr_level(engine::LogLevel::error);
    FrameResult best;
    for (auto _ : state) {
        auto world = make_level(n);
        if (!world) {
            state.SkipWithError("Level_9_apache did not load");
            return;
        }
        auto& impl = world->service<engine::PhysicsWorld>()->impl();
        PlainWorld plain(*impl.world);
        best.bodies = impl.world->getNumCollisionObjects();
        for (int i = 0; i < 5; ++i) {
            world->step_frame(1.0 / 25.0);
            plain.frame(kDt);
        }
        for (int run = 0; run < kRuns; ++run) {
            double start = cpu_us();
            for (int f = 0; f < kFrames; ++f) world->step_frame(1.0 / 25.0);
            const double game = (cpu_us() - start) / kFrames;
            start = cpu_us();
            for (int f = 0; f < kFrames; ++f) plain.frame(kDt);
            const double bare = (cpu_us() - start) / kFrames;
            if (best.game_us == 0 || game < best.game_us) best.game_us = game;
            if (best.plain_us == 0 || bare < best.plain_us) best.plain_us = bare;
        }
    }
    g_frames[n] = best;
    state.counters["game_us"] = best.game_us;
    state.counters["plain_us"] = best.plain_us;
    state.counters["ratio"] = best.game_us / best.plain_us;
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

void BM_Teardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::log::set_stderr_level(engine::LogLevel::error);
    double best = 0, best_build = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ClassRegistry::instance().reset_statics();
        engine::WorldOptions options;
        options.content_root = HELI_DEFAULT_CONTENT;
        auto world = engine::create_world(options);
        world->get_template("target_range");
        const double built = cpu_us();
        add_targets(*world, n);
        world->step_frame(1.0 / 25.0);
        const double build = cpu_us() - built;
        state.ResumeTiming();
        const double start = cpu_us();
        world.reset();
        const double us = cpu_us() - start;
        if (best == 0 || us < best) best = us;
        if (best_build == 0 || build < best_build) best_build = build;
    }
    g_teardown_us[n] = best;
    g_build_us[n] = best_build;
    state.counters["ns_per_object"] = best * 1e3 / n;
}
BENCHMARK(BM_Teardown)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

void summary() {
    std::printf(
        "\ngame frame against plain Bullet (two steps of 0.02 s) of the same bodies, Level_9_apache\n");
    std::printf("%6s %8s %12s %12s %7s %14s %14s\n", "N", "objects", "game us", "plain us", "ratio",
                "game us/obj", "plain us/obj");
    const FrameResult* base = g_frames.count(0) ? &g_frames[0] : nullptr;
    for (const auto& [n, r] : g_frames) {
        const double ratio = r.game_us / r.plain_us;
        if (n == 0 || !base) {
            std::printf("%6d %8d %12.1f %12.1f %7.2f %14s %14s\n", n, r.bodies, r.game_us, r.plain_us, ratio,
                        "-", "-");
            continue;
        }
        // What each object adds to the level's own cost.
        std::printf("%6d %8d %12.1f %12.1f %7.2f %14.3f %14.3f\n", n, r.bodies, r.game_us, r.plain_us, ratio,
                    (r.game_us - base->game_us) / n, (r.plain_us - base->plain_us) / n);
    }
    if (g_frames.count(1000)) {
        const double ratio = g_frames[1000].game_us / g_frames[1000].plain_us;
        std::printf("ratio at N = 1000: %.2f (goal <= 2.5): %s\n", ratio, ratio <= 2.5 ? "met" : "MISSED");
    }
    std::printf("\nteardown of a world of N objects (and, for scale, making them and their first frame)\n");
    for (const auto& [n, us] : g_teardown_us)
        std::printf("%8d objects %10.1f ms %8.0f ns an object   (made in %8.0f ns an object)\n", n, us / 1e3,
                    us * 1e3 / n, g_build_us[n] * 1e3 / n);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
