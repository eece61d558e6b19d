// The engine's own component classes, registered by name for content.
#include "engine/core/registry.h"
#include "engine/modules.h"

namespace engine::detail {

void register_engine_classes(ClassRegistry& r) {
    r.add<Transform>("Transform");
    register_physics_classes(r);
    register_gui_classes(r);
    register_render_classes(r);
    register_audio_classes(r);
    register_anim_classes(r);
    register_services_classes(r);
}

}  // namespace engine::detail
