/*
 * Drives the effects of water and ground on the aircraft: river spray, rotor-wash dust, water
 * contact, underwater fog and bubbles, an animated wave material and a full-screen refraction
 * pass. Most behaviours here work alone; the link to know is more_collider::underwater, which
 * collision callbacks set and Underwater_script polls every frame before it starts fog, sound and
 * bubbles. Underwater_script must see the scene's fog on its first frame, because it later
 * compares against that saved value. The engine namespace at the end loads, formats and remaps the
 * two records held by Underwater_script, and replaces a record only when all its keys load without
 * error.
 */
#include "game/environment/water.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_source.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"

namespace KORVA {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float spray_rotor = 0.3f;    // the rotor must be turning fast enough to lift water
constexpr float dust_propeller = 150;  // degrees per second of visual rotor spin
constexpr float dust_height = 10;      // metres from the ray's start to the ground
constexpr float bubble_drop = 0.4f;    // bubbles start a little below the behaviour's object
// Fraction of the average updrift by which a bubble may differ either way: an average of 2 gives
// 0.5 to 3.5.
constexpr float updrift_spread = 0.75f;

// Unit length, so hit distances along it are in metres and adding it once to a position moves that
// position one metre down.
const Vector3 down{0, -1, 0};

// Exact match against the list; an empty list matches nothing.
bool is_named(const GameObject& o, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (o.name() == n) return true;
    return false;
}

}  // namespace

// --- waterEffect_script ----------------------------------------------------------------------------

void waterEffect_script::on_trigger_enter(engine::Collider& other) {
    // Rotor speed is looked at only on entry, so a rotor that speeds up while already inside the
    // river makes no spray until it enters again.
    if (other.game_object().name() != "River02" || !(helicopter_script::rotor_Velocity > spray_rotor)) return;
    if (!waterEffect) {
        if (!warned_) engine::log::warning(game_object().describe(), ": waterEffect not set; no river spray");
        // Latched so that a missing template logs one line per behaviour instead of one per entry;
        // the other warned_ flags here work the same way.
        warned_ = true;
        return;
    }
    engine::instantiate(waterEffect, transform().position(), transform().rotation());
}

// The spray is looked up by name because on_trigger_enter keeps no reference to it. Leaving the
// river without any spray in the scene does nothing.
void waterEffect_script::on_trigger_exit(engine::Collider& other) {
    if (other.game_object().name() != "River02") return;
    if (GameObject* spray = engine::find("waterEffect")) engine::destroy(*spray);
}

void waterEffect_script::describe(engine::ClassInfo<waterEffect_script>& c) {
    c.field("waterEffect", &waterEffect_script::waterEffect, {.doc = "the spray made over \"River02\""});
}
ENGINE_REGISTER(waterEffect_script);

// --- Sand_Effect -----------------------------------------------------------------------------------

// Every layer, but solid colliders only: a trigger volume under the aircraft (the pad's, a zone's)
// is no ground, and a puff on its top would hang in the air.
bool Sand_Effect::cast_down() {
    // The ray starts one metre below the object, so groundHit.distance is one metre less than the
    // object's own height: 10.5 m above the ground reads as 9.5.
    const std::vector<engine::RaycastHit> hits = engine::Physics::raycast_all(
        engine::Ray{transform().position() + down, down}, engine::mathf::infinity, ~0u);
    const engine::RaycastHit* nearest = nullptr;
    // The hits are not taken to be sorted, so the scan keeps the smallest distance. With a trigger
    // at 3 m and solid colliders at 7 m and 5 m, the one at 5 m is chosen.
    for (const engine::RaycastHit& h : hits)
        if (h.collider && !h.collider->is_trigger() && (!nearest || h.distance < nearest->distance))
            nearest = &h;
    if (!nearest) return false;
    // Copied by value because nearest points into the local hits vector. On a miss this line is
    // not reached and groundHit keeps its earlier contents.
    groundHit = *nearest;
    return true;
}

// Primes groundHit before the first frame; a miss here just leaves it as it was.
void Sand_Effect::on_create() {
    ignore = false;
    cast_down();
}

void Sand_Effect::on_frame() {
    if (Pause_script::pauseValue || !bez_nakladu) return;
    // A miss leaves no ground under the rotor, so no dust.
    const bool ground = cast_down();
    // The ground result has to be tested before groundHit.distance is trusted, since after a miss
    // that distance belongs to an older cast. The limits are strict: exactly 150 degrees per
    // second or exactly 10 m gives no dust. One puff is made in each frame that passes.
    if (ground && Flir_script::inThird && Rotor_Destruction_Script::propellerSpeed > dust_propeller &&
        groundHit.distance < dust_height && !helicopter_script::crashedHelicopter) {
        if (sandEffect) {
            engine::instantiate(sandEffect, groundHit.point, transform().rotation());
        } else if (!warned_) {
            engine::log::warning(game_object().describe(), ": sandEffect not set; no rotor-wash dust");
            warned_ = true;
        }
    }
    // Done whether or not dust was made. Between frames the point is therefore this object's
    // position, not the ground, while the distance and collider still come from the last hit.
    groundHit.point = transform().position();
}

void Sand_Effect::describe(engine::ClassInfo<Sand_Effect>& c) {
    c.field("sandEffect", &Sand_Effect::sandEffect,
            {.doc = "the dust puff made where the rotor wash meets the ground"})
        .field("ignore", &Sand_Effect::ignore)
        .static_field("bez_nakladu", &Sand_Effect::bez_nakladu);
}
ENGINE_REGISTER(Sand_Effect);

// --- more_collider ---------------------------------------------------------------------------------

void more_collider::on_create() {
    // These flags are static and outlive the scene, so a new surface has to clear them or the next
    // level would begin with the aircraft already underwater.
    underwater = false;
    landed = false;
    player = engine::find("Collider");
    // Any nonzero preference counts as yes. A contact can later raise the flag in memory, but the
    // preference itself is not written here.
    water_landing = engine::Prefs::get_int("water_land") != 0;
    achievement_audio = engine::find("_Achievements");
}

void more_collider::on_contact_begin(const engine::Contact& contact) {
    if (!contact.game_object) return;
    const GameObject& other = *contact.game_object;
    // The aircraft is recognised either by identity with the object found at creation or by the
    // name of one of its parts. The null test on player comes first, so a scene without "Collider"
    // still works through the names.
    if ((player && &other == player.get()) ||
        is_named(other, {"player_Helicopter", "Collider2", "main_Rotor"})) {
        water_landing = true;
        underwater = true;
    }
}

// A rotor passing through a trigger marks the aircraft as underwater but leaves water_landing
// alone; only a solid contact raises both.
void more_collider::on_trigger_enter(engine::Collider& other) {
    if (is_named(other.game_object(), {"main_Rotor", "rotor_down"})) underwater = true;
}

void more_collider::describe(engine::ClassInfo<more_collider>& c) {
    c.field("player", &more_collider::player)
        .field("achievement_audio", &more_collider::achievement_audio)
        .static_field("underwater", &more_collider::underwater)
        .static_field("water_landing", &more_collider::water_landing)
        .static_field("landed", &more_collider::landed);
}
ENGINE_REGISTER(more_collider);

// --- more_hladina_boat -----------------------------------------------------------------------------

void more_hladina_boat::on_contact_begin(const engine::Contact& contact) {
    // Looked up on each contact, so the surface's collider may be added or replaced at run time.
    engine::Collider* surface = game_object().get_component<engine::Collider>();
    if (!surface) {
        if (!warned_)
            engine::log::warning(game_object().describe(), ": no collider; the surface changes nothing");
        warned_ = true;
        return;
    }
    const GameObject* other = contact.game_object;
    if (!other) return;
    // The switch applies to the whole surface, not just to the object that touched it, and it
    // stays until the other object makes contact. If both references name the same object, the
    // second test wins and the surface becomes a trigger.
    if (boat_chopper && other == boat_chopper.get()) surface->set_is_trigger(false);
    if (player && other == player.get()) surface->set_is_trigger(true);
}

void more_hladina_boat::describe(engine::ClassInfo<more_hladina_boat>& c) {
    c.field("boat_chopper", &more_hladina_boat::boat_chopper, {.doc = "the helicopter the surface carries"})
        .field("player", &more_hladina_boat::player, {.doc = "what passes through the surface"});
}
ENGINE_REGISTER(more_hladina_boat);

// --- Underwater_script -----------------------------------------------------------------------------

void Underwater_script::on_first_frame() {
    gameObjects.mainCamera = engine::find("main_Camera");
    // The baseline for fog_step, which takes any other density to mean that another behaviour has
    // set the fog.
    default_fogDensity = engine::RenderSettings::fog_density();
    default_fogColor = engine::RenderSettings::fog_color();
    audioUnderwater = game_object().get_component<engine::AudioSource>();
    GameObject* bubble = gameObjects.bubble.root();
    // Taken from the template itself, not from a copy: bubble_step writes each bubble's settings
    // here just before it copies the template.
    bubbleBehaviour = bubble ? bubble->get_component<engine::WaterBubbles>() : nullptr;
    if (bubble && !bubbleBehaviour)
        engine::log::warning(game_object().describe(), ": the bubble template ", gameObjects.bubble.name(),
                             " has no WaterBubbles; its copies will not rise");
    ponoren = false;
    // t2 and bubbleSpawnTimer share one clock and must start together; with both at 0, the first
    // bubble is due in the first underwater frame that has a positive time step.
    t2 = 0;
    bubbleSpawnTimer = 0;
}

// Gives the height of the chosen water surface. Writes y only when it returns true; an index
// outside the list (2 with two surfaces) or an empty reference returns false.
bool Underwater_script::water_level(float& y) const {
    const auto& planes = gameObjects.waterPlanes;
    if (activePlane < 0 || static_cast<std::size_t>(activePlane) >= planes.size()) return false;
    const GameObject* plane = planes[static_cast<std::size_t>(activePlane)].get();
    if (!plane) return false;
    y = plane->transform().position().y;
    return true;
}

void Underwater_script::on_frame() {
    // The clock stands still above water, so no backlog of due bubbles builds up before the
    // aircraft goes under.
    if (!more_collider::underwater) return;
    t2 += engine::Time::delta_time();
    fog_step();
    bubble_step();
}

void Underwater_script::fog_step() {
    // Another behaviour's fog wins: the underwater look does not override it.
    if (ponoren || engine::RenderSettings::fog_density() != default_fogDensity) return;
    engine::RenderSettings::set_fog_density(fogDensity);
    engine::RenderSettings::set_fog_color(fogColor);
    if (engine::AudioSource* sound = audioUnderwater.get()) sound->play();
    // From here on the look is never applied again until the next first frame, so the sound is not
    // restarted every frame and later fog changes by others stand.
    ponoren = true;
}

void Underwater_script::bubble_step() {
    // At most one bubble is made per frame. The timer holds the t2 value at which the next one is
    // due, so after a long frame the overdue bubbles follow one per frame.
    if (!(t2 > bubbleSpawnTimer)) return;
    GameObject* bubble = gameObjects.bubble.root();
    float level = 0;
    if (!bubble || !water_level(level)) {
        if (!warned_)
            engine::log::warning(game_object().describe(), ": ",
                                 !bubble ? "no bubble template" : "no water surface at activePlane",
                                 "; no bubbles rise");
        warned_ = true;
        // The timer is not advanced, so the check repeats next frame and bubbles begin as soon as
        // a template and a surface are present.
        return;
    }
    const BubbleSpawnCriteria& k = bubbleSpawnCriteria;
    // Uniform from 0 to twice the average, so the mean is avgScaleSummand: 0.1 gives 0 to 0.2.
    const float s = engine::random_range(0.0f, 2 * k.avgScaleSummand);
    const float updrift = k.averageUpdrift + engine::random_range(-updrift_spread * k.averageUpdrift,
                                                                  updrift_spread * k.averageUpdrift);
    // Must happen before the template is instantiated, so that the copy starts with this camera,
    // water level and updrift.
    if (engine::WaterBubbles* rising = bubbleBehaviour.get()) {
        rising->set_camera(gameObjects.mainCamera.get());
        rising->set_water_level(level);
        rising->set_updrift(updrift);
    }
    engine::Transform& shape = bubble->transform();
    // The template is enlarged, copied, then set back to baseScale below. The first bubble
    // therefore grows from the template's own scale, and later ones from baseScale.
    shape.set_local_scale(shape.local_scale() + Vector3{s, s, s});
    // Two independent draws scatter the bubbles over a square, not a circle: with a
    // maxSpawnDistance of 1, a corner lies about 1.41 away.
    const float r1 = engine::random_range(-k.maxSpawnDistance, k.maxSpawnDistance);
    const float r2 = engine::random_range(-k.maxSpawnDistance, k.maxSpawnDistance);
    const Vector3 at = transform().position() + Vector3{r1, -bubble_drop, r2};
    engine::instantiate(gameObjects.bubble, at, engine::Quaternion::identity());
    // The limit is this behaviour's own maxBubbleCount, not the one in bubbleSpawnCriteria. With
    // 3, the first three waits come from minSpawnTimer to maxSpawnTimer and all later ones from
    // the L pair; the count then stops rising, but bubbles go on.
    if (bubbleCount < maxBubbleCount) {
        // Added to the previous due time, not to t2, so frame delays do not stretch the average
        // rate: due at 1.0 with a gap of 0.25, the next is due at 1.25 even if this frame came at
        // 1.1.
        bubbleSpawnTimer += engine::random_range(k.minSpawnTimer, k.maxSpawnTimer);
        ++bubbleCount;
    } else {
        bubbleSpawnTimer += engine::random_range(k.minSpawnTimerL, k.maxSpawnTimerL);
    }
    // Without this reset each bubble's random summand would add to the last and the bubbles would
    // keep growing.
    shape.set_local_scale({k.baseScale, k.baseScale, k.baseScale});
}

void Underwater_script::describe(engine::ClassInfo<Underwater_script>& c) {
    c.field("gameObjects", &Underwater_script::gameObjects,
            {.doc = "mainCamera, the bubble template and the water surfaces"})
        .field("bubbleSpawnCriteria", &Underwater_script::bubbleSpawnCriteria)
        .field("fogDensity", &Underwater_script::fogDensity, {.min = 0})
        .field("fogColor", &Underwater_script::fogColor)
        .field("default_fogDensity", &Underwater_script::default_fogDensity)
        .field("default_fogColor", &Underwater_script::default_fogColor)
        .field("audioUnderwater", &Underwater_script::audioUnderwater)
        .field("ponoren", &Underwater_script::ponoren)
        .field("t", &Underwater_script::t)
        .field("t2", &Underwater_script::t2)
        .field("bubbleSpawnTimer", &Underwater_script::bubbleSpawnTimer)
        .field("bubbleCount", &Underwater_script::bubbleCount, {.min = 0})
        .field("maxBubbleCount", &Underwater_script::maxBubbleCount,
               {.min = 0, .doc = "bubbles of the opening burst (0: none)"})
        .field("activePlane", &Underwater_script::activePlane,
               {.min = 0, .doc = "which of gameObjects.waterPlanes gives the water level"})
        .field("lastActivePlane", &Underwater_script::lastActivePlane)
        .field("bubbleBehaviour", &Underwater_script::bubbleBehaviour)
        .validate([](const Underwater_script& u) -> std::string {
            // The same range test as water_level, so a bad index is reported by validation too. An
            // empty waterPlanes list fails for every activePlane.
            const std::size_t planes = u.gameObjects.waterPlanes.size();
            if (u.activePlane >= 0 && static_cast<std::size_t>(u.activePlane) < planes) return {};
            return "activePlane " + std::to_string(u.activePlane) +
                   " has no surface in gameObjects.waterPlanes (" + std::to_string(planes) +
                   " given); no bubbles would rise";
        });
}
ENGINE_REGISTER(Underwater_script);

// --- WaveAnimation ---------------------------------------------------------------------------------

float wave_triangle(float t) {
    // A triangle wave from 0 to 1 with period 2: t = 0 gives 0, 0.5 gives 0.5, 1 gives 1 and 1.5
    // gives 0.5. fmod keeps the sign of t, hence the shift below: -0.5 becomes 1.5 and also gives
    // 0.5.
    float m = std::fmod(t, 2.0f);
    if (m < 0) m += 2;
    return 1 - std::fabs(m - 1);
}

// Shows this renderer and its siblings only if this one's shader is supported; the siblings' own
// shaders are not asked. It runs every frame, so any other code that toggles these renderers is
// overruled. Without an own renderer the siblings are left alone.
void WaveAnimation::hardware_check() {
    auto* own = game_object().get_component<engine::Renderer>();
    if (!own) return;
    const engine::Material* shared = own->shared_material();
    const bool on = shared && shared->is_shader_supported();
    own->set_enabled(on);
    for (const auto& s : siblings)
        if (GameObject* o = s.get())
            if (auto* r = o->get_component<engine::Renderer>()) r->set_enabled(on);
}

void WaveAnimation::on_first_frame() {
    hardware_check();
    if (!original) original = this;
    auto* own = game_object().get_component<engine::Renderer>();
    std::vector<engine::Material*> mats;
    if (own) mats = own->materials();
    // Without a renderer the list is empty, so this one test covers both a missing renderer and an
    // index out of range.
    if (index < 0 || static_cast<std::size_t>(index) >= mats.size()) {
        engine::log::warning(
            game_object().describe(), ": ",
            own ? "its renderer has no material " + std::to_string(index) : std::string("no renderer"),
            "; the wave stays still");
        // A null material is how on_frame knows to stop after the hardware check.
        theMaterial = nullptr;
        return;
    }
    theMaterial = mats[static_cast<std::size_t>(index)];
    color = theMaterial->get_color("_Color");
    // Same red, green and blue with zero alpha, so blending between the two colours changes only
    // the transparency.
    fadeColor = engine::Color(color.r, color.g, color.b, 0);
    texScale = theMaterial->get_texture_scale("_MainTex");
}

void WaveAnimation::on_frame() {
    hardware_check();
    if (!theMaterial) return;
    using engine::mathf::lerp;
    const float dt = engine::Time::delta_time();
    // One cycle drives both the slide and the scale. A full period lasts 2 / scaleSpeed seconds,
    // so 0.5 gives 4 seconds; offset shifts the phase, with 1 being half a period.
    const float cycle = wave_triangle(engine::Time::time() * scaleSpeed + offset);
    const float i = static_cast<float>(index);

    // Two smoothing stages in a row: the inertia follows the cycle and the slide follows the
    // inertia, which rounds off the triangle's sharp turns. With sharpness 2 and a 0.1 s frame the
    // weight is 0.2, so from rest towards 1 the inertia reaches 0.2 and the slide 0.04.
    slideInertia = lerp(slideInertia, cycle, slideSharpness * dt);
    slide = lerp(slide, slideInertia, slideSharpness * dt);
    const float reach = lerp(slideMin, slideMax, slide);
    // The x offset is constant per material index (index 2 gives 0.7 here and 1.58 below), which
    // keeps layers from lining up. In y the main texture moves four times as far as the cutout.
    theMaterial->set_texture_offset("_MainTex", {i * 0.35f, 2 * reach});
    theMaterial->set_texture_offset("_Cutout", {i * 0.79f, 0.5f * reach});

    // The wave fades in while the slide rises and out while it falls or stands still. The
    // comparison needs the previous frame's slide, so lastSlide may only be updated afterwards.
    fade = lerp(fade, slide - lastSlide > 0 ? 1.0f : 0.0f, dt * fadeSpeed);
    lastSlide = slide;
    theMaterial->set_color("_Color", engine::Color::lerp(fadeColor, color, fade));

    scaleInertia = lerp(scaleInertia, cycle, scaleSharpness * dt);
    scale = lerp(scale, scaleInertia, scaleSharpness * dt);
    // Only y is animated; x keeps the scale read from the material on the first frame.
    theMaterial->set_texture_scale("_MainTex", {texScale.x, lerp(scaleMin, scaleMax, scale)});

    basePos = basePos + baseScroll * dt;
    // The matrix takes the reciprocal, so a larger baseScale gives a smaller factor: 4 becomes
    // 0.25.
    const Vector3 shrink{1 / baseScale.x, 1 / baseScale.y, 1 / baseScale.z};
    theMaterial->set_matrix(
        "_WavesBaseMatrix",
        engine::Matrix4x4::trs(basePos, engine::Quaternion::euler(baseRotation, 90, 90), shrink));
}

void WaveAnimation::describe(engine::ClassInfo<WaveAnimation>& c) {
    c.field("siblings", &WaveAnimation::siblings, {.doc = "objects whose renderers follow this one's"})
        .field("index", &WaveAnimation::index,
               {.min = 0, .doc = "which of the renderer's materials to animate"})
        .field("offset", &WaveAnimation::offset, {.unit = "s"})
        .field("slideMin", &WaveAnimation::slideMin)
        .field("slideMax", &WaveAnimation::slideMax)
        .field("slideSpeed", &WaveAnimation::slideSpeed)
        .field("slideSharpness", &WaveAnimation::slideSharpness)
        .field("scaleMin", &WaveAnimation::scaleMin)
        .field("scaleMax", &WaveAnimation::scaleMax)
        .field("scaleSpeed", &WaveAnimation::scaleSpeed)
        .field("scaleSharpness", &WaveAnimation::scaleSharpness)
        .field("fadeSpeed", &WaveAnimation::fadeSpeed)
        .field("baseScroll", &WaveAnimation::baseScroll)
        .field("baseRotation", &WaveAnimation::baseRotation, {.unit = "degrees"})
        .field("baseScale", &WaveAnimation::baseScale)
        .field("slide", &WaveAnimation::slide)
        .field("slideInertia", &WaveAnimation::slideInertia)
        .field("scale", &WaveAnimation::scale)
        .field("scaleInertia", &WaveAnimation::scaleInertia)
        .field("basePos", &WaveAnimation::basePos)
        .field("texScale", &WaveAnimation::texScale)
        .field("lastSlide", &WaveAnimation::lastSlide)
        .field("fade", &WaveAnimation::fade)
        .field("color", &WaveAnimation::color)
        .field("fadeColor", &WaveAnimation::fadeColor)
        .field("original", &WaveAnimation::original,
               {.doc = "the first wave of a family (itself when unset)"})
        .validate([](const WaveAnimation& w) -> std::string {
            // on_frame divides by each of these components, so a zero would put an infinite factor
            // into the wave matrix.
            const Vector3& b = w.baseScale;
            if (b.x == 0 || b.y == 0 || b.z == 0)
                return "baseScale has a zero component; the waves would vanish";
            return {};
        });
}
ENGINE_REGISTER(WaveAnimation);

// --- ImageEffectBase, ImageRefractionEffect --------------------------------------------------------

void ImageEffectBase::on_first_frame() {
    // Disables the behaviour itself, once, on platforms without image effects.
    if (!engine::SystemInfo::supports_image_effects()) set_enabled(false);
}

void ImageEffectBase::describe(engine::ClassInfo<ImageEffectBase>& c) {
    c.field("material", &ImageEffectBase::material, {.doc = "the full-screen pass's material"});
}
ENGINE_REGISTER(ImageEffectBase);

void ImageRefractionEffect::on_camera_image() {
    auto* camera = game_object().get_component<engine::Camera>();
    // Checked on every image, so the pass follows the camera being switched on and off at run
    // time.
    if (!camera || !camera->is_active_and_enabled()) return;
    if (auto m = engine::material_of(material)) engine::Graphics::blit(*m);
}

void ImageRefractionEffect::describe(engine::ClassInfo<ImageRefractionEffect>& c) {
    c.inherit<ImageEffectBase>().requires_component<engine::Camera>(
        "ImageRefractionEffect draws its camera's image: it needs a Camera on its object");
}
ENGINE_REGISTER(ImageRefractionEffect);

}  // namespace KORVA

// --- content records -------------------------------------------------------------------------------

namespace engine {

bool FieldTraits<KORVA::UnderwaterObjects>::load(const nlohmann::json& v, FieldContext& ctx,
                                                 const std::string& path, KORVA::UnderwaterObjects& out) {
    if (!v.is_object()) {
        ctx.error(path, "expected an object of mainCamera, bubble, waterPlanes and useSquaredPlanes, found " +
                            json_type_name(v));
        return false;
    }
    // Filled locally so that out stays untouched if anything fails. Keys that are absent keep
    // their defaults and are not an error.
    KORVA::UnderwaterObjects objects;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        if (key == "mainCamera") {
            // The &= always calls the loader, even after an earlier failure, so one load reports
            // the problems of all keys together.
            ok &= FieldTraits<Ref<GameObject>>::load(value, ctx, at, objects.mainCamera);
        } else if (key == "bubble") {
            ok &= FieldTraits<TemplateRef>::load(value, ctx, at, objects.bubble);
        } else if (key == "waterPlanes") {
            ok &= FieldTraits<std::vector<Ref<GameObject>>>::load(value, ctx, at, objects.waterPlanes);
        } else if (key == "useSquaredPlanes") {
            ok &= FieldTraits<bool>::load(value, ctx, at, objects.useSquaredPlanes);
        } else {
            ctx.error(
                at, "unknown key \"" + key + "\" (keys: mainCamera, bubble, waterPlanes, useSquaredPlanes)");
            ok = false;
        }
    }
    if (ok) out = std::move(objects);
    return ok;
}

std::string FieldTraits<KORVA::UnderwaterObjects>::format(const KORVA::UnderwaterObjects& o) {
    return "{mainCamera " + FieldTraits<Ref<GameObject>>::format(o.mainCamera) + ", bubble " +
           o.bubble.name() + ", waterPlanes " +
           FieldTraits<std::vector<Ref<GameObject>>>::format(o.waterPlanes) + "}";
}

void FieldTraits<KORVA::UnderwaterObjects>::remap(KORVA::UnderwaterObjects& o, const RefRemap& map) {
    // Only the object references go through the map; bubble is a template reference and stays as
    // it is.
    FieldTraits<Ref<GameObject>>::remap(o.mainCamera, map);
    FieldTraits<std::vector<Ref<GameObject>>>::remap(o.waterPlanes, map);
}

namespace {

// Describes one key of the record. Exactly one of the two member pointers must be set: the code
// tests count and, when it is null, uses value without a further check.
struct CriteriaKey {
    std::string_view name;
    int KORVA::BubbleSpawnCriteria::*count = nullptr;
    float KORVA::BubbleSpawnCriteria::*value = nullptr;
};

using C = KORVA::BubbleSpawnCriteria;
// The loader, its error text and the formatter all walk this table, so a new criterion needs one
// row here to be handled by all three. The row order is the order of the formatted text.
const CriteriaKey criteria_keys[] = {
    {"minBubbleCount", &C::minBubbleCount},
    {"maxBubbleCount", &C::maxBubbleCount},
    {"maxSpawnDistance", nullptr, &C::maxSpawnDistance},
    {"averageUpdrift", nullptr, &C::averageUpdrift},
    {"baseScale", nullptr, &C::baseScale},
    {"avgScaleSummand", nullptr, &C::avgScaleSummand},
    {"minSpawnTimer", nullptr, &C::minSpawnTimer},
    {"maxSpawnTimer", nullptr, &C::maxSpawnTimer},
    {"minSpawnTimerL", nullptr, &C::minSpawnTimerL},
    {"maxSpawnTimerL", nullptr, &C::maxSpawnTimerL},
};

}  // namespace

bool FieldTraits<KORVA::BubbleSpawnCriteria>::load(const nlohmann::json& v, FieldContext& ctx,
                                                   const std::string& path, KORVA::BubbleSpawnCriteria& out) {
    if (!v.is_object()) {
        ctx.error(path, "expected an object of bubble spawn criteria, found " + json_type_name(v));
        return false;
    }
    KORVA::BubbleSpawnCriteria criteria;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        const CriteriaKey* found = nullptr;
        for (const CriteriaKey& k : criteria_keys)
            if (k.name == key) found = &k;
        if (!found) {
            // Built from the table so that the message lists whatever keys the loader accepts.
            std::string names;
            for (const CriteriaKey& k : criteria_keys)
                names += (names.empty() ? "" : ", ") + std::string(k.name);
            ctx.error(at, "unknown key \"" + key + "\" (keys: " + names + ")");
            ok = false;
        } else if (found->count) {
            ok &= FieldTraits<int>::load(value, ctx, at, criteria.*(found->count));
        } else {
            // A reference into the local record: a negative number is stored there for a moment,
            // but the cleared ok flag keeps it from reaching out.
            float& f = criteria.*(found->value);
            if (!FieldTraits<float>::load(value, ctx, at, f)) {
                ok = false;
            } else if (f < 0) {
                ctx.error(at, "value " + format_number(f) + " is below the minimum 0");
                ok = false;
            }
        }
    }
    // Compared after the loop because the keys may come in any order. A pair with one key given is
    // checked against the other's default; equal values pass and give a fixed gap. An earlier
    // error skips these checks.
    if (ok && criteria.minSpawnTimerL > criteria.maxSpawnTimerL) {
        ctx.error(path, "minSpawnTimerL is above maxSpawnTimerL");
        ok = false;
    }
    if (ok && criteria.minSpawnTimer > criteria.maxSpawnTimer) {
        ctx.error(path, "minSpawnTimer is above maxSpawnTimer");
        ok = false;
    }
    if (ok) out = criteria;
    return ok;
}

std::string FieldTraits<KORVA::BubbleSpawnCriteria>::format(const KORVA::BubbleSpawnCriteria& b) {
    std::string s = "{";
    for (const CriteriaKey& k : criteria_keys)
        s += (s.size() > 1 ? ", " : "") + std::string(k.name) + " " +
             (k.count ? std::to_string(b.*(k.count)) : format_float(b.*(k.value)));
    return s + "}";
}

}  // namespace engine
