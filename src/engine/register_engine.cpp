// The engine's own component classes, registered by name for content.
#include "engine/core/demo_behaviours.h"
#include "engine/core/registry.h"

namespace engine::detail {

void register_engine_classes(ClassRegistry& r) {
    r.add<Transform>("Transform");
    r.add<DemoSpin>("DemoSpin");
    r.add<DemoSpawner>("DemoSpawner");
    r.add<DemoLifetime>("DemoLifetime");
}

}  // namespace engine::detail
