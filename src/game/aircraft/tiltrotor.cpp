/*
 * Carries a mode choice from a button press to the tilt of the nacelles. A button writes
 * current_mode, the lever turns that into hodnota and, unless something holds it back, commits it
 * to Rotor_angle::angle_value; Rotor_angle then combines the committed value with speed and height
 * to choose a target angle. It also sets the ready flags that colour the lamps. The stages talk
 * through statics polled every frame, so a selected mode and a committed one can differ for a
 * while. The planeMode toggle stands apart from this chain.
 */
#include "game/aircraft/tiltrotor.h"

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/missions/game_over.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

constexpr engine::Color refused_red(1, 0, 0, 1);
constexpr engine::Color unready_red(1, 0, 0, 0.7f);
constexpr float flash_seconds = 2;

engine::Image& own_image(const engine::Behaviour& b) {
    return component_of<engine::Image>(b.game_object(), "Image");
}

// Distance of the flight data's ground ray hit, compared with 2 in the lever and with 20 for the
// nacelles and the FLIGHT lamp.
float height() { return Dashboard_Gauges_Script::groundHit.distance; }

// Named references the content must fill; a missing one is a content fault of the owner.
template <class T>
T& needed(const engine::Ref<T>& ref, const engine::Behaviour& owner, const char* what) {
    if (!ref) throw engine::MissingObject(owner.game_object().describe() + " has no " + what);
    return *ref;
}

// The images are switched, not their objects: the lever's own object may carry one of them.
void show(const engine::Ref<engine::GameObject>& object, const engine::Behaviour& owner, bool shown) {
    component_of<engine::Image>(needed(object, owner, "lever image"), "Image").set_enabled(shown);
}

}  // namespace

// Each hodnota has to fall inside the band that v22_nacelle_target tests for its mode: 0.285 is
// below 0.3, 0.35 lies between 0.3 and 0.4, and 0.412 is above 0.4. Changing a value here without
// checking those limits can select another mode's angles.
V22_mode_values v22_mode_values(int mode) {
    switch (mode) {
        case 2:
            return {0.35f, 0.4f};
        case 3:
            return {0.412f, 0.8f};
        default:
            return {0.285f, 0};
    }
}

// The mode is recognised from v by strict comparisons, so exactly 0.3 or 0.4 matches no band. For
// example, v 0.412 at R 300 gives -3 at height 50 but -60 at height 10.
std::optional<float> v22_nacelle_target(int R, float h, float v) {
    const bool verti = v<0.3f, to = v> 0.3f && v<0.4f, flight = v> 0.4f;
    if (R <= 280) {
        if (verti) return -90.0f;
        if (to) return -60.0f;
        // At exactly R 280 the flight value gives no target, so the nacelle rests between the slow
        // rule (-60) and the fast one (-3 above 20 m).
        if (flight && R < 280) return -60.0f;
        return std::nullopt;
    }
    // Above R 280 and at 20 m or lower, the angle is -60 whatever the committed value, so this
    // test has to come before the mode tests.
    if (h <= 20) return -60.0f;
    if (flight) return -3.0f;
    if (to) return -60.0f;
    // Reached by the mode 1 value when fast and high: the nacelle keeps its angle until R falls to
    // 280, and then the target becomes -90.
    return std::nullopt;
}

// --- v22_paka ----------------------------------------------------------------------------------------

void v22_paka::on_create() {
    // Statics outlive the objects that use them, so creating the lever puts the mode, the crash
    // flag and the game-over flag back to their starting state.
    current_mode = 1;
    hodnota = v22_mode_values(1).hodnota;
    touched = false;
    helicopter_script::crashedHelicopter = false;
    GUI_GameOver::gameOver = false;
}

void v22_paka::on_frame() {
    const V22_mode_values values = v22_mode_values(current_mode);
    hodnota = values.hodnota;
    tempValue = values.slider;

    engine::Slider& slider = component_of<engine::Slider>(game_object(), "Slider");
    // Moves by a share of the remaining distance equal to the frame time, so the lever eases in:
    // from 0 toward 0.8 with a 0.02 s frame, the first step is 0.016. A zero frame time leaves it
    // still.
    slider.set_value(engine::mathf::lerp(slider.value(), tempValue, engine::Time::delta_time()));

    const bool shown = !Flir_script::inFlir && !Pause_script::pauseValue;
    show(pakaImage, *this, shown);
    show(podkladImage, *this, shown);
    show(podkladVyplnImage, *this, shown);

    // A mode chosen with the engine stopped reaches the nacelles once the engine runs.
    const bool hold = (Flir_script::inFlir && height() > 2) || engine_button::engineOff ||
                      engine_button::starting || helicopter_script::crashedHelicopter ||
                      Rotor_Destruction_Script::main_Rotor_Crashed || Fuel::emptyFuel;
    // While held, angle_value keeps its last committed value, though hodnota and the slider
    // already follow the new mode. In the sensor view the hold applies above 2 m; at 2 m or lower
    // the commit still goes through.
    if (!hold) Rotor_angle::angle_value = hodnota;
}

void v22_paka::describe(engine::ClassInfo<v22_paka>& c) {
    c.field("pakaImage", &v22_paka::pakaImage)
        .field("podkladImage", &v22_paka::podkladImage)
        .field("podkladVyplnImage", &v22_paka::podkladVyplnImage)
        .field("forwardForce", &v22_paka::forwardForce)
        .field("rotationTurningOff", &v22_paka::rotationTurningOff)
        .field("tempValue", &v22_paka::tempValue)
        .static_field("current_mode", &v22_paka::current_mode)
        .static_field("hodnota", &v22_paka::hodnota)
        .static_field("touched", &v22_paka::touched)
        .requires_component<engine::Slider>("v22_paka needs the lever position, a Slider on its object");
}
ENGINE_REGISTER(v22_paka);

// --- mode buttons ----------------------------------------------------------------------------------------

void V22_mode_button::on_create() {
    engine::Image& image = own_image(*this);
    image.set_enabled(true);
    // The picture at creation comes from the column, and on_frame then takes over from
    // current_mode. VERTI is the one created on, which agrees with the lever starting in mode 1.
    image.sprite = column().created_on ? On_texture : Off_texture;
    // Taken from tex, not from the button's own image, and before any flash has reddened it; Flash
    // relies on this as the colour to restore.
    defaultColor = needed(tex, *this, "tex, the image that flashes on a refused press").color;
}

void V22_mode_button::on_frame() {
    // In the sensor view no button counts as selected, so they show Off_texture although
    // current_mode is unchanged.
    const bool selected = !Flir_script::inFlir && v22_paka::current_mode == column().mode;
    own_image(*this).sprite = selected ? On_texture : Off_texture;
}

// The order decides what the player hears: an ignored press or one for the current mode returns
// before any sound, a refused one plays both sounds, and an accepted one plays the lever sound
// alone. Speed is checked at the press and not again, so a later change of speed does not deselect
// the mode.
void V22_mode_button::press() {
    const V22_button_column& col = column();
    if ((col.ignored_in_sensor_view && Flir_script::inFlir) || v22_paka::current_mode == col.mode) return;
    needed(v22_packa_audio, *this, "v22_packa_audio, the lever sound").play();
    if (col.refused(Dashboard_Gauges_Script::rychlostInt)) {
        component_of<engine::AudioSource>(game_object(), "AudioSource").play();
        start_sequence(Flash());
        return;
    }
    v22_paka::current_mode = col.mode;
}

// Each refused press runs its own flash: the first to end restores the colour.
engine::Sequence V22_mode_button::Flash() {
    // The later restore uses the stored defaultColor rather than reading tex here, so overlapping
    // flashes cannot save red as the normal colour.
    needed(tex, *this, "tex, the image that flashes on a refused press").color = refused_red;
    co_await engine::wait_seconds(flash_seconds);
    needed(tex, *this, "tex, the image that flashes on a refused press").color = defaultColor;
}

void V22_mode_button::describe(engine::ClassInfo<V22_mode_button>& c) {
    c.field("Off_texture", &V22_mode_button::Off_texture)
        .field("On_texture", &V22_mode_button::On_texture)
        .field("v22_packa_audio", &V22_mode_button::v22_packa_audio)
        .method("Flash", &V22_mode_button::Flash)
        .requires_component<engine::Image>("a mode button needs its picture, an Image on its object")
        .requires_component<engine::AudioSource>("a mode button needs its refusal sound, an AudioSource");
}

namespace {

// Registers the two base-class fields under the concrete button type T, which is why the member
// pointers are converted. The flag preserves a different field order for the VERTI button.
template <class T>
void describe_button(engine::ClassInfo<T>& c, bool tex_first) {
    c.template inherit<V22_mode_button>();
    const auto color = static_cast<engine::Color T::*>(&V22_mode_button::defaultColor);
    const auto tex = static_cast<engine::Ref<engine::Image> T::*>(&V22_mode_button::tex);
    if (tex_first)
        c.field("tex", tex).field("defaultColor", color);
    else
        c.field("defaultColor", color).field("tex", tex);
}

// The values are mode, ignored in the sensor view, refusal test and created on. VERTI accepts up
// to 319, TO up to 399, and FLIGHT from 281, the first speed at which the nacelle target can be
// -3. TO can also be pressed in the sensor view, but the lever's hold still decides when it is
// committed.
constexpr V22_button_column verti_column{1, true, [](int R) { return R >= 320; }, true};
constexpr V22_button_column to_column{2, false, [](int R) { return R >= 400; }, false};
constexpr V22_button_column flight_column{3, true, [](int R) { return R <= 280; }, false};

}  // namespace

const V22_button_column& GUI_v22_btn_verti::column() const { return verti_column; }
void GUI_v22_btn_verti::describe(engine::ClassInfo<GUI_v22_btn_verti>& c) {
    describe_button(c, true);
    c.method("V22_BTN_VERTI", &GUI_v22_btn_verti::V22_BTN_VERTI);
}
ENGINE_REGISTER(GUI_v22_btn_verti);

const V22_button_column& GUI_v22_btn_tq::column() const { return to_column; }
void GUI_v22_btn_tq::describe(engine::ClassInfo<GUI_v22_btn_tq>& c) {
    describe_button(c, false);
    c.method("V22_BTN_TO", &GUI_v22_btn_tq::V22_BTN_TO);
}
ENGINE_REGISTER(GUI_v22_btn_tq);

const V22_button_column& GUI_v22_btn_flight::column() const { return flight_column; }
void GUI_v22_btn_flight::describe(engine::ClassInfo<GUI_v22_btn_flight>& c) {
    describe_button(c, false);
    c.method("V22_BTN_FLIGHT", &GUI_v22_btn_flight::V22_BTN_FLIGHT);
}
ENGINE_REGISTER(GUI_v22_btn_flight);

// --- lamps and panel ---------------------------------------------------------------------------------------

void V22_lamp::on_create() {
    engine::Image& image = own_image(*this);
    image.set_enabled(true);
    defaultColor = image.color;
    // ready_flag returns a reference to the concrete lamp's static, so this assignment clears the
    // flag itself; it stays false until Rotor_angle sets it.
    ready_flag() = false;
}

void V22_lamp::on_frame() {
    engine::Image& image = own_image(*this);
    image.set_enabled(!Flir_script::inFlir);
    image.color = ready_flag() ? defaultColor : unready_red;
}

void V22_lamp::describe(engine::ClassInfo<V22_lamp>& c) {
    c.field("defaultColor", &V22_lamp::defaultColor)
        .requires_component<engine::Image>("a mode lamp needs its picture, an Image on its object");
}

void GUI_v22_bar_kontrolka_VERTI::describe(engine::ClassInfo<GUI_v22_bar_kontrolka_VERTI>& c) {
    c.inherit<V22_lamp>().static_field("ready", &GUI_v22_bar_kontrolka_VERTI::ready);
}
ENGINE_REGISTER(GUI_v22_bar_kontrolka_VERTI);

void GUI_v22_bar_kontrolka_TO::describe(engine::ClassInfo<GUI_v22_bar_kontrolka_TO>& c) {
    c.inherit<V22_lamp>().static_field("ready", &GUI_v22_bar_kontrolka_TO::ready);
}
ENGINE_REGISTER(GUI_v22_bar_kontrolka_TO);

void GUI_v22_bar_kontrolka::describe(engine::ClassInfo<GUI_v22_bar_kontrolka>& c) {
    c.inherit<V22_lamp>().static_field("ready", &GUI_v22_bar_kontrolka::ready);
}
ENGINE_REGISTER(GUI_v22_bar_kontrolka);

void GUI_v22_bar::on_create() { own_image(*this).set_enabled(true); }
void GUI_v22_bar::on_frame() { own_image(*this).set_enabled(!Flir_script::inFlir); }

void GUI_v22_bar::describe(engine::ClassInfo<GUI_v22_bar>& c) {
    c.requires_component<engine::Image>("GUI_v22_bar needs the panel picture, an Image on its object");
}
ENGINE_REGISTER(GUI_v22_bar);

// --- Rotor_angle -------------------------------------------------------------------------------------------

void Rotor_angle::on_create() { angle_value = v22_mode_values(1).hodnota; }

// Each nacelle runs this, and each writes the same lamp flags from the shared speed and height.
// Without a target the rotation is left untouched, but the lamps are still updated.
void Rotor_angle::on_frame() {
    const int R = Dashboard_Gauges_Script::rychlostInt;
    const float h = height();
    // A fixed fraction per frame, not per second: the nacelles keep turning while paused.
    if (const std::optional<float> target = v22_nacelle_target(R, h, angle_value)) {
        engine::Transform& t = transform();
        engine::Vector3 e = t.local_euler_angles();
        // With the default smoothTime of 0.1, a turn from -90 to -60 reaches -87 after one frame
        // and -84.3 after two. The pace therefore depends on the frame rate.
        e.x = engine::mathf::lerp_angle(e.x, *target, smoothTime);
        t.set_local_euler_angles(e);
    }
    // R 280 matches neither branch, so the FLIGHT lamp keeps its last state there, just as the
    // flight value gives no new target at that speed.
    if (R >= 281)
        GUI_v22_bar_kontrolka::ready = h > 20;
    else if (R < 280)
        GUI_v22_bar_kontrolka::ready = false;
    GUI_v22_bar_kontrolka_TO::ready = R < 400;
    GUI_v22_bar_kontrolka_VERTI::ready = R < 330;
}

void Rotor_angle::describe(engine::ClassInfo<Rotor_angle>& c) {
    c.field("senZ", &Rotor_angle::senZ)
        .field("senX", &Rotor_angle::senX)
        .field("valZ", &Rotor_angle::valZ)
        .field("valX", &Rotor_angle::valX)
        .field("smoothTime", &Rotor_angle::smoothTime)
        .field("rychlost", &Rotor_angle::rychlost)
        .field("default_angle", &Rotor_angle::default_angle)
        .static_field("angle_value", &Rotor_angle::angle_value);
}
ENGINE_REGISTER(Rotor_angle);

// --- planeMode -------------------------------------------------------------------------------------------

namespace {
engine::ScreenTexture& own_texture(const engine::Behaviour& b) {
    return component_of<engine::ScreenTexture>(b.game_object(), "ScreenTexture");
}
}  // namespace

void planeMode::on_create() {
    engine::ScreenTexture& picture = own_texture(*this);
    picture.set_enabled(true);
    picture.texture = texOff;
}

void planeMode::on_first_frame() {
    modeOn = false;
    // A width of exactly 2000 still gets the 80 pixel square; anything wider gets 160.
    const float side = engine::Screen::width() > 2000 ? 160.0f : 80.0f;
    engine::ScreenTexture& picture = own_texture(*this);
    picture.pixel_inset.width = side;
    picture.pixel_inset.height = side;
}

void planeMode::on_frame() {
    engine::ScreenTexture& picture = own_texture(*this);
    // Returning here skips the tap test as well, so the hidden picture cannot flip modeOn.
    if (Flir_script::inFlir) {
        picture.set_enabled(false);
        return;
    }
    picture.set_enabled(true);
    // The texture is chosen before the tap is handled, so a flip becomes visible on the following
    // frame.
    picture.texture = modeOn ? texOn : texOff;
    if (picture.tapped_this_frame()) {
        component_of<engine::AudioSource>(game_object(), "AudioSource").play();
        modeOn = !modeOn;
    }
}

void planeMode::describe(engine::ClassInfo<planeMode>& c) {
    c.field("texOn", &planeMode::texOn)
        .field("texOff", &planeMode::texOff)
        .static_field("modeOn", &planeMode::modeOn)
        .requires_component<engine::ScreenTexture>(
            "planeMode needs its picture, a ScreenTexture on its object")
        .requires_component<engine::AudioSource>(
            "planeMode needs its click sound, an AudioSource on its object");
}
ENGINE_REGISTER(planeMode);

}  // namespace KORVA
