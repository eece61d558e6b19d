#include "game/environment/props.h"

namespace KORVA {

void Prefab_destroy::describe(engine::ClassInfo<Prefab_destroy>& c) {
    c.static_field("movable", &Prefab_destroy::movable);
}
ENGINE_REGISTER(Prefab_destroy);

}  // namespace KORVA
