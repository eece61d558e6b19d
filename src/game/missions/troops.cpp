#include "game/missions/troops.h"

namespace KORVA {

void marine_triger_out::describe(engine::ClassInfo<marine_triger_out>& c) {
    c.static_field("nalozeno", &marine_triger_out::nalozeno);
}
ENGINE_REGISTER(marine_triger_out);

}  // namespace KORVA
