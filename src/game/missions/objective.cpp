#include "game/missions/objective.h"

namespace KORVA {

void target_waypoint::describe(engine::ClassInfo<target_waypoint>& c) {
    c.static_field("missionNr", &target_waypoint::missionNr)
        .static_field("waypoint_nr", &target_waypoint::waypoint_nr)
        .static_field("waypoint1_reached", &target_waypoint::waypoint1_reached)
        .static_field("waypoint2_reached", &target_waypoint::waypoint2_reached)
        .static_field("waypoint3_reached", &target_waypoint::waypoint3_reached)
        .static_field("waypoint4_reached", &target_waypoint::waypoint4_reached)
        .static_field("waypoint5_reached", &target_waypoint::waypoint5_reached);
}
ENGINE_REGISTER(target_waypoint);

}  // namespace KORVA
