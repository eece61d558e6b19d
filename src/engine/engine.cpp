#include "engine/engine.h"

#include "engine/modules.h"

namespace engine {

std::unique_ptr<World> create_world(WorldOptions options) {
    auto world = std::make_unique<World>(std::move(options));
    // Physics first: the other services read bodies and colliders in their own hooks.
    install_physics(*world);
    // The render service before the GUI: both draw at the render phase, and the GUI goes on top.
    install_render(*world);
    install_gui(*world);
    install_audio(*world);
    install_anim(*world);
    install_services(*world);
    return world;
}

}  // namespace engine
