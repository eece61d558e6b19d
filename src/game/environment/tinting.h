// Sensor-view and night tinting: world objects change texture and colour in the thermal sensor view
// (white-hot, black-hot, day TV) and darken on night levels; the scene's ambient light and sky turn
// green in the cockpit at night (night vision) and fall back to dark grey otherwise; a road material
// turns green in the cockpit at night; the water surface swaps for its thermal twin in the sensor
// view; one scene keeps a fixed dim ambient light; a sun object turns against the aircraft's heading.
//
// All of them poll every frame: the view flags (Flir_script), the crash flag, day TV
// (DTV_script.dtvOn), the preference "vehicle" and the loaded scene's name. The ambient light and the
// sky's "_Tint" are scene-wide: where Texture_change_ambient and ambient_reset share a scene, the
// later one in the frame wins.
//
// Statics owned here: Texture_change.noc (the level is a night level; recomputed whenever a
// Texture_change is created and kept into later scenes until then; the view button reads it),
// Texture_change.prepinac (nothing reads it) and Texture_change_ambient.changeTime (the ambient
// blend's rate per second).
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// The world's looks through the sensor, one row each (first match wins).
enum class SensorTint { day_tv, black_hot, white_hot, any_other_view };

// What the row's look gets from the view flags.
struct SensorState {
    bool sensor_view = false;  // Flir_script.inFlir
    bool day_tv = false;       // DTV_script.dtvOn
    bool black_hot = false;    // "FLIR_BHOT" is active
};

enum class TintTexture {
    own,           // the object's own texture
    own_if_other,  // the object's own texture, written only when another is shown
    unchanged,     // whatever the last look left
    white_hot,     // Texture_change.whiteTex
};

// One look: the main texture, and the material colour (r = g = b) by day and at night.
struct TintRow {
    SensorTint tint;
    bool (*applies)(const SensorState&);
    TintTexture texture;
    float grey_day, grey_night;
    float alpha_day, alpha_night;

    engine::Color color(bool night) const;
};

// The row that applies to the state.
const TintRow& tint_row(const SensorState& state);

// Night levels darken the world objects (the "LO_" twins count as day).
bool is_night_level(std::string_view scene);
// Night-vision levels keep the ambient light and sky green in every view ("LO_" twins included).
bool is_night_vision_level(std::string_view scene);
// Aircraft whose world objects follow the sensor view.
bool has_sensor_tint(std::string_view vehicle);

// On each world object that changes in the sensor view.
class Texture_change : public engine::Behaviour {
  public:
    static inline bool noc = false;  // night level
    static inline bool prepinac = false;

    engine::Ref<engine::GameObject> BHOT;  // "FLIR_BHOT": active while the sensor shows black-hot
    engine::Ref<engine::GameObject> WHOT;  // "FLIR_WHOT"
    engine::TextureRef texture;            // the object's own main texture, taken when it is created
    engine::TextureRef whiteTex;           // shown in white-hot
    bool apache = false;                   // the chosen aircraft has the sensor

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Texture_change>& c);

  private:
    engine::Ref<engine::Renderer> renderer_;
    bool warned_ = false;
};

// The scene's ambient light and sky: green in the cockpit at night-vision levels, dark grey otherwise.
class Texture_change_ambient : public engine::Behaviour {
  public:
    static inline float changeTime = 1;  // ambient blend rate per second

    bool stealthhawk_night = false;  // a night-vision level: green in every view

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Texture_change_ambient>& c);

  private:
    void reset();
    engine::Material* sky();
    bool warned_ = false;
};

// A road material green in the cockpit on night levels.
class _GreenColorTex_Road : public engine::Behaviour {
  public:
    engine::Color color;  // the material's "Color" before the first frame

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<_GreenColorTex_Road>& c);

  private:
    engine::Ref<engine::Renderer> renderer_;
    bool warned_ = false;
};

// An older road tint that no longer changes anything.
class _GreenColorTex : public engine::Behaviour {
  public:
    engine::Color color;

    static void describe(engine::ClassInfo<_GreenColorTex>& c);
};

// The water surface in the sensor view is its thermal twin.
class water_switch : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> SmartWater;  // the normal water
    engine::Ref<engine::GameObject> FlirWater;   // its thermal twin

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<water_switch>& c);

  private:
    void show(bool thermal);
    bool warned_ = false;
};

// A fixed dim ambient light for its scene.
class ambient_reset : public engine::Behaviour {
  public:
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<ambient_reset>& c);
};

// A sun that turns against the aircraft's heading.
class Sun_rotate : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player_helicopter;  // "player_Helicopter"

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Sun_rotate>& c);

  private:
    bool warned_ = false;
};

}  // namespace KORVA
