#include "game/aircraft/rotor_damage.h"

namespace KORVA {

void Rotor_Destruction_Script::describe(engine::ClassInfo<Rotor_Destruction_Script>& c) {
    c.static_field("health", &Rotor_Destruction_Script::health)
        .static_field("main_Rotor_Crashed", &Rotor_Destruction_Script::main_Rotor_Crashed)
        .static_field("down_Rotor_Crashed", &Rotor_Destruction_Script::down_Rotor_Crashed)
        .static_field("repaired", &Rotor_Destruction_Script::repaired)
        .static_field("propellerSpeed", &Rotor_Destruction_Script::propellerSpeed)
        .static_field("negative", &Rotor_Destruction_Script::negative);
}
ENGINE_REGISTER(Rotor_Destruction_Script);

}  // namespace KORVA
