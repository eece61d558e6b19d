// Fuel counter, bingo warning and the refuel pad.
//
// Statics owned here: Fuel.Fuel_quantity (tank capacity), Fuel.timerGui (the displayed counter),
// Fuel.emptyFuel (the tank is empty), Refuel_Script.inRefuelCollider (the aircraft stands on the pad,
// every mission's "back at base") and Refuel_Script.refuelReady. The behaviours come with the fuel
// issue; the flight data and the collective read these now.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Fuel : public engine::Behaviour {
  public:
    static inline float Fuel_quantity = 0;
    static inline float timerGui = 0;
    static inline bool emptyFuel = false;

    static void describe(engine::ClassInfo<Fuel>& c);
};

class Refuel_Script : public engine::Behaviour {
  public:
    static inline bool inRefuelCollider = false;
    static inline bool refuelReady = false;

    static void describe(engine::ClassInfo<Refuel_Script>& c);
};

}  // namespace KORVA
