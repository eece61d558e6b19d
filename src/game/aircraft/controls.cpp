#include "game/aircraft/controls.h"

namespace KORVA {

void Hover::describe(engine::ClassInfo<Hover>& c) {
    c.static_field("hoverIsOn", &Hover::hoverIsOn).static_field("wheelBrake", &Hover::wheelBrake);
}
ENGINE_REGISTER(Hover);

void Calibrate_Script::describe(engine::ClassInfo<Calibrate_Script>& c) {
    c.static_field("showNote", &Calibrate_Script::showNote);
}
ENGINE_REGISTER(Calibrate_Script);

}  // namespace KORVA
