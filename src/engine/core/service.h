// Engine services (physics, GUI, rendering, audio, ...) plug into the frame loop through these hooks.
// The core knows nothing of them beyond this interface.
#pragma once

#include <string_view>

namespace engine {

class Behaviour;
class World;

class Service {
  public:
    virtual ~Service() = default;
    virtual std::string_view name() const = 0;

    // Phase 1, once per fixed step, after the behaviours' physics-step calls: step the world and
    // deliver that step's events.
    virtual void on_physics_step(World&, float /*dt*/) {}
    // Phase 3, after the input snapshot.
    virtual void on_input(World&) {}
    // Phase 9, around the GUI paint pass, then rendering.
    virtual void on_paint_begin(World&) {}
    // Just before each behaviour's paint call, so per-call GUI state starts fresh.
    virtual void on_paint_call(World&, Behaviour&) {}
    virtual void on_paint_end(World&) {}
    virtual void on_render(World&) {}
    // Phase 10, before a scene switch takes effect.
    virtual void on_frame_end(World&) {}
    // After the old scene's objects are gone, before the new scene's objects are made.
    virtual void on_scene_unloaded(World&) {}
    // The world is being destroyed: its objects go next, and no frame runs again.
    virtual void on_world_teardown(World&) {}
};

}  // namespace engine
