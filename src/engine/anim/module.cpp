// Registration and installation of the anim service.
#include "engine/modules.h"

namespace engine {

void register_anim_classes(ClassRegistry& /*registry*/) {}
void install_anim(World& /*world*/) {}

}  // namespace engine
