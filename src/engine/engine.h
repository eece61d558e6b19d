// Making a world with every engine service installed. Programs and tests start here.
#pragma once

#include <memory>

#include "engine/core/world.h"

namespace engine {

// A world with the engine's services and their null back ends (headless).
std::unique_ptr<World> create_world(WorldOptions options = {});

}  // namespace engine
