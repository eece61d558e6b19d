/*
 * Sets the look of the world for day, night, cockpit and sensor views: object textures and
 * colours, ambient light, sky, road, water and the sun's rotation. The components do not call each
 * other; each polls static flags such as Flir_script::inFlir and Flir_script::inCockpit every
 * frame and writes its own target. Texture_change picks its look from an ordered table and also
 * sets the shared night flag noc, which the road component reads. Texture_change_ambient and
 * ambient_reset both write the scene's ambient light every frame, so where both are active the one
 * that runs later decides it.
 */
#include "game/environment/tinting.h"

#include <algorithm>
#include <array>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/sensor_modes.h"

namespace KORVA {

using engine::Color;
using engine::GameObject;

namespace {

// The world's looks, in the order they are tried; the last row takes every view but the sensor's.
// Black-hot leaves the texture as it was, so after white-hot it shows whiteTex at 0.1.
const std::array<TintRow, 4> tint_rows = {{
    {.tint = SensorTint::day_tv,
     .applies = [](const SensorState& s) { return s.sensor_view && s.day_tv; },
     .texture = TintTexture::own,
     .grey_day = 0.6f,
     .grey_night = 0.2f,
     .alpha_day = 1,
     .alpha_night = 1},
    {.tint = SensorTint::black_hot,
     .applies = [](const SensorState& s) { return s.sensor_view && s.black_hot; },
     .texture = TintTexture::unchanged,
     .grey_day = 0.1f,
     .grey_night = 0.1f,
     .alpha_day = 1,
     .alpha_night = 1},
    {.tint = SensorTint::white_hot,
     .applies = [](const SensorState& s) { return s.sensor_view; },
     .texture = TintTexture::white_hot,
     .grey_day = 1,
     .grey_night = 2,
     .alpha_day = 1,
     .alpha_night = 1.5f},
    {.tint = SensorTint::any_other_view,
     .applies = [](const SensorState&) { return true; },
     .texture = TintTexture::own_if_other,
     .grey_day = 0.6f,
     .grey_night = 0.2f,
     .alpha_day = 1,
     .alpha_night = 1},
}};

// Whole scene names, compared exactly. The two lists are independent: mission13 is a night level
// without night vision, while LO_mission27 is in the night-vision list but not in this one.
constexpr std::array<std::string_view, 4> night_levels = {"mission13", "mission14", "mission27", "mission28"};
constexpr std::array<std::string_view, 4> night_vision_levels = {"mission27", "LO_mission27", "mission28",
                                                                 "LO_mission28"};
// Values of the preference "vehicle" for which Texture_change does its work; with any other value
// it leaves the materials alone.
constexpr std::array<std::string_view, 7> sensor_aircraft = {"apache", "ka50",     "cobra", "kiowa",
                                                             "tiger",  "comanche", "v22"};

// The ambient light that reset() restores, and the starting point of the fade to night-vision
// green.
constexpr Color dark_ambient{0.13f, 0.13f, 0.13f, 1};
constexpr Color grey_sky{0.5f, 0.5f, 0.5f, 1};  // "_Tint" at 0.5 leaves the sky as it is
constexpr Color night_vision_ambient{0, 1, 0, 1};
constexpr Color night_vision_sky{0.1f, 0.6f, 0, 1};
constexpr Color night_vision_road{0.1f, 0.6f, 0, 1};
constexpr Color fixed_ambient{0.15f, 0.15f, 0.15f, 1};

constexpr std::string_view sky_tint = "_Tint";
constexpr std::string_view road_color = "Color";

// Exact, case-sensitive comparison of the whole name; a prefix or an empty name does not match.
template <std::size_t N>
bool one_of(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The object's renderer, with one warning when it has none.
engine::Renderer* renderer_of(const GameObject& object, bool& warned, const char* what) {
    if (auto* r = object.get_component<engine::Renderer>()) return r;
    if (!warned) engine::log::warning(object.describe(), ": no renderer; ", what);
    warned = true;
    return nullptr;
}

}  // namespace

// Uses one grey for red, green and blue. The values may exceed 1: white-hot at night gives (2, 2,
// 2, 1.5), and nothing is clamped here.
Color TintRow::color(bool night) const {
    const float grey = night ? grey_night : grey_day;
    return {grey, grey, grey, night ? alpha_night : alpha_day};
}

// The first matching row wins, so the order of the table is part of the logic: in the sensor view
// with both day TV and black-hot on, day TV is chosen. White-hot has no flag of its own; it is
// what remains of the sensor view after those two.
const TintRow& tint_row(const SensorState& state) {
    for (const TintRow& row : tint_rows)
        if (row.applies(state)) return row;
    // The last row accepts any state, so the loop has already returned; this line gives the
    // function a result on every path and relies on that row staying last.
    return tint_rows.back();
}

bool is_night_level(std::string_view scene) { return one_of(scene, night_levels); }
bool is_night_vision_level(std::string_view scene) { return one_of(scene, night_vision_levels); }
bool has_sensor_tint(std::string_view vehicle) { return one_of(vehicle, sensor_aircraft); }

// --- Texture_change --------------------------------------------------------------------------------

void Texture_change::on_create() {
    bool warned = false;
    renderer_ = renderer_of(game_object(), warned, "its look stays as it is");
    warned_ = warned;
    // Remembered before on_frame can swap in whiteTex; the own texture is what later brings the
    // normal look back.
    if (engine::Renderer* r = renderer_.get()) texture = r->material().main_texture();
    BHOT = engine::find("FLIR_BHOT");
    WHOT = engine::find("FLIR_WHOT");
    // Vehicle and scene are read once, at creation; a later change of the preference does not
    // reach this object.
    apache = has_sensor_tint(engine::Prefs::get_string("vehicle"));
    // Static, so one value is shared by all instances and by _GreenColorTex_Road. Setting it at
    // creation has it ready before this object's first on_frame.
    noc = is_night_level(engine::Scenes::active_name());
}

void Texture_change::on_frame() {
    // Without the indicator (absent, or switched off when this object was created) nothing changes.
    if (!apache || !BHOT) return;
    engine::Renderer* r = renderer_.get();
    if (!r) return;
    engine::Material& m = r->material();
    // The state is rebuilt from the flags each frame, so a change of view shows without any
    // notification. Black-hot is read from whether its indicator object is active in the
    // hierarchy.
    const TintRow& row = tint_row({.sensor_view = Flir_script::inFlir,
                                   .day_tv = DTV_script::dtvOn,
                                   .black_hot = BHOT->active_in_hierarchy()});
    switch (row.texture) {
        case TintTexture::own:
            m.set_main_texture(texture);
            break;
        case TintTexture::own_if_other:
            // Undoes whiteTex after the sensor view is left, and skips the call while the own
            // texture is already in place.
            if (m.main_texture() != texture) m.set_main_texture(texture);
            break;
        case TintTexture::unchanged:
            break;
        case TintTexture::white_hot:
            // Without whiteTex the current texture stays and one warning is logged; the white-hot
            // colour is still applied below.
            if (whiteTex) {
                m.set_main_texture(whiteTex);
            } else if (!warned_) {
                engine::log::warning(game_object().describe(),
                                     ": whiteTex not set; white-hot keeps the texture shown");
                warned_ = true;
            }
            break;
    }
    // Applied for every row, including the one that leaves the texture unchanged, since the looks
    // differ in colour as well.
    m.set_color(row.color(noc));
}

void Texture_change::describe(engine::ClassInfo<Texture_change>& c) {
    c.field("whiteTex", &Texture_change::whiteTex, {.doc = "the texture shown in white-hot"})
        .field("texture", &Texture_change::texture,
               {.doc = "taken from the material when the object is created"})
        .field("BHOT", &Texture_change::BHOT, {.doc = "found by name: \"FLIR_BHOT\""})
        .field("WHOT", &Texture_change::WHOT, {.doc = "found by name: \"FLIR_WHOT\""})
        .field("apache", &Texture_change::apache, {.doc = "set from the preference \"vehicle\""})
        .static_field("noc", &Texture_change::noc)
        .static_field("prepinac", &Texture_change::prepinac);
}
ENGINE_REGISTER(Texture_change);

// --- Texture_change_ambient ------------------------------------------------------------------------

engine::Material* Texture_change_ambient::sky() {
    // Returns null when the scene has no sky material, so callers must check. The warning is
    // logged once per object although this is asked for every frame.
    engine::Material* sky = engine::RenderSettings::skybox();
    if (!sky && !warned_) {
        engine::log::warning(game_object().describe(),
                             ": the scene has no sky material; only the ambient light changes");
        warned_ = true;
    }
    return sky;
}

// Puts light and sky back at once, without a fade; on_frame relies on this when the cockpit view
// ends.
void Texture_change_ambient::reset() {
    engine::RenderSettings::set_ambient_light(dark_ambient);
    if (engine::Material* s = sky()) s->set_color(sky_tint, grey_sky);
}

void Texture_change_ambient::on_create() {
    engine::RenderSettings::set_ambient_light(dark_ambient);
    Flir_script::stmivani = true;
}

// The scene name is compared once; after that on_frame reads the stored flag.
void Texture_change_ambient::on_first_frame() {
    stealthhawk_night = is_night_vision_level(engine::Scenes::active_name());
}

void Texture_change_ambient::on_frame() {
    // After a crash the light goes back to dark every frame before the branch below runs. In the
    // night-vision case it then moves just one step towards green, so the fade no longer builds
    // up.
    if (helicopter_script::crashedHelicopter) reset();
    if (stealthhawk_night || Flir_script::inCockpit) {
        // Starts from the current light, so the steps add up to a fade that slows as it nears
        // green. If changeTime were 2 and a frame took 0.02 s, each frame would cover 4 % of the
        // remaining difference. The sky's tint switches at once instead.
        engine::RenderSettings::set_ambient_light(Color::lerp(engine::RenderSettings::ambient_light(),
                                                              night_vision_ambient,
                                                              changeTime * engine::Time::delta_time()));
        if (engine::Material* s = sky()) s->set_color(sky_tint, night_vision_sky);
    } else {
        reset();
    }
}

void Texture_change_ambient::describe(engine::ClassInfo<Texture_change_ambient>& c) {
    c.field("stealthhawk_night", &Texture_change_ambient::stealthhawk_night,
            {.doc = "set before the first frame from the scene's name"})
        .static_field("changeTime", &Texture_change_ambient::changeTime);
}
ENGINE_REGISTER(Texture_change_ambient);

// --- _GreenColorTex_Road ---------------------------------------------------------------------------

void _GreenColorTex_Road::on_first_frame() {
    renderer_ = renderer_of(game_object(), warned_, "no night-vision road");
    // Taken before the first on_frame can overwrite it, because it is the colour restored outside
    // the cockpit.
    if (engine::Renderer* r = renderer_.get()) color = r->material().get_color(road_color);
}

void _GreenColorTex_Road::on_frame() {
    // Set by Texture_change, not by this class; on a level not marked as night the road's material
    // is left untouched.
    if (!Texture_change::noc) return;
    engine::Renderer* r = renderer_.get();
    if (!r) return;
    // Written every frame, so entering and leaving the cockpit both take effect without
    // remembering the previous view.
    r->material().set_color(road_color, Flir_script::inCockpit ? night_vision_road : color);
}

void _GreenColorTex_Road::describe(engine::ClassInfo<_GreenColorTex_Road>& c) {
    c.field("color", &_GreenColorTex_Road::color,
            {.doc = "taken from the material's \"Color\" before the first frame"});
}
ENGINE_REGISTER(_GreenColorTex_Road);

void _GreenColorTex::describe(engine::ClassInfo<_GreenColorTex>& c) {
    c.field("color", &_GreenColorTex::color);
}
ENGINE_REGISTER(_GreenColorTex);

// --- water_switch ----------------------------------------------------------------------------------

void water_switch::show(bool thermal) {
    GameObject* smart = SmartWater.get();
    GameObject* flir = FlirWater.get();
    if ((!smart || !flir) && !warned_) {
        engine::log::warning(game_object().describe(), ": ", smart ? "FlirWater" : "SmartWater",
                             " not set; that surface is left as it is");
        warned_ = true;
    }
    if (smart) smart->set_active(!thermal);
    if (flir) flir->set_active(thermal);
}

// Starts with the normal water whatever state the scene was saved in; on_frame then follows the
// sensor flag.
void water_switch::on_first_frame() { show(false); }

void water_switch::on_frame() { show(Flir_script::inFlir); }

void water_switch::describe(engine::ClassInfo<water_switch>& c) {
    c.field("SmartWater", &water_switch::SmartWater, {.doc = "the water outside the sensor view"})
        .field("FlirWater", &water_switch::FlirWater, {.doc = "the water in the sensor view"});
}
ENGINE_REGISTER(water_switch);

// --- ambient_reset ---------------------------------------------------------------------------------

void ambient_reset::on_first_frame() { engine::RenderSettings::set_ambient_light(fixed_ambient); }

// Repeated every frame so that a change made elsewhere to the ambient light does not last.
void ambient_reset::on_frame() { engine::RenderSettings::set_ambient_light(fixed_ambient); }

void ambient_reset::describe(engine::ClassInfo<ambient_reset>&) {}
ENGINE_REGISTER(ambient_reset);

// --- Sun_rotate ------------------------------------------------------------------------------------

void Sun_rotate::on_first_frame() { player_helicopter = engine::find("player_Helicopter"); }

void Sun_rotate::on_frame() {
    const GameObject* heli = player_helicopter.get();
    if (!heli) {
        if (!warned_)
            engine::log::warning(game_object().describe(), ": no \"player_Helicopter\"; the sun stays put");
        warned_ = true;
        return;
    }
    engine::Quaternion q = transform().rotation();
    // This is the quaternion's y component, not an angle: a helicopter turned 90 degrees about the
    // vertical axis has y = 0.707, so the sun gets -0.707. The components x, z and w keep their
    // values.
    q.y = -heli->transform().rotation().y;
    transform().set_rotation(q);
}

void Sun_rotate::describe(engine::ClassInfo<Sun_rotate>& c) {
    c.field("player_helicopter", &Sun_rotate::player_helicopter,
            {.doc = "found by name: \"player_Helicopter\""});
}
ENGINE_REGISTER(Sun_rotate);

}  // namespace KORVA
