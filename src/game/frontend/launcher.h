// The menu's launcher: selection state, launch codes and level names.
//
// Statics owned here: Fly_control.chopper (the aircraft carousel's current index: 0 "uh60", 1 "mi8",
// 2 "apache", ...). The launcher comes with the game-flow issue; the flight model reads the index now.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Fly_control : public engine::Behaviour {
  public:
    static inline int chopper = 0;

    static void describe(engine::ClassInfo<Fly_control>& c);
};

}  // namespace KORVA
