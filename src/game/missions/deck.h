// Deck landing and the VIP target watches: the flags the completion rules read.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class lod_land_trigger : public engine::Behaviour {
  public:
    static inline bool landed = false;  // on the deck after the deck's targets were killed

    static void describe(engine::ClassInfo<lod_land_trigger>& c);
};

class lod_vip : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // its four targets are killed

    static void describe(engine::ClassInfo<lod_vip>& c);
};

class most_vip : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // its targets are destroyed and killed

    static void describe(engine::ClassInfo<most_vip>& c);
};

}  // namespace KORVA
