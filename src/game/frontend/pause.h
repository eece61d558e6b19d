// Pause: the pause flag, the pause button, the resume and quit buttons.
//
// Statics owned here: Pause_script.pauseValue (the game is paused; while set the pause owner holds the
// time scale at 0). The behaviours come with the game-flow issue; about fifty behaviours read the flag.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Pause_script : public engine::Behaviour {
  public:
    static inline bool pauseValue = false;

    static void describe(engine::ClassInfo<Pause_script>& c);
};

}  // namespace KORVA
