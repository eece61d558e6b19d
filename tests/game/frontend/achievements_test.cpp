// Landing awards: the grades by sink rate with their fuel, climb and crash conditions, the hard-contact
// sound, one award per installation, a real touchdown through the physics; the holders' copies.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/frontend/achievements.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::Vector3;

// The aircraft (a 2 m box with no gravity, 1 m above a ground slab) with its landing judge, the two
// contact sounds and the award sound, the holders and the river volume.
const char* const landing_scene = R"({"objects": [
    {"name": "Heli", "position": [0, 1.5, 0], "components": [
        {"type": "Rigidbody", "mass": 1000, "use_gravity": false}, {"type": "BoxCollider", "size": [2, 2, 2]},
        {"type": "Landing_hard"}]},
    {"name": "Ground", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [40, 2, 40]}]},
    {"name": "hardTouch", "components": [{"type": "AudioSource", "clip": "thud", "play_on_start": false}]},
    {"name": "hardTouchGear", "components": [{"type": "AudioSource", "clip": "gear", "play_on_start": false}]},
    {"name": "_Achievements", "components": [{"type": "AudioSource", "clip": "award", "play_on_start": false},
        {"type": "_Achievement"}, {"type": "_Achievement_reset"}]},
    {"name": "Leaderboard", "components": [{"type": "Game_Center"}]},
    {"name": "River", "position": [100, 0, 0], "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "collider_reka", "player_Helicopter": "Heli"}]}]})";

// Points and earned awards live in Prefs while fuel, ground distance and the crash flag are
// statics of the game classes. The helpers therefore write the input a touchdown depends on and
// read the outcome back from the store.
class AchievementTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder sounds

    // The table tests call this again for each row. Rows that earn the same grade each expect its
    // points, so nothing stored by one row may survive into the next world.
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("landing", landing_scene);
        make_world();
    }
    // The points go into the store before the load, because the holder copies them when the scene
    // starts. Fuel is set after the first frame to 80, under the 99 that a graded touchdown must
    // stay below.
    void start(int points = 0) {
        engine::Prefs::set_int("achievement_points", points);
        load("landing");
        step();
        Dashboard_Gauges_Script::fYz = 80;
    }
    Landing_hard& judge() { return at<Landing_hard>("Heli"); }
    // One frame with the ground 15 away makes the judge set takeoff_done. The distance then drops
    // back to 0.2 without another frame, so the next touch is the first thing to happen near the
    // ground.
    void climb() {
        Dashboard_Gauges_Script::groundHit.distance = 15;
        step();
        Dashboard_Gauges_Script::groundHit.distance = 0.2f;
    }
    // A touchdown sinking at `vy` (the ground's velocity relative to the aircraft points up).
    void touch_down(float vy, float sideways = 0) { judge().touch({sideways, vy, 0}); }
    bool sounding(const std::string& name) { return at<engine::AudioSource>(name).is_playing(); }
    // Stops what is already playing, so that a sound heard afterwards can only come from the touch
    // under test.
    void silence() {
        at<engine::AudioSource>("hardTouch").stop();
        at<engine::AudioSource>("_Achievements").stop();
    }
    int points() { return engine::Prefs::get_int("achievement_points"); }
};

TEST(LandingGrade, TheSinkRateChoosesTheGrade) {
    struct Case {
        float vy;
        LandingGrade grade;
    };
    // The lower bound is exclusive and the upper ones inclusive: 1 grades nothing, 3 is still
    // perfect and 8 is still hard. Negative rates, where the two bodies separate, grade nothing
    // either.
    const Case cases[] = {
        {-4, LandingGrade::none},       {0.5f, LandingGrade::none},     {1, LandingGrade::none},
        {1.01f, LandingGrade::perfect}, {3, LandingGrade::perfect},     {3.01f, LandingGrade::hard},
        {8, LandingGrade::hard},        {8.01f, LandingGrade::landing}, {19, LandingGrade::landing}};
    for (const Case& c : cases) EXPECT_EQ(landing_grade(c.vy), c.grade) << c.vy;
}

TEST_F(AchievementTest, ATouchdownAfterAClimbIsGradedOnceAndNeedsFuelBurntAndForTheHardGradesNoCrash) {
    struct Case {
        const char* what;
        float vy;
        float fuel;
        bool climbed;
        bool crashed;
        int points;         // added
        const char* key;    // stored as 1, or null
        bool takeoff_kept;  // still set afterwards
    };
    // A refused touchdown, whether for fuel, a crash or a soft contact, leaves takeoff_done set,
    // so the same climb can still earn a grade. The crash flag blocks the two rougher grades but
    // not the perfect one.
    const Case cases[] = {
        {"perfect", 2.5f, 80, true, false, 100, "landing_perfect", false},
        {"perfect after a crash", 2.5f, 80, true, true, 100, "landing_perfect", false},
        {"perfect at exactly 3", 3, 80, true, false, 100, "landing_perfect", false},
        {"hard at exactly 8", 8, 80, true, false, 50, "landing_hard", false},
        {"hard while crashed", 5, 80, true, true, 0, nullptr, true},
        {"landing", 10, 80, true, false, 75, "landing", false},
        {"landing while crashed", 10, 80, true, true, 0, nullptr, true},
        {"exactly 1 grades nothing", 1, 80, true, false, 0, nullptr, true},
        {"full tank", 2.5f, 100, true, false, 0, nullptr, true},
        {"tank at 99", 2.5f, 99, true, false, 0, nullptr, true},
        {"just below 99", 2.5f, 98.9f, true, false, 100, "landing_perfect", false},
        {"no climb since the level began", 2.5f, 80, false, false, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start(40);
        if (c.climbed) climb();
        EXPECT_EQ(judge().takeoff_done, c.climbed);
        // Fuel and the crash flag are statics and are written for every row, after start() has put
        // its own 80 in. The judge reads them at the moment of contact, so no frame is needed in
        // between.
        Dashboard_Gauges_Script::fYz = c.fuel;
        helicopter_script::crashedHelicopter = c.crashed;
        touch_down(c.vy);
        EXPECT_EQ(points(), 40 + c.points);
        EXPECT_EQ(sounding("_Achievements"), c.points > 0);
        // All three keys are checked, so a grade that stored a second key or the wrong one would
        // fail as well.
        for (const char* key : {"landing", "landing_hard", "landing_perfect"})
            EXPECT_EQ(engine::Prefs::get_int(key), c.key && std::string(key) == c.key ? 1 : 0) << key;
        EXPECT_EQ(judge().takeoff_done, c.takeoff_kept);
        if (c.points > 0) {
            // After an award the two statics bracket it: the total before and the total after, for
            // example 40 and 140 for a perfect landing.
            EXPECT_EQ(_Achievement::previous_points, 40);
            EXPECT_EQ(_Achievement::leaderBoard, 40 + c.points);
        }
    }
}

TEST_F(AchievementTest, EachGradeIsAwardedOncePerInstallationYetEveryGradedTouchdownNeedsANewClimb) {
    // The key is stored before the scene loads, so the judge starts with this grade already
    // earned.
    engine::Prefs::set_int("landing", 1);
    start();
    climb();
    touch_down(10);
    EXPECT_EQ(points(), 0);
    EXPECT_FALSE(judge().takeoff_done) << "graded, though earned before";
    // A sink of 2.5 would be a perfect landing, not yet earned here. It is refused only because
    // the previous touchdown used up the climb, and the 100 points after the next climb show that
    // the refusal stored nothing.
    touch_down(2.5f);
    EXPECT_EQ(points(), 0) << "no climb since";
    climb();
    touch_down(2.5f);
    EXPECT_EQ(points(), 100);
    climb();
    touch_down(2.5f);
    EXPECT_EQ(points(), 100);
}

TEST_F(AchievementTest, AnyContactFasterThanOneMetreASecondThuds) {
    struct Case {
        const char* what;
        Vector3 v;
        bool thud;
        int points;
    };
    // The thud and the collision limit go by the whole speed, the grade by the vertical part
    // alone. With a sink of 2, a sideways 19.8 gives a speed of 19.90 and is still graded, while
    // 20 gives 20.10 and is not. The scrape at {5, 0.5} is fast enough to thud but sinks too
    // slowly for a grade.
    const Case cases[] = {
        {"slow", {0, 0.9f, 0}, false, 0},
        {"sideways scrape", {5, 0.5f, 0}, true, 0},
        {"perfect touchdown", {0, 2.5f, 0}, true, 100},
        {"a collision, not a landing", {0, 25, 0}, true, 0},
        {"fast sideways with a soft sink", {19.8f, 2, 0}, true, 100},
        {"too fast sideways", {20, 2, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start();
        climb();
        silence();
        judge().touch(c.v);
        EXPECT_EQ(sounding("hardTouch"), c.thud);
        EXPECT_FALSE(sounding("hardTouchGear"));
        EXPECT_EQ(points(), c.points);
    }
}

TEST_F(AchievementTest, ARealTouchdownThroughThePhysicsIsGradedBySinkRate) {
    start();
    climb();
    auto& body = at<engine::Rigidbody>("Heli");
    // The box's underside starts at y = 0.5 and the slab's top lies at y = 0, so at 2.5 m/s
    // contact comes after about 0.2 s. Gravity is off, which keeps the sink rate inside the
    // perfect range up to the contact.
    body.set_velocity({0, -2.5f, 0});
    // Stops at the first frame with points; the bound of 50 turns a contact that is never graded
    // into a failure instead of an endless loop.
    for (int i = 0; i < 50 && points() == 0; ++i) step();
    EXPECT_EQ(points(), 100);
    EXPECT_EQ(engine::Prefs::get_int("landing_perfect"), 1);
}

TEST_F(AchievementTest, TheHoldersCopyTheStoreAndTheRiverNotesAWaterLanding) {
    engine::Prefs::set_int("landing_hard", 1);
    engine::Prefs::set_int("rocket_Hit_building", 1);
    engine::Prefs::set_int("crashes", 3);
    engine::Prefs::set_int("destroyed_vehicles", 7);
    // A leftover value in the static, which the start of the scene must replace with 0.
    _Achievement::leaderBoard = 99;
    start(250);
    EXPECT_EQ(_Achievement::previous_points, 250);
    EXPECT_EQ(_Achievement::leaderBoard, 0);
    const auto& holder = at<_Achievement>("_Achievements");
    EXPECT_TRUE(holder.landing_hard);
    EXPECT_TRUE(holder.rocket_Hit_building);
    EXPECT_FALSE(holder.landing);
    EXPECT_TRUE(at<Landing_hard>("Heli").landing_hard);
    // The leaderboard class takes its figures from the same store: the points total, the crashes
    // and the destroyed vehicles.
    EXPECT_EQ(Game_Center::leaderBoard, 250);
    EXPECT_EQ(Game_Center::crashes, 3);
    EXPECT_EQ(Game_Center::vehicles, 7);

    EXPECT_FALSE(collider_reka::water_land);
    // The ground's collider enters first to show that the river reacts to the aircraft named in
    // its player_Helicopter field and not to whatever touches the trigger.
    at<collider_reka>("River").on_trigger_enter(at<engine::Collider>("Ground"));
    EXPECT_FALSE(collider_reka::water_land);
    at<collider_reka>("River").on_trigger_enter(at<engine::Collider>("Heli"));
    EXPECT_TRUE(collider_reka::water_land);
    EXPECT_EQ(points(), 250) << "no points for water";
}

}  // namespace
