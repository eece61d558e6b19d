/*
 * Turns flight and weapon values into the texts on the screen, on the HUD labels and in the
 * cockpit. The behaviours keep no model of their own: each frame they read statics of the gauges,
 * guns, missiles and rockets, format them through the readout helpers, remember the value or
 * string in a field and write it to their text. Screen readouts hide their text object while the
 * game is paused, HUD labels switch their renderer by view and crash state, and cockpit readouts
 * share one frame call that asks the derived class for its string.
 */
#include "game/aircraft/readouts.h"

#include <cmath>
#include <cstdio>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/combat/guns.h"
#include "game/combat/missiles.h"
#include "game/combat/rockets.h"
#include "game/frontend/pause.h"

namespace KORVA {

namespace readout {

// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
float nearest_even(float value) { return std::nearbyint(value); }

// The quotient is rounded to a whole number: 253 / 2.532 = 99.92 shows as 100.
float knots(int speed_value) { return nearest_even(static_cast<float>(speed_value) / 2.532f); }

// Infinity and NaN give an empty string instead of printf's "inf" or "nan". The callers here pass
// values that are already whole, so -0.4 arrives as negative zero and prints as 0. The buffer
// holds the largest float, which has 39 digits.
std::string whole(float value) {
    if (!std::isfinite(value)) return {};
    char buf[64];
    // + 0 turns a negative zero into 0.
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value + 0.0f));
    return buf;
}

std::string f1(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    return buf;
}

// Tested here as well as in whole(), which would return an empty string and leave "FUEL: %" on the
// screen.
std::string fuel_text(float percent) {
    if (!std::isfinite(percent)) return {};
    return "FUEL: " + whole(percent) + "%";
}

// NaN is tested first because it fails both comparisons and would come out white. The bounds are
// exclusive: 34 is red, 35 and 49 are yellow, 50 is white.
engine::Color fuel_color(float percent, engine::Color current) {
    if (std::isnan(percent)) return current;
    if (percent < 35) return {1, 0, 0, 1};
    if (percent < 50) return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    return {1, 1, 1, 1};
}

// A code other than 1, 2 or 3 hands back the colour passed in, so the label keeps the one it has.
engine::Color hud_color(int hud, engine::Color current) {
    switch (hud) {
        case 1:
            return {0, 1, 0, 2};
        case 2:
            return {1, 0, 0, 1};
        case 3:
            return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        default:
            return current;
    }
}

// Matches exact widths only; a screen of 1921 pixels gets factor 1.
float label_scale(int screen_width) {
    if (screen_width == 1920 || screen_width == 2436) return 1.49f;
    if (screen_width == 1334) return 1.39f;
    return 1;
}

}  // namespace readout

namespace {

constexpr engine::Color hud_green{0, 1, 0, 2};

// While paused the text's object is hidden (true); otherwise it is shown.
bool hidden_while_paused(engine::Text& text) {
    // Callers return at once on true, so the text and its stored value stay as they were until the
    // game resumes.
    text.game_object().set_active(!Pause_script::pauseValue);
    return Pause_script::pauseValue;
}

// Stores the count in the caller's field and builds the text from that same value. The detour
// through float is exact up to 16777216.
std::string count_text(const char* label, float& last, int count) {
    last = static_cast<float>(count);
    return label + readout::whole(last);
}

// The cobra counts only where the caller asks for it: it gets the "HELLFIRE" label of
// Text_hellfire but the "ROCKET" label of Text_rockets.
bool apache_like(const std::string& vehicle, bool with_cobra) {
    return vehicle == "apache" || vehicle == "kiowa" || (with_cobra && vehicle == "cobra");
}

// The HUD label's own renderer and text: the ones on the behaviour's object.
engine::Renderer* own_renderer(const engine::Behaviour& b) { return b.get_component<engine::Renderer>(); }
engine::TextMesh* own_text(const engine::Behaviour& b) { return b.get_component<engine::TextMesh>(); }

// This and the two setters below do nothing on a label that lacks the component.
void set_renderer(const engine::Behaviour& b, bool on) {
    if (auto* r = own_renderer(b)) r->set_enabled(on);
}

void set_size(const engine::Behaviour& b, float size) {
    if (auto* t = own_text(b)) t->set_character_size(size);
}

// Passes the present colour in, so an unknown HUD code writes the same colour back.
void set_color(const engine::Behaviour& b, int hud) {
    if (auto* r = own_renderer(b)) r->material().set_color(readout::hud_color(hud, r->material().color()));
}

// The first-frame size per screen width; on the widest screen the label also moves (x set when
// `set_x`, else x + dx).
void scale_for_screen(const engine::Behaviour& b, bool set_x, float x, float dy) {
    // Multiplies the size the label already has, so a second call would enlarge it again; hence
    // its place in the first-frame calls. At 2436 pixels the rockets label moves by (1, 2.1),
    // while the speed and altitude labels go to x = 45 and only shift in y.
    const int width = engine::Screen::width();
    if (auto* t = own_text(b)) t->set_character_size(t->character_size() * readout::label_scale(width));
    if (width != 2436) return;
    engine::Transform& tr = b.transform();
    engine::Vector3 p = tr.position();
    p.x = set_x ? x : p.x + x;
    p.y += dy;
    tr.set_position(p);
}

// `value` is moved from in the first step, so the text has to be set from `last`. `text` is
// dereferenced untested and must be set.
void set_string(engine::Ref<engine::TextMesh>& text, std::string& last, std::string value) {
    last = std::move(value);
    text->set_text(last);
}

std::string speed_knots() { return readout::whole(readout::knots(Dashboard_Gauges_Script::rychlostInt)); }

}  // namespace

// --- Screen readouts ---------------------------------------------------------------------------------

void Text_fuel::checkFuel() {
    // Works on the rounded percentage that on_frame stored: 34.6 has become 35 and is yellow, not
    // red.
    if (fuelText) fuelText->color = readout::fuel_color(fuel, fuelText->color);
}

// The repeat finds the method by its name, so the string must match the one registered in
// describe. First after 2 seconds, then every 3: the colour can trail the number by that long.
void Text_fuel::on_first_frame() { invoke_repeating("checkFuel", 2, 3); }

void Text_fuel::on_frame() {
    if (!fuelText) return;
    if (hidden_while_paused(*fuelText)) return;
    fuel = readout::nearest_even(Dashboard_Gauges_Script::fYz);
    fuelText->text = readout::fuel_text(fuel);
}

void Text_fuel::describe(engine::ClassInfo<Text_fuel>& c) {
    c.static_field("fuel", &Text_fuel::fuel)
        .field("fuelText", &Text_fuel::fuelText)
        .method("checkFuel", &Text_fuel::checkFuel);
}
ENGINE_REGISTER(Text_fuel);

void Text_gun::on_frame() {
    if (hidden_while_paused(*gunText)) return;
    gunText->text = count_text("GUN: ", gunCount, apache_gun::bullet_amount);
}

void Text_gun::describe(engine::ClassInfo<Text_gun>& c) {
    c.static_field("gunCount", &Text_gun::gunCount).field("gunText", &Text_gun::gunText);
}
ENGINE_REGISTER(Text_gun);

void Text_gun_oh6::on_frame() {
    if (hidden_while_paused(*gunText)) return;
    gunText->text = count_text("GUN: ", gunCount, oh6_gun::bullet_amount);
}

void Text_gun_oh6::describe(engine::ClassInfo<Text_gun_oh6>& c) {
    c.static_field("gunCount", &Text_gun_oh6::gunCount).field("gunText", &Text_gun_oh6::gunText);
}
ENGINE_REGISTER(Text_gun_oh6);

void Text_gun_uh60::on_frame() {
    if (hidden_while_paused(*gunText)) return;
    // Both helicopters share this readout but have separate ammunition counters; the flag on the
    // sensor look tells which one is flown.
    const int count = MouseLook::hh60 ? hh60_gun::bullet_amount : uh60_gun::bullet_amount;
    gunText->text = count_text("GUN: ", gunCount, count);
}

void Text_gun_uh60::describe(engine::ClassInfo<Text_gun_uh60>& c) {
    c.static_field("gunCount", &Text_gun_uh60::gunCount).field("gunText", &Text_gun_uh60::gunText);
}
ENGINE_REGISTER(Text_gun_uh60);

// The vehicle is read once, at creation; the label does not follow a later change of the
// preference.
void Text_hellfire::on_create() { apache = apache_like(engine::Prefs::get_string("vehicle"), true); }

void Text_hellfire::on_frame() {
    if (hidden_while_paused(*hellText)) return;
    hellText->text =
        count_text(apache ? "HELLFIRE: " : "MISSILE: ", hellCount, Create_missile::helfire_number);
}

void Text_hellfire::describe(engine::ClassInfo<Text_hellfire>& c) {
    c.field("hellText", &Text_hellfire::hellText)
        .static_field("hellCount", &Text_hellfire::hellCount)
        .static_field("apache", &Text_hellfire::apache);
}
ENGINE_REGISTER(Text_hellfire);

void Text_laser::on_frame() {
    engine::GameObject& o = hellText->game_object();
    // The countdown needs all four at once: game running, sensor view, no crash, and an artillery
    // missile just fired. That is why it does not use hidden_while_paused, which would show the
    // object whenever the game runs.
    const bool shown = !Pause_script::pauseValue && Flir_script::inFlir &&
                       !helicopter_script::crashedHelicopter && Create_missile_artillery::justFired;
    if (!shown) {
        o.set_active(false);
        return;
    }
    o.set_active(true);
    // Read only while shown, so hellCount keeps its last value when the readout is hidden.
    hellCount = Homing_artillery::cas;
    hellText->text = readout::f1(hellCount);
}

void Text_laser::describe(engine::ClassInfo<Text_laser>& c) {
    c.field("hellText", &Text_laser::hellText).static_field("hellCount", &Text_laser::hellCount);
}
ENGINE_REGISTER(Text_laser);

void Text_rockets::on_create() {
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    apache = apache_like(vehicle, false);
    // Disables the text component, while on_frame switches only the object around it; the
    // comanche's rocket text therefore stays hidden after a pause too.
    if (vehicle == "comanche") rocketText->set_enabled(false);
}

void Text_rockets::on_frame() {
    if (hidden_while_paused(*rocketText)) return;
    rocketText->text =
        count_text(apache ? "HYDRA: " : "ROCKET: ", rocketsCount, apache_rockets::bullet_amount);
}

void Text_rockets::describe(engine::ClassInfo<Text_rockets>& c) {
    c.field("rocketText", &Text_rockets::rocketText)
        .static_field("rocketsCount", &Text_rockets::rocketsCount)
        .field("apache", &Text_rockets::apache);
}
ENGINE_REGISTER(Text_rockets);

void Text_rychlost::on_frame() {
    if (!rychlostText) return;
    if (hidden_while_paused(*rychlostText)) return;
    rychlost = readout::knots(Dashboard_Gauges_Script::rychlostInt);
    rychlostText->text = "SPD: " + readout::whole(rychlost) + " kts";
}

void Text_rychlost::describe(engine::ClassInfo<Text_rychlost>& c) {
    c.static_field("rychlost", &Text_rychlost::rychlost).field("rychlostText", &Text_rychlost::rychlostText);
}
ENGINE_REGISTER(Text_rychlost);

void Text_vyska::on_frame() {
    // Panel and text are tested one by one, as either may be unset, and the panel is hidden even
    // if there is no text.
    if (Pause_script::pauseValue) {
        if (panel) panel->set_active(false);
        if (vyskaText) vyskaText->game_object().set_active(false);
        return;
    }
    if (!vyskaText) return;
    if (panel) panel->set_active(true);
    vyskaText->game_object().set_active(true);
    vyska = static_cast<float>(Dashboard_Gauges_Script::vyskaInt);
    vyskaText->text = "ALT: " + readout::whole(vyska) + " ft";
}

void Text_vyska::describe(engine::ClassInfo<Text_vyska>& c) {
    c.field("vyska", &Text_vyska::vyska)
        .field("vyskaText", &Text_vyska::vyskaText)
        .field("panel", &Text_vyska::panel);
}
ENGINE_REGISTER(Text_vyska);

// --- HUD labels ----------------------------------------------------------------------------------

void Text_rockets_uh1::on_first_frame() { scale_for_screen(*this, false, 1, 2.1f); }

void Text_rockets_uh1::on_frame() {
    // A crash hides the label in whatever view; otherwise it is drawn in fixed green and does not
    // follow the HUD colour.
    if (helicopter_script::crashedHelicopter) return set_renderer(*this, false);
    set_renderer(*this, true);
    if (auto* r = own_renderer(*this)) r->material().set_color(hud_green);
    set_string(Text, gunCount, "Rockets: " + std::to_string(apache_rockets::bullet_amount));
}

void Text_rockets_uh1::describe(engine::ClassInfo<Text_rockets_uh1>& c) {
    c.field("Text", &Text_rockets_uh1::Text).static_field("gunCount", &Text_rockets_uh1::gunCount);
}
ENGINE_REGISTER(Text_rockets_uh1);

// Replaces a Text set in the content by the object's own text mesh, which must exist since
// set_string dereferences it.
void Text_rpm::on_first_frame() { Text = own_text(*this); }

void Text_rpm::on_frame() {
    // Outside the cockpit the method ends here, so the string in rpms is refreshed in the cockpit
    // view alone.
    if (!Flir_script::inCockpit) return set_renderer(*this, false);
    if (engine::Screen::width() == 1920 && !helicopter_script::comanche) set_size(*this, 1.5f);
    if (helicopter_script::crashedHelicopter) return set_renderer(*this, false);
    set_renderer(*this, true);
    const std::string rpm = std::to_string(Dashboard_Gauges_Script::rpmInt);
    // At 95 the comanche shows " 95" and the others "RPM:  95 %".
    set_string(Text, rpms, helicopter_script::comanche ? " " + rpm : "RPM:  " + rpm + " %");
}

void Text_rpm::describe(engine::ClassInfo<Text_rpm>& c) {
    c.field("Text", &Text_rpm::Text).static_field("rpms", &Text_rpm::rpms);
}
ENGINE_REGISTER(Text_rpm);

namespace {

// The speed and altitude labels share their view rules; only the texts differ.
struct LabelTexts {
    // Text for the cockpit view, which may be a bare number where the HUD has its own captions.
    std::string cockpit;
    std::string outside;
};

// In the cockpit the label takes the HUD colour and vanishes after a crash; in the outside view it
// is green and shown even then. In other views the renderer and the string stay as the last view
// left them. On a 1920 pixel screen the fixed sizes set here replace the scaled size from the
// first frame, so the 1.49 factor has no lasting effect on these labels.
void run_label(const engine::Behaviour& b, engine::Ref<engine::TextMesh>& text, std::string& last,
               const LabelTexts& texts) {
    const bool wide = engine::Screen::width() == 1920;
    if (Flir_script::inCockpit) {
        if (wide) set_size(b, 1.2f);
        if (helicopter_script::crashedHelicopter) return set_renderer(b, false);
        set_renderer(b, true);
        set_color(b, HUD_color::hudColor);
        set_string(text, last, texts.cockpit);
    } else if (Flir_script::inThird) {
        if (auto* r = own_renderer(b)) r->material().set_color(hud_green);
        set_string(text, last, texts.outside);
        set_renderer(b, true);
        if (wide) set_size(b, 1.3f);
    } else if (wide) {
        set_size(b, 1.3f);
    }
}

}  // namespace

void Text_rychlost_napis::on_first_frame() { scale_for_screen(*this, true, 45, -0.25f); }

void Text_rychlost_napis::on_frame() {
    const std::string knots = speed_knots();
    const std::string full = "SPD: " + knots + " kts";
    // For a speed of 100 knots the Apache cockpit gets "100" and the other cases "SPD: 100 kts".
    run_label(*this, Text, rychlost, {Flir_script::Apache ? knots : full, full});
}

void Text_rychlost_napis::describe(engine::ClassInfo<Text_rychlost_napis>& c) {
    c.field("Text", &Text_rychlost_napis::Text).static_field("rychlost", &Text_rychlost_napis::rychlost);
}
ENGINE_REGISTER(Text_rychlost_napis);

void Text_vyska_napis::on_first_frame() { scale_for_screen(*this, true, 45, -3); }

void Text_vyska_napis::on_frame() {
    // Altitude is an integer and needs no rounding: 350 gives " 350" in the Apache cockpit, "ALT:
    // 350ft" in other cockpits and "ALT: 350 ft" outside.
    const std::string alt = std::to_string(Dashboard_Gauges_Script::vyskaInt);
    run_label(*this, Text, vyska,
              {Flir_script::Apache ? " " + alt : "ALT: " + alt + "ft", "ALT: " + alt + " ft"});
}

void Text_vyska_napis::describe(engine::ClassInfo<Text_vyska_napis>& c) {
    c.field("Text", &Text_vyska_napis::Text).field("vyska", &Text_vyska_napis::vyska);
}
ENGINE_REGISTER(Text_vyska_napis);

// --- Cockpit readouts ----------------------------------------------------------------------------

void Cockpit_readout::on_first_frame() { Text = own_text(*this); }

// The common step of all cockpit readouts: compose() builds the string and last() names the string
// variable that keeps it. There is no view, pause or crash test, so the text is refreshed every
// frame.
void Cockpit_readout::on_frame() { set_string(Text, last(), compose()); }

namespace {

// A wider group than the Apache test of the HUD labels above: the ka50 and the comanche also get
// numbers without caption or unit.
bool bare_numbers() { return Flir_script::Apache || Flir_script::ka50 || helicopter_script::comanche; }

}  // namespace

std::string text_fuel_cockpit::compose() const {
    // Rounding leaves NaN and infinity as they are, so the test below still catches them and
    // blanks the whole line.
    const float percent = readout::nearest_even(Dashboard_Gauges_Script::fYz);
    if (!std::isfinite(percent)) return {};
    return "FUEL:  " + readout::whole(percent) + " %";
}

std::string text_gun_cockpit::compose() const { return "GUN: " + std::to_string(apache_gun::bullet_amount); }

std::string text_hellfire_cockpit::compose() const {
    return "HELL: " + std::to_string(Create_missile::helfire_number);
}

// Shows the time whether or not a missile was just fired, unlike Text_laser.
std::string text_laser_cockpit::compose() const { return readout::f1(Homing_artillery::cas); }

std::string text_rockets_cockpit::compose() const {
    return "ROCK: " + std::to_string(apache_rockets::bullet_amount);
}

std::string text_rychlost_cockpit::compose() const {
    const std::string knots = speed_knots();
    return bare_numbers() ? knots : "SPD: " + knots + " kts";
}

std::string text_vyska_cockpit::compose() const {
    const std::string alt = std::to_string(Dashboard_Gauges_Script::vyskaInt);
    return bare_numbers() ? alt : "ALT: " + alt + " ft";
}

// Writes describe and the registration for one readout. Text is used by the base class, so
// &Class::Text is a pointer to a base member; naming the field type explicitly spares the compiler
// from deducing it. #field_name makes the registered name equal to the C++ name, so renaming the
// static also renames it for the content.
#define KORVA_COCKPIT_READOUT(Class, field_name)                     \
    void Class::describe(engine::ClassInfo<Class>& c) {              \
        c.field<engine::Ref<engine::TextMesh>>("Text", &Class::Text) \
            .static_field(#field_name, &Class::field_name);          \
    }                                                                \
    ENGINE_REGISTER(Class)

// The second argument is the class's static string. The macro ends without a semicolon after the
// registration, so each use supplies it.
KORVA_COCKPIT_READOUT(text_fuel_cockpit, fuel);
KORVA_COCKPIT_READOUT(text_gun_cockpit, gun);
KORVA_COCKPIT_READOUT(text_hellfire_cockpit, hellfire);
KORVA_COCKPIT_READOUT(text_laser_cockpit, laser);
KORVA_COCKPIT_READOUT(text_rockets_cockpit, rockets);
KORVA_COCKPIT_READOUT(text_rychlost_cockpit, rychlost);
KORVA_COCKPIT_READOUT(text_vyska_cockpit, vyska);

}  // namespace KORVA
