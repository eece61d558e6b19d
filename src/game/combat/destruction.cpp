/*
 * Turns contacts and rifle shots into lost hit points, destruction and respawn. A contact goes
 * through hitter_of() and damage_effects(), each matching effect through resolve(), and the
 * outcome through carry_out(), which makes the copies and hides or removes the target. Vehicles
 * also work in on_frame(): it starts the respawn of a hidden vehicle, halts scripted paths and
 * picks up rifle shots from the Sniper_gun statics. The roadside blast and the dust stopper stand
 * apart from the damage table and follow their own flags.
 */
#include "game/combat/destruction.h"

#include <string_view>

#include "game/combat/rifle.h"
#include "game/combat/soldiers.h"
#include "game/combat/target_lock.h"
#include "game/environment/props.h"
#include "game/missions/objective.h"

namespace KORVA {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The lock drops and the sight re-locks on whatever it shows next.
void reset_lock() {
    target_helfires::tempLocked = true;
    target_helfires::locked = false;
}

// Hidden: not drawn and, as a trigger volume, taking no contacts.
void set_hidden(engine::GameObject& object, bool hidden) {
    // Both components are looked up on the object itself, and a missing one is skipped. Unhiding
    // makes the collider solid again, so contacts resume.
    if (auto* r = object.get_component<engine::Renderer>()) r->set_enabled(!hidden);
    if (auto* c = object.get_component<engine::Collider>()) c->set_is_trigger(hidden);
}

// Does what the table decided for a target; returns whether it was hidden.
bool carry_out(engine::Behaviour& target, const DamageOutcome& o, const engine::TemplateRef& explosion,
               const engine::TemplateRef& wreck) {
    // The result is true only for Fate::hidden, the one case in which the object stays and its
    // caller must remember that it is hidden.
    if (!o.killed) return false;
    if (o.lock_reset) reset_lock();
    if (o.wreck) {
        // The pose is read once, before the target is hidden or destroyed, so explosion and wreck
        // appear exactly where it stood.
        const Vector3 p = target.transform().position();
        const Quaternion r = target.transform().rotation();
        engine::instantiate(explosion, p, r);
        engine::instantiate(wreck, p, r);
    }
    if (o.fate == Fate::hidden) {
        set_hidden(target.game_object(), true);
        Prefab_destroy::movable = true;
        return true;
    }
    if (o.fate == Fate::removed) engine::destroy(target.game_object());
    return false;
}

// Levels whose vehicles never respawn.
bool removes_all_vehicles(std::string_view scene) {
    return scene == "mission8" || scene == "mission11" || scene == "LO_mission8" || scene == "LO_mission11";
}

}  // namespace

// --- Destruct ----------------------------------------------------------------------------------------

void Destruct::on_create() {
    // Static, so it outlives a level's vehicles; without this reset a kill in one level would halt
    // the paths in the next.
    getHit = false;
    // Decided once: a body added or removed later changes nothing, and in the scenes listed above
    // a vehicle with a body counts as having none.
    rig =
        get_component<engine::Rigidbody>() != nullptr && !removes_all_vehicles(engine::Scenes::active_name());
}

void Destruct::take(const DamageEffect& effect) {
    // tank_mission is read at each hit, unlike rig, so it still works when set after creation.
    const DamageOutcome o = resolve(effect, health, rig && !tank_mission);
    health = o.health;
    if (carry_out(*this, o, explosion_Prefab, vrak_Prefab)) hidden_ = true;
}

// Kill::removal bypasses the hiding rule, so a vehicle killed through this call does not respawn,
// whatever rig says. From 20 hit points, a Damage of 5 leaves 15 and one of 20 removes it.
void Destruct::TakeDamage(int Damage) { take({HitPoints::subtract, Damage, Kill::removal}); }

void Destruct::on_contact_begin(const engine::Contact& contact) {
    // Effects apply in table order, each to the hit points left by the one before.
    for (const DamageEffect& e : damage_effects(hitter_of(contact), DamageTarget::vehicle)) take(e);
}

void Destruct::on_frame() {
    // Only a hidden vehicle respawns; one on its way out (a rifle kill waiting for its bullet) never.
    if (rig && health <= 0 && hidden_) {
        getHit = true;
        start_sequence(Respawn());
        // Given at once, not when the vehicle reappears. This makes the condition above false on
        // the next frame, so one kill starts one respawn and not one per frame.
        health = 3;
    }

    // The first hidden vehicle halts the scripted paths of every vehicle of these missions.
    if (getHit) {
        // getHit is shared and stays set, so from the first hiding on this runs each frame in
        // every vehicle. In mission 11 the tweens to stop are the parent's, in the other two the
        // vehicle's own.
        const int mission = target_waypoint::missionNr;
        if (mission == 2 || mission == 8) {
            engine::Tweens::stop(game_object());
        } else if (mission == 11) {
            if (engine::Transform* parent = transform().parent()) engine::Tweens::stop(parent->game_object());
        }
    }

    // A rifle shot is charged to the vehicle its ray hit, and to no other, once.
    if (Sniper_gun::shoot && !rifle_impact_ && !hidden_ && !killed && hit_by_rifle())
        start_sequence(RifleImpact());
}

// Compares object identity, so a ray that met a collider on a child object does not count. No
// collider means no hit.
bool Destruct::hit_by_rifle() const {
    const engine::Collider* c = Sniper_gun::hit.collider.get();
    return c && &c->game_object() == &game_object();
}

engine::Sequence Destruct::Respawn() {
    // Ends before the wait, so hidden_ stays true and the vehicle stays out of sight, although
    // on_frame() has already given it 3 hit points.
    if (target_waypoint::missionNr == 2) co_return;
    co_await engine::wait_seconds(static_cast<float>(respawnTime));
    set_hidden(game_object(), false);
    hidden_ = false;
}

engine::Sequence Destruct::RifleImpact() {
    // Sniper_gun::shoot stays true during the wait below, so this flag is what keeps on_frame()
    // from charging the same shot again.
    rifle_impact_ = true;
    health -= 1;
    // A surviving vehicle uses up the shot at once: from 3 hit points it goes to 2 and both flags
    // drop. From 1 it falls to 0 and goes on to the delayed kill.
    if (health >= 1) {
        Sniper_gun::shoot = false;
        rifle_impact_ = false;
        co_return;
    }
    // The bullet is still in flight.
    co_await engine::wait_seconds(Destruction_terrorist::hitTime);
    // Checked again after the wait, since a contact may have hidden the vehicle in the meantime;
    // its explosion and wreck were then handled by carry_out().
    if (!killed && !hidden_) {
        const Vector3 p = transform().position();
        const Quaternion r = transform().rotation();
        engine::instantiate(explosion_Prefab, p, r);
        // The wreck is set lower than the vehicle, unlike in carry_out(): a vehicle at height 10
        // leaves its wreck at 9.5.
        engine::instantiate(vrak_Prefab, p - Vector3(0, 0.5f, 0), r);
        engine::destroy(game_object());
        killed = true;
    }
    Sniper_gun::shoot = false;
    rifle_impact_ = false;
}

void Destruct::describe(engine::ClassInfo<Destruct>& c) {
    c.field("explosion_Prefab", &Destruct::explosion_Prefab)
        .field("vrak_Prefab", &Destruct::vrak_Prefab, {.doc = "wreck"})
        .field("health", &Destruct::health, {.doc = "hit points"})
        .field("rig", &Destruct::rig,
               {.doc = "set when created: hides and respawns instead of being removed"})
        .field("killed", &Destruct::killed)
        .field("tank_mission", &Destruct::tank_mission, {.doc = "always removed, even with a rigid body"})
        .method("TakeDamage", &Destruct::TakeDamage)
        .static_field("getHit", &Destruct::getHit)
        .static_field("respawnTime", &Destruct::respawnTime)
        .requires_component<engine::Collider>(
            "a Destruct vehicle takes its hits on a collider of its own object");
}
ENGINE_REGISTER(Destruct);

// --- Destruct_building -------------------------------------------------------------------------------

void Destruct_building::on_contact_begin(const engine::Contact& contact) {
    // Asked at each contact, not fixed at creation as for vehicles.
    const bool has_body = get_component<engine::Rigidbody>() != nullptr;
    for (const DamageEffect& e : damage_effects(hitter_of(contact), DamageTarget::building)) {
        const DamageOutcome o = resolve(e, health, has_body);
        health = o.health;
        // Nothing sets hidden_ back, which is what makes a building's hiding final.
        if (carry_out(*this, o, explosion_Prefab, vrak_Prefab)) hidden_ = true;
    }
}

void Destruct_building::describe(engine::ClassInfo<Destruct_building>& c) {
    c.field("explosion_Prefab", &Destruct_building::explosion_Prefab)
        .field("vrak_Prefab", &Destruct_building::vrak_Prefab, {.doc = "wreck"})
        .field("health", &Destruct_building::health, {.doc = "hit points"})
        .requires_component<engine::Collider>(
            "a Destruct_building takes its hits on a collider of its own object");
}
ENGINE_REGISTER(Destruct_building);

// Looks only at the object itself, so callers must pass the one that carries the class, not a
// child of it. An object with neither class counts as not hidden.
bool hidden_after_kill(const engine::GameObject& object) {
    if (const auto* vehicle = object.get_component<Destruct>()) return vehicle->hidden();
    if (const auto* building = object.get_component<Destruct_building>()) return building->hidden();
    return false;
}

// --- Destruction_ai_chopper --------------------------------------------------------------------------

void Destruction_ai_chopper::on_contact_begin(const engine::Contact& contact) {
    for (const DamageEffect& e : damage_effects(hitter_of(contact), DamageTarget::helicopter)) {
        // With may_hide false a kill does not hide this target, so the result of carry_out() is
        // not needed.
        const DamageOutcome o = resolve(e, health, false);
        health = o.health;
        carry_out(*this, o, explosion_Prefab, vrak);
    }
}

void Destruction_ai_chopper::describe(engine::ClassInfo<Destruction_ai_chopper>& c) {
    c.field("explosion_Prefab", &Destruction_ai_chopper::explosion_Prefab)
        .field("vrak", &Destruction_ai_chopper::vrak, {.doc = "wreck"})
        .field("health", &Destruction_ai_chopper::health, {.doc = "hit points"});
}
ENGINE_REGISTER(Destruction_ai_chopper);

// --- boom_trigger ------------------------------------------------------------------------------------

void boom_trigger::on_first_frame() {
    // blast() uses vehicle_parent without a check, so the trigger must sit under a vehicle or have
    // the field assigned.
    if (engine::Transform* parent = transform().parent()) vehicle_parent = parent->game_object();
}

void boom_trigger::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Friendly")) return;
    boom = true;
    // Entry only marks the blast and on_frame() carries it out, so several friendly colliders
    // entering before that frame still give one blast.
    pending_ = true;
}

// Each trigger blows up its own vehicle: the shared flag alone would let whichever trigger updates
// first act on another trigger's entry.
void boom_trigger::on_frame() {
    if (pending_) blast();
}

void boom_trigger::blast() {
    pending_ = false;
    engine::Transform& parent = vehicle_parent->transform();
    // The shift is in world axes: a vehicle at (10, 0, 5) goes to (7, 0, 7). The trigger is its
    // child and moves along, so the wreck and smoke placed at the trigger's position are shifted
    // too.
    parent.set_position(parent.position() + Vector3(-3, 0, 2));
    const Quaternion own = transform().rotation();
    engine::instantiate(explosion, parent.position(), own);
    engine::instantiate(vrak, transform().position(), own);
    engine::instantiate(smoke, transform().position(), own);
    engine::destroy(*vehicle_parent);
    // The neighbours are thrown in opposite directions along x, this one by +3 and hum2 by -3.
    // They are moved before the copies are made because the copies take their pose from them.
    if (hum1) {
        engine::Transform& t = hum1->transform();
        t.set_position(t.position() + Vector3(3, 0, 0));
        t.rotate(Vector3::up(), 95, engine::Space::world);
        engine::instantiate(explosion, t.position(), t.rotation());
        engine::instantiate(hum_vrak, t.position(), t.rotation());
    }
    if (hum2) {
        engine::Transform& t = hum2->transform();
        t.set_position(t.position() + Vector3(-3, 0, 0));
        engine::instantiate(explosion, t.position(), t.rotation());
        engine::instantiate(hum_vrak, t.position(), t.rotation());
    }
    engine::destroy(hum1);
    engine::destroy(hum2);
    boom = false;
}

void boom_trigger::describe(engine::ClassInfo<boom_trigger>& c) {
    c.field("explosion", &boom_trigger::explosion)
        .field("vrak", &boom_trigger::vrak, {.doc = "the vehicle's wreck"})
        .field("hum_vrak", &boom_trigger::hum_vrak, {.doc = "the neighbours' wreck"})
        .field("smoke", &boom_trigger::smoke)
        .field("vehicle_parent", &boom_trigger::vehicle_parent,
               {.doc = "the trigger's parent, found on the first frame"})
        .field("hum1", &boom_trigger::hum1, {.doc = "neighbour vehicle, optional"})
        .field("hum2", &boom_trigger::hum2, {.doc = "neighbour vehicle, optional"})
        .static_field("boom", &boom_trigger::boom);
}
ENGINE_REGISTER(boom_trigger);

// --- tank_particle_stop ------------------------------------------------------------------------------

void tank_particle_stop::on_frame() {
    if (check) start_sequence(ParticleCheck());
}

engine::Sequence tank_particle_stop::ParticleCheck() {
    // Closes the gate in on_frame() for the 2 s of this check; otherwise a new sequence would
    // start every frame.
    check = false;
    co_await engine::wait_seconds(2);
    const auto* body = get_component<engine::Rigidbody>();
    // Only the state at this moment counts: a body that slept and woke again within the 2 s keeps
    // its effect until a later check finds it asleep.
    if (body && body->is_sleeping() && particle) engine::destroy(*particle);
    check = true;
}

void tank_particle_stop::describe(engine::ClassInfo<tank_particle_stop>& c) {
    c.field("particle", &tank_particle_stop::particle, {.doc = "dust or smoke effect"})
        .field("check", &tank_particle_stop::check, {.doc = "ready to start the next check"})
        .requires_component<engine::Rigidbody>("tank_particle_stop watches the Rigidbody of its own object");
}
ENGINE_REGISTER(tank_particle_stop);

}  // namespace KORVA
