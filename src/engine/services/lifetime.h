// Removes its object a set time after the object is made: the lifetime of spawned effects
// (explosions, smoke, warnings) in content. Scaled game time, so a paused game keeps them.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace engine {

class Lifetime final : public Behaviour {
  public:
    float seconds = 5;

    void on_create() override;
    static void describe(ClassInfo<Lifetime>& c);
};

}  // namespace engine
