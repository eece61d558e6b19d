#include "game/missions/objective.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "game/aircraft/views.h"
#include "game/combat/target_lock.h"

namespace KORVA {

namespace {

constexpr int mission_levels = 42;
// The low-resolution "LO_" twins exist for these missions only.
constexpr int last_low_res_mission = 35;

bool* step_flag(int step) {
    switch (step) {
        case 1:
            return &target_waypoint::waypoint1_reached;
        case 2:
            return &target_waypoint::waypoint2_reached;
        case 3:
            return &target_waypoint::waypoint3_reached;
        case 4:
            return &target_waypoint::waypoint4_reached;
        case 5:
            return &target_waypoint::waypoint5_reached;
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<int> mission_of_scene(std::string_view name) {
    constexpr std::string_view low_res = "LO_";
    constexpr std::string_view stem = "mission";
    const bool twin = name.starts_with(low_res);
    if (twin) name.remove_prefix(low_res.size());
    if (!name.starts_with(stem)) return std::nullopt;
    name.remove_prefix(stem.size());
    const bool digits = std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!digits || name.empty() || name.size() > 2 || (name.size() == 2 && name[0] == '0'))
        return std::nullopt;
    int n = -1;
    std::from_chars(name.data(), name.data() + name.size(), n);
    if (n >= mission_levels) return std::nullopt;
    if (twin && n > last_low_res_mission) return std::nullopt;
    return n;
}

namespace {

// The attack-helicopter readouts belong to the missions flown in an attack aircraft.
bool flies_attack_helicopter(int mission) {
    switch (mission) {
        case 3:
        case 11:
        case 13:
        case 14:
        case 16:
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
        case 36:
        case 37:
        case 38:
        case 39:
            return true;
        default:
            return false;
    }
}

void set_laser_marks(bool marked) {
    GUI_target_switch::target1_marked = marked;
    GUI_target_switch::target2_marked = marked;
    GUI_target_switch::target3_marked = marked;
}

}  // namespace

void target_waypoint::step_done(int step) {
    bool* flag = step_flag(step);
    if (!flag) {
        engine::log::error("objective step ", step, " does not exist (steps are 1 to 5)");
        return;
    }
    *flag = true;
    waypoint_nr = step == 5 ? 1 : step + 1;
}

bool target_waypoint::reached(int step) {
    const bool* flag = step_flag(step);
    return flag && *flag;
}

void target_waypoint::on_create() {
    for (int step = 1; step <= 5; ++step) *step_flag(step) = false;
    waypoint_nr = 1;
}

void target_waypoint::on_first_frame() {
    const std::optional<int> mission = mission_of_scene(engine::Scenes::active_name());
    if (!mission) return;
    missionNr = *mission;
    Flir_script::Apache = flies_attack_helicopter(*mission);
    // Mission 24 is about marking the three targets; in 25 they come marked.
    if (*mission == 24) set_laser_marks(false);
    if (*mission == 25) set_laser_marks(true);
}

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
