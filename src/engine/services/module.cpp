// Registration and installation of the engine's kits.
#include "engine/core/registry.h"
#include "engine/modules.h"
#include "engine/services/kits.h"
#include "engine/services/lifetime.h"
#include "engine/services/tweening.h"

namespace engine {

void register_services_classes(ClassRegistry& r) {
    r.add<WaypointPath>("WaypointPath");
    r.add<PathMover>("PathMover");
    r.add<Lifetime>("Lifetime");
    register_ads_classes(r);
    register_links_classes(r);
    register_rifle_kit_classes(r);
    register_water_classes(r);
    register_terrain_classes(r);
}

// Movers, the rifle and the bubbles run as behaviours; the ads and links services hold the state.
void install_services(World& world) {
    install_ads(world);
    install_links(world);
}

}  // namespace engine
