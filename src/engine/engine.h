// The whole engine layer as game code sees it, and making a world with every service installed.
// Programs, tests and game code include this one header.
#pragma once

#include <memory>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/api.h"
#include "engine/core/mesh.h"
#include "engine/core/world.h"
#include "engine/gui/gui_all.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/services/ads.h"
#include "engine/services/lifetime.h"
#include "engine/services/links.h"
#include "engine/services/mesh_builder.h"
#include "engine/services/rifle_kit.h"
#include "engine/services/terrain_data.h"
#include "engine/services/tweening.h"
#include "engine/services/water_bubbles.h"

namespace engine {

// A world with the engine's services and their null back ends (headless).
std::unique_ptr<World> create_world(WorldOptions options = {});

}  // namespace engine
