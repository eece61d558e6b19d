#include "game/aircraft/incoming_missile.h"

namespace KORVA {

void incoming_missile::describe(engine::ClassInfo<incoming_missile>& c) {
    c.static_field("showNote", &incoming_missile::showNote);
}
ENGINE_REGISTER(incoming_missile);

}  // namespace KORVA
