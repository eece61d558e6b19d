/*
 * Turns and fires the enemy rocket launchers while the aircraft is inside the matching zone. A
 * zone's trigger callbacks write a static flag. Each frame Launcher_base::on_frame asks the
 * derived class's family() for its flags and choices, refreshes the aim point, turns the launcher
 * and calls Shoot. Shoot creates the rocket and marks the class as fired, and Delay arms it again.
 * Because these flags and aim points are statics, launchers of one class act as one battery, and
 * the classes that own them clear the flags in on_create.
 */
#include "game/combat/enemy_launchers.h"

#include <algorithm>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/incoming_missile.h"
#include "game/combat/projectile_layers.h"

namespace KORVA {

namespace {

// The wait starts with the shot, not with the rocket's end: a class that stays engaged fires at
// about 0, 30 and 60 s.
constexpr float rearm_seconds = 30;

// The members of Launcher_base declared as a derived class's own fields.
template <class T, class V>
V T::*own(V Launcher_base::*member) {
    // A pointer to a base member converts implicitly to a pointer to a member of the derived
    // class. The conversion is needed because &T::damp would still have the type float
    // Launcher_base::*, which names the base and not T.
    return member;
}

// Only ever raises the flag. A foreign collider leaves it as it was, and a zone whose player is
// unset is never raised; lowering is left to the exit callbacks.
void enter(bool& flag, const engine::Collider& other, const engine::Ref<engine::GameObject>& player) {
    if (belongs_to(other, player.get())) flag = true;
}

}  // namespace

// Compares identities, not names or tags. A collider on a child of the aircraft fails the first
// test and passes the second, through the body it is attached to.
bool belongs_to(const engine::Collider& collider, const engine::GameObject* player) {
    if (!player) return false;
    if (&collider.game_object() == player) return true;
    const engine::Rigidbody* body = collider.attached_rigidbody();
    // A collider without a body, such as plain scenery, ends here as false.
    return body && &body->game_object() == player;
}

// --- zones ----------------------------------------------------------------------------------------

void rocket_radius::on_create() { inRadius = false; }
void rocket_radius::on_trigger_enter(engine::Collider& other) { enter(inRadius, other, player); }
// Unlike the short-range zones, this one checks who leaves, so a rocket or vehicle passing out of
// the volume does not disengage the launchers.
void rocket_radius::on_trigger_exit(engine::Collider& other) {
    if (belongs_to(other, player.get())) inRadius = false;
}
void rocket_radius::describe(engine::ClassInfo<rocket_radius>& c) {
    c.static_field("inRadius", &rocket_radius::inRadius)
        .field("player", &rocket_radius::player)
        .field("wingman", &rocket_radius::wingman)
        .requires_component<engine::Collider>("an engagement zone needs its trigger volume, a Collider");
}
ENGINE_REGISTER(rocket_radius);

void rocket_radius_short::on_create() { inRadius = false; }
void rocket_radius_short::on_trigger_enter(engine::Collider& other) { enter(inRadius, other, player); }
void rocket_radius_short::on_trigger_exit(engine::Collider& /*other*/) { inRadius = false; }
void rocket_radius_short::describe(engine::ClassInfo<rocket_radius_short>& c) {
    c.static_field("inRadius", &rocket_radius_short::inRadius)
        .field("player", &rocket_radius_short::player)
        .field("wingman", &rocket_radius_short::wingman)
        .requires_component<engine::Collider>("an engagement zone needs its trigger volume, a Collider");
}
ENGINE_REGISTER(rocket_radius_short);

void rocket_radius_short_2::on_create() { inRadius = false; }
void rocket_radius_short_2::on_trigger_enter(engine::Collider& other) { enter(inRadius, other, player); }
void rocket_radius_short_2::on_trigger_exit(engine::Collider& /*other*/) { inRadius = false; }
void rocket_radius_short_2::describe(engine::ClassInfo<rocket_radius_short_2>& c) {
    c.static_field("inRadius", &rocket_radius_short_2::inRadius)
        .field("player", &rocket_radius_short_2::player)
        .field("wingman", &rocket_radius_short_2::wingman)
        .requires_component<engine::Collider>("an engagement zone needs its trigger volume, a Collider");
}
ENGINE_REGISTER(rocket_radius_short_2);

void rpg_radius::on_create() { inRadius = false; }
// Repeating the test on every physics step makes the flag recover by itself: if
// rpg_rotation::on_create clears it while the player is already inside, the next step raises it
// again without a new entry.
void rpg_radius::on_trigger_stay(engine::Collider& other) { enter(inRadius, other, player); }
void rpg_radius::on_trigger_exit(engine::Collider& other) {
    if (belongs_to(other, player.get())) inRadius = false;
}
void rpg_radius::describe(engine::ClassInfo<rpg_radius>& c) {
    c.static_field("inRadius", &rpg_radius::inRadius)
        .field("player", &rpg_radius::player)
        .requires_component<engine::Collider>("an engagement zone needs its trigger volume, a Collider");
}
ENGINE_REGISTER(rpg_radius);

// --- Launcher_base -------------------------------------------------------------------------------

void Launcher_base::search() {
    // The list is rebuilt on every aiming frame, so without this it would grow by the same objects
    // each time.
    mytargets.clear();
    for (engine::GameObject* o : engine::find_all_with_tag("Player")) mytargets.emplace_back(o);
}

// Steps 3 to 5 of the nearest-player aim, or the fixed aim's copy: false when the frame ends here.
bool Launcher_base::aim_ready() {
    // Family holds references to the class's statics, so writing through f changes the shared
    // state even though f itself is a const local copy.
    const Family f = family();
    switch (f.aim) {
        case Aim::nearest_player: {
            search();
            // Without any tagged object the frame ends before turning or shooting, and the class's
            // aim point keeps its last value.
            if (mytargets.empty()) return false;
            const engine::Vector3 here = transform().position();
            engine::GameObject* best = nullptr;
            float best_distance = 0;
            for (const engine::Ref<engine::GameObject>& r : mytargets) {
                engine::GameObject* o = r.get();
                if (!o) continue;
                const float d = engine::Vector3::distance(here, o->transform().position());
                // The null test lets the first candidate in without a sentinel distance, and the
                // strict comparison keeps the earlier of two equals: distances of 120, 80 and 80
                // select the second object.
                if (!best || d < best_distance) {
                    best = o;
                    best_distance = d;
                }
            }
            if (best) f.rocket_target = best->transform();
            return true;
        }
        case Aim::fixed:
            // An unset target leaves the shared point alone, so this launcher then aims at
            // whatever raketomet_rotation last published there.
            if (target) f.rocket_target = target;
            return true;
        // Nothing is refreshed per frame here; the short-range classes store their aim point once,
        // in on_create.
        case Aim::snap:
            return true;
    }
    return true;
}

void Launcher_base::on_frame() {
    const Family f = family();
    // Tested first, so a launcher out of range does no tag search and does not touch the aim
    // point.
    if (!f.zone) return;
    if (f.crash_test && helicopter_script::crashedHelicopter) return;
    if (!aim_ready()) return;
    const engine::Transform* aim = f.rocket_target.get();
    // The point can still be empty although aim_ready agreed, for example with Aim::snap and no
    // target set.
    if (!aim) return;

    engine::Transform& t = transform();
    const engine::Quaternion look = engine::Quaternion::look_rotation(aim->position() - t.position());
    // The smooth turn covers a share of the remaining angle: with damp 1 and a frame of 0.02 s
    // that is 2 percent. The clamp stops a long frame from passing the target, as 1.5 s would
    // otherwise give a share of 1.5.
    if (f.aim == Aim::snap)
        t.set_rotation(look);
    else
        t.set_rotation(engine::Quaternion::slerp(t.rotation(), look,
                                                 std::clamp(engine::Time::delta_time() * damp, 0.0f, 1.0f)));
    // Called on every engaged frame whether or not the turn is complete; the fired flag alone sets
    // the pace.
    Shoot();
}

// One launcher's shot blocks all that share its fired flag until that flag is cleared. The checks
// come before any state changes, so a launcher that cannot fire does not use up the class's shot.
void Launcher_base::Shoot() {
    const Family f = family();
    if (f.fired) return;
    // Among the launcher's own children only: the aircraft carries spawn points of the same name.
    const engine::Transform* spawn = transform().find(f.spawn);
    if (!spawn || !rocketPrefab) {
        // The flag belongs to the object, so each faulty launcher is reported once although this
        // branch is reached every engaged frame.
        if (!warned_cannot_fire_) {
            warned_cannot_fire_ = true;
            if (!spawn)
                engine::log::warning(game_object().describe(), " has no child \"", f.spawn,
                                     "\" to fire its rockets from; it holds its fire");
            else
                engine::log::warning(game_object().describe(), " has no rocketPrefab; it holds its fire");
        }
        return;
    }
    engine::instantiate(rocketPrefab, spawn->position(),
                        f.child_rotation ? spawn->rotation() : engine::Quaternion::identity());
    // Rocket_base::finish lowers this again when the rocket ends, unless it is told to leave the
    // warning alone.
    if (f.raises_warning) incoming_missile::showNote = true;
    // Must be set before the sequence starts, because Delay returns at once when the class is not
    // fired and the wait would be skipped.
    f.fired = true;
    if (f.rearms) start_sequence(Delay());
}

engine::Sequence Launcher_base::Delay() {
    // Binds to the static itself and not to the temporary Family, so the reference stays valid
    // across the wait.
    bool& fired = family().fired;
    if (!fired) co_return;
    co_await engine::wait_seconds(rearm_seconds);
    fired = false;
}

namespace {

// What every launcher class declares: its fields, Shoot and Delay, and a rocket to fire.
template <class T>
void describe_launcher(engine::ClassInfo<T>& c) {
    // Only what all launcher classes publish is listed. The fields target and mytargets are added
    // by each describe, since not every class exposes both.
    c.field("damp", own<T>(&Launcher_base::damp), {.doc = "turn-rate factor of the aim"})
        .field("rocketPrefab", own<T>(&Launcher_base::rocketPrefab))
        .field("savedTime", own<T>(&Launcher_base::savedTime))
        .field("curtarget", own<T>(&Launcher_base::curtarget))
        .method("Shoot", &Launcher_base::Shoot)
        .method("Delay", &Launcher_base::Delay);
}

}  // namespace

// --- raketomet_rotation ---------------------------------------------------------------------------

Launcher_base::Family raketomet_rotation::family() const {
    // Designated initializers have to follow the order in which Family declares its members.
    return {.zone = rocket_radius::inRadius,
            .fired = fired,
            .rocket_target = rocket_target,
            .aim = Aim::nearest_player,
            .crash_test = true,
            .spawn = "spawnPoint",
            .child_rotation = true,
            .raises_warning = true,
            .rearms = true};
}

// Statics outlive the objects of a level, so the flags are cleared here; otherwise a shot or a
// crash from an earlier level would carry over. Creating one launcher resets them for the whole
// class.
void raketomet_rotation::on_create() {
    keep_projectiles_apart();
    search();
    rocket_radius::inRadius = false;
    rocket_radius_short::inRadius = false;
    helicopter_script::crashedHelicopter = false;
    fired = false;
}

void raketomet_rotation::describe(engine::ClassInfo<raketomet_rotation>& c) {
    describe_launcher(c);
    c.static_field("fired", &raketomet_rotation::fired)
        .static_field("rocket_target", &raketomet_rotation::rocket_target)
        .field("mytargets", own<raketomet_rotation>(&Launcher_base::mytargets));
}
ENGINE_REGISTER(raketomet_rotation);

// --- raketomet_rotation_ai ------------------------------------------------------------------------

Launcher_base::Family raketomet_rotation_ai::family() const {
    // Borrows the fired flag and aim point of raketomet_rotation, so a shot by either class holds
    // back both.
    return {.zone = rocket_radius::inRadius,
            .fired = raketomet_rotation::fired,
            .rocket_target = raketomet_rotation::rocket_target,
            .aim = Aim::fixed,
            .crash_test = true,
            .spawn = "spawnPoint",
            .child_rotation = false,
            .raises_warning = false,
            .rearms = false};
}

// Leaves the shared statics alone, since raketomet_rotation owns and resets them; creating this
// launcher does not re-arm the others.
void raketomet_rotation_ai::on_create() { keep_projectiles_apart(); }

void raketomet_rotation_ai::describe(engine::ClassInfo<raketomet_rotation_ai>& c) {
    c.field("target", own<raketomet_rotation_ai>(&Launcher_base::target));
    describe_launcher(c);
}
ENGINE_REGISTER(raketomet_rotation_ai);

// --- raketomet_rotation_short ---------------------------------------------------------------------

Launcher_base::Family raketomet_rotation_short::family() const {
    return {.zone = rocket_radius_short::inRadius,
            .fired = fired,
            .rocket_target = rocket_target,
            .aim = Aim::snap,
            .crash_test = false,
            .spawn = "spawnPoint_short",
            .child_rotation = true,
            .raises_warning = true,
            .rearms = true};
}

void raketomet_rotation_short::on_create() {
    keep_projectiles_apart();
    rocket_radius_short::inRadius = false;
    helicopter_script::crashedHelicopter = false;
    fired = false;
    // Aim::snap never writes the aim point, so it has to be supplied here. It is one value for the
    // class: with several launchers, the last one created decides it.
    rocket_target = target;
}

void raketomet_rotation_short::describe(engine::ClassInfo<raketomet_rotation_short>& c) {
    describe_launcher(c);
    c.static_field("fired", &raketomet_rotation_short::fired)
        .field("target", own<raketomet_rotation_short>(&Launcher_base::target))
        .static_field("rocket_target", &raketomet_rotation_short::rocket_target)
        .field("mytargets", own<raketomet_rotation_short>(&Launcher_base::mytargets));
}
ENGINE_REGISTER(raketomet_rotation_short);

// --- raketomet_rotation_short_2 -------------------------------------------------------------------

Launcher_base::Family raketomet_rotation_short_2::family() const {
    // Same behaviour as raketomet_rotation_short, but with a separate zone, fired flag and spawn
    // name, so the two classes can fire within the same 30 s.
    return {.zone = rocket_radius_short_2::inRadius,
            .fired = fired,
            .rocket_target = rocket_target,
            .aim = Aim::snap,
            .crash_test = false,
            .spawn = "spawnPoint_short_2",
            .child_rotation = true,
            .raises_warning = true,
            .rearms = true};
}

void raketomet_rotation_short_2::on_create() {
    keep_projectiles_apart();
    rocket_radius_short_2::inRadius = false;
    helicopter_script::crashedHelicopter = false;
    fired = false;
    rocket_target = target;
}

void raketomet_rotation_short_2::describe(engine::ClassInfo<raketomet_rotation_short_2>& c) {
    describe_launcher(c);
    c.static_field("fired", &raketomet_rotation_short_2::fired)
        .field("target", own<raketomet_rotation_short_2>(&Launcher_base::target))
        .static_field("rocket_target", &raketomet_rotation_short_2::rocket_target)
        .field("mytargets", own<raketomet_rotation_short_2>(&Launcher_base::mytargets));
}
ENGINE_REGISTER(raketomet_rotation_short_2);

// --- rpg_rotation ---------------------------------------------------------------------------------

Launcher_base::Family rpg_rotation::family() const {
    // Makes the same choices as raketomet_rotation, but its own statics let it fire while the
    // long-range launchers are still re-arming.
    return {.zone = rpg_radius::inRadius,
            .fired = fired,
            .rocket_target = rocket_target,
            .aim = Aim::nearest_player,
            .crash_test = true,
            .spawn = "spawnPoint",
            .child_rotation = true,
            .raises_warning = true,
            .rearms = true};
}

void rpg_rotation::on_create() {
    keep_projectiles_apart();
    search();
    rpg_radius::inRadius = false;
    helicopter_script::crashedHelicopter = false;
    fired = false;
}

void rpg_rotation::describe(engine::ClassInfo<rpg_rotation>& c) {
    describe_launcher(c);
    c.static_field("fired", &rpg_rotation::fired)
        .static_field("rocket_target", &rpg_rotation::rocket_target)
        .field("mytargets", own<rpg_rotation>(&Launcher_base::mytargets));
}
ENGINE_REGISTER(rpg_rotation);

}  // namespace KORVA
