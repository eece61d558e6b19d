/*
 * Turns a menu choice into a launch code, and a launch code into the scene to load plus the
 * aircraft to store first. The functions share no state and meet only in the code: launch_code
 * picks it from an entry, and launch_level finds its row again. An empty optional means there is
 * nothing to fly.
 */
#include "game/frontend/launch_table.h"

#include <algorithm>

namespace KORVA::launch_table {

namespace {

std::string with_prefix(bool narrow, std::string_view level) {
    std::string name = narrow ? "LO_" : "";
    name += level;
    return name;
}

}  // namespace

std::optional<int> launch_code(std::string_view scene_name, std::string_view mission_entry) {
    // The scene decides first: outside "missions" the stored entry is not looked at, so an old one
    // cannot start a mission.
    if (scene_name != "missions") return free_flight_code;
    for (const MissionRow& row : missions)
        if (row.entry == mission_entry) return row.code;
    return std::nullopt;
}

bool low_res_levels(int screen_width, bool low_res) { return low_res || screen_width == 960; }

const MissionRow* mission_of_code(int code) {
    for (const MissionRow& row : missions)
        if (row.code == code) return &row;
    return nullptr;
}

std::optional<Launch> launch_level(int code, std::string_view aircraft, std::string_view location,
                                   int screen_width, bool low_res) {
    const bool narrow = low_res_levels(screen_width, low_res);
    if (code == free_flight_code) {
        const auto key = std::find(aircraft_keys.begin(), aircraft_keys.end(), aircraft);
        // Both lookups must hit. "apache" with "desert" at width 960 gives "LO_Level_10_apache";
        // "comanche" there gives "Level_10_comanche".
        const auto place = std::find_if(locations.begin(), locations.end(),
                                        [&](const LocationRow& row) { return row.key == location; });
        if (key == aircraft_keys.end() || place == locations.end()) return std::nullopt;
        // The comanche and skycrane free flights have no narrow-screen levels.
        const bool prefix = narrow && *key != "comanche" && *key != "skycrane";
        std::string level = "Level_" + std::to_string(place->level) + "_";
        level += *key;
        return Launch{with_prefix(prefix, level), {}};
    }
    // A mission ignores the aircraft and location arguments. On a narrow screen code 12 gives
    // "LO_mission6", but code 135 stays "mission35" because its row has low_res false.
    if (const MissionRow* row = mission_of_code(code))
        return Launch{with_prefix(narrow && row->low_res, row->level), row->aircraft};
    return std::nullopt;
}

std::string tutorial_level(std::string_view aircraft, int screen_width, bool low_res) {
    const auto own = std::find(tutorial_aircraft.begin(), tutorial_aircraft.end(), aircraft);
    std::string level = "Level_11_";
    // "mi8" is not in the list, so it gives "Level_11_uh60_tutorial".
    level += own != tutorial_aircraft.end() ? *own : std::string_view("uh60");
    level += "_tutorial";
    return with_prefix(low_res_levels(screen_width, low_res), level);
}

}  // namespace KORVA::launch_table
