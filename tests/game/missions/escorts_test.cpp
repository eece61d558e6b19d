// Escorts and scripted movers: the flag-started movers and their start zone (and requests left by an
// earlier level), the timed and target-watching starters, the friendly zones, the escort of mission 35
// with its distance watch and safe zone, the chinook's landing and mark, and the straight-line mover.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/tweening.h"
#include "game/aircraft/views.h"
#include "game/missions/banners.h"
#include "game/missions/completion.h"
#include "game/missions/escorts.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::PathMover;
using engine::Vector3;

// Activates `object` from inside a frame once `go` is set, as level logic does.
struct EscortTestActivator : engine::Behaviour {
    // Named in the scene text. An empty reference is tolerated: the request is dropped without
    // effect.
    engine::Ref<engine::GameObject> object;
    bool go = false;
    void on_frame() override {
        if (go && object) object->set_active(true);
        // Cleared whether or not there was an object to switch on, so a request lasts for one
        // frame at most.
        go = false;
    }
    // Only the object can be set from the scene text; go is left out and has to be raised by the
    // test on the running component.
    static void describe(engine::ClassInfo<EscortTestActivator>& c) {
        c.field("object", &EscortTestActivator::object);
    }
};
ENGINE_REGISTER(EscortTestActivator);

// A mover on a 10 m route from (0, 0, 10) to (0, 0, 20), carrying `behaviour` (and its fields).
std::string mover(const std::string& name, const std::string& behaviour, const std::string& extra = "") {
    // The result ends in a comma so that builders can be chained by plain concatenation. The extra
    // text is spliced in right after the behaviour's type, so it has to bring its own leading
    // comma, as in , "key": "value".
    return R"({"name": ")" + name + R"(", "components": [{"type": "PathMover", "path": "route", "speed": 5},
        {"type": ")" +
           behaviour + "\"" + extra + "}]},";
}

// The route comes last and without a trailing comma, which closes the list properly after the
// comma-ended objects. It is also what lets a mover refer to "route" in any level, and an empty
// objects string still gives valid JSON.
std::string scene_of(const std::string& objects) {
    return R"({"objects": [)" + objects + R"(
        {"name": "route", "components": [{"type": "WaypointPath", "nodes": [[0, 0, 10], [0, 0, 20]]}]}]})";
}

// Gives the object a plain collider, which the enter helper looks up by the object's name. The tag
// is written out even when it is "Untagged".
std::string visitor(const std::string& name, const std::string& tag, Vector3 at = {}) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
           R"(], "components": [{"type": "BoxCollider"}]},)";
}

// The two optional texts go to different places. The fields follow the behaviour's type and need a
// leading comma; more holds whole components placed before the behaviour and needs a trailing
// comma. A comma on the wrong side breaks the JSON of the whole scene.
std::string zone(const std::string& name, const std::string& behaviour, const std::string& fields = "",
                 const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider", "is_trigger": true}, )" +
           more + R"({"type": ")" + behaviour + "\"" + fields + "}]},";
}

// Tests build a scene from the string helpers above, load it with start, then drive it by raising
// static flags, calling trigger handlers and stepping frames. The tested classes pass requests and
// results through static members, which outlive a level. That is why several tests dirty those
// statics before loading and then check that the new level begins with them cleared.
class EscortsTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // placeholder sounds and pictures, deliberate warnings

    // With the default the level has already run one frame when this returns, so references are
    // resolved and first measurements taken. Passing 0 leaves the first frame to the test, which
    // matters where time or a single frame is counted.
    void start(const std::string& objects, int frames = 1) {
        content_.scene("level", scene_of(objects));
        make_world({.screen_width = 1920, .screen_height = 1080});
        load("level");
        step(frames);
    }
    // Loads the level again into the running world, as a level change does.
    void next_level(const std::string& objects) {
        // There is no make_world here: the world goes on running and static flags keep their
        // values up to the load, which is the situation a leftover request needs.
        content_.scene("level2", scene_of(objects));
        ASSERT_TRUE(engine::Scenes::load("level2"));
        step(2);
    }
    bool moving(const std::string& name) { return at<PathMover>(name).is_moving(); }
    bool exists(const std::string& name) { return engine::find(name) != nullptr; }
    template <class Zone>
    void enter(const std::string& zone_name, const std::string& who) {
        // The handler is called directly with the visitor's collider, so the test decides who
        // enters and when, without moving anything. What the handler sets itself can be checked at
        // once; what other objects do in answer needs a step.
        at<Zone>(zone_name).on_trigger_enter(at<engine::Collider>(who));
    }
    // Turns seconds into frames at 25 per second, rounded to the nearest. For example 2.9 s is
    // 72.5 frames and becomes 73, and 0.3 s is 7.5 and becomes 8.
    static constexpr int seconds(float s) { return static_cast<int>(s * 25 + 0.5f); }
};

// Pointers to the static request flags, one per mover class, so that a test can raise or check
// them in a loop. M1 to M4 in four_movers follow the same order.
bool* const start_flags[] = {&Start_move_iMove::spustit, &Start_move_iMove2::spustit,
                             &Start_move_iMove3::spustit, &Start_move_iMove4::spustit};

std::string four_movers() {
    return mover("M1", "Start_move_iMove") + mover("M2", "Start_move_iMove2") +
           mover("M3", "Start_move_iMove3") + mover("M4", "Start_move_iMove4");
}

// --- the flag-started movers ------------------------------------------------------------------------------

TEST_F(EscortsTest, TheStartZoneSendsAllFourMoversOffOnceOnTheBodyColliderOnly) {
    // The zone is given its collider by object name. The crate serves as the entry that must leave
    // both the movers and the zone untouched.
    start(four_movers() + zone("Zone", "humvee_startMove_trigger", R"(, "body_Collider": "Collider")") +
          visitor("Collider", "Player") + visitor("crate", "Untagged"));
    enter<humvee_startMove_trigger>("Zone", "crate");
    step();
    for (const char* m : {"M1", "M2", "M3", "M4"}) EXPECT_FALSE(moving(m)) << m;
    EXPECT_TRUE(exists("Zone"));

    enter<humvee_startMove_trigger>("Zone", "Collider");
    // The zone only raises the requests; the movers take them in their own frame, so nothing can
    // be seen moving before this step.
    step();
    for (const char* m : {"M1", "M2", "M3", "M4"}) EXPECT_TRUE(moving(m)) << m;
    for (bool* flag : start_flags) EXPECT_FALSE(*flag) << "each mover took its request";
    EXPECT_FALSE(exists("Zone")) << "the zone is used up";
}

TEST_F(EscortsTest, WithTwoMoversOfOneClassOnlyOneStarts) {
    start(mover("A", "Start_move_iMove") + mover("B", "Start_move_iMove"));
    // Both movers read the same static flag. Whichever runs first starts and lowers it, so the
    // other finds nothing to take.
    Start_move_iMove::spustit = true;
    step();
    // Compares the two with each other instead of naming the winner, since the order in which they
    // run is not part of the rule.
    EXPECT_NE(moving("A"), moving("B"));
    step(10);
    EXPECT_NE(moving("A"), moving("B")) << "the flag is gone with the first";
}

TEST_F(EscortsTest, ARequestLeftByAnEarlierLevelStartsNoMoverOfTheNext) {
    struct Case {
        const char* what;
        std::string level;  // the next level
    };
    const Case cases[] = {
        {"a level of movers alone", four_movers()},
        {"with a start zone", four_movers() + zone("Zone", "humvee_startMove_trigger")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand because all cases share one test body: each case gets a newly
        // prepared fixture before its own world is made. The other table-driven tests here do the
        // same.
        SetUp();
        // The first level raised the requests where no mover took them.
        start(visitor("crate", "Untagged"));
        // Raised after the first level is running. That level holds only a crate, so no mover
        // lowers the flags and they are still up when the next level loads.
        for (bool* flag : start_flags) *flag = true;
        step();
        next_level(c.level);
        // Both halves matter: a mover standing still with its flag still raised would merely set
        // off later.
        for (const char* m : {"M1", "M2", "M3", "M4"}) EXPECT_FALSE(moving(m)) << m;
        for (bool* flag : start_flags) EXPECT_FALSE(*flag);
    }
}

TEST_F(EscortsTest, TheReturnBannersRequestOfMissionTwentyFiveStandsWithinTheLevel) {
    // M2 waits inactive and is switched on by the level once the banner has sent the movers off.
    target_waypoint::missionNr = 25;
    // This is the counterpart to the test above. Requests have to be cleared when a level begins,
    // but not when a single mover wakes up: M2 first runs after its request was raised, and
    // clearing the flag at that point would leave it standing for good.
    start(
        mover("M1", "Start_move_iMove") +
            R"({"name": "M2", "active": false, "components": [{"type": "PathMover", "path": "route", "speed": 5},
              {"type": "Start_move_iMove2"}]},
             {"name": "Switch", "components": [{"type": "EscortTestActivator", "object": "M2"}]},
             {"name": "RTB", "position": [0.5, 0.5, 0], "components": [
              {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
              {"type": "AudioSource", "clip": "rtb_sound", "play_on_start": false},
              {"type": "Return_to_base", "tex": "rtb1", "tex_2": "rtb2"}]},)",
        3);
    EXPECT_FALSE(moving("M1"));
    Complete_mission_25::splneno1 = true;
    step();
    // M1 has its own flag and runs already, while the inactive M2 gets no frames and so cannot
    // lower this one.
    EXPECT_TRUE(Start_move_iMove2::spustit) << "raised by the banner for the mover still waiting";
    at<EscortTestActivator>("Switch").go = true;
    // The switch activates M2 inside the first of these frames. The second gives M2 a full frame
    // of its own, whatever the order of objects within the first.
    step(2);
    EXPECT_TRUE(moving("M1"));
    EXPECT_TRUE(moving("M2")) << "a mover switched on later takes the banner's request";
}

// --- the timed and target-watching starters ---------------------------------------------------------------

TEST_F(EscortsTest, TheTimedStarterStartsItsMoverThreeSecondsIn) {
    // No frame is run here, so the time counted below begins with the level itself.
    start(mover("M", "Start_move"), 0);
    // 73 frames are 2.92 s, just short of the three seconds. The 8 frames that follow bring it to
    // 81, or 3.24 s, just past them.
    step(seconds(2.9f));
    EXPECT_FALSE(moving("M"));
    step(seconds(0.3f));
    EXPECT_TRUE(moving("M"));
}

TEST_F(EscortsTest, TheWatchingStarterStartsOnceTargetTwoIsGone) {
    struct Case {
        const char* what;
        bool target_in_level;
        bool destroyed;
        bool moving;
    };
    // A target2 that was never there counts the same as one that was destroyed, so the last row
    // has its mover going without any destruction.
    const Case cases[] = {
        {"target2 stands", true, false, false},
        {"target2 destroyed", true, true, true},
        {"no target2 in the level", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start(mover("M", "Object_iMove_starter") + (c.target_in_level ? R"({"name": "target2"},)" : ""));
        // The scene text never sets target2, so the starter has to find the object by name. Where
        // the level has none, both sides are null and still compare equal.
        EXPECT_EQ(at<Object_iMove_starter>("M").target2.get(), engine::find("target2"));
        step(5);
        // Checked before anything is destroyed: with a target the mover must still be waiting
        // after several frames, and without one it must already be under way.
        EXPECT_EQ(moving("M"), !c.target_in_level) << "target2 stands for the first frames";
        if (c.destroyed) engine::destroy(object("target2"));
        step(2);
        EXPECT_EQ(moving("M"), c.moving);
    }
}

TEST_F(EscortsTest, TheWatchingStartersMoverEndsItsPathAndStaysThere) {
    start(mover("M", "Object_iMove_starter"));
    // The mover begins at the origin, so it covers 10 m to the first node and 10 m along the
    // route. That takes 4 s of the 6 s given here.
    step(seconds(6));  // 20 m at 5 m/s and some
    EXPECT_FALSE(at<PathMover>("M").is_running());
    // The level has no target2, so the starting condition holds in each of these frames too. A
    // starter that did not remember having started would send the mover off again, and in 2 s at 5
    // m/s it would be well away from the last node.
    step(seconds(2));
    EXPECT_LT(Vector3::distance(object("M").transform().position(), {0, 0, 20}), 1e-3f)
        << "not sent round its path again";
}

TEST_F(EscortsTest, TheFriendlyStartZoneStartsItsObjectAndShowsTheSmoke) {
    struct Case {
        const char* tag;
        bool starts;
    };
    const Case cases[] = {{"Friendly", true}, {"Player", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SetUp();
        // The car's path mover has no starter of its own and the smoke begins inactive, so any
        // change in either can only come from the zone.
        start(R"({"name": "Car", "components": [{"type": "PathMover", "path": "route", "speed": 5}]},
                 {"name": "Smoke", "active": false},)" +
              zone("Zone", "trigger_start", R"(, "object_to_start": "Car", "car_smoke": "Smoke")") +
              visitor("Unit", c.tag));
        enter<trigger_start>("Zone", "Unit");
        step();
        EXPECT_EQ(moving("Car"), c.starts);
        EXPECT_EQ(object("Smoke").active_self(), c.starts);
        EXPECT_TRUE(exists("Zone")) << "the zone stays";
    }
}

TEST_F(EscortsTest, WhatALevelLeftOutIsReportedOnceAndHarmsNothing) {
    struct Case {
        const char* what;
        std::string objects;
        // Run before each of the four counted frames, so the incomplete object is put to the same
        // demand again and again and not just once.
        std::function<void()> each_frame;
    };
    // In the escort case W and T both stand at the origin, so the measured distance is 0. That is
    // under the catching limit of 300, and the escort tries to stop its path mover and remove its
    // smoke in frame after frame. The straight mover needs no prompting either, as it looks for
    // its waypoint by itself.
    const Case cases[] = {
        {"a start zone without its object or smoke",
         zone("Zone", "trigger_start") + visitor("Unit", "Friendly"),
         [this] { enter<trigger_start>("Zone", "Unit"); }},
        {"a flag-started mover without a path mover",
         R"({"name": "M", "components": [{"type": "Start_move_iMove"}]},)",
         [] { Start_move_iMove::spustit = true; }},
        {"a caught escort without a path mover or smoke",
         R"({"name": "E", "components": [{"type": "Start_move_iMove_on_trigger"}]},
            {"name": "W", "components": [{"type": "distance_player", "target": "T"}]}, {"name": "T"},)",
         [] {}},
        {"a straight mover without its waypoint",
         R"({"name": "U", "components": [{"type": "Rigidbody"}, {"type": "AI_move"}]},)", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        engine::LogCapture log;
        start(c.objects);
        // Warnings from loading and from the first frame are left out of the count. Over the next
        // four frames a missing part may be reported once; a report in each frame would give 4 and
        // fail.
        const std::size_t first = log.warnings();
        for (int i = 0; i < 4; ++i) {
            c.each_frame();
            step();
        }
        EXPECT_EQ(log.errors(), 0u) << log.text();
        EXPECT_LE(log.warnings() - first, 1u) << log.text();
    }
}

TEST_F(EscortsTest, TheFinalZoneIsReachedByAFriendlyUnit) {
    struct Case {
        const char* tag;
        bool reached;
    };
    const Case cases[] = {{"Friendly", true}, {"Player", false}, {"target", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SetUp();
        // Set before the load, so the check after start shows that the level with the zone lowers
        // it. Otherwise the cases that expect no arrival would begin as already reached.
        trigger_final::splneno = true;  // the last level's escort
        start(zone("Final", "trigger_final") + visitor("Unit", c.tag));
        EXPECT_FALSE(trigger_final::splneno);
        enter<trigger_final>("Final", "Unit");
        EXPECT_EQ(trigger_final::splneno, c.reached);
    }
}

// --- the escort of mission 35 -----------------------------------------------------------------------------

// The escorted vehicle, its smoke, the start zone, the safe zone with its sound, the watch at the origin
// measuring to "Threat", and the visitors.
std::string escort_level(float threat_distance, const std::string& watch_target = R"(, "target": "Threat")") {
    // The escort carries a collider of its own so that it can be passed to the safe zone as a
    // visitor. Watch has no position and the threat lies straight along z, so the distance
    // measured equals threat_distance. Passing an empty watch_target leaves the watch with nothing
    // to measure.
    return R"({"name": "Escort", "components": [{"type": "PathMover", "path": "route", "speed": 5},
               {"type": "BoxCollider"}, {"type": "Start_move_iMove_on_trigger"}]},
              {"name": "tank_smoke"},)" +
           zone("Start", "trigger_start_move") +
           zone("Safe", "trigger_start_fight", R"(, "target_vehicle": "Escort")",
                R"({"type": "AudioSource", "clip": "fight", "play_on_start": false}, )") +
           R"({"name": "Watch", "components": [{"type": "distance_player")" + watch_target + "}]}," +
           visitor("Threat", "Untagged", {0, 0, threat_distance}) + visitor("Heli", "Player") +
           visitor("Other", "target") + visitor("crate", "Untagged");
}

TEST_F(EscortsTest, TheEscortSetsOffWhenThePlayerEntersTheStartZone) {
    using E = Start_move_iMove_on_trigger;
    // The start request is raised along with the results. Its clearing is not checked directly but
    // shows in the escort still standing after three frames.
    E::spustit = E::failed = E::safe = trigger_start_move::splneno = true;  // the last level's
    start(escort_level(1000));
    EXPECT_FALSE(E::failed || E::safe || trigger_start_move::splneno);
    EXPECT_EQ(E::tank_smoke.get(), engine::find("tank_smoke"));
    step(3);
    EXPECT_FALSE(moving("Escort"));
    enter<trigger_start_move>("Start", "crate");
    step();
    EXPECT_FALSE(moving("Escort"));
    enter<trigger_start_move>("Start", "Heli");
    // The zone sets its own flag within the handler, while the escort sets off only in the next
    // frame, when it takes the request in spustit.
    EXPECT_TRUE(trigger_start_move::splneno);
    step();
    EXPECT_TRUE(moving("Escort"));
    EXPECT_FALSE(E::spustit);
    EXPECT_FALSE(exists("Start"));
}

TEST_F(EscortsTest, TheEscortIsCaughtOnlyUnderThreeHundredAndBeforeItIsSafe) {
    using E = Start_move_iMove_on_trigger;
    struct Case {
        const char* what;
        float distance;
        bool measured;
        bool safe_first;
        bool caught;
    };
    // The limit is strict: 300 is not caught and 299.9 is. Being safe wins over any distance. The
    // distance runs from the watch to the threat, neither of which moves, so the escort's own
    // driving does not change the outcome.
    const Case cases[] = {
        {"far", 1000, true, false, false},
        {"exactly 300", 300, true, false, false},
        {"299.9", 299.9f, true, false, true},
        {"close but safe", 10, true, true, false},
        {"close, never measured", 10, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A leftover 1 would be under the limit and catch the escort at once. The check after
        // start shows it replaced by the measured distance or, without a target, by 6000, which is
        // far outside the limit.
        distance_player::distance_target = 1;  // the last level's
        start(escort_level(c.distance, c.measured ? R"(, "target": "Threat")" : ""));
        EXPECT_NEAR(distance_player::distance_target, c.measured ? c.distance : 6000, 1e-3f);
        if (c.safe_first) enter<trigger_start_fight>("Safe", "Escort");
        // Raised directly, which spares the walk through the start zone tested above.
        E::spustit = true;
        step(3);
        EXPECT_EQ(E::failed, c.caught);
        EXPECT_EQ(moving("Escort"), !c.caught);
        // The smoke goes in two cases, when the escort is caught and when it is safe, so it
        // remains only if neither happened.
        EXPECT_EQ(exists("tank_smoke"), !c.caught && !c.safe_first);
        if (!c.caught) continue;
        // Still close: stopped again in every frame.
        at<PathMover>("Escort").start();
        step();
        EXPECT_FALSE(moving("Escort"));
    }
}

TEST_F(EscortsTest, TheSafeZoneTakesTheEscortOrATargetAndSoundsForThePlayerDuringTheFight) {
    using E = Start_move_iMove_on_trigger;
    struct Case {
        const char* visitor;
        bool fight_done;
        bool already_playing;
        bool safe;
        bool sound;
    };
    // The escort has no tag and is known by the zone's target_vehicle, while "Other" is accepted
    // for its tag "target". The player never makes the escort safe; his entry only sounds the
    // clip, and only while the mission's flag is down.
    const Case cases[] = {
        {"Escort", false, false, true, false}, {"Other", false, false, true, false},
        {"Heli", false, false, false, true},   {"Heli", true, false, false, false},
        {"Heli", false, true, false, true},    {"crate", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.visitor) + (c.fight_done ? ", fight done" : "") +
                     (c.already_playing ? ", playing" : ""));
        SetUp();
        start(escort_level(1000));
        Complete_mission_35::splneno = c.fight_done;
        auto& sound = at<engine::AudioSource>("Safe");
        if (c.already_playing) sound.play();
        // Read right after play and before the frames below. A restart on entry would put the time
        // back to the beginning, and since no frame runs before the check, it could not have grown
        // past this value.
        const float played_at = sound.time();
        step(5);
        enter<trigger_start_fight>("Safe", c.visitor);
        EXPECT_EQ(E::safe, c.safe);
        EXPECT_EQ(sound.is_playing(), c.sound);
        if (c.already_playing) {
            EXPECT_GT(sound.time(), played_at) << "not restarted";
        }
        // The zone only marks the escort as safe. The smoke is gone after the following frame,
        // hence the step before looking for it.
        step();
        EXPECT_EQ(exists("tank_smoke"), !c.safe);
    }
}

// --- the escort of mission 33 -----------------------------------------------------------------------------

TEST_F(EscortsTest, TheChinookLandsSafelyOnlyOnceTheThreatIsGone) {
    struct Entry {
        const char* who;
        bool enemies_gone;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool safe;
        bool failed;
    };
    // The two results behave differently. safe follows the chinook's latest entry, so a later
    // entry under threat takes it back, while failed stays up once raised. An early landing
    // followed by a good one therefore leaves both true. Entries of another object change neither.
    const Case cases[] = {
        {"threat gone", {{"Chinook", true}}, true, false},
        {"threat remains", {{"Chinook", false}}, false, true},
        {"early, then again after", {{"Chinook", false}, {"Chinook", true}}, true, true},
        {"safe, then an entry while the flag is down", {{"Chinook", true}, {"Chinook", false}}, false, true},
        {"another object", {{"crate", false}, {"crate", true}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trigger_land_chinook::safe = trigger_land_chinook::failed = true;  // the last level's
        start(zone("Pad", "trigger_land_chinook", R"(, "target_vehicle": "Chinook")") +
              visitor("Chinook", "Friendly") + visitor("crate", "Untagged"));
        EXPECT_FALSE(trigger_land_chinook::safe || trigger_land_chinook::failed);
        for (const Entry& e : c.entries) {
            // The zone reads this flag at the moment of entry, so it has to be set before each
            // call.
            Complete_mission_33::splneno = e.enemies_gone;
            enter<trigger_land_chinook>("Pad", e.who);
        }
        EXPECT_EQ(trigger_land_chinook::safe, c.safe);
        EXPECT_EQ(trigger_land_chinook::failed, c.failed);
    }
}

// Which view the player has. The mark test turns it into the three Flir_script flags, of which
// exactly one is then true.
enum class View { outside, cockpit, sensor };

TEST_F(EscortsTest, TheChinookMarkShowsOnlyForAFarChinookInFrontOfTheViewsCamera) {
    struct Case {
        const char* what;
        Vector3 chinook;
        View view;
        bool* flag;  // raised before the frame
        bool drawn;
    };
    // The helicopter is at the origin. The far position is about 500.5 away, while the one named
    // "at 400" comes to about 399.88 once its height of 10 is counted, just inside the limit where
    // no mark is drawn. The last three rows keep the far position and raise one flag each, so only
    // that flag can hide the mark.
    const Case cases[] = {
        {"far, outside", {20, 10, 500}, View::outside, nullptr, true},
        {"far, cockpit", {20, 10, 500}, View::cockpit, nullptr, true},
        {"far, sensor view", {20, 10, 500}, View::sensor, nullptr, false},
        {"at 400", {0, 10, 400 - 0.25f}, View::outside, nullptr, false},
        {"behind the camera", {20, 10, -500}, View::outside, nullptr, false},
        {"left of the screen", {-2000, 10, 500}, View::outside, nullptr, false},
        {"landed safely", {20, 10, 500}, View::outside, &trigger_land_chinook::safe, false},
        {"mission complete", {20, 10, 500}, View::outside, &Mission_complete::missionComplete, false},
        {"mission failed", {20, 10, 500}, View::cockpit, &Mission_failed::missionFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Flir_script::inThird = c.view == View::outside;
        Flir_script::inCockpit = c.view == View::cockpit;
        Flir_script::inFlir = c.view == View::sensor;
        // The cockpit camera stands 10 m behind the main one, so the far chinook is 510 deep for
        // it and 500 for the other. The projected points differ, and the position of the mark
        // tells which camera was used.
        start(R"({"name": "main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                 {"name": "Cockpit_camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                 {"name": "Chinook", "position": [)" +
              std::to_string(c.chinook.x) + ", " + std::to_string(c.chinook.y) + ", " +
              std::to_string(c.chinook.z) + R"(]},
                 {"name": "player_Helicopter", "components": [{"type": "Target_chinook", "target": "Chinook",
                  "aTexture": "chinook_mark", "CockpitCamera": "Cockpit_camera"}]},)");
        if (c.flag) *c.flag = true;
        step();
        std::vector<engine::GuiDrawItem> marks;
        // Items without a texture are skipped, so that only pictures are counted as marks.
        for (const auto& item : engine::Gui::draw_list().items())
            if (item.texture) marks.push_back(item);
        // An assertion and not an expectation, because marks[0] is read below and must exist.
        ASSERT_EQ(marks.size(), c.drawn ? 1u : 0u);
        const auto& mark = at<Target_chinook>("player_Helicopter");
        // Checked for the undrawn rows as well: the distance is kept up to date even when the mark
        // is hidden.
        EXPECT_NEAR(mark.dist, Vector3::distance(c.chinook, {}), 1e-2f);
        if (!c.drawn) continue;
        const std::string camera = c.view == View::cockpit ? "Cockpit_camera" : "main";
        const Vector3 want = at<engine::Camera>(camera).world_to_screen_point(c.chinook);
        EXPECT_NEAR(marks[0].rect.x, want.x, 1e-3f);
        // Screen points count y upwards from the bottom, GUI rectangles downwards from the top, so
        // y is turned over with the screen height set in start and then raised by 20. A point at y
        // 600 gives a top edge of 460. The x value is taken over unshifted.
        EXPECT_NEAR(marks[0].rect.y, 1080 - want.y - 20, 1e-3f);
        EXPECT_NEAR(marks[0].rect.width, 30, 1e-3f);
        EXPECT_NEAR(marks[0].rect.height, 30, 1e-3f);
    }
}

TEST_F(EscortsTest, TheChinookMarkKeepsItsLastDistanceOnceTheChinookIsGone) {
    Flir_script::inThird = true;
    start(R"({"name": "Chinook", "position": [0, 0, 500]},
             {"name": "Heli", "components": [{"type": "Target_chinook", "target": "Chinook"}]},)");
    // The frame run by start has already measured 500. From here on there is nothing to measure,
    // and the old value must stay instead of falling to 0 or raising an error.
    engine::destroy(object("Chinook"));
    step(2);
    EXPECT_NEAR(at<Target_chinook>("Heli").dist, 500, 1e-3f);
}

// --- AI_move
// -------------------------------------------------------------------------------------------------

TEST_F(EscortsTest, TheStraightMoverHeadsForItsWaypointAndStandsWithinAMetre) {
    struct Case {
        Vector3 waypoint;
        Vector3 velocity;
    };
    // The velocity is the unit direction times the speed of 3. For (6, 0, -8) the distance is 10,
    // the direction (0.6, 0, -0.8) and the velocity (1.8, 0, -2.4). In the last row the waypoint
    // is 0.9 m overhead, so height counts towards the metre within which the unit stands still.
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, 3}},
        {{6, 0, -8}, {1.8f, 0, -2.4f}},
        {{0, 0.9f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waypoint.z);
        SetUp();
        // Gravity is switched off so that the body's velocity holds nothing but what AI_move gives
        // it. No frame is run by start, so the velocity checked is that of the very first one,
        // with the unit still at the origin.
        start(R"({"name": "WP", "position": [)" + std::to_string(c.waypoint.x) + ", " +
                  std::to_string(c.waypoint.y) + ", " + std::to_string(c.waypoint.z) + R"(]},
                 {"name": "Unit", "components": [{"type": "Rigidbody", "use_gravity": false},
                  {"type": "AI_move", "waypoint": "WP", "speed": 3}]},)",
              0);
        step();
        const Vector3 v = at<engine::Rigidbody>("Unit").velocity();
        EXPECT_LT(Vector3::distance(v, c.velocity), 1e-3f) << v.x << " " << v.y << " " << v.z;
    }
}

}  // namespace
