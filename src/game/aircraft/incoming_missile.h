// The incoming-missile warning.
//
// Statics owned here: incoming_missile.showNote (an enemy rocket has been fired and has not yet
// ended). The enemy launchers raise it when they fire; their rockets clear it when they end.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class incoming_missile : public engine::Behaviour {
  public:
    static inline bool showNote = false;

    static void describe(engine::ClassInfo<incoming_missile>& c);
};

}  // namespace KORVA
