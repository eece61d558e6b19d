// The view cycle (outside, cockpit, sensor) and the behaviours that follow the view flags.
//
// Statics owned here: Flir_script.inThird, inCockpit, inFlir (exactly one set: the current view),
// Flir_script.Apache and ka50 (per-aircraft flags), stmivani, FlirPossible, currentDistance;
// Flir_script_gun.inGun; Flir_camera_script.gunFired.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Flir_script : public engine::Behaviour {
public:
    static inline bool inFlir = false;
    static inline bool inCockpit = false;
    static inline bool inThird = false;
    static inline float currentDistance = 0;
    static inline bool stmivani = true;
    static inline bool FlirPossible = false;
    static inline bool Apache = false;
    static inline bool ka50 = false;

    static void describe(engine::ClassInfo<Flir_script>& c);
};

}  // namespace KORVA
