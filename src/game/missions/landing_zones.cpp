/*
 * Runs the zones where soldiers leave or board the aircraft, with one shared class driven by a
 * table of rules. A zone's id picks its row, and the row sets the kind of zone, the number of
 * soldiers, the timing and the flags. When the body collider enters, or stays in the ramp zone, a
 * chain of sequences starts: each link waits, handles one soldier and starts the next. The static
 * `splneno` flags tie zones together, since a pick-up's flag can open a drop-off, and progress
 * goes to `target_waypoint::step_done`. The VIP zone stands apart, with no soldiers and a single
 * delayed sound.
 */
#include "game/missions/landing_zones.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/gear.h"
#include "game/missions/objective.h"

namespace KORVA {

// The kind decides three things: who is visible at the start, what an entry does, and what happens
// to each soldier in the chain.
enum class ZoneKind {
    drop_off,  // soldiers appear on the ground
    pick_up,   // waiting soldiers vanish (into their cabin seats, where the zone has seats)
    ramp,      // seated soldiers are let out over the tilt-rotor's ramp
};

// One row of the table. Members a row leaves out keep the defaults below, which switch the
// matching behaviour off.
struct LandingZoneRule {
    const char* name;
    ZoneKind kind;
    int soldiers;
    bool seats;
    bool sound;
    float first_wait;  // s before soldier 1
    float next_wait;   // s between soldiers
    // Points at a static, so other zones can read the result without holding a reference to this
    // zone's object.
    bool* done;        // the class's splneno
    // Pick-up: the objective step every entry marks.
    int entry_step = 0;
    // Drop-off: in the `gated` missions an entry only starts the chain, and only once `gate` holds;
    // the flag and the step follow at the chain's end. Elsewhere an entry needs `opened_by` (where
    // set), and raises the flag and marks step 3 at once.
    std::initializer_list<int> gated = {};
    // Must be set in every row whose `gated` list is not empty, because `on_trigger_enter`
    // dereferences it directly there. `opened_by` may stay null.
    const bool* gate = nullptr;
    const bool* opened_by = nullptr;
    // Drop-off: the mission whose chain end marks step 2; every other mission's marks step 3.
    int second_step_mission = -1;
};

namespace {

// The aircraft's body collider: the only visitor the zones count.
constexpr std::string_view body_collider = "Collider";

// Indexed by the numeric value of `LandingZoneId`, so the rows must keep the order of that enum.
// The waits add up along the chain: with 7 soldiers, 2 s and then 1 s each, the last one appears 8
// s after entry; with 1 s and then 0.5 s, the last is handled after 4 s.
const std::array<LandingZoneRule, 7> zone_rules = {{
    {.name = "trigger_landing",
     .kind = ZoneKind::drop_off,
     .soldiers = 7,
     .seats = false,
     .sound = true,
     .first_wait = 2,
     .next_wait = 1,
     .done = &trigger_landing::splneno,
     .gated = {6, 15, 21},
     .gate = &trigger_landing_in::splneno,
     .second_step_mission = 15},
    {.name = "trigger_landing_21",
     .kind = ZoneKind::drop_off,
     .soldiers = 4,
     .seats = false,
     .sound = true,
     .first_wait = 2,
     .next_wait = 1,
     .done = &trigger_landing_21::splneno,
     .gated = {21},
     .gate = &trigger_landing_in_21::splneno,
     .second_step_mission = 21},
    {.name = "trigger_landing_30",
     .kind = ZoneKind::drop_off,
     .soldiers = 7,
     .seats = false,
     .sound = true,
     .first_wait = 2,
     .next_wait = 1,
     .done = &trigger_landing_30::splneno,
     .gated = {6, 15, 21},
     .gate = &trigger_landing_in::splneno,
     .opened_by = &trigger_landing_in_30::splneno,
     .second_step_mission = 15},
    {.name = "trigger_landing_in",
     .kind = ZoneKind::pick_up,
     .soldiers = 7,
     .seats = false,
     .sound = true,
     .first_wait = 1,
     .next_wait = 0.5f,
     .done = &trigger_landing_in::splneno,
     .entry_step = 1},
    {.name = "trigger_landing_in_21",
     .kind = ZoneKind::pick_up,
     .soldiers = 4,
     .seats = false,
     .sound = true,
     .first_wait = 1,
     .next_wait = 0.5f,
     .done = &trigger_landing_in_21::splneno,
     .entry_step = 1},
    {.name = "trigger_landing_in_30",
     .kind = ZoneKind::pick_up,
     .soldiers = 7,
     .seats = true,
     .sound = true,
     .first_wait = 1,
     .next_wait = 0.5f,
     .done = &trigger_landing_in_30::splneno,
     .entry_step = 2},
    {.name = "trigger_landing_in_31",
     .kind = ZoneKind::ramp,
     .soldiers = 7,
     .seats = true,
     .sound = false,
     .first_wait = 1,
     .next_wait = 0.5f,
     .done = &trigger_landing_in_31::splneno},
}};

using SoldierField = engine::Ref<engine::GameObject> LandingZone::*;
// Entry 0 is soldier 1. The arrays of fields and names run in parallel and are read with the same
// index, so a change of order in one must be made in the other.
constexpr std::array<SoldierField, LandingZone::max_soldiers> soldier_fields = {
    &LandingZone::soldier1, &LandingZone::soldier2, &LandingZone::soldier3, &LandingZone::soldier4,
    &LandingZone::soldier5, &LandingZone::soldier6, &LandingZone::soldier7};
constexpr std::array<SoldierField, LandingZone::max_soldiers> seat_fields = {
    &LandingZone::SIT_soldier1, &LandingZone::SIT_soldier2, &LandingZone::SIT_soldier3,
    &LandingZone::SIT_soldier4, &LandingZone::SIT_soldier5, &LandingZone::SIT_soldier6,
    &LandingZone::SIT_soldier7};
constexpr std::array<const char*, LandingZone::max_soldiers> soldier_names = {
    "soldier1", "soldier2", "soldier3", "soldier4", "soldier5", "soldier6", "soldier7"};
constexpr std::array<const char*, LandingZone::max_soldiers> seat_names = {
    "SIT_soldier1", "SIT_soldier2", "SIT_soldier3", "SIT_soldier4",
    "SIT_soldier5", "SIT_soldier6", "SIT_soldier7"};

using ChainStep = engine::Sequence (LandingZone::*)();
// Registered by name for as many links as the zone has soldiers; the zone itself starts only the
// first.
constexpr std::array<ChainStep, LandingZone::max_soldiers> chain_steps = {
    &LandingZone::Vyloz,  &LandingZone::Vyloz2, &LandingZone::Vyloz3, &LandingZone::Vyloz4,
    &LandingZone::Vyloz5, &LandingZone::Vyloz6, &LandingZone::Vyloz7};
constexpr std::array<const char*, LandingZone::max_soldiers> chain_step_names = {
    "Vyloz", "Vyloz2", "Vyloz3", "Vyloz4", "Vyloz5", "Vyloz6", "Vyloz7"};

// The accessors return references, so the empty result has to be an object that outlives the call.
const engine::Ref<engine::GameObject> no_object;

// An empty list matches no mission, so a drop-off row without `gated` would treat every mission as
// ungated.
bool listed(std::initializer_list<int> missions, int mission) {
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->set_active(shown);
}

// Registers a zone class from its table row, so the fields offered to a level match what the chain
// uses: trigger_landing_21 gets soldier1 to soldier4 and no seats.
template <class T>
void describe_zone(engine::ClassInfo<T>& c) {
    // A temporary zone is built just to ask for its id, so every zone class needs a default
    // constructor.
    const LandingZoneRule& r = zone_rules[static_cast<std::size_t>(T().id())];
    c.static_field("splneno", &T::splneno);
    for (int k = 0; k < r.soldiers; ++k)
        c.template field<engine::Ref<engine::GameObject>>(soldier_names[k], soldier_fields[k]);
    if (r.seats)
        for (int k = 0; k < r.soldiers; ++k)
            c.template field<engine::Ref<engine::GameObject>>(seat_names[k], seat_fields[k],
                                                              {.doc = "the same soldier in his cabin seat"});
    for (int k = 0; k < r.soldiers; ++k) c.method(chain_step_names[k], chain_steps[k]);
    c.template requires_component<engine::Collider>(std::string(r.name) +
                                                    " needs its trigger volume, a Collider");
    if (r.sound)
        c.template requires_component<engine::AudioSource>(std::string(r.name) +
                                                           " needs an AudioSource for its soldiers' sound");
}

}  // namespace

// --- the chain -------------------------------------------------------------------------------------

LandingZone::LandingZone(LandingZoneId id) : id_(id), rule_(&zone_rules[static_cast<std::size_t>(id)]) {}

int LandingZone::soldiers() const { return rule_->soldiers; }

// Soldiers count from 1. A number outside the row's range yields the empty reference instead of
// indexing the array: in a zone of four, 5 gives nothing although the array has a fifth entry.
const engine::Ref<engine::GameObject>& LandingZone::soldier(int k) const {
    if (k < 1 || k > rule_->soldiers) return no_object;
    return this->*soldier_fields[static_cast<std::size_t>(k - 1)];
}

// Also empty for zones without seats, which lets the pick-up code treat both sorts of zone alike.
const engine::Ref<engine::GameObject>& LandingZone::seat(int k) const {
    if (!rule_->seats || k < 1 || k > rule_->soldiers) return no_object;
    return this->*seat_fields[static_cast<std::size_t>(k - 1)];
}

// Sets the starting scene and lowers the zone's flag, which is static and would otherwise carry
// over from an earlier level. Unset soldiers and seats are gathered into one warning and do not
// stop the rest.
void LandingZone::on_first_frame() {
    *rule_->done = false;
    // A pick-up starts with its soldiers waiting on the ground, the ramp zone with them seated. A
    // drop-off starts with nobody in sight, as both values are false.
    const bool ground_shown = rule_->kind == ZoneKind::pick_up;
    const bool seats_shown = rule_->kind == ZoneKind::ramp;
    std::string unset;
    for (int k = 1; k <= rule_->soldiers; ++k) {
        if (soldier(k))
            set_shown(soldier(k), ground_shown);
        else
            unset += std::string(unset.empty() ? "" : ", ") + soldier_names[static_cast<std::size_t>(k - 1)];
        if (!rule_->seats) continue;
        if (seat(k))
            set_shown(seat(k), seats_shown);
        else
            unset += std::string(unset.empty() ? "" : ", ") + seat_names[static_cast<std::size_t>(k - 1)];
    }
    // `shownote` belongs to the ramp class, but this shared method resets it, so the test on the
    // kind keeps other zones from touching it.
    if (rule_->kind == ZoneKind::ramp) trigger_landing_in_31::shownote = false;
    if (!unset.empty())
        engine::log::warning(game_object().describe(), ": ", unset,
                             " not set; the zone's chain passes over them");
}

void LandingZone::on_trigger_enter(engine::Collider& other) {
    // The test is on the name of the collider's object, so renaming the aircraft's body object
    // would make the zones ignore it.
    if (other.game_object().name() != body_collider) return;
    const LandingZoneRule& r = *rule_;
    switch (r.kind) {
        case ZoneKind::pick_up:
            *r.done = true;
            // The flag is already up here, before any soldier has vanished, so a drop-off gated by
            // it opens on entry and not at the end of the chain.
            start_chain();
            target_waypoint::step_done(r.entry_step);
            return;
        case ZoneKind::drop_off:
            // Checked on entry only; a crash later does not stop a chain that is already running.
            if (helicopter_script::crashedHelicopter) return;
            if (listed(r.gated, target_waypoint::missionNr)) {
                // An entry before the pick-up is made has no effect, and the aircraft must enter
                // again afterwards. The flag and the step wait for the end of the chain.
                if (*r.gate) start_chain();
                return;
            }
            // The two conditions never apply together: in mission 6, trigger_landing_30 looks at
            // `trigger_landing_in::splneno`, and in a mission outside its list at
            // `trigger_landing_in_30::splneno`.
            if (r.opened_by && !*r.opened_by) return;
            *r.done = true;
            start_chain();
            target_waypoint::step_done(3);
            return;
        case ZoneKind::ramp:
            // Entering the ramp zone only raises the note. The soldiers leave from
            // `trigger_landing_in_31::on_trigger_stay`, once its own conditions hold.
            trigger_landing_in_31::shownote = true;
            return;
    }
}

void LandingZone::start_chain() { start_sequence(Vyloz()); }

// Turns a wait counted from now into the absolute time that `chain_step` works with; soldier 1 has
// a wait of his own.
engine::Sequence LandingZone::step_from_now(int k) {
    return chain_step(k, engine::Time::time() + (k == 1 ? rule_->first_wait : rule_->next_wait));
}

// Each link carries the time it was due, not the time it woke, so frame delays do not add up. If
// link 1 is due at 2 s and wakes at 2.03 s, link 2 is still due at 3 s and waits 0.97 s.
engine::Sequence LandingZone::chain_step(int k, float due) {
    co_await engine::wait_seconds(due - engine::Time::time());
    handle_soldier(k);
    if (k < rule_->soldiers) {
        start_sequence(chain_step(k + 1, due + rule_->next_wait));
    } else if (rule_->kind == ZoneKind::drop_off) {
        // In mission 15, trigger_landing marks step 2 here; in missions 6 and 21 it marks step 3.
        // In ungated missions the entry has marked step 3 already and the end marks it again.
        // Pick-up and ramp chains mark nothing here, as their step was marked when they started.
        target_waypoint::step_done(target_waypoint::missionNr == rule_->second_step_mission ? 2 : 3);
        *rule_->done = true;
    }
}

// Handles a single soldier. A reference that was left unset is passed over, but his place in the
// timing and his sound remain.
void LandingZone::handle_soldier(int k) {
    switch (rule_->kind) {
        case ZoneKind::drop_off:
            set_shown(soldier(k), true);
            break;
        case ZoneKind::pick_up:
            set_shown(soldier(k), false);
            // Has an effect only in the zone with seats; elsewhere `seat` gives the empty
            // reference.
            set_shown(seat(k), true);
            break;
        case ZoneKind::ramp:
            if (engine::GameObject* s = soldier(k).get()) {
                // Detached from his parent before he is shown, so he stays behind when it moves
                // on.
                s->transform().set_parent(nullptr, true);
                s->set_active(true);
            }
            // Outside the test above, so the seat empties even when its ground soldier is not set.
            set_shown(seat(k), false);
            break;
    }
    if (rule_->sound) play_sound();
}

void LandingZone::play_sound() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play();
    } else if (!sound_reported_) {
        // Remembered per object, so a chain of seven soldiers logs one warning and not seven.
        sound_reported_ = true;
        engine::log::warning(game_object().describe(), ": no AudioSource; the zone's soldiers go silently");
    }
}

// --- the members -----------------------------------------------------------------------------------

void trigger_landing::describe(engine::ClassInfo<trigger_landing>& c) { describe_zone(c); }
ENGINE_REGISTER(trigger_landing);

void trigger_landing_21::describe(engine::ClassInfo<trigger_landing_21>& c) { describe_zone(c); }
ENGINE_REGISTER(trigger_landing_21);

void trigger_landing_30::describe(engine::ClassInfo<trigger_landing_30>& c) { describe_zone(c); }
ENGINE_REGISTER(trigger_landing_30);

void trigger_landing_in::describe(engine::ClassInfo<trigger_landing_in>& c) { describe_zone(c); }
ENGINE_REGISTER(trigger_landing_in);

void trigger_landing_in_21::describe(engine::ClassInfo<trigger_landing_in_21>& c) { describe_zone(c); }
ENGINE_REGISTER(trigger_landing_in_21);

void trigger_landing_in_30::on_frame() {
    // Waits for the drop-off's flag, then hides the seats on every frame, which also overrides a
    // pick-up chain still filling them. Outside the gated missions that flag rises on entry, so
    // the cabin empties before the first soldier appears on the ground 2 s later.
    if (!trigger_landing_30::splneno) return;
    for (int k = 1; k <= soldiers(); ++k) set_shown(seat(k), false);
}

void trigger_landing_in_30::describe(engine::ClassInfo<trigger_landing_in_30>& c) { describe_zone(c); }
ENGINE_REGISTER(trigger_landing_in_30);

// Uses stay rather than enter because `gearIsOn` can change while the aircraft is already inside
// the volume.
void trigger_landing_in_31::on_trigger_stay(engine::Collider& other) {
    if (gate_v22::gearIsOn || splneno || other.game_object().name() != body_collider) return;
    // Raised before the chain starts, and tested above, so that later stay calls do not start
    // another one.
    splneno = true;
    start_chain();
    // Marked at the start, since the end of a ramp chain reports no step.
    target_waypoint::step_done(3);
}

void trigger_landing_in_31::describe(engine::ClassInfo<trigger_landing_in_31>& c) {
    // The shared registration knows only what all zones have in common, so this class adds its
    // extra static itself.
    describe_zone(c);
    c.static_field("shownote", &trigger_landing_in_31::shownote);
}
ENGINE_REGISTER(trigger_landing_in_31);

// --- the VIP zone ----------------------------------------------------------------------------------

int vip_landing_step(int mission) { return listed({2, 5, 27, 28, 32}, mission) ? 3 : 1; }

// The VIP zone does not use the shared chain or its `on_first_frame`, so it lowers its own static
// flag.
void trigger_landing_vip::on_create() { splneno = false; }

void trigger_landing_vip::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().name() != body_collider) return;
    splneno = true;
    start_sequence(Vyloz());
    // The step depends on the mission: 5 is in the list and marks step 3, while 4 is not and marks
    // step 1. It is marked on entry, without waiting for the sound.
    target_waypoint::step_done(vip_landing_step(target_waypoint::missionNr));
}

engine::Sequence trigger_landing_vip::Vyloz() {
    co_await engine::wait_seconds(2);
    // Without an AudioSource the sequence ends silently; unlike `LandingZone::play_sound`, it logs
    // nothing.
    if (auto* source = game_object().get_component<engine::AudioSource>()) source->play();
}

void trigger_landing_vip::describe(engine::ClassInfo<trigger_landing_vip>& c) {
    c.static_field("splneno", &trigger_landing_vip::splneno)
        .method("Vyloz", &trigger_landing_vip::Vyloz)
        .requires_component<engine::Collider>("trigger_landing_vip needs its trigger volume, a Collider")
        .requires_component<engine::AudioSource>("trigger_landing_vip needs an AudioSource for its sound");
}
ENGINE_REGISTER(trigger_landing_vip);

}  // namespace KORVA
