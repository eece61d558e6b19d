// Boat zones and slung boats: each boat mission's flow, the loss threshold and delivery on contact,
// the release (once, in place), the hooked flags and the dust flag, entries that do not count, and
// zones or boats with references left unset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

// Four zones far apart, the hook that counts and a stranger, and two boats hanging on hinge joints
// under the aircraft with their ropes. The tests deliver the zone and contact events themselves.
const char* const boats_scene = R"({"objects": [
    {"name": "Zone1", "position": [1000, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Boat_trigger_1", "coll": "Hook", "boat1": "Boat1Resting", "boat_chopper": "Aircraft/Boat1Hanging"}]},
    {"name": "Zone2", "position": [2000, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Boat_trigger_2", "coll": "Hook", "boat2": "Boat1Set", "boat_chopper": "Aircraft/Boat1Hanging"}]},
    {"name": "Zone3", "position": [3000, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Boat_trigger_3", "coll": "Hook", "boat1": "Boat2Resting", "boat_chopper": "Aircraft/Boat2Hanging"}]},
    {"name": "Zone4", "position": [4000, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Boat_trigger_4", "coll": "Hook", "boat2": "Boat2Set", "boat_chopper": "Aircraft/Boat2Hanging"}]},
    {"name": "Hook", "position": [0, 500, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Stranger", "position": [0, -500, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Boat1Resting"}, {"name": "Boat1Set"}, {"name": "Boat2Resting"}, {"name": "Boat2Set"},
    {"name": "Carrier", "position": [0, 0, 300]},
    {"name": "Aircraft", "position": [0, 200, 0], "children": [
        {"name": "Boat1Hanging", "position": [-20, -10, 0], "components": [
            {"type": "Rigidbody", "mass": 500}, {"type": "BoxCollider"},
            {"type": "HingeJoint", "anchor": [0, 10, 0]}, {"type": "boat_collision", "ropes": "Aircraft/Ropes1"}]},
        {"name": "Boat2Hanging", "position": [20, -10, 0], "components": [
            {"type": "Rigidbody", "mass": 500}, {"type": "BoxCollider"},
            {"type": "HingeJoint", "anchor": [0, 10, 0]}, {"type": "boat_collision1", "ropes": "Aircraft/Ropes2"}]},
        {"name": "Ropes1"}, {"name": "Ropes2"}]}]})";

class BoatTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;

    void SetUp() override {
        WorldTest::SetUp();
        Sand_Effect::bez_nakladu = true;
        content_.scene("boats", boats_scene);
    }
    // Statics as in a fresh program run, for the next case of a table.
    static void fresh_run() {
        engine::ClassRegistry::instance().reset_statics();
        Sand_Effect::bez_nakladu = true;
    }
    void start(int mission) {
        make_world();
        target_waypoint::missionNr = mission;
        load("boats");
        step();
    }

    bool present(const std::string& name) { return world().find_any(name) != nullptr; }
    bool shown(const std::string& name) { return object(name).active_self(); }
    // The collider of `visitor` enters `zone`; the zone's removal, if any, takes effect.
    void enter(const std::string& zone, const std::string& visitor = "Hook") {
        auto& collider = at<engine::BoxCollider>(visitor);
        auto* z = object(zone).get_component<BoatZone>();
        ASSERT_NE(z, nullptr) << zone;
        z->on_trigger_enter(collider);
        step();
    }
    SlungBoat& boat(const std::string& name) { return *object(name).get_component<SlungBoat>(); }
    // A contact of the boat with the stranger at this relative speed.
    void touch(const std::string& name, float speed) {
        engine::Contact c;
        c.game_object = &object("Stranger");
        c.collider = &at<engine::BoxCollider>("Stranger");
        c.this_collider = object(name).get_component<engine::Collider>();
        c.relative_velocity = {0, -speed, 0};
        boat(name).on_contact_begin(c);
        step();
    }
    void act(const std::string& action) {
        if (action == "touch1") return touch("Boat1Hanging", 5);
        if (action == "touch2") return touch("Boat2Hanging", 5);
        if (action == "crash1") return touch("Boat1Hanging", 50);
        if (action == "crash2") return touch("Boat2Hanging", 50);
        enter(action);
    }
    static std::vector<int> steps_done() {
        std::vector<int> out;
        for (int k = 1; k <= 5; ++k)
            if (target_waypoint::reached(k)) out.push_back(k);
        return out;
    }
};

TEST_F(BoatTest, EachBoatMissionPlaysItsFlow) {
    struct Flow {
        int mission;
        std::vector<std::string> actions;
        std::vector<int> steps;
        int cursor;
        bool delivered1, delivered2, lost1, lost2;
    };
    const Flow flows[] = {
        {17, {"Zone1", "Zone2", "touch1"}, {1}, 2, true, false, false, false},
        {18, {"Zone1", "Zone2", "touch1"}, {1}, 2, true, false, false, false},
        {19, {"Zone1", "Zone2", "touch1"}, {2}, 3, true, false, false, false},
        {17, {"Zone1", "crash1"}, {1}, 2, false, false, true, false},
        {20,
         {"Zone1", "Zone2", "touch1", "Zone3", "Zone4", "touch2"},
         {1, 2, 3, 4},
         5,
         true,
         true,
         false,
         false},
        {20, {"Zone1", "Zone2", "touch1", "Zone3", "crash2"}, {1, 2, 3}, 4, true, false, false, true},
        {34, {"Zone1", "Zone2"}, {2, 3}, 4, false, false, false, false},
        // The first hook already raises the first delivery, the first set-down the second.
        {40, {"Zone1"}, {1}, 2, true, false, false, false},
        {40, {"Zone1", "Zone2"}, {1, 2}, 3, true, true, false, false},
        {40, {"Zone1", "Zone2", "Zone3", "Zone4"}, {1, 2, 3, 4}, 5, true, true, false, false},
    };
    for (const Flow& f : flows) {
        std::string trace = std::to_string(f.mission);
        for (const auto& a : f.actions) trace += " " + a;
        SCOPED_TRACE(trace);
        fresh_run();
        start(f.mission);
        for (const auto& a : f.actions) act(a);
        EXPECT_EQ(steps_done(), f.steps);
        EXPECT_EQ(target_waypoint::waypoint_nr, f.cursor);
        EXPECT_EQ(Boat_trigger_2::inTrigger, f.delivered1);
        EXPECT_EQ(Boat_trigger_4::inTrigger, f.delivered2);
        EXPECT_EQ(boat_collision::boat_lost, f.lost1);
        EXPECT_EQ(boat_collision1::boat_lost, f.lost2);
        EXPECT_EQ(log_.errors(), 0u) << log_.text();
    }
}

// The models each zone swaps, and which zones outlive their entry.
TEST_F(BoatTest, ZonesSwapTheModelsAndOnlyMission40KeepsItsDropZones) {
    for (int mission : {20, 40}) {
        SCOPED_TRACE(mission);
        fresh_run();
        start(mission);
        EXPECT_TRUE(shown("Boat1Resting"));
        EXPECT_FALSE(shown("Boat1Hanging"));
        EXPECT_FALSE(shown("Boat1Set"));
        enter("Zone1");
        EXPECT_FALSE(shown("Boat1Resting"));
        EXPECT_TRUE(shown("Boat1Hanging"));
        EXPECT_FALSE(present("Zone1"));
        enter("Zone2");
        EXPECT_EQ(shown("Boat1Set"), mission == 40) << "set down at once only in mission 40";
        EXPECT_EQ(shown("Boat1Hanging"), mission != 40);
        EXPECT_EQ(present("Zone2"), mission == 40);
        enter("Zone3");
        EXPECT_FALSE(shown("Boat2Resting"));
        EXPECT_TRUE(shown("Boat2Hanging"));
        EXPECT_FALSE(present("Zone3"));
        enter("Zone4");
        EXPECT_EQ(shown("Boat2Set"), mission == 40);
        EXPECT_EQ(present("Zone4"), mission == 40);
    }
}

TEST_F(BoatTest, Mission40ZonesActOnlyInTheirTurn) {
    start(40);
    enter("Zone3");  // before the first hook
    EXPECT_TRUE(present("Zone3"));
    EXPECT_TRUE(shown("Boat2Resting"));
    enter("Zone2");  // nothing hangs yet: no set-down, though the zone counts as entered
    EXPECT_FALSE(shown("Boat1Set"));
    EXPECT_TRUE(Boat_trigger_2::splneno);
    EXPECT_FALSE(target_waypoint::reached(2));
    enter("Zone1");
    enter("Zone4");  // the first boat hangs, but the cursor is not yet on step 4
    EXPECT_FALSE(shown("Boat2Set"));
    EXPECT_FALSE(target_waypoint::reached(4));
    EXPECT_TRUE(Complete_mission_40::hooked);
    enter("Zone2");
    enter("Zone2");  // a second entry after the set-down changes nothing
    EXPECT_EQ(steps_done(), (std::vector<int>{1, 2}));
    enter("Zone3");
    enter("Zone4");
    EXPECT_TRUE(shown("Boat2Set"));
    EXPECT_FALSE(Complete_mission_40::hooked);
    EXPECT_EQ(target_waypoint::waypoint_nr, 5);
}

TEST_F(BoatTest, ASecondHookWhileABoatHangsIsIgnored) {
    start(20);
    enter("Zone1");
    enter("Zone3");
    EXPECT_TRUE(present("Zone3"));
    EXPECT_TRUE(shown("Boat2Resting"));
    EXPECT_EQ(steps_done(), std::vector<int>{1});
}

TEST_F(BoatTest, ContactsBeforeAndAfterTheDropZone) {
    struct Case {
        bool zone_entered;
        float speed;
        bool lost, delivered;
    };
    const Case cases[] = {
        {false, 45.0f, false, false}, {false, 45.01f, true, false}, {false, 300.0f, true, false},
        {true, 0.0f, false, false},   {true, 0.01f, false, true},   {true, 300.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone_entered ? "after" : "before") + " the zone at " +
                     std::to_string(c.speed));
        fresh_run();
        start(17);
        enter("Zone1");
        step();  // the hanging boat's first frame
        if (c.zone_entered) enter("Zone2");
        touch("Boat1Hanging", c.speed);
        EXPECT_EQ(boat_collision::boat_lost, c.lost);
        EXPECT_EQ(Boat_trigger_2::inTrigger, c.delivered);
        EXPECT_EQ(boat("Boat1Hanging").released(), c.lost || c.delivered);
        EXPECT_EQ(present("Aircraft/Ropes1"), !(c.lost || c.delivered));
    }
}

// The second boat answers to the second drop zone only.
TEST_F(BoatTest, TheSecondBoatWaitsForItsOwnDropZone) {
    start(20);
    enter("Zone1");
    enter("Zone2");
    enter("Zone3");
    step();
    touch("Boat2Hanging", 10);
    EXPECT_FALSE(Boat_trigger_4::inTrigger);
    EXPECT_FALSE(boat("Boat2Hanging").released());
    enter("Zone4");
    touch("Boat2Hanging", 10);
    EXPECT_TRUE(Boat_trigger_4::inTrigger);
}

TEST_F(BoatTest, ACrashReleasesTheBoatOnceWhereItHangs) {
    start(17);
    enter("Zone1");
    step(10);  // swinging on its joint
    engine::GameObject& b = object("Boat1Hanging");
    helicopter_script::crashedHelicopter = true;
    step();
    const engine::Vector3 at_release = b.transform().position();
    EXPECT_TRUE(boat("Boat1Hanging").released());
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(b.get_component<engine::HingeJoint>(), nullptr);
    EXPECT_EQ(b.get_component<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(present("Aircraft/Ropes1"));
    EXPECT_FALSE(present("Ropes1"));

    // Later frames of the crash leave the boat alone, wherever the level puts it.
    b.transform().set_parent(&object("Carrier").transform(), true);
    step(5);
    EXPECT_EQ(b.transform().parent(), &object("Carrier").transform());
    const engine::Vector3 now = b.transform().position();
    EXPECT_NEAR(now.x, at_release.x, 1e-3f);
    EXPECT_NEAR(now.y, at_release.y, 1e-3f);
    EXPECT_NEAR(now.z, at_release.z, 1e-3f);
    EXPECT_EQ(log_.warnings(), 0u) << log_.text();
}

// A lost boat lies where it fell: entering the drop zone afterwards does not let it count as delivered.
TEST_F(BoatTest, ALostBoatCannotBeDeliveredLater) {
    start(17);
    enter("Zone1");
    step();
    touch("Boat1Hanging", 60);
    ASSERT_TRUE(boat_collision::boat_lost);
    enter("Zone2");
    touch("Boat1Hanging", 5);
    EXPECT_FALSE(Boat_trigger_2::inTrigger);
}

TEST_F(BoatTest, HookedFlagsRiseOnTheHookAndFallInTheDropZones) {
    start(17);
    enter("Zone1");
    EXPECT_TRUE(Complete_mission_20::hooked);
    EXPECT_TRUE(Complete_mission_34::hooked);
    EXPECT_TRUE(Complete_mission_40::hooked);
    enter("Zone2");
    EXPECT_FALSE(Complete_mission_20::hooked);
    EXPECT_FALSE(Complete_mission_34::hooked);
    EXPECT_TRUE(Complete_mission_40::hooked) << "a drop zone outside mission 40 leaves mission 40's flag";

    start(20);
    enter("Zone1");
    enter("Zone2");
    enter("Zone3");
    EXPECT_TRUE(Complete_mission_20::hooked);
    EXPECT_TRUE(Complete_mission_40::hooked);
    EXPECT_FALSE(Complete_mission_34::hooked);
    enter("Zone4");
    EXPECT_FALSE(Complete_mission_20::hooked);
}

// A boat left hanging when a level was abandoned must not lock the pick-up of the next boat level.
TEST_F(BoatTest, HookedFlagsLeftByAnAbandonedLevelAreClearedByTheNextPickUpZone) {
    for (int mission : {17, 18, 19}) {
        SCOPED_TRACE(mission);
        Complete_mission_20::hooked = Complete_mission_34::hooked = Complete_mission_40::hooked = true;
        start(mission);
        EXPECT_FALSE(Complete_mission_20::hooked || Complete_mission_34::hooked ||
                     Complete_mission_40::hooked);
        enter("Zone1");
        EXPECT_TRUE(Boat_trigger_1::splneno);
        EXPECT_TRUE(shown("Boat1Hanging"));
    }
}

TEST_F(BoatTest, DustStopsFromTheFirstHookForTheRestOfTheLevel) {
    Sand_Effect::bez_nakladu = false;  // as an earlier boat level left it
    start(20);
    EXPECT_TRUE(Sand_Effect::bez_nakladu);
    enter("Zone1");
    EXPECT_FALSE(Sand_Effect::bez_nakladu);
    enter("Zone2");
    step();
    touch("Boat1Hanging", 5);
    EXPECT_FALSE(Sand_Effect::bez_nakladu) << "still false after the delivery";
}

TEST_F(BoatTest, LevelStartClearsTheFlagsTheLastLevelLeft) {
    Boat_trigger_1::splneno = Boat_trigger_2::splneno = Boat_trigger_2::inTrigger = true;
    Boat_trigger_4::splneno = Boat_trigger_4::inTrigger = true;
    start(20);
    EXPECT_FALSE(Boat_trigger_1::splneno || Boat_trigger_2::splneno || Boat_trigger_2::inTrigger ||
                 Boat_trigger_4::splneno || Boat_trigger_4::inTrigger);
    boat_collision::boat_lost = true;
    enter("Zone1");
    step();  // the hanging boat's first frame
    EXPECT_FALSE(boat_collision::boat_lost);
}

TEST_F(BoatTest, OnlyTheZonesCollCounts) {
    start(40);
    for (const char* zone : {"Zone1", "Zone2", "Zone3", "Zone4"}) enter(zone, "Stranger");
    EXPECT_TRUE(steps_done().empty());
    EXPECT_FALSE(Boat_trigger_1::splneno || Boat_trigger_2::splneno || Boat_trigger_4::splneno);
    EXPECT_TRUE(present("Zone1") && present("Zone3"));
}

// Unset references: one warning per zone, and the zones and the boat still do their part.
TEST_F(BoatTest, UnsetReferencesAreReportedOnceAndSkipped) {
    content_.scene("bare", R"({"objects": [
        {"name": "Zone1", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "Boat_trigger_1", "coll": "Hook"}]},
        {"name": "Zone2", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "Boat_trigger_2"}]},
        {"name": "Hook", "components": [{"type": "BoxCollider"}]},
        {"name": "Boat", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
            {"type": "HingeJoint"}, {"type": "boat_collision"}]}]})");
    make_world();
    target_waypoint::missionNr = 17;
    ASSERT_TRUE(world().load_scene_now("bare"));  // the warnings of the load reach this test's log
    step(3);
    EXPECT_EQ(log_.count("not set", engine::LogLevel::warning), 3u) << log_.text();
    at<Boat_trigger_1>("Zone1").on_trigger_enter(at<engine::BoxCollider>("Hook"));
    step();
    EXPECT_TRUE(Boat_trigger_1::splneno);
    helicopter_script::crashedHelicopter = true;
    step(2);
    EXPECT_TRUE(at<boat_collision>("Boat").released());
    EXPECT_EQ(log_.errors(), 0u) << log_.text();
}

}  // namespace
