// Registration and installation of the engine's kits (tweening and waypoint paths).
#include "engine/core/registry.h"
#include "engine/modules.h"
#include "engine/services/lifetime.h"
#include "engine/services/tweening.h"

namespace engine {

void register_services_classes(ClassRegistry& r) {
    r.add<WaypointPath>("WaypointPath");
    r.add<PathMover>("PathMover");
    r.add<Lifetime>("Lifetime");
}

// The kits keep no world-wide state: movers run as behaviours.
void install_services(World& /*world*/) {}

}  // namespace engine
