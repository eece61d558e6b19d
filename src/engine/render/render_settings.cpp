/*
 * Forwards static getters and setters to the RenderSettingsState held by the current render
 * service. The same state is filled by a scene's SceneRenderSettings when it activates, so the
 * last writer wins, whether that is game code or a component. Nothing is cached here: each call
 * looks the service up again and so follows a change of world.
 */
#include "engine/render/render_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

namespace {
// Without a world (tools, early start-up) the settings read their defaults and changes go nowhere.
RenderSettingsState& state() {
    if (RenderService* r = RenderService::current()) return r->settings();
    static RenderSettingsState detached;
    // Reset on each call, so a write through the previous reference is gone before the next read:
    // without a service, set_fog_density(0.5f) followed by fog_density() still gives the default.
    detached = RenderSettingsState();
    return detached;
}
}  // namespace

Color RenderSettings::ambient_light() { return state().ambient_light; }
void RenderSettings::set_ambient_light(Color c) { state().ambient_light = c; }
float RenderSettings::ambient_intensity() { return state().ambient_intensity; }
void RenderSettings::set_ambient_intensity(float i) { state().ambient_intensity = i; }
bool RenderSettings::fog() { return state().fog; }
void RenderSettings::set_fog(bool on) { state().fog = on; }
Color RenderSettings::fog_color() { return state().fog_color; }
void RenderSettings::set_fog_color(Color c) { state().fog_color = c; }
FogMode RenderSettings::fog_mode() { return state().fog_mode; }
void RenderSettings::set_fog_mode(FogMode m) { state().fog_mode = m; }
float RenderSettings::fog_density() { return state().fog_density; }
void RenderSettings::set_fog_density(float d) { state().fog_density = d; }
float RenderSettings::fog_start_distance() { return state().fog_start_distance; }
void RenderSettings::set_fog_start_distance(float d) { state().fog_start_distance = d; }
float RenderSettings::fog_end_distance() { return state().fog_end_distance; }
void RenderSettings::set_fog_end_distance(float d) { state().fog_end_distance = d; }
// The settings keep ownership; hold the pointer no longer than the material is known to stay set
// or shared elsewhere.
Material* RenderSettings::skybox() { return state().skybox.get(); }
void RenderSettings::set_skybox(std::shared_ptr<Material> material) { state().skybox = std::move(material); }

int QualitySettings::anti_aliasing() {
    RenderService* r = RenderService::current();
    return r ? r->anti_aliasing() : 0;
}
void QualitySettings::set_anti_aliasing(int samples) {
    if (RenderService* r = RenderService::current()) r->set_anti_aliasing(samples);
}

// Copies the whole component over the live state, replacing values set earlier from code. Later
// changes to these fields reach the service only at another activation.
void SceneRenderSettings::on_activated() {
    RenderService* r = game_object().world().service<RenderService>();
    if (!r) return;
    RenderSettingsState& s = r->settings();
    s.ambient_light = ambient_light_;
    s.ambient_intensity = ambient_intensity_;
    s.fog = fog_;
    s.fog_color = fog_color_;
    s.fog_mode = fog_mode_;
    s.fog_density = fog_density_;
    s.fog_start_distance = fog_start_;
    s.fog_end_distance = fog_end_;
    // Assigned even when the result is null, so a previous sky does not linger.
    s.skybox = material_of(skybox_);
    // Must follow the skybox assignment, since the tint goes to the new material. One without
    // "_Tint" is left alone.
    if (s.skybox && s.skybox->has_property("_Tint")) s.skybox->set_color("_Tint", sky_tint_);
}

void SceneRenderSettings::describe(ClassInfo<SceneRenderSettings>& c) {
    c.field("ambient_light", &SceneRenderSettings::ambient_light_)
        .field("ambient_intensity", &SceneRenderSettings::ambient_intensity_, {.min = 0})
        .field("fog", &SceneRenderSettings::fog_)
        .field("fog_color", &SceneRenderSettings::fog_color_)
        .field("fog_mode", &SceneRenderSettings::fog_mode_)
        .field("fog_density", &SceneRenderSettings::fog_density_, {.min = 0})
        .field("fog_start_distance", &SceneRenderSettings::fog_start_, {.unit = "m", .min = 0})
        .field("fog_end_distance", &SceneRenderSettings::fog_end_, {.unit = "m", .min = 0})
        .field("skybox", &SceneRenderSettings::skybox_, {.doc = "the sky material"})
        .field("sky_tint", &SceneRenderSettings::sky_tint_,
               {.doc = "the sky material's \"_Tint\" when the scene starts (0.5 grey: the sky as drawn)"})
        .validate([](const SceneRenderSettings& s) -> std::string {
            // Only linear fog is checked. A start of 300 with an end of 300 passes; 301 with 300
            // is reported.
            if (s.fog_mode_ == FogMode::linear && s.fog_start_ > s.fog_end_)
                return "linear fog starts beyond its end (fog_start_distance > fog_end_distance)";
            return "";
        });
}

}  // namespace engine
