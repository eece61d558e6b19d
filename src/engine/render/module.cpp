// Registration and installation of the render service.
#include "engine/modules.h"

namespace engine {

void register_render_classes(ClassRegistry& /*registry*/) {}
void install_render(World& /*world*/) {}

}  // namespace engine
