// Escort zones and scripted movers: the flags the completion rules and banners read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class trigger_final : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // a friendly unit has reached the final zone

    static void describe(engine::ClassInfo<trigger_final>& c);
};

class trigger_land_chinook : public engine::Behaviour {
  public:
    static inline bool safe = false;    // the escorted chinook has landed safely
    static inline bool failed = false;  // it landed while the threat remained

    static void describe(engine::ClassInfo<trigger_land_chinook>& c);
};

class Start_move_iMove_on_trigger : public engine::Behaviour {
  public:
    static inline bool spustit = false;  // start request of the escort
    static inline bool failed = false;   // the threat came within 300 m before the escort was safe
    static inline bool safe = false;     // the escort has reached the safe zone

    static void describe(engine::ClassInfo<Start_move_iMove_on_trigger>& c);
};

class trigger_start_move : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the escort's start zone has been reached

    static void describe(engine::ClassInfo<trigger_start_move>& c);
};

class Start_move_iMove : public engine::Behaviour {
  public:
    static inline bool spustit = false;  // start request of the first scripted mover

    static void describe(engine::ClassInfo<Start_move_iMove>& c);
};

class Start_move_iMove2 : public engine::Behaviour {
  public:
    static inline bool spustit = false;  // start request of the second scripted mover

    static void describe(engine::ClassInfo<Start_move_iMove2>& c);
};

}  // namespace KORVA
