// The gunner seat and the sensor-change button: the 0.05 s pulse (overlapping presses, a pause, the
// screen-width sizes, when the button hides), the seat toggle with the chinook's ramp giving up the
// seat and its gun models, the camera and gun points that follow the seat or the sensor camera, and the
// player's path through `heli run`: the seat taken and given up again in the sensor view.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "commands.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/gear.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/combat/gunner_seat.h"
#include "game/frontend/pause.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::GUI_flir_change;
using KORVA::GUI_gunner_change;

// Anchored at the top-left corner; on a 1080-pixel-high screen the 80-pixel button covers
// x 100..180, y 880..960.
constexpr const char* buttons_scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Gunner_button", "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
             "anchored_position": [300, 40], "size_delta": [80, 80]},
            {"type": "Image", "enabled": false},
            {"type": "Button", "on_click": [{"method": "ChangePilot"}]},
            {"type": "GUI_gunner_change", "pilot_change_tex": "seat_button"}]}]},
    {"name": "Flir_change", "position": [0, 1, 0], "components": [
        {"type": "ScreenTexture", "pixel_inset": [100, -200, 10, 10]},
        {"type": "GUI_flir_change", "tex": "sensor_button"}]},
    {"name": "Minigun"}, {"name": "M249"},
    {"name": "Guns", "components": [{"type": "Chinook_gun_switch", "Minigun_GO": "Minigun", "M249_GO": "M249"}]}]})";

// Fixture for the sensor-change button, the seat button and the chinook's gun models in one scene.
// The members are looked up again in each start(), because they belong to the world it has just
// built.
class GunnerButtonsTest : public test::WorldTest {
  protected:
    void start(int screen_width = 1920) {
        content_.scene("buttons", buttons_scene);
        make_world({.screen_width = screen_width});
        load("buttons");
        // Set before the step, so the first frame already runs in the sensor view and the buttons
        // are shown unless a test changes a condition afterwards.
        Flir_script::inFlir = true;
        step();
        seat_ = world().find("Canvas/Gunner_button");
        sensor_ = world().find("Flir_change")->get_component<engine::ScreenTexture>();
        minigun_ = world().find_any("Minigun");
        m249_ = world().find_any("M249");
    }
    // A press on the sensor-change button, its frame stepped; the release follows in the next frame.
    void press_sensor_change() {
        // (140, 920) is the middle of the 80-pixel button. The release is only queued here, so a
        // caller must step at least once before the touch is really over.
        world().input().inject_touch(0, engine::TouchPhase::began, {140, 920});
        step();
        world().input().inject_touch(0, engine::TouchPhase::ended, {140, 920});
    }
    // The scene starts with this image disabled, so a true result means the script has turned it
    // on.
    bool seat_shown() const { return seat_->get_component<engine::Image>()->enabled(); }
    // Goes through the button's on_click list, so the ChangePilot entry in the scene is tested
    // along with the script.
    void press_seat() { seat_->get_component<engine::Button>()->click(); }

    engine::Ref<engine::GameObject> seat_, minigun_, m249_;
    engine::ScreenTexture* sensor_ = nullptr;
};

TEST_F(GunnerButtonsTest, TheSensorChangeButtonIsSizedByTheScreenWidthAndKeepsItsOffsets) {
    struct Case {
        int width;
        float side;
    };
    // The two widths sit on either side of the limit: 2000 still gives the small button and 2001
    // the double one. The 10 x 10 size in the scene is replaced in both cases, while the offsets
    // 100 and -200 stay.
    for (const Case& c : {Case{2000, 80}, Case{2001, 160}}) {
        SCOPED_TRACE(c.width);
        start(c.width);
        EXPECT_EQ(sensor_->pixel_inset.x, 100);
        EXPECT_EQ(sensor_->pixel_inset.y, -200);
        EXPECT_EQ(sensor_->pixel_inset.width, c.side);
        EXPECT_EQ(sensor_->pixel_inset.height, c.side);
        EXPECT_EQ(sensor_->texture.name(), "sensor_button");
        EXPECT_TRUE(sensor_->enabled());
    }
}

// Frames are 0.04 s: a pulse set in one frame is still up in the next and gone in the one after.
TEST_F(GunnerButtonsTest, APressGivesAPulseOf50MillisecondsFromTheFirstPress) {
    start();
    press_sensor_change();
    EXPECT_TRUE(GUI_flir_change::click);
    // One frame is 0.04 s, short of the 0.05 s pulse; the next frame, at 0.08 s, is past it.
    step();
    EXPECT_TRUE(GUI_flir_change::click);
    press_sensor_change();  // 0.04 s after the first: its own end comes later
    // The second press falls in the frame in which the first one's end is due, and that end wins.
    // A press does not extend a pulse that is already running.
    EXPECT_FALSE(GUI_flir_change::click) << "the first press's end clears the pulse";
    // Long enough for the second press's own end to pass too, which must leave the flag down.
    step(3);
    EXPECT_FALSE(GUI_flir_change::click);
}

TEST_F(GunnerButtonsTest, WhilePausedTheButtonStaysUpAndThePulseWaitsForPlay) {
    start();
    KORVA::Pause_script::pauseValue = true;
    // The pause flag and the time scale are separate values. The flag alone would not stop the
    // pulse's clock, so both are set here and both are put back below.
    engine::Time::set_time_scale(0);
    step();
    EXPECT_TRUE(sensor_->enabled());
    press_sensor_change();
    // 0.4 s of frames, eight times the pulse, but no game time passes, so its end does not come.
    step(10);
    EXPECT_TRUE(GUI_flir_change::click);
    KORVA::Pause_script::pauseValue = false;
    engine::Time::set_time_scale(1);
    // The 0.05 s only start to run now: 0.04 s after this step, 0.08 s after the next.
    step();
    EXPECT_TRUE(GUI_flir_change::click);
    step();
    EXPECT_FALSE(GUI_flir_change::click);
}

TEST_F(GunnerButtonsTest, TheSensorChangeButtonHidesAndIgnoresPressesOutsideItsConditions) {
    struct Case {
        const char* name;
        bool flir, ramp_down, crashed;
    };
    // Each row breaks exactly one of the three conditions, so each is shown to be enough by itself
    // to hide the button.
    const Case cases[] = {
        {"outside the sensor view", false, true, false},
        {"ramp up", true, false, false},
        {"crashed", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Changed after start(), whose frame ran with the button available. The press arrives in
        // the same frame that hides the button, and it must already be ignored.
        Flir_script::inFlir = c.flir;
        KORVA::gate::gearIsOn = c.ramp_down;
        KORVA::helicopter_script::crashedHelicopter = c.crashed;
        press_sensor_change();
        EXPECT_FALSE(sensor_->enabled());
        EXPECT_FALSE(GUI_flir_change::click);
        // Puts the static flags back for the next case; inFlir needs no reset, because start()
        // sets it.
        KORVA::gate::gearIsOn = true;
        KORVA::helicopter_script::crashedHelicopter = false;
    }
}

TEST_F(GunnerButtonsTest, TheSeatButtonShowsOnlyInTheSensorViewOfARunningUncrashedGame) {
    struct Case {
        const char* name;
        bool paused, flir, crashed, shown;
    };
    // The first row meets every condition, and each later row breaks one.
    const Case cases[] = {
        {"sensor view", false, true, false, true},
        {"paused", true, true, false, false},
        {"other view", false, false, false, false},
        {"crashed", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        EXPECT_EQ(seat_->get_component<engine::Image>()->sprite.name(), "seat_button");
        KORVA::Pause_script::pauseValue = c.paused;
        Flir_script::inFlir = c.flir;
        KORVA::helicopter_script::crashedHelicopter = c.crashed;
        step();
        EXPECT_EQ(seat_shown(), c.shown);
        KORVA::Pause_script::pauseValue = false;
        KORVA::helicopter_script::crashedHelicopter = false;
    }
}

TEST_F(GunnerButtonsTest, TheSeatTogglesAndSwitchesTheChinookGunModelsInAnyView) {
    start();
    // The state before any press: the pilot's seat goes with the Minigun, the gunner's with the
    // M249.
    EXPECT_TRUE(minigun_->active_self());
    EXPECT_FALSE(m249_->active_self());
    press_seat();
    step();
    EXPECT_TRUE(GUI_gunner_change::click);
    // Leaves the sensor view before the models are checked, so a switch tied to the view would
    // fail here.
    Flir_script::inFlir = false;  // the models follow the seat, not the view
    step();
    EXPECT_FALSE(minigun_->active_self());
    EXPECT_TRUE(m249_->active_self());
    press_seat();
    step();
    EXPECT_FALSE(GUI_gunner_change::click);
    EXPECT_TRUE(minigun_->active_self());
    EXPECT_FALSE(m249_->active_self());
}

TEST_F(GunnerButtonsTest, RaisingTheChinookRampGivesUpTheSeatInTheSensorViewOnly) {
    struct Case {
        const char* name;
        bool chinook, flir, paused, kept;
    };
    // Only the first row gives up the seat. Each other row changes one of its conditions, and the
    // seat is kept.
    const Case cases[] = {
        {"chinook, sensor view", true, true, false, false},
        {"chinook, other view", true, false, false, true},
        {"chinook, paused", true, true, true, true},
        {"another aircraft", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        KORVA::MouseLook::chinook = c.chinook;
        // Sets the seat directly instead of pressing the button, so the rows outside the sensor
        // view can start with it taken.
        GUI_gunner_change::click = true;
        Flir_script::inFlir = c.flir;
        KORVA::Pause_script::pauseValue = c.paused;
        KORVA::gate::gearIsOn = false;
        step();
        EXPECT_EQ(GUI_gunner_change::click, c.kept);
        // With the ramp up the chinook never shows the button, so of these rows only the other
        // aircraft does.
        EXPECT_EQ(seat_shown(), !c.chinook && c.flir && !c.paused);
        // Lowering the ramp again shows the button without selecting the seat.
        KORVA::Pause_script::pauseValue = false;
        Flir_script::inFlir = true;
        KORVA::gate::gearIsOn = true;
        // The button returns in every row, but the seat stays as the raised ramp left it: given up
        // in the first row, still taken in the others.
        step();
        EXPECT_TRUE(seat_shown());
        EXPECT_EQ(GUI_gunner_change::click, c.kept);
    }
}

// --- points that follow ----------------------------------------------------------------------------

class GunPointsTest : public test::WorldTest {
  protected:
    // Runs no frame, so a test can check where the points are placed by loading alone. With the
    // aircraft at (10, 20, 30) turned 90 degrees, the left gun point is at (11, 20.2, 31.5) and
    // the right one at (11, 20.2, 28.5).
    void start() {
        content_.scene("points", R"({"objects": [
            {"name": "player_Helicopter", "position": [10, 20, 30], "rotation": [0, 90, 0], "children": [
                {"name": "minigunPointL", "position": [-1.5, 0.2, 1]},
                {"name": "minigunPointR", "position": [1.5, 0.2, 1]}]},
            {"name": "Flir_camera", "rotation": [10, 40, 0]},
            {"name": "door_origin"}, {"name": "gun_origin"},
            {"name": "Door_camera", "components": [{"type": "Minigun_camera_script_HH60",
                "origPosition": "door_origin", "minigunPointL": "player_Helicopter/minigunPointL",
                "minigunPointR": "player_Helicopter/minigunPointR"}]},
            {"name": "Gun_point", "components": [{"type": "Apache_spawnPoint_rotation_gun",
                "origPosition": "gun_origin", "helicopter": "player_Helicopter"}]}]})");
        make_world();
        load("points");
        heli_ = world().find("player_Helicopter");
    }
    engine::Vector3 at(const char* name) { return world().find(name)->transform().position(); }
    static void expect_near(engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    engine::GameObject* heli_ = nullptr;
};

// The origin object is checked along with the camera each time, since both must be moved to the
// chosen gun point.
TEST_F(GunPointsTest, TheDoorCameraTakesTheLeftPointOrTheRightOneForTheGunnerSeat) {
    start();  // creation alone places it
    expect_near(at("Door_camera"), at("player_Helicopter/minigunPointL"));
    expect_near(at("door_origin"), at("player_Helicopter/minigunPointL"));
    GUI_gunner_change::click = true;
    // Moved in the same frame as the seat change, so a camera that switched sides but kept an old
    // position would fail. The right point is now at (-39, 5.2, 10.5).
    heli_->transform().set_position({-40, 5, 12});
    step();
    expect_near(at("Door_camera"), at("player_Helicopter/minigunPointR"));
    expect_near(at("door_origin"), at("player_Helicopter/minigunPointR"));
    GUI_gunner_change::click = false;
    step();
    expect_near(at("Door_camera"), at("player_Helicopter/minigunPointL"));
}

TEST_F(GunPointsTest, TheGunPointRidesAtAWorldOffsetTurnedLikeTheSensorCamera) {
    start();
    // The offset from the aircraft is (5.05, -2.05, 0) in world axes, while gun_origin takes the
    // aircraft's position itself.
    expect_near(at("Gun_point"), {15.05f, 17.95f, 30});
    expect_near(at("gun_origin"), {10, 20, 30});
    heli_->transform().set_position({-40, 5, 12});
    heli_->transform().set_euler_angles({0, 200, 15});  // the offset ignores the heading
    step();
    // The same offset after the turn: -40 + 5.05, 5 - 2.05 and 12 + 0. An offset turned with the
    // aircraft would land elsewhere.
    expect_near(at("Gun_point"), {-34.95f, 2.95f, 12});
    expect_near(at("gun_origin"), {-40, 5, 12});
    const engine::Quaternion sensor = world().find("Flir_camera")->transform().rotation();
    const engine::Quaternion gun = world().find("Gun_point")->transform().rotation();
    // The rotation comes from the sensor camera, which stayed at its own angles while the aircraft
    // turned and rolled.
    EXPECT_TRUE(engine::Quaternion::approximately(sensor, gun, 1e-5f));
}

}  // namespace

// --- the player's path -----------------------------------------------------------------------------

TEST(GunnerSeatFlight, TheSeatMovesTheDoorSightToTheRightAndBack) {
    const test::Csv t =
        test::fly_flight("Level_9_uh60", "uh60", "gunner_seat.json", 125,
                         "Flir_script.inFlir,GUI_gunner_change.click,Flir_camera.local_position");
    ASSERT_EQ(t.rows.size(), 125u);

    // The door sight sits at the left door until the seat is taken, at the right one while it is,
    // and at the left one again after the second press; all of it in the sensor view.
    const std::size_t sensor = test::first_row(t, "Flir_script.inFlir", "1");
    // Each search starts at the row the previous one found, so the events must happen in this
    // order.
    const std::size_t seat = test::first_row(t, "GUI_gunner_change.click", "1", sensor);
    const std::size_t back = test::first_row(t, "GUI_gunner_change.click", "0", seat);
    // Stops the test if the second press is not found, since the rows around it are read below.
    ASSERT_LT(back, t.rows.size());
    EXPECT_LT(t.number(seat - 1, "Flir_camera.local_position.x"), 0) << "left door first";
    // Read in the very row where the seat is taken: the sight changes sides in the same frame, not
    // one later.
    EXPECT_GT(t.number(seat, "Flir_camera.local_position.x"), 0) << "right door for the gunner seat";
    EXPECT_EQ(t.number(back - 1, "Flir_script.inFlir"), 1);
    EXPECT_LT(t.number(back, "Flir_camera.local_position.x"), 0) << "left door again";
    // Leaving the sensor view afterwards must not bring the seat back, which the last row
    // confirms.
    const std::size_t outside = test::first_row(t, "Flir_script.inFlir", "0", back);
    EXPECT_LT(outside, t.rows.size());
    EXPECT_EQ(t.number(t.rows.size() - 1, "GUI_gunner_change.click"), 0);
}
