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
//
// The same behaviour hangs the objective marker over the point of the current step: it chooses one of
// up to five marker points by the mission's marker rule every frame, projects it through the camera
// of the current view and draws a 30 x 30 pixel image in the HUD colour. A point whose object is gone
// shows nothing, and the marker stays where it was last placed.
#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// The mission number of a mission level's scene name: "mission<N>" (N 0 to 41) or "LO_mission<N>"
// (N up to 35), N in decimal without leading zeros. Exact and case-sensitive: anything else is not a
// mission level.
std::optional<int> mission_of_scene(std::string_view name);

// How a mission's marker follows the cursor: the number of marker points it uses (2 to 5), whether the
// first point is given up once step 1 is done, and whether its points may vanish during the level
// (destroyed targets).
struct MarkerRule {
    int points = 4;
    bool held_after_step1 = false;
    bool points_may_vanish = false;
};
MarkerRule marker_rule(int mission);

// The marker point (1 for `target` .. 5 for `target5`) of the current cursor in `mission`, or 0 for
// none this frame. `cockpit` is the cockpit view, where the first point also stands for a cursor
// past the mission's last point; any other view uses it only while the cursor is on step 1.
int marker_point(int mission, bool cockpit);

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

    // The marker, per object.
    engine::Ref<engine::Transform> target;  // point 1, and the fallback
    engine::Ref<engine::Transform> target2;
    engine::Ref<engine::Transform> target3;
    engine::Ref<engine::Transform> target4;
    engine::Ref<engine::Transform> target5;
    engine::TextureRef aTexture;  // HUD colour 1
    engine::TextureRef bTexture;  // HUD colour 2
    engine::TextureRef cTexture;  // any other HUD colour
    engine::Ref<engine::Camera> CockpitCamera;
    engine::Vector3 screenPos;  // px from the bottom left; z the depth in front of the camera
    int yOffset = 20;           // px
    int xOffset = 0;            // px; the marker's left edge stays on the point

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<target_waypoint>& c);

  private:
    const engine::Ref<engine::Transform>& point(int n) const;
    bool vanished_reported_[5] = {};
};

}  // namespace KORVA
