// Scene-wide render settings (ambient light, fog, sky material) and the quality setting, through
// static facades over the current world's render service:
//
//   engine::RenderSettings::set_ambient_light({0.13f, 0.13f, 0.13f, 1});
//   engine::RenderSettings::skybox()->set_color("_Tint", {0.1f, 0.6f, 0, 1});
//   engine::QualitySettings::set_anti_aliasing(0);
//
// A scene declares its own settings with a "RenderSettings" component on any object; unloading a
// scene puts the defaults of RenderSettingsState back. The quality setting outlives scenes. The sky
// material is a shared asset: a scene that names one starts its "_Tint" at the scene's `sky_tint`,
// so a tint changed at run time in one level does not carry into the next.
#pragma once

#include <memory>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/render_service.h"

namespace engine {

template <>
struct EnumNames<FogMode> {
    static constexpr std::pair<std::string_view, FogMode> values[] = {
        {"linear", FogMode::linear},
        {"exponential", FogMode::exponential},
        {"exponential_squared", FogMode::exponential_squared}};
};

struct RenderSettings {
    static Color ambient_light();
    static void set_ambient_light(Color c);
    static float ambient_intensity();
    static void set_ambient_intensity(float i);
    static bool fog();
    static void set_fog(bool on);
    static Color fog_color();
    static void set_fog_color(Color c);
    static FogMode fog_mode();
    static void set_fog_mode(FogMode m);
    static float fog_density();
    static void set_fog_density(float d);
    static float fog_start_distance();
    static void set_fog_start_distance(float d);
    static float fog_end_distance();
    static void set_fog_end_distance(float d);
    // The sky material (shared: its changes last until it is loaded again); nullptr when none.
    static Material* skybox();
    static void set_skybox(std::shared_ptr<Material> material);
};

struct QualitySettings {
    // Anti-aliasing samples: 0, 2, 4 or 8.
    static int anti_aliasing();
    static void set_anti_aliasing(int samples);
};

// A scene's render settings, applied when its object enters the live hierarchy.
class SceneRenderSettings final : public Component {
  public:
    std::string_view type_name() const override { return "RenderSettings"; }
    static void describe(ClassInfo<SceneRenderSettings>& c);

  protected:
    void on_activated() override;

  private:
    Color ambient_light_{0.2f, 0.2f, 0.2f, 1.0f};
    float ambient_intensity_ = 1;
    bool fog_ = false;
    Color fog_color_{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fog_mode_ = FogMode::exponential_squared;
    float fog_density_ = 0.01f;
    float fog_start_ = 0;
    float fog_end_ = 300;
    MaterialRef skybox_;
    Color sky_tint_{0.5f, 0.5f, 0.5f, 1.0f};  // 0.5 grey leaves the sky as drawn
};

}  // namespace engine
