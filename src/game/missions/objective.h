// The mission number and the objective cursor.
//
// Statics owned here: target_waypoint.missionNr (the current or last mission level's number, 0 to 41;
// 0 when the program starts), waypoint_nr (the objective step being worked on, 1 to 5) and
// waypoint1_reached .. waypoint5_reached (step K is done).
//
// target_waypoint rides on the player's aircraft in mission levels. It resets the cursor when it is
// created and takes the mission number from the scene name before its first frame; a level without an
// enabled one (free flight, tutorials, menus) leaves the number of the last mission level. Steps are
// completed by whoever detects them, always through target_waypoint::step_done.
#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// The mission number of a mission level's scene name: "mission<N>" (N 0 to 41) or "LO_mission<N>"
// (N up to 35), N in decimal without leading zeros. Exact and case-sensitive: anything else is not a
// mission level.
std::optional<int> mission_of_scene(std::string_view name);

class target_waypoint : public engine::Behaviour {
  public:
    static inline int missionNr = 0;
    static inline int waypoint_nr = 1;
    static inline bool waypoint1_reached = false;
    static inline bool waypoint2_reached = false;
    static inline bool waypoint3_reached = false;
    static inline bool waypoint4_reached = false;
    static inline bool waypoint5_reached = false;

    // Objective step `step` (1 to 5) is done: its flag rises and the cursor moves on to step + 1, from
    // step 5 back to 1. Two steps done in one go are two calls, lower step first. Other numbers are
    // refused with an error.
    static void step_done(int step);
    // The done flag of step 1 to 5; false for any other number.
    static bool reached(int step);

    void on_create() override;
    void on_first_frame() override;

    static void describe(engine::ClassInfo<target_waypoint>& c);
};

}  // namespace KORVA
