// Rotor damage, rotor strikes and the visual rotor spin.
//
// Statics owned here: Rotor_Destruction_Script.health (shared rotor health), main_Rotor_Crashed and
// down_Rotor_Crashed (a rotor destruction is pending), repaired (a repair is requested; the refuel
// button sets it), propellerSpeed (visual spin in degrees per second, read by the engine sound) and
// negative (spin direction), read and written by the flight model, the collective and the refuel
// button.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Rotor_Destruction_Script : public engine::Behaviour {
  public:
    static inline int health = 50;
    static inline bool main_Rotor_Crashed = false;
    static inline bool down_Rotor_Crashed = false;
    static inline bool repaired = false;
    static inline float propellerSpeed = 800;
    static inline bool negative = false;

    static void describe(engine::ClassInfo<Rotor_Destruction_Script>& c);
};

}  // namespace KORVA
