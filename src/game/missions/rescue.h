// Rescue hoist and fast-rope zones: the flags the completion rules read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Rescue_trigger : public engine::Behaviour {
  public:
    static inline bool rescued = false;  // the hoist rescue is complete

    static void describe(engine::ClassInfo<Rescue_trigger>& c);
};

class Rope_trigger : public engine::Behaviour {
  public:
    static inline bool rescued = false;  // the fast-rope is complete

    static void describe(engine::ClassInfo<Rope_trigger>& c);
};

}  // namespace KORVA
