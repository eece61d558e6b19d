#include "game/aircraft/gear.h"

namespace KORVA {

void gate::describe(engine::ClassInfo<gate>& c) { c.static_field("gearIsOn", &gate::gearIsOn); }
ENGINE_REGISTER(gate);

}  // namespace KORVA
