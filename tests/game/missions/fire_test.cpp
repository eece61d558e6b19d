// Firefighting: the tank's fill and drain, the drop button and its release, the two fires, the hose
// models by altitude, what a new level clears, and a level that leaves pieces out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/aircraft/flight_data.h"
#include "game/missions/completion.h"
#include "game/missions/fire.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Drop_water_btn;
using KORVA::Fire_fight_script;
using KORVA::Fire_fight_script_2;
using Hose = KORVA::Skycrane_hadice_konec_collision;

constexpr float frame = 0.04f;  // the fixture's frame time
// One contact step adds this much to the tank, so 50 of them raise the level by 1.
constexpr float step_time = 0.02f;

// The pieces sit far apart: the tests deliver the volume events themselves.
const char* const fire_scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Slider", "max_value": 10}]},
        {"name": "Drop", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "DropWater"}]},
            {"type": "Drop_water_btn", "water_drop_prefab": "WaterDrop", "release_point": "ReleasePoint",
             "waterTankEmpty_panelText": "Canvas/EmptyText"}]},
        {"name": "EmptyText", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "EMPTY"}]}]},
    {"name": "HoseEnd", "position": [0, 500, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Skycrane_hadice_konec_collision", "waterSlider": "Canvas/Level", "waterTouch_effect": "Splash"}]},
    {"name": "Splash", "active": false},
    {"name": "Lake", "tag": "water", "position": [0, -500, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Rock", "position": [500, -500, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "ReleasePoint", "position": [1, 2, 3]},
    {"name": "Hose", "components": [{"type": "Skycrane_hadice", "hadice_static": "Straight", "hadice_joint": "Jointed"}]},
    {"name": "Straight", "active": false},
    {"name": "Jointed"},
    {"name": "Fire1", "position": [1000, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Fire_fight_script", "col": "Collider"}],
        "children": [{"name": "Flame1a"}, {"name": "Flame1b"}]},
    {"name": "Fire2", "position": [-1000, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Fire_fight_script_2", "col": "Collider"}],
        "children": [{"name": "Flame2a"}]},
    {"name": "Collider", "position": [0, 1000, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "main_Rotor", "position": [0, 1000, 500], "components": [{"type": "BoxCollider"}]}]})";

// The tank, release and fire states are static members: they outlive a scene, and the tests read
// them without an object.
class FireTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.tmpl("WaterDrop", R"({"object": {"name": "WaterDrop", "tag": "drop"}})");
        content_.scene("fire", fire_scene);
        // Left by an abandoned firefighting level: the new level's objects clear them.
        Hose::sec = 3;
        Hose::waterTankFull = true;
        Drop_water_btn::waterReleased = true;
        Fire_fight_script::inTrigger = Fire_fight_script_2::inTrigger = true;
        Fire_fight_script::fireDone = Fire_fight_script_2::fireDone = true;
        // The frame after the load lets the scripts run once, so a test starts with the button,
        // the text and the hose already matching an empty tank.
        load("fire");
        step();
    }
    engine::Collider& collider(const std::string& name) { return at<engine::BoxCollider>(name); }
    // `steps` physics steps of `what` staying in the hose end's volume.
    void dip(int steps, const std::string& what = "Lake") {
        // The event is called directly and no frame runs in between, so 190 calls add 190 x 0.02 =
        // 3.8 and nothing else moves on.
        for (int i = 0; i < steps; ++i) at<Hose>("HoseEnd").on_trigger_stay(collider(what));
    }
    // From empty, 260 x 0.02 = 5.2 is more than the level where filling stops, so the tank ends
    // just above 5 however the sum rounds.
    void fill() { dip(260); }
    void press() { at<engine::Button>("Canvas/Drop").click(); }
    float slider() { return at<engine::Slider>("Canvas/Level").value(); }
    int drops() { return static_cast<int>(world().find_all_with_tag("drop").size()); }
    bool shown(const std::string& path) { return object(path).active_self(); }
    // The button is hidden through its Image, not by deactivating the object, unlike the splash
    // and the text that shown() reads.
    bool button_shown() { return at<engine::Image>("Canvas/Drop").enabled(); }
    // Frames until `done` holds, at most `limit`; -1 if it never did.
    template <class F>
    int frames_until(F done, int limit = 400) {
        // The condition is tested before each frame, so one that already holds gives 0. The test
        // after the loop catches one that comes true in the last frame.
        for (int n = 0; n < limit; ++n) {
            if (done()) return n;
            step();
        }
        return done() ? limit : -1;
    }
    void over(const std::string& fire, bool entering) {
        engine::Behaviour& b = fire == "Fire1" ? static_cast<engine::Behaviour&>(at<Fire_fight_script>(fire))
                                               : at<Fire_fight_script_2>(fire);
        if (entering)
            b.on_trigger_enter(collider("Collider"));
        else
            b.on_trigger_exit(collider("Collider"));
    }
};

TEST_F(FireTest, ANewLevelStartsWithAnEmptyTankNoReleaseAndBothFiresBurning) {
    EXPECT_EQ(Hose::sec, 0);
    EXPECT_FALSE(Hose::waterTankFull);
    EXPECT_FALSE(Drop_water_btn::waterReleased);
    EXPECT_FALSE(Fire_fight_script::inTrigger);
    EXPECT_FALSE(Fire_fight_script_2::inTrigger);
    EXPECT_FALSE(Fire_fight_script::fireDone);
    EXPECT_FALSE(Fire_fight_script_2::fireDone);
    // The stale "over the fire" would otherwise let the first release put the fire out from anywhere.
    Hose::waterTankFull = true;
    // 200 frames are 8 s, longer than the 5 s a fire needs to go out once a release has begun over
    // it. The full flag is set by hand because the button does nothing without it.
    press();
    step(200);
    EXPECT_FALSE(Fire_fight_script::fireDone);
    EXPECT_FALSE(Fire_fight_script_2::fireDone);
}

TEST_F(FireTest, TheTankFillsInWaterKeepsItsLevelOutsideAndDrainsTwiceAsFastDuringARelease) {
    // The two contact actions run no frame, frames runs the world without contact, and release
    // presses the button and leaves n unused.
    enum Action { in_water, in_other, frames, release };
    struct Row {
        const char* what;
        Action action;
        int n;
        bool full;
        bool released;
        float low, high;  // the level after the row
    };
    // The rows build on each other, so their order matters. 190 steps give 3.8, 11 more give 4.02,
    // and the next 200 stop at the first value above 5. A release drains 2 a second: 25 frames
    // leave about 3, and 40 more would take off 3.2, so the tank runs dry. 25 + 40 + 15 frames are
    // 3.2 s, past the 3 s of a release.
    const Row timeline[] = {
        {"3.8 s in water", in_water, 190, false, false, 3.79f, 3.81f},
        {"a collider not tagged water", in_other, 100, false, false, 3.79f, 3.81f},
        {"the button does nothing before full", release, 0, false, false, 3.79f, 3.81f},
        {"full just above 4", in_water, 11, true, false, 4.0f, 4.03f},
        {"out of the water the level stays", frames, 50, true, false, 4.0f, 4.03f},
        {"filling stops just above 5", in_water, 200, true, false, 5.0f, 5.0f + step_time + 1e-3f},
        {"release", release, 0, true, true, 5.0f, 5.03f},
        {"1 s of release drains 2", frames, 25, true, true, 2.95f, 3.1f},
        {"empty after about 2.5 s of release", frames, 40, false, true, -2 * frame - 1e-3f, 0},
        {"the release ends after just over 3 s", frames, 15, false, false, -2 * frame - 1e-3f, 0},
        {"filling starts again from where it stopped", in_water, 50, false, false, 0.9f, 1.01f},
    };
    for (const Row& r : timeline) {
        SCOPED_TRACE(r.what);
        switch (r.action) {
            case in_water:
                dip(r.n);
                break;
            case in_other:
                dip(r.n, "Rock");
                break;
            case frames:
                step(r.n);
                break;
            case release:
                press();
                break;
        }
        // Full does not simply mean a level above 4. The flag comes on there, stays on while a
        // release brings the level down to about 3, and goes off when the tank is empty; after the
        // refill to about 1 it is still off.
        EXPECT_EQ(Hose::waterTankFull, r.full);
        EXPECT_EQ(Drop_water_btn::waterReleased, r.released);
        // Bounds are needed because filling stops with the step that passes 5 and draining with
        // the frame that passes 0. One frame drains 0.08, so the level may end that far below
        // zero.
        EXPECT_GE(Hose::sec, r.low);
        EXPECT_LE(Hose::sec, r.high);
        // After a contact row no frame has run, so the slider has to follow within the contact
        // event itself. A level below zero reads as 0.
        EXPECT_NEAR(slider(), std::max(Hose::sec, 0.0f), 1e-5f) << "the slider shows the level";
    }
}

TEST_F(FireTest, TheSplashShowsWhileTheHoseEndIsInWater) {
    dip(1, "Rock");
    EXPECT_FALSE(shown("Splash"));
    dip(1);
    EXPECT_TRUE(shown("Splash"));
    // The exit looks at the tag as well: leaving the rock while still in the lake must not hide
    // the splash.
    at<Hose>("HoseEnd").on_trigger_exit(collider("Rock"));
    EXPECT_TRUE(shown("Splash"));
    at<Hose>("HoseEnd").on_trigger_exit(collider("Lake"));
    EXPECT_FALSE(shown("Splash"));
}

TEST_F(FireTest, TheButtonShowsOnlyWhileTheTankIsFullAndTheEmptyTextOtherwise) {
    EXPECT_FALSE(button_shown());
    EXPECT_TRUE(shown("EmptyText"));
    fill();
    // Filling runs no frame, so one is given here for the button and the text to follow the tank.
    step();
    EXPECT_TRUE(button_shown());
    EXPECT_FALSE(shown("EmptyText"));
    press();
    // 4 s, past both the emptying of the tank and the end of the release.
    step(100);
    EXPECT_FALSE(button_shown());
    EXPECT_TRUE(shown("EmptyText"));
}

TEST_F(FireTest, AReleaseMakesOneWaterCopyAFrameForItsWhole3sThoughTheTankEmptiesSooner) {
    fill();
    press();
    int frames_seen = 0;
    float empty_at = -1;
    // Counts the frames up to and including the one that ends the release. The limit of 200 keeps
    // a release that never ends from hanging the test.
    while (Drop_water_btn::waterReleased && frames_seen < 200) {
        step();
        ++frames_seen;
        if (empty_at < 0 && !Hose::waterTankFull) empty_at = static_cast<float>(frames_seen) * frame;
    }
    const float release = static_cast<float>(frames_seen) * frame;
    EXPECT_NEAR(release, 3.0f, 3 * frame);
    // A level of 5 drained at 2 a second lasts 2.5 s, half a second less than the release.
    EXPECT_NEAR(empty_at, 2.5f, 2 * frame);
    EXPECT_EQ(drops(), frames_seen - 1) << "one a frame; the last frame only ends the release";
    // The copy has no body to move it, so it is still at the release point where it was made.
    const engine::GameObject* drop = world().find("WaterDrop(Clone)");
    ASSERT_NE(drop, nullptr);
    EXPECT_LT(engine::Vector3::distance(drop->transform().position(), {1, 2, 3}), 1e-4f);
    step(10);
    EXPECT_EQ(drops(), frames_seen - 1);
}

TEST_F(FireTest, PressingAgainWhileStillFullRestartsThe3s) {
    fill();
    press();
    // After 1 s the level is about 3 and the tank still counts as full, so the second press is
    // accepted.
    step(25);
    ASSERT_TRUE(Hose::waterTankFull);
    press();
    // If the first release were merely going on, about 50 frames would remain. A restarted one
    // takes about 75, although the tank runs dry about halfway through them.
    const int more = frames_until([] { return !Drop_water_btn::waterReleased; });
    EXPECT_NEAR(static_cast<float>(more) * frame, 3.0f, 3 * frame);
}

TEST_F(FireTest, StayingInTheWaterWithAFullTankCancelsARelease) {
    dip(215);  // 4.3: full, still filling
    press();
    step();
    ASSERT_TRUE(Drop_water_btn::waterReleased);
    // The release frame drained 0.08, so the level is about 4.2: the tank is full but below the
    // limit of 5, and this contact still fills it.
    dip(1);
    EXPECT_FALSE(Drop_water_btn::waterReleased);
}

struct FireCase {
    const char* what;
    const char* over;  // the fire the aircraft is over during the release, or ""
    bool fire1_out, fire2_out;
};
const FireCase fire_cases[] = {
    {"over neither", "", false, false},
    {"over the first", "Fire1", true, false},
    {"over the second", "Fire2", false, true},
};

TEST_F(FireTest, AFireGoesOut5sAfterTheFirstFrameOfReleaseOverItAndTheOtherBurnsOn) {
    for (const FireCase& c : fire_cases) {
        SCOPED_TRACE(c.what);
        // Loading again brings back the flames and clears the static flags, so a fire put out in
        // one case burns again in the next.
        load("fire");
        step();
        const std::string fire = c.over;
        if (!fire.empty()) over(fire, true);
        fill();
        press();
        // The first frame of the release, from which the 5 s are counted; the time is read right
        // after it.
        step();
        const float released_at = engine::Time::time();
        // Waits at most 200 frames, or 8 s. Over neither fire the wait has to run out, which shows
        // that a release elsewhere puts out nothing.
        const int out =
            frames_until([] { return Fire_fight_script::fireDone || Fire_fight_script_2::fireDone; }, 200);
        EXPECT_EQ(Fire_fight_script::fireDone, c.fire1_out);
        EXPECT_EQ(Fire_fight_script_2::fireDone, c.fire2_out);
        EXPECT_EQ(world().find("Flame1a") == nullptr, c.fire1_out);
        EXPECT_EQ(world().find("Flame1b") == nullptr, c.fire1_out);
        EXPECT_EQ(world().find("Flame2a") == nullptr, c.fire2_out);
        if (!fire.empty()) {
            ASSERT_GE(out, 0);
            EXPECT_NEAR(engine::Time::time() - released_at, 5.0f, 2 * frame);
            EXPECT_NE(world().find(fire), nullptr) << "the fire's own object stays";
        }
    }
}

TEST_F(FireTest, LeavingTheFireDuringThe5sDoesNotSaveIt) {
    over("Fire2", true);
    fill();
    press();
    step();
    // One frame of water over the fire has started its 5 s. From here both conditions are taken
    // away, first the place and then the release, to show that the countdown no longer depends on
    // them.
    over("Fire2", false);
    step(3);
    Drop_water_btn::waterReleased = false;
    EXPECT_FALSE(Fire_fight_script_2::fireDone);
    // With the 3 frames above this makes 5.32 s since the first frame of water.
    step(130);
    EXPECT_TRUE(Fire_fight_script_2::fireDone);
    EXPECT_FALSE(Fire_fight_script::fireDone);
}

TEST_F(FireTest, OtherCollidersInTheFireCountForNothing) {
    // The fire's col field names Collider, so main_Rotor must neither raise the flag by entering
    // nor clear it by leaving while the body is still over the fire.
    at<Fire_fight_script>("Fire1").on_trigger_enter(collider("main_Rotor"));
    EXPECT_FALSE(Fire_fight_script::inTrigger);
    over("Fire1", true);
    at<Fire_fight_script>("Fire1").on_trigger_exit(collider("main_Rotor"));
    EXPECT_TRUE(Fire_fight_script::inTrigger);
    over("Fire1", false);
    EXPECT_FALSE(Fire_fight_script::inTrigger);
}

TEST_F(FireTest, TheHoseHangsStraightBelow14ftAndJointedFrom14ft) {
    // The scene has Straight inactive and Jointed active, so finding them swapped shows that the
    // script chose the model.
    EXPECT_TRUE(shown("Straight")) << "the straight hose before the first frame";
    EXPECT_FALSE(shown("Jointed"));
    // 14 and 13 are the two sides of the limit. In this order the model has to change in each row
    // but the last, where it stays straight.
    const std::pair<int, bool> heights[] = {{14, true}, {13, false}, {200, true}, {0, false}, {-3, false}};
    for (const auto& [feet, jointed] : heights) {
        KORVA::Dashboard_Gauges_Script::vyskaInt = feet;
        step();
        EXPECT_EQ(shown("Jointed"), jointed) << feet;
        EXPECT_EQ(shown("Straight"), !jointed) << feet;
    }
}

// The mission's first objective step is the completion rule's, whichever of the two runs first.
TEST_F(FireTest, AFullTankCompletesTheFirstObjectiveStepWhicheverRunsFirst) {
    using KORVA::target_waypoint;
    const char* const rules = R"({"name": "rules", "components": [{"type": "Complete_mission_41"}]})";
    const char* const hose =
        R"({"name": "HoseEnd", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "Skycrane_hadice_konec_collision"}]})";
    // The order of the two objects in the scene text is what varies between the rounds.
    for (const bool rules_first : {true, false}) {
        SCOPED_TRACE(rules_first ? "rules first" : "hose end first");
        const std::string name = rules_first ? "m41a" : "m41b";
        content_.scene(name, std::string(R"({"objects": [)") + (rules_first ? rules : hose) + ", " +
                                 (rules_first ? hose : rules) + "]}");
        engine::LogCapture log;  // the hose end's missing slider and splash
        target_waypoint::waypoint1_reached = false;
        target_waypoint::waypoint_nr = 1;
        load(name);
        step();
        EXPECT_FALSE(KORVA::Complete_mission_41::splneno1);
        // The flag is set directly, so no water is needed, and one frame has to be enough in
        // either order.
        Hose::waterTankFull = true;
        step();
        EXPECT_TRUE(KORVA::Complete_mission_41::splneno1);
        EXPECT_TRUE(target_waypoint::waypoint1_reached);
        EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    }
}

class FireContentTest : public test::WorldTest {};

TEST_F(FireContentTest, ALevelWithoutItsPiecesWarnsOncePerObjectAndRunsOn) {
    content_.scene("bare", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Drop", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Drop_water_btn"}]}]},
        {"name": "HoseEnd", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "Skycrane_hadice_konec_collision"}]},
        {"name": "Hose", "components": [{"type": "Skycrane_hadice"}]},
        {"name": "Fire1", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "Fire_fight_script"}],
            "children": [{"name": "Flame"}]},
        {"name": "Lake", "tag": "water", "position": [0, -500, 0], "components": [{"type": "BoxCollider"}]}]})");
    engine::LogCapture log;
    load("bare");
    step();
    // One warning for each class, however many of its fields are unset. The total of 4 leaves one
    // more, for the hose, the remaining object whose pieces are missing.
    EXPECT_EQ(log.count("Drop_water_btn", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_EQ(log.count("Skycrane_hadice_konec_collision", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_EQ(log.count("Fire_fight_script", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_EQ(log.warnings(), 4u) << log.text();
    // 250 contact steps bring the level to about 5, so the tank is full when round 250 asks for a
    // release. DropWater is called directly because this object has no Button. The 50 frames left
    // are 2 s, so the 3 s release is still running at the end.
    for (int i = 0; i < 300; ++i) {
        if (i < 250) at<Hose>("HoseEnd").on_trigger_stay(at<engine::BoxCollider>("Lake"));
        if (i == 250) at<Drop_water_btn>("Canvas/Drop").DropWater();
        // Heights from 0 to 29, over and over, cross the 14 ft limit both ways with no hose model
        // to switch.
        KORVA::Dashboard_Gauges_Script::vyskaInt = i % 30;
        step();
    }
    EXPECT_TRUE(Drop_water_btn::waterReleased) << "a release with nowhere to put its water still runs";
    // Still 4 after 300 frames: a missing piece is reported at the start and not at each use.
    EXPECT_EQ(log.warnings(), 4u) << log.text();
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

}  // namespace
