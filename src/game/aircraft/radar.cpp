/*
 * Draws two immediate-mode overlays and reads the radar's blip list from content. Radar_new works
 * wholly inside its GUI call: it places the disc, stores the disc's centre, then turns each tagged
 * object's world position into a pixel offset from that centre. FreeFlight_waypoint splits the
 * work: its frame call projects the pad through the camera of the current view, and its GUI call
 * draws at the stored screen position. The JSON loader for radar entries stands first because the
 * field registration of Radar_new needs it.
 */
#include "game/aircraft/radar.h"

#include <cmath>

#include "engine/core/json_source.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"

namespace engine {

// Content: {"OnRadar": "texture name", "TagName": "Enemy"}, both optional.
template <>
struct FieldTraits<KORVA::Radar_new::RComp> : ScalarTraceTraits<KORVA::Radar_new::RComp> {
    static std::string_view type_name() { return "radar entry"; }
    // Fills a local entry and copies it to `out` only when every key has loaded, so a bad entry
    // leaves the caller's value untouched. Keys that are absent keep the defaults of RComp.
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     KORVA::Radar_new::RComp& out) {
        if (!v.is_object()) {
            ctx.error(path, "expected a radar entry object {\"OnRadar\": texture, \"TagName\": tag}, found " +
                                json_type_name(v));
            return false;
        }
        KORVA::Radar_new::RComp entry;
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            const std::string at = content::json_path_key(path, key);
            if (key == "OnRadar") {
                // `&=` does not short-circuit, and the loop runs on after a failure, so one pass
                // reports the errors of all keys.
                ok &= FieldTraits<TextureRef>::load(value, ctx, at, entry.OnRadar);
            } else if (key == "TagName") {
                ok &= FieldTraits<std::string>::load(value, ctx, at, entry.TagName);
            } else {
                ctx.error(at, "unknown radar entry key \"" + key + "\" (keys: OnRadar, TagName)");
                ok = false;
            }
        }
        if (ok) out = entry;
        return ok;
    }
    static std::string format(const KORVA::Radar_new::RComp& e) {
        return "{" + e.TagName + ": " + std::string(e.OnRadar ? e.OnRadar.name() : "none") + "}";
    }
};

}  // namespace engine

namespace KORVA {

namespace {

// The game's own degree constants, so blips land where they always have.
constexpr float deg_per_rad = 57.2958f;
constexpr float rad_per_deg = 0.0174533f;
constexpr float blip_side = 3;
constexpr float marker_side = 30;

}  // namespace

// --- Radar_new -------------------------------------------------------------------------------------

bool Radar_new::blip_corner(engine::Vector3 object, engine::Vector2& corner) const {
    // With the centre at the origin, heading 0 and mapScale 0.3, an object at (0, 0, 100) gives
    // atan2(0, -100) = 180, then 180 - 270 = -90 degrees: cosine 0, sine -1, so 15 pixels straight
    // up, as GUI y grows downward. An object at (100, 0, 0) gives -360 degrees and lands 15 pixels
    // to the right. Subtracting the heading keeps whatever lies ahead of the centre object at the
    // top.
    const engine::Vector3 centre = centerObject->position();
    // A distance in three dimensions: a height difference counts both for the range limit and for
    // how far out the blip lies.
    const float d = engine::Vector3::distance(centre, object);
    if (d > maxDist) return false;
    const float a = (std::atan2(centre.x - object.x, centre.z - object.z) * deg_per_rad - 270 -
                     centerObject->euler_angles().y) *
                    rad_per_deg;
    corner = {mapCenter.x + d * std::cos(a) * mapScale * 0.5f,
              mapCenter.y + d * std::sin(a) * mapScale * 0.5f};
    return true;
}

void Radar_new::on_first_frame() {
    if (Flir_camera) Flir_camera->set_active(false);
    // Changes the field itself, 150 to 300 for instance, so it must run once per object; on_gui
    // derives the whole layout from the result.
    if (engine::Screen::width() > 2000) RadarSize *= 2;
}

void Radar_new::on_gui() {
    if (Flir_camera && Flir_camera->active_in_hierarchy()) return;
    // The test is for exactly 1, so slow motion hides the radar just as a pause does. centerObject
    // is tested here because blip_corner dereferences it.
    if (engine::Time::time_scale() != 1 || !centerObject) return;

    const float w = static_cast<float>(engine::Screen::width());
    // At 1920 x 1080 with RadarSize 150 the fifth is 216: the square starts at (1620, 66) and its
    // centre is (1695, 141).
    const float fifth = static_cast<float>(engine::Screen::height() / 5);
    const float r = RadarSize;
    if (radarBG) engine::Gui::draw_texture({w - 2 * r, fifth - r, r, r}, radarBG);
    // Must be set before the loop, since blip_corner measures from it.
    mapCenter = {w - 1.5f * r, fifth - 0.5f * r};

    for (const RComp& entry : RadaObjects) {
        // An entry without a texture is dropped before the tag search, which runs again for each
        // remaining entry at every GUI call.
        if (!entry.OnRadar) continue;
        for (engine::GameObject* object : engine::find_all_with_tag(entry.TagName)) {
            engine::Vector2 corner;
            if (blip_corner(object->transform().position(), corner))
                engine::Gui::draw_texture({corner.x, corner.y, blip_side, blip_side}, entry.OnRadar);
        }
    }
}

void Radar_new::describe(engine::ClassInfo<Radar_new>& c) {
    c.field("Flir_camera", &Radar_new::Flir_camera)
        .field("radarBG", &Radar_new::radarBG)
        .field("centerObject", &Radar_new::centerObject)
        .field("mapScale", &Radar_new::mapScale, {.min = 0})
        .field("RadarSize", &Radar_new::RadarSize, {.unit = "px", .min = 0})
        .field("maxDist", &Radar_new::maxDist, {.unit = "m", .min = 0})
        .field("RadaObjects", &Radar_new::RadaObjects)
        .field("mapCenter", &Radar_new::mapCenter, {.unit = "px"});
}
ENGINE_REGISTER(Radar_new);

// --- FreeFlight_waypoint ---------------------------------------------------------------------------

void FreeFlight_waypoint::on_create() {
    // Static, so the count of an earlier level would otherwise carry over.
    waypoint_nr = 1;
    // A camera assigned in the content wins over the lookup by name.
    if (CockpitCamera) return;
    if (engine::GameObject* cockpit = engine::find("Cockpit_camera"))
        CockpitCamera = cockpit->get_component<engine::Camera>();
}

void FreeFlight_waypoint::on_first_frame() {
    if (!CockpitCamera)
        engine::log::warning(game_object().describe(),
                             ": no camera on an object \"Cockpit_camera\"; the marker does not show in the "
                             "cockpit view");
    if (engine::GameObject* pad = engine::find("Refuel"))
        target = &pad->transform();
    else
        engine::log::warning(game_object().describe(), ": no object \"Refuel\"; the marker does not show");
}

void FreeFlight_waypoint::on_frame() {
    if (!target) return;
    // Only through a camera that is on: the main camera is null while none is switched on.
    engine::Camera* camera = nullptr;
    if (Flir_script::inThird)
        camera = engine::Camera::main();
    else if (Flir_script::inCockpit && CockpitCamera && CockpitCamera->is_active_and_enabled())
        camera = CockpitCamera.get();
    if (camera) screenPos = camera->world_to_screen_point(target->position());
}

void FreeFlight_waypoint::on_gui() {
    // A pause hides the marker in the outside view but not in the cockpit view.
    const bool view = (Flir_script::inThird && !Pause_script::pauseValue) || Flir_script::inCockpit;
    if (!view || !target || !aTexture) return;
    // z is the depth: a point behind the camera can still project to plausible x and y values, so
    // without this test the marker would also appear when facing away from the pad.
    if (screenPos.x <= 0 || screenPos.y <= 0 || screenPos.z <= 0 || HUD_color::hudColor != 1) return;
    // Screen y counts from the bottom and GUI y from the top: height 1080, y 700 and offset 20
    // give 360.
    const float top =
        static_cast<float>(engine::Screen::height()) - screenPos.y - static_cast<float>(yOffset);
    engine::Gui::draw_texture({screenPos.x, top, marker_side, marker_side}, aTexture,
                              engine::ScaleMode::scale_to_fit, true);
}

void FreeFlight_waypoint::describe(engine::ClassInfo<FreeFlight_waypoint>& c) {
    c.field("target", &FreeFlight_waypoint::target)
        .field("aTexture", &FreeFlight_waypoint::aTexture)
        .field("CockpitCamera", &FreeFlight_waypoint::CockpitCamera)
        .field("screenPos", &FreeFlight_waypoint::screenPos, {.unit = "px"})
        .field("yOffset", &FreeFlight_waypoint::yOffset, {.unit = "px"})
        .static_field("waypoint_nr", &FreeFlight_waypoint::waypoint_nr);
}
ENGINE_REGISTER(FreeFlight_waypoint);

}  // namespace KORVA
