#include "game/combat/soldiers.h"

namespace KORVA {

void Destruction_terrorist::describe(engine::ClassInfo<Destruction_terrorist>& c) {
    c.static_field("hitTime", &Destruction_terrorist::hitTime);
}
ENGINE_REGISTER(Destruction_terrorist);

}  // namespace KORVA
