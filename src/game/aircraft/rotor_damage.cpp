/*
 * Tracks the health of the aircraft's rotors, spins them, and turns damage or a blade strike into
 * a crash that the other parts here react to. Hits enter through on_trigger_enter, which either
 * lowers the health through TakeDamage or ends the rotor at once. Both routes set crash flags, and
 * on_frame then cuts lift and hover, while the wreck models, hull parts and materials poll the
 * same flags. Health, crash flags and propeller speed are static, so main and tail rotor draw on
 * one pool. The warning button shares its sound source and its reset flag with the rotor's alarm.
 */
#include "game/aircraft/rotor_damage.h"

#include <algorithm>
#include <array>

#include "game/aircraft/collective.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"

namespace KORVA {

using engine::Vector3;

namespace {

constexpr int normal_health = 50;
constexpr int armoured_health = 150;
// The comparison is strict. From 50, ten bullets of 2 leave 30 and no warning; the eleventh leaves
// 28 and starts it. From 150 it takes 61.
constexpr int damaged_below = 30;
constexpr float full_spin = 800;
constexpr float blade_shown_below = 200;

void set_renderer(const engine::GameObject& object, bool shown) {
    if (engine::Renderer* r = object.get_component<engine::Renderer>()) r->set_enabled(shown);
}

// Empty when the object or its audio source is absent, so callers test the result before each use.
engine::Ref<engine::AudioSource> warning_source() {
    engine::GameObject* go = engine::find("warning_sound_GO");
    return go ? go->get_component<engine::AudioSource>() : nullptr;
}

// The outermost of up to three nested objects named "rotor_down", starting at `found`.
engine::GameObject* outer_rotor_down(engine::GameObject* found) {
    engine::GameObject* result = found;
    // Two climbs reach the top of a nest of three. The test on result covers a null start, when
    // the search by name found nothing.
    for (int i = 0; i < 2 && result; ++i) {
        engine::Transform* parent = result->transform().parent();
        if (!parent || parent->game_object().name() != "rotor_down") break;
        result = &parent->game_object();
    }
    return result;
}

}  // namespace

// --- Rotor_Destruction_Script ------------------------------------------------------------------------

int Rotor_Destruction_Script::start_health(std::string_view scene) {
    // The whole scene name must match, so "mission1" gets the normal health although "mission15"
    // is listed.
    static constexpr std::array<std::string_view, 8> armoured{"mission15",    "LO_mission15", "mission16",
                                                              "LO_mission16", "mission19",    "LO_mission19",
                                                              "mission27",    "LO_mission27"};
    return std::ranges::find(armoured, scene) != armoured.end() ? armoured_health : normal_health;
}

// Compares the full name, "(Clone)" included. Zero means "not a bullet", which on_trigger_enter
// treats as a blade strike.
int Rotor_Destruction_Script::bullet_damage(std::string_view hitter) {
    return hitter == "enemy_machine_gun_bullet(Clone)" || hitter == "enemy_machine_gun_bullet big(Clone)" ? 2
                                                                                                          : 0;
}

void Rotor_Destruction_Script::smoke_on() {
    if (smoke) smoke->set_active(true);
}

// Only writes flags and switches smoke on, so on_frame can repeat it every frame of a crash. The
// repetition also holds hover and engine off if something else sets them meanwhile.
void Rotor_Destruction_Script::rotor_lost() {
    smoke_on();
    helicopter_script::main_Rotor_Active = false;
    helicopter_script::tail_Rotor_Active = false;
    Hover::hoverIsOn = false;
    engine_button::engineOff = true;
}

// Takes one hit from the shared health; 25 bullets of 2 use up 50, and 75 use up 150. At zero or
// below it sets the crash flags but leaves the two lift flags alone: the next on_frame sees
// crashedHelicopter and clears them through rotor_lost.
void Rotor_Destruction_Script::TakeDamage(int Damage) {
    health -= Damage;
    if (bullet_impact_sound) bullet_impact_sound->play();
    // A hit cancels a repair request that on_frame has not yet carried out.
    repaired = false;
    if (health > 0) return;

    if (explosion_Prefab)
        engine::instantiate(explosion_Prefab, transform().position(), transform().rotation());
    Hover::hoverIsOn = false;
    smoke_on();
    // The three view flags change together, so the crash is seen from the third-person view with
    // cockpit and sensor views off.
    Flir_script::inThird = true;
    Flir_script::inCockpit = false;
    Flir_script::inFlir = false;
    main_Rotor_Crashed = true;
    engine_button::engineOff = true;
    helicopter_script::crashedHelicopter = true;
}

// The static values outlive the object, so they are set afresh here; a crash flag left from the
// last level would make a wreck model appear in the new one.
void Rotor_Destruction_Script::on_create() {
    health = start_health(engine::Scenes::active_name());
    repaired = false;
    main_Rotor_Crashed = false;
    down_Rotor_Crashed = false;
    if (smoke) smoke->set_active(false);

    // Whatever crashed the last level, the new aircraft's rotors give lift again, in every level and
    // whether or not the simulation-level marker has been created yet.
    helicopter_script::main_Rotor_Active = true;
    helicopter_script::tail_Rotor_Active = true;
    if (GUI_rotor::simLevel) helicopter_script::crashedHelicopter = false;

    // The zone volumes must not count as rotor strikes.
    engine::Physics::ignore_layer_collision(rotor_layer, zone_layer);

    set_renderer(game_object(), true);
    // Replaces any value given through the described field, so a repair restores this level's 50
    // or 150.
    defaultHealth = health;
    warning_sound = warning_source();
}

void Rotor_Destruction_Script::on_first_frame() {
    if (!rotor_Main) rotor_Main = engine::find("main_Rotor");
    // An assigned rotor takes precedence over the search. Turning the outermost "rotor_down"
    // carries the objects nested in it along.
    if (!rotor_Rear) {
        search_rotor_Rear = engine::find("rotor_down");
        search_rotor_Rear_next = search_rotor_Rear ? outer_rotor_down(search_rotor_Rear.get()) : nullptr;
        rotor_Rear = search_rotor_Rear_next;
    }
}

void Rotor_Destruction_Script::on_frame() {
    const float dt = engine::Time::delta_time();
    const float turn = propellerSpeed * dt;

    // A rotor removed by a strike reads as absent here.
    Vector3 main_axis = Vector3::up();
    Vector3 rear_axis = Vector3::right();
    float main_turn = turn;
    // The first matching aircraft decides, and negative counts only when none of the three flags
    // is set. At speed 800 and a frame of 0.02 s, turn is 16; the ch53 main rotor gets 11.2 while
    // its rear rotor keeps 16.
    if (helicopter_script::ka50) {
        rear_axis = -Vector3::right();
    } else if (helicopter_script::v22) {
        rear_axis = -Vector3::up();
    } else if (helicopter_script::ch53) {
        main_turn = turn * 0.7f;
    } else if (negative) {
        main_axis = -Vector3::up();
        rear_axis = -Vector3::right();
    }
    if (rotor_Main) rotor_Main->transform().rotate(main_axis, main_turn);
    if (rotor_Rear) rotor_Rear->transform().rotate(rear_axis, turn);

    // Engine off wins over starting. A start gains 10 per second, so one rotor object needs 80 s
    // from 0 to 800; with neither flag set the speed jumps to 800, which also trims any overshoot
    // from the last starting step.
    if (engine_button::engineOff) {
        if (propellerSpeed > 0) propellerSpeed -= 8 * dt;
    } else if (engine_button::starting) {
        if (propellerSpeed < full_spin) propellerSpeed += 10 * dt;
    } else {
        propellerSpeed = full_spin;
    }
    // Added to the engine-off loss, this makes 38 per second in a crash.
    if (helicopter_script::crashedHelicopter && propellerSpeed > 0) propellerSpeed -= 30 * dt;

    // Must come before the health test below, or the old low health would restart the alarm in the
    // very frame of the repair. Clearing warning_reset lets later damage sound it again.
    if (repaired) {
        health = defaultHealth;
        if (smoke) smoke->set_active(false);
        if (warning_sound) warning_sound->stop();
        WarningSound_reset::warning_reset = false;
        repaired = false;
    }

    // The second condition matters only at exactly 200, where the blades show with the engine off
    // and stay hidden otherwise.
    const bool blade_shown = propellerSpeed < blade_shown_below ||
                             (engine_button::engineOff && propellerSpeed <= blade_shown_below);
    set_renderer(game_object(), blade_shown);

    if (health < damaged_below && !WarningSound_reset::warning_reset) {
        // Height only gates the start of the sound; smoke appears on the ground too. The
        // is_playing test keeps the clip from restarting each frame.
        if (warning_sound && Dashboard_Gauges_Script::groundHit.distance > 2 && !warning_sound->is_playing())
            warning_sound->play();
        smoke_on();
    }

    if (helicopter_script::crashedHelicopter) rotor_lost();
    if (main_Rotor_Crashed && down_Rotor_Crashed) rotor_lost();
}

void Rotor_Destruction_Script::on_trigger_enter(engine::Collider& other) {
    // Other names ignore triggers, yet their on_frame still runs.
    const bool main = rotor_Name == "MainRotor";
    if (!main && rotor_Name != "DownRotor") return;
    // Bullets must be sorted out first, because anything that gets past this return destroys the
    // rotor whatever health is left.
    if (const int damage = bullet_damage(other.game_object().name()); damage > 0) {
        TakeDamage(damage);
        return;
    }

    helicopter_script::main_Rotor_Active = false;
    if (main) {
        main_Rotor_Crashed = true;
    } else {
        // A tail strike clears both lift flags here; after a main strike the tail flag falls when
        // a remaining rotor object runs rotor_lost.
        helicopter_script::tail_Rotor_Active = false;
        down_Rotor_Crashed = true;
    }
    smoke_on();
    helicopter_script::rotor_Velocity = 0;
    helicopter_script::crashedHelicopter = true;
    engine_button::engineOff = true;
    engine::destroy(game_object());
}

void Rotor_Destruction_Script::describe(engine::ClassInfo<Rotor_Destruction_Script>& c) {
    using R = Rotor_Destruction_Script;
    c.field("rotor_Name", &R::rotor_Name, {.doc = "\"MainRotor\" or \"DownRotor\"; anything else is inert"})
        .field("explosion_Prefab", &R::explosion_Prefab, {.doc = "spawned when the rotor health runs out"})
        .field("smoke", &R::smoke, {.doc = "the damage smoke, switched on and off"})
        .field("warning_sound", &R::warning_sound, {.doc = "taken from \"warning_sound_GO\" when created"})
        .field("bullet_impact_sound", &R::bullet_impact_sound, {.doc = "played on each hit"})
        .field("defaultHealth", &R::defaultHealth, {.doc = "the level's start health"})
        .field("rotor_Main", &R::rotor_Main, {.doc = "spun about its up axis; \"main_Rotor\" when empty"})
        .field("rotor_Rear", &R::rotor_Rear, {.doc = "spun about its right axis; \"rotor_down\" when empty"})
        .field("search_rotor_Rear", &R::search_rotor_Rear)
        .field("search_rotor_Rear_next", &R::search_rotor_Rear_next)
        .method("TakeDamage", &R::TakeDamage)
        .static_field("health", &R::health)
        .static_field("main_Rotor_Crashed", &R::main_Rotor_Crashed)
        .static_field("down_Rotor_Crashed", &R::down_Rotor_Crashed)
        .static_field("repaired", &R::repaired)
        .static_field("propellerSpeed", &R::propellerSpeed)
        .static_field("negative", &R::negative);
}
ENGINE_REGISTER(Rotor_Destruction_Script);

// --- crashed rotor models ----------------------------------------------------------------------------

void rotor_Up_crashed_instantiate::on_create() { set_renderer(game_object(), false); }

// Uses the crash flag as a one-time signal: clearing it after showing the model keeps the sound
// from starting over every frame.
void rotor_Up_crashed_instantiate::on_frame() {
    if (!Rotor_Destruction_Script::main_Rotor_Crashed) return;
    if (engine::AudioSource* sound = get_component<engine::AudioSource>()) sound->play();
    set_renderer(game_object(), true);
    Rotor_Destruction_Script::main_Rotor_Crashed = false;
}

void rotor_Up_crashed_instantiate::describe(engine::ClassInfo<rotor_Up_crashed_instantiate>&) {}
ENGINE_REGISTER(rotor_Up_crashed_instantiate);

void rotor_Down_crashed_instantiate::on_create() { set_renderer(game_object(), false); }

// Works like the main rotor's wreck model, with its own flag and no sound.
void rotor_Down_crashed_instantiate::on_frame() {
    if (!Rotor_Destruction_Script::down_Rotor_Crashed) return;
    set_renderer(game_object(), true);
    Rotor_Destruction_Script::down_Rotor_Crashed = false;
}

void rotor_Down_crashed_instantiate::describe(engine::ClassInfo<rotor_Down_crashed_instantiate>&) {}
ENGINE_REGISTER(rotor_Down_crashed_instantiate);

// --- hull parts --------------------------------------------------------------------------------------

void Destroy_change_material::on_frame() {
    if (!helicopter_script::crashedHelicopter) return;
    // Shape and material are swapped independently, so a part with only one of them assigned keeps
    // its other look. Repeating this each frame of the crash assigns the same values.
    if (engine::MeshFilter* own = get_component<engine::MeshFilter>(); own && VrakMesh)
        own->set_shared_mesh(VrakMesh->shared_mesh());
    if (engine::Renderer* r = get_component<engine::Renderer>(); r && Vrak_Mat)
        r->set_shared_material(Vrak_Mat);
}

void Destroy_change_material::describe(engine::ClassInfo<Destroy_change_material>& c) {
    c.field("VrakMesh", &Destroy_change_material::VrakMesh, {.doc = "mesh filter holding the wreck shape"})
        .field("Vrak_Mat", &Destroy_change_material::Vrak_Mat, {.doc = "the wreck material"});
}
ENGINE_REGISTER(Destroy_change_material);

void Destroy_hull::on_frame() {
    if (helicopter_script::crashedHelicopter) engine::destroy(game_object());
}

void Destroy_hull::describe(engine::ClassInfo<Destroy_hull>&) {}
ENGINE_REGISTER(Destroy_hull);

// --- WarningSound_reset ------------------------------------------------------------------------------

void WarningSound_reset::show(bool shown) {
    if (engine::Image* image = get_component<engine::Image>()) image->set_enabled(shown);
    if (masterCaution) masterCaution->set_active(shown);
}

// Stopping the sound is not enough: with health still below 30 the rotor's on_frame would start it
// again, so warning_reset has to be set as well.
void WarningSound_reset::WarningOff_click() {
    if (warning_sound && warning_sound->is_playing()) warning_sound->stop();
    warning_reset = true;
}

void WarningSound_reset::on_first_frame() {
    warning_sound = warning_source();
    show(false);
    // The flag is static, so a warning silenced in an earlier level would otherwise stay silenced.
    warning_reset = false;
}

void WarningSound_reset::on_frame() {
    // Below 30 the button and caution light stay visible until the click sets warning_reset, then
    // hide on the next frame.
    if (Rotor_Destruction_Script::health < damaged_below) show(!warning_reset);
}

void WarningSound_reset::describe(engine::ClassInfo<WarningSound_reset>& c) {
    c.field("warning_sound", &WarningSound_reset::warning_sound, {.doc = "taken from \"warning_sound_GO\""})
        .field("masterCaution", &WarningSound_reset::masterCaution, {.doc = "shown with the button"})
        .method("WarningOff_click", &WarningSound_reset::WarningOff_click)
        .static_field("warning_reset", &WarningSound_reset::warning_reset);
}
ENGINE_REGISTER(WarningSound_reset);

// --- rotor_animation ---------------------------------------------------------------------------------

void rotor_animation::on_create() {
    engine::Animation* animation = get_component<engine::Animation>();
    // Without an animation nothing is set up, and a state not found by name is skipped on its own.
    if (!animation) return;
    if (engine::AnimationState* s = animation->state("rotorUp_start")) s->set_layer(0);
    if (engine::AnimationState* s = animation->state("rotorUp_off")) s->set_layer(1);
}

void rotor_animation::describe(engine::ClassInfo<rotor_animation>&) {}
ENGINE_REGISTER(rotor_animation);

}  // namespace KORVA
