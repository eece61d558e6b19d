#include "game/missions/waypoints.h"

namespace KORVA {

void waypoint1::describe(engine::ClassInfo<waypoint1>& c) {
    c.static_field("inWaypoint", &waypoint1::inWaypoint);
}
ENGINE_REGISTER(waypoint1);

}  // namespace KORVA
