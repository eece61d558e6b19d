// Every shipped mission flown by the test pilot to its complete banner, as rows of one table: each
// family of missions gives its rows, with the checks of its own beside the ones every mission shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/scripted_run.h"

namespace test {

// A family's own checks on a successful run: the run, the level's first row and the row after its
// last (where the way back begins).
using PathCheck = std::function<void(const StoredRun& run, std::size_t level, std::size_t end)>;

struct MissionPath {
    std::string name;   // the test's name: "mission17", "LO_mission17", "mission4_deck_early"
    std::string level;  // the mission level flown
    int mission = 0;
    std::string script;  // in scripts/flights
    std::uint64_t frames = 0;
    int width = 1920, height = 1080;
    std::string scene = "missions";   // where the run starts: the list, or the level itself
    std::string vehicle;              // stored before a run that starts in the level
    std::vector<std::string> scenes;  // the scenes the run visits
    std::string fields;               // traced beside the shared ones (comma-separated)
    bool on_pad = true;               // completes on the pad (mission 4: on the deck)
    PathCheck check;
};

// The mission list's way: the list, the loading scene, the level, and back to `list`.
std::vector<std::string> list_visits(const std::string& level, const std::string& list = "missions");

std::vector<MissionPath> waypoint_paths();
std::vector<MissionPath> troop_paths();
std::vector<MissionPath> rescue_paths();
std::vector<MissionPath> ship_paths();
std::vector<MissionPath> convoy_paths();
std::vector<MissionPath> mission8_paths();
std::vector<MissionPath> prop_paths();
std::vector<MissionPath> squad_paths();
std::vector<MissionPath> strike_paths();
std::vector<MissionPath> boat_paths();
std::vector<MissionPath> escort_paths();
std::vector<MissionPath> radar_paths();

// Every family's rows, by mission number (the twins and variants after their mission).
std::vector<MissionPath> mission_paths();

}  // namespace test
