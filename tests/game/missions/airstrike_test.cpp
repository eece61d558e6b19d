// The called-in airstrike (request, bomb run, clearing away), the radar volume, the city limit and
// the small zone props: presence, random pick, self-removing volume, collider turning solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/aircraft/flight_data.h"
#include "game/missions/airstrike.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

constexpr int seconds(float s) { return static_cast<int>(s * 25 + 0.5f); }

// Shared base for the zone tests. A test builds a small scene from JSON, then mostly calls a
// component's trigger handlers itself with a chosen collider, which fixes the frame of contact
// without waiting for the physics. The flags under test are static members, so they outlive a
// world; tests raise them before start() to prove that the level clears them.
class ZoneTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder sounds and the zones' own lines

    // Takes the scene's objects as comma-separated JSON without the enclosing brackets, which are
    // added here. The world has to exist before the scene is loaded into it, and the closing
    // step() runs the first frame, so what the components do at their start has happened when this
    // returns.
    void start(const std::string& objects) {
        content_.scene("s", R"({"objects": [)" + objects + "]}");
        make_world();
        load("s");
        step();
    }
    bool alive(const std::string& name) { return engine::find(name) != nullptr; }
    bool shown(const std::string& name) { return object(name).active_self(); }
    engine::Collider& collider(const std::string& name) { return at<engine::Collider>(name); }
};

// --- trigger_f16 -----------------------------------------------------------------------------------

// The strike's volume with its sound and every reference set; the strike objects start shown, as the
// level designer leaves them.
const char* strike_scene = R"(
    {"name": "Strike", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "AudioSource", "clip": "roger_sound", "play_on_start": false},
        {"type": "trigger_f16", "target_vehicle": "Truck", "explosions_prefab": "Boom", "silo_vraky": "Wreck",
         "silo": "Silo", "airstrike": "F16", "anim": "F16Anim", "textAirstrike": "Called",
         "textAirstrike_roger": "Roger"}]},
    {"name": "Truck", "components": [{"type": "BoxCollider"}]},
    {"name": "Car", "components": [{"type": "BoxCollider"}]},
    {"name": "Boom", "active": false},
    {"name": "Wreck", "active": false},
    {"name": "Silo"},
    {"name": "F16"},
    {"name": "F16Anim", "components": [{"type": "Animator"}]},
    {"name": "Called"},
    {"name": "Roger"})";

// Strike tests work on two separate inputs: the static request flag playAnim, which a later step()
// picks up, and an arrival, passed straight to the volume's handler. Keeping them apart lets a
// test show what one does without the other.
class StrikeTest : public ZoneTest {
  protected:
    // The flag is raised before the world is built, so a test that finds it down afterwards has
    // seen the level clear it, not merely its default value.
    void start_strike() {
        trigger_f16::playAnim = true;  // left by the previous level
        start(strike_scene);
    }
    trigger_f16& strike() { return at<trigger_f16>("Strike"); }
    void arrive(const std::string& visitor = "Truck") { strike().on_trigger_enter(collider(visitor)); }
    // The animator flag is the one sign that the strike's animation was told to run. Showing the
    // F16 object is checked separately, because a waiting request may find that object shown with
    // the animation not started.
    bool started() { return at<engine::Animator>("F16Anim").get_bool("start_airstrike"); }
};

TEST_F(StrikeTest, TheLevelStartsWithTheStrikeHiddenAndNoRequest) {
    start_strike();
    EXPECT_FALSE(trigger_f16::playAnim);
    EXPECT_FALSE(started());
    // All three objects are active in the scene data, so finding them hidden proves that the
    // component hides them itself. The missing warnings below show that a fully wired volume is
    // quiet, in contrast to the test without references.
    for (const char* name : {"F16", "Called", "Roger"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(log_.warnings(), 0u) << log_.text();
}

TEST_F(StrikeTest, ARequestShowsTheStrikeAndStartsItsAnimation) {
    start_strike();
    trigger_f16::playAnim = true;
    // One frame is enough to serve a request: it shows the two objects, sets the animator flag and
    // lowers playAnim again. The flag works as a one-shot message, so a caller must raise it again
    // for another strike.
    step();
    EXPECT_TRUE(shown("Called"));
    EXPECT_TRUE(shown("F16"));
    EXPECT_TRUE(started());
    EXPECT_FALSE(trigger_f16::playAnim);
    EXPECT_FALSE(shown("Roger"));
}

TEST_F(StrikeTest, ARequestWaitsWhileTheStrikeIsAlreadyFlying) {
    start_strike();
    // Showing F16 by hand stands in for a strike in progress. The request is kept, not dropped:
    // over three frames playAnim stays up and the animation stays unstarted, although the Called
    // text is already shown. The first frame after F16 is hidden takes the request.
    object("F16").set_active(true);
    trigger_f16::playAnim = true;
    step(3);
    EXPECT_TRUE(trigger_f16::playAnim);
    EXPECT_TRUE(shown("Called"));
    EXPECT_FALSE(started());
    object("F16").set_active(false);
    step();
    EXPECT_FALSE(trigger_f16::playAnim);
    EXPECT_TRUE(started());
}

// The bombs fall on the arrival alone; the request may come later or never.
TEST_F(StrikeTest, AnArrivalDestroysTheSiloTenSecondsLaterAndClearsTheStrikeAfterThirty) {
    // Counted in frames from the truck's arrival, the silo must still stand at 248 and be gone at
    // 252, around the 10 s mark at 250. The strike must still exist at 746 and be gone at 752,
    // around the 30 s mark at 750. The slack of a few frames allows for the frame in which a timer
    // is first counted.
    start_strike();
    arrive("Car");
    EXPECT_FALSE(shown("Roger")) << "only the target vehicle counts";
    arrive();
    EXPECT_TRUE(shown("Roger"));
    // The clip has play_on_start off in the scene, so a playing source can only come from the
    // arrival.
    EXPECT_TRUE(at<engine::AudioSource>("Strike").is_playing());
    EXPECT_FALSE(trigger_f16::playAnim);

    step(seconds(10) - 2);
    EXPECT_TRUE(alive("Silo"));
    EXPECT_FALSE(shown("Boom"));
    step(4);
    EXPECT_FALSE(alive("Silo"));
    EXPECT_TRUE(shown("Boom"));
    EXPECT_TRUE(shown("Wreck"));

    // The request comes after the bombs here, so that F16 is on show when the clearing is due. Its
    // later absence then means it was removed along with the volume. The 494 frames that follow
    // bring the count from 252 to 746.
    trigger_f16::playAnim = true;
    step(seconds(20) - 6);
    ASSERT_TRUE(shown("F16"));
    EXPECT_TRUE(alive("Strike"));
    step(6);
    EXPECT_FALSE(alive("Strike"));
    EXPECT_EQ(world().find_any("F16"), nullptr) << "the strike object goes with the volume";
    EXPECT_TRUE(alive("Wreck"));
}

// A second arrival runs a second bomb run on a silo that is already gone; the first arrival's
// clearing still ends everything 30 s after it.
TEST_F(StrikeTest, ALaterArrivalFindsTheSiloGoneAndTheFirstArrivalStillClearsTheStrike) {
    // First arrival at frame 0, second at 300. The second bomb run falls due at 550, inside the
    // next twelve seconds, and must cope with the missing silo without logging an error. The last
    // eight seconds end at 800, past the first arrival's clearing at 750 but well before 1050,
    // where a restarted 30 s would end.
    start_strike();
    arrive();
    step(seconds(12));
    ASSERT_FALSE(alive("Silo"));
    strike().on_trigger_exit(collider("Truck"));
    arrive();
    step(seconds(12));
    EXPECT_TRUE(shown("Wreck"));
    EXPECT_TRUE(shown("Boom"));
    EXPECT_EQ(log_.errors(), 0u) << log_.text();
    step(seconds(8));
    EXPECT_FALSE(alive("Strike"));
}

TEST_F(StrikeTest, WithoutItsReferencesTheStrikeWarnsOnceAndDoesNoHarm) {
    // The bare volume has neither references nor a sound source. Each lack is to be reported by
    // exactly one warning, so a message repeated every frame would fail the counts below.
    trigger_f16::playAnim = true;
    start(R"({"name": "Strike", "components": [{"type": "BoxCollider", "is_trigger": true},
                {"type": "trigger_f16"}]},
             {"name": "Truck", "components": [{"type": "BoxCollider"}]})");
    EXPECT_EQ(log_.count("not set", engine::LogLevel::warning), 1u) << log_.text();
    EXPECT_EQ(log_.count("no AudioSource", engine::LogLevel::warning), 1u) << log_.text();
    trigger_f16::playAnim = true;
    step();
    EXPECT_FALSE(trigger_f16::playAnim) << "a request without a strike object does not hang";
    at<trigger_f16>("Strike").on_trigger_enter(collider("Truck"));
    // 31 s is longer than the 30 s after which an arrival clears the volume. A volume still alive
    // at that point shows that the truck was not taken for a target when none is set.
    step(seconds(31));
    EXPECT_TRUE(alive("Strike")) << "no target vehicle, no arrival";
    EXPECT_EQ(log_.errors(), 0u) << log_.text();
}

// --- radar_trigger ---------------------------------------------------------------------------------

// The radar volume around the origin and the aircraft's body collider on a kinematic body.
class RadarTest : public ZoneTest {
  protected:
    // The volume is 50 units on a side around the origin and so reaches up to y = 25; the aircraft
    // starts at y = 0 when inside and at y = 200 when outside. Only spotted is checked at the end,
    // since the right value of inTrigger depends on `inside` and is left to the caller.
    void start_radar(bool inside) {
        radar_trigger::spotted = radar_trigger::inTrigger = true;  // left by the previous level
        start(
            R"({"name": "Radar", "components": [{"type": "BoxCollider", "is_trigger": true, "size": [50, 50, 50]},
                    {"type": "radar_trigger"}]},
                 {"name": "Collider", "position": [0, )" +
            std::string(inside ? "0" : "200") + R"(, 0], "components": [
                    {"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"}]})");
        EXPECT_FALSE(radar_trigger::spotted);
    }
    // Moves the kinematic body by its transform and then steps three frames, so that the physics
    // can notice the new position and report the exit before the test looks at the flags.
    void fly_to(float y) {
        object("Collider").transform().set_position({0, y, 0});
        step(3);
    }
};

TEST_F(RadarTest, InsideTheVolumeHigherThanOneHundredAndTwentyFeetIsSpottedAtOnce) {
    struct Case {
        int feet;
        bool inside;
        bool spotted;
    };
    // The limit is strict: 120 ft passes unseen and 121 ft is spotted. Height alone does not count
    // either, as 500 ft outside the volume shows. The 0 ft case follows 5000 ft on purpose or not,
    // it passes only if the earlier height no longer counts once SetUp() and start_radar() have
    // run, because spotted latches.
    const Case cases[] = {
        {120, true, false}, {121, true, true}, {5000, true, true}, {0, true, false}, {500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.feet) + " ft" + (c.inside ? " inside" : " outside"));
        SetUp();
        start_radar(c.inside);
        // Contact with the volume has to be registered before the height is set, so that the
        // single step after it tests the height rule alone.
        step(2);
        EXPECT_EQ(radar_trigger::inTrigger, c.inside);
        Dashboard_Gauges_Script::vyskaInt = c.feet;
        step();
        EXPECT_EQ(radar_trigger::spotted, c.spotted);
    }
}

TEST_F(RadarTest, ASpottedAircraftStaysSpottedAfterLeavingOrDescending) {
    start_radar(true);
    step(2);
    EXPECT_TRUE(log_.contains("IN TRIGGER"));
    Dashboard_Gauges_Script::vyskaInt = 121;
    step();
    ASSERT_TRUE(radar_trigger::spotted);
    // The two flags behave differently: inTrigger follows the contact and drops on leaving, while
    // spotted latches. Descending to 50 ft inside the volume and then flying out to y = 200 covers
    // both ways in which it might wrongly be lowered.
    Dashboard_Gauges_Script::vyskaInt = 50;
    step(2);
    EXPECT_TRUE(radar_trigger::spotted);
    fly_to(200);
    EXPECT_FALSE(radar_trigger::inTrigger);
    EXPECT_TRUE(log_.contains("OUT OF TRIGGER"));
    EXPECT_TRUE(radar_trigger::spotted);
}

// --- City_trigger, SafeArea ---------------------------------------------------------------------------

TEST_F(ZoneTest, TheCityLimitLatchesWhenTheWatchedObjectReachesTheVolumeNamedCityTrigger) {
    // Here the component sits on the moving object and recognises the volume by name, so touching
    // Village has no effect. Once raised, the flag survives the exit and further frames; it goes
    // down when a level starts.
    City_trigger::inTrigger = true;
    start(R"({"name": "Convoy", "components": [{"type": "BoxCollider"}, {"type": "City_trigger"}]},
             {"name": "City_trigger", "components": [{"type": "BoxCollider", "is_trigger": true}]},
             {"name": "Village", "components": [{"type": "BoxCollider", "is_trigger": true}]})");
    EXPECT_FALSE(City_trigger::inTrigger);
    City_trigger& watch = at<City_trigger>("Convoy");
    watch.on_trigger_enter(collider("Village"));
    EXPECT_FALSE(City_trigger::inTrigger);
    watch.on_trigger_enter(collider("City_trigger"));
    EXPECT_TRUE(City_trigger::inTrigger);
    watch.on_trigger_exit(collider("City_trigger"));
    step();
    EXPECT_TRUE(City_trigger::inTrigger);
}

TEST_F(ZoneTest, WithoutACityVolumeTheWatchWarnsAndNeverFires) {
    start(R"({"name": "Convoy", "components": [{"type": "BoxCollider"}, {"type": "City_trigger"}]},
             {"name": "Village", "components": [{"type": "BoxCollider", "is_trigger": true}]})");
    EXPECT_EQ(log_.count("\"City_trigger\"", engine::LogLevel::warning), 1u) << log_.text();
    // Village is a trigger volume like the one looked for, so this entry shows that a missing
    // City_trigger does not make some other volume count instead.
    at<City_trigger>("Convoy").on_trigger_enter(collider("Village"));
    EXPECT_FALSE(City_trigger::inTrigger);
}

// The flag is raised by on_trigger_stay and lowered by on_trigger_exit, in both cases only for the
// object named Collider. The rotor's exit while the body is still inside must not lower it. Both
// visitors are placed 100 units up, away from the volume, so the contacts come from the direct
// calls.
TEST_F(ZoneTest, TheSafeAreaFollowsTheBodyColliderOnly) {
    SafeArea::inSafeArea = true;
    start(
        R"({"name": "Safe", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "SafeArea"}]},
             {"name": "Collider", "position": [0, 100, 0], "components": [{"type": "BoxCollider"}]},
             {"name": "main_Rotor", "position": [0, 100, 0], "components": [{"type": "BoxCollider"}]})");
    EXPECT_FALSE(SafeArea::inSafeArea);
    SafeArea& area = at<SafeArea>("Safe");
    area.on_trigger_stay(collider("main_Rotor"));
    EXPECT_FALSE(SafeArea::inSafeArea);
    area.on_trigger_stay(collider("Collider"));
    EXPECT_TRUE(SafeArea::inSafeArea);
    area.on_trigger_exit(collider("main_Rotor"));
    EXPECT_TRUE(SafeArea::inSafeArea);
    area.on_trigger_exit(collider("Collider"));
    EXPECT_FALSE(SafeArea::inSafeArea);
}

// --- random_trigger --------------------------------------------------------------------------------

TEST_F(ZoneTest, TheRandomSwitchPicksEachObjectAboutAThirdOfTheTimeAndShowsExactlyThatOne) {
    // B starts inactive while A and C start active, so the switch has to turn objects on as well
    // as off: picking B means showing B and hiding the other two.
    content_.scene("pick", R"({"objects": [
        {"name": "Pick", "components": [{"type": "random_trigger", "triggerA": "A", "triggerB": "B",
                                         "triggerC": "C"}]},
        {"name": "A"}, {"name": "B", "active": false}, {"name": "C"}]})");
    constexpr int starts = 300;
    std::array<int, 3> picked{};
    for (int seed = 1; seed <= starts; ++seed) {
        // A new world per seed gives one independent pick each. The seeds are fixed at 1 to 300,
        // so the counts do not vary by chance from one run to the next.
        make_world({.random_seed = static_cast<std::uint64_t>(seed)});
        load("pick");
        step();
        const int num = at<random_trigger>("Pick").num;
        ASSERT_GE(num, 0);
        ASSERT_LE(num, 2);
        ++picked[static_cast<std::size_t>(num)];
        const std::array<bool, 3> on{shown("A"), shown("B"), shown("C")};
        for (int k = 0; k < 3; ++k) ASSERT_EQ(on[static_cast<std::size_t>(k)], k == num) << "seed " << seed;
    }
    for (int count : picked) {
        // An even share is 100 of 300, and each count must lie between 71 and 129. The standard
        // deviation of such a count is about 8, so the margin tolerates an uneven sequence but not
        // an object that is clearly favoured or left out.
        EXPECT_GT(count, starts / 3 - 30);
        EXPECT_LT(count, starts / 3 + 30);
    }
}

// --- failed_radius ---------------------------------------------------------------------------------

class RadiusTest : public ZoneTest {
  protected:
    void start_radius() {
        failed_radius::spotted = failed_radius::fired = failed_radius::fired2 = true;
        failed_radius::fired3 = failed_radius::fired4 = failed_radius::odpocitano = true;
        // The json delimiter is needed: the name gun_explosion(Clone) puts a closing parenthesis
        // directly before a quote, which would end a plain raw string in the middle of the scene.
        start(R"json({"name": "Radius", "components": [{"type": "BoxCollider", "is_trigger": true},
                    {"type": "failed_radius", "player": "Collider"}]},
                 {"name": "Collider", "components": [{"type": "BoxCollider"}]},
                 {"name": "gun_explosion(Clone)", "components": [{"type": "BoxCollider"}]},
                 {"name": "gun_explosion", "components": [{"type": "BoxCollider"}]})json");
    }
    void enter(const std::string& visitor) {
        at<failed_radius>("Radius").on_trigger_enter(collider(visitor));
    }
};

TEST_F(RadiusTest, TheVolumeIsGoneASecondAfterThePlayerEntersWhateverEnteredBefore) {
    for (bool shot_first : {false, true}) {
        SCOPED_TRACE(shot_first ? "after a shot" : "alone");
        SetUp();
        start_radius();
        EXPECT_FALSE(failed_radius::spotted);
        if (shot_first) {
            enter("gun_explosion(Clone)");
            // The earlier shot starts timers of its own. The volume must still be alive 20 frames
            // after the player's entry and gone after 30, around the one second at 25, so its
            // removal is timed from the player and not from the shot.
            step(seconds(0.5f));
        }
        enter("Collider");
        EXPECT_TRUE(failed_radius::spotted);
        step(seconds(0.8f));
        EXPECT_TRUE(alive("Radius"));
        step(seconds(0.4f));
        EXPECT_FALSE(alive("Radius"));
    }
}

TEST_F(RadiusTest, AShotSetsTheFourFlagsAndEachClearsAfterItsOwnTime) {
    start_radius();
    for (bool* f : {&failed_radius::fired, &failed_radius::fired2, &failed_radius::fired3,
                    &failed_radius::fired4, &failed_radius::odpocitano})
        EXPECT_FALSE(*f);
    // The plain name comes first: had it counted, the flags would already be up and the entry of
    // the copy below would log nothing new.
    enter("gun_explosion");
    EXPECT_FALSE(failed_radius::fired) << "only a spawned copy counts";
    enter("gun_explosion(Clone)");
    EXPECT_EQ(log_.count("VYBUCH !!!!!!!!!!!!!!!!!!!"), 1u);
    enter("gun_explosion(Clone)");
    EXPECT_EQ(log_.count("VYBUCH !!!!!!!!!!!!!!!!!!!"), 1u) << "a set flag is not set again";

    struct Case {
        bool* flag;
        float clears_after;
    };
    // Ordered by time, and it must stay so, because the loop steps by the difference to the case
    // before and an earlier time would give a negative step count.
    const Case cases[] = {{&failed_radius::fired2, 7},
                          {&failed_radius::fired, 8},
                          {&failed_radius::fired3, 8.5f},
                          {&failed_radius::fired4, 9.5f}};
    const auto empty_lines = [this] {
        return std::ranges::count_if(log_.lines(), [](const engine::LogLine& l) { return l.text.empty(); });
    };
    int frames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clears_after);
        // Checks two frames before and two after the expected time. For 7 s (175 frames) that is
        // 173 and 177; for 8 s it steps 200 - 2 - 177 = 21 frames to reach 198, then four more to
        // 202.
        step(seconds(c.clears_after) - 2 - frames);
        EXPECT_TRUE(*c.flag);
        // odpocitano goes up when fired2 clears at 7 s, so it is still down just before the first
        // case's time and up for the rest.
        EXPECT_EQ(failed_radius::odpocitano, c.flag != &failed_radius::fired2);
        step(4);
        frames = seconds(c.clears_after) + 2;
        EXPECT_FALSE(*c.flag);
        EXPECT_TRUE(failed_radius::odpocitano);
        EXPECT_EQ(empty_lines(), c.flag == &failed_radius::fired2 ? 0 : 1)
            << "the clearing of fired writes one";
    }
    EXPECT_FALSE(failed_radius::spotted);
    EXPECT_TRUE(alive("Radius")) << "shots alone do not remove the volume";
}

// --- Chinook_hummer_collision ----------------------------------------------------------------------

TEST_F(ZoneTest, TheCollisionPropLetsThingsThroughUntilTheFirstTouchThenStaysSolid) {
    for (bool by_trigger : {true, false}) {
        SCOPED_TRACE(by_trigger ? "trigger contact" : "collision");
        SetUp();
        start(
            R"({"name": "Hummer", "components": [{"type": "BoxCollider"}, {"type": "Chinook_hummer_collision"}]},
                 {"name": "Chinook", "components": [{"type": "BoxCollider"}]})");
        // Fetched inside the loop because every pass builds a new world, and a reference from the
        // pass before would point into the old one. The scene's collider is an ordinary solid one;
        // the component has made it a trigger by the end of the first frame.
        engine::Collider& own = collider("Hummer");
        EXPECT_TRUE(own.is_trigger());
        Chinook_hummer_collision& prop = at<Chinook_hummer_collision>("Hummer");
        if (by_trigger)
            prop.on_trigger_enter(collider("Chinook"));
        else
            prop.on_contact_begin(engine::Contact{});
        EXPECT_FALSE(own.is_trigger());
        // Both kinds of touch are repeated after the change, so a handler that toggled the
        // collider, or restored the trigger, would be caught.
        prop.on_trigger_enter(collider("Chinook"));
        prop.on_contact_begin(engine::Contact{});
        step(2);
        EXPECT_FALSE(own.is_trigger());
    }
}

// Through the physics: a body falling onto the prop passes into it and turns it solid.
TEST_F(ZoneTest, AFallingBodyTurnsTheCollisionPropSolid) {
    start(R"({"name": "Hummer", "components": [{"type": "BoxCollider", "size": [4, 2, 4]},
                {"type": "Chinook_hummer_collision"}]},
             {"name": "Chinook", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "use_gravity": false},
                {"type": "BoxCollider"}]})");
    ASSERT_TRUE(collider("Hummer").is_trigger());
    // With gravity off the speed stays at 5 units per second, so the 5 units between the two
    // centres take about one second, or 25 frames. The limit of 50 leaves twice that before the
    // test gives up. The assertion above keeps the loop from passing without any contact.
    at<engine::Rigidbody>("Chinook").set_velocity({0, -5, 0});
    for (int i = 0; i < 50 && collider("Hummer").is_trigger(); ++i) step();
    EXPECT_FALSE(collider("Hummer").is_trigger());
}

}  // namespace
