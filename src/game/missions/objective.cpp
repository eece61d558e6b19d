/*
 * Keeps the objective state of the running mission in static members of target_waypoint and draws
 * the marker that leads to the next point. When a level starts, the steps are cleared and the
 * mission number is taken from the scene's name; after that step_done moves the objective on. Each
 * frame a rule table and the current step select a point, which is projected through the camera of
 * the current view into screenPos, and on_gui draws the marker there. screenPos is kept between
 * frames, so a frame that selects no point leaves the marker at its last place.
 */
#include "game/missions/objective.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/views.h"
#include "game/combat/target_lock.h"
#include "game/frontend/pause.h"
#include "game/missions/banners.h"

namespace KORVA {

namespace {

// Numbers start at 0, so 41 is the highest one accepted.
constexpr int mission_levels = 42;
// The low-resolution "LO_" twins exist for these missions only.
constexpr int last_low_res_mission = 35;

// Gives the address of the static flag, so that one switch serves reading, setting and clearing.
// Any step outside 1 to 5 gives null, which callers must test unless they stay in that range.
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

// "mission7" gives 7 and "LO_mission35" gives 35. "mission", "mission07", "mission7b", "mission42"
// and "LO_mission36" give no number.
std::optional<int> mission_of_scene(std::string_view name) {
    constexpr std::string_view low_res = "LO_";
    constexpr std::string_view stem = "mission";
    const bool twin = name.starts_with(low_res);
    if (twin) name.remove_prefix(low_res.size());
    if (!name.starts_with(stem)) return std::nullopt;
    name.remove_prefix(stem.size());
    const bool digits = std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    // The empty test is needed because all_of is true for an empty range. With at most two digits
    // the conversion below cannot overflow or fail, so its result is not checked.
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

namespace {

// An initializer_list does not own its elements. The rows work because they are brace-initialised
// in a static table; a list assigned to a row later would point at elements that are gone.
struct MarkerRow {
    std::initializer_list<int> missions;
    MarkerRule rule;
};

// Mission 39's points are targets the player may destroy on the way.
const MarkerRow marker_rows[] = {
    {{0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 27, 28, 29, 30, 32, 33, 34, 36, 38}, {4, false, false}},
    {{6, 15, 17, 18, 19, 21, 24}, {4, true, false}},
    {{9}, {2, false, false}},
    {{39}, {2, false, true}},
    {{16, 22}, {3, true, false}},
    {{35, 41}, {3, false, false}},
    {{20, 23, 25, 26, 31, 37, 40}, {5, true, false}},
};

constexpr float marker_side = 30;

}  // namespace

MarkerRule marker_rule(int mission) {
    for (const MarkerRow& row : marker_rows)
        if (std::find(row.missions.begin(), row.missions.end(), mission) != row.missions.end())
            return row.rule;
    // Each mission from 0 to 41 stands in exactly one row, so the default rule is left for other
    // numbers. A mission listed twice would get the first row.
    return {};
}

// Returns the point to project, or 0 to leave the marker where it is. With 4 points, step 2 done
// and waypoint_nr 3, the pass k = 2 returns 3. After step 4 waypoint_nr is 5 and no pass matches,
// so the lines below decide.
int marker_point(int mission, bool cockpit) {
    const MarkerRule rule = marker_rule(mission);
    for (int k = 1; k < rule.points; ++k)
        if (target_waypoint::reached(k) && target_waypoint::waypoint_nr == k + 1) return k + 1;
    // Comes before the fallback to point 1: under such a rule the marker stays put once the
    // numbered points are used up, instead of jumping back to the first.
    if (rule.held_after_step1 && target_waypoint::waypoint1_reached) return 0;
    // The cockpit falls back to point 1 at any step, the outside view only while waypoint_nr is 1,
    // which is also its value after step 5.
    return cockpit || target_waypoint::waypoint_nr == 1 ? 1 : 0;
}

// Steps need not come in order: step 3 alone makes waypoint_nr 4, and marker_point asks only for
// step 3. Repeating an earlier step moves the marker back, as step 1 always sets waypoint_nr to 2.
// Step 5 wraps to 1 but leaves the flags set.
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

// The flags are static and outlive the level's objects, so without this a new level would start
// with the steps of the last one.
void target_waypoint::on_create() {
    for (int step = 1; step <= 5; ++step) *step_flag(step) = false;
    waypoint_nr = 1;
}

void target_waypoint::on_first_frame() {
    const std::optional<int> mission = mission_of_scene(engine::Scenes::active_name());
    // In a scene that is not a mission level, missionNr and the aircraft flag keep their earlier
    // values.
    if (!mission) return;
    missionNr = *mission;
    Flir_script::Apache = flies_attack_helicopter(*mission);
    // Mission 24 is about marking the three targets; in 25 they come marked.
    if (*mission == 24) set_laser_marks(false);
    if (*mission == 25) set_laser_marks(true);
}

// Any number other than 2 to 5 gives the first point, so the result is always a valid reference,
// though it may be unset.
const engine::Ref<engine::Transform>& target_waypoint::point(int n) const {
    switch (n) {
        case 2:
            return target2;
        case 3:
            return target3;
        case 4:
            return target4;
        case 5:
            return target5;
        default:
            return target;
    }
}

void target_waypoint::on_frame() {
    // After a crash the marker stays where it was.
    if (helicopter_script::crashedHelicopter) return;
    if (!Flir_script::inThird && !Flir_script::inCockpit) return;
    // One of the two views holds from here on; if both flags are set, the outside view wins.
    const bool cockpit = !Flir_script::inThird;
    const int n = marker_point(missionNr, cockpit);
    if (n == 0) return;
    const engine::Camera* camera = cockpit ? CockpitCamera.get() : engine::Camera::main();
    if (!camera) return;
    const engine::Transform* at = point(n).get();
    // n is 1 to 5 here, since 0 has already returned, so the index runs from 0 to 4 and each point
    // has its own warning.
    if (!at) {
        // Expected of targets that can be destroyed; elsewhere the level lacks the point.
        bool& reported = vanished_reported_[n - 1];
        if (!marker_rule(missionNr).points_may_vanish && !reported) {
            reported = true;
            const std::string field = n == 1 ? "target" : "target" + std::to_string(n);
            engine::log::warning(game_object().describe(), ": marker point ", field,
                                 " is not set or is gone; no marker for it");
        }
        return;
    }
    screenPos = camera->world_to_screen_point(at->position());
}

void target_waypoint::on_gui() {
    if (Mission_complete::missionComplete || Mission_failed::missionFailed) return;
    // A pause hides the marker in the outside view only; in the cockpit it is still drawn.
    const bool view = (Flir_script::inThird && !Pause_script::pauseValue) || Flir_script::inCockpit;
    if (!view) return;
    // Covers the left and lower edges only; a position past the right or upper edge goes through
    // and is drawn off the screen.
    if (screenPos.x <= 0 || screenPos.y <= 0 || screenPos.z <= 0) return;
    const engine::TextureRef& image =
        HUD_color::hudColor == 1 ? aTexture : (HUD_color::hudColor == 2 ? bTexture : cTexture);
    if (!image) return;
    // Turns a height measured from the bottom of the screen into one measured from the top: on a
    // 1080 px screen, y = 300 with an offset of 20 gives 760.
    const float top =
        static_cast<float>(engine::Screen::height()) - screenPos.y - static_cast<float>(yOffset);
    engine::Gui::draw_texture({screenPos.x, top, marker_side, marker_side}, image,
                              engine::ScaleMode::scale_to_fit, true);
}

void target_waypoint::describe(engine::ClassInfo<target_waypoint>& c) {
    c.field("target", &target_waypoint::target, {.doc = "marker point 1, and the fallback"})
        .field("target2", &target_waypoint::target2)
        .field("target3", &target_waypoint::target3)
        .field("target4", &target_waypoint::target4)
        .field("target5", &target_waypoint::target5)
        .field("aTexture", &target_waypoint::aTexture, {.doc = "marker for HUD colour 1"})
        .field("bTexture", &target_waypoint::bTexture, {.doc = "marker for HUD colour 2"})
        .field("cTexture", &target_waypoint::cTexture, {.doc = "marker for any other HUD colour"})
        .field("CockpitCamera", &target_waypoint::CockpitCamera)
        .field("screenPos", &target_waypoint::screenPos, {.unit = "px"})
        .field("yOffset", &target_waypoint::yOffset, {.unit = "px"})
        .field("xOffset", &target_waypoint::xOffset, {.unit = "px", .doc = "kept for content; not applied"})
        .static_field("missionNr", &target_waypoint::missionNr)
        .static_field("waypoint_nr", &target_waypoint::waypoint_nr)
        .static_field("waypoint1_reached", &target_waypoint::waypoint1_reached)
        .static_field("waypoint2_reached", &target_waypoint::waypoint2_reached)
        .static_field("waypoint3_reached", &target_waypoint::waypoint3_reached)
        .static_field("waypoint4_reached", &target_waypoint::waypoint4_reached)
        .static_field("waypoint5_reached", &target_waypoint::waypoint5_reached);
}
ENGINE_REGISTER(target_waypoint);

}  // namespace KORVA
