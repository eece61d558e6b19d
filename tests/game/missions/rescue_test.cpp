// The hoist and fast-rope zones: unbroken holds of more than 10 s and 5 s counted in physics steps,
// broken holds, visitors that do not count, what the ropes and the hoisted figure show, the winders
// and the figure's path, and missing pieces of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/aircraft/flight_data.h"
#include "game/missions/rescue.h"
#include "game/missions/waypoints.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Dashboard_Gauges_Script;
using KORVA::Rescue_trigger;
using KORVA::Rope_trigger;

// The visitors sit far from the zones: the tests deliver the zone events themselves.
const char* const rescue_scene = R"({"objects": [
    {"name": "Hoist", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "AudioSource", "clip": "hoist_sound", "play_on_start": false},
        {"type": "Rescue_trigger", "player_collider": "Collider", "rescue_target": "Person"}]},
    {"name": "FastRope", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "AudioSource", "clip": "rope_sound", "play_on_start": false},
        {"type": "Rope_trigger", "player_collider": "Collider", "ropes": "Ropes"}]},
    {"name": "Collider", "position": [500, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "main_Rotor", "position": [-500, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Person"},
    {"name": "Ropes"},
    {"name": "Rope"},
    {"name": "RopeShow", "components": [{"type": "Show_rope"}]},
    {"name": "WindDown", "components": [{"type": "Rescue_rope_windDown"}]},
    {"name": "WindUp", "rotation": [0, 0, 90], "components": [{"type": "Rescue_rope_windUp"}]},
    {"name": "P0"}, {"name": "P1", "position": [10, 0, 0]}, {"name": "P2"}, {"name": "P3"},
    {"name": "P4", "position": [40, 0, 0]},
    {"name": "Figure"},
    {"name": "Mover", "components": [{"type": "Rescue_target_moveDown",
        "chain": ["P0", "P1", "P2", "P3", "P4"], "vojak": "Figure"}]}]})";

// 51 / 2.532 is 20.1 knots and 25 / 2.532 is 9.9, so the two values lie well clear of the limit on
// either side. The values just beside it, 37 and 38, are tried in the rope display test.
constexpr int knots20 = 51;  // speed values over and under 15 knots (2.532 a knot)
constexpr int knots10 = 25;

// Two clocks run in these tests. stay() advances a zone's hold by calling its handler, without a
// frame passing, while step() advances frames of 0.04 s, in which the displays and movers react. A
// test that wants to see a display change after a zone event therefore has to call step() as well.
class RescueTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder sounds

    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("rescue", rescue_scene);
        // Left over from an earlier level: the zones clear them.
        Rescue_trigger::rescued = Rescue_trigger::rescuing = true;
        // Raised before the load, so that the false flags the first test expects can only come
        // from the zones themselves.
        Rope_trigger::rescued = Rope_trigger::rescuing = true;
        load("rescue");
        step();
    }
    // Returns the common base type, so that one set of helpers can drive both zone classes. Any
    // name other than "Hoist" is looked up as a Rope_trigger.
    engine::Behaviour& zone(const std::string& name) {
        if (name == "Hoist") return at<Rescue_trigger>(name);
        return at<Rope_trigger>(name);
    }
    engine::Collider& visitor(const std::string& name) { return at<engine::BoxCollider>(name); }
    // `steps` physics steps of `who` staying in the zone.
    void stay(const std::string& zone_name, int steps, const std::string& who = "Collider") {
        // Each call counts as one physics step of 0.02 s, so 500 calls make a hold of 10 s
        // although no frame runs in between.
        for (int i = 0; i < steps; ++i) zone(zone_name).on_trigger_stay(visitor(who));
    }
    void enter(const std::string& zone_name, const std::string& who = "Collider") {
        zone(zone_name).on_trigger_enter(visitor(who));
    }
    void leave(const std::string& zone_name, const std::string& who = "Collider") {
        zone(zone_name).on_trigger_exit(visitor(who));
    }
    bool shown(const std::string& name) { return object(name).active_self(); }
};

struct ZoneCase {
    const char* zone;
    // 10 s / 0.02 s gives 500 for the hoist, and 5 s / 0.02 s gives 250 for the ropes.
    int hold_steps;  // physics steps of 0.02 s making exactly the hold
    // Points at the static flag of the zone's class, so one loop can check both classes.
    bool* rescued;
    bool* rescuing;
};
const ZoneCase zone_cases[] = {
    {"Hoist", 500, &Rescue_trigger::rescued, &Rescue_trigger::rescuing},
    {"FastRope", 250, &Rope_trigger::rescued, &Rope_trigger::rescuing},
};

TEST_F(RescueTest, BothZonesClearTheirFlagsAndCompleteOnlyAfterMoreThanTheirHold) {
    for (const ZoneCase& c : zone_cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_FALSE(*c.rescued);
        EXPECT_FALSE(*c.rescuing);
        enter(c.zone);
        stay(c.zone, c.hold_steps);
        EXPECT_FALSE(*c.rescued) << "exactly the hold is not enough";
        EXPECT_TRUE(*c.rescuing);
        // The step that passes the limit, at 10.02 s or 5.02 s, both raises the result and ends
        // the work in progress.
        stay(c.zone, 1);
        EXPECT_TRUE(*c.rescued);
        EXPECT_FALSE(*c.rescuing);
    }
}

TEST_F(RescueTest, ABrokenHoldStartsAgainFromZeroAndOtherCollidersNeitherCountNorReset) {
    for (const ZoneCase& c : zone_cases) {
        SCOPED_TRACE(c.zone);
        // Broken off at 2 s: the next entry needs the whole hold again.
        enter(c.zone);
        stay(c.zone, 100);
        leave(c.zone);
        EXPECT_FALSE(*c.rescuing);
        enter(c.zone);
        // With the 2 s from the broken hold still counted, this would reach 12 s at the hoist and
        // complete. The false result shows that the count went back to zero.
        stay(c.zone, c.hold_steps);
        EXPECT_FALSE(*c.rescued);
        leave(c.zone);

        // A rotor collider staying, entering and leaving changes nothing of the count.
        enter(c.zone);
        // The hoist gets 490 steps here and 11 later, 501 in all and just enough. Had the rotor's
        // 50 steps counted, 540 would have completed it too early; had its entry or exit reset the
        // count, the last 11 would not be enough.
        stay(c.zone, c.hold_steps - 10);
        enter(c.zone, "main_Rotor");
        stay(c.zone, 50, "main_Rotor");
        leave(c.zone, "main_Rotor");
        EXPECT_FALSE(*c.rescued);
        stay(c.zone, 11);
        EXPECT_TRUE(*c.rescued);
    }
}

TEST_F(RescueTest, TheHoistAt20KnotsCompletesButShowsNothingAndTakesThePersonOffTheGround) {
    // With the waypoint flag up and no rescue yet, speed is the only thing left that can keep the
    // rope hidden.
    KORVA::waypoint1::inWaypoint = true;
    Dashboard_Gauges_Script::rychlostInt = knots20;
    enter("Hoist");
    stay("Hoist", 2);
    step();
    EXPECT_FALSE(shown("Rope"));
    EXPECT_FALSE(shown("Figure"));
    EXPECT_EQ(world().find("Person"), nullptr) << "taken as the hoist starts";

    Dashboard_Gauges_Script::rychlostInt = knots10;
    step(2);  // the person is gone: nothing more to take
    EXPECT_TRUE(shown("Rope"));
    EXPECT_TRUE(shown("Figure"));

    Dashboard_Gauges_Script::rychlostInt = knots20;
    // Together with the first 2 steps this makes 502, past the 501 needed. The speed is still 20
    // knots, so the hold does not depend on flying slowly.
    stay("Hoist", 500);
    EXPECT_TRUE(Rescue_trigger::rescued);
    // Slow again, so that the hidden rope below is due to the finished rescue and not to the
    // speed.
    Dashboard_Gauges_Script::rychlostInt = knots10;
    step();
    EXPECT_FALSE(shown("Rope")) << "gone for good after the rescue";
    EXPECT_FALSE(shown("Figure"));
    EXPECT_EQ(log_.errors(), 0u) << log_.text();

    // Not guarded by the result: a fresh entry runs the hoist again.
    enter("Hoist");
    stay("Hoist", 1);
    EXPECT_TRUE(Rescue_trigger::rescuing);
}

TEST_F(RescueTest, TheRopeShowsOnlyWhenSlowAfterTheFirstVolumeAndNeverAfterTheRescue) {
    struct Case {
        bool in_waypoint;
        int speed;
        bool rescued;
        bool shown;
    };
    // 37 / 2.532 is 14.6 knots and 38 / 2.532 is 15.01, the closest whole values on either side of
    // the limit. The last row differs from the fourth only in the rescued flag. Each row sets all
    // three inputs, so none leans on the row before.
    const Case cases[] = {
        {false, knots10, false, false}, {false, knots20, false, false}, {true, knots20, false, false},
        {true, knots10, false, true},   {true, 37, false, true},        {true, 38, false, false},
        {true, knots10, true, false},
    };
    for (const Case& c : cases) {
        KORVA::waypoint1::inWaypoint = c.in_waypoint;
        Dashboard_Gauges_Script::rychlostInt = c.speed;
        Rescue_trigger::rescued = c.rescued;
        step();
        EXPECT_EQ(shown("Rope"), c.shown) << c.in_waypoint << " " << c.speed << " " << c.rescued;
    }
}

TEST_F(RescueTest, TheFastRopesShowWhileTroopsAreOnThemAndTheRopeZoneIsDoneForGoodOnceComplete) {
    EXPECT_FALSE(shown("Ropes"));
    enter("FastRope");
    // 100 steps are 2 s of the 5 s hold. No frame runs before the check, so the zone's own
    // handlers put the ropes out.
    stay("FastRope", 100);
    EXPECT_TRUE(shown("Ropes"));
    leave("FastRope");
    EXPECT_FALSE(Rope_trigger::rescuing);
    EXPECT_TRUE(shown("Ropes")) << "left out when the hold is broken off";

    enter("FastRope");
    stay("FastRope", 251);
    EXPECT_TRUE(Rope_trigger::rescued);
    EXPECT_FALSE(shown("Ropes"));
    // Here the two zones differ: a completed hoist starts work again on a fresh entry, while a
    // completed rope zone ignores even a hold of 300 steps, longer than the full 250.
    enter("FastRope");
    stay("FastRope", 300);
    EXPECT_FALSE(Rope_trigger::rescuing);
    EXPECT_FALSE(shown("Ropes"));
}

TEST_F(RescueTest, TheZoneSoundStartsOneClipLengthAfterASilentStep) {
    auto& sound = at<engine::AudioSource>("Hoist");
    enter("Hoist");
    stay("Hoist", 1);
    // 24 frames of 0.04 s are 0.96 s, just short of the clip's length. The two frames after the
    // check bring it to 1.04 s.
    step(24);  // the placeholder clip lasts 1 s
    EXPECT_FALSE(sound.is_playing());
    step(2);
    EXPECT_TRUE(sound.is_playing());
}

TEST_F(RescueTest, WhileTheHoistWorksTheWindersRunAndTheFigureIsDrawnTowardItsPath) {
    Dashboard_Gauges_Script::rychlostInt = knots10;
    step(5);
    EXPECT_FLOAT_EQ(object("Mover").transform().position().x, 0) << "still until the hoist works";
    EXPECT_FALSE(shown("Figure"));

    Rescue_trigger::rescuing = true;  // held by hand: no zone events in these frames
    step(25);
    // Taken after 25 frames, exactly 1 s, so 10 a second gives a distance of 10. The height of
    // this winder is also the starting point for the last distance check.
    const engine::Vector3 down = object("WindDown").transform().position();
    const engine::Vector3 up = object("WindUp").transform().position();
    EXPECT_NEAR(down.y, -10, 1e-3) << "its own down axis, 10 a second";
    EXPECT_NEAR(up.x, -10, 1e-3) << "its own up axis, turned a quarter about z";
    EXPECT_NEAR(up.y, 0, 1e-3);

    // Settles at 1 / (3 - d) of the way from entry 1 to entry 4.
    step(500);
    // The entries lie at x 10 and 40, and d is the frame time of 0.04 s: 30 / 2.96 is 10.14, so
    // the figure settles near x 20.14.
    EXPECT_NEAR(object("Mover").transform().position().x, 10 + 30 / (3 - 0.04f), 1e-2);
    EXPECT_TRUE(shown("Figure"));

    Rescue_trigger::rescuing = false;
    step(25);
    // The 500 frames with the flag up are 20 s, or 200 units. The 25 frames after it fell would
    // add 10 more if the winder were still running.
    EXPECT_NEAR(object("WindDown").transform().position().y, down.y - 10 * 20, 1e-2);
    EXPECT_FALSE(shown("Figure"));
}

TEST_F(RescueTest, AShortPathIsAContentErrorAndAMoverMadeInCodeWithOneStaysWhereItIs) {
    content_.scene("short", R"({"objects": [{"name": "P0"}, {"name": "Mover", "components": [
        {"type": "Rescue_target_moveUp", "chain": ["P0", "P0", "P0", "P0"]}]}]})");
    {
        // Kept in a block of its own, so that the error expected here stays out of the capture
        // that must end without errors.
        engine::LogCapture log;
        world().load_scene_now("short");
        EXPECT_TRUE(log.contains("chain holds 4 objects and needs at least 5", engine::LogLevel::error))
            << log.text();
    }

    // Made in code past the content check: too short, then with its far end gone.
    engine::LogCapture log;
    load("rescue");
    engine::GameObject& lone = world().create_object("Lone");
    auto& mover = lone.add_component<KORVA::Rescue_target_moveUp>();
    mover.chain = {&object("P0"), &object("P1")};
    Rescue_trigger::rescuing = true;
    step(10);
    EXPECT_FLOAT_EQ(lone.transform().position().x, 0);
    // Long enough this time, but its last entry is destroyed before the next frame, so length
    // alone does not make a path usable.
    mover.chain = {&object("P0"), &object("P1"), &object("P2"), &object("P3"), &object("P4")};
    engine::destroy(object("P4"));
    step(10);
    EXPECT_FLOAT_EQ(lone.transform().position().x, 0);
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

TEST_F(RescueTest, WithoutARopeTheDisplayWarnsOnceAndTheHoistWorksWithoutItsPieces) {
    content_.scene("bare", R"({"objects": [
        {"name": "Hoist", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "Rescue_trigger", "player_collider": "Collider"}]},
        {"name": "Collider", "position": [500, 0, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "RopeShow", "components": [{"type": "Show_rope"}]}]})");
    engine::LogCapture log;
    load("bare");
    step();
    KORVA::waypoint1::inWaypoint = true;
    enter("Hoist");
    stay("Hoist", 501);
    // The warning count is checked after these ten frames, so a warning repeated on every frame
    // would show up as more than one.
    step(10);
    EXPECT_TRUE(Rescue_trigger::rescued);
    EXPECT_EQ(log.count("\"Rope\"", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

// The one test here in which the physics delivers the zone events. The body starts 200 above a
// zone that reaches 10 from its centre, and is then moved into the middle.
TEST_F(RescueTest, TheBodyHoveringInsideTheZoneCompletesTheHoistJustAfter10Seconds) {
    content_.scene("hover", R"({"objects": [
        {"name": "Hoist", "components": [{"type": "BoxCollider", "is_trigger": true, "size": [20, 20, 20]},
            {"type": "Rescue_trigger", "player_collider": "Collider"}]},
        {"name": "Collider", "position": [0, 200, 0], "components": [{"type": "BoxCollider"},
            {"type": "Rigidbody", "is_kinematic": true}]}]})");
    load("hover");
    step();
    object("Collider").transform().set_position({0, 0, 0});
    int frames = 0;
    // The limit of 400 frames, 16 s, ends the loop if the hoist never completes; the upper bound
    // below then fails instead of the test hanging.
    while (!Rescue_trigger::rescued && frames < 400) {
        step();
        ++frames;
    }
    // A frame holds two physics steps, so step 501 falls in frame 251, at 10.04 s. The bounds
    // leave room for one frame either way.
    EXPECT_GE(frames * 0.04f, 10.0f);
    EXPECT_LE(frames * 0.04f, 10.1f);

    // Flown out and back in: the count starts again.
    object("Collider").transform().set_position({0, 200, 0});
    step(2);
    EXPECT_FALSE(Rescue_trigger::rescuing);
    EXPECT_FLOAT_EQ(at<Rescue_trigger>("Hoist").t, 0);
    object("Collider").transform().set_position({0, 0, 0});
    step(50);
    EXPECT_TRUE(Rescue_trigger::rescuing);
    // 50 frames are 2 s. The tolerance of 0.05 allows for about two physics steps around the
    // moment of entry.
    EXPECT_NEAR(at<Rescue_trigger>("Hoist").t, 2, 0.05);
}

}  // namespace
