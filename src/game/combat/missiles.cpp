/*
 * Launches the direct and the lofted missile, steers each to the locked target and frees its
 * launcher at the end. A press goes through may_launch, which checks pause, lock, load and the
 * launcher's justFired flag; the launch raises that flag, and Homing_base lowers it on impact or
 * when the target is lost. Homing and Homing_artillery differ in speed shares, in where the target
 * is kept and in which flag they clear. Guidance reads the lock from target_helfires anew, so a
 * missile in flight follows a change of lock.
 */
#include "game/combat/missiles.h"

#include <span>
#include <string>
#include <string_view>

#include "game/combat/destruction.h"
#include "game/combat/projectile_layers.h"
#include "game/combat/target_lock.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

struct Load {
    std::string_view vehicle;
    int missiles;
};

constexpr int default_load = 8;

constexpr Load direct_loads[] = {{"apache", 8}, {"mi24", 4},  {"ka50", 12},
                                 {"kiowa", 2},  {"tiger", 4}, {"comanche", 6}};
// The lofted launcher never asks about the tiger, which therefore carries the default load.
constexpr Load lofted_loads[] = {{"apache", 8}, {"mi24", 4}, {"ka50", 12}, {"kiowa", 20}, {"comanche", 6}};

// Compares the stored vehicle name with the table row by row: "kiowa" gives 2 direct or 20 lofted,
// "tiger" gives 4 direct but 8 lofted, because no lofted row matches.
int load_for(std::span<const Load> loads) {
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    for (const Load& l : loads)
        if (l.vehicle == vehicle) return l.missiles;
    return default_load;
}

// Steps 1 to 3 of both launchers: true when a missile may leave now.
bool may_launch(int& left, bool in_flight) {
    // The load is tested before it is reduced, so the last missile still leaves: with left at 1
    // the test passes, left becomes 0, and the next press stops here. A press during a flight
    // costs nothing.
    if (Pause_script::pauseValue || !target_helfires::locked || left < 1) return false;
    if (!in_flight) --left;
    return !target_helfires::mytargets.empty() && !in_flight;
}

}  // namespace

// --- Create_missile ----------------------------------------------------------------------------------

void Create_missile::HellfireStart() {
    if (!may_launch(helfire_number, justFired)) return;
    const engine::Transform& heli = playerHelicopter->transform();
    engine::instantiate(projectile, heli.position(), heli.rotation());
    component_of<engine::AudioSource>(game_object(), "AudioSource").play();
    // Blocks further direct launches until Homing_base::Impact or a Destructor clears it, or a new
    // launcher is created.
    justFired = true;
}

void Create_missile::on_create() {
    // The missiles fly on the projectile layer, so one still inside the aircraft's body passes it.
    keep_projectiles_apart();
    comanche = engine::Prefs::get_string("vehicle") == "comanche";
    helfire_number = load_for(direct_loads);
    default_amount = helfire_number;
    playerHelicopter = engine::find("player_Helicopter");
    // Statics outlive the objects of a level; a flag left raised by a missile that never reached
    // Impact would keep this launcher blocked.
    justFired = false;
    hellfire_none->set_active(true);
    hellfire->set_active(false);
}

void Create_missile::on_frame() {
    if (Pause_script::pauseValue) {
        hellfire->set_active(false);
        hellfire_none->set_active(false);
        return;
    }
    const bool ready = target_helfires::locked && helfire_number > 0;
    hellfire->set_active(ready);
    hellfire_none->set_active(!ready);
}

void Create_missile::describe(engine::ClassInfo<Create_missile>& c) {
    c.field("projectile", &Create_missile::projectile)
        .field("hellfire", &Create_missile::hellfire)
        .field("hellfire_none", &Create_missile::hellfire_none)
        .field("playerHelicopter", &Create_missile::playerHelicopter)
        .method("HellfireStart", &Create_missile::HellfireStart)
        .static_field("helfire_number", &Create_missile::helfire_number)
        .static_field("justFired", &Create_missile::justFired)
        .static_field("comanche", &Create_missile::comanche)
        .static_field("default_amount", &Create_missile::default_amount)
        .requires_component<engine::AudioSource>(
            "Create_missile needs the launch sound, an AudioSource on its object");
}
ENGINE_REGISTER(Create_missile);

// --- Create_missile_artillery --------------------------------------------------------------------------

void Create_missile_artillery::Hellfire_Artilery() {
    if (!may_launch(helfire_number, justFired)) return;
    // The locked object went some other way than a kill: nothing to drop onto. The launcher stays
    // free, since only an impact would clear its flag again.
    if (!target_helfires::targetPos) return;
    // The start lies straight above the target: for a target at height 30 it is 2530. The missile
    // takes the aircraft's rotation, and turn_step then brings its nose round.
    engine::Vector3 above = target_helfires::targetPos->position();
    above.y += 2500;
    engine::instantiate(projectile, above, playerHelicopter->transform().rotation());
    component_of<engine::AudioSource>(game_object(), "AudioSource").play();
    justFired = true;
}

void Create_missile_artillery::on_create() {
    keep_projectiles_apart();
    helfire_number = load_for(lofted_loads);
    playerHelicopter = engine::find("player_Helicopter");
    justFired = false;
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.set_enabled(true);
    image.sprite = helfireBtn_none;
}

void Create_missile_artillery::on_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    if (Pause_script::pauseValue) {
        image.set_enabled(false);
        return;
    }
    image.set_enabled(true);
    image.sprite = target_helfires::locked ? helfireBtn : helfireBtn_none;
}

void Create_missile_artillery::describe(engine::ClassInfo<Create_missile_artillery>& c) {
    c.field("projectile", &Create_missile_artillery::projectile)
        .field("helfireBtn", &Create_missile_artillery::helfireBtn)
        .field("helfireBtn_none", &Create_missile_artillery::helfireBtn_none)
        .field("playerHelicopter", &Create_missile_artillery::playerHelicopter)
        .method("Hellfire_Artilery", &Create_missile_artillery::Hellfire_Artilery)
        .static_field("helfire_number", &Create_missile_artillery::helfire_number)
        .static_field("justFired", &Create_missile_artillery::justFired)
        .requires_component<engine::Image>(
            "Create_missile_artillery needs its button, an Image on its object")
        .requires_component<engine::AudioSource>(
            "Create_missile_artillery needs the launch sound, an AudioSource on its object");
}
ENGINE_REGISTER(Create_missile_artillery);

// --- Destructor ------------------------------------------------------------------------------------------

void Destructor::DestroyNow() {
    if (detachChildren) transform().detach_children();
    Create_missile::justFired = false;
    engine::destroy(game_object());
}

// The method is named by a string, so renaming DestroyNow means changing this text too.
void Destructor::on_create() { invoke("DestroyNow", timeOut); }

void Destructor::describe(engine::ClassInfo<Destructor>& c) {
    c.field("timeOut", &Destructor::timeOut, {.unit = "s"})
        .field("detachChildren", &Destructor::detachChildren)
        .method("DestroyNow", &Destructor::DestroyNow);
}
ENGINE_REGISTER(Destructor);

// --- Homing_base -------------------------------------------------------------------------------------------

void Homing_base::turn_step() {
    // Needs aim() to be set, as it is dereferenced unchecked. The slerp covers Turn times the
    // frame time of the remaining angle: Turn 2 and a 0.02 s frame give 4 percent, so the turn
    // eases off as the nose nears the target.
    engine::Transform& t = transform();
    const engine::Quaternion look = engine::Quaternion::look_rotation(aim()->position() - t.position());
    t.set_rotation(engine::Quaternion::slerp(t.rotation(), look, Turn * engine::Time::delta_time()));
}

void Homing_base::advance(float divisor) {
    // A larger divisor gives a shorter push: Speed 100 with divisor 4 is 25 units per second, or
    // 0.5 in a 0.02 s frame. Several calls in one frame add up.
    engine::Transform& t = transform();
    t.set_position(t.position() + t.forward() * (Speed / divisor) * engine::Time::delta_time());
}

engine::Sequence Homing_base::Climb() {
    // The distance is measured from the aircraft, not the missile, so flying within 400 of the
    // target turns the close-in phase off.
    if (engine::Vector3::distance(player->transform().position(), aim()->position()) > 400) {
        closeOk = true;
        turn_step();
        // on_frame starts a new Climb on every guided frame, so many wait here at once and their
        // pushes follow one another half a second late.
        co_await engine::wait_seconds(0.5f);
        engine::Transform& t = transform();
        // Half the up vector is added to forward: Speed 300 with a climb share of 3 gives 100
        // units per second ahead and 50 up.
        const engine::Vector3 v = (t.forward() + t.up() / 2) * (Speed / shares().climb);
        t.set_position(t.position() + v * engine::Time::delta_time());
    } else {
        closeOk = false;
        advance(shares().climb);
        turn_step();
    }
}

engine::Sequence Homing_base::TurnLater() {
    co_await engine::wait_seconds(1);
    // The target can vanish during the wait, so it is checked before turn_step dereferences it.
    if (aim()) turn_step();
}

engine::Sequence Homing_base::ArmCollider() {
    co_await engine::wait_seconds(0.15f);
    component_of<engine::Collider>(game_object(), "Collider").set_is_trigger(false);
}

engine::Sequence Homing_base::Impact() {
    engine::instantiate(explosionPrefab, transform().position(), transform().rotation());
    // Cleared before the wait, so the launcher is free from the moment of impact rather than 0.11
    // s later.
    in_flight() = false;
    co_await engine::wait_seconds(0.11f);
    engine::destroy(game_object());
}

void Homing_base::on_first_frame() { player = engine::find("player_Helicopter"); }

void Homing_base::on_frame() {
    // With nothing left to follow the missile would stand or circle for ever and keep its launcher
    // blocked: it ends where it is.
    if (target_lost()) {
        // This branch is reached again on later frames until the object is destroyed; lost_ keeps
        // it from starting a second explosion.
        if (!lost_) {
            lost_ = true;
            start_sequence(Impact());
        }
        return;
    }
    if (target_helfires::mytargets.empty()) return;
    if (target_helfires::targetPos) {
        aim() = target_helfires::targetPos;
        const Shares& s = shares();
        turn_step();
        advance(s.base);
        start_sequence(Climb());
        // Measured after the base move. With Speed 400 the direct missile gains a further 400
        // units per second at distance 1200, 200 at 700, and 133 below 400 if closeOk is set; from
        // 400 to 500 nothing is added.
        const float d = engine::Vector3::distance(transform().position(), aim()->position());
        if (d > 1000) {
            advance(s.far);
            start_sequence(TurnLater());
        } else if (d > 500 && d < 1000) {
            advance(s.mid);
            start_sequence(TurnLater());
        } else if (d < 400 && closeOk) {
            start_sequence(TurnLater());
            advance(s.close);
            // Turns the nose straight onto the target after the push, since a gradual turn could
            // carry the missile past it at this range.
            transform().set_rotation(
                engine::Quaternion::look_rotation(aim()->position() - transform().position()));
        }
        publish();
    }
    // A sequence starts on each guided frame in flight; the first to finish arms the collider, and
    // later ones set the same value again.
    if (in_flight()) start_sequence(ArmCollider());
}

bool Homing_base::target_lost() const {
    const engine::Transform* target = target_helfires::targetPos.get();
    return !target || hidden_after_kill(target->game_object());
}

void Homing_base::on_contact_begin(const engine::Contact& /*contact*/) { start_sequence(Impact()); }

void Homing_base::describe(engine::ClassInfo<Homing_base>& c) {
    c.field("Speed", &Homing_base::Speed, {.unit = "m/s", .doc = "above 0"})
        .field("Turn", &Homing_base::Turn,
               {.unit = "1/s", .doc = "share of the remaining turn per second, above 0"})
        .field("explosionPrefab", &Homing_base::explosionPrefab)
        .field("player", &Homing_base::player)
        .field("closeOk", &Homing_base::closeOk)
        .method("Climb", &Homing_base::Climb)
        .method("TurnLater", &Homing_base::TurnLater)
        .method("ArmCollider", &Homing_base::ArmCollider)
        .method("Impact", &Homing_base::Impact)
        .validate([](const Homing_base& h) {
            // Speed 0 would leave the missile standing and make Homing_artillery::publish divide
            // by zero; Turn 0 would leave turn_step without effect.
            return h.Speed > 0 && h.Turn > 0 ? std::string()
                                             : std::string("a missile needs Speed and Turn above 0");
        })
        .requires_component<engine::Collider>(
            "a missile needs its collider (a trigger until armed) on its object")
        .requires_component<engine::Rigidbody>(
            "a missile needs a non-kinematic Rigidbody on its object, so that it meets static colliders");
}

// --- Homing ------------------------------------------------------------------------------------------------

const Homing_base::Shares& Homing::shares() const {
    // Static because the returned reference must outlive the call. The extra push shrinks on
    // approach, from full Speed beyond 1000 to a half and then a third.
    static constexpr Shares direct{.base = 4, .climb = 3, .far = 1, .mid = 2, .close = 3};
    return direct;
}

bool& Homing::in_flight() const { return Create_missile::justFired; }

void Homing::describe(engine::ClassInfo<Homing>& c) {
    c.inherit<Homing_base>().field("target", &Homing::target);
}
ENGINE_REGISTER(Homing);

// --- Homing_artillery --------------------------------------------------------------------------------------

const Homing_base::Shares& Homing_artillery::shares() const {
    // The base move is full Speed here, against a quarter for the direct missile; the extra pushes
    // fall from a half to a third and a quarter.
    static constexpr Shares lofted{.base = 1, .climb = 1, .far = 2, .mid = 3, .close = 4};
    return lofted;
}

bool& Homing_artillery::in_flight() const { return Create_missile_artillery::justFired; }

void Homing_artillery::publish() {
    // on_frame calls this after its moves and inside its targetPos check, so the target is set and
    // the distance is up to date.
    vzdalenost = engine::Vector3::distance(transform().position(), target_helfires::targetPos->position());
    // Reckoned at plain Speed, without the shares: 600 away at Speed 150 reads 4 s.
    cas = vzdalenost / Speed;
}

void Homing_artillery::describe(engine::ClassInfo<Homing_artillery>& c) {
    c.inherit<Homing_base>()
        .static_field("target", &Homing_artillery::target)
        .static_field("vzdalenost", &Homing_artillery::vzdalenost)
        .static_field("cas", &Homing_artillery::cas);
}
ENGINE_REGISTER(Homing_artillery);

}  // namespace KORVA
