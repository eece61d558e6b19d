// The return-to-base banners: each mission's stage conditions with their failure guards and the crash
// block, one start per stage, the shared banner image when both stages run, and mission 25's movers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/missions/banners.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/deck.h"
#include "game/missions/escorts.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/missions/return_to_base.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Return_to_base;

// The level holds nothing but the banner, so the stages depend only on the static flags a test
// raises. Both pictures are drawn through the one ScreenTexture, which is why the two stages can
// affect each other.
const char* const banner_scene = R"({"objects": [
    {"name": "RTB", "position": [0.5, 0.5, 0], "components": [
        {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
        {"type": "AudioSource", "clip": "rtb_sound", "play_on_start": false},
        {"type": "Return_to_base", "tex": "rtb1", "tex_2": "rtb2"}]}]})";

class ReturnToBaseTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder pictures and sound

    // Makes a world with only the banner in it. The mission number is set after the world is made
    // and before the level loads, so it is in place for the banner's first frame. The closing step
    // runs that frame with no stage flag raised by the test.
    void start(int mission) {
        content_.scene("rtb", banner_scene);
        make_world();
        KORVA::target_waypoint::missionNr = mission;
        load("rtb");
        step();
    }
    Return_to_base& banner() { return at<Return_to_base>("RTB"); }
    engine::ScreenTexture& image() { return at<engine::ScreenTexture>("RTB"); }
    // Turns seconds into frames at 25 a second, rounded to the nearest: 2.2 s gives 55 and 11.5 s
    // gives 288. Without the added half, a product just under a whole number would lose a frame.
    static constexpr int seconds(float s) { return static_cast<int>(s * 25 + 0.5f); }
};

using Flags = std::vector<bool*>;

TEST_F(ReturnToBaseTest, EachMissionStartsItsStagesOnItsOwnFlagsAndGuards) {
    using namespace KORVA;
    // One row: the mission, the flags to raise, the two guards, and which stages must then have
    // begun. The flags are pointers to static members, so a row names just those it needs.
    struct Case {
        int mission;
        const char* what;
        Flags raise;
        bool failed;
        bool crashed;
        bool show, show2;
    };
    // Used for missions 0 and 29, where even all of these together must start nothing.
    const Flags everything = {&target_waypoint::waypoint2_reached,
                              &target_waypoint::waypoint3_reached,
                              &trigger_landing_vip::splneno,
                              &trigger_landing_in::splneno,
                              &trigger_landing::splneno,
                              &Boat_trigger_1::splneno,
                              &Boat_trigger_2::splneno,
                              &Boat_trigger_2::inTrigger,
                              &Complete_mission_8::splneno,
                              &Complete_mission_13::splneno1,
                              &Complete_mission_13::splneno2,
                              &trigger_landing_in_31::shownote};
    // Rows with the same flags and a different guard show where the guard applies: a failure
    // leaves mission 1's banner alone but stops those of missions 3 and 6. In missions 10 and 35
    // it stops only the second stage. Missions 17 and 40 show that the second stage can begin
    // without the first.
    const Case cases[] = {
        {0, "every flag up", everything, false, false, false, false},
        {29, "every flag up", everything, false, false, false, false},
        {1, "step 3 done", {&target_waypoint::waypoint3_reached}, false, false, true, false},
        {1, "step 3 done after a failure", {&target_waypoint::waypoint3_reached}, true, false, true, false},
        {7, "step 2 done", {&target_waypoint::waypoint2_reached}, false, false, true, false},
        {3, "bridge down", {&most_vip::splneno}, false, false, true, false},
        {3, "bridge down after a failure", {&most_vip::splneno}, true, false, false, false},
        {4, "deck cleared", {&lod_vip::splneno}, false, false, true, false},
        {6, "boarded", {&trigger_landing_in::splneno}, false, false, true, false},
        {6,
         "boarded and dropped",
         {&trigger_landing_in::splneno, &trigger_landing::splneno},
         false,
         false,
         true,
         true},
        {6,
         "boarded and dropped after a failure",
         {&trigger_landing_in::splneno, &trigger_landing::splneno},
         true,
         false,
         false,
         false},
        {10,
         "VIP and objective after a failure",
         {&trigger_landing_vip::splneno, &Complete_mission_10::splneno},
         true,
         false,
         true,
         false},
        {13, "one objective", {&Complete_mission_13::splneno2}, false, false, true, false},
        {13,
         "both objectives",
         {&Complete_mission_13::splneno1, &Complete_mission_13::splneno2},
         false,
         false,
         true,
         true},
        {13, "one objective after a crash", {&Complete_mission_13::splneno1}, false, true, false, false},
        {17, "first boat set down", {&Boat_trigger_2::inTrigger}, false, false, false, true},
        {21, "boarded after a failure", {&trigger_landing_in_21::splneno}, true, false, false, false},
        {27, "VIP alone", {&trigger_landing_vip::splneno}, false, false, false, false},
        {27,
         "VIP and objective",
         {&trigger_landing_vip::splneno, &Complete_mission_27::splneno},
         false,
         false,
         true,
         true},
        {30, "boarded", {&trigger_landing_in_30::splneno}, false, false, true, false},
        {31, "in the ramp zone", {&trigger_landing_in_31::shownote}, false, false, true, false},
        {33,
         "chinook safe, objective",
         {&trigger_land_chinook::safe, &Complete_mission_33::splneno},
         false,
         false,
         true,
         true},
        {34, "both boats", {&Boat_trigger_1::splneno, &Boat_trigger_2::splneno}, false, false, true, true},
        {35,
         "started, objective after a failure",
         {&trigger_start_move::splneno, &Complete_mission_35::splneno},
         true,
         false,
         true,
         false},
        {37, "the class's own flag", {&Complete_mission_37::splneno}, false, false, true, false},
        {37, "a numbered objective only", {&Complete_mission_37::splneno1}, false, false, false, false},
        {40, "second objective", {&Complete_mission_40::splneno2}, false, false, false, true},
        {41, "first objective", {&Complete_mission_41::splneno1}, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + ": " + c.what);
        // Run again for every row, on top of the framework's own call. Two rows of mission 1 raise
        // the same flag, so one left up from the earlier row would trip the check before the later
        // row raises anything.
        SetUp();
        start(c.mission);
        ASSERT_FALSE(banner().show || banner().show2);
        for (bool* f : c.raise) *f = true;
        // Both guards are set before the frame runs, so they are already in force when the stage
        // would begin.
        Mission_failed::missionFailed = c.failed;
        helicopter_script::crashedHelicopter = c.crashed;
        step();
        EXPECT_EQ(banner().show, c.show);
        EXPECT_EQ(banner().show2, c.show2);
        // A stage counts as begun at once, but its picture takes about 2 s to appear, so 55 frames
        // are run before the image and the sound are checked.
        step(seconds(2.2f));
        EXPECT_EQ(image().enabled(), c.show || c.show2);
        EXPECT_EQ(at<engine::AudioSource>("RTB").is_playing(), c.show || c.show2);
        helicopter_script::crashedHelicopter = false;
    }
}

TEST_F(ReturnToBaseTest, BothStagesInOneFrameShowTheSecondPicture) {
    start(23);
    KORVA::Complete_mission_23::splneno1 = true;
    KORVA::Complete_mission_23::splneno2 = true;
    step();
    EXPECT_TRUE(banner().show && banner().show2);
    // Both stages have begun, yet the image stays off during the delay.
    EXPECT_FALSE(image().enabled());
    step(seconds(2.1f));
    EXPECT_TRUE(image().enabled());
    EXPECT_EQ(image().texture.name(), "rtb2");
    EXPECT_NEAR(image().color.a, 1, 0.05f);
}

TEST_F(ReturnToBaseTest, ALaterSecondStageSwitchesThePictureAndIsHiddenByTheFirstOnesEnd) {
    start(23);
    // Any value but 0 would do: it lets the write at the end of a banner's sequence be seen.
    engine::Prefs::set_int("mission_complete", 23);
    KORVA::Complete_mission_23::splneno1 = true;
    step();
    EXPECT_EQ(image().texture.name(), "rtb1");
    // With the frame before it this makes 125 frames, 5 s, so the second stage begins while the
    // first picture is still up.
    step(seconds(5) - 1);
    ASSERT_TRUE(image().enabled());
    KORVA::Complete_mission_23::splneno2 = true;
    step();
    EXPECT_EQ(image().texture.name(), "rtb2") << "at once, under the first banner";
    // The first banner's sequence ends about 17 s after it began and hides the shared image.
    step(seconds(11.5f));
    EXPECT_TRUE(image().enabled());
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 23);
    step(seconds(1));
    EXPECT_FALSE(image().enabled());
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 0);
    // Set again so that the second sequence's write can be told from the first one's.
    engine::Prefs::set_int("mission_complete", 23);
    // The second one's own end, 5 s later, hides nothing more but writes the preference again.
    step(seconds(4));
    EXPECT_FALSE(image().enabled());
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 23);
    step(seconds(1));
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 0);
    EXPECT_FALSE(image().enabled());
}

TEST_F(ReturnToBaseTest, MissionTwentyFiveStartsBothMoversOnceWithItsFirstStage) {
    start(25);
    step(3);
    EXPECT_FALSE(KORVA::Start_move_iMove::spustit || KORVA::Start_move_iMove2::spustit);
    KORVA::Complete_mission_25::splneno1 = true;
    step();
    EXPECT_TRUE(KORVA::Start_move_iMove::spustit);
    EXPECT_TRUE(KORVA::Start_move_iMove2::spustit);
    // Lowered by hand as a probe: if the banner raised them on every frame, or again with the
    // second stage, they would be up at the last check.
    KORVA::Start_move_iMove::spustit = false;
    KORVA::Start_move_iMove2::spustit = false;
    KORVA::Complete_mission_25::splneno2 = true;
    step(3);
    EXPECT_TRUE(banner().show2);
    EXPECT_FALSE(KORVA::Start_move_iMove::spustit || KORVA::Start_move_iMove2::spustit);
}

TEST_F(ReturnToBaseTest, ACrashBlocksTheStagesNotYetBegunButNotARunningBanner) {
    start(13);
    KORVA::Complete_mission_13::splneno1 = true;
    step();
    ASSERT_TRUE(banner().show);
    // The crash and the second objective arrive in the same frame, and the crash is enough to hold
    // the second stage back. The first began a frame earlier and runs on to show its picture.
    KORVA::helicopter_script::crashedHelicopter = true;
    KORVA::Complete_mission_13::splneno2 = true;
    step(seconds(2.2f));
    EXPECT_FALSE(banner().show2);
    EXPECT_TRUE(image().enabled());
    EXPECT_EQ(image().texture.name(), "rtb1");
    // The flag is static and outlives this test's fixture, so it is lowered here.
    KORVA::helicopter_script::crashedHelicopter = false;
}

}  // namespace
