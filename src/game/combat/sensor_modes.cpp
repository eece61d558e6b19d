/*
 * Runs the buttons and labels of the sensor view: day TV, thermal polarity, zoom and recentring.
 * Day TV and polarity share the Grayscale pass on "Flir_camera", which DTV_script switches on and
 * off and Flir_bhot gives its ramp offset. They also share the object "DTV_switch", whose active
 * state tells DTV_script that a polarity press has ended day TV. Flir_fov sets the camera's field
 * of view itself, while Flir_fov_sniper and Center_Flir only raise flags for other code to serve.
 * Most pictures here follow Flir_script::inFlir each frame.
 */
#include "game/combat/sensor_modes.h"

#include <string>

#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

engine::Image& image_of(engine::Behaviour& b) {
    return component_of<engine::Image>(b.game_object(), "Image");
}

// The reference is followed unchecked, so the camera must have been found before this is called.
engine::Grayscale& grayscale_of(const engine::Ref<engine::GameObject>& camera) {
    return component_of<engine::Grayscale>(*camera, "Grayscale");
}

// Night for the polarity offsets: these two missions only, not every dark level.
bool night_for_polarity(const std::string& scene) {
    // Whole names are compared, so any other scene gets the day offsets.
    return scene == "mission13" || scene == "LO_mission13" || scene == "mission14" || scene == "LO_mission14";
}

}  // namespace

// --- DTV_script ------------------------------------------------------------------------------------

void DTV_script::on_create() {
    bHot_obj = engine::find("FLIR_WHOT");
    wHot_obj = engine::find("FLIR_BHOT");
    FlirCam = engine::find("Flir_camera");
    // This object and the label are looked up before they are switched off below; later code
    // reaches them through the kept references.
    dtv_switch = engine::find("DTV_switch");
    dtv_napis = engine::find("DTV_napis");
    dtv_napis->set_active(false);
    // dtvOn and the active state of dtv_switch must agree. Both start off, which means the thermal
    // picture.
    dtvOn = false;
    dtv_switch->set_active(false);
    engine::Image& image = image_of(*this);
    image.sprite = tex;
    image.set_enabled(false);
}

void DTV_script::on_frame() {
    engine::Image& image = image_of(*this);
    // Outside the sensor view day TV stays as it is, so it outlasts a trip round the views.
    if (!Flir_script::inFlir) {
        image.set_enabled(false);
        return;
    }
    image.set_enabled(true);
    // The path by which a polarity press ends day TV: Flir_bhot::WHOT_BHOT switches dtv_switch
    // off, and the next frame here clears dtvOn, hides the label and turns the pass back on. The
    // block runs on every sensor-view frame without day TV, so the pass cannot be kept off then by
    // switching it off elsewhere.
    if (!dtv_switch->active_self()) {
        dtvOn = false;
        dtv_napis->set_active(false);
        grayscale_of(FlirCam).set_enabled(true);
    }
}

// A press outside the sensor view changes no mode. Inside it, each press swaps day TV and the
// thermal picture.
void DTV_script::DTV_BTN() {
    engine::Image& image = image_of(*this);
    if (!Flir_script::inFlir) {
        image.set_enabled(false);
        return;
    }
    image.set_enabled(true);
    if (dtvOn) {
        dtvOn = false;
        dtv_switch->set_active(false);
        dtv_napis->set_active(false);
        grayscale_of(FlirCam).set_enabled(true);
    } else {
        dtvOn = true;
        // Needed along with dtvOn: with the switch object still off, on_frame would undo day TV on
        // the next frame.
        dtv_switch->set_active(true);
        dtv_napis->set_active(true);
        // Day TV is the camera's picture without the grey ramp, so the pass is disabled and keeps
        // its offset for the return to thermal.
        grayscale_of(FlirCam).set_enabled(false);
        bHot_obj->set_active(false);
        wHot_obj->set_active(false);
    }
}

void DTV_script::describe(engine::ClassInfo<DTV_script>& c) {
    c.field("tex", &DTV_script::tex)
        .static_field("dtvOn", &DTV_script::dtvOn)
        .field("bHot_obj", &DTV_script::bHot_obj)
        .field("wHot_obj", &DTV_script::wHot_obj)
        .field("FlirCam", &DTV_script::FlirCam)
        .field("dtv_switch", &DTV_script::dtv_switch)
        .field("dtv_napis", &DTV_script::dtv_napis)
        .method("DTV_BTN", &DTV_script::DTV_BTN);
}
ENGINE_REGISTER(DTV_script);

// --- Flir_bhot -------------------------------------------------------------------------------------

void Flir_bhot::on_create() {
    engine::Image& image = image_of(*this);
    image.sprite = wHot_Tex;
    image.set_enabled(false);
    flirSwitch = engine::find("_FLIR_SWITCH");
    // A reference set in the level wins; the lookup by name only fills an empty one.
    if (!dtvSwitch) dtvSwitch = engine::find("DTV_switch");
    FlirCam = engine::find("Flir_camera");
}

void Flir_bhot::on_first_frame() {
    noc = night_for_polarity(engine::Scenes::active_name());
    // Here true goes with the WHOT object and the white-hot offsets, and false with BHOT and the
    // black-hot ones. Read the flag by its use in on_frame and WHOT_BHOT, not by its name.
    bhot = true;
    if (auto* pass = FlirCam->get_component<engine::Grayscale>())
        pass->set_ramp_offset(noc ? start_night : start_day);
}

// BHOT and WHOT are not looked up by name in this class, so the level must set them. Exactly one
// of them is on in the sensor view; both are off outside it and during a pause.
void Flir_bhot::on_frame() {
    engine::Image& image = image_of(*this);
    if (!Flir_script::inFlir) image.set_enabled(false);
    // The pause is handled first and returns, because the sensor view can still be the current
    // view and would switch the picture and one label on again.
    if (Pause_script::pauseValue) {
        image.set_enabled(false);
        BHOT->set_active(false);
        WHOT->set_active(false);
        return;
    }
    if (Flir_script::inFlir) {
        WHOT->set_active(bhot);
        BHOT->set_active(!bhot);
        image.set_enabled(true);
    } else {
        BHOT->set_active(false);
        WHOT->set_active(false);
        image.set_enabled(false);
    }
}

// On a day mission the first press sets black_hot_day, switches flirSwitch off and makes bhot
// false; the second sets white_hot_day and reverses both. The start offsets are not used again, so
// two presses end on the white-hot offset, whatever value the level began with.
void Flir_bhot::WHOT_BHOT() {
    engine::Image& image = image_of(*this);
    if (!Flir_script::inFlir) {
        image.set_enabled(false);
        return;
    }
    // Without the pass there is no polarity to change: leave the flags and day TV as they are.
    auto* pass = FlirCam->get_component<engine::Grayscale>();
    if (!pass) return;
    if (bhot) {
        pass->set_ramp_offset(noc ? black_hot_night : black_hot_day);
        flirSwitch->set_active(false);
        bhot = false;
    } else {
        pass->set_ramp_offset(noc ? white_hot_night : white_hot_day);
        flirSwitch->set_active(true);
        bhot = true;
    }
    // The day-TV button sees its switch off and brings the thermal picture back.
    dtvSwitch->set_active(false);
    image.set_enabled(true);
}

void Flir_bhot::describe(engine::ClassInfo<Flir_bhot>& c) {
    c.field("wHot_Tex", &Flir_bhot::wHot_Tex)
        .field("bhot", &Flir_bhot::bhot)
        .field("FlirCam", &Flir_bhot::FlirCam)
        .field("BHOT", &Flir_bhot::BHOT)
        .field("WHOT", &Flir_bhot::WHOT)
        .field("flirSwitch", &Flir_bhot::flirSwitch)
        .field("dtvSwitch", &Flir_bhot::dtvSwitch)
        .field("noc", &Flir_bhot::noc)
        .method("WHOT_BHOT", &Flir_bhot::WHOT_BHOT);
}
ENGINE_REGISTER(Flir_bhot);

// --- Flir_fov --------------------------------------------------------------------------------------

void Flir_fov::on_create() {
    engine::GameObject* camera = engine::find("Flir_camera");
    if (!camera) throw engine::MissingObject("no object \"Flir_camera\" for the sensor zoom");
    flir_camera = &component_of<engine::Camera>(*camera, "Camera");
    engine::Image& image = image_of(*this);
    image.sprite = fov_btn;
    image.set_enabled(false);
    // The static is set together with the camera's angle, so the first press narrows the view
    // whatever the previous level left behind.
    wide = true;
    flir_camera->set_field_of_view(wide_fov);
}

void Flir_fov::on_frame() { image_of(*this).set_enabled(Flir_script::inFlir); }

// From `wide` only: a pinch in between does not count.
void Flir_fov::Zoom_BTN() {
    // If the player pinches to an angle in between while wide is true, the next press still goes
    // to narrow_fov, and the one after it to wide_fov.
    if (wide) {
        flir_camera->set_field_of_view(narrow_fov);
        wide = false;
    } else {
        flir_camera->set_field_of_view(wide_fov);
        wide = true;
    }
}

void Flir_fov::describe(engine::ClassInfo<Flir_fov>& c) {
    c.static_field("wide", &Flir_fov::wide)
        .field("fov_btn", &Flir_fov::fov_btn)
        .field("flir_camera", &Flir_fov::flir_camera)
        .method("Zoom_BTN", &Flir_fov::Zoom_BTN);
}
ENGINE_REGISTER(Flir_fov);

// --- Flir_fov_sniper -------------------------------------------------------------------------------

void Flir_fov_sniper::on_first_frame() { sniperZoomed = false; }

// Only the picture is switched, by view alone; a pause does not hide it here.
void Flir_fov_sniper::on_frame() { image_of(*this).set_enabled(Flir_script::inFlir); }

// One request until the rifle has served it: a second press before then adds nothing.
void Flir_fov_sniper::Sniper_Zoom() {
    // GunHanddle::rifle_step lowers the flag after toggling the rifle's zoom and the crosshair, so
    // it tells whether a request is waiting, not whether the rifle is zoomed.
    if (!sniperZoomed) sniperZoomed = true;
}

void Flir_fov_sniper::describe(engine::ClassInfo<Flir_fov_sniper>& c) {
    c.static_field("sniperZoomed", &Flir_fov_sniper::sniperZoomed)
        .method("Sniper_Zoom", &Flir_fov_sniper::Sniper_Zoom);
}
ENGINE_REGISTER(Flir_fov_sniper);

// --- Center_Flir -----------------------------------------------------------------------------------

void Center_Flir::on_create() {
    // (The immediate-mode GUI here has no layout pass to switch off.)
    image_of(*this).set_enabled(false);
    // The static may still be raised from an earlier level.
    centerFlir = false;
}

void Center_Flir::on_frame() {
    engine::Image& image = image_of(*this);
    if (!Flir_script::inFlir) {
        image.set_enabled(false);
        return;
    }
    image.sprite = centerGUI;
    image.set_enabled(true);
}

// Raises both flags and does no turning itself. There is no view check, so a call outside the
// sensor view counts as well.
void Center_Flir::Calibrate_Flir() {
    centerFlir = true;
    MouseLook::calibrateFlir = true;
}

void Center_Flir::describe(engine::ClassInfo<Center_Flir>& c) {
    c.field("centerGUI", &Center_Flir::centerGUI)
        .static_field("centerFlir", &Center_Flir::centerFlir)
        .method("Calibrate_Flir", &Center_Flir::Calibrate_Flir);
}
ENGINE_REGISTER(Center_Flir);

// --- labels ----------------------------------------------------------------------------------------

void DTV_napis::on_frame() { image_of(*this).set_enabled(!Pause_script::pauseValue && Flir_script::inFlir); }

void DTV_napis::describe(engine::ClassInfo<DTV_napis>&) {}
ENGINE_REGISTER(DTV_napis);

// Day TV alone decides: neither the view nor a pause is looked at here, unlike in DTV_napis.
void bHot_napis::on_frame() { image_of(*this).set_enabled(!DTV_script::dtvOn); }

void bHot_napis::describe(engine::ClassInfo<bHot_napis>&) {}
ENGINE_REGISTER(bHot_napis);

// --- Bhot_script -----------------------------------------------------------------------------------

void Bhot_script::on_first_frame() {
    // The static bhot is not reset here, so a polarity chosen in one level carries into the next.
    // B_tex is just a first picture, replaced in on_frame according to bhot.
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    button.texture = B_tex;
    button.set_enabled(false);
}

void Bhot_script::on_frame() {
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    // Returning here also keeps presses outside the sensor view from reaching the hit test.
    if (!Flir_script::inFlir) {
        button.set_enabled(false);
        return;
    }
    button.set_enabled(true);
    // Set before the press is read, so a press changes the picture on the following frame. This
    // bhot is separate from the one in Flir_bhot, and flipping it does not touch the ramp offset.
    button.texture = bhot ? W_tex : B_tex;
    // pointer_down reports the start of a press, so holding the button flips the flag once and not
    // on every frame.
    if (engine::Input::pointer_down(0) && button.hit_test(engine::Input::pointer_position())) bhot = !bhot;
}

void Bhot_script::describe(engine::ClassInfo<Bhot_script>& c) {
    c.field("B_tex", &Bhot_script::B_tex)
        .field("W_tex", &Bhot_script::W_tex)
        .static_field("bhot", &Bhot_script::bhot);
}
ENGINE_REGISTER(Bhot_script);

}  // namespace KORVA
