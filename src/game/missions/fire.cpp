#include "game/missions/fire.h"

namespace KORVA {

void Skycrane_hadice_konec_collision::describe(engine::ClassInfo<Skycrane_hadice_konec_collision>& c) {
    c.static_field("waterTankFull", &Skycrane_hadice_konec_collision::waterTankFull);
}
ENGINE_REGISTER(Skycrane_hadice_konec_collision);

void Fire_fight_script::describe(engine::ClassInfo<Fire_fight_script>& c) {
    c.static_field("fireDone", &Fire_fight_script::fireDone);
}
ENGINE_REGISTER(Fire_fight_script);

void Fire_fight_script_2::describe(engine::ClassInfo<Fire_fight_script_2>& c) {
    c.static_field("fireDone", &Fire_fight_script_2::fireDone);
}
ENGINE_REGISTER(Fire_fight_script_2);

}  // namespace KORVA
