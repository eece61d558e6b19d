#include "game/combat/rifle.h"

namespace KORVA {

void Sniper_gun::describe(engine::ClassInfo<Sniper_gun>& c) {
    c.static_field("shoot", &Sniper_gun::shoot).static_field("hit", &Sniper_gun::hit);
}
ENGINE_REGISTER(Sniper_gun);

}  // namespace KORVA
