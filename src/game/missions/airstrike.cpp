/*
 * Runs the trigger volumes and touch reactions of the missions. Most classes here publish their
 * result in static flags, which are cleared at the start because statics outlive the objects, and
 * then set from trigger events. A visitor is recognised by object identity where a reference is at
 * hand, otherwise by its name. Timed steps run as sequences: the airstrike polls its request each
 * frame, and the target's arrival starts the bomb and clean-up timers, while failed_radius counts
 * each shot flag down by its own time.
 */
#include "game/missions/airstrike.h"

#include <string>

#include "game/aircraft/flight_data.h"

namespace KORVA {

namespace {

constexpr const char* body_collider = "Collider";
constexpr int radar_ceiling_ft = 120;  // flying higher inside the volume gets the aircraft spotted
constexpr float bomb_fall_seconds = 10;
// Counted from the vehicle's arrival, like the bomb fall, so the clean-up comes 20 seconds after
// the explosion.
constexpr float strike_clear_seconds = 30;
constexpr float radius_linger_seconds = 1;

// Skips a reference that leads nowhere, which lets the callers treat the objects they switch as
// optional.
void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// Appends `name` to the list of unset references when `ref` leads nowhere.
template <class T>
void note_unset(std::string& unset, const engine::Ref<T>& ref, const char* name) {
    if (ref) return;
    unset += (unset.empty() ? "" : ", ") + std::string(name);
}

// Matches by name alone, so the object that carries the aircraft's body collider must have exactly
// this name to be noticed.
bool is_body_collider(const engine::Collider& other) { return other.game_object().name() == body_collider; }

}  // namespace

// --- trigger_f16 -----------------------------------------------------------------------------------

void trigger_f16::on_first_frame() {
    if (engine::Animator* a = anim.get()) a->set_bool("start_airstrike", false);
    // The request is static and could survive from an earlier level, so it is dropped before
    // on_frame can act on it.
    playAnim = false;
    show(textAirstrike, false);
    show(textAirstrike_roger, false);
    show(airstrike, false);

    std::string unset;
    note_unset(unset, target_vehicle, "target_vehicle");
    note_unset(unset, silo, "silo");
    note_unset(unset, silo_vraky, "silo_vraky");
    note_unset(unset, explosions_prefab, "explosions_prefab");
    note_unset(unset, airstrike, "airstrike");
    // Without target_vehicle no arrival counts, so the bombs are never released.
    if (!unset.empty())
        engine::log::warning(game_object().describe(), ": ", unset, " not set; the strike passes over them");
    if (!get_component<engine::AudioSource>())
        engine::log::warning(game_object().describe(), ": no AudioSource; the arrival plays no sound");
}

// A strike still in the air keeps a new request waiting. Without a strike object the animator is
// still started, so that the request does not hang.
void trigger_f16::on_frame() {
    if (!playAnim) return;
    show(textAirstrike, true);
    engine::GameObject* strike = airstrike.get();
    // Returns with playAnim still true, so the request is tried again each frame until the strike
    // object is no longer active.
    if (strike && strike->active_self()) return;
    if (strike) strike->set_active(true);
    if (engine::Animator* a = anim.get()) a->set_bool("start_airstrike", true);
    playAnim = false;
}

void trigger_f16::on_trigger_enter(engine::Collider& other) {
    if (!target_vehicle || &other.game_object() != target_vehicle.get()) return;
    show(textAirstrike_roger, true);
    engine::AudioSource* sound = get_component<engine::AudioSource>();
    if (sound && !sound->is_playing()) sound->play();
    // Both timers start at the same moment and run side by side: with the arrival at 0 s, the
    // explosion comes at 10 s and the clean-up at 30 s. Each further entry of the vehicle starts
    // another pair.
    start_sequence(BombRelease());
    start_sequence(Delay());
}

// A later bomb run finds the silo already gone and leaves it be.
engine::Sequence trigger_f16::BombRelease() {
    co_await engine::wait_seconds(bomb_fall_seconds);
    // Explosion, removal and wreck follow without a wait in between, so the silo and its wreck
    // change places in one step.
    show(explosions_prefab, true);
    if (engine::GameObject* s = silo.get()) engine::destroy(*s);
    show(silo_vraky, true);
    co_await engine::next_frame();
}

engine::Sequence trigger_f16::Delay() {
    co_await engine::wait_seconds(strike_clear_seconds);
    engine::destroy(airstrike);
    // The volume goes together with the strike aircraft, so it serves no further runs.
    engine::destroy(game_object());
    co_await engine::next_frame();
}

void trigger_f16::describe(engine::ClassInfo<trigger_f16>& c) {
    c.field("target_vehicle", &trigger_f16::target_vehicle,
            {.doc = "the object whose arrival in the volume releases the bombs"})
        .field("explosions_prefab", &trigger_f16::explosions_prefab,
               {.doc = "the explosion object, switched on at the release"})
        .field("silo_vraky", &trigger_f16::silo_vraky,
               {.doc = "the silo's wreck, switched on at the release"})
        .field("silo", &trigger_f16::silo, {.doc = "the target, destroyed at the release"})
        .field("airstrike", &trigger_f16::airstrike,
               {.doc = "the strike aircraft and its animation, switched on when the strike is called"})
        .field("anim", &trigger_f16::anim,
               {.doc = "the strike's animator, started by the flag \"start_airstrike\""})
        .field("textAirstrike", &trigger_f16::textAirstrike, {.doc = "shown when the strike is called"})
        .field("textAirstrike_roger", &trigger_f16::textAirstrike_roger,
               {.doc = "shown when the target vehicle arrives"})
        .method("BombRelease", &trigger_f16::BombRelease)
        .method("Delay", &trigger_f16::Delay)
        .static_field("playAnim", &trigger_f16::playAnim);
}
ENGINE_REGISTER(trigger_f16);

// --- City_trigger ----------------------------------------------------------------------------------

void City_trigger::on_first_frame() {
    // Searched just once, so an object that appears or becomes active later is not picked up.
    city_trigger = engine::find("City_trigger");
    inTrigger = false;
    if (!city_trigger)
        engine::log::warning(game_object().describe(),
                             ": no active object \"City_trigger\"; the city limit is never reached");
}

void City_trigger::on_trigger_enter(engine::Collider& other) {
    // Entering sets the flag and on_first_frame clears it; this handler does not track leaving.
    if (city_trigger && &other.game_object() == city_trigger.get()) inTrigger = true;
}

void City_trigger::describe(engine::ClassInfo<City_trigger>& c) {
    c.field("city_trigger", &City_trigger::city_trigger,
            {.doc = "found by the name \"City_trigger\" on the first frame"})
        .static_field("inTrigger", &City_trigger::inTrigger);
}
ENGINE_REGISTER(City_trigger);

// --- radar_trigger ---------------------------------------------------------------------------------

void radar_trigger::on_first_frame() {
    spotted = false;
    inTrigger = false;
}

// Repeats while the body stays inside, so the flag comes back by itself if on_first_frame cleared
// it with the aircraft already in the volume.
void radar_trigger::on_trigger_stay(engine::Collider& other) {
    if (!is_body_collider(other)) return;
    inTrigger = true;
    engine::log::info("IN TRIGGER");
}

void radar_trigger::on_trigger_exit(engine::Collider& other) {
    if (!is_body_collider(other)) return;
    inTrigger = false;
    engine::log::info("OUT OF TRIGGER");
}

void radar_trigger::on_frame() {
    // At exactly 120 the aircraft stays unseen, at 121 it is spotted. Descending or leaving the
    // volume afterwards does not take the flag back.
    if (inTrigger && Dashboard_Gauges_Script::vyskaInt > radar_ceiling_ft) spotted = true;
}

void radar_trigger::describe(engine::ClassInfo<radar_trigger>& c) {
    c.static_field("inTrigger", &radar_trigger::inTrigger).static_field("spotted", &radar_trigger::spotted);
}
ENGINE_REGISTER(radar_trigger);

// --- SafeArea --------------------------------------------------------------------------------------

void SafeArea::on_create() { inSafeArea = false; }

// inSafeArea is shared by all volumes of this class: leaving one clears it, and if another still
// holds the aircraft, its next stay event sets it again.
void SafeArea::on_trigger_stay(engine::Collider& other) {
    if (is_body_collider(other)) inSafeArea = true;
}

void SafeArea::on_trigger_exit(engine::Collider& other) {
    if (is_body_collider(other)) inSafeArea = false;
}

void SafeArea::describe(engine::ClassInfo<SafeArea>& c) {
    c.static_field("inSafeArea", &SafeArea::inSafeArea);
}
ENGINE_REGISTER(SafeArea);

// --- random_trigger --------------------------------------------------------------------------------

void random_trigger::on_first_frame() {
    // The upper bound is exclusive, so num is 0, 1 or 2 and exactly one of the comparisons below
    // is true; the other two objects are switched off.
    num = engine::random_range(0, 3);
    show(triggerA, num == 0);
    show(triggerB, num == 1);
    show(triggerC, num == 2);

    std::string unset;
    note_unset(unset, triggerA, "triggerA");
    note_unset(unset, triggerB, "triggerB");
    note_unset(unset, triggerC, "triggerC");
    if (!unset.empty())
        engine::log::warning(game_object().describe(), ": ", unset,
                             " not set; a pick of it switches nothing on");
}

void random_trigger::describe(engine::ClassInfo<random_trigger>& c) {
    c.field("num", &random_trigger::num, {.min = 0, .max = 2, .doc = "the pick, drawn when the level starts"})
        .field("triggerA", &random_trigger::triggerA, {.doc = "switched on by pick 0, else off"})
        .field("triggerB", &random_trigger::triggerB, {.doc = "switched on by pick 1, else off"})
        .field("triggerC", &random_trigger::triggerC, {.doc = "switched on by pick 2, else off"});
}
ENGINE_REGISTER(random_trigger);

// --- failed_radius ---------------------------------------------------------------------------------

namespace {

constexpr const char* shot_name = "gun_explosion(Clone)";
// One shot can set all four flags, and they fall at different times: fired2 first at 7 s, then
// fired, fired3, and fired4 last at 9.5 s.
constexpr float fired_seconds = 8;
constexpr float fired2_seconds = 7;
constexpr float fired3_seconds = 8.5f;
constexpr float fired4_seconds = 9.5f;

}  // namespace

void failed_radius::on_first_frame() {
    spotted = fired = fired2 = fired3 = fired4 = odpocitano = false;
    if (!player)
        engine::log::warning(game_object().describe(), ": player not set; the volume never removes itself");
}

void failed_radius::on_trigger_enter(engine::Collider& other) {
    const engine::GameObject& visitor = other.game_object();
    if (player && &visitor == player.get()) {
        spotted = true;
        engine::destroy(game_object(), radius_linger_seconds);
    }
    if (visitor.name() != shot_name) return;
    // Each flag guards its own countdown, and a shot during it does not extend it. With shots at 0
    // s and 7.5 s only fired2 has fallen by the second, so it alone is set again, until 14.5 s;
    // fired still falls at 8 s.
    if (!fired) {
        fired = true;
        engine::log::info("VYBUCH !!!!!!!!!!!!!!!!!!!");
        start_sequence(count_down(fired, fired_seconds));
    }
    if (!fired2) {
        fired2 = true;
        start_sequence(count_down(fired2, fired2_seconds));
    }
    if (!fired3) {
        fired3 = true;
        start_sequence(count_down(fired3, fired3_seconds));
    }
    if (!fired4) {
        fired4 = true;
        start_sequence(count_down(fired4, fired4_seconds));
    }
}

// The flag is held by reference across the wait, so it must outlive the sequence; the static
// members do, a caller's local variable would not.
engine::Sequence failed_radius::count_down(bool& flag, float seconds) {
    co_await engine::wait_seconds(seconds);
    flag = false;
    // Set by whichever countdown ends first, 7 s after the first shot, and set again by the later
    // ones.
    odpocitano = true;
    if (&flag == &fired) engine::log::info("");
}

void failed_radius::describe(engine::ClassInfo<failed_radius>& c) {
    c.field("player", &failed_radius::player,
            {.doc = "the object whose entry removes the volume a second later"})
        .static_field("spotted", &failed_radius::spotted)
        .static_field("fired", &failed_radius::fired)
        .static_field("fired2", &failed_radius::fired2)
        .static_field("fired3", &failed_radius::fired3)
        .static_field("fired4", &failed_radius::fired4)
        .static_field("odpocitano", &failed_radius::odpocitano);
}
ENGINE_REGISTER(failed_radius);

// --- Chinook_hummer_collision ----------------------------------------------------------------------

void Chinook_hummer_collision::on_first_frame() {
    engine::Collider* own = get_component<engine::Collider>();
    if (!own) {
        engine::log::warning(game_object().describe(), ": no Collider; nothing to let through");
        return;
    }
    own->set_is_trigger(true);
    // Opens the one phase in which the collider lets things through, until the first touch.
    // Without a Collider this line is not reached.
    letting_through_ = true;
}

// Either event may report the first touch, so both lead to the same one-time switch.
void Chinook_hummer_collision::on_trigger_enter(engine::Collider& /*other*/) { make_solid(); }

void Chinook_hummer_collision::on_contact_begin(const engine::Contact& /*contact*/) { make_solid(); }

void Chinook_hummer_collision::make_solid() {
    if (!letting_through_) return;
    letting_through_ = false;
    // Looked up again rather than kept from the first frame, so a collider removed since then is
    // just passed over.
    if (engine::Collider* own = get_component<engine::Collider>()) own->set_is_trigger(false);
}

void Chinook_hummer_collision::describe(engine::ClassInfo<Chinook_hummer_collision>&) {}
ENGINE_REGISTER(Chinook_hummer_collision);

}  // namespace KORVA
