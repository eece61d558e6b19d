#include "game/missions/landing_zones.h"

namespace KORVA {

void trigger_landing::describe(engine::ClassInfo<trigger_landing>& c) {
    c.static_field("splneno", &trigger_landing::splneno);
}
ENGINE_REGISTER(trigger_landing);

void trigger_landing_21::describe(engine::ClassInfo<trigger_landing_21>& c) {
    c.static_field("splneno", &trigger_landing_21::splneno);
}
ENGINE_REGISTER(trigger_landing_21);

void trigger_landing_30::describe(engine::ClassInfo<trigger_landing_30>& c) {
    c.static_field("splneno", &trigger_landing_30::splneno);
}
ENGINE_REGISTER(trigger_landing_30);

void trigger_landing_in::describe(engine::ClassInfo<trigger_landing_in>& c) {
    c.static_field("splneno", &trigger_landing_in::splneno);
}
ENGINE_REGISTER(trigger_landing_in);

void trigger_landing_in_21::describe(engine::ClassInfo<trigger_landing_in_21>& c) {
    c.static_field("splneno", &trigger_landing_in_21::splneno);
}
ENGINE_REGISTER(trigger_landing_in_21);

void trigger_landing_in_30::describe(engine::ClassInfo<trigger_landing_in_30>& c) {
    c.static_field("splneno", &trigger_landing_in_30::splneno);
}
ENGINE_REGISTER(trigger_landing_in_30);

void trigger_landing_in_31::describe(engine::ClassInfo<trigger_landing_in_31>& c) {
    c.static_field("splneno", &trigger_landing_in_31::splneno)
        .static_field("shownote", &trigger_landing_in_31::shownote);
}
ENGINE_REGISTER(trigger_landing_in_31);

void trigger_landing_vip::describe(engine::ClassInfo<trigger_landing_vip>& c) {
    c.static_field("splneno", &trigger_landing_vip::splneno);
}
ENGINE_REGISTER(trigger_landing_vip);

}  // namespace KORVA
