#include "game/missions/objective.h"

namespace KORVA {

void target_waypoint::describe(engine::ClassInfo<target_waypoint>& c) {
    c.static_field("missionNr", &target_waypoint::missionNr);
}
ENGINE_REGISTER(target_waypoint);

}  // namespace KORVA
