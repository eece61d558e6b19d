#include "game/combat/guns.h"

namespace KORVA {

void apache_gun::describe(engine::ClassInfo<apache_gun>& c) {
    c.static_field("bullet_amount", &apache_gun::bullet_amount)
        .static_field("defaultBullet_amount", &apache_gun::defaultBullet_amount);
}
ENGINE_REGISTER(apache_gun);

void oh6_gun::describe(engine::ClassInfo<oh6_gun>& c) {
    c.static_field("bullet_amount", &oh6_gun::bullet_amount);
}
ENGINE_REGISTER(oh6_gun);

void uh60_gun::describe(engine::ClassInfo<uh60_gun>& c) {
    c.static_field("bullet_amount", &uh60_gun::bullet_amount);
}
ENGINE_REGISTER(uh60_gun);

}  // namespace KORVA
