// Registration and installation of the services service.
#include "engine/modules.h"

namespace engine {

void register_services_classes(ClassRegistry& /*registry*/) {}
void install_services(World& /*world*/) {}

}  // namespace engine
