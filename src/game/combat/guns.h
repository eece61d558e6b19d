// The player's guns: the cannon (apache_gun), the oh6's twin gun (oh6_gun) and the door gun
// (uh60_gun).
//
// Statics owned here: apache_gun.bullet_amount and defaultBullet_amount (cannon bullets left and the
// aircraft's full load), oh6_gun.bullet_amount (twin-gun shots left), uh60_gun.bullet_amount (door-gun
// bullets left); the refuel button refills them.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class apache_gun : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;
    static inline int defaultBullet_amount = 0;

    static void describe(engine::ClassInfo<apache_gun>& c);
};

class oh6_gun : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;

    static void describe(engine::ClassInfo<oh6_gun>& c);
};

class uh60_gun : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;

    static void describe(engine::ClassInfo<uh60_gun>& c);
};

}  // namespace KORVA
