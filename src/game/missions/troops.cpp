/*
 * Shows and hides soldiers, squads and props to act out boarding, unloading and pick-up. Nobody is
 * moved here: a soldier leaves the cabin by being switched off there, or appears on the ground by
 * being switched on. SoldierChains does this one soldier at a time through a timed sequence, while
 * the deriving classes choose the trigger and what happens to soldier k. SquadControl waits for
 * the fast-rope to finish, then its subclasses bring the squad back after a delay. All of them
 * poll static flags set by the landing and rope zones.
 */
#include "game/missions/troops.h"

#include "game/aircraft/views.h"
#include "game/missions/completion.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/missions/rescue.h"

namespace KORVA {

namespace {

// An empty reference is skipped, so an object can leave out soldiers or props it does not use.
void show(const ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// Shared by the classes with cabin seats. &T::soldier1 names a member inherited from SoldierChains
// and has the base class's pointer type, so the field type is given rather than deduced.
template <class T>
void describe_cabin(engine::ClassInfo<T>& c) {
    c.template field<ObjectRef>("soldier1", &T::soldier1)
        .template field<ObjectRef>("soldier2", &T::soldier2)
        .template field<ObjectRef>("soldier3", &T::soldier3)
        .template field<ObjectRef>("soldier4", &T::soldier4)
        .template field<ObjectRef>("soldier5", &T::soldier5)
        .template field<ObjectRef>("soldier6", &T::soldier6);
}

template <class T>
void describe_waiting(engine::ClassInfo<T>& c) {
    c.template field<ObjectRef>("wait_soldier1", &T::wait_soldier1)
        .template field<ObjectRef>("wait_soldier2", &T::wait_soldier2)
        .template field<ObjectRef>("wait_soldier3", &T::wait_soldier3)
        .template field<ObjectRef>("wait_soldier4", &T::wait_soldier4)
        .template field<ObjectRef>("wait_soldier5", &T::wait_soldier5)
        .template field<ObjectRef>("wait_soldier6", &T::wait_soldier6);
}

// Publishes the unload entry points by name; the frame methods below start only Vyloz.
template <class T>
void describe_unload(engine::ClassInfo<T>& c) {
    c.method("Vyloz", &T::Vyloz)
        .method("Vyloz2", &T::Vyloz2)
        .method("Vyloz3", &T::Vyloz3)
        .method("Vyloz4", &T::Vyloz4)
        .method("Vyloz5", &T::Vyloz5)
        .method("Vyloz6", &T::Vyloz6);
}

template <class T>
void describe_load(engine::ClassInfo<T>& c) {
    c.method("Naloz", &T::Naloz)
        .method("Naloz2", &T::Naloz2)
        .method("Naloz3", &T::Naloz3)
        .method("Naloz4", &T::Naloz4)
        .method("Naloz5", &T::Naloz5)
        .method("Naloz6", &T::Naloz6);
}

}  // namespace

// --- the six-soldier chain -------------------------------------------------------------------------

const ObjectRef& SoldierChains::cabin(int k) const {
    // The method returns a reference, so the empty answer has to outlive the call.
    static const ObjectRef none;
    const std::array<const ObjectRef*, soldiers> all = {&soldier1, &soldier2, &soldier3,
                                                        &soldier4, &soldier5, &soldier6};
    // Soldiers count from 1 and the array from 0: k = 1 gives soldier1, k = 6 gives soldier6. For
    // 0 or 7 the empty reference comes back, which show() ignores.
    return k >= 1 && k <= soldiers ? *all[static_cast<std::size_t>(k - 1)] : none;
}

const ObjectRef& SoldierChains::waiting(int k) const {
    static const ObjectRef none;
    const std::array<const ObjectRef*, soldiers> all = {&wait_soldier1, &wait_soldier2, &wait_soldier3,
                                                        &wait_soldier4, &wait_soldier5, &wait_soldier6};
    return k >= 1 && k <= soldiers ? *all[static_cast<std::size_t>(k - 1)] : none;
}

// Waits before each soldier, then lets the class act on that one; finished() runs once, after the
// last. Started from 3, it uses next_wait throughout, handles soldiers 3 to 6 and then finishes.
// Only a chain that begins at soldier 1 uses first_wait.
engine::Sequence SoldierChains::chain(Chain which, int from) {
    for (int k = from; k <= soldiers; ++k) {
        co_await engine::wait_seconds(k == 1 ? first_wait : next_wait);
        act(which, k);
    }
    finished(which);
}

// --- marine_triger ---------------------------------------------------------------------------------

void marine_triger::on_first_frame() { show(marines_waiting, false); }

// No done flag: while the VIP landing holds, every frame starts one more chain.
void marine_triger::on_frame() {
    if (trigger_landing_vip::splneno) start_sequence(Vyloz());
}

// The visitor is recognised by its object's exact name. Leaving does not hide the group again.
void marine_triger::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().name() == "trigger") show(marines_waiting, true);
}

// A load step changes nothing here, as this class has only a cabin to empty.
void marine_triger::act(Chain which, int k) {
    if (which == Chain::unload) show(cabin(k), false);
}

void marine_triger::describe(engine::ClassInfo<marine_triger>& c) {
    c.field("marines_waiting", &marine_triger::marines_waiting, {.doc = "the waiting group"});
    describe_cabin(c);
    describe_unload(c);
}
ENGINE_REGISTER(marine_triger);

// --- marine_triger_in ------------------------------------------------------------------------------

void marine_triger_in::on_first_frame() {
    for (int k = 1; k <= soldiers; ++k) show(cabin(k), true);
}

// The two chains have separate conditions and separate flags, so neither waits for the other. Each
// flag rises at the end of a chain and from then on stops new starts.
void marine_triger_in::on_frame() {
    if (Rope_trigger::rescuing && !vylozeno) start_sequence(Vyloz());
    if (trigger_landing_vip::splneno && !nalozeno) start_sequence(Naloz());
}

void marine_triger_in::act(Chain which, int k) {
    if (which == Chain::unload) {
        show(cabin(k), false);
    } else {
        // The seat fills in the same step as the waiting soldier vanishes, so soldier k is never
        // seen in both places.
        show(cabin(k), true);
        show(waiting(k), false);
    }
}

// Called after the sixth soldier, so a flag means the whole group is done, not that a chain has
// begun.
void marine_triger_in::finished(Chain which) {
    if (which == Chain::unload)
        vylozeno = true;
    else
        nalozeno = true;
}

void marine_triger_in::describe(engine::ClassInfo<marine_triger_in>& c) {
    describe_cabin(c);
    c.field("vylozeno", &marine_triger_in::vylozeno, {.doc = "the cabin has been emptied"})
        .field("nalozeno", &marine_triger_in::nalozeno, {.doc = "the waiting soldiers have boarded"});
    describe_waiting(c);
    describe_unload(c);
    describe_load(c);
}
ENGINE_REGISTER(marine_triger_in);

// --- marine_triger_out -----------------------------------------------------------------------------

void marine_triger_out::on_first_frame() {
    // `nalozeno` is static and would keep the last level's true, which would stop the load chain
    // from starting.
    nalozeno = false;
    vylozeno = false;
    for (int k = 1; k <= soldiers; ++k) {
        // Starts with everyone aboard and the ground soldiers hidden, so the load chain can reveal
        // them one by one.
        show(cabin(k), true);
        show(waiting(k), false);
    }
}

void marine_triger_out::on_frame() {
    if (Rope_trigger::rescuing && !vylozeno) start_sequence(Vyloz());
    if (trigger_landing_vip::splneno && !nalozeno) start_sequence(Naloz());
}

// The cabin soldiers are left as the unload chain left them when the ground soldiers appear.
void marine_triger_out::act(Chain which, int k) {
    if (which == Chain::unload)
        show(cabin(k), false);
    else
        show(waiting(k), true);
}

void marine_triger_out::finished(Chain which) {
    if (which == Chain::unload)
        vylozeno = true;
    else
        nalozeno = true;
}

void marine_triger_out::describe(engine::ClassInfo<marine_triger_out>& c) {
    describe_cabin(c);
    c.field("vylozeno", &marine_triger_out::vylozeno, {.doc = "the cabin has been emptied"});
    describe_waiting(c);
    describe_unload(c);
    describe_load(c);
    c.static_field("nalozeno", &marine_triger_out::nalozeno);
}
ENGINE_REGISTER(marine_triger_out);

// --- squad control ---------------------------------------------------------------------------------

void SquadControl::on_frame() {
    // Nothing happens until the fast-rope hold is complete; a hold broken off leaves `rescued`
    // false.
    if (!Rope_trigger::rescued) return;
    // The forward squad's own active state tells whether the insertion has been done, so
    // subclasses must hide that squad on the first frame or inserted() would never run. Without
    // such an object `started_` takes over and allows one run. If the squad is switched off again
    // later, the insertion runs again.
    const bool out = marines_forward ? marines_forward->active_self() : started_;
    if (out) return;
    started_ = true;
    inserted();
}

// Common to both subclasses, called when their delay is over. The landing zone's object comes on
// with the squad, so the pick-up is offered only now.
void SquadControl::squad_returns() {
    show(marines_rev, true);
    show(smoke, true);
    show(landing_trigger_vip, true);
}

namespace {

template <class T>
void describe_squad(engine::ClassInfo<T>& c) {
    c.template field<ObjectRef>("marines_forward", &T::marines_forward,
                                {.doc = "the squad after the insertion"})
        .template field<ObjectRef>("marines_rev", &T::marines_rev, {.doc = "the squad coming back"})
        .template field<ObjectRef>("smoke", &T::smoke, {.doc = "the smoke marker at the pick-up point"})
        .template field<ObjectRef>("landing_trigger_vip", &T::landing_trigger_vip,
                                   {.doc = "the VIP landing zone's object"});
}

}  // namespace

// --- marine_control --------------------------------------------------------------------------------

void marine_control::on_first_frame() {
    show(marines_forward, false);
    show(marines_rev, false);
    show(smoke, false);
    show(landing_trigger_vip, false);
    show(mh60_ai_vrak, false);
    show(explosion, false);
}

void marine_control::inserted() {
    show(marines_forward, true);
    // Stage 1 of mission 27's return banner tests this flag, so the banner starts on the
    // insertion. Stage 2 needs it together with the VIP landing.
    Complete_mission_27::splneno = true;
    start_sequence(Delay());
}

engine::Sequence marine_control::Delay() {
    co_await engine::wait_seconds(return_delay);
    squad_returns();
    // The template stays switched off; its copy is the visible blast where the helicopter goes down.
    if (engine::GameObject* blast = explosion.get()) {
        engine::Transform& at = blast->transform();
        // The copy is switched on explicitly because its template was switched off on the first
        // frame.
        engine::instantiate(*blast, at.position(), at.rotation()).set_active(true);
    }
    // The wreck replaces the flying helicopter in the same step, so there is no frame without
    // either.
    engine::destroy(mh60_ai);
    show(mh60_ai_vrak, true);
    co_await engine::next_frame();
}

void marine_control::describe(engine::ClassInfo<marine_control>& c) {
    describe_squad(c);
    c.field("mh60_ai", &marine_control::mh60_ai,
            {.doc = "a computer-flown helicopter, removed at the return"})
        .field("mh60_ai_vrak", &marine_control::mh60_ai_vrak, {.doc = "its wreck"})
        .field("explosion", &marine_control::explosion, {.doc = "copied where it stands at the return"})
        .method("Delay", &marine_control::Delay);
}
ENGINE_REGISTER(marine_control);

// --- marine_control_32 -----------------------------------------------------------------------------

// The VIP zone keeps the state the level gives it until the squad returns.
void marine_control_32::on_first_frame() {
    show(marines_forward, false);
    show(marines_rev, false);
    show(smoke, false);
}

void marine_control_32::inserted() {
    // Detached before the squad appears, so the ropes no longer follow their former parent.
    if (engine::GameObject* r = ropes.get()) r->transform().set_parent(nullptr, true);
    show(marines_forward, true);
    start_sequence(Delay());
}

// Only the squad's return follows the wait; no blast or wreck belongs to this variant.
engine::Sequence marine_control_32::Delay() {
    co_await engine::wait_seconds(return_delay);
    squad_returns();
}

void marine_control_32::describe(engine::ClassInfo<marine_control_32>& c) {
    describe_squad(c);
    c.field("ropes", &marine_control_32::ropes,
            {.doc = "detached from their parent once the troops are down"})
        .method("Delay", &marine_control_32::Delay);
}
ENGINE_REGISTER(marine_control_32);

// --- Chinook_marines -------------------------------------------------------------------------------

// In the other views the troops keep their last state until the outside view returns.
void Chinook_marines::on_frame() {
    const int mission = target_waypoint::missionNr;
    if (!Flir_script::inThird || (mission != 15 && mission != 21)) return;
    if (trigger_landing_in_21::splneno)
        show(Marines_sit, !trigger_landing_21::splneno);
    else if (trigger_landing_in::splneno)
        show(Marines_sit, !trigger_landing::splneno);
    else
        show(Marines_sit, false);
}

void Chinook_marines::describe(engine::ClassInfo<Chinook_marines>& c) {
    c.field("Marines_sit", &Chinook_marines::Marines_sit, {.doc = "the seated troops"});
}
ENGINE_REGISTER(Chinook_marines);

}  // namespace KORVA
