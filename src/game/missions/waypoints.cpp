/*
 * Turns the aircraft's path through trigger volumes into mission progress. An entry is looked up
 * by step and mission in a table, and the answer either reports the step to target_waypoint,
 * raises waypoint1::inWaypoint or does nothing. Volumes and beacons hold only their step number;
 * they poll target_waypoint every frame, the volumes to remove themselves and the beacons to
 * choose a colour. The loader acts once, on the first frame, and picks the extra content from
 * whether the aircraft carries an enabled target_waypoint.
 */
#include "game/missions/waypoints.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "game/missions/objective.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// The aircraft's body collider: the only visitor that flies a step.
constexpr std::string_view body_collider = "Collider";

enum class TestOrder {
    mission_first,  // the mission decides before the visitor's name is looked at
    name_first,
    // Shares its branch with name_first; it is used with an empty `passive` list, so the body
    // completes the step in every mission.
    name_only,
};

// Per volume: the missions whose step another rule completes. In `reporting` missions volume 1
// instead tells the rope display that something is inside; in `passive` ones the entry does nothing.
struct VolumeRow {
    // Only mission_first reads `reporting`; a list filled in for another order has no effect.
    TestOrder order;
    std::initializer_list<int> reporting;
    std::initializer_list<int> passive;
};

// Row i belongs to step i + 1, so the order of the rows matters and the array's size is also the
// highest step accepted.
const std::array<VolumeRow, 5> volume_rows = {{
    {TestOrder::mission_first, {6, 9, 10, 11, 15, 17, 18, 21, 37, 39}, {40, 41}},
    {TestOrder::name_first, {}, {7, 12, 13, 15, 16, 19, 20, 21, 22, 30, 32, 34, 35, 37, 38, 40, 41}},
    {TestOrder::name_first, {}, {6,  8,  10, 13, 14, 17, 18, 20, 21, 23, 24, 27,
                                 28, 30, 31, 32, 33, 34, 36, 37, 38, 40, 41}},
    {TestOrder::name_first, {}, {20, 23, 31, 37, 40}},
    {TestOrder::name_only, {}, {}},
}};

bool listed(std::initializer_list<int> missions, int mission) {
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

}  // namespace

VolumeEntry volume_entry(int step, int mission, std::string_view entering) {
    // Keeps the index below within the table: step 0 or 6 gives nothing instead of reading outside
    // it.
    if (step < 1 || step > static_cast<int>(volume_rows.size())) return VolumeEntry::nothing;
    const VolumeRow& row = volume_rows[static_cast<std::size_t>(step - 1)];
    const bool body = entering == body_collider;
    switch (row.order) {
        case TestOrder::mission_first:
            // The visitor's name is not consulted here: in mission 6 whatever enters volume 1
            // reports, while in mission 7 only the body gets an answer, and it completes the step.
            if (listed(row.reporting, mission)) return VolumeEntry::reports;
            if (listed(row.passive, mission)) return VolumeEntry::nothing;
            return body ? VolumeEntry::completes : VolumeEntry::nothing;
        case TestOrder::name_first:
        case TestOrder::name_only:
            if (!body) return VolumeEntry::nothing;
            // For step 2 the body completes in mission 6, which is not listed, and does nothing in
            // mission 7, which is.
            return listed(row.passive, mission) ? VolumeEntry::nothing : VolumeEntry::completes;
    }
    return VolumeEntry::nothing;
}

// --- volumes ---------------------------------------------------------------------------------------

void WaypointVolume::on_trigger_enter(engine::Collider& other) {
    // The object stays in place here even when the step completes; its removal is left to
    // on_frame, which also covers steps completed elsewhere.
    switch (volume_entry(step_, target_waypoint::missionNr, other.game_object().name())) {
        case VolumeEntry::completes:
            target_waypoint::step_done(step_);
            break;
        case VolumeEntry::reports:
            waypoint1::inWaypoint = true;
            break;
        case VolumeEntry::nothing:
            break;
    }
}

void WaypointVolume::on_frame() {
    if (target_waypoint::reached(step_)) engine::destroy(game_object());
}

// The flag is static and outlives the object, and the trigger handler only raises it, so a value
// left from an earlier level has to be cleared here.
void waypoint1::on_first_frame() { inWaypoint = false; }

void waypoint1::describe(engine::ClassInfo<waypoint1>& c) {
    c.static_field("inWaypoint", &waypoint1::inWaypoint);
}
ENGINE_REGISTER(waypoint1);

// Nothing to expose: the step number is fixed by the constructor and cannot be set in the content.
void waypoint2::describe(engine::ClassInfo<waypoint2>&) {}
ENGINE_REGISTER(waypoint2);
void waypoint3::describe(engine::ClassInfo<waypoint3>&) {}
ENGINE_REGISTER(waypoint3);
void waypoint4::describe(engine::ClassInfo<waypoint4>&) {}
ENGINE_REGISTER(waypoint4);
void waypoint5::describe(engine::ClassInfo<waypoint5>&) {}
ENGINE_REGISTER(waypoint5);

// --- beacons ---------------------------------------------------------------------------------------

void WaypointBeacon::on_frame() {
    // Its own copy of the material: the beacons share one in the content.
    engine::Material& material = component_of<engine::Renderer>(game_object(), "Renderer").material();
    // An equality test, so a beacon turns yellow again once the cursor has moved past its step.
    material.set_color(target_waypoint::waypoint_nr == step_ ? beacon_current : beacon_other);
}

void w1::describe(engine::ClassInfo<w1>&) {}
ENGINE_REGISTER(w1);
void w2::describe(engine::ClassInfo<w2>&) {}
ENGINE_REGISTER(w2);
void w3::describe(engine::ClassInfo<w3>&) {}
ENGINE_REGISTER(w3);
void w4::describe(engine::ClassInfo<w4>&) {}
ENGINE_REGISTER(w4);
void w5::describe(engine::ClassInfo<w5>&) {}
ENGINE_REGISTER(w5);
void w6::describe(engine::ClassInfo<w6>&) {}
ENGINE_REGISTER(w6);

// --- loader ----------------------------------------------------------------------------------------

void loader::on_first_frame() {
    if (teren_prefab)
        engine::instantiate(teren_prefab);
    else
        engine::log::error(game_object().describe(), ": teren_prefab is not set; the level has no terrain");

    engine::GameObject* heli = engine::find("player_Helicopter");
    // Stored even when the search failed, so `player` may be null afterwards.
    player = heli;
    if (!heli)
        engine::log::warning(game_object().describe(),
                             ": no object \"player_Helicopter\"; the level counts as one without a mission "
                             "cursor");
    const target_waypoint* cursor = heli ? heli->get_component<target_waypoint>() : nullptr;
    // A disabled cursor counts the same as a missing one, and both bring in the free-flight
    // marker.
    const bool mission_level = cursor && cursor->enabled();
    if (!mission_level && FreeFlight_waypoint_prefab) engine::instantiate(FreeFlight_waypoint_prefab);
}

void loader::describe(engine::ClassInfo<loader>& c) {
    c.field("teren_prefab", &loader::teren_prefab, {.doc = "the terrain"})
        .field("FreeFlight_waypoint_prefab", &loader::FreeFlight_waypoint_prefab,
               {.doc = "the free-flight marker, for levels without a mission cursor; may be empty"})
        .field("player", &loader::player);
}
ENGINE_REGISTER(loader);

}  // namespace KORVA
