#include "game/environment/tinting.h"

namespace KORVA {

void Texture_change::describe(engine::ClassInfo<Texture_change>& c) {
    c.static_field("noc", &Texture_change::noc).static_field("prepinac", &Texture_change::prepinac);
}
ENGINE_REGISTER(Texture_change);

}  // namespace KORVA
