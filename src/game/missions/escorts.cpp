#include "game/missions/escorts.h"

namespace KORVA {

void trigger_final::describe(engine::ClassInfo<trigger_final>& c) {
    c.static_field("splneno", &trigger_final::splneno);
}
ENGINE_REGISTER(trigger_final);

void trigger_land_chinook::describe(engine::ClassInfo<trigger_land_chinook>& c) {
    c.static_field("safe", &trigger_land_chinook::safe).static_field("failed", &trigger_land_chinook::failed);
}
ENGINE_REGISTER(trigger_land_chinook);

void Start_move_iMove_on_trigger::describe(engine::ClassInfo<Start_move_iMove_on_trigger>& c) {
    c.static_field("spustit", &Start_move_iMove_on_trigger::spustit)
        .static_field("failed", &Start_move_iMove_on_trigger::failed)
        .static_field("safe", &Start_move_iMove_on_trigger::safe);
}
ENGINE_REGISTER(Start_move_iMove_on_trigger);

void trigger_start_move::describe(engine::ClassInfo<trigger_start_move>& c) {
    c.static_field("splneno", &trigger_start_move::splneno);
}
ENGINE_REGISTER(trigger_start_move);

void Start_move_iMove::describe(engine::ClassInfo<Start_move_iMove>& c) {
    c.static_field("spustit", &Start_move_iMove::spustit);
}
ENGINE_REGISTER(Start_move_iMove);

void Start_move_iMove2::describe(engine::ClassInfo<Start_move_iMove2>& c) {
    c.static_field("spustit", &Start_move_iMove2::spustit);
}
ENGINE_REGISTER(Start_move_iMove2);

}  // namespace KORVA
