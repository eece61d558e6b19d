// The flight data (Dashboard_Gauges_Script): measures the player's aircraft once per frame.
//
// Statics owned here: groundHit (the downward ray's hit; its distance is the height above ground in
// metres), vyskaInt (radar altitude in feet), rychlostInt (speed value: |velocity| x 3), rpmInt
// (rotor speed in percent, once a simulation level was loaded), fYz (fuel in percent), bingo (a
// low-fuel warning is on screen) and Airshow.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Dashboard_Gauges_Script : public engine::Behaviour {
public:
    static inline bool Airshow = false;
    static inline int rpmInt = 0;
    static inline bool bingo = false;
    static inline engine::RaycastHit groundHit;
    static inline float fYz = 0;
    static inline int vyskaInt = 0;
    static inline int rychlostInt = 0;

    static void describe(engine::ClassInfo<Dashboard_Gauges_Script>& c);
};

}  // namespace KORVA
