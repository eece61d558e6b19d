// Registration and installation hooks of the platform kits, one pair per kit, each defined in the
// kit's own file.
#pragma once

namespace engine {

class ClassRegistry;
class World;

void register_ads_classes(ClassRegistry& r);
void install_ads(World& world);
void register_links_classes(ClassRegistry& r);
void install_links(World& world);
void register_rifle_kit_classes(ClassRegistry& r);
void register_water_classes(ClassRegistry& r);
void register_terrain_classes(ClassRegistry& r);

}  // namespace engine
