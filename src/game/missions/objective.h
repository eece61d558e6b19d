// The mission number and the objective cursor.
//
// Statics owned here: target_waypoint.missionNr (the current or last mission level's number, 0 to 41;
// 0 when the program starts), waypoint_nr (the objective step being worked on, 1 to 5) and
// waypoint1_reached .. waypoint5_reached (step K is done).
#pragma once

#include "engine/engine.h"

namespace KORVA {

class target_waypoint : public engine::Behaviour {
  public:
    static inline int missionNr = 0;
    static inline int waypoint_nr = 1;
    static inline bool waypoint1_reached = false;
    static inline bool waypoint2_reached = false;
    static inline bool waypoint3_reached = false;
    static inline bool waypoint4_reached = false;
    static inline bool waypoint5_reached = false;

    static void describe(engine::ClassInfo<target_waypoint>& c);
};

}  // namespace KORVA
