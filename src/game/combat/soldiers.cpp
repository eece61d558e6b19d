/*
 * Kills the enemy figures and drives their reactions to incoming fire. Destruct_soldier works from
 * a child of the figure's root, Destruction_terrorist from the figure itself; both take rifle
 * shots by polling Sniper_gun's statics each frame, and other hits through damage_effects() and
 * resolve(). A terrorist_trigger, two levels below the root, sends a soldier into cover or into a
 * run by timed sequences. A Rigidbody on the root, which die() makes sure of, tells the trigger
 * that the soldier is dead, so a living one must not carry it there. The last part sets up
 * animation clips when figures are created.
 */
#include "game/combat/soldiers.h"

#include <initializer_list>
#include <string_view>

#include "game/combat/rifle.h"
#include "game/combat/target_lock.h"

namespace KORVA {

namespace {

// Speed of the rifle's bullet, m/s.
constexpr float rifle_bullet_speed = 805;

// The lock drops and the sight re-locks on whatever it shows next.
void reset_lock() {
    target_helfires::tempLocked = true;
    target_helfires::locked = false;
}

// A figure without an Animator is accepted: the call does nothing, so the pose and death helpers
// need no check of their own.
void set_flag(engine::Animator* anim, const char* flag, bool value) {
    if (anim) anim->set_bool(flag, value);
}

void play_death(engine::Animator* anim) {
    // The movement flags are cleared before "die" is raised, so that none of the three competes
    // with the death. The two firing poses set by starting_pose() are not touched.
    set_flag(anim, "down", false);
    set_flag(anim, "walk", false);
    set_flag(anim, "run", false);
    set_flag(anim, "die", true);
}

// Flags are only raised here, never cleared, and the four tests are independent: a figure with
// both lezici and walk set starts with "down" and "walk" raised.
void starting_pose(engine::Animator* anim, bool lezici, bool klecici_fire, bool stojici_fire, bool walk) {
    if (lezici) set_flag(anim, "down", true);
    if (klecici_fire) set_flag(anim, "kleknout_fire", true);
    if (stojici_fire) set_flag(anim, "stojici_fire", true);
    if (walk) set_flag(anim, "walk", true);
}

// A figure that does not walk keeps its heading: the y component of its rotation goes back to the
// value it had when created. The transform renormalises the quaternion, so the figure stays a
// rigid turn about its own axes.
void hold_rotation(engine::Transform& t, float rotY) {
    engine::Quaternion q = t.rotation();
    q.y = rotY;
    t.set_rotation(q);
}

// Distance over speed, so a hit at 402.5 m gives a delay of 0.5 s and one at 1610 m gives 2 s. It
// reads the shared hit, so the value follows the sight and not one particular figure.
float rifle_flight_time() { return Sniper_gun::hit.distance / rifle_bullet_speed; }

bool shot_at(const engine::Collider* c) {
    const engine::Collider* hit = Sniper_gun::hit.collider.get();
    // Both pointers are tested before they are compared. Otherwise a ray that met nothing would
    // count as a hit on a figure that has no collider, since two null pointers are equal.
    return hit && c && hit == c;
}

}  // namespace

// The whole name has to match, which is why each projectile is listed both bare and with
// "(Clone)". A new projectile, or one with another suffix, is unknown here, and terrorist_trigger
// then treats it like any other object that enters its zone.
bool startles_soldiers(std::string_view name) {
    for (std::string_view n :
         {"machine_gun_bullet(Clone)", "machine_gun_bullet", "machine_gun_bullet_UH60(Clone)",
          "machine_gun_bullet_UH60", "missile(Clone)", "missile", "hydra(Clone)", "hydra", "AS_Bullet(Clone)",
          "AS_Bullet", "missile_artillery(Clone)", "missile_artillery", "srapnel", "srapnel(Clone)"})
        if (name == n) return true;
    return false;
}

// --- Destruct_soldier --------------------------------------------------------------------------------

engine::GameObject& Destruct_soldier::root() const {
    // The Animator, PathMover and Rigidbody are looked up on this object, while the collider that
    // takes the hits is on the behaviour's own. A soldier without a parent is his own root.
    engine::Transform* parent = transform().parent();
    return parent ? parent->game_object() : game_object();
}

void Destruct_soldier::on_create() {
    getHit = false;
    engine::GameObject& r = root();
    anim = r.get_component<engine::Animator>();
    if (!anim) engine::log::warning(game_object().describe(), ": the soldier's root has no Animator");
    // Walking needs a PathMover on the root. Without one the flag is cleared, so the soldier
    // counts as standing for the starting pose, for on_frame() and for terrorist_trigger, and the
    // rotation to hold is saved.
    if (!(walk && r.get_component<engine::PathMover>())) {
        walk = false;
        rotY = transform().rotation().y;
    }
    changeState = false;
    destroyed = false;
    starting_pose(anim.get(), lezici, klecici_fire, stojici_fire, walk);
}

void Destruct_soldier::on_frame() {
    if (!walk) hold_rotation(transform(), rotY);
    // Refreshed before a sequence can start, because RifleImpact() waits for this time. The value
    // is static and shared by all soldiers, who compute it from the same hit.
    hitTime = rifle_flight_time();
    // A rifle shot is charged to the soldier its ray hit, and to no other, once.
    if (Sniper_gun::shoot && !rifle_impact_ && !killed && !dead_ && hit_by_rifle())
        start_sequence(RifleImpact());
}

bool Destruct_soldier::hit_by_rifle() const { return shot_at(get_component<engine::Collider>()); }

engine::Sequence Destruct_soldier::RifleImpact() {
    // Set for as long as the sequence runs, because Sniper_gun::shoot stays true during the flight
    // and on_frame() would otherwise charge the same shot again in the next frame.
    rifle_impact_ = true;
    health -= 1;
    // A soldier who survives uses up the shot at once, without the flight delay: with health 3 the
    // first hit leaves 2 and ends here. With health 1 it leaves 0 and goes on to the wait.
    if (health > 0) {
        Sniper_gun::shoot = false;
        rifle_impact_ = false;
        co_return;
    }
    // The bullet is still in flight; whoever is under the sight when it arrives dies.
    co_await engine::wait_seconds(hitTime);
    // The ray is tested again after the flight. If the sight has left his collider he lives on,
    // with the health point still gone, and a later hit takes him through the wait again.
    if (hit_by_rifle() && !killed) {
        reset_lock();
        die(true);
        destroyed = true;
        killed = true;
    }
    Sniper_gun::shoot = false;
    rifle_impact_ = false;
}

void Destruct_soldier::on_contact_begin(const engine::Contact& contact) {
    for (const DamageEffect& e : damage_effects(hitter_of(contact), DamageTarget::soldier)) take(e);
}

void Destruct_soldier::take(const DamageEffect& effect) {
    // One contact can bring several effects, and each is resolved against the health that the one
    // before it left. The new health is stored even for a soldier already dead; the guard after it
    // stops a second death or removal.
    const DamageOutcome o = resolve(effect, health, false);
    health = o.health;
    if (!o.killed || dead_ || gone_) return;
    if (o.fate == Fate::removed) {
        // Marks the object as given up, so that a further effect of the same contact does not
        // start a death on it. A removed soldier gets neither the death animation nor a lock
        // reset.
        gone_ = true;
        engine::destroy(game_object());
        return;
    }
    if (o.lock_reset) reset_lock();
    // Every kind of kill but this one gives the body the heavy mass.
    die(effect.kill != Kill::dies_lock_reset_default_mass);
}

void Destruct_soldier::die(bool heavy) {
    // The rifle sequence and a contact can both end here, so only the first call does the work.
    if (dead_) return;
    dead_ = true;
    play_death(anim.get());
    engine::GameObject& r = root();
    if (r.get_component<engine::PathMover>()) engine::send_message(r, "Stop");
    auto* body = r.get_component<engine::Rigidbody>();
    // Beyond letting the body fall, this component is the sign of death that terrorist_trigger
    // looks for on the root: it stops the path mover for good and makes the reaction zone ignore
    // whatever enters.
    if (!body) body = &r.add_component<engine::Rigidbody>();
    if (!r.get_component<Dead_soldier>()) r.add_component<Dead_soldier>();
    // Only a heavy death sets the mass and records rb; otherwise the body keeps the mass it has
    // and rb is left alone.
    if (heavy) {
        body->set_mass(50);
        rb = body;
    }
    // With the collider gone, hit_by_rifle() finds nothing to compare with the ray, so the corpse
    // takes no more shots.
    if (auto* c = get_component<engine::Collider>()) engine::destroy(*c);
}

void Destruct_soldier::describe(engine::ClassInfo<Destruct_soldier>& c) {
    c.field("health", &Destruct_soldier::health, {.doc = "hit points"})
        .field("destroyed", &Destruct_soldier::destroyed)
        .field("killed", &Destruct_soldier::killed, {.doc = "the rifle has killed him"})
        .field("anim", &Destruct_soldier::anim, {.doc = "the root's animator, found when created"})
        .field("rotY", &Destruct_soldier::rotY,
               {.doc = "held y of the rotation of a soldier that does not walk"})
        .field("lezici", &Destruct_soldier::lezici, {.doc = "starts lying"})
        .field("klecici_fire", &Destruct_soldier::klecici_fire, {.doc = "starts kneeling and firing"})
        .field("klecici", &Destruct_soldier::klecici)
        .field("stojici_fire", &Destruct_soldier::stojici_fire, {.doc = "starts standing and firing"})
        .field("walk", &Destruct_soldier::walk, {.doc = "walks his root's path (needs the root's PathMover)"})
        .field("rb", &Destruct_soldier::rb, {.doc = "the root's rigid body after his death"})
        .static_field("getHit", &Destruct_soldier::getHit)
        .static_field("changeState", &Destruct_soldier::changeState)
        .static_field("hitTime", &Destruct_soldier::hitTime)
        .static_field("walking", &Destruct_soldier::walking)
        .requires_component<engine::Collider>(
            "a Destruct_soldier takes its hits on a collider of its own object");
}
ENGINE_REGISTER(Destruct_soldier);

// --- Destruction_terrorist ---------------------------------------------------------------------------

void Destruction_terrorist::on_create() {
    getHit = false;
    // Here the Animator is on the behaviour's own object, not on a parent as with
    // Destruct_soldier, and walk is taken as set, without asking for a PathMover.
    anim = get_component<engine::Animator>();
    if (!walk) rotY = transform().rotation().y;
    changeState = false;
    destroyed = false;
    starting_pose(anim.get(), lezici, klecici_fire, stojici_fire, walk);
}

void Destruction_terrorist::on_frame() {
    if (!walk) hold_rotation(transform(), rotY);
    hitTime = rifle_flight_time();
    if (Sniper_gun::shoot) start_sequence(RifleStep());
}

engine::Sequence Destruction_terrorist::RifleStep() {
    co_await engine::wait_seconds(hitTime);
    // The ray must still be on coll when the bullet arrives. Several steps can be waiting at once,
    // since each frame with shoot set starts one; destroyed lets only the first of them kill.
    if (coll && shot_at(coll.get()) && !destroyed) {
        reset_lock();
        play_death(anim.get());
        coll->set_enabled(false);
        if (walk) engine::Tweens::stop(game_object());
        // The opposite of Destruct_soldier, who gains a body when he dies. Losing it is also a
        // signal: a terrorist_kulomet_destroy whose ter is this object then destroys its own
        // object.
        if (auto* body = get_component<engine::Rigidbody>()) engine::destroy(*body);
        destroyed = true;
    }
    Sniper_gun::shoot = false;
}

// Every qualifying hit kills again: the terrorist keeps his collider and rigid body.
void Destruction_terrorist::take(const Hitter& hitter) {
    for (const DamageEffect& e : damage_effects(hitter, DamageTarget::terrorist)) {
        // He has no hit points: health goes in as 0 and the resulting health is not kept, so each
        // effect is judged by itself.
        const DamageOutcome o = resolve(e, 0, false);
        if (!o.killed) continue;
        if (o.lock_reset) reset_lock();
        play_death(anim.get());
    }
}

void Destruction_terrorist::on_contact_begin(const engine::Contact& contact) { take(hitter_of(contact)); }

// Triggers count as well as solid contacts, and both end in take(); Destruct_soldier handles
// contacts only.
void Destruction_terrorist::on_trigger_enter(engine::Collider& other) { take(hitter_of(other)); }

void Destruction_terrorist::describe(engine::ClassInfo<Destruction_terrorist>& c) {
    c.field("position", &Destruction_terrorist::position)
        .field("anim", &Destruction_terrorist::anim, {.doc = "its own animator, found when created"})
        .field("coll", &Destruction_terrorist::coll, {.doc = "the collider the rifle's ray must hit"})
        .field("rotY", &Destruction_terrorist::rotY)
        .field("destroyed", &Destruction_terrorist::destroyed, {.doc = "the rifle has killed him"})
        .field("bodyCollider", &Destruction_terrorist::bodyCollider)
        .field("lezici", &Destruction_terrorist::lezici, {.doc = "starts lying"})
        .field("klecici_fire", &Destruction_terrorist::klecici_fire, {.doc = "starts kneeling and firing"})
        .field("klecici", &Destruction_terrorist::klecici)
        .field("stojici_fire", &Destruction_terrorist::stojici_fire, {.doc = "starts standing and firing"})
        .field("walk", &Destruction_terrorist::walk)
        .static_field("getHit", &Destruction_terrorist::getHit)
        .static_field("changeState", &Destruction_terrorist::changeState)
        .static_field("hitTime", &Destruction_terrorist::hitTime)
        .static_field("walking", &Destruction_terrorist::walking);
}
ENGINE_REGISTER(Destruction_terrorist);

// --- terrorist_trigger -------------------------------------------------------------------------------

engine::GameObject* terrorist_trigger::body() const {
    // One level up is the object that carries Destruct_soldier; root() goes one further, to the
    // same object that this soldier's own root() returns. Either gives null when the hierarchy is
    // too shallow, so callers test the result.
    engine::Transform* p = transform().parent();
    return p ? &p->game_object() : nullptr;
}

engine::GameObject* terrorist_trigger::root() const {
    engine::Transform* p = transform().parent();
    engine::Transform* r = p ? p->parent() : nullptr;
    return r ? &r->game_object() : nullptr;
}

bool terrorist_trigger::body_walks() const {
    engine::GameObject* b = body();
    // Read at the time of the event and not stored, because Destruct_soldier::on_create() may
    // clear walk when the root has no PathMover.
    const auto* soldier = b ? b->get_component<Destruct_soldier>() : nullptr;
    return soldier && soldier->walk;
}

void terrorist_trigger::set(const char* flag, bool value) { set_flag(anim.get(), flag, value); }

void terrorist_trigger::on_create() {
    engine::GameObject* r = root();
    if (!r) {
        engine::log::warning(game_object().describe(),
                             ": a reaction zone sits two levels below its soldier's root");
        has_mover = false;
        return;
    }
    anim = r->get_component<engine::Animator>();
    mover = r->get_component<engine::PathMover>();
    has_mover = static_cast<bool>(mover);
    // Taken before any reaction changes the speed; Cover() and Run() both return to this value.
    if (mover) default_speed = mover->speed();
}

void terrorist_trigger::on_frame() {
    engine::GameObject* r = root();
    // Repeated every frame because a Cover() or Run() that was waiting when the soldier died still
    // ends with mover->start(), which would set the corpse walking.
    if (r && has_mover && mover && r->get_component<engine::Rigidbody>()) mover->stop();
}

void terrorist_trigger::on_trigger_enter(engine::Collider& other) {
    const engine::Rigidbody* carrier = other.attached_rigidbody();
    // The collider may belong to a child of the projectile, so the object carrying the rigid body
    // is checked by name too.
    const bool listed = startles_soldiers(other.game_object().name()) ||
                        (carrier && startles_soldiers(carrier->game_object().name()));
    engine::GameObject* r = root();
    // A dead soldier's body is a rigid body: lying on a slope it meets the ground, and inside a
    // launcher's zone that zone. Removing him then would take back his kill, so a corpse's zone is
    // left alone.
    if (r && r->get_component<engine::Rigidbody>()) return;
    if (!listed) {
        // Whatever is not a listed projectile removes the whole living soldier, from the root
        // down. This comes before the Animator test, so it also happens to a figure without one.
        if (r) engine::destroy(*r);
        return;
    }
    if (!anim) return;
    const bool walks = body_walks();
    if (zalehavaci) {
        set("down", true);
        if (walks) {
            // The tweens on the body pause for the time in cover; Cover() resumes them on the same
            // object once he is up.
            if (engine::GameObject* b = body()) engine::Tweens::pause(*b);
            set("walk", false);
        }
        start_sequence(Cover());
    } else {
        set("run", true);
        if (walks) set("walk", false);
        start_sequence(Run());
    }
}

// A soldier who does not walk stands still for the cover time, then gets up where he is.
engine::Sequence terrorist_trigger::StandAgain() {
    co_await engine::wait_seconds(static_cast<float>(doba_zalehnuti));
    set("down", false);
    set("stand", true);
    set("idle", true);
    // "stand" is up for one frame only, a pulse that starts the movement; left raised, it could
    // start it again. "idle" stays set.
    co_await engine::next_frame();
    set("stand", false);
}

engine::Sequence terrorist_trigger::Cover() {
    if (body_walks()) {
        // The mover is held by speed 0 and not by stop(), and gets default_speed back after the
        // wait.
        if (mover) mover->set_speed(0);
        co_await engine::wait_seconds(static_cast<float>(doba_zalehnuti));
        if (mover) mover->set_speed(default_speed);
        set("down", false);
        set("stand", true);
        co_await engine::next_frame();
        set("stand", false);
        set("walk", true);
        if (engine::GameObject* b = body()) engine::Tweens::resume(*b);
    } else {
        co_await StandAgain();
    }
    // Reached from both branches, walking or not. If the soldier has died meanwhile, on_frame()
    // stops the mover again.
    if (mover) mover->start();
}

engine::Sequence terrorist_trigger::Run() {
    if (body_walks()) {
        if (mover) {
            // Computed from default_speed and not from the current speed, so a second scare during
            // a run does not add up: 2 m/s becomes 5 both times, never 12.5.
            mover->set_speed(default_speed * 2.5f);
            mover->start();
            if (mover->has_alternative_path()) mover->switch_to_alternative();
        }
        co_await engine::wait_seconds(static_cast<float>(doba_utikani));
        // Only the speed is put back; nothing here returns the soldier from the alternative path.
        if (mover) mover->set_speed(default_speed);
        set("run", false);
        set("stand", true);
        co_await engine::next_frame();
        set("stand", false);
        set("walk", true);
        if (engine::GameObject* r = root()) engine::Tweens::resume(*r);
    } else {
        co_await StandAgain();
    }
    if (mover) mover->start();
}

void terrorist_trigger::describe(engine::ClassInfo<terrorist_trigger>& c) {
    c.field("anim", &terrorist_trigger::anim, {.doc = "the root's animator, found when created"})
        .field("default_speed", &terrorist_trigger::default_speed,
               {.unit = "m/s", .doc = "the path mover's speed when created"})
        .field("zalehavaci", &terrorist_trigger::zalehavaci, {.doc = "takes cover (otherwise runs)"})
        .field("doba_utikani", &terrorist_trigger::doba_utikani, {.unit = "s", .doc = "time spent running"})
        .field("doba_zalehnuti", &terrorist_trigger::doba_zalehnuti,
               {.unit = "s", .doc = "time spent in cover"})
        .field("mover", &terrorist_trigger::mover, {.doc = "the root's path mover, found when created"})
        .field("has_mover", &terrorist_trigger::has_mover, {.doc = "set when created"})
        .static_field("speed_val", &terrorist_trigger::speed_val)
        .requires_component<engine::Collider>(
            "a terrorist_trigger reacts to entries into a trigger volume of its own object");
}
ENGINE_REGISTER(terrorist_trigger);

// --- small behaviours --------------------------------------------------------------------------------

void terrorist_kulomet_destroy::on_frame() {
    // Without a ter nothing happens. With one, the gun lasts only while that figure has a
    // Rigidbody, so it must have one from the start or the gun goes in its first frame.
    if (ter && !ter->get_component<engine::Rigidbody>()) engine::destroy(game_object());
}

void terrorist_kulomet_destroy::describe(engine::ClassInfo<terrorist_kulomet_destroy>& c) {
    c.field("ter", &terrorist_kulomet_destroy::ter, {.doc = "the figure manning the gun"});
}
ENGINE_REGISTER(terrorist_kulomet_destroy);

// It has no fields: its presence on a root is all it tells. Destruct_soldier::die() adds it, at
// most once.
void Dead_soldier::describe(engine::ClassInfo<Dead_soldier>&) {}
ENGINE_REGISTER(Dead_soldier);

void Bullet_detect::describe(engine::ClassInfo<Bullet_detect>&) {}
ENGINE_REGISTER(Bullet_detect);

}  // namespace KORVA

// --- clip-animation configurators --------------------------------------------------------------------

namespace {

struct ClipLayer {
    const char* clip;
    int layer;
};

void configure_clips(engine::GameObject& object, std::initializer_list<ClipLayer> layers,
                     std::initializer_list<const char*> once) {
    auto* a = object.get_component<engine::Animation>();
    if (!a) {
        engine::log::warning(object.describe(), ": a figure's clip configurator needs an Animation");
        return;
    }
    // Clips the figure does not have are skipped, here and in the last loop, so one list can serve
    // figures with different clip sets.
    for (const ClipLayer& l : layers)
        if (engine::AnimationState* s = a->state(l.clip)) s->set_layer(l.layer);
    // Looping is set for the whole Animation first and the exceptions follow, so that the listed
    // clips end up playing once.
    a->set_wrap_mode(engine::WrapMode::loop);
    for (const char* clip : once)
        if (engine::AnimationState* s = a->state(clip)) s->set_wrap_mode(engine::WrapMode::once);
}

// The array behind a list at namespace scope lives as long as the list itself, so it can be handed
// to configure_clips() whenever a figure is created.
constexpr std::initializer_list<const char*> squak_once = {"die_spin", "stand_to_squak", "squak_to_stand",
                                                           "hide"};

// The flags of the configurators that also squat and can be dead.
template <class T>
void describe_squak_flags(engine::ClassInfo<T>& c) {
    // T must have all four members. move_terrorist_1 registers no dead flag and therefore lists
    // its fields itself.
    c.field("die_played", &T::die_played)
        .field("squak_played", &T::squak_played)
        .field("dead", &T::dead)
        .field("staying", &T::staying);
}

// The walking squatters' set-up (move_terrorist_3 and _4 are one configuration).
template <class T>
void configure_walking_squatter(T& t) {
    // staying is not reset, so it keeps the value it already has; the other three start false
    // whatever was set before.
    t.die_played = t.squak_played = t.dead = false;
    configure_clips(t.game_object(), {{"die_spin", 1}, {"walk", 2}}, squak_once);
}

}  // namespace

void move_terrorist::on_create() {
    die_played = false;
    configure_clips(game_object(), {{"walk", 0}, {"die_spin", 1}, {"staying", 2}}, {"die_spin"});
}
void move_terrorist::describe(engine::ClassInfo<move_terrorist>& c) {
    c.field("die_played", &move_terrorist::die_played);
}
ENGINE_REGISTER(move_terrorist);

void move_terrorist_1::on_create() {
    die_played = squak_played = false;
    configure_clips(game_object(), {{"die_spin", 1}}, squak_once);
}
void move_terrorist_1::describe(engine::ClassInfo<move_terrorist_1>& c) {
    c.field("die_played", &move_terrorist_1::die_played)
        .field("squak_played", &move_terrorist_1::squak_played)
        .field("staying", &move_terrorist_1::staying);
}
ENGINE_REGISTER(move_terrorist_1);

void move_terrorist_2::on_create() {
    die_played = squak_played = dead = false;
    configure_clips(game_object(),
                    {{"die_spin", 1},
                     {"staying", 2},
                     {"stand_to_squak", 3},
                     {"squak_to_stand", 4},
                     {"hide", 5},
                     {"walk", 2}},
                    squak_once);
}
void move_terrorist_2::describe(engine::ClassInfo<move_terrorist_2>& c) { describe_squak_flags(c); }
ENGINE_REGISTER(move_terrorist_2);

void move_terrorist_3::on_create() { configure_walking_squatter(*this); }
void move_terrorist_3::describe(engine::ClassInfo<move_terrorist_3>& c) { describe_squak_flags(c); }
ENGINE_REGISTER(move_terrorist_3);

void move_terrorist_4::on_create() { configure_walking_squatter(*this); }
void move_terrorist_4::describe(engine::ClassInfo<move_terrorist_4>& c) { describe_squak_flags(c); }
ENGINE_REGISTER(move_terrorist_4);

void move_civil_1::on_create() {
    die_played = dead = false;
    // "die" has the highest layer of the seven, and it and "sit" are the clips that do not loop.
    configure_clips(game_object(),
                    {{"walking", 0},
                     {"die", 7},
                     {"stay_free", 2},
                     {"talking", 3},
                     {"sit", 4},
                     {"boring", 5},
                     {"looking_around", 6}},
                    {"die", "sit"});
}
void move_civil_1::describe(engine::ClassInfo<move_civil_1>& c) {
    c.field("die_played", &move_civil_1::die_played).field("dead", &move_civil_1::dead);
}
ENGINE_REGISTER(move_civil_1);
