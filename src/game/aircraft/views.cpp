/*
 * Cycles the player's view through outside, cockpit and sensor, one step per call of CameraChange,
 * and keeps the rest of the scene in step with it. The current view lives in three static flags,
 * which on_create resets and CameraChange rewrites. The sky and sensor-display behaviours don't
 * get notified: they poll those flags each frame and switch their objects to match. on_create must
 * run before the first press, because it looks up the cameras that CameraChange uses. The
 * gun-camera toggle at the end is separate and has its own flag, but it obeys the same pause and
 * crash state.
 */
#include "game/aircraft/views.h"

#include <array>
#include <string>
#include <string_view>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/look.h"
#include "game/combat/target_lock.h"
#include "game/environment/tinting.h"
#include "game/frontend/pause.h"
#include "game/missions/objective.h"
#include "game/shared/components.h"
#include "game/tutorial/fading_hints.h"

namespace KORVA {

namespace {

engine::Camera& camera_of(const engine::Ref<engine::GameObject>& object) {
    return component_of<engine::Camera>(*object, "Camera");
}

// Screens whose layout moves the view button 50 units right.
bool shifted_layout(int width) {
    // Widths are compared for equality, not as ranges: 2388 shifts the button, 2387 and 2400
    // don't. A new screen size needs its own entry.
    constexpr std::array<int, 5> widths = {1024, 2048, 2732, 2224, 2388};
    for (int w : widths)
        if (w == width) return true;
    return false;
}

// The names are matched exactly, case included. The flag exists because the two callers differ:
// on_create leaves the comanche out, and on_first_frame counts it, though only in scenes that
// belong to no mission.
bool attack_helicopter(const std::string& vehicle, bool with_comanche) {
    return vehicle == "apache" || vehicle == "cobra" || vehicle == "kiowa" || vehicle == "tiger" ||
           (with_comanche && vehicle == "comanche");
}

// Writes the setting only when it isn't already 0, so repeated view changes don't set it again.
void cull_anti_aliasing() {
    if (engine::QualitySettings::anti_aliasing() != 0) engine::QualitySettings::set_anti_aliasing(0);
}

}  // namespace

// --- Flir_script -----------------------------------------------------------------------------------

void Flir_script::on_create() {
    // Found by name, so renaming one of these scene objects breaks the lookup. The cockpit model
    // is dereferenced a few lines down, so the scene must contain it even if the player never
    // enters the cockpit.
    FlirCamera = engine::find("Flir_camera");
    CockpitCamera = engine::find("Cockpit_camera");
    ThirdPersonCamera = engine::find("main_Camera");
    CockpitCameraModel = engine::find("Cockpit_camera_model");
    CockpitCameraModel->set_active(false);

    // The sensor-view tutorial note belongs to the attack-helicopter tutorial flight; holding the
    // view only there keeps a note left up in that level from locking the button in later ones.
    const std::string& scene = engine::Scenes::active_name();
    flir_tutorial = scene == "Level_11_apache_tutorial" || scene == "LO_Level_11_apache_tutorial";
    // A sensor-view note left up when an earlier level ended holds nothing here.
    GUI_FLIR_tutorial::pause_camera_switch = false;

    // These statics outlive a scene. Without the reset, a level left in the cockpit view would
    // hand the next one inCockpit still set, and the first press would go to the sensor instead of
    // the cockpit.
    FlirPossible = true;
    inThird = true;
    inFlir = false;
    inCockpit = false;
    camIcon = true;

    // Disables the Camera component, which is separate from the object's active state. That's why
    // CameraChange both activates the object and enables its camera when it enters a view.
    camera_of(FlirCamera).set_enabled(false);
    camera_of(CockpitCamera).set_enabled(false);

    TextCamera = engine::find("Text_camera");
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    ka50 = vehicle == "ka50";
    // Full volume holds until the first view change. From then on the cycle sets 0.4 in the
    // cockpit, 0.5 in the sensor view and 0.8 back outside.
    engine::AudioListener::set_volume(1);
    Apache = attack_helicopter(vehicle, false);
}

void Flir_script::on_first_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.sprite = camera_BTN;
    image.set_enabled(true);
    // The shift is added to the authored position, so an x of 100 becomes 150. It belongs in a
    // method that runs once; repeated, it would push the button further right each time.
    if (shifted_layout(engine::Screen::width()))
        component_of<engine::RectTransform>(game_object(), "RectTransform").anchored_position.x += 50;
    // In mission levels the objective cursor sets the flag per mission, and its value stands.
    if (!mission_of_scene(engine::Scenes::active_name()))
        Apache = attack_helicopter(engine::Prefs::get_string("vehicle"), true);
}

// Hides only the image. The press itself is refused separately, by the pause test in CameraChange.
void Flir_script::on_frame() {
    component_of<engine::Image>(game_object(), "Image").set_enabled(!Pause_script::pauseValue);
}

// Works in four stages whose order matters: bring the objects in line with the current view, force
// the outside view after a crash, advance the cycle by one step, then let the tutorial hold
// override the result. The view flags and the active objects must change together, since other
// behaviours read only the flags.
void Flir_script::CameraChange() {
    // Read once, so that all stages of one press act on the same answer.
    const bool crashed = helicopter_script::crashedHelicopter;

    if (ThirdPersonCamera->active_self()) {
        CockpitCamera->set_active(false);
        FlirCamera->set_active(false);
    }
    // Uses inCockpit as the previous press left it, because the cycle hasn't run yet. A press made
    // in the sensor view therefore turns the model off here.
    CockpitCameraModel->set_active(inCockpit && !crashed);

    if (crashed) {
        // Back to the outside view for good; exactly one view flag stays set.
        inThird = true;
        inCockpit = false;
        inFlir = false;
        CockpitCamera->set_active(false);
        FlirCamera->set_active(false);
        ThirdPersonCamera->set_active(true);
        camera_of(ThirdPersonCamera).set_enabled(true);
    }

    // A crash also closes this gate, so the outside view forced above can't be cycled away in the
    // same press or a later one while the crash flag stands.
    if (!Pause_script::pauseValue && !crashed && !disable_btn && FlirPossible) {
        // The else-if chain is essential. Each branch sets the flag that the next one tests, so
        // with separate ifs a single press from outside would run through cockpit and sensor and
        // end up outside again.
        if (inThird) {
            engine::AudioListener::set_volume(0.4f);
            ThirdPersonCamera->set_active(false);
            CockpitCamera->set_active(true);
            camera_of(CockpitCamera).set_enabled(true);
            CockpitCameraModel->set_active(true);
            inCockpit = true;
            inThird = false;
            inFlir = false;
            // Raised on each of the three view changes, and never lowered in this file.
            Cockpit_Look::vycentrovat = true;
            // The cue belongs to entering the cockpit. The other two steps of the cycle don't play
            // it, whatever Texture_change::noc says.
            if (Texture_change::noc) component_of<engine::AudioSource>(game_object(), "AudioSource").play();
            cull_anti_aliasing();
        } else if (inCockpit) {
            engine::AudioListener::set_volume(0.5f);
            CockpitCamera->set_active(false);
            FlirCamera->set_active(true);
            camera_of(FlirCamera).set_enabled(true);
            inFlir = true;
            inCockpit = false;
            inThird = false;
            stmivani = false;
            Cockpit_Look_HUD::doKokpitu = true;
            Cockpit_Look::vycentrovat = true;
            cull_anti_aliasing();
        } else if (inFlir) {
            engine::AudioListener::set_volume(0.8f);
            FlirCamera->set_active(false);
            ThirdPersonCamera->set_active(true);
            camera_of(ThirdPersonCamera).set_enabled(true);
            inThird = true;
            inFlir = false;
            inCockpit = false;
            Cockpit_Look::vycentrovat = true;
            // A held lock keeps the sensor look where it points.
            if (!target_helfires::locked) MouseLook::calibrateFlir = true;
            // A snapshot taken on leaving the sensor view. It doesn't follow the aircraft
            // afterwards and keeps its value until the cycle next passes through here.
            currentDistance = Dashboard_Gauges_Script::groundHit.distance;
            cull_anti_aliasing();
        }
    }

    // Runs after the cycle so that it has the last word on flags and cameras. In scenes other than
    // the two tutorial ones it is skipped, and disable_btn is left alone.
    if (flir_tutorial) {
        if (GUI_FLIR_tutorial::pause_camera_switch) {
            // The sensor-view note is up: keep the outside view until it has gone.
            disable_btn = true;
            inThird = true;
            inCockpit = false;
            inFlir = false;
            ThirdPersonCamera->set_active(true);
            CockpitCamera->set_active(false);
            camera_of(CockpitCamera).set_enabled(false);
            CockpitCameraModel->set_active(false);
            FlirCamera->set_active(false);
            camera_of(FlirCamera).set_enabled(false);
        } else {
            // The cycle has already read disable_btn by now, so a change made here takes effect
            // from the following press.
            disable_btn = false;
        }
    }
}

void Flir_script::describe(engine::ClassInfo<Flir_script>& c) {
    // Statics need static_field because the address of a static member is an ordinary pointer,
    // while field takes a pointer to member. CameraChange is registered as a method because the
    // button's click calls it.
    c.field("camera_BTN", &Flir_script::camera_BTN)
        .static_field("inFlir", &Flir_script::inFlir)
        .static_field("inCockpit", &Flir_script::inCockpit)
        .static_field("inThird", &Flir_script::inThird)
        .field("CockpitCamera", &Flir_script::CockpitCamera)
        .field("CockpitCameraModel", &Flir_script::CockpitCameraModel)
        .field("ThirdPersonCamera", &Flir_script::ThirdPersonCamera)
        .field("FlirCamera", &Flir_script::FlirCamera)
        .static_field("currentDistance", &Flir_script::currentDistance)
        .field("camIcon", &Flir_script::camIcon)
        .static_field("stmivani", &Flir_script::stmivani)
        .static_field("FlirPossible", &Flir_script::FlirPossible)
        .field("TextCamera", &Flir_script::TextCamera)
        .static_field("Apache", &Flir_script::Apache)
        .static_field("ka50", &Flir_script::ka50)
        .field("flir_tutorial", &Flir_script::flir_tutorial)
        .field("disable_btn", &Flir_script::disable_btn)
        .method("CameraChange", &Flir_script::CameraChange);
}
ENGINE_REGISTER(Flir_script);

// --- companions ------------------------------------------------------------------------------------

void Camera_activator::on_frame() {
    // Exactly one view flag is set once Flir_script has been created, so one of these three blocks
    // runs per frame. With no flag set, the objects keep their last state.
    if (Flir_script::inThird) {
        mainCamera_sky->set_active(true);
        cockpitCamera_sky->set_active(false);
        cockpitCamera_sky_GUI->set_active(false);
    }
    if (Flir_script::inCockpit) {
        cockpitCamera_sky->set_active(true);
        cockpitCamera_sky_GUI->set_active(true);
        mainCamera_sky->set_active(false);
    }
    // The sensor view shows none of the three sky objects, so it must switch off both the outside
    // and the cockpit ones.
    if (Flir_script::inFlir) {
        mainCamera_sky->set_active(false);
        cockpitCamera_sky->set_active(false);
        cockpitCamera_sky_GUI->set_active(false);
    }
}

void Camera_activator::describe(engine::ClassInfo<Camera_activator>& c) {
    c.field("mainCamera_sky", &Camera_activator::mainCamera_sky)
        .field("cockpitCamera_sky", &Camera_activator::cockpitCamera_sky)
        .field("cockpitCamera_sky_GUI", &Camera_activator::cockpitCamera_sky_GUI);
}
ENGINE_REGISTER(Camera_activator);

void Flir_screen_activator::on_first_frame() {
    // Both start off because a level opens in the outside view; on_frame then takes over.
    flirScreen->set_active(false);
    flirScreenCamera->set_active(false);
}

void Flir_screen_activator::on_frame() {
    flirScreen->set_active(Flir_script::inCockpit);
    flirScreenCamera->set_active(Flir_script::inCockpit);
}

void Flir_screen_activator::describe(engine::ClassInfo<Flir_screen_activator>& c) {
    c.field("flirScreen", &Flir_screen_activator::flirScreen)
        .field("flirScreenCamera", &Flir_screen_activator::flirScreenCamera);
}
ENGINE_REGISTER(Flir_screen_activator);

// Places the mount at creation, so it doesn't spend its first frame at its authored position. Both
// references must already be assigned by then.
void Flir_camera_script::on_create() { on_frame(); }

void Flir_camera_script::on_frame() {
    // Only the position is followed; rotation is left alone. The lift is along the world y axis,
    // not the aircraft's own up, so it stays vertical in a bank: with the aircraft at height 100,
    // origPosition gets 100 and the mount 100.05.
    const engine::Vector3 at = helicopter->transform().position();
    origPosition->transform().set_position(at);
    transform().set_position(at + engine::Vector3(0, 0.05f, 0));
}

void Flir_camera_script::describe(engine::ClassInfo<Flir_camera_script>& c) {
    c.static_field("gunFired", &Flir_camera_script::gunFired)
        .field("origPosition", &Flir_camera_script::origPosition)
        .field("helicopter", &Flir_camera_script::helicopter)
        .field("speed", &Flir_camera_script::speed)
        .field("end", &Flir_camera_script::end);
}
ENGINE_REGISTER(Flir_camera_script);

// Set anew each frame from the pause flag, so no pause or resume event is needed.
void disable_renderer::on_frame() { packa->set_active(!Pause_script::pauseValue); }

void disable_renderer::describe(engine::ClassInfo<disable_renderer>& c) {
    c.field("packa", &disable_renderer::packa);
}
ENGINE_REGISTER(disable_renderer);

// --- Flir_script_gun -------------------------------------------------------------------------------

void Flir_script_gun::on_create() {
    // (The immediate-mode GUI here has no layout pass to switch off.)
    inGun = false;
    camIcon = true;
    engine::AudioListener::set_volume(1);
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    button.set_enabled(true);
    button.texture = cameraBtn;
}

void Flir_script_gun::on_first_frame() {
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    // The test is strict: a width of exactly 2000 still gets the 100-pixel button. It is made
    // once, so a later change of width doesn't resize the button.
    button.pixel_inset = engine::Screen::width() > 2000 ? engine::Rect(840, -760, 200, 200)
                                                        : engine::Rect(420, -280, 100, 100);
}

void Flir_script_gun::on_frame() {
    // Applies the flag before this frame's touches are read, so a tap switches the camera on the
    // next frame. Likewise a crash clears inGun here, and the camera goes off one frame later.
    if (inGun) {
        GunCamera->set_active(true);
        if (helicopter_script::crashedHelicopter) inGun = false;
    } else {
        GunCamera->set_active(false);
    }

    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    // Returning here also skips the touch loop. A tap that begins while paused or crashed is
    // dropped, not kept for later.
    if (Pause_script::pauseValue || helicopter_script::crashedHelicopter) {
        button.set_enabled(false);
        return;
    }
    button.set_enabled(true);
    // Every finger, not only the primary pointer: two taps in one frame flip it twice.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::began && button.hit_test(touch.position)) inGun = !inGun;
}

void Flir_script_gun::describe(engine::ClassInfo<Flir_script_gun>& c) {
    c.field("cameraBtn", &Flir_script_gun::cameraBtn)
        .static_field("inGun", &Flir_script_gun::inGun)
        .field("GunCamera", &Flir_script_gun::GunCamera)
        .static_field("currentDistance", &Flir_script_gun::currentDistance)
        .field("camIcon", &Flir_script_gun::camIcon)
        .static_field("FlirPossible", &Flir_script_gun::FlirPossible);
}
ENGINE_REGISTER(Flir_script_gun);

}  // namespace KORVA
