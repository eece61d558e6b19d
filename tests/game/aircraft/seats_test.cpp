// Seat switches and door-gun cameras: the seat button's pulse and when its image shows, the cockpit
// camera moving once per press between the pilot's and the gunner's point (only in the cockpit view),
// the chinook's sensor camera on the sensor-change pulse, the door-gun rig on the aircraft, and the
// timed show and removal, including an object with nothing to show.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/seats.h"
#include "game/aircraft/views.h"
#include "game/combat/gunner_seat.h"
#include "game/frontend/pause.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using engine::Vector3;
using KORVA::Flir_script;
using KORVA::GUI_pilot_change;

constexpr const char* seats_scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Seat_button", "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
             "anchored_position": [300, 40], "size_delta": [80, 80]},
            {"type": "Image", "enabled": false},
            {"type": "Button", "on_click": [{"method": "ChangePilot"}]},
            {"type": "GUI_pilot_change", "pilot_change_tex": "seat_button"}]}]},
    {"name": "Heli", "position": [5, 6, 7], "children": [
        {"name": "Pilot_mark"},
        {"name": "Gunner_point", "position": [0, -0.3, 1.4]},
        {"name": "Cockpit", "position": [0, 0.5, 1], "components": [
            {"type": "Apache_cockpitCam", "origPosition": "Heli/Pilot_mark", "gun_cam_point": "Heli/Gunner_point"}]},
        {"name": "Sensor_mark"},
        {"name": "Ramp_point", "position": [0, 0.2, -7]},
        {"name": "Sensor", "position": [0, -1, 3], "components": [
            {"type": "Chinook_changeCam", "origPosition": "Heli/Sensor_mark", "gun_cam_point": "Heli/Ramp_point"}]},
        {"name": "Rig_mark"},
        {"name": "Rig", "position": [1, 2, 3], "components": [
            {"type": "Minigun_camera_script", "origPosition": "Heli/Rig_mark", "helicopter": "Heli"}]}]}]})";

class SeatsTest : public test::WorldTest {
  protected:
    // Builds a new world on each call, so a loop can call it per case and find the cameras at
    // their first points. The cockpit view is switched on after the load and before the first
    // step, so that frame already runs in it.
    void start() {
        content_.scene("seats", seats_scene);
        make_world({});
        load("seats");
        Flir_script::inCockpit = true;
        step();
    }
    // World position: the aircraft stands unrotated at (5, 6, 7), so a child is at that plus its
    // own offset.
    Vector3 pos(const char* path) { return object(path).transform().position(); }
    // Runs the button's on_click list, and so ChangePilot, without going through a touch.
    void press_seat() { object("Canvas/Seat_button").get_component<engine::Button>()->click(); }
    bool seat_shown() { return at<engine::Image>("Canvas/Seat_button").enabled(); }
};

TEST_F(SeatsTest, ThePulseLasts50MillisecondsAndTheMarkStartsAtTheCamera) {
    start();
    // The mark has no offset in the scene and would sit at (5, 6, 7); the camera's offset (0, 0.5,
    // 1) gives (5, 6.5, 8).
    EXPECT_EQ(pos("Heli/Pilot_mark"), Vector3(5, 6.5f, 8)) << "placed at the camera when it is created";
    press_seat();
    EXPECT_TRUE(GUI_pilot_change::click);
    // One frame is 40 ms, still inside the 50 ms pulse; the second makes 80 ms and must find it
    // ended.
    step();
    EXPECT_TRUE(GUI_pilot_change::click);
    step();
    EXPECT_FALSE(GUI_pilot_change::click);
}

TEST_F(SeatsTest, EachPressInTheCockpitViewMovesTheCameraOnceToTheOtherSeat) {
    struct Case {
        int presses;
        Vector3 at;
    };
    // The gunner's point is (5, 6, 7) + (0, -0.3, 1.4) = (5, 5.7, 8.4).
    const Vector3 pilot(5, 6.5f, 8), gunner(5, 5.7f, 8.4f);
    for (const Case& c : {Case{1, gunner}, Case{2, pilot}, Case{3, gunner}}) {
        SCOPED_TRACE(c.presses);
        // A new world per case, so two presses are counted from the pilot's seat and not from
        // where the case before ended.
        start();
        for (int i = 0; i < c.presses; ++i) {
            press_seat();
            step(5);  // 0.2 s between presses
        }
        EXPECT_TRUE(Vector3::approximately(pos("Heli/Cockpit"), c.at, 1e-4f));
        // An odd number of presses leaves the camera at the gunner's point with clicked set, an
        // even number clears it.
        EXPECT_EQ(at<KORVA::Apache_cockpitCam>("Heli/Cockpit").clicked, c.presses % 2 == 1);
    }
}

TEST_F(SeatsTest, APressOutsideTheCockpitViewSetsThePulseButMovesNothing) {
    start();
    Flir_script::inCockpit = false;
    Flir_script::inThird = true;
    press_seat();
    // 120 ms outlasts the pulse, so a reaction on any of its frames would show.
    step(3);
    EXPECT_TRUE(Vector3::approximately(pos("Heli/Cockpit"), {5, 6.5f, 8}, 1e-4f));
    EXPECT_FALSE(at<KORVA::Apache_cockpitCam>("Heli/Cockpit").clicked);
}

TEST_F(SeatsTest, TheSeatButtonShowsOnlyInTheCockpitViewWhilePlayingAndWhole) {
    struct Case {
        const char* name;
        bool cockpit, paused, crashed, shown;
    };
    const Case cases[] = {
        {"cockpit view", true, false, false, true},
        {"outside view", false, false, false, false},
        {"paused", true, true, false, false},
        {"crashed", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        EXPECT_EQ(at<engine::Image>("Canvas/Seat_button").sprite.name(), "seat_button");
        // Each case writes all three flags, so none keeps a value from the case before.
        Flir_script::inCockpit = c.cockpit;
        KORVA::Pause_script::pauseValue = c.paused;
        KORVA::helicopter_script::crashedHelicopter = c.crashed;
        step();
        EXPECT_EQ(seat_shown(), c.shown);
    }
}

TEST_F(SeatsTest, TheSensorCameraMovesOnTheSensorChangePulseInTheSensorViewOnly) {
    start();
    // Set by hand, the pulse stays up until the test clears it, so its length is just the frames
    // stepped in between.
    KORVA::GUI_flir_change::click = true;
    step(2);
    EXPECT_TRUE(Vector3::approximately(pos("Heli/Sensor"), {5, 5, 10}, 1e-4f)) << "not in the sensor view";
    // The pulse is still up from before. The frames ignored outside the sensor view must not have
    // used up the move to the second point.
    Flir_script::inCockpit = false;
    Flir_script::inFlir = true;
    step(2);  // every frame of one pulse moves it to the same point
    KORVA::GUI_flir_change::click = false;
    // The second point is (5, 6, 7) + (0, 0.2, -7) = (5, 6.2, 0).
    EXPECT_TRUE(Vector3::approximately(pos("Heli/Sensor"), {5, 6.2f, 0}, 1e-4f));
    // Frames with the pulse down make the next one a new press, which goes back to (5, 6, 7) + (0,
    // -1, 3) = (5, 5, 10).
    step(5);
    KORVA::GUI_flir_change::click = true;
    step();
    KORVA::GUI_flir_change::click = false;
    EXPECT_TRUE(Vector3::approximately(pos("Heli/Sensor"), {5, 5, 10}, 1e-4f)) << "back at its first point";
}

TEST_F(SeatsTest, TheDoorGunRigSitsExactlyOnTheAircraft) {
    start();
    // The rig's own offset (1, 2, 3) would put it at (6, 8, 10), so this shows that the offset is
    // dropped.
    EXPECT_EQ(pos("Heli/Rig"), Vector3(5, 6, 7));
    object("Heli").transform().set_position({-20, 40, 3});
    step();
    EXPECT_EQ(pos("Heli/Rig"), Vector3(-20, 40, 3));
    EXPECT_EQ(pos("Heli/Rig_mark"), Vector3(-20, 40, 3));
}

// --- the timed show and removal --------------------------------------------------------------------

class ShowDelayTest : public test::WorldTest {
  protected:
    // Loads the note without stepping, so the step counts begin at time 0. Both delays run from
    // there and not one after the other: timeIn 1 with timeOut 3 means removal at 3 s, not 4 s.
    void start(float time_in, float time_out, bool with_child = true, bool detach = false) {
        const std::string child =
            with_child ? R"(, "children": [{"name": "Caption", "active": false}])" : std::string();
        content_.scene("show", R"({"objects": [{"name": "Note", "components": [
            {"type": "Canvas"}, {"type": "RectTransform"}, {"type": "Image", "enabled": false},
            {"type": "TimedObjectDestructor_showDelay", "timeIn": )" +
                                   std::to_string(time_in) + R"(, "timeOut": )" + std::to_string(time_out) +
                                   R"(, "detachChildren": )" + (detach ? "true" : "false") + "}]" + child +
                                   "}]}");
        make_world({});
        load("show");
    }
    // Looked up anew on each call, because the object goes away during the tests; null then means
    // removed.
    engine::GameObject* note() { return world().find_any("Note"); }
};

TEST_F(ShowDelayTest, ShowsAtTimeInAndRemovesAtTimeOut) {
    start(1, 3);
    // 24 frames are 0.96 s and 26 are 1.04 s, one on each side of timeIn.
    step(24);
    EXPECT_FALSE(note()->get_component<engine::Image>()->enabled());
    step(2);
    EXPECT_TRUE(note()->get_component<engine::Image>()->enabled());
    EXPECT_TRUE(world().find_any("Caption")->active_self());
    // 72 frames are 2.88 s and 76 are 3.04 s, one on each side of timeOut.
    step(46);
    EXPECT_TRUE(note() != nullptr) << "still there before 3 s";
    step(4);
    EXPECT_TRUE(note() == nullptr) << "gone by 3 s";
    EXPECT_TRUE(world().find_any("Caption") == nullptr) << "its children go with it";
}

TEST_F(ShowDelayTest, GoneBeforeItIsShownWhenTimeOutComesFirst) {
    engine::LogCapture log;
    start(2, 1);
    step(30);
    EXPECT_TRUE(note() == nullptr);
    // Takes the time from 1.2 s to 2.4 s, past timeIn, so a show still due on the removed object
    // would have its chance to log.
    step(30);
    EXPECT_EQ(log.warnings(), 0u) << log.text();
}

TEST_F(ShowDelayTest, DetachedChildrenStay) {
    start(0.5f, 1, true, true);
    // 1.2 s covers both the show at 0.5 s and the removal at 1 s.
    step(30);
    EXPECT_TRUE(note() == nullptr);
    ASSERT_TRUE(world().find_any("Caption") != nullptr);
    EXPECT_TRUE(world().find_any("Caption")->active_self()) << "shown before it was detached";
}

TEST_F(ShowDelayTest, NothingToSwitchOnIsLoggedOnceAndTheRestGoesOn) {
    engine::LogCapture log;
    start(1, 2, /*with_child=*/false);
    step(30);
    EXPECT_TRUE(note()->get_component<engine::Image>()->enabled()) << "the image still shows";
    EXPECT_EQ(log.count("no child object to switch on", engine::LogLevel::warning), 1u) << log.text();
    // Reaches 2.4 s, past the removal at 2 s; the warning count must not have grown by then.
    step(30);
    EXPECT_TRUE(note() == nullptr) << "and the object is still removed";
    EXPECT_EQ(log.warnings(), 1u) << log.text();
}

// --- the player's path -----------------------------------------------------------------------------

TEST(SeatsFlight, TheSeatButtonMovesTheApacheCockpitCameraToTheGunnerAndBack) {
    // The local position, so the aircraft's own movement does not shift the values compared.
    const std::string z = "player_Helicopter/Cockpit_camera.local_position.z";
    const test::Csv t =
        test::fly_flight("Level_9_apache", "apache", "seats_switch.json", 100,
                         "Flir_script.inCockpit,player_Helicopter/Cockpit_camera.local_position");
    ASSERT_FALSE(t.rows.empty());
    const std::size_t cockpit = test::first_row(t, "Flir_script.inCockpit", "1");
    ASSERT_LT(cockpit, t.rows.size());
    // The comparisons with this value are exact: any change counts as the move, and the return
    // must give the same number again.
    const double pilot = t.number(cockpit, z);
    std::size_t moved = cockpit;
    while (moved < t.rows.size() && t.number(moved, z) == pilot) ++moved;
    ASSERT_LT(moved, t.rows.size()) << "the first press moves the camera";
    EXPECT_GT(t.number(moved, z), pilot) << "forward, to the gunner's seat";
    // Searching from the moved row on keeps the rows before the first press from being taken for
    // the return.
    std::size_t back = moved;
    while (back < t.rows.size() && t.number(back, z) != pilot) ++back;
    ASSERT_LT(back, t.rows.size()) << "the second press brings it back";
    EXPECT_EQ(t.number(t.rows.size() - 1, z), pilot);
}

}  // namespace
