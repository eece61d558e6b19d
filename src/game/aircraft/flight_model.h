// The flight model of the player's aircraft (helicopter_script, on "player_Helicopter").
//
// Owns the flight state: the statics below, one value for the whole game, read and written directly
// by about a hundred behaviours. Creation and first frame set the per-aircraft flags from the
// preference "vehicle", calibrate the tilt and make the turbine sound object; every physics step
// turns the flight state into relative forces and torques; every frame it holds the altitude
// ceiling, serves recalibration, drives the engine and turbine sounds and computes the anti-torque
// command; each new contact decides crashes and gear damage.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class helicopter_script : public engine::Behaviour {
public:
    // --- flight state (statics) ---
    static inline float max_Rotor_Velocity = 7200;
    static inline float rotor_Velocity = 1;
    static inline float rotor_Collective = 1;
    static inline float tail_Rotor_Velocity = 0;
    static inline bool main_Rotor_Active = true;
    static inline bool tail_Rotor_Active = true;
    static inline int tailRotorDirection = 0;
    static inline bool vrak_low_called = false;
    static inline bool gearDestroyed = false;
    static inline bool crashedHelicopter = false;
    static inline bool calibratePressed = false;
    static inline engine::Vector3 accelerator;
    static inline float xHeli = 0;
    static inline float yHeli = 0;
    static inline float zHeli = 0;
    static inline float rotX = 0;
    static inline bool podVodou = false;
    static inline float pitchAngle = 0;
    static inline bool ka50 = false;
    static inline bool v22 = false;
    static inline bool hh60 = false;
    static inline bool apache = false;
    static inline bool comanche = false;
    static inline bool uh1 = false;
    static inline bool ch53 = false;
    static inline bool skycrane = false;
    static inline bool v22_plane_mode = false;
    static inline bool negative_velocity = false;
    static inline bool stalling = false;
    static inline float rudder_val = 0;

    static void describe(engine::ClassInfo<helicopter_script>& c);
};

}  // namespace KORVA
