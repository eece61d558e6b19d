// The cockpit and sensor looks: where a drag turns the cockpit camera and how far, the double-tap
// re-centre, the HUD look's one-finger rule, the sensor's tilt speed and its per-aircraft and per-seat
// limits, the sensor's re-centre and pause, and the swipe detector's five finger slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/combat/target_lock.h"
#include "game/frontend/pause.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using KORVA::Cockpit_Look;
using KORVA::Flir_script;
using KORVA::MouseLook;

// A 1000 x 1000 screen: the look band is 200 < x < 800, y > 200.
constexpr int kScreen = 1000;

// The sensor camera's position of (1, 2, 3) is the place the re-centre test expects it to return
// to, and its field of view of 4 enters the expected turn speeds. A swipe needs 50 pixels along
// its direction and may stray 40 across it.
constexpr const char* look_scene = R"({"objects": [
    {"name": "Cockpit_camera", "components": [{"type": "Cockpit_Look"}]},
    {"name": "HUD", "components": [{"type": "Cockpit_Look_HUD"}]},
    {"name": "Flir_camera", "position": [1, 2, 3], "components": [
        {"type": "Camera", "field_of_view": 4}, {"type": "Animation"}, {"type": "MouseLook"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Swipes", "components": [{"type": "Text"},
            {"type": "Cockpit_PAN", "swipeLength": 50, "swipeVariance": 40}]}]}]})";

class LookTest : public test::WorldTest {
  protected:
    // A fresh level in the outside view, level and unlocked, after its first frame.
    void start(const std::string& vehicle = "apache") {
        // The outside view is set before loading, so that the first frame turns none of the looks.
        view(false, false);
        // This is a device lying flat, with no tilt on x or y to turn the sensor.
        KORVA::helicopter_script::accelerator = {0, 0, -1};
        KORVA::target_helfires::locked = false;
        content_.scene("look", look_scene);
        make_world({.screen_width = kScreen, .screen_height = kScreen});
        // The aircraft's name has to be stored before the level loads, because the sensor takes
        // its gun flag and limits from it when it starts.
        engine::Prefs::set_string("vehicle", vehicle);
        load("look");
        step();
    }
    // Only queues the touch and runs no frame, so several fingers can go down in the same frame.
    void touch(int finger, TouchPhase phase, Vector2 at) { world().input().inject_touch(finger, phase, at); }
    // One finger pressed at `from`, dragged to `to`, lifted.
    void drag(Vector2 from, Vector2 to) {
        touch(0, TouchPhase::began, from);
        step();
        touch(0, TouchPhase::moved, to);
        step();
        touch(0, TouchPhase::ended, to);
        step();
    }
    void tap(Vector2 at) {
        touch(0, TouchPhase::began, at);
        step();
        touch(0, TouchPhase::ended, at);
        step();
    }
    Cockpit_Look& cockpit() { return at<Cockpit_Look>("Cockpit_camera"); }
    KORVA::Cockpit_Look_HUD& hud() { return at<KORVA::Cockpit_Look_HUD>("HUD"); }
    MouseLook& sensor() { return at<MouseLook>("Flir_camera"); }
    // The outside view is what remains when neither of the other two is chosen. The flags are
    // static, so this works before a world exists.
    static void view(bool cockpit_view, bool sensor_view) {
        Flir_script::inThird = !cockpit_view && !sensor_view;
        Flir_script::inCockpit = cockpit_view;
        Flir_script::inFlir = sensor_view;
    }
};

TEST_F(LookTest, ADragTurnsTheCockpitLookOnlyInsideTheLookBand) {
    struct Case {
        const char* what;
        Vector2 from, to;
        // The first row moves 50 pixels across and 30 up, giving 5 and 3 degrees. The limit rows
        // move 700 pixels, which would be 70 degrees and is cut to 60. The band's edge does not
        // belong to it, so a drag ending exactly at x 200 turns nothing.
        float x, y;
    } cases[] = {
        {"in the band: a tenth of a degree per pixel", {500, 500}, {550, 530}, 5, 3},
        {"left fifth", {100, 500}, {150, 500}, 0, 0},
        {"on the left fifth's edge", {150, 500}, {200, 500}, 0, 0},
        {"right fifth", {820, 500}, {870, 500}, 0, 0},
        {"bottom fifth", {500, 100}, {550, 150}, 0, 0},
        {"pitch stops at the upper limit", {500, 250}, {500, 950}, 0, 60},
        {"pitch stops at the lower limit", {500, 950}, {500, 250}, 0, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new component, as the look's angles add up from drag to drag.
        start();
        view(true, false);
        drag(c.from, c.to);
        EXPECT_FLOAT_EQ(cockpit().x, c.x);
        EXPECT_FLOAT_EQ(cockpit().y, c.y);
        // The yaw stands on the left of the product, so the pitch turns about the already yawed
        // axis and the view gets no roll. Pitch turns about left, which makes a positive y look
        // up.
        const engine::Quaternion expected = engine::Quaternion::angle_axis(c.x, Vector3::up()) *
                                            engine::Quaternion::angle_axis(c.y, Vector3::left());
        EXPECT_TRUE(engine::Quaternion::approximately(object("Cockpit_camera").transform().local_rotation(),
                                                      expected, 1e-5f));
    }
}

TEST_F(LookTest, TheCockpitLookTurnsOnlyInTheCockpitAndSensorViewsAndNotWhilePaused) {
    struct Case {
        bool cockpit, sensor, paused;
        float x;
    } cases[] = {
        {true, false, false, 5}, {false, true, false, 5}, {false, false, false, 0}, {true, false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cockpit << c.sensor << c.paused);
        start();
        view(c.cockpit, c.sensor);
        KORVA::Pause_script::pauseValue = c.paused;
        drag({500, 500}, {550, 500});
        EXPECT_FLOAT_EQ(cockpit().x, c.x);
        // The flag is static. Cleared here, it does not leave the next case's first frame paused.
        KORVA::Pause_script::pauseValue = false;
    }
}

TEST_F(LookTest, WithTwoFingersOnlyTheSecondOneTurnsTheLookOncePerTouchInTheRightFifth) {
    struct Case {
        Vector2 first;
        float x;
    } cases[] = {{{100, 500}, 3}, {{900, 500}, 6}};
    // The second finger moves 30 pixels, which is 3 degrees, and this turn is applied once for
    // each finger in the right fifth. With the first finger at x 100 only the second one counts,
    // giving 3; at x 900 both count, giving 6. The first finger itself never moves.
    for (const Case& c : cases) {
        start();
        view(true, false);
        touch(0, TouchPhase::began, c.first);
        touch(1, TouchPhase::began, {850, 500});
        step();
        touch(1, TouchPhase::moved, {880, 500});
        step();
        EXPECT_FLOAT_EQ(cockpit().x, c.x) << "first finger at x " << c.first.x;
    }
}

// The re-centre depends on two presses in the band, not on the view or on pausing, unlike the
// drag: the second case runs paused in the outside view and still has to work.
TEST_F(LookTest, TwoPressesInTheBandWithinHalfASecondReCentreTheCockpitLook) {
    struct Case {
        const char* what;
        Vector2 second;
        int frames_between;
        bool paused, outside;
        bool recentred;
    } cases[] = {
        {"quick double tap", {400, 400}, 2, false, false, true},
        {"while paused, outside view", {400, 400}, 2, true, true, true},
        {"just inside the window", {400, 400}, 10, false, false, true},
        {"too slow", {400, 400}, 14, false, false, false},
        {"second press off the band", {100, 400}, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        view(true, false);
        drag({500, 500}, {550, 520});  // one press: the window opens
        step(14);                      // and closes again
        // The look must really be turned away first, or a re-centre would leave nothing to see.
        ASSERT_FLOAT_EQ(cockpit().x, 5);
        view(!c.outside, false);
        KORVA::Pause_script::pauseValue = c.paused;
        tap({500, 500});
        // The first tap already takes two frames, so they are taken off here. The two presses then
        // lie exactly frames_between frames apart.
        step(c.frames_between - 2);
        tap(c.second);
        step();
        // The drag left both angles away from 0, at 5 and 2, so both have to be back for the case
        // to count as re-centred.
        EXPECT_EQ(cockpit().x == 0 && cockpit().y == 0, c.recentred);
        KORVA::Pause_script::pauseValue = false;
    }
}

TEST_F(LookTest, AThirdPressInTheSameWindowReCentresAgain) {
    start();
    view(true, false);
    tap({500, 500});
    tap({500, 500});
    step();
    // The request flag must be down again before the third press, otherwise the check at the end
    // could pass because of the earlier request.
    ASSERT_FALSE(Cockpit_Look::vycentrovat) << "served";
    // Set by hand to give the third press something to undo, as the second one has already brought
    // the look to 0.
    cockpit().x = 7;
    tap({500, 500});
    EXPECT_FLOAT_EQ(cockpit().x, 0);
}

TEST_F(LookTest, TheHudLookFollowsOneFingerInTheCockpitViewOnly) {
    start();
    view(false, true);
    drag({500, 500}, {550, 500});
    EXPECT_FLOAT_EQ(hud().x, 0) << "not in the sensor view";
    view(true, false);
    touch(0, TouchPhase::began, {500, 500});
    touch(1, TouchPhase::began, {600, 500});
    step();
    touch(0, TouchPhase::moved, {550, 500});
    step();
    EXPECT_FLOAT_EQ(hud().x, 0) << "two fingers";
    // Lifting the second finger gets its own frame before the next move, so that the move is made
    // with one finger only.
    touch(1, TouchPhase::ended, {600, 500});
    step();
    touch(0, TouchPhase::moved, {570, 500});
    step();
    // Only the last move counts: 550 to 570 is 20 pixels, or 2 degrees. The 50 pixels moved with
    // two fingers down are not made up later.
    EXPECT_FLOAT_EQ(hud().x, 2);
    // Raising this flag, without any touch, puts the HUD look back to its centre.
    KORVA::Cockpit_Look_HUD::doKokpitu = true;
    step();
    EXPECT_FLOAT_EQ(hud().x, 0);
}

TEST_F(LookTest, TheSensorLookTakesItsGunFlagAndLimitsFromTheAircraft) {
    struct Case {
        const char* vehicle;
        bool minigun;
        float min_x, max_x, min_y, max_y;
        bool hh60, chinook;
    } cases[] = {
        {"apache", false, -140, 140, -60, 60, false, false},
        {"comanche", false, -140, 140, -60, 60, false, false},
        {"v22", false, -360, 360, -80, -10, false, false},
        {"ka50", true, -140, 140, -60, 60, false, false},
        {"uh60", true, -130, -50, -60, 60, false, false},
        {"oh6", false, -130, -50, -40, 10, false, false},
        {"stealthhawk", true, -135, -45, -40, 10, false, false},
        {"uh1", true, -135, -35, -60, 60, false, false},
        {"ch53", true, 30, 120, -60, 60, false, false},
        {"pavehawk", false, -135, -35, -60, 60, true, false},
        {"chinook", false, -135, -35, -60, 60, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        start(c.vehicle);
        // The sensor is fetched again after every start(), since the world that owned the previous
        // one has been replaced.
        const MouseLook& s = sensor();
        EXPECT_EQ(s.minigun, c.minigun);
        EXPECT_EQ(s.minimumX, c.min_x);
        EXPECT_EQ(s.maximumX, c.max_x);
        EXPECT_EQ(s.minimumY, c.min_y);
        EXPECT_EQ(s.maximumY, c.max_y);
        // These two flags are static, unlike the limits. The chinook row right after the pavehawk
        // therefore also checks that the pavehawk's flag was taken down again.
        EXPECT_EQ(MouseLook::hh60, c.hh60);
        EXPECT_EQ(MouseLook::chinook, c.chinook);
    }
}

TEST_F(LookTest, TheSeatSetsThePavehawkAndChinookYawLimits) {
    start("chinook");
    MouseLook& s = sensor();
    s.apply_seat_limits(true);
    EXPECT_EQ(s.minimumX, 110);
    EXPECT_EQ(s.maximumX, 240);
    EXPECT_EQ(s.minimumY, -20);
    // Going back restores the chinook's yaw range from loading, but not its lower pitch limit,
    // which was -60 then and stays at -20.
    s.apply_seat_limits(false);
    EXPECT_EQ(s.minimumX, -135);
    EXPECT_EQ(s.maximumX, -35);
    EXPECT_EQ(s.minimumY, -20) << "the gunner seat's pitch limit stays";

    start("pavehawk");
    MouseLook& p = sensor();
    p.apply_seat_limits(true);
    EXPECT_EQ(p.minimumX, 0);
    EXPECT_EQ(p.maximumX, 160);
    // For the pavehawk this is not the range it had on loading: -165 to -5 replaces the -135 to
    // -35 of the table above. Calling this with false is therefore not a plain undo.
    p.apply_seat_limits(false);
    EXPECT_EQ(p.minimumX, -165);
    EXPECT_EQ(p.maximumX, -5);
}

// The yaw step per frame is tilt x field of view / k. For the apache that is 0.5 x 4 / 12, about
// 0.167, and a lock lowers k to 10 and raises the step to 0.2. The ka50, which has the gun flag,
// uses 10 without a lock. For the uh60 a yaw of 0.2 is cut to -50, and for the ch53 it is raised
// to 30.
TEST_F(LookTest, TheSensorTurnsWithTheTiltByFovOverKWithinItsLimits) {
    struct Case {
        const char* vehicle;
        bool locked;
        float fov;
        float yaw;  // after one frame at a.x = 0.5
    } cases[] = {
        {"apache", false, 4, 0.5f * 4 / 12},
        {"apache", false, 20, 0.5f * 20 / 12},
        {"apache", true, 4, 0.5f * 4 / 10},
        {"ka50", false, 4, 0.5f * 4 / 10},
        {"uh60", false, 4, -50},  // yaw 0 lies outside -130..-50
        {"ch53", false, 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.vehicle << " locked " << c.locked << " fov " << c.fov);
        start(c.vehicle);
        at<engine::Camera>("Flir_camera").set_field_of_view(c.fov);
        KORVA::target_helfires::locked = c.locked;
        // View and tilt are set only after start(), so exactly one frame turns the sensor.
        view(false, true);
        KORVA::helicopter_script::accelerator = {0.5f, 0, -1};
        step();
        EXPECT_NEAR(MouseLook::rotationX, c.yaw, 1e-4f);
        EXPECT_NEAR(MouseLook::rotationY, 0, 1e-4f) << "a.y is 0";
    }
}

// A larger k means a slower turn, so 20 is half the speed of 10. The wide field doubles k in the
// locked row, while the unlocked gun row stays at 10 although it is wide.
TEST_F(LookTest, TheWideFieldHalvesAndALockChangesTheSensorConstant) {
    struct Case {
        bool locked, wide, minigun;
        float k;
    } cases[] = {
        {true, true, false, 20}, {true, false, true, 10}, {false, true, true, 10}, {false, false, false, 12}};
    for (const Case& c : cases) EXPECT_EQ(KORVA::sensor_look_k(c.locked, c.wide, c.minigun), c.k);
}

TEST_F(LookTest, WhilePausedTheSensorShowsItsBaseRotationAndARequestReCentresIt) {
    start("apache");
    view(false, true);
    KORVA::helicopter_script::accelerator = {3, -3, -1};
    step(3);
    ASSERT_GT(MouseLook::rotationX, 0);
    // Kept to show that pausing changes only the rotation on display: the camera goes to identity
    // while the stored yaw survives.
    const float yaw = MouseLook::rotationX;
    KORVA::Pause_script::pauseValue = true;
    step();
    EXPECT_TRUE(engine::Quaternion::approximately(object("Flir_camera").transform().local_rotation(),
                                                  engine::Quaternion::identity()));
    EXPECT_EQ(MouseLook::rotationX, yaw);
    KORVA::Pause_script::pauseValue = false;

    view(false, false);
    // Moved away from its place in the scene, so that the return to (1, 2, 3) can be seen.
    object("Flir_camera").transform().set_position({9, 9, 9});
    // The request is served in the outside view as well, and the flag is taken down once that is
    // done.
    MouseLook::calibrateFlir = true;
    step();
    EXPECT_FALSE(MouseLook::calibrateFlir);
    EXPECT_EQ(MouseLook::rotationX, 0);
    EXPECT_EQ(MouseLook::rotationY, 0);
    const Vector3 at = object("Flir_camera").transform().position();
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(at.y, 2);
    EXPECT_EQ(at.z, 3);
}

TEST_F(LookTest, ASwipeShowsItsDirectionAndFingersWithoutASlotAreIgnored) {
    struct Case {
        int finger;
        float to_x;
        const char* text;
    } cases[] = {{0, 600, "swipe right  "}, {4, 400, "swipe left  "}, {5, 600, ""}, {9, 400, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finger);
        start();
        touch(c.finger, TouchPhase::began, {500, 500});
        step();
        touch(c.finger, TouchPhase::moved, {c.to_x, 500});
        step();
        EXPECT_EQ(at<engine::Text>("Swipes").text, c.text);
        // An empty expected text marks a finger without a slot, and then no touch may be recorded
        // as active, which reads -1.
        EXPECT_EQ(at<KORVA::Cockpit_PAN>("Swipes").activeTouch, c.text[0] ? c.finger : -1);
    }
}

// On the pad in the uh60: a drag in the cockpit view turns the cockpit camera and a double tap
// re-centres it; in the sensor view a left tilt turns the sensor until its yaw limit of -130.
TEST(LookPathTest, ADragTurnsTheCockpitCameraAndTheTiltTurnsTheSensorWithinItsLimits) {
    const test::Csv t = test::fly_flight(
        "Level_9_uh60", "uh60", "look_around.json", 320,
        "Flir_script.inCockpit,Flir_script.inFlir,Cockpit_camera.rotation,MouseLook.rotationX");
    ASSERT_EQ(t.rows.size(), 320u);
    // Yaw about the vertical, in (-180, 180].
    auto yaw = [&](std::size_t r) {
        const double y = t.number(r, "Cockpit_camera.rotation.y");
        return y > 180 ? y - 360 : y;
    };

    const std::size_t in_cockpit = test::first_row(t, "Flir_script.inCockpit", "1");
    ASSERT_LT(in_cockpit, t.rows.size());
    EXPECT_NEAR(yaw(in_cockpit), 0, 0.01) << "the view change starts the look centred";
    // Each search starts at the row where the one before ended, so the events must happen in this
    // order: in the cockpit, turned by at least 10 degrees, then centred again.
    std::size_t turned = in_cockpit;
    while (turned < t.rows.size() && yaw(turned) < 10) ++turned;
    ASSERT_LT(turned, t.rows.size()) << "the drag turns the cockpit camera";
    std::size_t centred = turned;
    while (centred < t.rows.size() && std::fabs(yaw(centred)) > 0.01) ++centred;
    ASSERT_LT(centred, t.rows.size());
    // A change of view also centres the look, so the cockpit view must still be on for the double
    // tap to be the cause.
    EXPECT_EQ(t.cell(centred, "Flir_script.inCockpit"), "1") << "the double tap re-centres it in the view";

    const std::size_t in_sensor = test::first_row(t, "Flir_script.inFlir", "1", centred);
    ASSERT_LT(in_sensor, t.rows.size());
    // Starts above the allowed range of -130 to -50, so the first sensor row always replaces it.
    double lowest = 0;
    for (std::size_t r = in_sensor; r < t.rows.size(); ++r) {
        const double x = t.number(r, "MouseLook.rotationX");
        EXPECT_GE(x, -130) << "row " << r;
        EXPECT_LE(x, -50) << "row " << r;
        lowest = std::min(lowest, x);
    }
    // Exact equality works because the limit itself is stored when the yaw is cut off.
    EXPECT_EQ(lowest, -130) << "the tilt turns the sensor to its limit";
    // The tilt sets a turning speed and not an angle, so with the device level the yaw keeps its
    // last value instead of returning.
    EXPECT_EQ(t.number(t.rows.size() - 1, "MouseLook.rotationX"), -130) << "level again, it stays";
}

}  // namespace
