/*
 * Turns touches on the pedals, auto-hover button and calibrate button into shared static flags and
 * flight inputs, and drives the stall horn. The pedal callbacks only record whether a pedal is
 * held; the per-frame code then writes the yaw input and tints the image. The two pedal classes
 * share the helpers in the unnamed namespace and read each other's touched flag, which is how
 * holding both is noticed. Ground distance comes from Dashboard_Gauges_Script and rotor speed from
 * helicopter_script, so the conditions here rely on values kept up to date there.
 */
#include "game/aircraft/controls.h"

#include <array>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

constexpr engine::Color held_tint(0.5f, 0.5f, 0.5f, 1);
// Both pedals held on the ground: the wheel brake.
constexpr engine::Color brake_tint(0.3f, 0, 0, 0.8f);

engine::Image& own_image(engine::Behaviour& b) {
    return component_of<engine::Image>(b.game_object(), "Image");
}

// Screens whose layout moves each pedal 50 units toward the middle.
bool shifted_layout(int width) {
    // Compared for equality with the screen width, so 2048 matches while 2049 keeps the pedals
    // where the layout put them.
    constexpr std::array<int, 5> widths = {1024, 2048, 2732, 2224, 2388};
    for (int w : widths)
        if (w == width) return true;
    return false;
}

// Takes the image's present colour as the resting one, so it must run before pedal_frame first
// tints the image; captured later, the grey or red could become the resting colour.
void show_pedal(engine::Behaviour& pedal, engine::TextureRef sprite, engine::Color& defaultColor) {
    engine::Image& image = own_image(pedal);
    image.sprite = sprite;
    image.set_enabled(true);
    defaultColor = image.color;
}

// Adds to the present position instead of setting it, so it belongs in a once-only call; a second
// call would move the pedal 100 units.
void shift_pedal(engine::Behaviour& pedal, float dx) {
    if (shifted_layout(engine::Screen::width()))
        component_of<engine::RectTransform>(pedal.game_object(), "RectTransform").anchored_position.x += dx;
}

// One pedal's frame: `direction` is its yaw input (1 right, 2 left).
void pedal_frame(engine::Behaviour& pedal, engine::Color defaultColor, bool touched, bool other_touched,
                 int direction) {
    engine::Image& image = own_image(pedal);
    // Returns before the direction is written, so a held pedal gives no yaw input while paused or
    // in the sensor view, though its touched flag keeps its value.
    if (Pause_script::pauseValue || Flir_script::inFlir) {
        image.set_enabled(false);
        return;
    }
    image.set_enabled(true);
    // Starting from the resting colour every frame means a released pedal needs no separate step
    // to undo its tint.
    image.color = defaultColor;
    // A pedal that is not held leaves the direction alone; writing 0 here would wipe out the other
    // pedal's input whenever this one ran second.
    if (!touched) return;
    image.color = held_tint;
    helicopter_script::tailRotorDirection = direction;
    // On the ground both pedals end by writing 0, so their running order does not matter; in the
    // air with both held, the later one wins. The height is rounded: a ray distance of 0.7 gives
    // 2.30, hence 2 and the brake, while 0.8 gives 2.62, hence 3 and no brake.
    if (other_touched && Dashboard_Gauges_Script::vyskaInt <= 2) {
        helicopter_script::tailRotorDirection = 0;
        image.color = brake_tint;
    }
}

}  // namespace

// --- GUI_tail_rotor, GUI_tail_rotor_negative -------------------------------------------------------

void GUI_tail_rotor::Pedal_Right_Start() { touched = true; }
void GUI_tail_rotor::Pedal_Right_Stop() { touched = false; }

void GUI_tail_rotor::on_create() {
    show_pedal(*this, rightArrow, defaultColor);
    multiTouchEnabled = true;
}

void GUI_tail_rotor::on_first_frame() {
    // The flag is static and outlives the object, so a pedal held when the last level ended would
    // otherwise start this one pressed.
    touched = false;
    shift_pedal(*this, -50);
}

void GUI_tail_rotor::on_frame() {
    pedal_frame(*this, defaultColor, touched, GUI_tail_rotor_negative::touched, 1);
}

void GUI_tail_rotor::describe(engine::ClassInfo<GUI_tail_rotor>& c) {
    c.field("rightArrow", &GUI_tail_rotor::rightArrow)
        .field("defaultColor", &GUI_tail_rotor::defaultColor)
        .method("Pedal_Right_Start", &GUI_tail_rotor::Pedal_Right_Start)
        .method("Pedal_Right_Stop", &GUI_tail_rotor::Pedal_Right_Stop)
        .static_field("touched", &GUI_tail_rotor::touched)
        .static_field("multiTouchEnabled", &GUI_tail_rotor::multiTouchEnabled);
}
ENGINE_REGISTER(GUI_tail_rotor);

void GUI_tail_rotor_negative::Pedal_Left_Start() { touched = true; }
void GUI_tail_rotor_negative::Pedal_Left_Stop() { touched = false; }

void GUI_tail_rotor_negative::on_create() {
    show_pedal(*this, leftArrow, defaultColor);
    multiTouchEnabled = true;
}

void GUI_tail_rotor_negative::on_first_frame() {
    touched = false;
    shift_pedal(*this, 50);
}

void GUI_tail_rotor_negative::on_frame() {
    pedal_frame(*this, defaultColor, touched, GUI_tail_rotor::touched, 2);
}

void GUI_tail_rotor_negative::describe(engine::ClassInfo<GUI_tail_rotor_negative>& c) {
    c.field("leftArrow", &GUI_tail_rotor_negative::leftArrow)
        .field("defaultColor", &GUI_tail_rotor_negative::defaultColor)
        .method("Pedal_Left_Start", &GUI_tail_rotor_negative::Pedal_Left_Start)
        .method("Pedal_Left_Stop", &GUI_tail_rotor_negative::Pedal_Left_Stop)
        .static_field("touched", &GUI_tail_rotor_negative::touched)
        .static_field("multiTouchEnabled", &GUI_tail_rotor_negative::multiTouchEnabled);
}
ENGINE_REGISTER(GUI_tail_rotor_negative);

// --- Hover -----------------------------------------------------------------------------------------

void Hover::Autohover_BTN() {
    component_of<engine::AudioSource>(game_object(), "AudioSource").play();
    // Switching off needs no condition. Switching on needs ground more than 1 unit along the ray,
    // and because a missed ray reads as distance 0, hover cannot be engaged with nothing
    // underneath.
    if (hoverIsOn) {
        hoverIsOn = false;
    } else if (helicopter_script::rotor_Velocity > 0.35f && Dashboard_Gauges_Script::groundHit.distance > 1) {
        hoverIsOn = true;
    }
}

void Hover::on_create() { hoverIsOn = false; }

void Hover::on_frame() {
    engine::Image& image = own_image(*this);
    if (Flir_script::inFlir) {
        image.set_enabled(false);
        return;
    }
    image.set_enabled(true);
    // Chosen before the check below, so when that check drops the hover the button shows it one
    // frame later.
    image.sprite = hoverIsOn ? hoverOn : hoverOff;
    // Below the hover value the rotor cannot hold the aircraft up.
    if (helicopter_script::rotor_Velocity < 0.45f || helicopter_script::crashedHelicopter) hoverIsOn = false;
}

void Hover::describe(engine::ClassInfo<Hover>& c) {
    c.field("hoverOff", &Hover::hoverOff)
        .field("hoverOn", &Hover::hoverOn)
        .method("Autohover_BTN", &Hover::Autohover_BTN)
        .static_field("hoverIsOn", &Hover::hoverIsOn)
        .static_field("wheelBrake", &Hover::wheelBrake);
}
ENGINE_REGISTER(Hover);

// --- Calibrate_Script ------------------------------------------------------------------------------

void Calibrate_Script::Calibrate_GUI() {
    if (Flir_script::inFlir) return;
    if (click_sound) click_sound->play();
    showNote = true;
    // Only a request: the calibration is left to the reader of this flag, and nothing here clears
    // it.
    helicopter_script::calibratePressed = true;
}

void Calibrate_Script::on_create() {
    if (calibrate_BTN) calibrate_BTN->set_active(true);
    Flir_script::inThird = true;
    showNote = false;
}

void Calibrate_Script::on_frame() {
    if (calibrate_BTN) calibrate_BTN->set_active(!Flir_script::inFlir);
}

void Calibrate_Script::describe(engine::ClassInfo<Calibrate_Script>& c) {
    c.field("click_sound", &Calibrate_Script::click_sound)
        .field("calibrate_BTN", &Calibrate_Script::calibrate_BTN)
        .method("Calibrate_GUI", &Calibrate_Script::Calibrate_GUI)
        .static_field("showNote", &Calibrate_Script::showNote);
}
ENGINE_REGISTER(Calibrate_Script);

// --- Stall -----------------------------------------------------------------------------------------

void Stall::on_frame() {
    // Uses the raw ray distance, not the rounded height: 30 here corresponds to a vyskaInt of 98.
    if (!(Rotor_angle::angle_value > 0.4f && Dashboard_Gauges_Script::groundHit.distance > 30 &&
          !helicopter_script::crashedHelicopter))
        return;
    engine::AudioSource& horn = component_of<engine::AudioSource>(game_object(), "AudioSource");
    // Restarted from its beginning every frame while the stall lasts.
    if (helicopter_script::stalling)
        horn.play();
    else
        horn.stop();
}

void Stall::describe(engine::ClassInfo<Stall>&) {}
ENGINE_REGISTER(Stall);

}  // namespace KORVA
