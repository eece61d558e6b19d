#include "game/combat/flares.h"

namespace KORVA {

void Flare_script::describe(engine::ClassInfo<Flare_script>& c) {
    c.static_field("flare_number", &Flare_script::flare_number);
}
ENGINE_REGISTER(Flare_script);

}  // namespace KORVA
