// Landing zones and the VIP landing zone: the flags the completion rules and banners read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class trigger_landing : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the drop-off is done

    static void describe(engine::ClassInfo<trigger_landing>& c);
};

class trigger_landing_21 : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the drop-off is done

    static void describe(engine::ClassInfo<trigger_landing_21>& c);
};

class trigger_landing_30 : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the drop-off is done

    static void describe(engine::ClassInfo<trigger_landing_30>& c);
};

class trigger_landing_in : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the troops have boarded at the pick-up zone

    static void describe(engine::ClassInfo<trigger_landing_in>& c);
};

class trigger_landing_in_21 : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the troops have boarded at the pick-up zone

    static void describe(engine::ClassInfo<trigger_landing_in_21>& c);
};

class trigger_landing_in_30 : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the troops have boarded at the pick-up zone

    static void describe(engine::ClassInfo<trigger_landing_in_30>& c);
};

class trigger_landing_in_31 : public engine::Behaviour {
  public:
    static inline bool splneno = false;   // the ramp drop-off is done
    static inline bool shownote = false;  // the body collider has entered the zone

    static void describe(engine::ClassInfo<trigger_landing_in_31>& c);
};

class trigger_landing_vip : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the aircraft has landed in the VIP zone

    static void describe(engine::ClassInfo<trigger_landing_vip>& c);
};

}  // namespace KORVA
