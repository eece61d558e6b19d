#include "game/frontend/pause.h"

namespace KORVA {

void Pause_script::describe(engine::ClassInfo<Pause_script>& c) {
    c.static_field("pauseValue", &Pause_script::pauseValue);
}
ENGINE_REGISTER(Pause_script);

}  // namespace KORVA
