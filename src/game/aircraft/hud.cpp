/*
 * Draws the cockpit symbology by polling shared state each frame: the view flags, the crash flag
 * and the dashboard values. Most symbols first set their visibility and colour, then turn
 * themselves or scroll a texture by an offset from the pure angle functions at the top. HUD_color
 * publishes the colour number that tint() applies to the symbols, while GUI_Hud keeps a separate
 * green or red picture. HUD_circle_slider feeds the round gauges from the aircraft's rigidbody.
 * Several on_create methods also clear helicopter_script::crashedHelicopter, so creating a symbol
 * resets that flag for its other readers.
 */
#include "game/aircraft/hud.h"

#include <algorithm>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/minimap.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

// Any number outside 1 to 3 gives no colour, and tint() then leaves the material as it is.
std::optional<engine::Color> hud_symbol_color(int hud_color) {
    switch (hud_color) {
        case 1:
            return engine::Color::green();
        case 2:
            return engine::Color::red();
        case 3:
            return engine::Color::yellow();
        default:
            return std::nullopt;
    }
}

// Cycles 1, 2, 3 and back to 1. An unexpected value such as 0 also goes to 1, so a tap always
// lands on a valid colour.
int next_hud_color(int hud_color) {
    switch (hud_color) {
        case 1:
            return 2;
        case 2:
            return 3;
        default:
            return 1;
    }
}

// Takes and returns an angle in 0..360, limited to 50 degrees on one side of level and 40 on the
// other. For example 350 stays 350, 300 becomes -60, is limited to -50 and returns as 310, and 60
// returns as 40.
float ladder_pitch(float x_rotation) {
    float p = x_rotation > 270 ? x_rotation - 360 : x_rotation;
    // The limit needs the signed angle: applied to the raw 350, it would give 40.
    p = std::clamp(p, -50.0f, 40.0f);
    return p < 0 ? p + 360 : p;
}

// The two constants join the tape across level, where the pitch jumps between 0 and 360. With a
// scroll_speed of 0.005, pitch 10 gives 0.05 and takes the first branch to 2.649, while 350 gives
// 1.75 and takes the second to 2.55. Those 20 degrees are then about 0.1 apart. The constants fit
// that speed, so another speed needs other ones.
float ladder_offset(float pitch, float scroll_speed) {
    const float c = pitch * scroll_speed;
    return c + 0.8f <= 1 ? c + 2.599f : c + 0.8f;
}

// Shifts the heading by half a turn before scaling, so 90 becomes 270 and 270 becomes 90.
float compass_offset(float y_rotation, float scroll_speed) {
    float h = y_rotation;
    // Exactly 0 and 180 stay unshifted.
    if (h > 180 && h < 360) {
        h -= 180;
    } else if (h > 0 && h < 180) {
        h += 180;
    }
    return h * scroll_speed;
}

namespace {

bool in_cockpit_uncrashed() { return Flir_script::inCockpit && !helicopter_script::crashedHelicopter; }

// Null when there is no Renderer, which start_symbol accepts by skipping the switch-on.
engine::Renderer* own_renderer(const engine::Behaviour& b) {
    return b.game_object().get_component<engine::Renderer>();
}

void show_renderer(const engine::Behaviour& b, bool shown) {
    component_of<engine::Renderer>(b.game_object(), "Renderer").set_enabled(shown);
}

void tint(const engine::Behaviour& b) {
    if (const auto colour = hud_symbol_color(HUD_color::hudColor))
        component_of<engine::Renderer>(b.game_object(), "Renderer").material().set_color(*colour);
}

// Symbols start shown; the level starts uncrashed.
void start_symbol(const engine::Behaviour& b, bool clears_crash) {
    // Works on the renderer at creation alone; for symbols that call show_renderer, the next
    // on_frame decides the visibility anew.
    if (engine::Renderer* r = own_renderer(b)) r->set_enabled(true);
    if (clears_crash) helicopter_script::crashedHelicopter = false;
}

// The aircraft's roll, degrees 0..360.
float roll_of(const engine::Ref<engine::GameObject>& player, const engine::Behaviour& b) {
    const engine::GameObject* p = player.get();
    // Throws instead of returning 0, so a missing player is not taken for level flight. Callers
    // that set visibility and colour do so before asking for the roll, so those updates still
    // happen.
    if (!p) throw engine::MissingObject(b.game_object().describe() + " has no player");
    return p->transform().euler_angles().z;
}

void set_world_z(engine::Transform& t, float z) {
    // World x and y are read back and written unchanged, so just the rotation about z is replaced.
    const engine::Vector3 e = t.euler_angles();
    t.set_euler_angles({e.x, e.y, z});
}

// An empty holder or one without an Image is skipped, so a gauge may leave slots unfilled.
void set_image(const engine::Ref<engine::GameObject>& holder, bool shown) {
    if (const engine::GameObject* o = holder.get())
        if (auto* image = o->get_component<engine::Image>()) image->set_enabled(shown);
}

void show_value(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->set_value(value);
}

}  // namespace

// --- HUD_color ---------------------------------------------------------------------------------------

void HUD_color::on_create() {
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    button.texture = hudIcon;
    button.set_enabled(false);
    // Holds until the first unpaused cockpit frame, when on_frame replaces it with barva.
    hudColor = 1;
}

void HUD_color::on_first_frame() {
    // The larger rectangle is the smaller one doubled. The width is read once, so a later
    // resolution change does not resize the button; a width of exactly 2000 still gets the small
    // one.
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").pixel_inset =
        engine::Screen::width() > 2000 ? engine::Rect(880, 440, 120, 120) : engine::Rect(440, 220, 60, 60);
}

void HUD_color::on_frame() {
    engine::ScreenTexture& button = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    // Returning here also skips the tap test and leaves hudColor as it was while paused or outside
    // the cockpit.
    if (!Flir_script::inCockpit || Pause_script::pauseValue) {
        button.set_enabled(false);
        return;
    }
    button.set_enabled(true);
    button.texture = hudIcon;
    if (button.tapped_this_frame()) barva = next_hud_color(hudColor);
    // barva is this object's copy and overwrites the static in each active frame, so a colour
    // written to hudColor elsewhere lasts just until then. The tap steps on from hudColor, not
    // from barva.
    hudColor = barva;
}

void HUD_color::describe(engine::ClassInfo<HUD_color>& c) {
    c.static_field("hudColor", &HUD_color::hudColor)
        .field("hudIcon", &HUD_color::hudIcon)
        .field("barva", &HUD_color::barva)
        .requires_component<engine::ScreenTexture>("HUD_color needs its button, a ScreenTexture");
}
ENGINE_REGISTER(HUD_color);

// --- GUI_Hud -----------------------------------------------------------------------------------------

void GUI_Hud::on_create() {
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").set_enabled(false);
    greenHud = true;
}

void GUI_Hud::on_frame() {
    engine::ScreenTexture& picture = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    if (!Flir_script::inCockpit || Map_script::showMap || helicopter_script::crashedHelicopter) {
        picture.set_enabled(false);
        return;
    }
    picture.set_enabled(true);
    // Just the green picture is refreshed each frame. The red one is set once by the tap below and
    // stays because nothing here replaces it.
    if (greenHud) picture.texture = hud;
    if (picture.tapped_this_frame()) {
        // Chosen from the old value of greenHud, so the flip must come after it.
        picture.texture = greenHud ? hudRed : hud;
        greenHud = !greenHud;
    }
}

void GUI_Hud::describe(engine::ClassInfo<GUI_Hud>& c) {
    c.static_field("greenHud", &GUI_Hud::greenHud)
        .field("hud", &GUI_Hud::hud)
        .field("hudRed", &GUI_Hud::hudRed)
        .requires_component<engine::ScreenTexture>("GUI_Hud needs its HUD picture, a ScreenTexture");
}
ENGINE_REGISTER(GUI_Hud);

// --- fpm, fpm_color, HUD_fpm -------------------------------------------------------------------------

void fpm::on_create() {
    start_symbol(*this, true);
    player = engine::find("player_Helicopter");
}

void fpm::on_frame() {
    show_renderer(*this, in_cockpit_uncrashed());
    tint(*this);
    const float roll = roll_of(player, *this);
    // Written in world angles, so the marker banks with the aircraft whatever its parent's
    // rotation.
    if (roll != 0) set_world_z(transform(), roll);
}

void fpm::describe(engine::ClassInfo<fpm>& c) { c.field("player", &fpm::player); }
ENGINE_REGISTER(fpm);

void fpm_color::on_create() { start_symbol(*this, false); }

void fpm_color::on_frame() {
    // This method can hide the symbol but not show it again; on_create is what switches it on.
    // Leaving the cockpit stops the tinting and does not hide it.
    if (helicopter_script::crashedHelicopter) show_renderer(*this, false);
    if (Flir_script::inCockpit) tint(*this);
}

void fpm_color::describe(engine::ClassInfo<fpm_color>&) {}
ENGINE_REGISTER(fpm_color);

void HUD_fpm::on_frame() {
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").set_enabled(in_cockpit_uncrashed());
}

void HUD_fpm::describe(engine::ClassInfo<HUD_fpm>& c) {
    c.requires_component<engine::ScreenTexture>("HUD_fpm needs its marker picture, a ScreenTexture");
}
ENGINE_REGISTER(HUD_fpm);

// --- HUD_line, ladder_rotation -----------------------------------------------------------------------

void HUD_line::on_create() { start_symbol(*this, true); }

void HUD_line::on_frame() {
    show_renderer(*this, in_cockpit_uncrashed());
    const float roll = roll_of(player, *this);
    // The result is tiny: a roll of 30 at 0.02 s a frame gives -0.006 degrees. Set in world
    // angles, it keeps the line practically level while the aircraft banks.
    if (roll != 0) set_world_z(transform(), roll * engine::Time::delta_time() / -100);
}

void HUD_line::describe(engine::ClassInfo<HUD_line>& c) { c.field("player", &HUD_line::player); }
ENGINE_REGISTER(HUD_line);

void ladder_rotation::on_create() { start_symbol(*this, true); }

void ladder_rotation::on_frame() {
    if (!Flir_script::inCockpit) return;
    // Against its parent, which rolls with the aircraft, so the ladder stays level with the horizon
    // line: set in world angles it would roll twice the aircraft's roll the other way.
    const engine::Vector3 e = transform().local_euler_angles();
    // With a roll of 30 the parent adds 30 and this takes 30 away, leaving the ladder level. Local
    // x and y are kept.
    transform().set_local_euler_angles({e.x, e.y, -roll_of(player, *this)});
}

void ladder_rotation::describe(engine::ClassInfo<ladder_rotation>& c) {
    c.field("player", &ladder_rotation::player);
}
ENGINE_REGISTER(ladder_rotation);

// --- hud_compass, hud_ladder -------------------------------------------------------------------------

void hud_compass::on_create() { start_symbol(*this, true); }

void hud_compass::on_frame() {
    show_renderer(*this, in_cockpit_uncrashed());
    tint(*this);
    // Visibility and colour are settled above, so a hidden tape skips the texture work and keeps
    // its last offset.
    if (!in_cockpit_uncrashed()) return;
    engine::Material& m = component_of<engine::Renderer>(game_object(), "Renderer").material();
    // Shows a tenth of the tape's width at a time; the offset below picks which tenth.
    m.set_main_texture_scale({0.1f, 1});
    // The heading is this object's own, so the tape must be carried round by the aircraft to show
    // its course.
    const float h = transform().euler_angles().y;
    // With a speed of 1 this is the shifted heading in degrees, so a heading of 90 stores 270. The
    // line below scales the same angle for the texture.
    stupne = compass_offset(h, 1);
    offset = compass_offset(h, scrollSpeed);
    m.set_main_texture_offset({offset, 0});
}

void hud_compass::describe(engine::ClassInfo<hud_compass>& c) {
    c.field("scrollSpeed", &hud_compass::scrollSpeed)
        .field("offset", &hud_compass::offset)
        .field("stupne", &hud_compass::stupne)
        .requires_component<engine::Renderer>("hud_compass needs its tape, a Renderer");
}
ENGINE_REGISTER(hud_compass);

void hud_ladder::on_create() { start_symbol(*this, true); }

void hud_ladder::on_frame() {
    show_renderer(*this, in_cockpit_uncrashed());
    tint(*this);
    // Computed before the visibility test, so stupne follows the pitch outside the cockpit too.
    stupne = ladder_pitch(transform().euler_angles().x);
    if (!in_cockpit_uncrashed()) return;
    engine::Material& m = component_of<engine::Renderer>(game_object(), "Renderer").material();
    m.set_main_texture_scale({1, 0.2f});
    offset = ladder_offset(stupne, scrollSpeed);
    // A fifth of the ladder's height is visible, and the offset is negated so that the texture
    // scrolls the opposite way to the stored value.
    m.set_main_texture_offset({0, -offset});
}

void hud_ladder::describe(engine::ClassInfo<hud_ladder>& c) {
    c.field("scrollSpeed", &hud_ladder::scrollSpeed)
        .field("offset", &hud_ladder::offset)
        .field("stupne", &hud_ladder::stupne)
        .requires_component<engine::Renderer>("hud_ladder needs its ladder, a Renderer");
}
ENGINE_REGISTER(hud_ladder);

// --- scrollHud, Fpm_move -----------------------------------------------------------------------------

void scrollHud::on_create() {
    thisTransform = transform();
    // Despite its name, player holds the cockpit camera here, and on_frame reads the camera's own
    // yaw from it.
    player = engine::find("Cockpit_camera");
}

void scrollHud::on_frame() {
    const engine::Rigidbody* body = thisRigidbody.get();
    if (!body) throw engine::MissingObject(game_object().describe() + " has no thisRigidbody");
    const engine::GameObject* cockpit = player.get();
    if (!cockpit) throw engine::MissingObject(game_object().describe() + " found no Cockpit_camera");
    // The angle between the velocity and the world's z axis, not the aircraft's nose. It is
    // unsigned, so it runs from 0 to 180 and the texture offset below from 0 to 0.18.
    pitchAngle = engine::Vector3::angle(body->velocity(), engine::Vector3(0, 0, 1));
    const float y = cockpit->transform().local_euler_angles().y;
    // The camera's yaw becomes a roll of the tape the other way: looking 20 degrees to one side
    // turns it by -20.
    transform().set_local_rotation(engine::Quaternion::euler(0, 0, -y));
    component_of<engine::Renderer>(game_object(), "Renderer")
        .material()
        .set_main_texture_offset({0, pitchAngle * 0.001f});
}

void scrollHud::describe(engine::ClassInfo<scrollHud>& c) {
    c.field("thisTransform", &scrollHud::thisTransform)
        .field("player", &scrollHud::player)
        .field("thisRigidbody", &scrollHud::thisRigidbody)
        .field("pitchAngle", &scrollHud::pitchAngle)
        .requires_component<engine::Renderer>("scrollHud needs its tape, a Renderer");
}
ENGINE_REGISTER(scrollHud);

void Fpm_move::on_frame() {
    // Device tilt sets the target: a reading of 0.3 on an axis asks for 3 units. Its z drives the
    // marker's height and its x the marker's z; local x is left alone.
    const engine::Vector3 target = engine::Input::acceleration() * 10.0f;
    const float dt = engine::Time::delta_time();
    engine::Vector3 p = transform().local_position();
    // Depth drifts toward its target as height does, so the marker settles where the tilt puts it.
    p.y = engine::mathf::lerp(p.y, target.z, dt);
    // Each frame closes a share dt of the remaining gap, so a gap of 3 shrinks by 0.06 in a 0.02 s
    // frame and the marker eases in without jumping.
    p.z = engine::mathf::lerp(p.z, target.x, dt);
    screenPos = p;
    transform().set_local_position(p);
}

void Fpm_move::describe(engine::ClassInfo<Fpm_move>& c) { c.static_field("screenPos", &Fpm_move::screenPos); }
ENGINE_REGISTER(Fpm_move);

// --- HUD_circle_slider -------------------------------------------------------------------------------

void HUD_circle_slider::on_first_frame() {
    player = engine::find("player_Helicopter");
    // A rigidbody set in the content is kept; the lookup just fills an empty one.
    if (!player_rigidbody)
        if (engine::GameObject* p = player.get()) player_rigidbody = p->get_component<engine::Rigidbody>();
}

void HUD_circle_slider::on_frame() {
    const bool shown = Flir_script::inCockpit;
    // This toggles the images alone. The slider values below are updated in other views too, so
    // the gauges are current when the cockpit returns.
    for (const auto* holder : {&Slider_img_Speed, &Slider_img_SpeedNegative, &Slider_img_rpm, &Slider_img_alt,
                               &Slider_img_alt_master, &Slider_img_alt_trojuhelnik})
        set_image(*holder, shown);

    const engine::Rigidbody* body = player_rigidbody.get();
    const engine::GameObject* aircraft = player.get();
    if (body) {
        // The aircraft's axes are preferred, and the body's own serve when no player was found.
        // Without a body, localVel keeps its last value.
        const engine::Transform& axes = aircraft ? aircraft->transform() : body->transform();
        localVel = axes.inverse_transform_direction(body->velocity());
    }
    if (localVel.z > 0) {
        hodnota = localVel.z;
        show_value(mainSlider_Speed, hodnota);
    }
    // Backward speed is shown as a positive amount on its own slider, so -5 displays 5. At exactly
    // zero neither speed slider is written.
    if (localVel.z < 0) {
        hodnotaNeg = -localVel.z;
        show_value(mainSlider_SpeedNegative, hodnotaNeg);
    }
    const auto rpm = static_cast<float>(Dashboard_Gauges_Script::rpmInt);
    show_value(mainSlider_rpm, rpm);
    const float feet = Dashboard_Gauges_Script::groundHit.distance * 3.281f;
    // Metres times 3.281 give feet: 100 m shows 328.1. From 500 feet, about 152 m, the slider
    // keeps its last value, as it does at 0.
    if (feet > 0 && feet < 500) show_value(mainSlider_alt_master, feet);
    if (body) {
        const float climb = body->velocity().y;
        // The sign test uses the aircraft's up axis and climb the world's. Upright, the two agree,
        // so rpm 100 gives 95 both when climbing at 5 and when sinking at 5.
        show_value(mainSlider_alt_trojuhelnik, localVel.y > 0 ? rpm - climb : rpm + climb);
    }
}

// This slider is given the world vertical speed, not a height, and is updated with the physics
// step, unlike the others.
void HUD_circle_slider::on_physics_step() {
    if (const engine::Rigidbody* body = player_rigidbody.get())
        show_value(mainSlider_alt, body->velocity().y);
}

void HUD_circle_slider::describe(engine::ClassInfo<HUD_circle_slider>& c) {
    c.field("hodnota", &HUD_circle_slider::hodnota)
        .field("hodnotaNeg", &HUD_circle_slider::hodnotaNeg)
        .field("Slider_img_Speed", &HUD_circle_slider::Slider_img_Speed)
        .field("Slider_img_SpeedNegative", &HUD_circle_slider::Slider_img_SpeedNegative)
        .field("Slider_img_rpm", &HUD_circle_slider::Slider_img_rpm)
        .field("Slider_img_alt", &HUD_circle_slider::Slider_img_alt)
        .field("Slider_img_alt_master", &HUD_circle_slider::Slider_img_alt_master)
        .field("Slider_img_alt_trojuhelnik", &HUD_circle_slider::Slider_img_alt_trojuhelnik)
        .field("mainSlider_Speed", &HUD_circle_slider::mainSlider_Speed)
        .field("mainSlider_SpeedNegative", &HUD_circle_slider::mainSlider_SpeedNegative)
        .field("mainSlider_rpm", &HUD_circle_slider::mainSlider_rpm)
        .field("mainSlider_alt", &HUD_circle_slider::mainSlider_alt)
        .field("mainSlider_alt_master", &HUD_circle_slider::mainSlider_alt_master)
        .field("mainSlider_alt_trojuhelnik", &HUD_circle_slider::mainSlider_alt_trojuhelnik)
        .field("player_rigidbody", &HUD_circle_slider::player_rigidbody)
        .field("localVel", &HUD_circle_slider::localVel)
        .field("player", &HUD_circle_slider::player);
}
ENGINE_REGISTER(HUD_circle_slider);

// --- HUD_text ----------------------------------------------------------------------------------------

void HUD_text::on_frame() {
    engine::Text& text = component_of<engine::Text>(game_object(), "Text");
    text.set_enabled(Flir_script::inCockpit);
    // Written even while the text is disabled, so the number is already right when it reappears.
    text.text = std::to_string(Dashboard_Gauges_Script::vyskaInt);
}

void HUD_text::describe(engine::ClassInfo<HUD_text>& c) {
    c.requires_component<engine::Text>("HUD_text needs its number, a Text");
}
ENGINE_REGISTER(HUD_text);

}  // namespace KORVA
