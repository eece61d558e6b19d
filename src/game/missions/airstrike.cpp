#include "game/missions/airstrike.h"

namespace KORVA {

void trigger_f16::describe(engine::ClassInfo<trigger_f16>& c) {
    c.static_field("playAnim", &trigger_f16::playAnim);
}
ENGINE_REGISTER(trigger_f16);

void City_trigger::describe(engine::ClassInfo<City_trigger>& c) {
    c.static_field("inTrigger", &City_trigger::inTrigger);
}
ENGINE_REGISTER(City_trigger);

void radar_trigger::describe(engine::ClassInfo<radar_trigger>& c) {
    c.static_field("inTrigger", &radar_trigger::inTrigger).static_field("spotted", &radar_trigger::spotted);
}
ENGINE_REGISTER(radar_trigger);

}  // namespace KORVA
