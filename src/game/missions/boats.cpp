/*
 * Runs the boat-carrying missions: a pick-up zone swaps the resting boat model for the one under
 * the aircraft and raises `hooked` flags, a drop zone clears them, and target_waypoint::step_done
 * records the legs. The zones and boats coordinate through static flags, so start-up has to clear
 * what an earlier level left in them. Delivery outside mission 40 takes two stages: the drop
 * zone's splneno goes up first, and then a contact of the slung boat counts. BoatZone supplies the
 * common start-up and calls the concrete zone's overrides of reset and unset_fields.
 */
#include "game/missions/boats.h"

#include <string>

#include "game/aircraft/flight_model.h"
#include "game/missions/completion.h"
#include "game/missions/objective.h"

namespace KORVA {

namespace {

// A null reference is skipped, so a zone with an unset model still updates its flags and steps.
void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// Names join in call order: with coll and boat1 unset, the list grows from "coll" to "coll,
// boat1".
void note_unset(std::string& list, const engine::Ref<engine::GameObject>& ref, const char* name) {
    if (!ref) list += std::string(list.empty() ? "" : ", ") + name;
}

int mission() { return target_waypoint::missionNr; }

}  // namespace

// --- the zones -------------------------------------------------------------------------------------

void BoatZone::on_create() {
    // A virtual call: the overrides in Boat_trigger_1, 2 and 4 first run their base's reset of the
    // models, then clear their own statics.
    reset();
    if (const std::string unset = unset_fields(); !unset.empty())
        engine::log::warning(game_object().describe(), ": ", unset, " not set; the zone passes over them");
}

// The second reset undoes whatever changed the zone's models or flags between creation and the
// first frame. The `hooked` flags are not part of reset, so this pass leaves them as they are.
void BoatZone::on_first_frame() { reset(); }

std::string BoatZone::unset_fields() const {
    std::string unset;
    note_unset(unset, coll, "coll");
    note_unset(unset, boat_chopper, "boat_chopper");
    return unset;
}

// Compares object identity. The address of the entering object is never null, so with `coll` unset
// no entry matches and the zone does not act.
bool BoatZone::entered_by(const engine::Collider& other) const { return &other.game_object() == coll.get(); }

void BoatZone::remove_zone() { engine::destroy(game_object()); }

void BoatZone::describe(engine::ClassInfo<BoatZone>& c) {
    c.field("coll", &BoatZone::coll, {.doc = "the object whose collider's entry counts"})
        .field("boat_chopper", &BoatZone::boat_chopper, {.doc = "the boat model hanging under the aircraft"})
        .requires_component<engine::Collider>("a boat zone needs its trigger volume, a Collider");
}

void BoatPickUpZone::reset() {
    show(boat_chopper, false);
    show(boat1, true);
    Sand_Effect::bez_nakladu = true;
}

std::string BoatPickUpZone::unset_fields() const {
    std::string unset = BoatZone::unset_fields();
    note_unset(unset, boat1, "boat1");
    return unset;
}

void BoatPickUpZone::hook_boat() {
    Sand_Effect::bez_nakladu = false;
    show(boat1, false);
    show(boat_chopper, true);
}

void BoatPickUpZone::describe(engine::ClassInfo<BoatPickUpZone>& c) {
    c.inherit<BoatZone>().field("boat1", &BoatPickUpZone::boat1,
                                {.doc = "the boat model resting at the pick-up point"});
}

void BoatDropZone::reset() {
    show(boat_chopper, false);
    show(boat2, false);
}

std::string BoatDropZone::unset_fields() const {
    std::string unset = BoatZone::unset_fields();
    note_unset(unset, boat2, "boat2");
    return unset;
}

void BoatDropZone::show_boat(bool resting) {
    show(boat2, resting);
    show(boat_chopper, !resting);
}

void BoatDropZone::describe(engine::ClassInfo<BoatDropZone>& c) {
    c.inherit<BoatZone>().field("boat2", &BoatDropZone::boat2,
                                {.doc = "the boat model resting in the drop zone"});
}

// --- Boat_trigger_1 --------------------------------------------------------------------------------

void Boat_trigger_1::on_create() {
    Complete_mission_20::hooked = false;
    Complete_mission_34::hooked = false;
    Complete_mission_40::hooked = false;
    BoatPickUpZone::on_create();
}

void Boat_trigger_1::reset() {
    BoatPickUpZone::reset();
    splneno = false;
}

void Boat_trigger_1::on_trigger_enter(engine::Collider& other) {
    // One lowered flag is enough to let an entry through; the hook-up below raises all three
    // together.
    if (Complete_mission_20::hooked && Complete_mission_34::hooked && Complete_mission_40::hooked) return;
    if (!entered_by(other)) return;
    splneno = true;
    // Hooking is step 2 in missions 19 and 34 and step 1 in the others. Mission 34 goes on to step
    // 3 in Boat_trigger_2, while missions 20 and 40 take steps 1, 2, 3 and 4 from the four zones
    // in number order.
    switch (mission()) {
        case 19:
        case 34:
            target_waypoint::step_done(2);
            break;
        case 40:
            // Mission 40 raises this flag at the hook-up, without waiting for a contact of the
            // slung boat.
            Boat_trigger_2::inTrigger = true;
            target_waypoint::step_done(1);
            break;
        default:
            target_waypoint::step_done(1);
            break;
    }
    hook_boat();
    Complete_mission_20::hooked = true;
    Complete_mission_34::hooked = true;
    Complete_mission_40::hooked = true;
    remove_zone();
}

void Boat_trigger_1::describe(engine::ClassInfo<Boat_trigger_1>& c) {
    c.inherit<BoatPickUpZone>().static_field("splneno", &Boat_trigger_1::splneno);
}
ENGINE_REGISTER(Boat_trigger_1);

// --- Boat_trigger_2 --------------------------------------------------------------------------------

void Boat_trigger_2::reset() {
    BoatDropZone::reset();
    splneno = false;
    inTrigger = false;
}

void Boat_trigger_2::on_trigger_enter(engine::Collider& other) {
    if (!entered_by(other)) return;
    const int m = mission();
    if (m != 40) {
        // The slung boat stays visible: its own contact decides the delivery.
        show_boat(false);
    } else if (Complete_mission_40::hooked && target_waypoint::waypoint_nr <= 3) {
        // The limit of 3 here and the minimum of 4 in Boat_trigger_4 cannot hold together, so the
        // current waypoint decides which of the two zones may set down mission 40's boat.
        show_boat(true);
        splneno = true;
        target_waypoint::step_done(2);
        Boat_trigger_4::inTrigger = true;
        // Closes this branch to repeat entries, since the zone stays in place, and reopens
        // Boat_trigger_3, which refuses entries while the flags of missions 20 and 40 are both up.
        Complete_mission_40::hooked = false;
    }
    // From here on the code runs for each counted entry, in mission 40 even when no boat was set
    // down. Lowering mission 20's flag is what lets Boat_trigger_3 hook the second boat there.
    Complete_mission_20::hooked = false;
    Complete_mission_34::hooked = false;
    splneno = true;
    if (m == 20) target_waypoint::step_done(2);
    if (m == 34) target_waypoint::step_done(3);
    if (m != 40) remove_zone();
}

void Boat_trigger_2::describe(engine::ClassInfo<Boat_trigger_2>& c) {
    c.inherit<BoatDropZone>()
        .static_field("splneno", &Boat_trigger_2::splneno)
        .static_field("inTrigger", &Boat_trigger_2::inTrigger);
}
ENGINE_REGISTER(Boat_trigger_2);

// --- Boat_trigger_3 --------------------------------------------------------------------------------

void Boat_trigger_3::on_trigger_enter(engine::Collider& other) {
    // After Boat_trigger_1 has hooked its boat both flags are up, so the second boat cannot be
    // hooked until a drop zone lowers one of them.
    if (Complete_mission_20::hooked && Complete_mission_40::hooked) return;
    if (!entered_by(other)) return;
    const int m = mission();
    // Mission 40 fixes the order: the second boat is refused until the first has been hooked.
    if (m == 40 && !Boat_trigger_1::splneno) return;
    if (m == 20 || m == 40) target_waypoint::step_done(3);
    hook_boat();
    Complete_mission_20::hooked = true;
    Complete_mission_40::hooked = true;
    remove_zone();
}

void Boat_trigger_3::describe(engine::ClassInfo<Boat_trigger_3>& c) { c.inherit<BoatPickUpZone>(); }
ENGINE_REGISTER(Boat_trigger_3);

// --- Boat_trigger_4 --------------------------------------------------------------------------------

void Boat_trigger_4::reset() {
    BoatDropZone::reset();
    splneno = false;
    inTrigger = false;
}

void Boat_trigger_4::on_trigger_enter(engine::Collider& other) {
    if (!entered_by(other)) return;
    const int m = mission();
    splneno = true;
    Sand_Effect::bez_nakladu = false;
    if (m == 20) {
        target_waypoint::step_done(4);
    } else if (m == 40 && Complete_mission_40::hooked && target_waypoint::waypoint_nr >= 4) {
        // Needs a boat hooked and waypoint 4 or later; lowering the flag afterwards stops a repeat
        // entry from recording step 4 again.
        show_boat(true);
        target_waypoint::step_done(4);
        Complete_mission_40::hooked = false;
    }
    if (m != 40) show_boat(false);
    Complete_mission_20::hooked = false;
    if (m != 40) remove_zone();
}

void Boat_trigger_4::describe(engine::ClassInfo<Boat_trigger_4>& c) {
    c.inherit<BoatDropZone>()
        .static_field("splneno", &Boat_trigger_4::splneno)
        .static_field("inTrigger", &Boat_trigger_4::inTrigger);
}
ENGINE_REGISTER(Boat_trigger_4);

// --- the slung boats -------------------------------------------------------------------------------

void SlungBoat::on_first_frame() {
    *lost_ = false;
    if (!ropes)
        engine::log::warning(game_object().describe(),
                             ": ropes not set; a release leaves no ropes to remove");
}

void SlungBoat::on_frame() {
    // A crash releases the boat without touching the delivered or lost flag.
    if (helicopter_script::crashedHelicopter) release();
}

// A released boat lies where it fell: it can neither be delivered nor lost any more.
void SlungBoat::on_contact_begin(const engine::Contact& contact) {
    if (released_) return;
    const float v = contact.relative_velocity.magnitude();
    // Tested before the speed, so the same 60 m/s contact delivers the boat after the zone entry
    // and loses it before.
    if (*zone_entered_) {
        // A contact with no relative motion leaves the boat hanging, and a later one can still
        // deliver it.
        if (v > 0) {
            *delivered_ = true;
            release();
        }
        return;
    }
    // Strictly greater: a contact at exactly 45 m/s keeps the boat.
    if (v > lose_speed) {
        *lost_ = true;
        release();
    }
}

void SlungBoat::release() {
    if (released_) return;
    // Makes repeated calls harmless: after a crash on_frame calls release on every frame.
    released_ = true;
    engine::GameObject& boat = game_object();
    // Detached first, so that ropes holding the boat among their children do not take it along.
    boat.transform().set_parent(nullptr, true);
    // Without the joint the aircraft no longer pulls the boat, and without the body physics no
    // longer moves it, so it keeps the world position preserved by the detaching.
    if (auto* joint = boat.get_component<engine::HingeJoint>()) engine::destroy(*joint);
    if (auto* body = boat.get_component<engine::Rigidbody>()) engine::destroy(*body);
    engine::destroy(ropes);
}

void SlungBoat::describe(engine::ClassInfo<SlungBoat>& c) {
    c.field("ropes", &SlungBoat::ropes,
            {.doc = "the ropes tying the boat to the aircraft, removed on release"})
        .requires_component<engine::Rigidbody>("a slung boat needs its Rigidbody")
        .requires_component<engine::HingeJoint>(
            "a slung boat needs the HingeJoint that holds it under the aircraft");
}

// Each boat class has its own boat_lost: missions 17 to 19 fail on this one alone, mission 20 on
// either.
void boat_collision::describe(engine::ClassInfo<boat_collision>& c) {
    c.inherit<SlungBoat>().static_field("boat_lost", &boat_collision::boat_lost);
}
ENGINE_REGISTER(boat_collision);

// Its constructor binds it to Boat_trigger_4's flags, so entering the first drop zone does not
// make this boat's contacts count as deliveries.
void boat_collision1::describe(engine::ClassInfo<boat_collision1>& c) {
    c.inherit<SlungBoat>().static_field("boat_lost", &boat_collision1::boat_lost);
}
ENGINE_REGISTER(boat_collision1);

}  // namespace KORVA
