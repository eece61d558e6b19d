/*
 * Runs the timed rescue zones and the visuals that follow them. A zone adds physics steps to its
 * HoldCount while the right collider stays inside, and publishes the outcome in its static flags
 * `rescuing` and `rescued`. The rope, the winders and the figure movers hold no link to a zone:
 * they poll Rescue_trigger's flags every frame. Static flags outlive a level, so both zones clear
 * theirs on the first frame.
 */
#include "game/missions/rescue.h"

#include <string>

#include "game/aircraft/flight_data.h"
#include "game/missions/waypoints.h"

namespace KORVA {

namespace {

// The flight data's speed value per knot.
constexpr float speed_per_knot = 2.532f;
constexpr float slow_knots = 15;

// An empty reference is skipped, so callers need not test optional objects first.
void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// Compares object identity, not names. The address of a referenced object is never null, so with
// player_collider empty no collider matches and the zone never counts.
bool is_visitor(const engine::Collider& other, const engine::Ref<engine::GameObject>& player_collider) {
    return &other.game_object() == player_collider.get();
}

// Starts a delayed replay of the zone's sound when it is silent; many may be queued meanwhile.
void handle_zone_sound(engine::Behaviour& zone) {
    engine::AudioSource* sound = zone.get_component<engine::AudioSource>();
    if (sound && !sound->is_playing()) zone.start_sequence(replay_zone_sound(sound));
}

}  // namespace

bool slow_for_hoist() {
    // The limit falls at 15 x 2.532 = 37.98: a value of 37 gives 14.6 knots and passes, 38 gives
    // 15.01 and does not.
    return static_cast<float>(Dashboard_Gauges_Script::rychlostInt) / speed_per_knot < slow_knots;
}

bool HoldCount::add_step(float limit_seconds) {
    // With a 20 ms step and a 10 s limit, 500 steps make 10,000,000 us, which is not over the
    // limit; the 501st step is the first to return true.
    held_us_ += engine::World::current().clock().fixed_step_us();
    return held_us_ > engine::Clock::to_us(limit_seconds);
}

// The source must be live on entry, since its clip is read before the wait. It is fetched again
// afterwards, because it may be gone by then.
engine::Sequence replay_zone_sound(engine::Ref<engine::AudioSource> sound) {
    co_await engine::wait_seconds(engine::audio_clip_length(sound->clip()));
    if (engine::AudioSource* s = sound.get()) s->play();
}

// --- Rescue_trigger --------------------------------------------------------------------------------

void Rescue_trigger::on_first_frame() {
    rescued = false;
    rescuing = false;
}

void Rescue_trigger::on_trigger_enter(engine::Collider& other) {
    if (!is_visitor(other, player_collider)) return;
    held_.reset();
    t = 0;
}

// Deliberately not guarded by `rescued`: a fresh entry after the rescue runs the hoist again.
void Rescue_trigger::on_trigger_stay(engine::Collider& other) {
    if (!is_visitor(other, player_collider)) return;
    // Raised on every step because leaving the zone clears it. Once the hold is complete, later
    // steps raise and drop it within this one call, as the count stays over the limit.
    rescuing = true;
    const bool done = held_.add_step(hold_seconds);
    t = held_.seconds();
    // Returning here keeps the finishing step from queuing another sound replay.
    if (done) {
        rescued = true;
        rescuing = false;
        return;
    }
    handle_zone_sound(*this);
}

// Breaking off loses the whole count, but `rescued` is left alone, so a finished rescue stays
// finished.
void Rescue_trigger::on_trigger_exit(engine::Collider& other) {
    if (!is_visitor(other, player_collider)) return;
    held_.reset();
    t = 0;
    rescuing = false;
}

void Rescue_trigger::on_frame() {
    // Leaving early does not bring the person back: the object is destroyed as soon as a frame
    // finds the hoist working.
    if (rescuing) engine::destroy(rescue_target);
}

void Rescue_trigger::describe(engine::ClassInfo<Rescue_trigger>& c) {
    c.field("player_collider", &Rescue_trigger::player_collider,
            {.doc = "the aircraft's collider object that counts as the visitor"})
        .field("rescue_target", &Rescue_trigger::rescue_target,
               {.doc = "the person waiting on the ground, removed as the hoist starts"})
        .field("t", &Rescue_trigger::t, {.unit = "s", .doc = "time held since the last entry"})
        .static_field("rescued", &Rescue_trigger::rescued)
        .static_field("rescuing", &Rescue_trigger::rescuing);
}
ENGINE_REGISTER(Rescue_trigger);

// --- Rope_trigger ----------------------------------------------------------------------------------

void Rope_trigger::on_create() { rescued = false; }

void Rope_trigger::on_first_frame() {
    rescued = false;
    rescuing = false;
    show(ropes, false);
}

void Rope_trigger::on_trigger_enter(engine::Collider& other) {
    if (!is_visitor(other, player_collider)) return;
    held_.reset();
    t = 0;
}

void Rope_trigger::on_trigger_stay(engine::Collider& other) {
    // Unlike the hoist, a finished fast-rope ignores later steps, so the ropes stay hidden and
    // `rescuing` stays false.
    if (rescued || !is_visitor(other, player_collider)) return;
    rescuing = true;
    show(ropes, true);
    const bool done = held_.add_step(hold_seconds);
    t = held_.seconds();
    if (done) {
        rescued = true;
        rescuing = false;
        show(ropes, false);
        return;
    }
    handle_zone_sound(*this);
}

// The ropes stay out when the hold is broken off.
void Rope_trigger::on_trigger_exit(engine::Collider& other) {
    if (!is_visitor(other, player_collider)) return;
    held_.reset();
    t = 0;
    rescuing = false;
}

void Rope_trigger::describe(engine::ClassInfo<Rope_trigger>& c) {
    c.field("player_collider", &Rope_trigger::player_collider,
            {.doc = "the aircraft's collider object that counts as the visitor"})
        .field("t", &Rope_trigger::t, {.unit = "s", .doc = "time held since the last entry"})
        .field("ropes", &Rope_trigger::ropes, {.doc = "the fast ropes, shown while troops are on them"})
        .static_field("rescued", &Rope_trigger::rescued)
        .static_field("rescuing", &Rope_trigger::rescuing);
}
ENGINE_REGISTER(Rope_trigger);

// --- Show_rope -------------------------------------------------------------------------------------

void Show_rope::on_first_frame() {
    rope = engine::find("Rope");
    if (!rope)
        engine::log::warning(game_object().describe(),
                             ": no active object \"Rope\"; the hoist rope is not shown");
}

void Show_rope::on_frame() {
    show(rope, waypoint1::inWaypoint && slow_for_hoist());
    // Must come second to override the line above, since the aircraft may still be slow after the
    // rescue.
    if (Rescue_trigger::rescued) show(rope, false);
}

void Show_rope::describe(engine::ClassInfo<Show_rope>& c) {
    c.field("rope", &Show_rope::rope, {.doc = "found by the name \"Rope\" on the first frame"});
}
ENGINE_REGISTER(Show_rope);

// --- winders ---------------------------------------------------------------------------------------

void RescueWinder::on_frame() {
    // Scaled by frame time: a 0.02 s frame moves the object 0.2 units.
    if (Rescue_trigger::rescuing) transform().translate(axis_ * (speed * engine::Time::delta_time()));
}

// Nothing to publish: the axis comes from the constructor and the speed is a constant.
void Rescue_rope_windDown::describe(engine::ClassInfo<Rescue_rope_windDown>&) {}
ENGINE_REGISTER(Rescue_rope_windDown);

void Rescue_rope_windUp::describe(engine::ClassInfo<Rescue_rope_windUp>&) {}
ENGINE_REGISTER(Rescue_rope_windUp);

// --- hoisted figure movers -------------------------------------------------------------------------

void RescueTargetMover::on_first_frame() { show(vojak, false); }

void RescueTargetMover::on_frame() {
    if (Rescue_trigger::rescuing) {
        show(vojak, slow_for_hoist());
        // A path too short, or with its two points gone, leaves the object where it is.
        const engine::GameObject* near = chain.size() >= chain_minimum ? chain[1].get() : nullptr;
        const engine::GameObject* far = chain.size() >= chain_minimum ? chain[4].get() : nullptr;
        if (near && far) {
            const float d = engine::Time::delta_time();
            engine::Transform& self = transform();
            // Two pulls per frame, the second from where the first ended. A 0.02 s frame goes 2%
            // of the way to entry 1, then 1% of the way to entry 4. With both points still, the
            // object settles about a third of the way from entry 1 to entry 4.
            self.set_position(engine::Vector3::lerp(self.position(), near->transform().position(), d));
            self.set_position(engine::Vector3::lerp(self.position(), far->transform().position(), d / 2));
        }
    } else {
        show(vojak, false);
    }
    // Has the last word: a new entry after the rescue raises `rescuing` again, and the figure must
    // not reappear.
    if (Rescue_trigger::rescued) show(vojak, false);
}

// Checks only the length, so three entries are reported but five with an empty one pass; on_frame
// tests entries 1 and 4 itself.
std::string RescueTargetMover::chain_problem() const {
    if (chain.size() >= chain_minimum) return {};
    return "chain holds " + std::to_string(chain.size()) + " objects and needs at least " +
           std::to_string(chain_minimum) + " (entries 1 and 4 are the path)";
}

void RescueTargetMover::describe(engine::ClassInfo<RescueTargetMover>& c) {
    c.field("chain", &RescueTargetMover::chain,
            {.doc = "the path; entries 1 and 4 (from 0) are used", .names_required = true})
        .field("vojak", &RescueTargetMover::vojak, {.doc = "the hoisted figure"})
        .validate([](const RescueTargetMover& m) { return m.chain_problem(); });
}

// Moves exactly as Rescue_target_moveUp does, as neither class overrides anything; the direction
// comes from the objects put in `chain`.
void Rescue_target_moveDown::describe(engine::ClassInfo<Rescue_target_moveDown>& c) {
    c.inherit<RescueTargetMover>();
}
ENGINE_REGISTER(Rescue_target_moveDown);

void Rescue_target_moveUp::describe(engine::ClassInfo<Rescue_target_moveUp>& c) {
    c.inherit<RescueTargetMover>();
}
ENGINE_REGISTER(Rescue_target_moveUp);

}  // namespace KORVA
