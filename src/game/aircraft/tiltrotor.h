// The tilt-rotor's flight modes: mode lever, mode buttons and nacelle tilt.
//
// Statics owned here: v22_paka.current_mode (1 VERTI, 2 TO, 3 FLIGHT), v22_paka.hodnota (the selected
// mode's value), v22_paka.touched, Rotor_angle.angle_value (committed nacelle value, read by the flight
// model).
#pragma once

#include "engine/engine.h"

namespace KORVA {

class v22_paka : public engine::Behaviour {
  public:
    static inline int current_mode = 0;
    static inline float hodnota = 0;
    static inline bool touched = false;

    static void describe(engine::ClassInfo<v22_paka>& c);
};

class Rotor_angle : public engine::Behaviour {
  public:
    static inline float angle_value = 0;

    static void describe(engine::ClassInfo<Rotor_angle>& c);
};

}  // namespace KORVA
