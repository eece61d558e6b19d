// Soldiers and terrorists.
//
// Statics owned here: Destruction_terrorist.hitTime (the rifle bullet's flight time, s), which the
// rifle step of vehicles also waits.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Destruction_terrorist : public engine::Behaviour {
  public:
    static inline float hitTime = 0;

    static void describe(engine::ClassInfo<Destruction_terrorist>& c);
};

}  // namespace KORVA
