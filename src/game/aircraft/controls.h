// Pedals, auto-hover, tilt calibration and the stall horn of the aircraft.
//
// Statics owned here: Hover.hoverIsOn (auto-hover engaged, read by the flight model's physics step),
// Hover.wheelBrake, Calibrate_Script.showNote (the calibrate button was pressed in this level).
// The flight model and the views read these.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Hover : public engine::Behaviour {
  public:
    static inline bool hoverIsOn = false;
    static inline bool wheelBrake = false;

    static void describe(engine::ClassInfo<Hover>& c);
};

class Calibrate_Script : public engine::Behaviour {
  public:
    static inline bool showNote = false;

    static void describe(engine::ClassInfo<Calibrate_Script>& c);
};

}  // namespace KORVA
