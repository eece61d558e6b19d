// Registration and installation of the physics service.
#include "engine/modules.h"

namespace engine {

void register_physics_classes(ClassRegistry& /*registry*/) {}
void install_physics(World& /*world*/) {}

}  // namespace engine
