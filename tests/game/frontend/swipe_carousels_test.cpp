// The swipe carousels: drag ends that switch or keep the index (carried on by the last movement),
// the limits past the first and last page, set-up from the stored selection, the freeze after a
// launch, the real-time glide and the guard against a zero page width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/launcher.h"
#include "game/frontend/swipe_carousels.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using KORVA::SwipeControl;
using KORVA::SwipeControl_chopper;
using KORVA::SwipeControl_location;
using KORVA::SwipeControl_mission;

// A page is 150 px and the mission gain 1.5, so a finger moving 100 px to the left moves one page on.
const char* const mission_scene = R"({"objects": [
    {"name": "Warning", "components": []},
    {"name": "Carousel", "components": [
        {"type": "AudioSource", "clip": "swipe", "play_on_start": false},
        {"type": "SwipeControl_chopper", "skipAutoSetup": true, "controlEnabled": false, "startValue": 4,
         "partWidth": 150},
        {"type": "SwipeControl_location", "skipAutoSetup": true, "controlEnabled": false, "partWidth": 150,
         "warningMemory": "Warning"},
        {"type": "SwipeControl_mission", "skipAutoSetup": true, "startValue": 7, "partWidth": 150,
         "maxValue": 10, "mouseRect": [0, 0, 2000, 1080]}]}]})";

// One object carries all three carousels, but the drags are aimed at the mission one. Its
// position, smoothValue, is a fraction in pages, while currentValue is the static whole index that
// gets stored under the preference key.
class SwipeTest : public test::WorldTest {
  protected:
    // The order matters: the preference is written before Setup() reads it, and the final step is
    // the first frame, which stores the index back. An empty key writes no preference.
    void start(const std::string& key = "", const std::string& stored = "") {
        content_.scene("menu", mission_scene);
        make_world();
        if (!key.empty()) engine::Prefs::set_string(key, stored);
        load("menu");
        // The scene sets skipAutoSetup on all three, so they are set up by hand here.
        for (SwipeControl* c : controls()) c->Setup();
        step();
    }
    // Looked up anew on each call, since start() replaces the world and with it the components.
    std::vector<SwipeControl*> controls() {
        return {&at<SwipeControl_chopper>("Carousel"), &at<SwipeControl_location>("Carousel"), &mission()};
    }
    SwipeControl_mission& mission() { return at<SwipeControl_mission>("Carousel"); }
    // Finger x for a position of `pages` when the drag begins at page `from` at x = 1000.
    static float x_at(float from, float pages) { return 1000 - 100 * (pages - from); }
    // Only queues the event for finger 0; it is acted on in the next step(). The height of 500
    // lies inside the scene's mouseRect.
    void touch(TouchPhase phase, float x) { world().input().inject_touch(0, phase, Vector2(x, 500)); }
    // A drag from the resting index through `positions` (pages), released at the last one.
    void drag(const std::vector<float>& positions, int still_frames = 0) {
        // Read before the touch begins, because smoothValue moves with the drag and the finger
        // positions are all relative to where it started.
        const float from = mission().smoothValue;
        touch(TouchPhase::began, 1000);
        step();
        // All but the last position are moves, one per frame. From page 3, {3.3, 3.6, 3.6} puts
        // the finger at x = 970, then 940, and releases it at 940.
        for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
            touch(TouchPhase::moved, x_at(from, positions[i]));
            step();
        }
        // Frames without a new event let the finger rest, so that the release carries little
        // movement on; a flick passes 0.
        for (int i = 0; i < still_frames; ++i) step();
        touch(TouchPhase::ended, x_at(from, positions.back()));
        step();
    }
};

TEST_F(SwipeTest, DragEndSwitchesByTheCarriedOnPosition) {
    struct Case {
        const char* what;
        std::vector<float> positions;
        int still_frames;
        int index;
    };
    // Two still frames leave the plain position to decide: 3.6 goes to 4 and 3.4 back to 3. The
    // flick is let go at 4.3, which alone would round to 4, and its movement takes it to 5. The
    // scene's maxValue of 10 bounds the index.
    const std::vector<Case> cases = {
        {"slow release 0.6 pages on", {3.3f, 3.6f, 3.6f}, 2, 4},
        {"slow release 0.4 pages on keeps the index", {3.2f, 3.4f, 3.4f}, 2, 3},
        {"slow release within the drag offset", {3.05f, 3.1f, 3.1f}, 2, 3},
        {"slow release 0.6 pages back", {2.7f, 2.4f, 2.4f}, 2, 2},
        {"flick carries on past the next page", {3.1f, 3.5f, 3.9f, 4.3f}, 0, 5},
        {"past the last page ends on the last", {6, 9, 12, 12}, 2, 10},
        {"past the first page ends on the first", {2, 0, -3, -3}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("mission", "3");
        // The page numbers in the cases assume a start from index 3, so a wrong set-up stops the
        // test here.
        ASSERT_EQ(SwipeControl_mission::currentValue, 3);
        // Puts the position exactly on the page, because drag() measures from it and a single
        // frame may leave it still gliding.
        mission().smoothValue = 3;
        drag(c.positions, c.still_frames);
        EXPECT_EQ(SwipeControl_mission::currentValue, c.index);
        EXPECT_EQ(engine::Prefs::get_string("mission"), std::to_string(c.index));
        // The position may overshoot either end by 0.12 of a page: from -0.12 to 10.12 with ten as
        // the last index.
        EXPECT_GE(mission().smoothValue, -0.12f);
        EXPECT_LE(mission().smoothValue, 10.12f);
        // Released, the position glides to the index.
        step(50);
        EXPECT_NEAR(mission().smoothValue, static_cast<float>(c.index), 0.01f);
    }
}

TEST_F(SwipeTest, DragIsLimitedJustPastTheEnds) {
    start("mission", "10");
    mission().smoothValue = 10;
    const float from = mission().smoothValue;
    touch(TouchPhase::began, 1000);
    step();
    // Asks for page 14 by moving the finger 400 px left, to x = 600; the position must stop at
    // 10.12 while the finger is still down.
    touch(TouchPhase::moved, x_at(from, 14));
    step();
    EXPECT_FLOAT_EQ(mission().smoothValue, 10.12f);
    EXPECT_TRUE(mission().touched);
}

TEST_F(SwipeTest, SetUpMapsTheStoredValueAndTheFirstFrameStoresTheIndex) {
    struct Case {
        const char* key;
        const char* stored;
        const char* stored_after;  // the index's value, stored in the first frame
    };
    // A name without an index falls back to the start value, and the first frame then overwrites
    // the preference with that index's value. Mission 28 is above the scene's maxValue of 10 and
    // still comes back unchanged, so set-up doesn't cut it to the last page.
    const std::vector<Case> cases = {
        {"vehicle", "kiowa", "kiowa"},
        {"vehicle", "pavehawk", "pavehawk"},
        {"vehicle", "comanche", "tiger"},  // no index: the content's startValue 4
        {"location", "vietnam", "vietnam"},
        {"location", "unknown", "tropical"},
        {"mission", "28", "28"},
        {"mission", "0000", "7"},  // "0000" maps to no index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        start(c.key, c.stored);
        EXPECT_EQ(engine::Prefs::get_string(c.key), c.stored_after);
    }
    // The chosen vehicle's index is also passed on to the flight code's static chopper.
    start("vehicle", "kiowa");
    EXPECT_EQ(KORVA::Fly_control::chopper, 3);
}

TEST_F(SwipeTest, LocationWarningShowsOnTheLastLocationOnly) {
    start("location", "vietnam");
    EXPECT_TRUE(at<SwipeControl_location>("Carousel").lowMemoryDevice);
    EXPECT_TRUE(object("Warning").active_self());
    // Written straight to the static index; the warning follows it in the next frame without a
    // drag.
    SwipeControl_location::currentValue = 4;
    step();
    EXPECT_FALSE(object("Warning").active_self());
}

TEST_F(SwipeTest, LaunchFreezesInputButKeepsStoring) {
    start("mission", "3");
    mission().smoothValue = 3;
    KORVA::simulation_btn::flySimulation = true;
    // The same drag moves the index from 3 to 4 in the drag-end test, so an unchanged 3 shows that
    // the launch flag blocks it.
    drag({3.3f, 3.6f, 3.6f}, 2);
    EXPECT_EQ(SwipeControl_mission::currentValue, 3);
    EXPECT_FLOAT_EQ(mission().smoothValue, 3);
    // An index changed by code, not by a finger, must still reach the preferences.
    SwipeControl_mission::currentValue = 5;
    step();
    EXPECT_EQ(engine::Prefs::get_string("mission"), "5");
}

TEST_F(SwipeTest, GlideRunsOnRealTime) {
    start("mission", "3");
    mission().smoothValue = 0;
    // With scaled time at a standstill, a glide driven by it would stay at 0 for all fifty frames
    // instead of reaching 3.
    engine::Time::set_time_scale(0);
    step(50);
    EXPECT_NEAR(mission().smoothValue, 3, 0.01f);
}

TEST_F(SwipeTest, ZeroPageWidthIsReportedAndKeepsTheFactor) {
    start("mission", "3");
    engine::LogCapture log;
    mission().partWidth = 0;
    // A known value to recognise afterwards: Setup() must leave it alone instead of recomputing it
    // from a width of 0.
    mission().partFactor = 1;
    mission().Setup();
    EXPECT_TRUE(log.contains("partWidth must be positive", engine::LogLevel::error));
    EXPECT_FLOAT_EQ(mission().partFactor, 1);
}

TEST(SwipeOperations, AverageFillAndEdgeRects) {
    std::vector<float> history(20, 0.0f);
    SwipeControl::FillArrayWithValue(history, 2);
    history[0] = 4;
    // One 4 and nineteen 2s make 42 / 20 = 2.1. The empty history on the next line must give 0,
    // not a division by zero.
    EXPECT_FLOAT_EQ(SwipeControl::GetAvgValue(history), (4 + 19 * 2) / 20.0f);
    EXPECT_FLOAT_EQ(SwipeControl::GetAvgValue({}), 0);

    SwipeControl_mission c;
    // The 200-wide rectangle starting at x = -100 is split in the middle, at x = 0, into two
    // halves of 100; the y position and height carry over.
    c.CalculateEdgeRectsFromMouseRect(engine::Rect(-100, 10, 200, 50));
    EXPECT_EQ(c.leftEdgeRectForClickSwitch, engine::Rect(-100, 10, 100, 50));
    EXPECT_EQ(c.rightEdgeRectForClickSwitch, engine::Rect(0, 10, 100, 50));
    // 2.5 is the telling case: rounding halves up would give 3, while 3.5 gives 4 either way.
    EXPECT_EQ(KORVA::round_half_even(2.5f), 2);
    EXPECT_EQ(KORVA::round_half_even(3.5f), 4);
}

}  // namespace
