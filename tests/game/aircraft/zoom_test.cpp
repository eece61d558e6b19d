// Pinch zoom and the free cameras: each pinch variant's step and limits, the touches each accepts
// (region, a resting finger, a third finger), the two-finger dolly, the fly-through pitch limit, the
// look-at camera and the creeping camera; and the player's path through `heli run`: a pinch that zooms
// the outside camera to its limit and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/aircraft/zoom.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

// A 1000 x 500 screen: the look band is x 200..800 (exclusive), y above 100; the sensor and gun
// variants take a second touch right of x 200 and above y 166.
constexpr const char* zoom_scene = R"({"objects": [
    {"name": "Outside", "tag": "MainCamera", "components": [{"type": "Camera", "field_of_view": 70},
        {"type": "CameraZoomPinch", "selectedCamera": "Outside"}]},
    {"name": "Sensor", "components": [{"type": "Camera", "field_of_view": 30, "depth": 1},
        {"type": "CameraZoomPinch_FLIR", "selectedCamera": "Sensor"}]},
    {"name": "Gun", "components": [{"type": "Camera", "field_of_view": 30, "depth": 2},
        {"type": "CameraZoomPinch_GUN", "selectedCamera": "Gun"}]}]})";

class PinchZoomTest : public test::WorldTest {
  protected:
    void start() {
        content_.scene("zoom", zoom_scene);
        make_world({.screen_width = 1000, .screen_height = 500});
        load("zoom");
        step();
    }
    float fov(const char* camera) { return at<engine::Camera>(camera).field_of_view(); }
    // Two fingers put down at a and b, then moved apart (spread > 0) or together by `spread` pixels
    // a frame along x for `frames` frames, then one frame without movement: physics steps run before
    // the frame's input, so the sensor and gun variants see each movement one frame later.
    void pinch(Vector2 a, Vector2 b, float spread, int frames) {
        world().input().inject_touch(0, TouchPhase::began, a);
        world().input().inject_touch(1, TouchPhase::began, b);
        step();
        for (int i = 0; i < frames; ++i) {
            a.x -= spread / 2;
            b.x += spread / 2;
            world().input().inject_touch(0, TouchPhase::moved, a);
            world().input().inject_touch(1, TouchPhase::moved, b);
            step();
        }
        step();
    }
};

TEST_F(PinchZoomTest, EachVariantStepsByItsSpeedAtItsRateWithinItsLimits) {
    // Frames are 0.04 s and physics steps 0.02 s: the sensor and gun variants step twice a frame.
    struct Case {
        float spread;
        int frames;
        float outside, sensor, gun;
    };
    const Case cases[] = {
        {+4, 1, 59, 28, 26},   // one spreading frame zooms in by one step (two physics steps)
        {-4, 1, 61, 32, 34},   // closing zooms out
        {+4, 3, 57, 24, 18},   // the step is fixed, not the size of the movement
        {+40, 3, 57, 24, 18},  // ... however far the fingers go
        {+2, 60, 15, 1, 15},   // spread to the near limits
        {-2, 60, 90, 40, 60},  // closed to the far limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spread << " px x " << c.frames);
        start();
        EXPECT_EQ(fov("Outside"), 60) << "the general variant starts at 60 degrees";
        pinch({350, 300}, {650, 300}, c.spread, c.frames);
        EXPECT_FLOAT_EQ(fov("Outside"), c.outside);
        EXPECT_FLOAT_EQ(fov("Sensor"), c.sensor);
        EXPECT_FLOAT_EQ(fov("Gun"), c.gun);
    }
}

TEST_F(PinchZoomTest, OnlyTwoMovingTouchesInTheRegionZoom) {
    struct Case {
        const char* name;
        Vector2 first, second;
        bool outside, sensor;  // zoomed
    };
    const Case cases[] = {
        {"both in the middle", {450, 300}, {550, 300}, true, true},
        {"first touch in the left fifth", {150, 300}, {550, 300}, false, true},
        {"first touch in the bottom corner", {30, 40}, {550, 300}, false, true},
        {"second touch in the bottom third", {450, 300}, {550, 150}, true, false},
        {"second touch in the right fifth", {450, 300}, {850, 300}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        pinch(c.first, c.second, 4, 2);
        EXPECT_EQ(fov("Outside") != 60, c.outside);
        EXPECT_EQ(fov("Sensor") != 30, c.sensor);
        EXPECT_EQ(fov("Gun") != 30, c.sensor);
    }
}

TEST_F(PinchZoomTest, ARestingFingerOrAThirdFingerStopsTheZoom) {
    start();
    world().input().inject_touch(0, TouchPhase::began, {450, 300});
    world().input().inject_touch(1, TouchPhase::began, {550, 300});
    step();
    world().input().inject_touch(1, TouchPhase::moved, {600, 300});
    step(2);
    EXPECT_EQ(fov("Outside"), 60) << "one finger moving, the other resting";
    EXPECT_EQ(fov("Sensor"), 30);

    world().input().inject_touch(2, TouchPhase::began, {500, 400});
    step();
    world().input().inject_touch(0, TouchPhase::moved, {400, 300});
    world().input().inject_touch(1, TouchPhase::moved, {650, 300});
    world().input().inject_touch(2, TouchPhase::moved, {500, 420});
    step();
    EXPECT_EQ(fov("Outside"), 60) << "three fingers";
    EXPECT_EQ(fov("Gun"), 30);
}

TEST(PinchRegion, FifthsAndThirdsAreWholePixelsAndTheEdgesAreOutside) {
    using KORVA::PinchRegion;
    struct Case {
        PinchRegion region;
        Vector2 first, second;
        bool accepted;
    };
    // 1003 x 502: fifths 200 and 100, a third 167.
    const Case cases[] = {
        {PinchRegion::look_band, {201, 101}, {802, 400}, true},
        {PinchRegion::look_band, {200, 300}, {500, 300}, false},
        {PinchRegion::look_band, {500, 300}, {803, 300}, false},
        {PinchRegion::look_band, {500, 100}, {500, 300}, false},
        {PinchRegion::second_touch, {0, 0}, {201, 168}, true},
        {PinchRegion::second_touch, {500, 300}, {200, 300}, false},
        {PinchRegion::second_touch, {500, 300}, {500, 167}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KORVA::pinch_region_accepts(c.region, c.first, c.second, 1003, 502), c.accepted)
            << c.first.x << "," << c.first.y << " " << c.second.x << "," << c.second.y;
}

// --- free cameras ----------------------------------------------------------------------------------

constexpr const char* free_scene = R"({"objects": [
    {"name": "Main", "tag": "MainCamera", "position": [0, 0, 10], "components": [{"type": "Camera"}]},
    {"name": "Dolly", "components": [{"type": "Camera_zoom"}]},
    {"name": "Target", "position": [10, 0, 0]},
    {"name": "Watcher", "components": [{"type": "Cam", "cam": "Target"}]},
    {"name": "Creeper", "rotation": [0, 90, 0], "components": [{"type": "Camera_test_move"}]},
    {"name": "Flyer", "components": [{"type": "FlyThrough"}]}]})";

class FreeCameraTest : public test::WorldTest {
  protected:
    void start() {
        content_.scene("free", free_scene);
        make_world({.screen_width = 1000, .screen_height = 500});
        load("free");
        step();
    }
    float main_z() { return object("Main").transform().position().z; }
};

TEST_F(FreeCameraTest, TheDollyMovesTheMainCameraOnlyByChangesOfTheFingerDistance) {
    start();
    world().input().inject_touch(0, TouchPhase::began, {100, 200});
    world().input().inject_touch(1, TouchPhase::began, {400, 200});
    step();
    EXPECT_FLOAT_EQ(main_z(), 13) << "the first pass counts the whole 300 pixels";
    step(3);
    EXPECT_FLOAT_EQ(main_z(), 13) << "a steady hold";
    world().input().inject_touch(1, TouchPhase::moved, {200, 200});
    step();
    EXPECT_FLOAT_EQ(main_z(), 11);
}

TEST_F(FreeCameraTest, TheFlyThroughCannotPitchBeyondStraightUpOrDown) {
    start();
    for (float axis : {50.0f, -50.0f}) {
        world().input().set_axis("Mouse Y", axis);
        step(5);
        EXPECT_FLOAT_EQ(at<KORVA::FlyThrough>("Flyer").rotationY, axis > 0 ? 90 : -90);
    }
}

TEST_F(FreeCameraTest, TheFlyThroughEasesTowardWhereTheAxesMoveIt) {
    start();
    world().input().set_axis("Vertical", 1);
    step(30);
    const engine::Vector3 at = object("Flyer").transform().position();
    EXPECT_GT(at.z, 20) << "about a unit a frame forward";
    EXPECT_LT(at.z, 31);
    EXPECT_NEAR(at.x, 0, 1e-3);
}

TEST_F(FreeCameraTest, TheWatcherLooksAtItsTargetAndTheCreeperMovesWhileAFingerRests) {
    start();
    const engine::Vector3 look = object("Watcher").transform().forward();
    EXPECT_NEAR(look.x, 1, 1e-4);

    world().input().inject_touch(0, TouchPhase::began, {500, 300});
    step();
    const float x0 = object("Creeper").transform().position().x;
    world().input().inject_touch(0, TouchPhase::stationary, {500, 300});
    step(5);
    EXPECT_NEAR(object("Creeper").transform().position().x - x0, 5 * 4, 1e-3)
        << "100 per second along its forward";
}

// --- the player's path -----------------------------------------------------------------------------

TEST(PinchFlight, TwoFingersZoomTheOutsideCameraInToItsLimitAndOutAgain) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "pinch_zoom.json", 175,
                                         "player_Helicopter/main_Camera.field_of_view,Flir_script.inThird");
    ASSERT_FALSE(t.rows.empty());
    const std::string fov = "player_Helicopter/main_Camera.field_of_view";
    EXPECT_EQ(t.number(1, fov), 60);
    const std::size_t in = test::first_row(t, fov, "15");
    ASSERT_LT(in, t.rows.size()) << "spreading reaches the near limit";
    for (std::size_t r = in; r < in + 10 && r < t.rows.size(); ++r)
        EXPECT_GE(t.number(r, fov), 15) << "and stays there";
    const std::size_t out = test::first_row(t, fov, "90", in);
    ASSERT_LT(out, t.rows.size()) << "closing reaches the far limit after it";
    EXPECT_EQ(t.number(t.rows.size() - 1, fov), 90);
    for (std::size_t r = 0; r < t.rows.size(); ++r) EXPECT_EQ(t.number(r, "Flir_script.inThird"), 1);
}

}  // namespace
