// The mission result banners: the failure rules by mission, the stored result and the banner's
// timeline, taps that go back to the menus, completion blocked by a crash or by a failure, the quit
// note, and the friendly-fire watch of missions 5 and 26.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/missions/airstrike.h"
#include "game/missions/banners.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/escorts.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using KORVA::Mission_complete;
using KORVA::Mission_failed;
using KORVA::Mission_failed_targets;

// A mission level: the quit button that finds "mission_GO", both banners (200 x 100 pixels; on the
// 1920 x 1080 screen the complete banner covers 860..1060 by 490..590, the failed one 860..1060 by
// 814..914), the failed banner's target and the friendly-fire watch over `units` protected units.
std::string mission_scene(int units = 9) {
    // `list` collects the quoted names for the watch's enemy array and `objects` the matching
    // scene objects. Each of those begins with a comma because they are appended after the Watch
    // object. For two units, list is "Unit0", "Unit1" with their quotes, and objects is two
    // entries of the form , {"name": "Unit0"}. With zero units both stay empty and the JSON is
    // still valid.
    std::string list, objects;
    for (int i = 0; i < units; ++i) {
        const std::string name = "\"Unit" + std::to_string(i) + "\"";
        list += (i ? ", " : "") + name;
        objects += R"(, {"name": )" + name + "}";
    }
    return R"({"objects": [
        {"name": "mission_GO"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Quit", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "GUI_guit"}]}]},
        {"name": "Complete", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "AudioSource", "clip": "complete_sound", "play_on_start": false},
            {"type": "Mission_complete", "guiComplete": "complete_banner"}]},
        {"name": "Failed", "position": [0.5, 0.8, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
            {"type": "AudioSource", "clip": "failed_sound", "play_on_start": false},
            {"type": "Mission_failed", "GUI_missionFailed": "failed_banner", "target": "Target"}]},
        {"name": "Target", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]},
        {"name": "Watch", "components": [{"type": "Mission_failed_targets", "enemy": [)" +
           list + "]}]}" + objects + "]}";
}

// Touch points in screen pixels. The first two are the centres of the banners: 1920 x 0.5 = 960
// across, and 1080 x 0.5 = 540 or 1080 x 0.8 = 864 up. The third lies outside both rectangles.
// Moving a banner in mission_scene() means changing these as well.
constexpr Vector2 on_complete{960, 540};
constexpr Vector2 on_failed{960, 864};
constexpr Vector2 off_banners{200, 200};

// Runs a whole mission level with both banners in it. Tests raise the static flags that the game's
// own objects would raise, step frames and read the banners, the stored preferences and the active
// scene. Table tests call SetUp() and start() for every case, so references to objects must be
// fetched anew after each start().
class BannerTest : public test::WorldTest {
  protected:
    // The placeholder pictures and sounds.
    engine::LogCapture log_;

    // Registers the menu scene that a tap on a banner leads to, so that going back has somewhere
    // to arrive. It must follow the base SetUp(), and it is repeated whenever a test calls SetUp()
    // again for another case.
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("temp_scene_menu", R"({"objects": [{"name": "Back"}]})");
    }
    // Mission `mission` running, after its first frame; earlier levels left both result flags up.
    void start(int mission, int units = 9) {
        // The mission number and the three raised flags are set between make_world() and load(),
        // so the components find them in place when they are created. Tests that then see the
        // flags down know that the level cleared them. `units` below nine gives a protected list
        // that is too short for some missions.
        content_.scene("mission", mission_scene(units));
        make_world();
        KORVA::target_waypoint::missionNr = mission;
        Mission_complete::missionComplete = true;
        Mission_failed::missionFailed = true;
        Mission_failed_targets::friendly_fire = true;
        load("mission");
        step();
    }
    // Works for Complete and Failed alone, the two objects with a ScreenTexture; the pointer is
    // dereferenced without a check. The reference belongs to the current level and must not be
    // kept across a start() or a change of scene.
    engine::ScreenTexture& image(const std::string& banner) {
        return *object(banner).get_component<engine::ScreenTexture>();
    }
    bool sounding(const std::string& banner) {
        return object(banner).get_component<engine::AudioSource>()->is_playing();
    }
    Mission_complete& complete() { return *object("Complete").get_component<Mission_complete>(); }
    Mission_failed& failed() { return *object("Failed").get_component<Mission_failed>(); }
    std::string scene() const { return world_->active_scene(); }
    // Frames stepped until `done` holds (at most `limit`); -1 when it never did.
    int frames_until(const std::function<bool()>& done, int limit = 100) {
        // Steps before it tests, so the smallest result is 1, even when the condition already held
        // at the call. The -1 lies far from any expected count, so a comparison with EXPECT_NEAR
        // fails on it too.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    // Press and release go into separate frames, so a tap costs two frames. Tests that keep exact
    // time have to subtract them, as the pause test does.
    void tap(Vector2 at) {
        world().input().inject_touch(0, TouchPhase::began, at);
        step();
        world().input().inject_touch(0, TouchPhase::ended, at);
        step();
    }
    static constexpr int seconds(float s) { return static_cast<int>(s * 25 + 0.5f); }
};

// --- failure rules -----------------------------------------------------------------------------------

TEST_F(BannerTest, EachMissionFailsOnItsOwnConditionOnly) {
    // Each acts on the failed banner's target or raises a flag.
    using Act = std::function<void(GameObject & target)>;
    // Captures the flag by reference, which stays valid after the helper returns because the flags
    // passed in are static members.
    auto flag = [](bool& f) -> Act { return [&f](GameObject&) { f = true; }; };
    // Hiding switches off the renderer and leaves the object in place; destroying removes the
    // object. The table needs both, since mission 2 fails on a hidden target and mission 3 does
    // not.
    auto hide_target = [](GameObject& t) { t.get_component<engine::Renderer>()->set_enabled(false); };
    auto destroy_target = [](GameObject& t) { engine::destroy(t); };
    auto friendly_fire = [](GameObject&) { Mission_failed_targets::friendly_fire = true; };
    auto crash = [](GameObject&) { KORVA::helicopter_script::crashedHelicopter = true; };
    struct Case {
        int mission;
        const char* what;
        Act act;
        bool fails;
    };
    const Case cases[] = {
        {2, "target hidden before the VIP has landed", hide_target, true},
        {2, "target hidden after the VIP has landed",
         [&](GameObject& t) {
             // The landing flag goes up before the target is hidden, within the same act, so no
             // frame sees the target hidden with the VIP still waiting.
             KORVA::trigger_landing_vip::splneno = true;
             hide_target(t);
         },
         false},
        {2, "target destroyed before the VIP has landed", destroy_target, true},
        {3, "target destroyed", destroy_target, true},
        {4, "target destroyed", destroy_target, true},
        {3, "target only hidden", hide_target, false},
        {5, "friendly fire", friendly_fire, true},
        {26, "friendly fire", friendly_fire, true},
        {6, "friendly fire", friendly_fire, false},
        {11, "city entered", flag(KORVA::City_trigger::inTrigger), true},
        {17, "first boat lost", flag(KORVA::boat_collision::boat_lost), true},
        {19, "first boat lost", flag(KORVA::boat_collision::boat_lost), true},
        {18, "second boat lost", flag(KORVA::boat_collision1::boat_lost), false},
        {20, "first boat lost", flag(KORVA::boat_collision::boat_lost), true},
        {20, "second boat lost", flag(KORVA::boat_collision1::boat_lost), true},
        {28, "spotted by the radar", flag(KORVA::radar_trigger::spotted), true},
        {33, "chinook lost", flag(KORVA::trigger_land_chinook::failed), true},
        {35, "scripted mover lost", flag(KORVA::Start_move_iMove_on_trigger::failed), true},
        {39, "friendly unit lost", [](GameObject&) { KORVA::Complete_mission_39::failed = true; }, true},
        {17, "spotted by the radar", flag(KORVA::radar_trigger::spotted), false},
        {12, "the aircraft crashed", crash, false},
        {0, "target destroyed", destroy_target, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + ": " + c.what);
        SetUp();
        start(c.mission);
        // Also proves that a case starts clean: mission 19 follows mission 17 on the same
        // boat_lost flag and would fail right here if that flag were still up.
        ASSERT_FALSE(Mission_failed::missionFailed) << "flying, nothing lost";
        c.act(object("Target"));
        step();
        EXPECT_EQ(Mission_failed::missionFailed, c.fails);
        // The banner comes up 2 s after the failure, which is 50 frames; 55 frames go safely past
        // it. In the cases that must not fail, the same wait gives a wrongly started banner time
        // to show.
        step(seconds(2.2f));
        EXPECT_EQ(image("Failed").enabled(), c.fails);
        EXPECT_EQ(failed().showGUI, c.fails);
        EXPECT_FALSE(Mission_complete::missionComplete);
        // Lowered by hand after each case because it is a static flag raised by the crash case,
        // and a crash still standing would distort the case that follows.
        KORVA::helicopter_script::crashedHelicopter = false;
    }
}

TEST_F(BannerTest, TheFailedBannerComesUpWithItsSoundAndATapGoesBack) {
    start(11);
    KORVA::City_trigger::inTrigger = true;
    step();
    ASSERT_TRUE(Mission_failed::missionFailed);
    // The failure was raised in the step just before, so the count starts there: the banner is due
    // after 49 to 51 frames.
    EXPECT_NEAR(frames_until([&] { return image("Failed").enabled(); }), seconds(2), 1);
    EXPECT_EQ(image("Failed").texture.name(), "failed_banner");
    EXPECT_TRUE(sounding("Failed"));
    EXPECT_FALSE(sounding("Complete"));
    // The complete banner is hidden at this point, so a tap in its rectangle must do nothing. This
    // guards against a banner that tests the position without asking whether it is shown.
    tap(on_complete);
    EXPECT_EQ(scene(), "mission") << "only the banner that is up takes taps";
    tap(on_failed);
    EXPECT_EQ(scene(), "temp_scene_menu");
    EXPECT_EQ(engine::Prefs::get_int("freeflight"), 0);
    EXPECT_FALSE(Mission_complete::missionComplete);
}

// --- completion --------------------------------------------------------------------------------------

TEST_F(BannerTest, CompletionStoresTheResultAndTheBannerRunsItsCourse) {
    start(12);
    step(5);
    EXPECT_FALSE(Mission_complete::missionComplete) << "left from the previous level, cleared at creation";
    EXPECT_FALSE(engine::Prefs::has_key("mission_complete"));

    // The flag is returned by reference and stays up for the rest of the test. That is what makes
    // the later check meaningful: after the banner has ended, the same flag must not start a
    // second completion.
    KORVA::complete_flag(12) = true;
    step();
    EXPECT_TRUE(Mission_complete::missionComplete);
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 12);
    EXPECT_EQ(engine::Prefs::get_int("level12"), 1);
    EXPECT_FALSE(image("Complete").enabled());

    // Seconds after the completion frame.
    step(seconds(1.9f));
    EXPECT_FALSE(image("Complete").enabled());
    EXPECT_FALSE(sounding("Complete"));
    step(seconds(0.2f));  // 2.1 s
    EXPECT_TRUE(image("Complete").enabled());
    EXPECT_TRUE(complete().showGUI);
    EXPECT_EQ(image("Complete").texture.name(), "complete_banner");
    EXPECT_TRUE(sounding("Complete"));
    EXPECT_NEAR(image("Complete").color.a, 1.0f, 0.02f) << "opaque when it comes up";
    step(seconds(4));  // 6.1 s: half way through the 8 s fade
    // The fade runs from 2 to 10 s. At 6.1 s about 4.1 of its 8 s have passed, which leaves an
    // alpha near 1 - 4.1 / 8 = 0.49, inside the tolerance.
    EXPECT_NEAR(image("Complete").color.a, 0.5f, 0.02f);
    step(seconds(4));  // 10.1 s
    EXPECT_NEAR(image("Complete").color.a, 0.0f, 0.01f);
    // A faded banner is invisible but still enabled. It is switched off somewhere between 16.8 and
    // 17.3 s, and the stored mission_complete returns to 0 at that point, while level12 keeps its
    // 1 as the lasting record.
    EXPECT_TRUE(image("Complete").enabled());
    step(seconds(6.7f));  // 16.8 s
    EXPECT_TRUE(image("Complete").enabled());
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 12);
    step(seconds(0.5f));  // 17.3 s
    EXPECT_FALSE(image("Complete").enabled());
    EXPECT_FALSE(complete().showGUI);
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 0);
    EXPECT_EQ(engine::Prefs::get_int("level12"), 1);
    EXPECT_TRUE(Mission_complete::missionComplete) << "raised once a level";

    step(seconds(3));
    EXPECT_FALSE(image("Complete").enabled()) << "a completion flag still up starts nothing new";
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 0);
    // Quitting the application writes the result back for the menus.
    world().app_quit();
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 12);
}

TEST_F(BannerTest, QuittingBeforeCompletionLeavesTheStoredResultAlone) {
    start(12);
    // 7 differs both from the running mission, 12, and from the cleared value, 0, so either kind
    // of unwanted write on quitting would be noticed.
    engine::Prefs::set_int("mission_complete", 7);
    world().app_quit();
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 7);
}

TEST_F(BannerTest, ATapOnTheBannerWhileItIsUpGoesBackEvenWhilePaused) {
    start(12);
    KORVA::complete_flag(12) = true;
    step();
    step(seconds(1));
    tap(on_complete);
    EXPECT_EQ(scene(), "mission") << "not up yet";
    // Frames since completion: 25 for the first second, 2 for the tap, then 98, which makes 125 or
    // 5 s. The banner has been up for 3 s and is partly faded, so the comparison of alpha during
    // the pause has a value that could still change.
    step(seconds(4) - 2);  // 5 s after completion
    ASSERT_TRUE(complete().showGUI);
    tap(off_banners);
    EXPECT_EQ(scene(), "mission");

    // With the time scale at zero, frames still run but scaled time stands still. The fade has to
    // stop while touch input goes on working, so the banner must not wait for game time before it
    // reads a tap.
    engine::Time::set_time_scale(0);
    const float alpha = image("Complete").color.a;
    step(seconds(3));
    EXPECT_EQ(image("Complete").color.a, alpha) << "the fade stands still while paused";
    // Only the press is sent, without tap(): the scene changes in the very frame in which the
    // touch begins, so no release is needed.
    world().input().inject_touch(0, TouchPhase::began, on_complete);
    step();
    EXPECT_EQ(engine::Prefs::get_int("freeflight"), 0) << "the level has a \"mission_GO\" object";
    EXPECT_EQ(scene(), "temp_scene_menu");
    EXPECT_EQ(engine::Prefs::get_int("mission_complete"), 12) << "the banner never reached its end";
    EXPECT_TRUE(Mission_complete::missionComplete);
}

TEST_F(BannerTest, ACrashInTheCompletionFrameStoresNothing) {
    start(12);
    KORVA::complete_flag(12) = true;
    KORVA::helicopter_script::crashedHelicopter = true;
    // 20 s is longer than the banner's whole course of about 17 s, so a completion that was merely
    // delayed by the crash would also be found. The completion flag stays up all that time.
    step(seconds(20));
    EXPECT_FALSE(Mission_complete::missionComplete);
    EXPECT_FALSE(engine::Prefs::has_key("mission_complete"));
    EXPECT_FALSE(engine::Prefs::has_key("level12"));
    EXPECT_FALSE(image("Complete").enabled());
}

TEST_F(BannerTest, AFailedMissionNeverCompletes) {
    struct Case {
        const char* what;
        int mission;
    };
    // Neither mission's own completion rule looks at the failure flag.
    const Case cases[] = {{"mission 5, a protected unit killed", 5},
                          {"mission 4, the deck touched early, then the target lost", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start(c.mission);
        if (c.mission == 5) {
            // Gaining a Rigidbody is what the watch takes as a killed unit; the object itself
            // stays in the scene.
            object("Unit3").add_component<engine::Rigidbody>();
        } else {
            // The flag is up before the target is lost. The failed banner must nevertheless
            // appear, as the last check of the loop demands, so a failure flag raised elsewhere
            // may not suppress the banner's own rule.
            Mission_failed::missionFailed = true;  // as the deck raises it, without the banner
            engine::destroy(object("Target"));
        }
        // Two frames let a failure pass from one component to the next: the watch raises
        // friendly_fire and the failed banner turns it into missionFailed, whichever of the two is
        // updated first.
        step(2);
        ASSERT_TRUE(Mission_failed::missionFailed);
        KORVA::complete_flag(c.mission) = true;
        // 3 s exceeds the 2 s delay of either banner, so by now the failed one must be showing and
        // the complete one would be too if completion had gone through.
        step(seconds(3));
        EXPECT_FALSE(Mission_complete::missionComplete);
        EXPECT_FALSE(engine::Prefs::has_key("mission_complete"));
        EXPECT_FALSE(engine::Prefs::has_key("level" + std::to_string(c.mission)));
        EXPECT_FALSE(image("Complete").enabled());
        EXPECT_TRUE(image("Failed").enabled());
    }
}

// --- the friendly-fire watch -------------------------------------------------------------------------

TEST_F(BannerTest, TheFriendlyFireWatchCountsItsMissionsLosses) {
    // The two losses are counted differently: a killed unit is still in the scene but has a
    // Rigidbody, while a destroyed one is gone from it.
    enum Loss { killed, destroyed };
    struct Case {
        int mission;
        std::vector<std::pair<int, Loss>> losses;
        bool friendly_fire;
    };
    // In mission 5 one loss is enough. Units 0 and 6 are the ends of the range watched for kills,
    // and killing 7 or 8 has no effect, yet destroying either does count. Mission 26 needs units 0
    // to 3 all destroyed: three of them are too few, a killed unit does not count, and losing 4 to
    // 8 changes nothing.
    const Case cases[] = {
        {5, {}, false},
        {5, {{0, killed}}, true},
        {5, {{6, killed}}, true},
        // A unit gone altogether is lost too, and so is every one after it.
        {5, {{0, destroyed}}, true},
        {5, {{3, destroyed}}, true},
        {5, {{6, destroyed}}, true},
        {5, {{7, killed}, {8, killed}}, false},
        {5, {{7, destroyed}}, true},
        {5, {{8, destroyed}}, true},
        {12, {{2, killed}}, true},  // raised, but only missions 5 and 26 fail on it
        {26, {{0, destroyed}, {1, destroyed}, {2, destroyed}}, false},
        {26, {{0, destroyed}, {1, destroyed}, {3, destroyed}}, false},
        {26,
         {{0, killed}, {4, destroyed}, {5, destroyed}, {6, destroyed}, {7, destroyed}, {8, destroyed}},
         false},
        {26, {{0, destroyed}, {1, destroyed}, {2, destroyed}, {3, destroyed}}, true},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.mission) + ":";
        for (const auto& [unit, loss] : c.losses)
            what += " " + std::to_string(unit) + (loss == killed ? " killed" : " destroyed");
        SCOPED_TRACE(what);
        SetUp();
        start(c.mission);
        // start() raised this flag and missionFailed as well. Both have to be down before the
        // losses begin, since the watch does nothing in a mission that has already failed.
        ASSERT_FALSE(Mission_failed_targets::friendly_fire) << "cleared before the first frame";
        // All the losses of a case happen before the next frame, so the watch sees them together.
        // The order within a case therefore has no influence on the result.
        for (const auto& [unit, loss] : c.losses) {
            GameObject& o = object("Unit" + std::to_string(unit));
            if (loss == killed)
                o.add_component<engine::Rigidbody>();
            else
                engine::destroy(o);
        }
        step(2);
        EXPECT_EQ(Mission_failed_targets::friendly_fire, c.friendly_fire);
        // Mission 12 is the exception that keeps the two flags apart: the watch raises
        // friendly_fire there, but the failure rules for that mission do not look at it.
        EXPECT_EQ(Mission_failed::missionFailed, c.friendly_fire && c.mission != 12);
    }
}

TEST_F(BannerTest, TheWatchRestsOnceTheMissionHasFailed) {
    start(5);
    // The failure is set before the unit is lost, and the loss is one that would raise
    // friendly_fire in mission 5 at once. A flag that stays down shows that the watch checks
    // missionFailed first.
    Mission_failed::missionFailed = true;
    object("Unit0").add_component<engine::Rigidbody>();
    step(2);
    EXPECT_FALSE(Mission_failed_targets::friendly_fire);
}

TEST_F(BannerTest, AShortProtectedListIsALoggedFault) {
    // Four units give elements 0 to 3, while mission 5 also looks at later ones. A loss among the
    // units present is reported before the short list matters.
    start(5, 4);
    object("Unit0").add_component<engine::Rigidbody>();
    step();
    EXPECT_TRUE(Mission_failed_targets::friendly_fire) << "element 0 is there to see";
    SetUp();
    // log_ is a member of the fixture and survives the manual SetUp(), so messages from the first
    // half would otherwise be added to the count below.
    log_.clear();
    start(5, 4);
    step(3);
    // Exactly one error over the four frames run since the start, naming the first missing
    // element. An element absent from the list counts as kept, in contrast to a listed unit that
    // has been destroyed, which counts as lost.
    EXPECT_EQ(log_.count("element 4 is needed; the missing ones count as kept", engine::LogLevel::error), 1u)
        << log_.text();
    EXPECT_FALSE(Mission_failed_targets::friendly_fire);
    object("Unit2").add_component<engine::Rigidbody>();
    step();
    EXPECT_TRUE(Mission_failed_targets::friendly_fire) << "the units it has are still watched";
}

}  // namespace
