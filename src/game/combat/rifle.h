// The scoped rifle.
//
// Statics owned here: Sniper_gun.shoot (a rifle shot waits to be judged by its target) and
// Sniper_gun.hit (the last rifle ray's hit; empty when it hit nothing), read by the targets that
// judge the shot.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Sniper_gun : public engine::Behaviour {
  public:
    static inline bool shoot = false;
    static inline engine::RaycastHit hit;

    static void describe(engine::ClassInfo<Sniper_gun>& c);
};

}  // namespace KORVA
