// Water and ground effects: rotor spray over the river, rotor-wash dust, the switch to the underwater
// look once the aircraft touches the sea, a sea surface solid only for a boat-carried helicopter,
// animated shore waves and a full-screen refraction pass.
//
// Statics owned here: Sand_Effect.bez_nakladu (no slung load: dust is made only while it holds; the
// boat zones clear it from the first hook on, and nothing here sets it back) and
// more_collider.underwater (the aircraft has touched the sea; cleared only when a more_collider is
// created, so the underwater look lasts for the rest of the level).
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

// Rotor spray: on the aircraft's trigger volume that meets the river.
class waterEffect_script : public engine::Behaviour {
  public:
    engine::TemplateRef waterEffect;  // the spray

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<waterEffect_script>& c);

  private:
    bool warned_ = false;
};

// Rotor-wash dust, on the aircraft.
class Sand_Effect : public engine::Behaviour {
  public:
    static inline bool bez_nakladu = true;  // no slung load

    engine::TemplateRef sandEffect;  // the dust puff
    engine::RaycastHit groundHit;    // the last ground ray
    bool ignore = false;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Sand_Effect>& c);

  private:
    bool cast_down();
    bool warned_ = false;
};

// On the sea surface: the aircraft touching it switches on the underwater look.
class more_collider : public engine::Behaviour {
  public:
    static inline bool underwater = false;
    static inline bool water_landing = false;
    static inline bool landed = false;

    engine::Ref<engine::GameObject> player;             // the aircraft's body collider, "Collider"
    engine::Ref<engine::GameObject> achievement_audio;  // "_Achievements"

    void on_create() override;
    void on_contact_begin(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<more_collider>& c);
};

// A water surface that carries `boat_chopper` but lets `player` through.
class more_hladina_boat : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> boat_chopper;
    engine::Ref<engine::GameObject> player;

    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<more_hladina_boat>& c);

  private:
    bool warned_ = false;
};

struct UnderwaterObjects {
    engine::Ref<engine::GameObject> mainCamera;
    engine::TemplateRef bubble;  // carries a WaterBubbles
    std::vector<engine::Ref<engine::GameObject>> waterPlanes;
    bool useSquaredPlanes = false;
};

struct BubbleSpawnCriteria {
    int minBubbleCount = 20;
    int maxBubbleCount = 40;
    float maxSpawnDistance = 1;
    float averageUpdrift = 3;
    float baseScale = 0.06f;
    float avgScaleSummand = 0.15f;
    float minSpawnTimer = 0.005f;  // the opening burst's rhythm
    float maxSpawnTimer = 0.03f;
    float minSpawnTimerL = 0.1f;  // the steady rhythm
    float maxSpawnTimerL = 0.5f;
};

// The underwater look: fog, its own sound and rising bubbles while more_collider.underwater holds.
class Underwater_script : public engine::Behaviour {
  public:
    UnderwaterObjects gameObjects;
    BubbleSpawnCriteria bubbleSpawnCriteria;
    float fogDensity = 0.1f;
    engine::Color fogColor{0.1f, 0.3f, 0.4f, 1};
    float default_fogDensity = 0;
    engine::Color default_fogColor;
    engine::Ref<engine::AudioSource> audioUnderwater;
    bool ponoren = false;  // submerged: fog and sound applied
    float t = 0;
    float t2 = 0;  // seconds under water
    float bubbleSpawnTimer = 0;
    // The opening burst: while bubbleCount < maxBubbleCount bubbles come at the fast rhythm. Off (0)
    // unless the level asks for one.
    int bubbleCount = 0;
    int maxBubbleCount = 0;
    int activePlane = 0;  // which of waterPlanes gives the water level
    int lastActivePlane = 100;
    engine::Ref<engine::WaterBubbles> bubbleBehaviour;

    void on_first_frame() override;
    void on_frame() override;

    // The height of waterPlanes[activePlane]; false when there is no such live surface.
    bool water_level(float& y) const;

    static void describe(engine::ClassInfo<Underwater_script>& c);

  private:
    void fog_step();
    void bubble_step();
    bool warned_ = false;
};

// Shore waves: slides, scales and scrolls one material of its renderer in a slow triangle cycle.
class WaveAnimation : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> siblings;  // their renderers follow this one's
    int index = 0;
    float offset = 0;
    float slideMin = -0.1f;
    float slideMax = 0.4f;
    float slideSpeed = 0.5f;
    float slideSharpness = 1;
    float scaleMin = 1;
    float scaleMax = 0.4f;
    float scaleSpeed = 0.5f;  // drives both cycles
    float scaleSharpness = 0.5f;
    float fadeSpeed = 0;
    engine::Vector3 baseScroll{0.1f, 0, 0.3547f};
    float baseRotation = 0;
    engine::Vector3 baseScale{10, 10, 10};
    engine::Material* theMaterial = nullptr;

    float slide = 0;
    float slideInertia = 0;
    float scale = 0;
    float scaleInertia = 0;
    engine::Vector3 basePos;
    engine::Vector2 texScale{1, 1};
    float lastSlide = 0;
    float fade = 1;
    engine::Color color;
    engine::Color fadeColor;
    engine::Ref<WaveAnimation> original;  // the first wave of a family

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<WaveAnimation>& c);

  private:
    void hardware_check();
};

// 1 - |(t mod 2) - 1|: a triangle between 0 and 1 of period 2.
float wave_triangle(float t);

// A full-screen pass on a camera's image; switches itself off where full-screen passes are not
// supported.
class ImageEffectBase : public engine::Behaviour {
  public:
    engine::MaterialRef material;

    void on_first_frame() override;

    static void describe(engine::ClassInfo<ImageEffectBase>& c);
};

// The camera's finished image drawn again through the refraction material.
class ImageRefractionEffect : public ImageEffectBase {
  public:
    void on_camera_image() override;

    static void describe(engine::ClassInfo<ImageRefractionEffect>& c);
};

}  // namespace KORVA

namespace engine {

// Content: {"mainCamera": "main_Camera", "bubble": "bubble", "waterPlanes": ["Sea"],
// "useSquaredPlanes": false}, every key optional.
template <>
struct FieldTraits<KORVA::UnderwaterObjects> : ScalarTraceTraits<KORVA::UnderwaterObjects> {
    static std::string_view type_name() { return "underwater objects"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     KORVA::UnderwaterObjects& out);
    static std::string format(const KORVA::UnderwaterObjects& o);
    static void remap(KORVA::UnderwaterObjects& o, const RefRemap& map);
};

// Content: an object of the criteria's names (minBubbleCount, ..., maxSpawnTimerL), every key
// optional.
template <>
struct FieldTraits<KORVA::BubbleSpawnCriteria> : ScalarTraceTraits<KORVA::BubbleSpawnCriteria> {
    static std::string_view type_name() { return "bubble spawn criteria"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     KORVA::BubbleSpawnCriteria& out);
    static std::string format(const KORVA::BubbleSpawnCriteria& b);
};

}  // namespace engine
