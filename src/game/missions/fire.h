// Firefighting, the hose end and the fires: the flags the completion rules read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Skycrane_hadice_konec_collision : public engine::Behaviour {
  public:
    static inline bool waterTankFull = false;  // the water tank is full

    static void describe(engine::ClassInfo<Skycrane_hadice_konec_collision>& c);
};

class Fire_fight_script : public engine::Behaviour {
  public:
    static inline bool fireDone = false;  // this fire is out

    static void describe(engine::ClassInfo<Fire_fight_script>& c);
};

class Fire_fight_script_2 : public engine::Behaviour {
  public:
    static inline bool fireDone = false;  // this fire is out

    static void describe(engine::ClassInfo<Fire_fight_script_2>& c);
};

}  // namespace KORVA
