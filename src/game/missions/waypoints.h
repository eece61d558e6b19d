// Waypoint volumes: the flags the completion rules read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class waypoint1 : public engine::Behaviour {
  public:
    static inline bool inWaypoint = false;  // something entered waypoint volume 1

    static void describe(engine::ClassInfo<waypoint1>& c);
};

}  // namespace KORVA
