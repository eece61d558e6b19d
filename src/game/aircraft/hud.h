// HUD symbology and colour.
//
// Statics owned here: HUD_color.hudColor (1 green, 2 red, 3 yellow) and GUI_Hud.greenHud (the HUD
// picture is the green one), read by the lock box.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class HUD_color : public engine::Behaviour {
  public:
    static inline int hudColor = 1;

    static void describe(engine::ClassInfo<HUD_color>& c);
};

class GUI_Hud : public engine::Behaviour {
  public:
    static inline bool greenHud = false;

    static void describe(engine::ClassInfo<GUI_Hud>& c);
};

}  // namespace KORVA
