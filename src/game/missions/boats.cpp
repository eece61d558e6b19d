#include "game/missions/boats.h"

namespace KORVA {

void Boat_trigger_1::describe(engine::ClassInfo<Boat_trigger_1>& c) {
    c.static_field("splneno", &Boat_trigger_1::splneno);
}
ENGINE_REGISTER(Boat_trigger_1);

void Boat_trigger_2::describe(engine::ClassInfo<Boat_trigger_2>& c) {
    c.static_field("splneno", &Boat_trigger_2::splneno).static_field("inTrigger", &Boat_trigger_2::inTrigger);
}
ENGINE_REGISTER(Boat_trigger_2);

void Boat_trigger_4::describe(engine::ClassInfo<Boat_trigger_4>& c) {
    c.static_field("inTrigger", &Boat_trigger_4::inTrigger);
}
ENGINE_REGISTER(Boat_trigger_4);

void boat_collision::describe(engine::ClassInfo<boat_collision>& c) {
    c.static_field("boat_lost", &boat_collision::boat_lost);
}
ENGINE_REGISTER(boat_collision);

void boat_collision1::describe(engine::ClassInfo<boat_collision1>& c) {
    c.static_field("boat_lost", &boat_collision1::boat_lost);
}
ENGINE_REGISTER(boat_collision1);

}  // namespace KORVA
