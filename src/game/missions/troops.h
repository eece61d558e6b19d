// Troop boarding chains: the flags the completion rules read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class marine_triger_out : public engine::Behaviour {
  public:
    static inline bool nalozeno = false;  // the waiting soldiers have boarded

    static void describe(engine::ClassInfo<marine_triger_out>& c);
};

}  // namespace KORVA
