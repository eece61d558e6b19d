/*
 * Flies the enemy rockets toward their aim point and applies what a hit does. Each frame a rocket
 * takes its target from the launchers' statics and moves through Rocket_base::fly. It ends through
 * finish, by contact, trigger or timeout, or for rocket_destroy by the ApacheHit pulse; the first
 * of these wins. Effects on the aircraft go through statics: missile warning, rotor health, rotor
 * speed and hover.
 */
#include "game/combat/enemy_rockets.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/incoming_missile.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/enemy_launchers.h"

namespace KORVA {

namespace {

// Matches the exact, case-sensitive name of the collider's own object; names of parents or of the
// attached body do not count.
bool named_one_of(const engine::Collider& c, std::span<const std::string_view> names) {
    return std::ranges::find(names, c.game_object().name()) != names.end();
}

constexpr std::array<std::string_view, 2> long_range_hits{"Apache_2", "player_Helicopter"};
// The lower-case "rotor_down" is the tail rotor's volume.
constexpr std::array<std::string_view, 3> short_range_hits{"Collider", "rotor_down", "main_Rotor"};
// Because the match is exact, the plain name and its "(Clone)" form are both listed.
constexpr std::array<std::string_view, 4> rocket_names{"rocket", "rocket(Clone)", "rocket better aim short",
                                                       "rocket better aim short(Clone)"};

}  // namespace

// --- Rocket_base ----------------------------------------------------------------------------------

void Rocket_base::on_create() {
    // Gives the rocket an end even if it never hits anything or never gets a target.
    invoke("DestroyNow", timeOut);
    if (incomingPrefab) engine::instantiate(incomingPrefab);
}

void Rocket_base::DestroyNow() {
    // The timer may fire after a hit has already ended the rocket; finish would refuse by itself,
    // but the children would have been detached by then.
    if (ended_) return;
    if (detachChildren) transform().detach_children();
    finish(true);
}

// Several callbacks can ask for the end of one rocket; only the first gets true, and later ones
// change nothing.
bool Rocket_base::finish(bool clear_warning) {
    if (ended_) return false;
    ended_ = true;
    if (clear_warning) incoming_missile::showNote = false;
    engine::destroy(game_object());
    return true;
}

// The target must be set: it is dereferenced unchecked, and both on_frame methods test it first.
void Rocket_base::fly() {
    engine::Transform& t = transform();
    const float dt = engine::Time::delta_time();
    const engine::Quaternion look = engine::Quaternion::look_rotation(target->position() - t.position());
    // With Turn 2 and a frame of 0.02 s the rocket makes 4 percent of the remaining turn.
    t.set_rotation(engine::Quaternion::slerp(t.rotation(), look, std::clamp(Turn * dt, 0.0f, 1.0f)));
    // Uses the forward direction after the turn, so the path is a curve; Speed 50 over 0.02 s
    // moves it 1 m.
    t.set_position(t.position() + t.forward() * Speed * dt);
}

void Rocket_base::describe(engine::ClassInfo<Rocket_base>& c) {
    c.field("timeOut", &Rocket_base::timeOut, {.unit = "s", .min = 0})
        .field("detachChildren", &Rocket_base::detachChildren)
        .field("target", &Rocket_base::target)
        .field("Speed", &Rocket_base::Speed, {.unit = "m/s", .min = 0})
        .field("Turn", &Rocket_base::Turn, {.unit = "1/s", .doc = "share of the remaining turn per second"})
        .field("incomingPrefab", &Rocket_base::incomingPrefab)
        .method("DestroyNow", &Rocket_base::DestroyNow);
}

// --- rocket_destroy -------------------------------------------------------------------------------

void rocket_destroy::on_frame() {
    if (ended()) return;
    // Read anew each frame, so a rocket in flight follows when the launcher picks another target.
    target = raketomet_rotation::rocket_target;
    if (!target) return;
    fly();
    // Passing false leaves the missile warning as it is, unlike the other endings.
    if (Apache_2_collider::ApacheHit) finish(false);
    if (helicopter_script::crashedHelicopter) helicopter_script::rotor_Velocity = 0;
}

void rocket_destroy::on_contact_begin(const engine::Contact& /*contact*/) { finish(true); }

void rocket_destroy::on_trigger_enter(engine::Collider& other) {
    if (named_one_of(other, long_range_hits)) finish(true);
}

void rocket_destroy::describe(engine::ClassInfo<rocket_destroy>& c) { c.inherit<Rocket_base>(); }
ENGINE_REGISTER(rocket_destroy);

// --- rocket_destroy_short -------------------------------------------------------------------------

void rocket_destroy_short::on_create() {
    // Starts the timeout, so it must not be dropped from this override.
    Rocket_base::on_create();
    // A fallback for when neither short-range class has an aim point; on_frame replaces it once
    // one is set.
    if (engine::GameObject* heli = engine::find("player_Helicopter")) target = heli->transform();
}

void rocket_destroy_short::on_frame() {
    if (ended()) return;
    // The first class's point takes precedence when both are set.
    if (raketomet_rotation_short::rocket_target)
        target = raketomet_rotation_short::rocket_target;
    else if (raketomet_rotation_short_2::rocket_target)
        target = raketomet_rotation_short_2::rocket_target;
    if (!target) return;
    fly();
    if (helicopter_script::crashedHelicopter) {
        helicopter_script::rotor_Velocity = 0;
        Rotor_Destruction_Script::health = 0;
    }
}

void rocket_destroy_short::explode() {
    if (explosion) engine::instantiate(explosion, transform().position(), transform().rotation());
}

void rocket_destroy_short::on_contact_begin(const engine::Contact& /*contact*/) {
    // Without this test a second contact before the object is gone would create another explosion,
    // as explode has no guard of its own.
    if (ended()) return;
    explode();
    finish(true);
}

void rocket_destroy_short::on_trigger_enter(engine::Collider& other) {
    if (ended() || !named_one_of(other, short_range_hits)) return;
    incoming_missile::showNote = false;
    // One hit takes all the remaining health, however much was left.
    Rotor_Destruction_Script::health = 0;
    Hover::hoverIsOn = false;
    explode();
    finish(true);
}

void rocket_destroy_short::describe(engine::ClassInfo<rocket_destroy_short>& c) {
    c.inherit<Rocket_base>().field("explosion", &rocket_destroy_short::explosion);
}
ENGINE_REGISTER(rocket_destroy_short);

// --- Apache_2_collider ----------------------------------------------------------------------------

void Apache_2_collider::on_create() { ApacheHit = false; }

void Apache_2_collider::on_trigger_enter(engine::Collider& other) {
    if (named_one_of(other, rocket_names)) start_sequence(Pulse());
}

// Holds the flag for 0.3 s, about 18 frames at 60 per second, so that rockets polling it in
// on_frame see it whatever the update order.
engine::Sequence Apache_2_collider::Pulse() {
    ApacheHit = true;
    co_await engine::wait_seconds(0.3f);
    ApacheHit = false;
}

void Apache_2_collider::describe(engine::ClassInfo<Apache_2_collider>& c) {
    c.static_field("ApacheHit", &Apache_2_collider::ApacheHit)
        .method("Pulse", &Apache_2_collider::Pulse)
        .requires_component<engine::Collider>("Apache_2_collider needs its trigger volume, a Collider");
}
ENGINE_REGISTER(Apache_2_collider);

}  // namespace KORVA
