// The mission number and the objective cursor.
//
// Statics owned here: target_waypoint.missionNr (the current or last mission level'\''s number, 0 to 41;
// 0 when the program starts). The behaviour comes with the missions; vehicles read the number now.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class target_waypoint : public engine::Behaviour {
  public:
    static inline int missionNr = 0;

    static void describe(engine::ClassInfo<target_waypoint>& c);
};

}  // namespace KORVA
