#include "game/missions/deck.h"

namespace KORVA {

void lod_land_trigger::describe(engine::ClassInfo<lod_land_trigger>& c) {
    c.static_field("landed", &lod_land_trigger::landed);
}
ENGINE_REGISTER(lod_land_trigger);

void lod_vip::describe(engine::ClassInfo<lod_vip>& c) { c.static_field("splneno", &lod_vip::splneno); }
ENGINE_REGISTER(lod_vip);

void most_vip::describe(engine::ClassInfo<most_vip>& c) { c.static_field("splneno", &most_vip::splneno); }
ENGINE_REGISTER(most_vip);

}  // namespace KORVA
