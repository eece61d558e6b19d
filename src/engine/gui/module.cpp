// Registration and installation of the gui service.
#include "engine/modules.h"

namespace engine {

void register_gui_classes(ClassRegistry& /*registry*/) {}
void install_gui(World& /*world*/) {}

}  // namespace engine
