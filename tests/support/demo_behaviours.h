// Demonstration behaviours for the engine's tests and their demo content (tests/data/demo_content):
// a spinner, a spawner that instantiates a template on a timed step sequence, and a mover that
// removes itself after a while. Registered for every test program; the game does not know them.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "engine/math/vector.h"

namespace test {

using engine::Behaviour;
using engine::ClassInfo;
using engine::Sequence;
using engine::TemplateRef;
using engine::Vector3;

// Turns its object about `axis` (own axes) by `speed` degrees per second of game time.
class DemoSpin : public Behaviour {
  public:
    float speed = 90;
    Vector3 axis{0, 1, 0};

    void on_frame() override;
    static void describe(ClassInfo<DemoSpin>& c);
};

// Every `interval` seconds makes a copy of `prefab` at its own position, `count` times in all.
class DemoSpawner : public Behaviour {
  public:
    TemplateRef prefab;
    float interval = 1;
    int count = 3;

    static inline int spawned = 0;  // copies made in this run

    void on_first_frame() override;
    Sequence spawn_loop();
    static void describe(ClassInfo<DemoSpawner>& c);
};

// Moves by `velocity` metres per second and removes its object after `seconds`.
class DemoLifetime : public Behaviour {
  public:
    Vector3 velocity{0, 1, 0};
    float seconds = 2;

    void on_create() override;
    void on_frame() override;
    static void describe(ClassInfo<DemoLifetime>& c);
};

}  // namespace test
