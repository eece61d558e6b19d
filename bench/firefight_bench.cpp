// A heavy firefight in Level_9_apache: the apache on its pad fires its cannon without pause at a
// range of N targets (copies of the target range's vehicle and building) while 20 enemy machine guns
// and 10 long-range launchers (copies of the level's own) engage it from rings around the pad. The
// aircraft is kept alive and loaded (rotor health, crash flag and ammunition restored every frame),
// so the fight never stops.
//
// - frame: headless frames per second and one game frame's CPU cost beside plain Bullet stepping
//   copies of the same bodies twice by 0.02 s (the physics part of a frame), at N = 50 and N = 200
//   in one run, the two sides in turns, best of each.
// - long run: ten minutes of game time (15,000 frames) at N = 200, counting live root objects
//   (bullets, rockets, effects and everything else) every second.
//
// Goals: a game frame within 3 times the plain step; the cost at N = 200 no more than 4 times (200/50)
// the cost at N = 50; live objects bounded over the ten minutes (the last minute's peak no higher
// than the first minute's, plus slack for rockets of the re-arm cycle).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics_internal.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/enemy_guns.h"
#include "game/combat/enemy_launchers.h"
#include "game/combat/guns.h"
#include "plain_bullet.h"

namespace {

using bench::cpu_us;
using bench::PlainWorld;

constexpr float kDt = 0.02f;
constexpr double kFrame = 1.0 / 25.0;
constexpr int kGuns = 20;
constexpr int kLaunchers = 10;

void add_targets(engine::World& world, int n) {
    engine::TemplateRef range = world.get_template("target_range");
    engine::Transform* vehicle = range.root()->transform().find("Enemy_vehicle_1");
    engine::Transform* building = range.root()->transform().find("Enemy_building");
    engine::GameObject& parent = world.create_object("Targets");
    // Rows of 20 straight ahead of the pad, the nearest row where the cannon's rounds fall.
    for (int i = 0; i < n; ++i) {
        const engine::GameObject& original = (i % 2 ? building : vehicle)->game_object();
        const engine::Vector3 p(-190.0f + 20.0f * float(i % 20), original.transform().local_position().y,
                                260.0f + 25.0f * float(i / 20));
        const engine::Quaternion q = engine::Quaternion::identity();
        world.instantiate(original, &p, &q, &parent.transform());
    }
}

// Copies of the level's first object carrying T on a ring of `radius` round the pad.
template <class T>
void ring_of(engine::World& world, int count, float radius) {
    std::vector<T*> found = world.find_objects_of_type<T>();
    if (found.empty()) return;
    const engine::GameObject& original = found.front()->game_object();
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * float(i) / float(count);
        const engine::Vector3 p(radius * std::sin(a), original.transform().position().y,
                                radius * std::cos(a));
        const engine::Quaternion q = engine::Quaternion::identity();
        world.instantiate(original, &p, &q, nullptr);
    }
}

// What keeps the fight going, set before each frame.
void keep_fighting() {
    KORVA::GUI_gun::shooting = true;
    KORVA::apache_gun::bullet_amount = 1200;
    KORVA::Rotor_Destruction_Script::health = 1000000;
    KORVA::helicopter_script::crashedHelicopter = false;
    KORVA::machine_gun_radius::inRadius = true;
    KORVA::rocket_radius::inRadius = true;
}

std::unique_ptr<engine::World> make_fight(int n) {
    engine::ClassRegistry::instance().reset_statics();
    engine::WorldOptions options;
    options.content_root = HELI_DEFAULT_CONTENT;
    auto world = engine::create_world(options);
    world->prefs().set_string("vehicle", "apache");
    if (!world->load_scene_now("Level_9_apache")) return nullptr;
    world->step_frame(kFrame);
    add_targets(*world, n);
    ring_of<KORVA::machine_gun>(*world, kGuns, 150);
    ring_of<KORVA::raketomet_rotation>(*world, kLaunchers, 300);
    keep_fighting();
    world->step_frame(kFrame);
    return world;
}

std::size_t live_objects(const engine::World& world) { return world.roots().size(); }

// Spawned copies alive: bullets, rockets, flashes, impacts, marks, wrecks.
std::map<std::string, int> spawned(const engine::World& world) {
    std::map<std::string, int> by_name;
    for (const engine::GameObject* o : world.roots())
        if (o->name().ends_with("(Clone)")) ++by_name[o->name()];
    return by_name;
}

struct FrameResult {
    double game_us = 0;
    double plain_us = 0;
    int bodies = 0;
    std::size_t live = 0;
    std::map<std::string, int> spawned;
};
std::map<int, FrameResult> g_frames;

void BM_Firefight(benchmark::State& state) {
    engine::log::set_stderr_level(engine::LogLevel::error);
    for (auto _ : state) {
        // One world at a time: each size in turn, its game frames and plain Bullet (copies of its
        // bodies as they are at that moment) alternating.
        for (int n : {50, 200}) {
            auto world = make_fight(n);
            if (!world) {
                state.SkipWithError("Level_9_apache did not load");
                return;
            }
            // The fight under way: bullets, rockets and effects in the air.
            for (int f = 0; f < 150; ++f) {
                keep_fighting();
                world->step_frame(kFrame);
            }
            FrameResult& best = g_frames[n];
            for (int run = 0; run < 8; ++run) {
                double start = cpu_us();
                for (int f = 0; f < 25; ++f) {
                    keep_fighting();
                    world->step_frame(kFrame);
                }
                const double game = (cpu_us() - start) / 25;
                auto& impl = world->service<engine::PhysicsWorld>()->impl();
                PlainWorld plain(*impl.world);
                start = cpu_us();
                for (int f = 0; f < 25; ++f) plain.frame(kDt);
                const double bare = (cpu_us() - start) / 25;
                best.bodies = impl.world->getNumCollisionObjects();
                best.live = live_objects(*world);
                best.spawned = spawned(*world);
                if (best.game_us == 0 || game < best.game_us) best.game_us = game;
                if (best.plain_us == 0 || bare < best.plain_us) best.plain_us = bare;
            }
        }
    }
    state.counters["ratio_200"] = g_frames[200].game_us / g_frames[200].plain_us;
}
BENCHMARK(BM_Firefight)->Iterations(1)->Unit(benchmark::kMillisecond);

struct LongRun {
    std::vector<std::size_t> per_second;
    double fps = 0;
};
LongRun g_long;

void BM_TenMinutes(benchmark::State& state) {
    engine::log::set_stderr_level(engine::LogLevel::error);
    for (auto _ : state) {
        auto world = make_fight(200);
        if (!world) {
            state.SkipWithError("Level_9_apache did not load");
            return;
        }
        g_long.per_second.clear();
        const double start = cpu_us();
        for (int f = 0; f < 600 * 25; ++f) {
            keep_fighting();
            world->step_frame(kFrame);
            if (f % 25 == 24) g_long.per_second.push_back(live_objects(*world));
        }
        g_long.fps = 600.0 * 25 / ((cpu_us() - start) / 1e6);
    }
}
BENCHMARK(BM_TenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

void summary() {
    std::printf("\nfirefight in Level_9_apache: %d enemy guns, %d launchers, the cannon firing\n", kGuns,
                kLaunchers);
    std::printf("%8s %8s %8s %10s %10s %7s %8s\n", "targets", "bodies", "live", "game us", "plain us",
                "ratio", "fps");
    for (const auto& [n, r] : g_frames)
        std::printf("%8d %8d %8zu %10.1f %10.1f %7.2f %8.0f\n", n, r.bodies, r.live, r.game_us, r.plain_us,
                    r.game_us / r.plain_us, 1e6 / r.game_us);
    for (const auto& [n, r] : g_frames) {
        std::printf("in the air at %d targets:", n);
        for (const auto& [name, count] : r.spawned) std::printf(" %s %d;", name.c_str(), count);
        std::printf("\n");
    }
    if (g_frames.count(50) && g_frames.count(200)) {
        const double ratio = g_frames[200].game_us / g_frames[200].plain_us;
        const double growth = g_frames[200].game_us / g_frames[50].game_us;
        std::printf("game frame against the plain step at 200 targets: %.2f (goal <= 3): %s\n", ratio,
                    ratio <= 3 ? "met" : "MISSED");
        std::printf("cost at 200 against 50 targets: %.2f (goal <= 4, linear): %s\n", growth,
                    growth <= 4 ? "met" : "MISSED");
    }
    if (!g_long.per_second.empty()) {
        const auto& s = g_long.per_second;
        const std::size_t minute = std::min<std::size_t>(60, s.size());
        const std::size_t first = *std::max_element(s.begin(), s.begin() + long(minute));
        const std::size_t last = *std::max_element(s.end() - long(minute), s.end());
        const std::size_t peak = *std::max_element(s.begin(), s.end());
        std::printf(
            "ten minutes at 200 targets: %.0f frames per second; live objects: first minute's peak %zu, "
            "last minute's %zu, overall %zu, at the end %zu: %s\n",
            g_long.fps, first, last, peak, s.back(), last <= first + first / 10 ? "bounded" : "GROWING");
    }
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
