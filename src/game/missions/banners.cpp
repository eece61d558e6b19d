#include "game/missions/banners.h"

namespace KORVA {

void Mission_complete::describe(engine::ClassInfo<Mission_complete>& c) {
    c.static_field("missionComplete", &Mission_complete::missionComplete);
}
ENGINE_REGISTER(Mission_complete);

void Mission_failed::describe(engine::ClassInfo<Mission_failed>& c) {
    c.static_field("missionFailed", &Mission_failed::missionFailed);
}
ENGINE_REGISTER(Mission_failed);

}  // namespace KORVA
