#include "game/aircraft/look.h"

namespace KORVA {

void Cockpit_Look::describe(engine::ClassInfo<Cockpit_Look>& c) {
    c.static_field("vycentrovat", &Cockpit_Look::vycentrovat);
}
ENGINE_REGISTER(Cockpit_Look);

void Cockpit_Look_HUD::describe(engine::ClassInfo<Cockpit_Look_HUD>& c) {
    c.static_field("doKokpitu", &Cockpit_Look_HUD::doKokpitu);
}
ENGINE_REGISTER(Cockpit_Look_HUD);

void MouseLook::describe(engine::ClassInfo<MouseLook>& c) {
    c.static_field("calibrateFlir", &MouseLook::calibrateFlir)
        .static_field("hh60", &MouseLook::hh60)
        .static_field("chinook", &MouseLook::chinook);
}
ENGINE_REGISTER(MouseLook);

}  // namespace KORVA
