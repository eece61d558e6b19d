// The called-in airstrike, the radar volume and the city limit: the flags the completion rules and the
// failure banner read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class trigger_f16 : public engine::Behaviour {
  public:
    static inline bool playAnim = false;  // the strike has been requested

    static void describe(engine::ClassInfo<trigger_f16>& c);
};

class City_trigger : public engine::Behaviour {
  public:
    static inline bool inTrigger = false;  // the aircraft has flown into the city

    static void describe(engine::ClassInfo<City_trigger>& c);
};

class radar_trigger : public engine::Behaviour {
  public:
    static inline bool inTrigger = false;  // the aircraft's body collider is inside
    static inline bool spotted = false;    // the radar has spotted the aircraft

    static void describe(engine::ClassInfo<radar_trigger>& c);
};

}  // namespace KORVA
