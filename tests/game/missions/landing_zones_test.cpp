// Landing zones: when each chain handles soldier k, what an entry needs and marks in which mission,
// the cabin seats of the mission-30 pick-up, the tilt-rotor's ramp, unset or destroyed soldiers, and
// the VIP zone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/gear.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

// One zone of class `zone` with its volume and sound; seven soldiers as children of "Cabin" (at x 10),
// seven seats, the aircraft's body collider and a rotor collider far outside. Fields named in `unset`
// are left out.
std::string zone_scene(const std::string& zone, int soldiers, bool seats, bool sound,
                       const std::set<std::string>& unset = {}) {
    std::string fields, cabin, seat_objects;
    // All seven soldiers and seats exist whatever the zone uses, but its fields name no more than
    // its own count. A four-soldier zone gets soldier1 to soldier4, and S5 to S7 are there to show
    // that it leaves others alone.
    for (int k = 1; k <= 7; ++k) {
        const std::string n = std::to_string(k);
        if (k <= soldiers && !unset.contains("soldier" + n))
            fields += R"(, "soldier)" + n + R"(": "Cabin/S)" + n + "\"";
        if (seats && k <= soldiers && !unset.contains("SIT_soldier" + n))
            fields += R"(, "SIT_soldier)" + n + R"(": "Seat)" + n + "\"";
        // Local x 1 in a cabin at x 10 puts each soldier at world x 11, the value the ramp test
        // looks for once they are out.
        cabin += std::string(k > 1 ? ", " : "") + R"({"name": "S)" + n + R"(", "position": [1, 0, 0]})";
        seat_objects += R"(, {"name": "Seat)" + n + "\"}";
    }
    // Ends in a comma because the zone's own component follows in the list. Without sound the
    // object has no AudioSource at all.
    const std::string audio =
        sound ? R"({"type": "AudioSource", "clip": "zone_sound", "play_on_start": false}, )" : "";
    return R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "is_trigger": true, "size": [20, 20, 20]}, )" +
           audio + R"({"type": ")" + zone + "\"" + fields + R"(}]},
        {"name": "Cabin", "position": [10, 0, 0], "children": [)" +
           cabin + R"(]},
        {"name": "Collider", "position": [0, 100, 0], "components": [
            {"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"}]},
        {"name": "main_Rotor", "position": [0, 100, 0], "components": [{"type": "BoxCollider"}]})" +
           seat_objects + "]}";
}

struct Zone {
    const char* name;
    int soldiers;
    bool seats;
    bool sound;
    bool pick_up;  // the ground soldiers start shown and vanish
    bool ramp;     // the seats start shown; the chain starts while the body stays in the volume
    float first;   // s to soldier 1
    float next;    // s between soldiers
    // Points at a static member, so it stays valid when the world is made anew.
    bool* flag;    // the class's splneno
};
// Soldier k is due at first + next x (k - 1) seconds. The last one of trigger_landing comes at 2 +
// 6 = 8 s, of trigger_landing_21 at 2 + 3 = 5 s, and of a seven-soldier pick-up at 1 + 3 = 4 s.
const Zone zones[] = {
    {"trigger_landing", 7, false, true, false, false, 2, 1, &trigger_landing::splneno},
    {"trigger_landing_21", 4, false, true, false, false, 2, 1, &trigger_landing_21::splneno},
    {"trigger_landing_30", 7, false, true, false, false, 2, 1, &trigger_landing_30::splneno},
    {"trigger_landing_in", 7, false, true, true, false, 1, 0.5f, &trigger_landing_in::splneno},
    {"trigger_landing_in_21", 4, false, true, true, false, 1, 0.5f, &trigger_landing_in_21::splneno},
    {"trigger_landing_in_30", 7, true, true, true, false, 1, 0.5f, &trigger_landing_in_30::splneno},
    {"trigger_landing_in_31", 7, true, false, false, true, 1, 0.5f, &trigger_landing_in_31::splneno},
};
const Zone& zone_named(const std::string& name) {
    for (const Zone& z : zones)
        if (name == z.name) return z;
    throw std::runtime_error("no zone " + name);
}

class LandingZoneTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder sound's warning

    // Mission `mission` with one zone, after its first frame.
    void start(const Zone& z, int mission, const std::set<std::string>& unset = {}) {
        content_.scene("zone", zone_scene(z.name, z.soldiers, z.seats, z.sound, unset));
        make_world();
        // Set before the load, so the zone is created with its mission already known.
        target_waypoint::missionNr = mission;
        load("zone");
        step();
    }
    // Looked up by the common base class, so the same calls serve each class in the table.
    LandingZone& zone() { return *object("Zone").get_component<LandingZone>(); }
    void enter(const std::string& visitor) { zone().on_trigger_enter(at<engine::BoxCollider>(visitor)); }
    void stay(const std::string& visitor) {
        object("Zone").get_component<trigger_landing_in_31>()->on_trigger_stay(
            at<engine::BoxCollider>(visitor));
    }
    bool shown(const std::string& name) { return object(name).active_self(); }
    bool soldier_shown(int k) { return shown("S" + std::to_string(k)); }
    bool seat_shown(int k) { return shown("Seat" + std::to_string(k)); }
    bool sounding() {
        auto* source = object("Zone").get_component<engine::AudioSource>();
        // The ramp zone is built without a source, which counts as silent.
        return source && source->is_playing();
    }
    // 25 frames a second, with half frames rounded up: 1.5 s is 37.5 frames and becomes 38. The
    // timing checks therefore allow a difference of 1.
    static int frames(float seconds) { return static_cast<int>(std::lround(seconds * 25)); }
};

TEST_F(LandingZoneTest, EachChainHandlesSoldierKAtItsTimeWithItsSeatAndSound) {
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.name);
        start(z, 1);
        for (int k = 1; k <= 7; ++k) {
            // Before the entry a pick-up's soldiers are in view and a drop-off's are hidden, while
            // those beyond the zone's count stay shown as the scene made them.
            EXPECT_EQ(soldier_shown(k), z.pick_up || k > z.soldiers)
                << "soldier " << k << " before the entry";
            if (z.seats) {
                EXPECT_EQ(seat_shown(k), z.ramp) << "seat " << k << " before the entry";
            }
        }
        trigger_landing_in_30::splneno = true;  // opens the mission-30 drop-off
        // A false gearIsOn means that the ramp is down, which the ramp zone waits for.
        gate_v22::gearIsOn = false;
        if (z.ramp)
            stay("Collider");
        else
            enter("Collider");

        // The frame in which each soldier changed, indexed by his number, with -1 for not yet;
        // slot 0 is unused.
        std::vector<int> changed(static_cast<std::size_t>(z.soldiers) + 1, -1);
        bool sound_before_first = false;
        // 9 s is one more than the longest chain, seven soldiers let out one a second.
        for (int f = 1; f <= frames(9); ++f) {
            step();
            for (int k = 1; k <= z.soldiers; ++k) {
                // pick_up is also the soldier's state at the start: shown before a pick-up, hidden
                // before a drop-off. The first frame in which he differs from it is recorded, and
                // later ones are skipped.
                if (changed[k] >= 0 || soldier_shown(k) == z.pick_up) continue;
                changed[k] = f;
                if (z.seats) {
                    // The seat changes the opposite way in the same frame: filled when the soldier
                    // vanishes from the ground, empty when he gets out.
                    EXPECT_EQ(seat_shown(k), z.pick_up) << "seat " << k << " with its soldier";
                }
                EXPECT_EQ(sounding(), z.sound) << "soldier " << k;
            }
            // The sound belongs to the first soldier's moment and not to the entry, so the wait
            // before him has to be silent.
            if (changed[1] < 0 && sounding()) sound_before_first = true;
        }
        EXPECT_FALSE(sound_before_first);
        for (int k = 1; k <= z.soldiers; ++k)
            EXPECT_NEAR(changed[k], frames(z.first + z.next * (k - 1)), 1) << "soldier " << k;
        for (int k = z.soldiers + 1; k <= 7; ++k)
            EXPECT_TRUE(soldier_shown(k)) << "not this zone's soldier " << k;
        EXPECT_EQ(log_.errors(), 0u) << log_.text();
    }
}

TEST_F(LandingZoneTest, APausedGameHoldsTheChain) {
    start(zone_named("trigger_landing"), 1);
    enter("Collider");
    // This uses up 1 s of the 2 s before soldier 1. If the 3 s of paused frames counted, he would
    // be out before play resumed.
    step(frames(1));
    engine::Time::set_time_scale(0);
    step(frames(3));
    engine::Time::set_time_scale(1);
    int f = 0;
    while (!soldier_shown(1) && f < frames(5)) {
        step();
        ++f;
    }
    EXPECT_NEAR(f, frames(1), 1) << "the remaining second of the first wait";
}

// What an entry needs and marks. After the entry the test moves the cursor to 5 and clears the
// zone's flag, so that the marks of the chain's end show.
TEST_F(LandingZoneTest, TheEntryTestsAndMarksOfEachZoneByMission) {
    struct Case {
        const char* zone;
        int mission;
        bool* opened;  // a pick-up flag raised before the entry
        bool crashed;
        const char* visitor;
        bool chain;         // the soldiers are handled
        bool entry_flag;    // the zone's flag at the entry
        int entry_cursor;   // the cursor after the entry (from 1)
        int end_cursor;     // the cursor after the chain (from 5)
        float end_seconds;  // when the end's marks come, if any
    };
    bool* in = &trigger_landing_in::splneno;
    bool* in21 = &trigger_landing_in_21::splneno;
    bool* in30 = &trigger_landing_in_30::splneno;
    // Drop-offs depend on the mission. In mission 1 trigger_landing needs no pick-up and marks at
    // the entry and again at the end. In mission 6 it needs the pick-up's flag and marks at the
    // end alone; in mission 15 that end leaves the cursor at 3 instead of 4. In mission 21 the two
    // drop-offs are opened by different pick-ups. A crash holds back the drop-offs but not the
    // pick-ups, which mark at the entry alone. The ramp zone does nothing on an entry, since its
    // chain starts from the stay event.
    const Case cases[] = {
        {"trigger_landing", 1, nullptr, false, "Collider", true, true, 4, 4, 8},
        {"trigger_landing", 1, nullptr, false, "main_Rotor", false, false, 1, 5, 0},
        {"trigger_landing", 1, nullptr, true, "Collider", false, false, 1, 5, 0},
        {"trigger_landing", 6, nullptr, false, "Collider", false, false, 1, 5, 0},
        {"trigger_landing", 6, in, false, "Collider", true, false, 1, 4, 8},
        {"trigger_landing", 6, in, true, "Collider", false, false, 1, 5, 0},
        {"trigger_landing", 15, in, false, "Collider", true, false, 1, 3, 8},
        {"trigger_landing", 21, in, false, "Collider", true, false, 1, 4, 8},
        {"trigger_landing", 21, in21, false, "Collider", false, false, 1, 5, 0},
        {"trigger_landing_21", 21, in21, false, "Collider", true, false, 1, 3, 5},
        {"trigger_landing_21", 21, in, false, "Collider", false, false, 1, 5, 0},
        {"trigger_landing_21", 15, nullptr, false, "Collider", true, true, 4, 4, 5},
        {"trigger_landing_21", 1, nullptr, true, "Collider", false, false, 1, 5, 0},
        {"trigger_landing_30", 30, nullptr, false, "Collider", false, false, 1, 5, 0},
        {"trigger_landing_30", 30, in30, false, "Collider", true, true, 4, 4, 8},
        {"trigger_landing_30", 30, in30, true, "Collider", false, false, 1, 5, 0},
        {"trigger_landing_30", 15, in, false, "Collider", true, false, 1, 3, 8},
        {"trigger_landing_30", 15, in30, false, "Collider", false, false, 1, 5, 0},
        {"trigger_landing_in", 6, nullptr, false, "Collider", true, true, 2, 5, 0},
        {"trigger_landing_in", 6, nullptr, true, "Collider", true, true, 2, 5, 0},
        {"trigger_landing_in", 15, nullptr, false, "main_Rotor", false, false, 1, 5, 0},
        {"trigger_landing_in_21", 21, nullptr, true, "Collider", true, true, 2, 5, 0},
        {"trigger_landing_in_30", 30, nullptr, false, "Collider", true, true, 3, 5, 0},
        {"trigger_landing_in_31", 31, nullptr, false, "Collider", false, false, 1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " in mission " + std::to_string(c.mission) + ", " + c.visitor +
                     (c.crashed ? ", crashed" : "") + (c.opened ? ", opened" : ""));
        const Zone& z = zone_named(c.zone);
        // Flags and cursor are static, so without this a pick-up flag raised in one row would open
        // the drop-off of the next. The row's own flag and crash have to be set after it.
        engine::ClassRegistry::instance().reset_statics();
        start(z, c.mission);
        if (c.opened) *c.opened = true;
        helicopter_script::crashedHelicopter = c.crashed;
        bool& done = *z.flag;

        enter(c.visitor);
        EXPECT_EQ(done, c.entry_flag) << "at the entry";
        EXPECT_EQ(target_waypoint::waypoint_nr, c.entry_cursor) << "at the entry";
        // No entry or chain end in the table sets the cursor to 5, so finding 5 later means that
        // the end left it alone.
        target_waypoint::waypoint_nr = 5;
        done = false;

        int marked = -1;
        for (int f = 1; f <= frames(9); ++f) {
            step();
            // The cursor is read in the very frame in which the flag comes up, so both marks have
            // to arrive together.
            if (marked < 0 && done) {
                marked = f;
                EXPECT_EQ(target_waypoint::waypoint_nr, c.end_cursor) << "with the flag";
            }
        }
        EXPECT_EQ(target_waypoint::waypoint_nr, c.end_cursor) << "after the chain";
        if (c.end_cursor != 5) {
            EXPECT_NEAR(marked, frames(c.end_seconds), 1) << "the end's marks";
        } else {
            EXPECT_EQ(marked, -1) << "the chain's end raises no flag";
        }
        // Handled means shown for a drop-off and hidden for a pick-up, which is what chain !=
        // pick_up works out: true and false give shown, true and true give hidden.
        EXPECT_EQ(soldier_shown(1), c.chain != z.pick_up) << "soldier 1";
        // A cursor of 4 means that step 3 was finished, at the entry or at the end. In the other
        // rows its flag has to stay down.
        EXPECT_EQ(target_waypoint::waypoint3_reached, c.entry_cursor == 4 || c.end_cursor == 4);
    }
}

TEST_F(LandingZoneTest, APickUpEnteredAgainStartsAgainAndPutsTheCursorBack) {
    start(zone_named("trigger_landing_in"), 6);
    enter("Collider");
    step(frames(5));
    // Moves the cursor on to 4, so that the second entry's return to 2 can be seen.
    target_waypoint::step_done(2);
    target_waypoint::step_done(3);
    // The first chain hid them all, so they are shown again by hand to give the second one
    // something to do.
    for (int k = 1; k <= 7; ++k) object("S" + std::to_string(k)).set_active(true);
    enter("Collider");
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    step(frames(5));
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(soldier_shown(k)) << "soldier " << k << " boarded again";
}

TEST_F(LandingZoneTest, TheMission30SeatsGoOnceItsDropOffHasBegunAndStayGone) {
    start(zone_named("trigger_landing_in_30"), 30);
    enter("Collider");
    // Part way through the chain: soldier 1 boarded at 1 s, and soldier 7 is not due until 4 s.
    step(frames(2.5f));
    EXPECT_TRUE(seat_shown(1));
    EXPECT_FALSE(seat_shown(7));
    trigger_landing_30::splneno = true;
    step();
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(seat_shown(k)) << "seat " << k;
    // Runs past the chain's last soldier at 4 s. The seats that it still fills on the way must not
    // stay in view.
    step(frames(2));
    // A seat shown again by hand is gone after one frame, so the seats are kept hidden and not
    // just cleared once when the drop-off begins.
    object("Seat3").set_active(true);
    step();
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(seat_shown(k)) << "seat " << k << " after the chain";
    EXPECT_TRUE(trigger_landing_in_30::splneno);
}

// The ramp zone, through the physics: the body collider flown into the volume and held there.
TEST_F(LandingZoneTest, TheRampDropOffWaitsForTheRampOnceAndLetsTheSoldiersOutWhereTheySit) {
    start(zone_named("trigger_landing_in_31"), 31);
    EXPECT_FALSE(trigger_landing_in_31::shownote);
    helicopter_script::crashedHelicopter = true;  // not tested
    // Moving the body into the volume makes the physics send the events, which other tests pass by
    // hand.
    object("Collider").transform().set_position({0, 0, 0});
    // Had the chain begun at the entry, soldier 1 would have left his seat after 1 s. With the
    // ramp up, the stay raises the note and nothing more.
    step(frames(2));
    EXPECT_TRUE(trigger_landing_in_31::shownote);
    EXPECT_FALSE(trigger_landing_in_31::splneno) << "the ramp is up";
    EXPECT_TRUE(seat_shown(1));

    gate_v22::gearIsOn = false;
    step();
    EXPECT_TRUE(trigger_landing_in_31::splneno);
    EXPECT_EQ(target_waypoint::waypoint_nr, 4);
    step(frames(4.1f));
    for (int k = 1; k <= 7; ++k) {
        engine::GameObject& s = object("S" + std::to_string(k));
        EXPECT_TRUE(s.active_self()) << "soldier " << k;
        // Without a parent but still at x 11 = 10 + 1, the soldier has left the cabin and kept his
        // world position, so moving the cabin would no longer carry him along. Keeping the local
        // position instead would have put him at x 1.
        EXPECT_EQ(s.transform().parent(), nullptr) << "soldier " << k;
        EXPECT_NEAR(s.transform().position().x, 11, 1e-4) << "soldier " << k << " stays where he sat";
        EXPECT_FALSE(seat_shown(k)) << "seat " << k;
    }
    EXPECT_FALSE(sounding());

    // Out and back in: nothing further.
    target_waypoint::waypoint_nr = 5;
    // Seat 1 is shown again as a marker: a second chain would hide it 1 s after the return, and
    // its start would put the cursor back to 4.
    object("Seat1").set_active(true);
    object("Collider").transform().set_position({0, 100, 0});
    step(frames(1));
    object("Collider").transform().set_position({0, 0, 0});
    step(frames(3));
    EXPECT_EQ(target_waypoint::waypoint_nr, 5);
    EXPECT_TRUE(seat_shown(1));
}

TEST_F(LandingZoneTest, AnUnsetOrDestroyedSoldierIsPassedOverAndTheChainStillEnds) {
    {
        engine::LogCapture log;
        content_.scene("zone", zone_scene("trigger_landing", 7, false, true, {"soldier3", "soldier6"}));
        make_world();
        target_waypoint::missionNr = 6;
        // In mission 6 this flag opens the drop-off, which raises its own flag only when its chain
        // ends. The checks after the block use that to tell that the chain got past the gaps.
        trigger_landing_in::splneno = true;
        load("zone");
        step();
        EXPECT_TRUE(log.contains("soldier3, soldier6 not set", engine::LogLevel::warning)) << log.text();
        // Destroyed after the first frame, when the unset fields have already been reported, so
        // the chain itself has to cope with a soldier who is gone.
        engine::destroy(object("S5"));
        enter("Collider");
        step(frames(9));
        EXPECT_EQ(log.errors(), 0u) << log.text();
    }
    EXPECT_TRUE(trigger_landing::splneno);
    EXPECT_EQ(target_waypoint::waypoint_nr, 4);
    for (int k : {1, 2, 4, 7}) EXPECT_TRUE(soldier_shown(k)) << "soldier " << k;

    engine::LogCapture log;
    content_.scene("zone", zone_scene("trigger_landing_in_30", 7, true, true, {"SIT_soldier2"}));
    make_world();
    load("zone");
    step();
    EXPECT_TRUE(log.contains("SIT_soldier2 not set", engine::LogLevel::warning)) << log.text();
    enter("Collider");
    step(frames(5));
    // Seats 1 and 3 lie on either side of the unset one, so the chain filled the first and went on
    // past the gap.
    EXPECT_TRUE(seat_shown(1));
    EXPECT_TRUE(seat_shown(3));
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

// --- the VIP zone ----------------------------------------------------------------------------------

TEST(VipLandingStep, StepThreeInTheTransportMissionsAndStepOneElsewhere) {
    // Goes through 0 to 41, so a mission wrongly added to the five transport ones shows up as well
    // as one left out.
    for (int mission = 0; mission <= 41; ++mission) {
        const bool transport =
            mission == 2 || mission == 5 || mission == 27 || mission == 28 || mission == 32;
        EXPECT_EQ(vip_landing_step(mission), transport ? 3 : 1) << "mission " << mission;
    }
}

TEST_F(LandingZoneTest, TheVipZoneMarksAtTheEntryAndSoundsTwoSecondsLater) {
    content_.scene("vip", R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "AudioSource", "clip": "zone_sound", "play_on_start": false}, {"type": "trigger_landing_vip"}]},
        {"name": "Collider", "components": [{"type": "BoxCollider"}]},
        {"name": "main_Rotor", "components": [{"type": "BoxCollider"}]}]})");
    make_world();
    // Raised before the load because creating the zone has to clear it; the check after the load
    // comes before the first frame.
    trigger_landing_vip::splneno = true;
    target_waypoint::missionNr = 10;
    load("vip");
    EXPECT_FALSE(trigger_landing_vip::splneno) << "cleared when created";
    step();
    auto* vip = object("Zone").get_component<trigger_landing_vip>();

    vip->on_trigger_enter(at<engine::BoxCollider>("main_Rotor"));
    // Longer than the 2 s delay, so a sound set off by the rotor would have started by now.
    step(frames(3));
    EXPECT_FALSE(trigger_landing_vip::splneno);
    EXPECT_FALSE(sounding());

    helicopter_script::crashedHelicopter = true;  // not tested
    vip->on_trigger_enter(at<engine::BoxCollider>("Collider"));
    // Flag and step are marked within the call, without a frame. Mission 10 is not a transport
    // mission, so step 1 is finished and the cursor goes to 2.
    EXPECT_TRUE(trigger_landing_vip::splneno);
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    EXPECT_TRUE(target_waypoint::waypoint1_reached);
    step(frames(1));
    engine::Time::set_time_scale(0);
    step(frames(2));
    engine::Time::set_time_scale(1);
    int f = 0;
    // 1 s of the delay passed before the pause, so about 25 frames are left. The limit of 3 s ends
    // the loop if the sound never comes.
    while (!sounding() && f < frames(3)) {
        step();
        ++f;
    }
    EXPECT_NEAR(f, frames(1), 1) << "the sound 2 s of game time after the entry";

    // Again, later in the mission: the cursor goes back.
    target_waypoint::step_done(2);
    target_waypoint::step_done(3);
    vip->on_trigger_enter(at<engine::BoxCollider>("Collider"));
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
}

}  // namespace
