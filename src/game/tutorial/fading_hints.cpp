#include "game/tutorial/fading_hints.h"

namespace KORVA {

void GUI_FLIR_tutorial::describe(engine::ClassInfo<GUI_FLIR_tutorial>& c) {
    c.static_field("pause_camera_switch", &GUI_FLIR_tutorial::pause_camera_switch);
}
ENGINE_REGISTER(GUI_FLIR_tutorial);

}  // namespace KORVA
