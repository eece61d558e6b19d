#include "game/frontend/launcher.h"

namespace KORVA {

void Fly_control::describe(engine::ClassInfo<Fly_control>& c) {
    c.static_field("chopper", &Fly_control::chopper);
}
ENGINE_REGISTER(Fly_control);

}  // namespace KORVA
