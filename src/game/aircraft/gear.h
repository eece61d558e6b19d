// Landing gear and rear ramp.
//
// Statics owned here: gate.gearIsOn (the rear ramp is down; true from the level's start). The gunner
// seat and the sensor-change button read it.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class gate : public engine::Behaviour {
  public:
    static inline bool gearIsOn = true;

    static void describe(engine::ClassInfo<gate>& c);
};

}  // namespace KORVA
