// The ship's deck (mission 4's landing and failure, the ship-landing achievement in any level), the
// target watches of missions 3 and 4, and mission 4 played to its end on both of its paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/content.h"
#include "game/aircraft/flight_model.h"
#include "game/frontend/achievements.h"
#include "game/missions/banners.h"
#include "game/missions/completion.h"
#include "game/missions/deck.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::GameObject;

// Joins quoted names with commas and no brackets, so the caller supplies the surrounding JSON
// array: names("T", 2) gives "T0", "T1". The separator goes before each name but the first, which
// leaves no trailing comma; a count of 0 gives an empty string.
std::string names(const std::string& prefix, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", \"" : "\"") + prefix + std::to_string(i) + "\"";
    return list;
}

// Each entry ends in a comma, the last included, so the result must be followed by another object
// in the array: plain_objects("T", 1) gives {"name": "T0"}, and nothing more. Both scenes built
// with it put a named object right behind it.
std::string plain_objects(const std::string& prefix, int count) {
    std::string objects;
    for (int i = 0; i < count; ++i) objects += R"({"name": ")" + prefix + std::to_string(i) + R"("},)";
    return objects;
}

// Mission 4's ship: the deck volume with its failure sound, the aircraft's body collider, the skid
// collider "coll_lod", two wheels and a stray object; the achievement sound; both banners (the failed
// one's target is "Ship"), the completion rule, the deck's four targets and the bridge's ten.
std::string deck_scene() {
    // The sounds are set not to play on start, so a source found playing later was started by the
    // code under test. "T0" to "T3" and "B0" to "B9" must match the names given to the two enemy
    // lists further down.
    return R"({"objects": [)" + plain_objects("T", 4) + plain_objects("B", 10) + R"(
        {"name": "Deck", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "AudioSource", "clip": "fail_sound", "play_on_start": false}, {"type": "lod_land_trigger"}]},
        {"name": "Collider", "components": [{"type": "BoxCollider"}]},
        {"name": "coll_lod", "components": [{"type": "BoxCollider"}]},
        {"name": "wheel_colliderL", "components": [{"type": "WheelCollider"}]},
        {"name": "wheel_colliderR", "components": [{"type": "WheelCollider"}]},
        {"name": "crate", "components": [{"type": "BoxCollider"}]},
        {"name": "_Achievements", "components": [{"type": "AudioSource", "clip": "award", "play_on_start": false}]},
        {"name": "Complete", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "AudioSource", "clip": "complete_sound", "play_on_start": false},
            {"type": "Mission_complete", "guiComplete": "complete_banner"}]},
        {"name": "Failed", "position": [0.5, 0.8, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "AudioSource", "clip": "failed_sound", "play_on_start": false},
            {"type": "Mission_failed", "GUI_missionFailed": "failed_banner", "target": "Ship"}]},
        {"name": "Ship"},
        {"name": "rules", "components": [{"type": "Complete_mission_4"}]},
        {"name": "Vip", "components": [{"type": "lod_vip", "enemy": [)" +
           names("T", 4) + R"(]}]},
        {"name": "Bridge", "components": [{"type": "most_vip", "enemy": [)" +
           names("B", 10) + "]}]}]}";
}

// Fixture for the deck, its target watches and the banners. A test calls start() first, then hands
// colliders straight to the deck's trigger handlers, bypassing the physics, and steps frames where
// a watch or a banner has to catch up. The mission state lives in static flags that outlast a
// level, which is why start() sets them before loading.
class DeckTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder sounds and pictures

    // Mission `mission` after its first frame, with `points` achievement points so far; the previous
    // level left every flag of the deck and the banners up.
    void start(int mission, int points = 0, bool boat_landing_earned = false) {
        // The stored points and the earned mark go in before load(), because the level takes
        // boat_landing from the store as it starts.
        content_.scene("ship", deck_scene());
        make_world();
        engine::Prefs::set_int("achievement_points", points);
        if (boat_landing_earned) engine::Prefs::set_int("Land_on_boat", 1);
        target_waypoint::missionNr = mission;
        // The flags are raised on purpose: a test that finds them down after the first frame knows
        // the level start cleared them, not that they were never set.
        lod_land_trigger::landed = lod_vip::splneno = most_vip::splneno = true;
        // Set to the opposite of what the store says, so that a later match proves the value was
        // read from Land_on_boat. With the achievement earned the flag starts false and must
        // become true; without it, the other way round.
        lod_land_trigger::boat_landing = !boat_landing_earned;
        Mission_failed::missionFailed = Mission_failed::bannerRaised = true;
        // Below the 0.45 limit of the ship-landing achievement, so a touch in a test that leaves
        // the rotor alone can also earn the points.
        helicopter_script::rotor_Velocity = 0.2f;
        load("ship");
        step();
    }
    lod_land_trigger& deck() { return at<lod_land_trigger>("Deck"); }
    void enter(const std::string& visitor) { deck().on_trigger_enter(at<engine::Collider>(visitor)); }
    void leave(const std::string& visitor) { deck().on_trigger_exit(at<engine::Collider>(visitor)); }
    // A target counts as killed when it still exists and carries a Rigidbody, so adding one is
    // enough to stand for a kill. That is a different state from engine::destroy, which removes
    // the object, and the watches tell the two apart.
    void kill(const std::string& name) { object(name).add_component<engine::Rigidbody>(); }
    // The step is part of the job: lod_vip looks at its targets once a frame, and the deck's
    // handler depends on the result, so a touch before that frame would still count as too early.
    void kill_deck_targets() {
        for (int i = 0; i < 4; ++i) kill("T" + std::to_string(i));
        step();
    }
    bool sounding(const std::string& name) { return at<engine::AudioSource>(name).is_playing(); }
    int points() { return engine::Prefs::get_int("achievement_points"); }
    // Frames at 25 a second, with 0.5 added so that the cast rounds to the nearest frame instead
    // of cutting off: seconds(3) is 75.
    static constexpr int seconds(float s) { return static_cast<int>(s * 25 + 0.5f); }
};

// --- mission 4 on the deck ----------------------------------------------------------------------------

TEST_F(DeckTest, InMissionFourTheHullLandsOnceTheTargetsAreKilledAndFailsTheMissionBefore) {
    struct Case {
        const char* visitor;
        int mission;
        bool targets_killed;
        bool crashed;
        bool landed;
        bool failed;
    };
    // Read together, the rows say that a result needs mission 4, a hull collider ("Collider" or
    // "coll_lod") and no crash; whether the targets are dead then decides between landed and
    // failed, never both.
    const Case cases[] = {
        // The wheels alone neither land nor fail: the hull must touch.
        {"wheel_colliderL", 4, false, false, false, false},
        {"wheel_colliderR", 4, false, false, false, false},
        {"wheel_colliderL", 4, true, false, false, false},
        {"Collider", 4, false, false, false, true},
        {"coll_lod", 4, false, false, false, true},
        {"crate", 4, false, false, false, false},
        {"Collider", 4, true, false, true, false},
        {"coll_lod", 4, true, false, true, false},
        // A wreck neither lands nor fails.
        {"Collider", 4, false, true, false, false},
        {"Collider", 4, true, true, false, false},
        // Another mission's deck is only a deck.
        {"Collider", 3, false, false, false, false},
        {"Collider", 3, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.visitor) + " in mission " + std::to_string(c.mission) +
                     (c.targets_killed ? ", targets killed" : "") + (c.crashed ? ", crashed" : ""));
        // GoogleTest runs SetUp once for the whole test, so it is called again here to give each
        // row a fresh fixture. Without it, one row's world would carry over into the next.
        SetUp();
        start(c.mission);
        ASSERT_FALSE(lod_land_trigger::landed);
        ASSERT_FALSE(Mission_failed::missionFailed);
        if (c.targets_killed) kill_deck_targets();
        ASSERT_EQ(lod_vip::splneno, c.targets_killed);
        helicopter_script::crashedHelicopter = c.crashed;
        // The handler sets its flags and starts the sound within the call, so the checks below
        // need no step in between.
        enter(c.visitor);
        EXPECT_EQ(lod_land_trigger::landed, c.landed);
        EXPECT_EQ(Mission_failed::missionFailed, c.failed);
        EXPECT_EQ(sounding("Deck"), c.failed);
        // 75 frames run past the 2 s, or 50 frames, after which a failed banner would come up, so
        // a banner still hidden here is not merely late.
        step(seconds(3));
        EXPECT_FALSE(at<engine::ScreenTexture>("Failed").enabled()) << "the deck's failure shows no banner";
    }
}

// Entering and leaving are not symmetrical: either hull collider raises landed, but it falls when
// "Collider" leaves and not when the skid or a wheel does. The second half raises it through the
// skid alone to show that the skid cannot take back even its own landing.
TEST_F(DeckTest, LandedFollowsTheBodyColliderOnly) {
    start(4);
    kill_deck_targets();
    enter("Collider");
    leave("coll_lod");
    leave("wheel_colliderL");
    EXPECT_TRUE(lod_land_trigger::landed);
    leave("Collider");
    EXPECT_FALSE(lod_land_trigger::landed);
    enter("coll_lod");
    EXPECT_TRUE(lod_land_trigger::landed);
    leave("coll_lod");
    EXPECT_TRUE(lod_land_trigger::landed) << "the skid's leaving clears nothing";
}

TEST_F(DeckTest, EveryEarlyTouchPlaysTheFailureSoundAgain) {
    start(4);
    enter("Collider");
    // Silenced by hand, so that a sound heard after the second touch must have been started by
    // that touch and is not the first one still running.
    at<engine::AudioSource>("Deck").stop();
    leave("Collider");
    enter("coll_lod");
    EXPECT_TRUE(sounding("Deck"));
    EXPECT_TRUE(Mission_failed::missionFailed);
}

// --- the ship-landing achievement --------------------------------------------------------------------

TEST_F(DeckTest, ALandingOnTheDeckWithTheRotorRunningDownEarnsEightyPointsOnce) {
    struct Case {
        const char* what;
        int mission;
        const char* visitor;
        float rotor;
        bool crashed;
        bool earned_before;
        bool awarded;
    };
    // The rotor limit is strict: 0.449 earns the award and 0.45 does not. Unlike mission 4's
    // landing, a wheel is enough here.
    const Case cases[] = {
        {"body collider", 12, "Collider", 0.2f, false, false, true},
        {"just below the limit", 12, "Collider", 0.449f, false, false, true},
        {"rotor exactly at the limit", 12, "Collider", 0.45f, false, false, false},
        {"rotor at flight speed", 12, "Collider", 1.0f, false, false, false},
        {"left wheel", 12, "wheel_colliderL", 0.2f, false, false, true},
        {"right wheel", 12, "wheel_colliderR", 0.2f, false, false, true},
        {"skid", 12, "coll_lod", 0.2f, false, false, true},
        {"something else", 12, "crate", 0.2f, false, false, false},
        {"crashed", 12, "Collider", 0.2f, true, false, false},
        {"earned in an earlier run", 12, "Collider", 0.2f, false, true, false},
        // Also in the very touch that fails mission 4.
        {"mission 4, targets alive", 4, "Collider", 0.2f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Starting from 120 points shows that the award adds to the total, 120 + 80 = 200, and
        // does not overwrite it.
        start(c.mission, 120, c.earned_before);
        EXPECT_EQ(lod_land_trigger::boat_landing, c.earned_before);
        helicopter_script::rotor_Velocity = c.rotor;
        helicopter_script::crashedHelicopter = c.crashed;
        enter(c.visitor);
        EXPECT_EQ(points(), c.awarded ? 200 : 120);
        EXPECT_EQ(sounding("_Achievements"), c.awarded);
        // The condition groups as (awarded or earned before) ? 1 : 0, so the mark is expected in
        // the store after either.
        EXPECT_EQ(engine::Prefs::get_int("Land_on_boat"), c.awarded || c.earned_before ? 1 : 0);
        EXPECT_EQ(lod_land_trigger::boat_landing, c.awarded || c.earned_before);
        // previous_points keeps the total from before the award and leaderBoard takes the new one.
        if (c.awarded) {
            EXPECT_EQ(_Achievement::previous_points, 120);
            EXPECT_EQ(_Achievement::leaderBoard, 200);
        }
    }
}

TEST_F(DeckTest, TheAchievementIsNotEarnedTwiceInTheLevelOrInTheNext) {
    start(12, 0);
    enter("wheel_colliderL");
    enter("wheel_colliderR");
    leave("wheel_colliderL");
    enter("wheel_colliderL");
    EXPECT_EQ(points(), 80);
    // Mission 4 with its targets alive would still pay for this touch, as the table above shows,
    // so what holds the total at 80 after the reload is the stored mark.
    target_waypoint::missionNr = 4;
    load("ship");
    step();
    EXPECT_TRUE(lod_land_trigger::boat_landing) << "taken from the store";
    enter("Collider");
    EXPECT_EQ(points(), 80);
}

// The wheels are triggers themselves: a real touchdown on them reaches the deck volume.
TEST_F(DeckTest, ATouchdownOnTheWheelsThroughThePhysicsEarnsTheAchievement) {
    content_.scene("wheels", R"({"objects": [
        {"name": "Deck", "components": [{"type": "BoxCollider", "is_trigger": true, "size": [20, 1, 20]},
            {"type": "AudioSource", "clip": "fail_sound", "play_on_start": false}, {"type": "lod_land_trigger"}]},
        {"name": "_Achievements", "components": [{"type": "AudioSource", "clip": "award", "play_on_start": false}]},
        {"name": "Heli", "position": [0, 4, 0], "components": [{"type": "Rigidbody", "use_gravity": false}],
         "children": [{"name": "wheel_colliderL", "position": [-1, -1, 0], "components": [{"type": "WheelCollider"}]},
                      {"name": "wheel_colliderR", "position": [1, -1, 0], "components": [{"type": "WheelCollider"}]}]}]})");
    make_world();
    helicopter_script::rotor_Velocity = 0.2f;
    load("wheels");
    step();
    ASSERT_EQ(points(), 0) << "still in the air";
    at<engine::Rigidbody>("Heli").set_velocity({0, -2, 0});
    // With gravity off the fall stays at 2 units a second. The wheels start at height 3 and the
    // deck's top is at 0.5, so their centres get there after 1.25 s, about 32 frames; 50 leave
    // room, and a missing award ends the loop and fails the check below.
    for (int i = 0; i < 50 && points() == 0; ++i) step();
    EXPECT_EQ(points(), 80);
}

TEST_F(DeckTest, WithoutTheAchievementSoundThePointsStillCountOnce) {
    start(12, 0);
    engine::destroy(object("_Achievements"));
    // Lets the destruction take effect before the touch. The second touch then shows that the
    // achievement is marked as earned even with no sound to play.
    step();
    enter("Collider");
    enter("Collider");
    EXPECT_EQ(points(), 80);
    EXPECT_EQ(engine::Prefs::get_int("Land_on_boat"), 1);
}

// --- the target watches ---------------------------------------------------------------------------------

TEST_F(DeckTest, TheDeckWatchNeedsAllFourTargetsKilledAndThenStaysMet) {
    start(4);
    for (int i = 0; i < 3; ++i) kill("T" + std::to_string(i));
    engine::destroy(object("T3"));  // gone is not killed
    step(2);
    EXPECT_FALSE(lod_vip::splneno);

    SetUp();
    start(4);
    for (int i = 0; i < 4; ++i) kill("T" + std::to_string(i));
    step();
    EXPECT_TRUE(lod_vip::splneno);
    // Three killed targets would no longer satisfy the watch if it counted afresh, so this shows
    // that a met objective is not taken back.
    engine::destroy(object("T0"));
    step(2);
    EXPECT_TRUE(lod_vip::splneno);
}

TEST_F(DeckTest, TheBridgeWatchNeedsSixDestroyedAndFourKilledAndMovesTheCursorToStepFour) {
    start(3);
    target_waypoint::waypoint_nr = 3;
    // Nine of the ten are dealt with here, six destroyed and three killed, which must leave the
    // flag, the waypoint and the cursor untouched until "B9" falls.
    for (int i = 0; i < 6; ++i) engine::destroy(object("B" + std::to_string(i)));
    for (int i = 6; i < 9; ++i) kill("B" + std::to_string(i));
    step(2);
    EXPECT_FALSE(most_vip::splneno);
    EXPECT_EQ(target_waypoint::waypoint_nr, 3);
    EXPECT_FALSE(target_waypoint::waypoint3_reached);

    kill("B9");
    step();
    EXPECT_TRUE(most_vip::splneno);
    EXPECT_TRUE(target_waypoint::waypoint3_reached);
    EXPECT_EQ(target_waypoint::waypoint_nr, 4);
}

// All ten targets are dealt with, but five destroyed and five killed miss the split of six and
// four: an extra kill does not make up for a missing destruction.
TEST_F(DeckTest, AKilledBridgeTargetIsNotDestroyed) {
    start(3);
    for (int i = 0; i < 5; ++i) engine::destroy(object("B" + std::to_string(i)));
    for (int i = 5; i < 10; ++i) kill("B" + std::to_string(i));
    step(2);
    EXPECT_FALSE(most_vip::splneno);
}

TEST_F(DeckTest, ShortTargetListsAreReportedByValidationAndNeverMet) {
    make_world();
    struct Case {
        const char* type;
        int needed;
    };
    for (const Case c : {Case{"lod_vip", 4}, Case{"most_vip", 10}}) {
        SCOPED_TRACE(c.type);
        const std::string scene = std::string("short_") + c.type;
        // The list is one short of the need, 3 names for lod_vip and 9 for most_vip, and the named
        // objects do exist, so the length is the fault to be reported.
        content_.scene(scene, R"({"objects": [)" + plain_objects("S", c.needed - 1) +
                                  R"({"name": "watch", "components": [{"type": ")" + c.type +
                                  R"(", "enemy": [)" + names("S", c.needed - 1) + "]}]}]}");
        std::vector<engine::ContentError> found;
        EXPECT_EQ(world().content().scene_content(scene, found), nullptr);
        // Warnings are dropped first, so the count of one below is about errors alone.
        std::erase_if(found, [](const engine::ContentError& e) { return e.warning; });
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found[0].format().find("enemy holds " + std::to_string(c.needed - 1) +
                                         " objects, at least " + std::to_string(c.needed) + " are needed"),
                  std::string::npos)
            << found[0].format();
    }
    // Cut short after loading, with every remaining member dealt with: not met, and no fault.
    start(3);
    // The lists now hold just "B0" to "B5" and "T0" to "T2", and each of those is dealt with
    // below. A watch that asked only whether its whole list was done would be met, and one that
    // read a fixed ten or four entries would run past the end.
    at<most_vip>("Bridge").enemy.resize(6);
    at<lod_vip>("Vip").enemy.resize(3);
    for (int i = 0; i < 6; ++i) engine::destroy(object("B" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) kill("T" + std::to_string(i));
    engine::LogCapture log;
    step(2);
    EXPECT_EQ(log.errors(), 0u) << log.text();
    EXPECT_FALSE(most_vip::splneno);
    EXPECT_FALSE(lod_vip::splneno);
}

// --- mission 4 to its end -------------------------------------------------------------------------------

// A touch of the deck too early is a silent warning: the player can still clear the deck and land.
TEST_F(DeckTest, MissionFourCompletesAfterAnEarlyTouchOfTheDeck) {
    start(4);
    enter("Collider");
    leave("Collider");
    ASSERT_TRUE(Mission_failed::missionFailed);
    kill_deck_targets();
    // missionFailed is still up from the first touch, so the completion that follows shows that
    // this flag alone does not block it; the next test covers the raised banner, which does.
    enter("Collider");
    step(seconds(3));
    EXPECT_TRUE(Complete_mission_4::complete);
    EXPECT_TRUE(Mission_complete::missionComplete);
    EXPECT_EQ(engine::Prefs::get_int("level4"), 1);
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 4);
    EXPECT_TRUE(at<engine::ScreenTexture>("Complete").enabled());
    EXPECT_FALSE(at<engine::ScreenTexture>("Failed").enabled());
}

// The ship lost raises the failed banner; clearing the deck and landing after that stores nothing.
TEST_F(DeckTest, MissionFourDoesNotCompleteOnceItsFailedBannerIsUp) {
    start(4);
    // "Ship" is the failed banner's target, so its loss fails the mission without a touch of the
    // deck, and the 3 s give the banner time to show.
    engine::destroy(object("Ship"));
    step(seconds(3));
    ASSERT_TRUE(at<engine::ScreenTexture>("Failed").enabled());
    kill_deck_targets();
    enter("Collider");
    step(seconds(3));
    // The deck still registers the landing, so the refusal lies in the completion and not in the
    // trigger.
    EXPECT_TRUE(lod_land_trigger::landed);
    EXPECT_FALSE(Mission_complete::missionComplete);
    // has_key is stricter than reading the value: it would also catch a stored 0.
    EXPECT_FALSE(engine::Prefs::has_key("level4"));
    EXPECT_FALSE(engine::Prefs::has_key("mission_complete"));
    EXPECT_FALSE(at<engine::ScreenTexture>("Complete").enabled());
}

}  // namespace
