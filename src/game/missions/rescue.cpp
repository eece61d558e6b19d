#include "game/missions/rescue.h"

namespace KORVA {

void Rescue_trigger::describe(engine::ClassInfo<Rescue_trigger>& c) {
    c.static_field("rescued", &Rescue_trigger::rescued);
}
ENGINE_REGISTER(Rescue_trigger);

void Rope_trigger::describe(engine::ClassInfo<Rope_trigger>& c) {
    c.static_field("rescued", &Rope_trigger::rescued);
}
ENGINE_REGISTER(Rope_trigger);

}  // namespace KORVA
