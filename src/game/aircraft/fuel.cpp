#include "game/aircraft/fuel.h"

namespace KORVA {

void Fuel::describe(engine::ClassInfo<Fuel>& c) {
    c.static_field("Fuel_quantity", &Fuel::Fuel_quantity)
        .static_field("timerGui", &Fuel::timerGui)
        .static_field("emptyFuel", &Fuel::emptyFuel);
}
ENGINE_REGISTER(Fuel);

void Refuel_Script::describe(engine::ClassInfo<Refuel_Script>& c) {
    c.static_field("inRefuelCollider", &Refuel_Script::inRefuelCollider)
        .static_field("refuelReady", &Refuel_Script::refuelReady);
}
ENGINE_REGISTER(Refuel_Script);

}  // namespace KORVA
