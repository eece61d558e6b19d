/*
 * Runs the gear and ramp toggles, the wheels with their struts, the touchdown sound and the wheel
 * brake button. A press flips the class's static gearIsOn and the animator flags, and on_frame
 * redraws the sprite from that static. Suspension_rotation reads gear::gearIsOn each frame and
 * moves its wheel between two physics layers, whose collision pairs keep_gear_layers must have set
 * first. Each wheel spins its model and sets its brake torque in the physics step, and removes
 * itself once helicopter_script::gearDestroyed is set. Height above ground, taken from the
 * dashboard's ray hit, decides when the gear may move, when wheel models turn and when the brake
 * button shows.
 */
#include "game/aircraft/gear.h"

#include <cmath>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/projectile_layers.h"
#include "game/shared/components.h"

namespace KORVA {

using engine::Vector3;

namespace {

// Gear_collision also uses this height: below it the wheel models turn. A change here moves both
// rules.
constexpr float gear_moves_above = 1.0f;  // metres; the gear moves only in the air
constexpr float start_brake_seconds = 5.0f;
constexpr float pedal_brake = 0.1f;
constexpr float touchdown_speed = 2.0f;  // m/s
constexpr float brake_shown_below = 0.2f;
// Between 0.2 and 5 the brake button is hidden but its state is kept, so a hop to 3 m does not
// lose the player's choice; a climb past 5 m does.
constexpr float brake_reset_above = 5.0f;

float height() { return Dashboard_Gauges_Script::groundHit.distance; }

// Null when the object is not found or carries no AudioSource, so callers test the result before
// playing.
engine::Ref<engine::AudioSource> source_of(std::string_view object) {
    engine::GameObject* go = engine::find(object);
    return go ? go->get_component<engine::AudioSource>() : nullptr;
}

// The names must match the "vehicle" preference exactly. An empty result makes on_create remove
// the button: "ka50" keeps its gear button, while "chinook" loses it and keeps the ramp button
// instead.
std::string_view gear_animator(std::string_view vehicle) {
    if (vehicle == "v22" || vehicle == "stealthhawk" || vehicle == "ch53") return "body";
    if (vehicle == "ka50" || vehicle == "mi24") return "player_Helicopter";
    return {};
}

std::string_view gate_animator(std::string_view vehicle) {
    if (vehicle == "chinook") return "player_Helicopter";
    if (vehicle == "v22") return "Ramp";
    return {};
}

// These lookups return views of string literals, which stay valid after the vehicle string in
// on_create has gone.
std::string_view gate_v22_animator(std::string_view vehicle) { return vehicle == "v22" ? "Ramp" : ""; }

}  // namespace

void keep_gear_layers() {
    using engine::Physics;
    // The loop runs through gear_up_layer itself and gear_down_layer too, so raised wheels also
    // ignore one another and any lowered wheel.
    for (int layer = 0; layer < 32; ++layer) Physics::ignore_layer_collision(gear_up_layer, layer);
    for (int layer : {aircraft_layer, gear_down_layer, player_projectile_layer, enemy_bullet_layer,
                      enemy_rocket_layer, rotor_volume_layer})
        Physics::ignore_layer_collision(gear_down_layer, layer);
}

// The fourth value is the height test: the gear refuses to move near the ground, while the two
// ramps work at any height.
const GearColumns gear::columns{"gear", "gearUp", "gearDown", true, gear_animator};
const GearColumns gate::columns{"gate", "gateUp", "gateDown", false, gate_animator};
const GearColumns gate_v22::columns{"gate_v22", "gateUp", "gateDown", false, gate_v22_animator};

// --- the buttons -------------------------------------------------------------------------------------

template <class State>
void GearButton<State>::on_create() {
    // The flags are static and outlive the button, so each creation puts the part back to lowered
    // and picks the matching sprite. This comes before the possible removal below, so on an
    // aircraft without the part gearIsOn still reads true.
    const GearColumns& c = State::columns;
    State::gearIsOn = true;
    State::goDown = false;
    State::goUp = false;
    if (auto* image = get_component<engine::Image>()) image->sprite = gearOn;

    // An animator set in the level content wins: the vehicle is then not looked up and the button
    // is not removed. Both flags are cleared so that neither movement is requested at the start.
    if (anim) {
        anim->set_bool(c.up_flag, false);
        anim->set_bool(c.down_flag, false);
    } else {
        const std::string vehicle = engine::Prefs::get_string("vehicle");
        const std::string_view holder = c.animator_object(vehicle);
        if (holder.empty()) {
            engine::destroy(game_object());
            return;
        }
        // If the object or its animator is not found, anim stays empty and the button still works
        // as a plain flag with sounds.
        if (engine::GameObject* go = engine::find(holder)) anim = go->get_component<engine::Animator>();
    }
    // These assignments replace whatever the content put in the two fields, even with null when
    // the lookup fails.
    sound_GearUp = source_of("gearUp");
    sound_GearDown = source_of("gearDown");
}

template <class State>
void GearButton<State>::press() {
    const GearColumns& c = State::columns;
    // The click plays before the height test, so a refused press is still heard.
    if (auto* click = get_component<engine::AudioSource>()) click->play();
    // Exactly 1.0 m is refused and 1.1 m passes. Returning here leaves flag, animator and sprite
    // unchanged.
    if (c.height_test && !(height() > gear_moves_above)) return;
    engine::Animator* animator = anim.get();
    if (State::gearIsOn) {
        if (animator) {
            // The opposite flag is cleared before the new one is set, so a press never leaves the
            // animator with both requests on.
            animator->set_bool(c.down_flag, false);
            animator->set_bool(c.up_flag, true);
        }
        // The state flips even without an animator, because other classes read the flag and not
        // the animation.
        State::gearIsOn = false;
        if (auto* s = sound_GearUp.get()) s->play();
    } else {
        if (animator) {
            animator->set_bool(c.up_flag, false);
            animator->set_bool(c.down_flag, true);
        }
        State::gearIsOn = true;
        if (auto* s = sound_GearDown.get()) s->play();
    }
}

template <class State>
void GearButton<State>::on_frame() {
    // The sprite is derived from the static each frame, so a change of gearIsOn made outside
    // press() shows up as well.
    auto* image = get_component<engine::Image>();
    if (!image) return;
    if (Flir_script::inFlir) {
        image->set_enabled(false);
        return;
    }
    image->set_enabled(true);
    image->sprite = State::gearIsOn ? gearOn : gearOff;
}

namespace {
// The fields live in the shared base; the registry takes them as members of each class.
template <class B, class V>
V B::*own(V GearButton<B>::*member) {
    // A pointer to member has the type of the class that declares the field, so &gear::gearOff
    // belongs to GearButton<gear>. The cast to the derived class names the same field.
    return static_cast<V B::*>(member);
}

template <class B>
void describe_button(engine::ClassInfo<B>& c) {
    c.field("gearOff", own<B>(&B::gearOff), {.doc = "the button's sprite while gearIsOn is clear"})
        .field("gearOn", own<B>(&B::gearOn), {.doc = "the button's sprite while gearIsOn is set"})
        .field("anim", own<B>(&B::anim),
               {.doc = "the animator showing the part; found by aircraft when empty"})
        .field("sound_GearUp", own<B>(&B::sound_GearUp),
               {.doc = "taken from the object \"gearUp\" when created"})
        .field("sound_GearDown", own<B>(&B::sound_GearDown),
               {.doc = "taken from the object \"gearDown\" when created"})
        .static_field("gearIsOn", &B::gearIsOn)
        .static_field("goDown", &B::goDown)
        .static_field("goUp", &B::goUp);
}
}  // namespace

void gear::describe(engine::ClassInfo<gear>& c) {
    describe_button(c);
    c.method("GearBTN", &gear::GearBTN);
}
ENGINE_REGISTER(gear);

void gate::describe(engine::ClassInfo<gate>& c) {
    describe_button(c);
    c.method("Ramp_BTN", &gate::Ramp_BTN);
}
ENGINE_REGISTER(gate);

void gate_v22::describe(engine::ClassInfo<gate_v22>& c) {
    describe_button(c);
    c.method("Ramp_BTN", &gate_v22::Ramp_BTN);
}
ENGINE_REGISTER(gate_v22);

// --- gear_animation ----------------------------------------------------------------------------------

void gear_animation::on_create() {
    auto* animation = get_component<engine::Animation>();
    if (!animation) {
        engine::log::warning("gear_animation on ", game_object().describe(), " has no Animation");
        return;
    }
    const char* names[] = {"vysunuti", "zasunuti", "godown", "goup"};
    // Each clip gets a layer of its own, 0 to 3 in the order listed; a clip the model lacks is
    // skipped.
    for (int layer = 0; layer < 4; ++layer)
        if (engine::AnimationState* s = animation->state(names[layer])) s->set_layer(layer);
    animation->set_wrap_mode(engine::WrapMode::once);
    if (animation->state("wheel_forward")) animation->play("wheel_forward");
    // Stops what the line before started, so nothing moves until on_frame sees goDown or goUp.
    animation->stop();
}

void gear_animation::on_frame() {
    auto* animation = get_component<engine::Animation>();
    // goDown and goUp are one-shot requests, cleared here once served; left set, they would
    // restart the clip and sound each frame. They are cleared even when the Animation is missing.
    if (gear::goDown) {
        if (animation) animation->play();
        if (auto* s = sound_GearDown.get()) s->play();
        gear::goDown = false;
    }
    if (gear::goUp) {
        if (animation) animation->play();
        if (auto* s = sound_GearUp.get()) s->play();
        gear::goUp = false;
    }
}

void gear_animation::describe(engine::ClassInfo<gear_animation>& c) {
    c.field("sound_GearUp", &gear_animation::sound_GearUp)
        .field("sound_GearDown", &gear_animation::sound_GearDown);
}
ENGINE_REGISTER(gear_animation);

// --- Gear_collision ----------------------------------------------------------------------------------

engine::Sequence Gear_collision::ReleaseStartBrake() {
    // The five seconds count from this wheel's first frame, when on_first_frame starts the
    // sequence.
    co_await engine::wait_seconds(start_brake_seconds);
    brakeOnStart = false;
}

void Gear_collision::on_first_frame() { start_sequence(ReleaseStartBrake()); }

void Gear_collision::on_frame() {
    if (!helicopter_script::gearDestroyed) return;
    if (auto* r = get_component<engine::Renderer>()) r->set_enabled(false);
    // collid is a separate reference that may point outside this object, so it is destroyed by
    // itself and not left to go with game_object().
    if (auto* c = collid.get()) engine::destroy(*c);
    engine::destroy(game_object());
}

// The rules are tried in order and the first match wins. With both pedals touched the field itself
// is overwritten with 0.1, so later steps use that value in the other two rules as well.
float Gear_collision::brake_torque(float rpm) {
    if (GUI_tail_rotor::touched && GUI_tail_rotor_negative::touched) {
        brake = pedal_brake;
        return brake;
    }
    if (brakeOnStart) return brake;
    // Past the start hold, torque is applied just while the wheel is almost stopped: 0.5 rpm gets
    // brake, while 1 rpm or more, 0 and reverse rotation get none.
    return rpm > 0 && rpm < 1 ? brake : 0.0f;
}

void Gear_collision::on_physics_step() {
    engine::WheelCollider* wheel = colls.get();
    if (!wheel) return;
    if (engine::Transform* model = wGraphics.get(); model && height() < gear_moves_above) {
        Vector3 axis = Vector3::right();
        if (otaceni_osa_Z)
            axis = negative ? -Vector3::forward() : Vector3::forward();
        else if (negative)
            axis = -Vector3::right();
        // Revolutions per minute become degrees for this step: 30 rpm is 180 degrees a second, or
        // 3.6 degrees in a 0.02 s step.
        model->rotate(axis, engine::Time::delta_time() * (wheel->rpm() / 60.0f * 360.0f));
    }
    // Set in each step at any height and also without a model, since the torque depends on rpm,
    // pedals and the start hold alone.
    wheel->set_brake_torque(brake_torque(wheel->rpm()));
}

void Gear_collision::describe(engine::ClassInfo<Gear_collision>& c) {
    using G = Gear_collision;
    c.field("collid", &G::collid, {.doc = "removed with the wheel"})
        .field("centerOfMass", &G::centerOfMass)
        .field("wGraphics", &G::wGraphics, {.doc = "the wheel model spun by the collider's rpm"})
        .field("colls", &G::colls, {.doc = "the wheel collider"})
        .field("brake", &G::brake, {.unit = "N m", .doc = "brake torque"})
        .field("negative", &G::negative, {.doc = "spin the other way"})
        .field("otaceni_osa_Z", &G::otaceni_osa_Z, {.doc = "spin about the forward axis, not the right axis"})
        .field("brakeOnStart", &G::brakeOnStart, {.doc = "hold the brake for the level's first 5 s"})
        .static_field("zhoupnuti", &G::zhoupnuti);
}
ENGINE_REGISTER(Gear_collision);

// --- Suspension_rotation -----------------------------------------------------------------------------

void Suspension_rotation::on_first_frame() {
    if (engine::GameObject* wheel = suspension_GO.get()) posUp_default = wheel->transform().local_position();
}

void Suspension_rotation::on_frame() {
    // The wheel goes with a destroyed gear; the strut then stays where it was.
    engine::GameObject* wheel = suspension_GO.get();
    if (!wheel) return;
    if (gear::gearIsOn) {
        rot = wheel->transform().local_rotation();
        pos = wheel->transform().local_position();
        // Local values are copied as they stand, so strut and wheel need parents with the same
        // frame for the two to line up.
        transform().set_local_position(pos);
        transform().set_local_rotation(rot);
        // The layer is written just when it differs, so the wheel changes layer once per gear
        // movement and not each frame.
        if (wheel->layer() != gear_down_layer) wheel->set_layer(gear_down_layer);
    } else if (wheel->layer() != gear_up_layer) {
        wheel->set_layer(gear_up_layer);
    }
}

void Suspension_rotation::describe(engine::ClassInfo<Suspension_rotation>& c) {
    using S = Suspension_rotation;
    c.field("suspension_GO", &S::suspension_GO, {.doc = "the wheel object the strut follows"})
        .field("rot", &S::rot)
        .field("pos", &S::pos)
        .field("posUp_default", &S::posUp_default);
}
ENGINE_REGISTER(Suspension_rotation);

// --- Gear_sound, Gear_touch ----------------------------------------------------------------------------

void Gear_sound::on_contact_begin(const engine::Contact& contact) {
    // The full relative speed counts, sideways sliding included. Exactly 2 m/s stays silent.
    if (contact.relative_velocity.magnitude() > touchdown_speed)
        if (auto* s = gearSoundSrc.get()) s->play();
}

void Gear_sound::describe(engine::ClassInfo<Gear_sound>& c) {
    c.field("gearSoundSrc", &Gear_sound::gearSoundSrc);
}
ENGINE_REGISTER(Gear_sound);

void Gear_touch::describe(engine::ClassInfo<Gear_touch>& c) {
    c.static_field("gearTouch", &Gear_touch::gearTouch);
}
ENGINE_REGISTER(Gear_touch);

// --- WheelBrake --------------------------------------------------------------------------------------

void WheelBrake::on_frame() {
    // Done before the early returns, so the brake is released in a climb even in the FLIR view or
    // without a button.
    if (height() > brake_reset_above) wheelBrakeIsOn = false;
    auto* button = get_component<engine::ScreenTexture>();
    if (!button) return;
    if (Flir_script::inFlir || height() >= brake_shown_below) {
        button->set_enabled(false);
        return;
    }
    button->set_enabled(true);
    button->texture = wheelBrakeIsOn ? texOn : texOff;
    // Clicks are tested just while the button shows. The texture was chosen above, so the new
    // state appears on the next frame.
    if (engine::Input::pointer_down(0) && button->hit_test(engine::Input::pointer_position())) {
        if (auto* s = get_component<engine::AudioSource>()) s->play();
        wheelBrakeIsOn = !wheelBrakeIsOn;
    }
}

void WheelBrake::describe(engine::ClassInfo<WheelBrake>& c) {
    c.field("texOn", &WheelBrake::texOn)
        .field("texOff", &WheelBrake::texOff)
        .static_field("wheelBrakeIsOn", &WheelBrake::wheelBrakeIsOn);
}
ENGINE_REGISTER(WheelBrake);

}  // namespace KORVA
