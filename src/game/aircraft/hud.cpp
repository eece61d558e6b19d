#include "game/aircraft/hud.h"

namespace KORVA {

void HUD_color::describe(engine::ClassInfo<HUD_color>& c) {
    c.static_field("hudColor", &HUD_color::hudColor);
}
ENGINE_REGISTER(HUD_color);

void GUI_Hud::describe(engine::ClassInfo<GUI_Hud>& c) { c.static_field("greenHud", &GUI_Hud::greenHud); }
ENGINE_REGISTER(GUI_Hud);

}  // namespace KORVA
