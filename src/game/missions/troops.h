// Troop boarding chains; the behaviours come with the troop missions.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class marine_triger_out : public engine::Behaviour {
  public:
    static inline bool nalozeno = false;  // the waiting soldiers have boarded

    static void describe(engine::ClassInfo<marine_triger_out>& c);
};

}  // namespace KORVA
