/*
 * Each frame of the sensor or cockpit view, a ray along the camera's forward axis finds the object
 * under the sight, and its "Enemy" tag decides whether a lock may be taken. The classes share
 * their state through statics: the lock button raises tempLocked, the sight's next frame spends it
 * and sets locked, and the icons and crosshair image read the result. A held lock is projected to
 * a screen point during on_frame and drawn as a box during on_gui. Laser-only mode skips the
 * request, follows the sight continuously and adds permanent marks for three named targets.
 */
#include "game/combat/target_lock.h"

#include <limits>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/minimap.h"
#include "game/aircraft/views.h"
#include "game/combat/destruction.h"
#include "game/frontend/pause.h"
#include "game/missions/objective.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// The single test for "lockable": the lock, the crosshair and the update of targetPos all go
// through it, so retagging an object changes all three together.
bool is_enemy(const engine::GameObject& object) { return object.compare_tag("Enemy"); }

// Rebuilds the list from nothing, so objects that lost the tag drop out. The lock itself does not
// consult this list; it judges the object the ray hit.
void collect_targets() {
    target_helfires::mytargets.clear();
    for (engine::GameObject* o : engine::find_all_with_tag("Enemy"))
        target_helfires::mytargets.emplace_back(o);
}

// In front of the camera and not off the bottom or left edge.
bool on_screen(engine::Vector3 p) { return p.x > 0 && p.y > 0 && p.z > 0; }

// A square box whose top-left corner sits at the screen point plus the offsets, in GUI pixels.
engine::Rect box_at(engine::Vector3 screen, int x_offset, int y_offset, float side) {
    // Screen y grows upwards and GUI y downwards, hence the subtraction from the height. For a
    // point at (400, 300) on a screen 720 high, offsets -45 and 45 and side 90 give left 355 and
    // top 375; the box spans 355 to 445 and 375 to 465, centred on GUI point (400, 420).
    return {screen.x + static_cast<float>(x_offset),
            static_cast<float>(engine::Screen::height()) - screen.y - static_cast<float>(y_offset), side,
            side};
}

}  // namespace

// --- target_helfires -------------------------------------------------------------------------------

engine::GameObject* target_helfires::sight_ray(const engine::Ref<engine::Camera>& camera) {
    const engine::Transform& eye = camera->transform();
    engine::Physics::raycast(eye.position(), eye.forward(), hit, std::numeric_limits<float>::infinity(),
                             engine::default_raycast_layers);
    // The sight looks through what the player cannot see: trigger volumes (a soldier's reaction zone
    // round his body, a zone) and a target hidden after its kill, which still meets rays as one.
    const auto unseen = [](const engine::RaycastHit& h) {
        // A ray that met nothing has no object and counts as not unseen, so a plain miss does not
        // start the second, costlier search below.
        const engine::GameObject* o = h.game_object();
        return o && ((h.collider && h.collider->is_trigger()) || hidden_after_kill(*o));
    };
    if (unseen(hit)) {
        // Cleared before the search, so that when everything along the ray is unseen the result is
        // a miss and not the trigger volume or hidden target found first.
        hit.clear();
        for (const engine::RaycastHit& h : engine::Physics::raycast_all(
                 {eye.position(), eye.forward()}, std::numeric_limits<float>::infinity(),
                 engine::default_raycast_layers)) {
            if (h.game_object() && !unseen(h)) {
                hit = h;
                break;
            }
        }
    }
    return hit.game_object();
}

void target_helfires::decide_lock(const engine::GameObject& object) {
    if (is_enemy(object)) {
        locked = true;
    } else {
        // Matters in laser-only mode, which calls this on every hit: sweeping the sight from an
        // enemy onto the ground drops the lock. In normal mode this is reached only while nothing
        // is locked, so here it merely refuses the request.
        locked = false;
        tempLocked = false;
    }
}

void target_helfires::show_indicator(bool shown) {
    // Tolerates a missing ScreenTexture, which on_create has already logged; locking then goes on
    // without the indicator.
    if (auto* indicator = get_component<engine::ScreenTexture>()) indicator->set_enabled(shown);
}

void target_helfires::on_create() {
    if (!get_component<engine::ScreenTexture>())
        engine::log::error("target_helfires on ", game_object().describe(),
                           " has no ScreenTexture for the lock indicator");
    show_indicator(false);
    collect_targets();
    // Statics outlive the component, so a lock held when the last level ended has to be dropped
    // here.
    locked = false;
    // A request still pending from the last level stands: the first sight-view frame decides it.
}

void target_helfires::on_first_frame() { cross_active = false; }

void target_helfires::on_frame() {
    const bool in_flir = Flir_script::inFlir;
    const bool in_cockpit = Flir_script::inCockpit;

    // Overwrites the configured offsets every frame, because the box size differs between the
    // views: half of 90 in the cockpit, half of 150 in the sensor view. Values set in the fields
    // have no lasting effect for this vehicle.
    if (helicopter_script::comanche) {
        // Centres the comanche's larger boxes on the target.
        if (in_cockpit) {
            xOffset = -45;
            yOffset = 45;
        } else if (in_flir) {
            xOffset = -75;
            yOffset = 75;
        }
    }

    if (in_flir) {
        collect_targets();
        if (Laser_only) {
            // The lock follows the sight without a tap; a miss changes nothing.
            if (engine::GameObject* object = sight_ray(FlirCamera)) {
                const std::string& name = object->name();
                // At most one of the three can be true, as they compare one name. They keep their
                // values until the ray next hits something, and the laser-mark button reads them.
                target1 = name == "target1";
                target2 = name == "target2";
                target3 = name == "target3";
                cross_active = target1 || target2 || target3;
                decide_lock(*object);
            }
        } else if (!tempLocked && !locked) {
            // While idle the ray only drives the crosshair. Once locked, neither normal branch
            // casts, which is what keeps `hit` on the locked object.
            if (engine::GameObject* object = sight_ray(FlirCamera)) cross_active = is_enemy(*object);
        } else if (tempLocked && !locked) {
            if (engine::GameObject* object = sight_ray(FlirCamera)) decide_lock(*object);
            // A request lasts for one ray whatever comes of it: enemy, other object or miss. A tap
            // over empty sky is therefore used up at once and does not lock onto whatever the
            // sight crosses later.
            tempLocked = false;
        }
    }

    if (in_cockpit) {
        collect_targets();
        if (!tempLocked && !locked) {
            if (engine::GameObject* object = sight_ray(FlirCockpitCamera)) cross_active = is_enemy(*object);
        } else if (tempLocked && !locked) {
            // The cockpit casts from FlirCockpitCamera but projects the box through CockpitCamera
            // further down, so the two references are not interchangeable.
            if (engine::GameObject* object = sight_ray(FlirCockpitCamera)) decide_lock(*object);
            tempLocked = false;
        }
    }

    // Comes after the ray steps, so a lock taken this frame lights the indicator this frame. It
    // also runs outside both views, keeping the indicator in step with a lock cleared by the
    // button.
    show_indicator(locked);
    if (!locked) return;
    // A target gone some other way than a kill leaves the lock where it was last seen.
    engine::GameObject* object = hit.game_object();
    if (!object) return;
    // If the hit object has lost its tag, targetPos keeps the transform stored earlier, and the
    // box goes on following that one.
    if (is_enemy(*object)) targetPos = &object->transform();
    engine::Transform* target = targetPos.get();
    if (!target) return;
    if (in_flir)
        screenPos = FlirCamera->world_to_screen_point(target->position());
    else if (in_cockpit)
        screenPos = CockpitCamera->world_to_screen_point(target->position());
}

void target_helfires::on_gui() {
    // The position is the one on_frame stored last. The depth part of on_screen matters here: a
    // target behind the camera can still project to x and y within the screen.
    if (!locked || !on_screen(screenPos) || Map_script::showMap) return;
    const bool comanche = helicopter_script::comanche;
    if (Flir_script::inCockpit) {
        if (Pause_script::pauseValue) return;
        engine::Gui::draw_texture(box_at(screenPos, xOffset, yOffset, comanche ? 90.0f : 30.0f),
                                  GUI_Hud::greenHud ? aTexture : bTexture, engine::ScaleMode::scale_to_fit);
    } else if (Flir_script::inFlir) {
        const float side = Laser_only ? 100.0f : (comanche ? 150.0f : 50.0f);
        engine::Gui::draw_texture(box_at(screenPos, xOffset, yOffset, side), cTexture,
                                  engine::ScaleMode::scale_to_fit);
    }
}

void target_helfires::describe(engine::ClassInfo<target_helfires>& c) {
    c.static_field("screenPos", &target_helfires::screenPos)
        .static_field("mytargets", &target_helfires::mytargets)
        .static_field("target1", &target_helfires::target1)
        .static_field("target2", &target_helfires::target2)
        .static_field("target3", &target_helfires::target3)
        .static_field("locked", &target_helfires::locked)
        .static_field("targetPos", &target_helfires::targetPos)
        .static_field("tempLocked", &target_helfires::tempLocked)
        .static_field("cross_active", &target_helfires::cross_active)
        .field("aTexture", &target_helfires::aTexture)
        .field("bTexture", &target_helfires::bTexture)
        .field("cTexture", &target_helfires::cTexture)
        .field("CockpitCamera", &target_helfires::CockpitCamera)
        .field("FlirCockpitCamera", &target_helfires::FlirCockpitCamera)
        .field("FlirCamera", &target_helfires::FlirCamera)
        .field("yOffset", &target_helfires::yOffset, {.unit = "px"})
        .field("xOffset", &target_helfires::xOffset, {.unit = "px"})
        .field("Laser_only", &target_helfires::Laser_only)
        .field("hit", &target_helfires::hit);
}
ENGINE_REGISTER(target_helfires);

// --- GUI_target_switch -----------------------------------------------------------------------------

void GUI_target_switch::on_create() {
    // The mission number is still the previous level's here; the objective cursor corrects the marks
    // on its first frame.
    const bool marked = target_waypoint::missionNr == 25;
    // The marks are statics and would otherwise carry over from the previous level. All three are
    // assigned in both cases, so none keeps an old value.
    target1_marked = marked;
    target2_marked = marked;
    target3_marked = marked;
}

void GUI_target_switch::on_first_frame() {
    if (engine::GameObject* artillery = engine::find("GUI_Helfire_Artillery"))
        Laser_audioSource = artillery->get_component<engine::AudioSource>();
}

void GUI_target_switch::on_frame() {
    if (Pause_script::pauseValue || Flir_script::inThird) {
        // Both icons are hidden while paused or in the third view; in all other frames exactly one
        // is active, chosen from the lock state.
        target_lock->set_active(false);
        target_unlock->set_active(false);
        return;
    }
    target_unlock->set_active(target_helfires::locked);
    target_lock->set_active(!target_helfires::locked);
}

void GUI_target_switch::TargetLock() {
    // A pending request counts as a lock, so two quick taps before the next ray cancel out. Both
    // flags are cleared because leaving tempLocked set would take the lock again on the next ray.
    if (target_helfires::tempLocked || target_helfires::locked) {
        target_helfires::tempLocked = false;
        target_helfires::locked = false;
    } else {
        target_helfires::tempLocked = true;
    }
    if (Click_sound) Click_sound->play();
}

void GUI_target_switch::TargetLockLaseerOnly() {
    const bool under_sight[] = {target_helfires::target1, target_helfires::target2, target_helfires::target3};
    // Pointers to the statics, so writing through them changes the marks themselves, whereas
    // under_sight holds copies. Both arrays must keep the same order. With target2 under the
    // sight, only index 1 passes: target2_marked is set and the laser sound plays once.
    bool* const marks[] = {&target1_marked, &target2_marked, &target3_marked};
    for (int i = 0; i < 3; ++i) {
        if (!under_sight[i]) continue;
        *marks[i] = true;
        if (Laser_audioSource) Laser_audioSource->play();
    }
    // The click sounds on every tap, even when nothing was marked.
    if (Click_sound) Click_sound->play();
}

void GUI_target_switch::describe(engine::ClassInfo<GUI_target_switch>& c) {
    c.static_field("target1_marked", &GUI_target_switch::target1_marked)
        .static_field("target2_marked", &GUI_target_switch::target2_marked)
        .static_field("target3_marked", &GUI_target_switch::target3_marked)
        .field("target_lock", &GUI_target_switch::target_lock)
        .field("target_unlock", &GUI_target_switch::target_unlock)
        .field("Click_sound", &GUI_target_switch::Click_sound)
        .field("Laser_audioSource", &GUI_target_switch::Laser_audioSource)
        .method("TargetLock", &GUI_target_switch::TargetLock)
        .method("TargetLockLaseerOnly", &GUI_target_switch::TargetLockLaseerOnly);
}
ENGINE_REGISTER(GUI_target_switch);

// --- target_laser_mark -----------------------------------------------------------------------------

void target_laser_mark::on_frame() {
    if (!Laser_only) return;
    const engine::Ref<engine::Transform>* targets[] = {&targetPos1, &targetPos2, &targetPos3};
    engine::Vector3* const screens[] = {&screenPos1, &screenPos2, &screenPos3};
    // A target whose reference is empty is skipped and its screen position stays at the last
    // value; on_gui tests the reference again, so that stale point is not drawn.
    for (int i = 0; i < 3; ++i)
        if (engine::Transform* t = targets[i]->get())
            *screens[i] = FlirCamera->world_to_screen_point(t->position());
}

void target_laser_mark::on_gui() {
    if (!Laser_only || !Flir_script::inFlir) return;
    const bool marked[] = {GUI_target_switch::target1_marked, GUI_target_switch::target2_marked,
                           GUI_target_switch::target3_marked};
    const engine::Ref<engine::Transform>* targets[] = {&targetPos1, &targetPos2, &targetPos3};
    const engine::Vector3 screens[] = {screenPos1, screenPos2, screenPos3};
    // Marks need no lock: each one is drawn as long as it is set, its target exists and its point
    // lies in front of the camera.
    for (int i = 0; i < 3; ++i)
        if (marked[i] && *targets[i] && on_screen(screens[i]))
            engine::Gui::draw_texture(box_at(screens[i], xOffset, yOffset, 100), cTexture,
                                      engine::ScaleMode::scale_to_fit);
}

void target_laser_mark::describe(engine::ClassInfo<target_laser_mark>& c) {
    c.static_field("screenPos1", &target_laser_mark::screenPos1)
        .static_field("screenPos2", &target_laser_mark::screenPos2)
        .static_field("screenPos3", &target_laser_mark::screenPos3)
        .field("cTexture", &target_laser_mark::cTexture)
        .field("FlirCamera", &target_laser_mark::FlirCamera)
        .field("yOffset", &target_laser_mark::yOffset, {.unit = "px"})
        .field("xOffset", &target_laser_mark::xOffset, {.unit = "px"})
        .field("Laser_only", &target_laser_mark::Laser_only)
        .field("targetPos1", &target_laser_mark::targetPos1)
        .field("targetPos2", &target_laser_mark::targetPos2)
        .field("targetPos3", &target_laser_mark::targetPos3);
}
ENGINE_REGISTER(target_laser_mark);

// --- cross_active ----------------------------------------------------------------------------------

void cross_active::on_first_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.set_enabled(false);
    image.sprite = cross_active_tex;
    // Read once, on the first frame, so a change of the stored vehicle does not reach these flags
    // until a new instance starts.
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    cobra_chopper = vehicle == "cobra";
    showInHud = vehicle == "apache" || vehicle == "cobra" || vehicle == "tiger" || vehicle == "comanche";
}

void cross_active::on_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    // This is the sight's static flag, not the class of the same name that this method belongs to.
    const bool on_target = target_helfires::cross_active;
    // The sensor view is tested first and shows the image for any vehicle; the cockpit also needs
    // showInHud. In every other case the image is switched off, so it cannot linger after a change
    // of view.
    if (on_target && Flir_script::inFlir) {
        image.set_enabled(true);
        image.color = cobra_chopper ? engine::Color::black() : engine::Color::white();
    } else if (on_target && Flir_script::inCockpit && showInHud) {
        image.set_enabled(true);
        image.color = engine::Color::green();
    } else {
        image.set_enabled(false);
    }
}

void cross_active::describe(engine::ClassInfo<cross_active>& c) {
    c.static_field("cobra_chopper", &cross_active::cobra_chopper)
        .static_field("showInHud", &cross_active::showInHud)
        .field("cross_active_tex", &cross_active::cross_active_tex);
}
ENGINE_REGISTER(cross_active);

}  // namespace KORVA
