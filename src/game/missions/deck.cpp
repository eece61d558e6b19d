/*
 * Turns landings on a deck and the state of listed targets into static flags that other mission
 * code reads. lod_vip polls its targets every frame and latches its flag; in mission 4 the deck
 * trigger reads that flag at the moment the aircraft enters, so killing first and landing second
 * succeeds, while the other order fails the mission. most_vip latches a flag of its own in the
 * same way and performs an objective step with it. Apart from the missions, the deck trigger
 * awards an achievement once and remembers it in the preferences.
 */
#include "game/missions/deck.h"

#include "game/aircraft/flight_model.h"
#include "game/frontend/achievements.h"
#include "game/missions/banners.h"
#include "game/missions/objective.h"

namespace KORVA {

namespace {

constexpr int deck_mission = 4;
constexpr float landing_rotor = 0.45f;  // the rotor must be slowing, not hovering on the deck
constexpr int boat_landing_points = 80;
constexpr std::size_t lod_targets = 4;
// Index 5 is the last one tested with destroyed(), index 6 the first tested with killed().
constexpr std::size_t most_destroyed = 6;  // members 0..5; 6..9 must be killed
constexpr std::size_t most_targets = 10;

using Targets = std::vector<engine::Ref<engine::GameObject>>;

// A killed soldier's object gains a rigid body; a member missing from a short list is not killed.
bool killed(const Targets& list, std::size_t i) {
    // The bounds test comes before the indexing, and a soldier whose object is gone altogether
    // counts as not killed.
    const engine::GameObject* o = i < list.size() ? list[i].get() : nullptr;
    return o && o->get_component<engine::Rigidbody>();
}

// Gone from the level; a member missing from a short list is not destroyed.
bool destroyed(const Targets& list, std::size_t i) { return i < list.size() && !list[i]; }

}  // namespace

// Gives the validators their text: for lod_vip a list of 3 yields "enemy holds 3 objects, at least
// 4 are needed", a list of 4 yields nothing. Longer lists pass, and their extra members are not
// read.
std::string target_list_problem(const Targets& list, std::size_t needed) {
    if (list.size() >= needed) return {};
    return "enemy holds " + std::to_string(list.size()) + " objects, at least " + std::to_string(needed) +
           " are needed";
}

// --- lod_land_trigger ------------------------------------------------------------------------------

void lod_land_trigger::on_create() {
    landed = false;
    player = engine::find("Collider");
    // The achievement audio is looked up only while the award is still open; once it is earned
    // nothing here plays it.
    boat_landing = engine::Prefs::get_int("Land_on_boat") != 0;
    if (!boat_landing) achievement_audio = engine::find("_Achievements");
}

bool lod_land_trigger::is_hull(const engine::GameObject& visitor) const {
    return (player && &visitor == player.get()) || visitor.name() == "coll_lod";
}

void lod_land_trigger::on_trigger_enter(engine::Collider& other) {
    const engine::GameObject& visitor = other.game_object();
    // A crashed aircraft touching the deck neither lands nor fails the mission.
    if (target_waypoint::missionNr == deck_mission && is_hull(visitor) &&
        !helicopter_script::crashedHelicopter) {
        if (lod_vip::splneno) {
            landed = true;
        } else {
            // The sound is optional here although describe() asks for it; the mission fails either
            // way.
            if (auto* sound = game_object().get_component<engine::AudioSource>()) sound->play();
            Mission_failed::missionFailed = true;
        }
    }
    // Comes after the mission 4 decision, so an award earned earlier does not switch that decision
    // off.
    if (boat_landing) return;
    const bool aircraft =
        is_hull(visitor) || visitor.name() == "wheel_colliderL" || visitor.name() == "wheel_colliderR";
    // Wheels count here, though not for mission 4. The rotor is read only at entry: 0.44 earns the
    // award, 0.45 does not.
    if (!aircraft || !(helicopter_script::rotor_Velocity < landing_rotor) ||
        helicopter_script::crashedHelicopter)
        return;
    award_achievement_points(boat_landing_points, achievement_audio);
    // The preference keeps the award from being repeated in later sessions, the static in later
    // entries of this one.
    engine::Prefs::set_int("Land_on_boat", 1);
    boat_landing = true;
}

// Only the body collider's exit takes the landing back; a wheel or "coll_lod" leaving changes
// nothing.
void lod_land_trigger::on_trigger_exit(engine::Collider& other) {
    if (player && &other.game_object() == player.get()) landed = false;
}

void lod_land_trigger::describe(engine::ClassInfo<lod_land_trigger>& c) {
    c.field("player", &lod_land_trigger::player)
        .field("achievement_audio", &lod_land_trigger::achievement_audio)
        .static_field("landed", &lod_land_trigger::landed)
        .static_field("boat_landing", &lod_land_trigger::boat_landing)
        .requires_component<engine::AudioSource>(
            "lod_land_trigger needs its failure sound, an AudioSource on its object");
}
ENGINE_REGISTER(lod_land_trigger);

// --- lod_vip ---------------------------------------------------------------------------------------

void lod_vip::on_first_frame() { splneno = false; }

// Once latched, the list is no longer read, so bodies removed later do not undo the result.
void lod_vip::on_frame() {
    if (splneno) return;
    for (std::size_t i = 0; i < lod_targets; ++i)
        if (!killed(enemy, i)) return;
    splneno = true;
}

void lod_vip::describe(engine::ClassInfo<lod_vip>& c) {
    c.field("enemy", &lod_vip::enemy, {.doc = "the deck's targets, 0..3 killed", .names_required = true})
        .static_field("splneno", &lod_vip::splneno)
        .validate([](const lod_vip& v) { return target_list_problem(v.enemy, lod_targets); });
}
ENGINE_REGISTER(lod_vip);

// --- most_vip --------------------------------------------------------------------------------------

void most_vip::on_first_frame() { splneno = false; }

void most_vip::on_frame() {
    if (splneno) return;
    // The first unmet target ends the check for this frame. Each index has exactly one test, so a
    // soldier at 6 to 9 that vanishes does not count as killed.
    for (std::size_t i = 0; i < most_targets; ++i)
        if (i < most_destroyed ? !destroyed(enemy, i) : !killed(enemy, i)) return;
    splneno = true;
    // The latch set just before keeps this step from being performed again in later frames.
    target_waypoint::step_done(3);
}

void most_vip::describe(engine::ClassInfo<most_vip>& c) {
    c.field("enemy", &most_vip::enemy,
            {.doc = "the bridge's targets, 0..5 destroyed and 6..9 killed", .names_required = true})
        .static_field("splneno", &most_vip::splneno)
        .validate([](const most_vip& v) { return target_list_problem(v.enemy, most_targets); });
}
ENGINE_REGISTER(most_vip);

}  // namespace KORVA
