// The launcher's tables as data, and the pure functions that turn a menu choice into a level name.
//
// Level names are only ever built from these tables: a preference value that no row carries matches
// nothing, so a stored text can never become part of a scene name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace KORVA::launch_table {

// The aircraft keys, in the order the free-flight choice tests them.
inline constexpr std::array<std::string_view, 17> aircraft_keys = {
    "uh60", "mi8",   "apache", "uh1",         "oh6", "mi24",     "ka50",     "cobra",   "chinook",
    "ch53", "kiowa", "tiger",  "stealthhawk", "v22", "pavehawk", "comanche", "skycrane"};

struct LocationRow {
    std::string_view key;  // the "location" preference
    int level;             // the free-flight level number
};
inline constexpr std::array<LocationRow, 6> locations = {{{"mountains", 9},
                                                          {"desert", 10},
                                                          {"tropical", 11},
                                                          {"carrier", 12},
                                                          {"afghanistan", 13},
                                                          {"vietnam", 14}}};

struct MissionRow {
    std::string_view entry;     // the "mission" preference
    int code;                   // Mission1.mission
    std::string_view level;     // the scene
    std::string_view aircraft;  // stored in "vehicle" before the level loads
    bool low_res;               // the "LO_" rule applies
};

// The carousel's entries 2 and 6 swap missions 6 and 2, and entries 0 and 9 both fly mission 9.
inline constexpr std::array<MissionRow, 42> missions = {{
    {"0", 10, "mission9", "uh60", true},
    {"1", 11, "mission1", "mi8", true},
    {"2", 12, "mission6", "uh60", true},
    {"3", 13, "mission3", "apache", true},
    {"4", 14, "mission4", "oh6", true},
    {"5", 15, "mission5", "uh1", true},
    {"6", 16, "mission2", "uh60", true},
    {"7", 17, "mission7", "mi24", true},
    {"8", 18, "mission8", "ka50", true},
    {"9", 19, "mission9", "uh60", true},
    {"10", 110, "mission10", "mi24", true},
    {"11", 111, "mission11", "cobra", true},
    {"12", 112, "mission12", "oh6", true},
    {"13", 113, "mission13", "apache", true},
    {"14", 114, "mission14", "cobra", true},
    {"15", 115, "mission15", "chinook", true},
    {"16", 116, "mission16", "apache", true},
    {"17", 117, "mission17", "chinook", true},
    {"18", 118, "mission18", "chinook", true},
    {"19", 119, "mission19", "ch53", true},
    {"20", 120, "mission20", "ch53", true},
    {"21", 121, "mission21", "uh1", true},
    {"22", 122, "mission22", "cobra", true},
    {"23", 123, "mission23", "kiowa", true},
    {"24", 124, "mission24", "kiowa", true},
    {"25", 125, "mission25", "tiger", true},
    {"26", 126, "mission26", "tiger", true},
    {"27", 127, "mission27", "stealthhawk", true},
    {"28", 128, "mission28", "stealthhawk", true},
    {"29", 129, "mission29", "v22", true},
    {"30", 130, "mission30", "v22", true},
    {"31", 131, "mission31", "v22", true},
    {"32", 132, "mission32", "pavehawk", true},
    {"33", 133, "mission33", "pavehawk", true},
    {"34", 134, "mission34", "chinook", true},
    {"35", 135, "mission35", "pavehawk", false},
    {"36", 136, "mission36", "comanche", false},
    {"37", 137, "mission37", "comanche", false},
    {"38", 138, "mission38", "comanche", false},
    {"39", 139, "mission39", "comanche", false},
    {"40", 140, "mission40", "skycrane", false},
    {"41", 141, "mission41", "skycrane", false},
}};

// Aircraft with a tutorial level of their own; every other value flies the "uh60" tutorial.
inline constexpr std::array<std::string_view, 10> tutorial_aircraft = {
    "apache", "mi24", "ka50", "cobra", "chinook", "kiowa", "tiger", "stealthhawk", "v22", "pavehawk"};

// The free-flight code.
inline constexpr int free_flight_code = 1;

// The fly press: 1 outside a scene named exactly "missions"; there, the mission entry's code, or none
// for an entry that is not "0" to "41" ("0000", "" and anything else).
std::optional<int> launch_code(std::string_view scene_name, std::string_view mission_entry);

// The narrow-screen levels: the low-resolution flag, or a screen exactly 960 pixels wide.
bool low_res_levels(int screen_width, bool low_res);

// The mission row of a launch code, or nullptr.
const MissionRow* mission_of_code(int code);

struct Launch {
    std::string level;
    // The aircraft to store in "vehicle" first; empty for free flight (flown with the stored one).
    std::string_view vehicle;
};

// The level of a launch code: free flight from the aircraft and location keys, a mission from its
// row. None when the code is not a launch code or the free-flight pair is not in the tables.
std::optional<Launch> launch_level(int code, std::string_view aircraft, std::string_view location,
                                   int screen_width, bool low_res);

// The tutorial level for the stored aircraft (any aircraft without its own flies the "uh60" one).
std::string tutorial_level(std::string_view aircraft, int screen_width, bool low_res);

}  // namespace KORVA::launch_table
