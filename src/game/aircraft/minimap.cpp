/*
 * Runs the overhead map from one shared switch, Map_script::showMap. The map button flips it, and
 * in their per-frame calls the map camera, the zoom buttons, the arrow and the map water test it
 * together with the view flags of Flir_script and show or hide themselves. Sipka looks up the
 * aircraft and keeps it in a static; the map camera reads that same reference and, while it is
 * null, stays where it is. The map camera and the arrow copy the aircraft's ground position and
 * heading but keep their own height and tilt.
 */
#include "game/aircraft/minimap.h"

#include <string>
#include <vector>

#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"
#include "game/tutorial/opening_hints.h"

namespace KORVA {

namespace {

// The buttons compare the size before they step, so 1000 goes to 500 and stops, and 2500 goes to
// 3000 and stops. A starting size that is a multiple of the step lands exactly on both limits.
constexpr float zoom_step = 500;
constexpr float zoom_closest = 500;
constexpr float zoom_farthest = 3000;

// The map is up: open, in the outside view, with the game running.
bool map_shown() { return Map_script::showMap && Flir_script::inThird && !Pause_script::pauseValue; }

// Over `target` at the mover's own height.
void follow_position(engine::Transform& mover, const engine::Transform& target) {
    // A mover at height 800 with its target at (120, 45, -30) goes to (120, 800, -30): the
    // aircraft's climbs and descents do not reach the mover.
    const engine::Vector3 at = target.position();
    mover.set_position({at.x, mover.position().y, at.z});
}

// The target's heading with the mover's own pitch and roll.
void follow_heading(engine::Transform& mover, const engine::Transform& target) {
    // Own angles (90, 0, 0) and a target yaw of 135 give (90, 135, 0), so a camera pitched to look
    // straight down goes on doing so while the aircraft banks or dives.
    const engine::Vector3 own = mover.euler_angles();
    mover.set_euler_angles({own.x, target.euler_angles().y, own.z});
}

// The orthographic camera on the active "minimap" object; null while the map is closed.
engine::Camera* map_camera() {
    // Looked up anew at each press because Map_script switches this object on and off; a press
    // while the map is closed or the game is paused finds nothing and changes nothing.
    engine::GameObject* map = engine::find("minimap");
    return map ? map->get_component<engine::Camera>() : nullptr;
}

// Switches the image component and leaves the button's object active, so the behaviour on it can
// bring the image back.
void show_image(engine::Behaviour& button, bool shown) {
    component_of<engine::Image>(button.game_object(), "Image").set_enabled(shown);
}

}  // namespace

// --- Map_script --------------------------------------------------------------------------------------

void Map_script::on_create() {
    // The reference must be taken before the object is switched off below: engine::find passes
    // over inactive objects, and on_frame needs the reference to switch the camera on again.
    camera_map = engine::find("minimap");
    camera_map_MFD = engine::find("minimapMFD");
    // A static outlives the level's objects, so a map left open earlier would otherwise start open
    // here.
    showMap = false;
    if (!camera_map) {
        engine::log::warning(game_object().describe(), ": no object \"minimap\" for the map camera");
        return;
    }
    camera_map->set_active(false);
}

void Map_script::on_frame() {
    if (camera_map_MFD) camera_map_MFD->set_active(true);
    // Pausing turns the camera off without touching showMap, so an open map comes back when the
    // game resumes.
    if (camera_map) camera_map->set_active(map_shown());
}

void Map_script::describe(engine::ClassInfo<Map_script>& c) {
    c.static_field("showMap", &Map_script::showMap)
        .field("camera_map", &Map_script::camera_map)
        .field("camera_map_MFD", &Map_script::camera_map_MFD);
}
ENGINE_REGISTER(Map_script);

// --- Map_Icon ----------------------------------------------------------------------------------------

void Map_Icon::on_create() { component_of<engine::Image>(game_object(), "Image").sprite = mapIcon; }

// Tests the view only: the button stays visible with the map closed, since it is also what opens
// it.
void Map_Icon::on_frame() { show_image(*this, Flir_script::inThird); }

// The press also tells the map note that the player has found the map.
void Map_Icon::Map_BTN() {
    GUI_map_note::showGUI = true;
    Map_script::showMap = !Map_script::showMap;
}

void Map_Icon::describe(engine::ClassInfo<Map_Icon>& c) {
    c.field("mapIcon", &Map_Icon::mapIcon).method("Map_BTN", &Map_Icon::Map_BTN);
}
ENGINE_REGISTER(Map_Icon);

// --- zoom buttons ------------------------------------------------------------------------------------

void map_zoom_in::Map_ZoomIn() {
    // A smaller orthographic size covers less ground, which brings the map closer.
    if (engine::Camera* camera = map_camera(); camera && camera->orthographic_size() > zoom_closest)
        camera->set_orthographic_size(camera->orthographic_size() - zoom_step);
}

void map_zoom_in::on_first_frame() { show_image(*this, false); }

void map_zoom_in::on_after_frame() { show_image(*this, map_shown()); }

void map_zoom_in::describe(engine::ClassInfo<map_zoom_in>& c) {
    c.method("Map_ZoomIn", &map_zoom_in::Map_ZoomIn);
}
ENGINE_REGISTER(map_zoom_in);

void map_zoom_out::MapZoomOut() {
    if (engine::Camera* camera = map_camera(); camera && camera->orthographic_size() < zoom_farthest)
        camera->set_orthographic_size(camera->orthographic_size() + zoom_step);
}

void map_zoom_out::on_first_frame() { show_image(*this, false); }

void map_zoom_out::on_after_frame() { show_image(*this, map_shown()); }

void map_zoom_out::describe(engine::ClassInfo<map_zoom_out>& c) {
    c.method("MapZoomOut", &map_zoom_out::MapZoomOut);
}
ENGINE_REGISTER(map_zoom_out);

// --- Map_camera_follow -------------------------------------------------------------------------------

void Map_camera_follow::on_frame() {
    // The follow calls below dereference Target, so the test has to come first. warned_ holds the
    // log to one line per object, while a Target that is set later is still picked up on the next
    // frame.
    if (!Sipka::Target) {
        if (!warned_) engine::log::warning(game_object().describe(), ": the map has no aircraft to follow");
        warned_ = true;
        return;
    }
    follow_position(transform(), Sipka::Target->transform());
    follow_heading(transform(), Sipka::Target->transform());
}

void Map_camera_follow::describe(engine::ClassInfo<Map_camera_follow>& c) {
    c.field("defaultLayer", &Map_camera_follow::defaultLayer).field("myLayer", &Map_camera_follow::myLayer);
}
ENGINE_REGISTER(Map_camera_follow);

// --- Sipka -------------------------------------------------------------------------------------------

void Sipka::on_first_frame() { Target = engine::find("player_Helicopter"); }

void Sipka::on_frame() {
    // Set ahead of the early returns, so the arrow is also hidden in the sensor view and when
    // there is no aircraft.
    component_of<engine::Renderer>(game_object(), "Renderer")
        .set_enabled(Flir_script::inThird && Map_script::showMap);
    // In the sensor view the arrow keeps its last place, and catches up with the aircraft in the
    // first frame after it.
    if (Flir_script::inFlir) return;
    if (!Target) {
        if (!warned_)
            engine::log::warning(game_object().describe(), ": no object \"player_Helicopter\" to mark");
        warned_ = true;
        return;
    }
    follow_position(transform(), Target->transform());
    follow_heading(transform(), Target->transform());
}

void Sipka::describe(engine::ClassInfo<Sipka>& c) { c.static_field("Target", &Sipka::Target); }
ENGINE_REGISTER(Sipka);

// --- Sipka_camera_follow -----------------------------------------------------------------------------

void Sipka_camera_follow::on_after_frame() { follow_position(transform(), *Target); }

// This Target is the object's own transform reference, apart from the static Sipka::Target.
// on_after_frame dereferences it untested, so it has to be set.
void Sipka_camera_follow::describe(engine::ClassInfo<Sipka_camera_follow>& c) {
    c.field("Target", &Sipka_camera_follow::Target);
}
ENGINE_REGISTER(Sipka_camera_follow);

// --- Water_minimap_activator -------------------------------------------------------------------------

void Water_minimap_activator::on_first_frame() {
    // Kept for on_frame, which uses the renderer every frame without looking it up or testing it.
    rend = &component_of<engine::Renderer>(game_object(), "Renderer");
    rend->set_enabled(false);
}

void Water_minimap_activator::on_frame() { rend->set_enabled(Map_script::showMap || Flir_script::inCockpit); }

void Water_minimap_activator::describe(engine::ClassInfo<Water_minimap_activator>& c) {
    c.field("rend", &Water_minimap_activator::rend);
}
ENGINE_REGISTER(Water_minimap_activator);

// --- Apache_MFD_map_enable ---------------------------------------------------------------------------

void Apache_MFD_map_enable::on_frame() { mfd_map->set_active(Flir_script::inCockpit); }

void Apache_MFD_map_enable::describe(engine::ClassInfo<Apache_MFD_map_enable>& c) {
    c.field("mfd_map", &Apache_MFD_map_enable::mfd_map);
}
ENGINE_REGISTER(Apache_MFD_map_enable);

// --- Map_overlay -------------------------------------------------------------------------------------

void Map_overlay::on_create() {
    auto& overlay = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    overlay.texture = mapOverlay;
    overlay.set_enabled(false);
}

void Map_overlay::describe(engine::ClassInfo<Map_overlay>& c) {
    c.field("mapOverlay", &Map_overlay::mapOverlay);
}
ENGINE_REGISTER(Map_overlay);

}  // namespace KORVA
