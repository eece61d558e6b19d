// Ambient props.
//
// Statics owned here: Prefab_destroy.movable (a killed vehicle or building has been hidden rather than
// removed; never reset). Wreck templates carry Prefab_destroy.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Prefab_destroy : public engine::Behaviour {
  public:
    static inline bool movable = false;

    static void describe(engine::ClassInfo<Prefab_destroy>& c);
};

}  // namespace KORVA
