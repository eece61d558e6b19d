// The player's flares (Flare_script, the flare button's script).
//
// Statics owned here: Flare_script.flare_number (flares left), which the refuel button refills.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Flare_script : public engine::Behaviour {
  public:
    static inline int flare_number = 60;

    static void describe(engine::ClassInfo<Flare_script>& c);
};

}  // namespace KORVA
