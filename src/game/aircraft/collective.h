// The collective lever and the engine: the rotor speed every frame, the engine state and its button,
// and the simulation-level marker.
//
// Statics owned here: Paka_rotor.hodnota (lever value), Paka_rotor.touched, engine_button.engineOff,
// engine_button.starting, engine_button.rotationTurningOff, engine_button.doorOpen, GUI_rotor.simLevel.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Paka_rotor : public engine::Behaviour {
public:
    static inline float hodnota = 0;
    static inline bool touched = false;

    static void describe(engine::ClassInfo<Paka_rotor>& c);
};

class engine_button : public engine::Behaviour {
public:
    static inline bool engineOff = false;
    static inline bool starting = false;
    static inline bool rotationTurningOff = false;
    static inline bool doorOpen = false;

    static void describe(engine::ClassInfo<engine_button>& c);
};

class GUI_rotor : public engine::Behaviour {
public:
    static inline bool simLevel = false;

    static void describe(engine::ClassInfo<GUI_rotor>& c);
};

}  // namespace KORVA
