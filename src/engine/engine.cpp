#include "engine/engine.h"

namespace engine {

std::unique_ptr<World> create_world(WorldOptions options) {
    auto world = std::make_unique<World>(std::move(options));
    return world;
}

}  // namespace engine
