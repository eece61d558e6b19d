/*
 * Turns zone entries, vanished objects and measured distances into start and stop orders for path
 * movers and into static flags that mission code reads. Most zones do not touch a mover
 * themselves: they raise a static flag, and the mover's own frame method takes it and sends the
 * message. In mission 35 trigger_start_move raises the request, Start_move_iMove_on_trigger acts
 * on it and compares the distance that distance_player writes, and trigger_start_fight ends that
 * watch by declaring the vehicle safe. Statics outlive the objects of a level, so every flag has
 * to be cleared before it is used again.
 */
#include "game/missions/escorts.h"

#include "engine/services/tweening.h"
#include "game/aircraft/views.h"
#include "game/missions/banners.h"
#include "game/missions/completion.h"

namespace KORVA {

namespace {

constexpr std::string_view start_message = "StartMove";
constexpr std::string_view stop_message = "Stop";

// Sends a mover message to the object itself; a missing mover is reported once per object.
bool tell_mover(engine::Behaviour& self, std::string_view message, bool& warned) {
    // The result says whether anything took the message. The `warned` flag belongs to the caller,
    // so one warning covers both start and stop for that object.
    if (engine::send_message(self.game_object(), message)) return true;
    if (!warned)
        engine::log::warning(self.game_object().describe(), ": no path mover takes \"", message,
                             "\"; the object stays where it is");
    warned = true;
    return false;
}

// Objects made with their level are created while the scene is built, outside the frame's phases;
// anything activated or instantiated later is created inside a frame.
bool created_with_level() {
    const engine::FramePhase phase = engine::World::current().phase();
    return phase == engine::FramePhase::idle || phase == engine::FramePhase::end_of_frame;
}

bool tagged(const engine::Collider& other, std::string_view tag) {
    return other.game_object().compare_tag(tag);
}

// An unset or vanished reference matches no collider, so a zone without its object simply does not
// react.
bool is(const engine::Collider& other, const engine::Ref<engine::GameObject>& object) {
    return object && &other.game_object() == object.get();
}

void warn_unset(const engine::Behaviour& self, bool set, std::string_view field, std::string_view effect) {
    if (!set) engine::log::warning(self.game_object().describe(), ": ", field, " is not set; ", effect);
}

// Both ends of the mission 35 escort, being caught and arriving safely, remove the smoke through
// this one static reference.
void destroy_tank_smoke() { engine::destroy(Start_move_iMove_on_trigger::tank_smoke); }

}  // namespace

// --- Start_move ----------------------------------------------------------------------------------------

void Start_move::on_first_frame() { start_sequence(Delay()); }

// A coroutine: on_first_frame returns while this one waits, and the message goes out when the 3
// seconds have passed.
engine::Sequence Start_move::Delay() {
    co_await engine::wait_seconds(3);
    tell_mover(*this, start_message, warned_);
    co_await engine::next_frame();
}

void Start_move::describe(engine::ClassInfo<Start_move>& c) { c.method("Delay", &Start_move::Delay); }
ENGINE_REGISTER(Start_move);

// --- the flag-started movers ---------------------------------------------------------------------------

template <class Self>
void FlagStartedMover<Self>::on_create() {
    // A request left by an earlier level (its mover gone or never there) is not this level's.
    if (created_with_level()) Self::spustit = false;
}

// Self is the deriving class, so each of the four classes reads and lowers its own static flag and
// not a shared one.
template <class Self>
void FlagStartedMover<Self>::on_frame() {
    if (!Self::spustit) return;
    tell_mover(*this, start_message, warned_);
    // Lowered even when no mover took the message, so a request is tried once and not again in
    // every frame.
    Self::spustit = false;
}

// The template's bodies are in this source file and not in the header, so these lines generate
// them for each class. A further flag-started class belongs in this list too.
template class FlagStartedMover<Start_move_iMove>;
template class FlagStartedMover<Start_move_iMove2>;
template class FlagStartedMover<Start_move_iMove3>;
template class FlagStartedMover<Start_move_iMove4>;

void Start_move_iMove::describe(engine::ClassInfo<Start_move_iMove>& c) {
    c.static_field("spustit", &Start_move_iMove::spustit);
}
ENGINE_REGISTER(Start_move_iMove);

void Start_move_iMove2::describe(engine::ClassInfo<Start_move_iMove2>& c) {
    c.static_field("spustit", &Start_move_iMove2::spustit);
}
ENGINE_REGISTER(Start_move_iMove2);

void Start_move_iMove3::describe(engine::ClassInfo<Start_move_iMove3>& c) {
    c.static_field("spustit", &Start_move_iMove3::spustit);
}
ENGINE_REGISTER(Start_move_iMove3);

void Start_move_iMove4::describe(engine::ClassInfo<Start_move_iMove4>& c) {
    c.static_field("spustit", &Start_move_iMove4::spustit);
}
ENGINE_REGISTER(Start_move_iMove4);

// --- humvee_startMove_trigger --------------------------------------------------------------------------

namespace {
// Clearing and raising both go through here, which keeps the four requests in step.
void raise_all_start_flags(bool value) {
    Start_move_iMove::spustit = Start_move_iMove2::spustit = value;
    Start_move_iMove3::spustit = Start_move_iMove4::spustit = value;
}
}  // namespace

// Clears without looking at the frame phase, unlike the movers: a zone instantiated in mid-level
// also withdraws requests that no mover has taken yet.
void humvee_startMove_trigger::on_create() { raise_all_start_flags(false); }

void humvee_startMove_trigger::on_first_frame() {
    warn_unset(*this, static_cast<bool>(body_Collider), "body_Collider", "no entry starts the movers");
}

void humvee_startMove_trigger::on_trigger_enter(engine::Collider& other) {
    if (!is(other, body_Collider)) return;
    raise_all_start_flags(true);
    // Removing the zone makes the start a single event. The requests are static, so they outlast
    // it until each mover's next frame.
    engine::destroy(game_object());
}

void humvee_startMove_trigger::describe(engine::ClassInfo<humvee_startMove_trigger>& c) {
    c.field("body_Collider", &humvee_startMove_trigger::body_Collider,
            {.doc = "the object whose entry counts"});
}
ENGINE_REGISTER(humvee_startMove_trigger);

// --- Object_iMove_starter ------------------------------------------------------------------------------

void Object_iMove_starter::on_first_frame() { target2 = engine::find("target2"); }

void Object_iMove_starter::on_frame() {
    // Once is enough: a repeated start would send the mover round its path again after the end, and
    // walk a stopped (killed) unit on.
    if (sent_ || target2) return;
    // Keeps the result of the send, so a message that nothing took is tried again next frame,
    // while the warning appears only once.
    sent_ = tell_mover(*this, start_message, warned_);
}

void Object_iMove_starter::describe(engine::ClassInfo<Object_iMove_starter>& c) {
    c.field("target2", &Object_iMove_starter::target2,
            {.doc = "the object named \"target2\", found at the start"});
}
ENGINE_REGISTER(Object_iMove_starter);

// --- trigger_start -------------------------------------------------------------------------------------

void trigger_start::on_first_frame() {
    warn_unset(*this, static_cast<bool>(object_to_start), "object_to_start", "no entry starts a mover");
    warn_unset(*this, static_cast<bool>(car_smoke), "car_smoke", "no smoke is shown");
    // A missing object has just been reported, so entries need not report its missing mover as
    // well.
    warned_ = !object_to_start;
}

void trigger_start::on_trigger_enter(engine::Collider& other) {
    if (!tagged(other, "Friendly")) return;
    // Drives the PathMover of another object directly, where the other starters send a message to
    // their own object.
    engine::PathMover* mover =
        object_to_start ? object_to_start->get_component<engine::PathMover>() : nullptr;
    if (mover) {
        mover->start();
    } else if (!warned_) {
        warned_ = true;
        engine::log::warning(game_object().describe(), ": object_to_start has no path mover to start");
    }
    // Does not depend on the mover: the smoke appears even when there was nothing to start.
    if (car_smoke) car_smoke->set_active(true);
}

void trigger_start::describe(engine::ClassInfo<trigger_start>& c) {
    c.field("object_to_start", &trigger_start::object_to_start, {.doc = "the object whose path mover starts"})
        .field("car_smoke", &trigger_start::car_smoke, {.doc = "switched on at the start"});
}
ENGINE_REGISTER(trigger_start);

// --- trigger_final -------------------------------------------------------------------------------------

void trigger_final::on_create() { splneno = false; }

// Leaving the zone does not lower the flag; once reached, the zone stays reached until a
// trigger_final is created again.
void trigger_final::on_trigger_enter(engine::Collider& other) {
    if (tagged(other, "Friendly")) splneno = true;
}

void trigger_final::describe(engine::ClassInfo<trigger_final>& c) {
    c.static_field("splneno", &trigger_final::splneno);
}
ENGINE_REGISTER(trigger_final);

// --- the escort of mission 35 --------------------------------------------------------------------------

void trigger_start_move::on_first_frame() {
    // A request left standing by an earlier level would otherwise send the vehicle off before the
    // aircraft reaches the zone.
    Start_move_iMove_on_trigger::spustit = false;
    splneno = false;
}

void trigger_start_move::on_trigger_enter(engine::Collider& other) {
    if (!tagged(other, "Player")) return;
    // The two flags live differently: the vehicle lowers `spustit` as soon as it has acted on it,
    // while `splneno` stays up as the record that the zone was reached.
    Start_move_iMove_on_trigger::spustit = true;
    splneno = true;
    engine::destroy(game_object());
}

void trigger_start_move::describe(engine::ClassInfo<trigger_start_move>& c) {
    c.static_field("splneno", &trigger_start_move::splneno);
}
ENGINE_REGISTER(trigger_start_move);

// The outcome is cleared at creation and once more in on_first_frame, so an earlier level's result
// is already gone before this object's first frame.
void Start_move_iMove_on_trigger::on_create() {
    failed = false;
    safe = false;
}

void Start_move_iMove_on_trigger::on_first_frame() {
    spustit = failed = safe = false;
    tank_smoke = engine::find("tank_smoke");
    // Puts the shared distance back to far. A value under 300 left by an earlier level would
    // otherwise count as a catch before distance_player has measured anything.
    distance_player::distance_target = 6000;
}

void Start_move_iMove_on_trigger::on_frame() {
    // The start is handled before the catch: if both fall in one frame, the stop is sent last and
    // the vehicle stands.
    if (spustit) {
        tell_mover(*this, start_message, warned_);
        spustit = false;
    }
    // The limit itself is still free: 300 does not catch, 299 does. The branch repeats in each
    // frame that the distance stays below it, and `failed` remains set when the distance grows
    // again.
    if (!safe && distance_player::distance_target < catch_distance) {
        tell_mover(*this, stop_message, warned_);
        destroy_tank_smoke();
        failed = true;
    }
}

void Start_move_iMove_on_trigger::describe(engine::ClassInfo<Start_move_iMove_on_trigger>& c) {
    c.static_field("spustit", &Start_move_iMove_on_trigger::spustit)
        .static_field("failed", &Start_move_iMove_on_trigger::failed)
        .static_field("safe", &Start_move_iMove_on_trigger::safe)
        .static_field("tank_smoke", &Start_move_iMove_on_trigger::tank_smoke);
}
ENGINE_REGISTER(Start_move_iMove_on_trigger);

// The result is static, so with several of these objects the last one to run in a frame decides
// the value. When the target is gone, the last measured distance stays.
void distance_player::on_frame() {
    if (const engine::Transform* t = target.get())
        distance_target = engine::Vector3::distance(t->position(), transform().position());
}

void distance_player::describe(engine::ClassInfo<distance_player>& c) {
    c.field("target", &distance_player::target, {.doc = "the other end of the watched distance"})
        .static_field("distance_target", &distance_player::distance_target);
}
ENGINE_REGISTER(distance_player);

void trigger_start_fight::on_trigger_enter(engine::Collider& other) {
    // The sound belongs to the fight, so it is silent once mission 35's flag is up. The playing
    // test keeps a second collider of the aircraft from restarting it.
    if (!Complete_mission_35::splneno && tagged(other, "Player")) {
        engine::AudioSource* sound = get_component<engine::AudioSource>();
        if (sound && !sound->is_playing()) sound->play();
    }
    // Either the tag or the assigned object identifies the vehicle. Setting `safe` ends the
    // distance watch, but a failure recorded earlier is not taken back here.
    if (tagged(other, "target") || is(other, target_vehicle)) {
        Start_move_iMove_on_trigger::safe = true;
        destroy_tank_smoke();
    }
}

void trigger_start_fight::describe(engine::ClassInfo<trigger_start_fight>& c) {
    c.field("target_vehicle", &trigger_start_fight::target_vehicle, {.doc = "the escorted vehicle"})
        .requires_component<engine::AudioSource>(
            "trigger_start_fight needs its arrival sound, an AudioSource on its object");
}
ENGINE_REGISTER(trigger_start_fight);

// --- the escort of mission 33 --------------------------------------------------------------------------

void trigger_land_chinook::on_first_frame() {
    safe = false;
    failed = false;
    warn_unset(*this, static_cast<bool>(target_vehicle), "target_vehicle", "no landing is decided");
}

void trigger_land_chinook::on_trigger_enter(engine::Collider& other) {
    if (!is(other, target_vehicle)) return;
    // Decided by the flag's value at the moment of entry. If the threat is removed afterwards, the
    // result changes only with another entry, and even then `failed` stays set.
    if (Complete_mission_33::splneno) {
        safe = true;
    } else {
        safe = false;
        failed = true;
    }
}

void trigger_land_chinook::describe(engine::ClassInfo<trigger_land_chinook>& c) {
    c.field("target_vehicle", &trigger_land_chinook::target_vehicle, {.doc = "the escorted chinook"})
        .static_field("safe", &trigger_land_chinook::safe)
        .static_field("failed", &trigger_land_chinook::failed);
}
ENGINE_REGISTER(trigger_land_chinook);

namespace {
constexpr float mark_side = 30;  // px
}  // namespace

// Measures and projects here; on_gui only draws the stored position. The distance is updated in
// every view, the projection only where a camera follows the chinook.
void Target_chinook::on_frame() {
    const engine::Transform* at = target.get();
    if (at) dist = engine::Vector3::distance(at->position(), transform().position());
    // Exactly 400 m still counts as near, and on_gui uses the same test, so measuring and drawing
    // agree on the limit.
    if (!at || !(dist > near_distance)) return;
    const engine::Camera* camera = nullptr;
    // The outside view takes precedence over the cockpit. In other views the method leaves
    // screenPos as it was, which is why on_gui tests the view again.
    if (Flir_script::inThird)
        camera = engine::Camera::main();
    else if (Flir_script::inCockpit)
        camera = CockpitCamera.get();
    else
        return;
    if (!camera) {
        if (!warned_)
            engine::log::warning(game_object().describe(),
                                 ": no camera for the current view; the mark stays put");
        warned_ = true;
        return;
    }
    screenPos = camera->world_to_screen_point(at->position());
}

void Target_chinook::on_gui() {
    if (!(dist > near_distance)) return;
    // The mark disappears once the landing is safe or the mission has ended either way.
    if (trigger_land_chinook::safe || Mission_complete::missionComplete || Mission_failed::missionFailed)
        return;
    // Only the outside and cockpit views follow the chinook; elsewhere the last position would be stale.
    if (!Flir_script::inThird && !Flir_script::inCockpit) return;
    // A depth of 0 or less puts the chinook behind the camera, where the projected x and y would
    // still look like a valid place on the screen. Zero or negative x or y lies at or beyond the
    // left or bottom edge.
    if (screenPos.x <= 0 || screenPos.y <= 0 || screenPos.z <= 0 || !aTexture) return;
    // Screen points count up from the bottom while the GUI counts down from the top. With a height
    // of 1080, y 300 and an offset of 20, the mark's top is 1080 - 300 - 20 = 760; it then reaches
    // 30 px down and to the right.
    const float top =
        static_cast<float>(engine::Screen::height()) - screenPos.y - static_cast<float>(yOffset);
    engine::Gui::draw_texture({screenPos.x, top, mark_side, mark_side}, aTexture,
                              engine::ScaleMode::scale_to_fit, true);
}

void Target_chinook::describe(engine::ClassInfo<Target_chinook>& c) {
    c.field("screenPos", &Target_chinook::screenPos, {.unit = "px"})
        .field("yOffset", &Target_chinook::yOffset, {.unit = "px"})
        .field("target", &Target_chinook::target, {.doc = "the chinook"})
        .field("aTexture", &Target_chinook::aTexture, {.doc = "the mark"})
        .field("CockpitCamera", &Target_chinook::CockpitCamera)
        .field("dist", &Target_chinook::dist, {.unit = "m", .doc = "the last measured distance"});
}
ENGINE_REGISTER(Target_chinook);

// --- AI_move -------------------------------------------------------------------------------------------

void AI_move::on_frame() {
    // Both are looked up in every frame, so a body or waypoint that arrives later still sets the
    // object going.
    engine::Rigidbody* body = get_component<engine::Rigidbody>();
    const engine::Transform* to = waypoint.get();
    if (!body || !to) {
        if (!warned_)
            engine::log::warning(game_object().describe(),
                                 ": AI_move needs a waypoint and a Rigidbody; it stands");
        warned_ = true;
        return;
    }
    const engine::Vector3 d = to->position() - transform().position();
    // Replaces the whole velocity, the vertical part included. For d = (3, 0, 4) the length is 5,
    // so speed 2 gives (1.2, 0, 1.6). Under 1 m the velocity is zero, which keeps the body from
    // swinging back and forth over the waypoint and avoids normalizing a vector of no length.
    body->set_velocity(d.magnitude() < 1 ? engine::Vector3{} : d.normalized() * speed);
}

void AI_move::describe(engine::ClassInfo<AI_move>& c) {
    c.field("waypoint", &AI_move::waypoint)
        .field("speed", &AI_move::speed, {.unit = "m/s"})
        .requires_component<engine::Rigidbody>("AI_move drives a Rigidbody on its object");
}
ENGINE_REGISTER(AI_move);

}  // namespace KORVA
