// The player's unguided rockets (apache_rockets, the rocket pods).
//
// Statics owned here: apache_rockets.bullet_amount (rocket pairs left) and default_amount (the
// aircraft's full load in pairs); the refuel button refills the count.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class apache_rockets : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;
    static inline int default_amount = 0;

    static void describe(engine::ClassInfo<apache_rockets>& c);
};

}  // namespace KORVA
