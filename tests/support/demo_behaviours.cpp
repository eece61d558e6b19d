/*
 * Three small behaviours that act through their start and frame callbacks, with their fields
 * described and registered by class. Movement is scaled by the frame's time, so speeds hold at any
 * frame rate.
 */
#include "support/demo_behaviours.h"

#include "engine/core/api.h"

namespace test {

using namespace engine;

void DemoSpin::on_frame() { transform().rotate(axis, speed * Time::delta_time(), Space::self); }

void DemoSpin::describe(ClassInfo<DemoSpin>& c) {
    c.field("speed", &DemoSpin::speed, {.unit = "deg/s"}).field("axis", &DemoSpin::axis);
}

void DemoSpawner::on_first_frame() { start_sequence(spawn_loop()); }

Sequence DemoSpawner::spawn_loop() {
    for (int i = 0; i < count; ++i) {
        // The wait comes before each copy: with interval 1 and count 3, copies appear after about
        // 1, 2 and 3 seconds. An unset prefab ends the sequence after its first wait.
        co_await wait_seconds(interval);
        if (!prefab) co_return;
        instantiate(prefab, transform().position(), transform().rotation());
        ++spawned;
    }
}

void DemoSpawner::describe(ClassInfo<DemoSpawner>& c) {
    c.field("prefab", &DemoSpawner::prefab)
        .field("interval", &DemoSpawner::interval, {.unit = "s", .min = 0})
        .field("count", &DemoSpawner::count, {.min = 0})
        .static_field("spawned", &DemoSpawner::spawned);
}

// Removal is scheduled once here, so on_frame() keeps no countdown.
void DemoLifetime::on_create() { destroy(game_object(), seconds); }

void DemoLifetime::on_frame() { transform().translate(velocity * Time::delta_time(), Space::world); }

void DemoLifetime::describe(ClassInfo<DemoLifetime>& c) {
    c.field("velocity", &DemoLifetime::velocity, {.unit = "m/s"})
        .field("seconds", &DemoLifetime::seconds, {.unit = "s", .min = 0});
}

ENGINE_REGISTER(DemoSpin);
ENGINE_REGISTER(DemoSpawner);
ENGINE_REGISTER(DemoLifetime);

}  // namespace test
