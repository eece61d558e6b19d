/*
 * Makes enemy guns fire in bursts at targets in range and handles the impacts of bullets. Zones
 * raise a flag when a unit they engage enters; an engaged gun turns to its target each frame and
 * calls Shoot(), which creates and pushes a bullet whenever the fire interval has passed. The
 * fired flag divides the fire into bursts and pauses: Delay() raises it and FireAgain() lowers it.
 * Bullets then act on their own: a trigger entry can damage a rotor, while a contact starts the
 * impact effect and the bullet's removal.
 */
#include "game/combat/enemy_guns.h"

#include <limits>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/projectile_layers.h"
#include "game/shared/components.h"

namespace KORVA {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The collider is on `object`, or on a part of the body that `object` carries.
bool belongs_to(const engine::Collider& collider, const engine::GameObject* object) {
    // A null object matches nothing, so an unassigned player or wingman is simply not found. The
    // second test is needed for the aircraft, whose collider sits on a child object while the body
    // is on "player_Helicopter".
    if (!object) return false;
    if (&collider.game_object() == object) return true;
    const engine::Rigidbody* body = collider.attached_rigidbody();
    return body && &body->game_object() == object;
}

// The same two steps as belongs_to(), but by tag: the collider's own object first, then the object
// that carries its body.
bool tagged(const engine::Collider& collider, std::string_view tag) {
    if (collider.game_object().compare_tag(tag)) return true;
    const engine::Rigidbody* body = collider.attached_rigidbody();
    return body && body->game_object().compare_tag(tag);
}

// How long a gun keeps firing after its first call of Shoot() before Delay() raises the fired
// flag.
constexpr float burst_seconds = 1;
// The ground gun's muzzle, from its own position in world axes, whatever its heading.
const Vector3 ground_muzzle_offset{0, 1, 3};

// inRadius is a static of each zone class, not of the base, so it has to be registered once per
// class.
template <class Zone>
void describe_zone(engine::ClassInfo<Zone>& c) {
    c.template inherit<Gun_zone_base>().static_field("inRadius", &Zone::inRadius);
}

// fired and rocket_target are statics of the concrete gun class, so guns of one class share them.
template <class Gun, class Base>
void describe_gun(engine::ClassInfo<Gun>& c) {
    c.template inherit<Base>()
        .static_field("fired", &Gun::fired)
        .static_field("rocket_target", &Gun::rocket_target);
}

}  // namespace

// --- zones --------------------------------------------------------------------------------------------

void Gun_zone_base::on_create() { flag() = false; }

void Gun_zone_base::describe(engine::ClassInfo<Gun_zone_base>& c) {
    c.field("player", &Gun_zone_base::player)
        .field("wingman", &Gun_zone_base::wingman)
        .requires_component<engine::Collider>("an engagement zone needs its trigger volume, a Collider");
}

bool Gun_zone_base::engages(const engine::Collider& other) const {
    return belongs_to(other, player.get()) || belongs_to(other, wingman.get());
}

void Gun_zone_base::on_trigger_enter(engine::Collider& other) {
    if (engages(other)) flag() = true;
}

void Gun_zone_base::on_trigger_exit(engine::Collider& other) {
    // Only the player's leaving lowers the flag; the wingman can raise it by entering but not
    // lower it by leaving.
    if (belongs_to(other, player.get())) flag() = false;
}

// Goes by tag instead of the player and wingman fields, so any friendly unit raises this zone's
// flag.
bool machine_gun_ground_radius_1::engages(const engine::Collider& other) const {
    return tagged(other, "Friendly");
}

void machine_gun_radius::describe(engine::ClassInfo<machine_gun_radius>& c) { describe_zone(c); }
ENGINE_REGISTER(machine_gun_radius);
void machine_gun_radius_2::describe(engine::ClassInfo<machine_gun_radius_2>& c) { describe_zone(c); }
ENGINE_REGISTER(machine_gun_radius_2);
void machine_gun_radius_3::describe(engine::ClassInfo<machine_gun_radius_3>& c) { describe_zone(c); }
ENGINE_REGISTER(machine_gun_radius_3);
void machine_gun_ground_radius_1::describe(engine::ClassInfo<machine_gun_ground_radius_1>& c) {
    describe_zone(c);
}
ENGINE_REGISTER(machine_gun_ground_radius_1);

// --- the gun family -------------------------------------------------------------------------------------

void Enemy_gun_base::on_create() {
    keep_projectiles_apart();
    damp = 3;
    // A level may end in the middle of a pause; without this reset the guns of the next one could
    // start with their fire held.
    fired_flag() = false;
}

void Enemy_gun_base::describe(engine::ClassInfo<Enemy_gun_base>& c) {
    using G = Enemy_gun_base;
    c.field("damp", &G::damp)
        .field("rocketPrefab", &G::rocketPrefab, {.doc = "the bullet; it must carry a Rigidbody"})
        .field("machine_gun_effect", &G::machine_gun_effect,
               {.doc = "created at the muzzle with every bullet"})
        .field("savedTime", &G::savedTime)
        .field("curtarget", &G::curtarget)
        .field("fireRate", &G::fireRate, {.unit = "s", .doc = "between bullets"})
        .field("nextFire", &G::nextFire, {.unit = "s", .doc = "game time of the next bullet"})
        .field("player", &G::player)
        .method("Shoot", &G::Shoot)
        .requires_component<engine::AudioSource>(
            "a machine gun needs its sound, an AudioSource on its object");
}

// The caller must have checked player. The turn comes first because Shoot() sends the bullet along
// the gun's forward direction.
void Enemy_gun_base::engage() {
    transform().look_at(player->transform().position());
    Shoot();
}

// Meant to be called every frame while engaged. It returns at once during a pause, and within a
// burst fireRate decides which calls create a bullet.
void Enemy_gun_base::Shoot() {
    bool& fired = fired_flag();
    if (fired) return;
    const float now = engine::Time::time();
    if (now > nextFire) {
        component_of<engine::AudioSource>(game_object(), "AudioSource").play();
        // Set before the muzzle is looked up, so a gun without one repeats the search only once
        // per interval. With fireRate 0.5, a shot at 10 s allows the next just after 10.5 s.
        nextFire = now + fireRate;

        const Kind& k = kind();
        // Used as it stands when the kind names no muzzle: a gun at (10, 0, 20) then fires from
        // (10, 1, 23).
        Vector3 at = transform().position() + ground_muzzle_offset;
        Quaternion effect_turn = transform().rotation();
        bool muzzle_found = true;
        if (k.muzzle) {
            // Muzzle points share their names between positions: the gun's own comes first.
            if (engine::GameObject* muzzle = find_own_first(game_object(), k.muzzle)) {
                at = muzzle->transform().position();
                effect_turn = muzzle->transform().rotation();
            } else {
                muzzle_found = false;
                // warned_ is shared with the warning about the missing Rigidbody, so a gun logs at
                // most one of the two, once.
                if (!warned_)
                    engine::log::warning(game_object().describe(), ": no object named \"", k.muzzle,
                                         "\" to fire from; the gun holds its fire");
                warned_ = true;
            }
        }
        if (muzzle_found) {
            // The bullet takes the gun's rotation, not the muzzle's, so that it faces the way it
            // is pushed; the muzzle's rotation serves only the effect.
            engine::GameObject& bullet = engine::instantiate(rocketPrefab, at, transform().rotation());
            if (engine::Rigidbody* body = bullet.get_component<engine::Rigidbody>()) {
                body->add_force(transform().forward() * k.force);
            } else {
                // Without a body the bullet cannot be pushed and would stay at the muzzle.
                engine::destroy(bullet);
                if (!warned_)
                    engine::log::warning(game_object().describe(), ": its bullet has no Rigidbody to push");
                warned_ = true;
            }
            if (machine_gun_effect) engine::instantiate(machine_gun_effect, at, effect_turn);
        }
    }
    // Both start on each call that gets this far, not just on those that fire, so many overlap in
    // one burst. With a pause of 3 s and a burst from 0 s, the first Delay() raises fired at 1 s
    // and the first FireAgain() lowers it at 4 s, when the next burst begins.
    start_sequence(Delay());
    start_sequence(FireAgain());
}

engine::Sequence Enemy_gun_base::Delay() {
    co_await engine::wait_seconds(burst_seconds);
    fired_flag() = true;
}

engine::Sequence Enemy_gun_base::FireAgain() {
    // Waits out the burst itself, so that the pause is counted from the burst's end and not from
    // the call of Shoot().
    co_await Delay();
    co_await engine::wait_seconds(kind().pause);
    // Sequences started later in the same burst end after the first one has lowered the flag. They
    // must do nothing then, or they would cut off the sound of the next burst.
    if (fired_flag()) {
        if (auto* sound = get_component<engine::AudioSource>()) sound->stop();
        fired_flag() = false;
    }
}

void Air_gun_base::on_create() {
    Enemy_gun_base::on_create();
    mytargets.clear();
    for (engine::GameObject* o : engine::find_all_with_tag("Player")) mytargets.emplace_back(o);
}

void Air_gun_base::on_frame() {
    // Stops only the aiming and new shots; sequences already started still finish their burst and
    // pause.
    if (!engaged() || helicopter_script::crashedHelicopter) return;
    if (player) target_ref() = player->transform();
    // Both are tested because target_ref() is not updated when player is null and may still hold
    // an earlier target.
    if (target_ref() && player) engage();
}

void Air_gun_base::describe(engine::ClassInfo<Air_gun_base>& c) {
    c.inherit<Enemy_gun_base>()
        .field("mytargets", &Air_gun_base::mytargets)
        .field("enemy", &Air_gun_base::enemy);
}

void machine_gun::on_create() {
    Air_gun_base::on_create();
    // Comes after the base setup and replaces a player assigned before.
    player = engine::find("player_Helicopter");
}

const Enemy_gun_base::Kind& machine_gun::kind() const {
    // Static, because kind() returns a reference that must stay valid after the call.
    static constexpr Kind k{"GUNspawnPoint", 4000, 3};
    return k;
}
void machine_gun::describe(engine::ClassInfo<machine_gun>& c) { describe_gun<machine_gun, Air_gun_base>(c); }
ENGINE_REGISTER(machine_gun);

const Enemy_gun_base::Kind& machine_gun_2::kind() const {
    static constexpr Kind k{"GUNspawnPoint_2", 2000, 4};
    return k;
}
void machine_gun_2::describe(engine::ClassInfo<machine_gun_2>& c) {
    describe_gun<machine_gun_2, Air_gun_base>(c);
}
ENGINE_REGISTER(machine_gun_2);

const Enemy_gun_base::Kind& machine_gun_3::kind() const {
    static constexpr Kind k{"spawnPoint_3", 20000, 4};
    return k;
}
void machine_gun_3::describe(engine::ClassInfo<machine_gun_3>& c) {
    describe_gun<machine_gun_3, Air_gun_base>(c);
}
ENGINE_REGISTER(machine_gun_3);

// --- machine_gun_ground_1 --------------------------------------------------------------------------------

const Enemy_gun_base::Kind& machine_gun_ground_1::kind() const {
    // The null name makes Shoot() keep ground_muzzle_offset instead of searching for a muzzle
    // object.
    static constexpr Kind k{nullptr, 4000, 3};
    return k;
}

// Goes through every object tagged "Friendly", whether or not it is inside the gun's trigger
// volume.
engine::GameObject* machine_gun_ground_1::FindClosestEnemy() {
    const Vector3 here = transform().position();
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* o : engine::find_all_with_tag("Friendly")) {
        // Squared distances give the same order without a square root: units 3 and 5 away compare
        // as 9 and 25. At equal distance the first one found is kept.
        const float d = (o->transform().position() - here).sqr_magnitude();
        if (d < best) {
            best = d;
            closest = o;
        }
    }
    return closest.get();
}

void machine_gun_ground_1::on_frame() {
    // Chosen anew each frame, so the gun changes over when another unit comes closer. It is done
    // before the crash test, which keeps player current for on_trigger_exit().
    player = inRadius ? FindClosestEnemy() : nullptr;
    if (helicopter_script::crashedHelicopter) return;
    if (player)
        rocket_target = player->transform();
    else
        inRadius = false;
    if (rocket_target && inRadius) engage();
}

void machine_gun_ground_1::on_trigger_enter(engine::Collider& other) {
    if (tagged(other, "Friendly")) inRadius = true;
}

void machine_gun_ground_1::on_trigger_exit(engine::Collider& other) {
    // Only the unit currently aimed at ends the engagement by leaving; others may leave without
    // effect.
    if (belongs_to(other, player.get())) inRadius = false;
}

void machine_gun_ground_1::describe(engine::ClassInfo<machine_gun_ground_1>& c) {
    describe_gun<machine_gun_ground_1, Enemy_gun_base>(c);
    // An ordinary field here, unlike the static of the zone classes: each ground gun keeps its own
    // range flag.
    c.field("inRadius", &machine_gun_ground_1::inRadius)
        .field("closest", &machine_gun_ground_1::closest)
        .method("FindClosestEnemy", &machine_gun_ground_1::FindClosestEnemy);
}
ENGINE_REGISTER(machine_gun_ground_1);

// --- bullets ------------------------------------------------------------------------------------------

void bullet_shot::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.game_object().name();
    // Exact names, so a copy with "(Clone)" added would not match. The rotor's script must be on
    // the same object as the collider, and the sound plays only when damage was dealt.
    if (name != "main_Rotor" && name != "rotor_Down") return;
    auto* rotor = other.game_object().get_component<Rotor_Destruction_Script>();
    if (!rotor) return;
    rotor->TakeDamage(damage);
    if (auto* sound = get_component<engine::AudioSource>()) sound->play();
}

void bullet_shot::describe(engine::ClassInfo<bullet_shot>& c) {
    c.field("damage", &bullet_shot::damage, {.doc = "rotor health taken per hit"});
}
ENGINE_REGISTER(bullet_shot);

namespace {

// The impact effect where the bullet is, and the bullet gone 0.1 s later.
engine::Sequence impact(engine::GameObject& bullet, engine::TemplateRef effect) {
    engine::Transform& t = bullet.transform();
    // Placed before the wait, so the effect shows at the moment of impact and not 0.1 s later
    // where the bullet may have moved.
    if (effect) engine::instantiate(effect, t.position(), t.rotation());
    co_await engine::wait_seconds(0.1f);
    engine::destroy(bullet);
}

}  // namespace

// Not a coroutine itself: it passes on the sequence of impact(), which on_contact_begin() then
// starts on the bullet.
engine::Sequence enemy_machine_gun_bullet_collision::Impact() {
    return impact(game_object(), explosionImpact);
}

void enemy_machine_gun_bullet_collision::on_contact_begin(const engine::Contact& /*contact*/) {
    start_sequence(Impact());
}

void enemy_machine_gun_bullet_collision::describe(engine::ClassInfo<enemy_machine_gun_bullet_collision>& c) {
    c.field("explosionImpact", &enemy_machine_gun_bullet_collision::explosionImpact)
        .field("decal_prefab", &enemy_machine_gun_bullet_collision::decal_prefab)
        .field("hit", &enemy_machine_gun_bullet_collision::hit);
}
ENGINE_REGISTER(enemy_machine_gun_bullet_collision);

engine::Sequence machine_gun_bullet_collision::Impact() { return impact(game_object(), explosionImpact); }

void machine_gun_bullet_collision::on_contact_begin(const engine::Contact& contact) {
    // Marks are left on objects tagged "teren" only; other contacts go straight to the impact.
    if (contact.game_object && contact.game_object->compare_tag("teren")) {
        const engine::Transform& t = transform();
        // The contact is not asked for the surface direction; a ray along the bullet's flight
        // supplies the normal, and if it misses there is no mark.
        if (engine::Physics::raycast(t.position(), t.forward(), hit) && decal_prefab) {
            const float factor = engine::random_range(0.2f, 0.8f);
            // The ray gives only the tilt, while the mark is placed at the bullet's own position.
            // On level ground the normal is straight up and the rotation changes nothing.
            engine::GameObject& mark = engine::instantiate(
                decal_prefab, t.position(), Quaternion::from_to_rotation(Vector3::up(), hit.normal));
            // One factor for all three axes keeps the mark's proportions: at 0.5, a scale of (2,
            // 1, 2) becomes (1, 0.5, 1).
            mark.transform().set_local_scale(mark.transform().local_scale() * factor);
        }
    }
    start_sequence(Impact());
}

void machine_gun_bullet_collision::describe(engine::ClassInfo<machine_gun_bullet_collision>& c) {
    c.field("explosionImpact", &machine_gun_bullet_collision::explosionImpact)
        .field("decal_prefab", &machine_gun_bullet_collision::decal_prefab)
        .field("hit", &machine_gun_bullet_collision::hit);
}
ENGINE_REGISTER(machine_gun_bullet_collision);

}  // namespace KORVA
