// Boat pick-up and drop zones and the slung boats: the flags the completion rules and banners read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Boat_trigger_1 : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the first boat has been hooked

    static void describe(engine::ClassInfo<Boat_trigger_1>& c);
};

class Boat_trigger_2 : public engine::Behaviour {
  public:
    static inline bool splneno = false;    // the first drop zone has been entered
    static inline bool inTrigger = false;  // the first boat has been set down

    static void describe(engine::ClassInfo<Boat_trigger_2>& c);
};

class Boat_trigger_4 : public engine::Behaviour {
  public:
    static inline bool inTrigger = false;  // the second boat has been set down

    static void describe(engine::ClassInfo<Boat_trigger_4>& c);
};

class boat_collision : public engine::Behaviour {
  public:
    static inline bool boat_lost = false;  // the first boat was lost before its drop zone

    static void describe(engine::ClassInfo<boat_collision>& c);
};

class boat_collision1 : public engine::Behaviour {
  public:
    static inline bool boat_lost = false;  // the second boat was lost before its drop zone

    static void describe(engine::ClassInfo<boat_collision1>& c);
};

}  // namespace KORVA
