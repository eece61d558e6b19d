/*
 * Turns two on-screen buttons into static flags and lets the gun models and camera points follow
 * them. ChangePilot flips the seat flag, which the chinook models and the door-gun camera poll
 * every frame, so a change needs no notification. The sensor button instead raises its flag as a
 * short pulse, ended by a sequence. The last class does not use either flag: it keeps a gun point
 * at a fixed offset from the aircraft and copies the sensor camera's rotation.
 */
#include "game/combat/gunner_seat.h"

#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/gear.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

// --- GUI_gunner_change -----------------------------------------------------------------------------

void GUI_gunner_change::on_first_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.sprite = pilot_change_tex;
    image.set_enabled(true);
}

void GUI_gunner_change::on_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    // This case comes first, so a pause, a crash or leaving the sensor view hides the button but
    // keeps the seat choice. The ramp test below is reached only in live sensor view, so a chinook
    // with its ramp up loses the seat there and not during a pause.
    if (Pause_script::pauseValue || !Flir_script::inFlir || helicopter_script::crashedHelicopter) {
        image.set_enabled(false);
    } else if (MouseLook::chinook && !gate::gearIsOn) {
        // The chinook's rear gun needs the ramp down: raising it gives up the seat.
        click = false;
        image.set_enabled(false);
    } else {
        image.set_enabled(true);
    }
}

void GUI_gunner_change::ChangePilot() { click = !click; }

void GUI_gunner_change::describe(engine::ClassInfo<GUI_gunner_change>& c) {
    c.static_field("click", &GUI_gunner_change::click)
        .field("pilot_change_tex", &GUI_gunner_change::pilot_change_tex)
        .method("ChangePilot", &GUI_gunner_change::ChangePilot);
}
ENGINE_REGISTER(GUI_gunner_change);

// --- GUI_flir_change -------------------------------------------------------------------------------

void GUI_flir_change::on_first_frame() {
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    // A screen exactly 2000 pixels wide still gets the 80 pixel button.
    const float side = engine::Screen::width() > 2000 ? 160.0f : 80.0f;
    button.pixel_inset.width = side;
    button.pixel_inset.height = side;
    button.texture = tex;
}

void GUI_flir_change::on_frame() {
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    const bool shown = Flir_script::inFlir && gate::gearIsOn && !helicopter_script::crashedHelicopter;
    button.set_enabled(shown);
    // A hidden button must not react, so the tap test is skipped.
    if (!shown) return;
    // Every press starts its own end; the first to come due ends the pulse. While paused the wait
    // stands still, so the pulse lasts until play resumes.
    if (button.tapped_this_frame()) {
        click = true;
        start_sequence(EndPulse());
    }
}

// With presses 0.03 s apart, the first wait clears click about 0.02 s after the second press; the
// second wait then finds it already false.
engine::Sequence GUI_flir_change::EndPulse() {
    co_await engine::wait_seconds(0.05f);
    click = false;
}

void GUI_flir_change::describe(engine::ClassInfo<GUI_flir_change>& c) {
    c.field("tex", &GUI_flir_change::tex).static_field("click", &GUI_flir_change::click);
}
ENGINE_REGISTER(GUI_flir_change);

// --- Chinook_gun_switch ----------------------------------------------------------------------------

void Chinook_gun_switch::on_first_frame() {
    // The seat flag is kept between levels, so this start state holds only until on_frame applies
    // the flag.
    Minigun_GO->set_active(true);
    M249_GO->set_active(false);
}

void Chinook_gun_switch::on_frame() {
    // Both calls use the same flag in opposite senses, so one model is active and the other is
    // not.
    Minigun_GO->set_active(!GUI_gunner_change::click);
    M249_GO->set_active(GUI_gunner_change::click);
}

void Chinook_gun_switch::describe(engine::ClassInfo<Chinook_gun_switch>& c) {
    c.field("Minigun_GO", &Chinook_gun_switch::Minigun_GO).field("M249_GO", &Chinook_gun_switch::M249_GO);
}
ENGINE_REGISTER(Chinook_gun_switch);

// --- Minigun_camera_script_HH60 --------------------------------------------------------------------

void Minigun_camera_script_HH60::on_create() {
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    hh60 = vehicle == "pavehawk" || vehicle == "uh60";
    move_to(minigunPointL);
}

void Minigun_camera_script_HH60::on_frame() {
    // Chosen and applied again every frame, so the camera follows both a seat change and the
    // movement of the point itself.
    currentPoint = GUI_gunner_change::click ? minigunPointR : minigunPointL;
    move_to(currentPoint);
}

// Moves origPosition along with this object, so both must be set along with the points before
// on_create runs.
void Minigun_camera_script_HH60::move_to(const engine::Ref<engine::GameObject>& point) {
    const engine::Vector3 at = point->transform().position();
    origPosition->transform().set_position(at);
    transform().set_position(at);
}

void Minigun_camera_script_HH60::describe(engine::ClassInfo<Minigun_camera_script_HH60>& c) {
    c.static_field("gunFired", &Minigun_camera_script_HH60::gunFired)
        .field("origPosition", &Minigun_camera_script_HH60::origPosition)
        .field("minigunPointL", &Minigun_camera_script_HH60::minigunPointL)
        .field("minigunPointR", &Minigun_camera_script_HH60::minigunPointR)
        .field("currentPoint", &Minigun_camera_script_HH60::currentPoint)
        .field("speed", &Minigun_camera_script_HH60::speed)
        .field("end", &Minigun_camera_script_HH60::end)
        .field("hh60", &Minigun_camera_script_HH60::hh60);
}
ENGINE_REGISTER(Minigun_camera_script_HH60);

}  // namespace KORVA

// --- Apache_spawnPoint_rotation_gun ----------------------------------------------------------------

void Apache_spawnPoint_rotation_gun::on_create() { follow(); }

// The level must hold a Flir_camera by now, because on_frame reads its rotation without a test.
void Apache_spawnPoint_rotation_gun::on_first_frame() { FlirCam = engine::find("Flir_camera"); }

void Apache_spawnPoint_rotation_gun::on_frame() {
    // Position comes from the aircraft and rotation from the sensor camera, so the point turns
    // with the sight and not with the hull.
    follow();
    transform().set_rotation(FlirCam->transform().rotation());
}

void Apache_spawnPoint_rotation_gun::follow() {
    const engine::Vector3 at = helicopter->transform().position();
    origPosition->transform().set_position(at);
    // Along the world axes, whatever the aircraft's heading.
    transform().set_position(engine::Vector3(at.x + 5.05f, at.y - 2.05f, at.z));
}

void Apache_spawnPoint_rotation_gun::describe(engine::ClassInfo<Apache_spawnPoint_rotation_gun>& c) {
    c.field("FlirCam", &Apache_spawnPoint_rotation_gun::FlirCam)
        .static_field("gunFired", &Apache_spawnPoint_rotation_gun::gunFired)
        .field("origPosition", &Apache_spawnPoint_rotation_gun::origPosition)
        .field("helicopter", &Apache_spawnPoint_rotation_gun::helicopter)
        .field("speed", &Apache_spawnPoint_rotation_gun::speed)
        .field("end", &Apache_spawnPoint_rotation_gun::end);
}
ENGINE_REGISTER(Apache_spawnPoint_rotation_gun);
