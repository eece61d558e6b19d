// The objective marker: which point the cursor shows by mission, view and steps done, the frozen
// position when there is none, points whose objects are gone, and where and when the marker draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/missions/banners.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::target_waypoint;

// The three views exclude each other; view() turns one of these values into the game's three
// static flags.
enum class View { outside, cockpit, sensor };

// Writes all three flags on every call, so the view of an earlier case never lingers beside the
// new one.
void view(View v) {
    Flir_script::inThird = v == View::outside;
    Flir_script::inCockpit = v == View::cockpit;
    Flir_script::inFlir = v == View::sensor;
}

// The outside camera at the origin, the cockpit camera 10 m behind it, both along +z; five marker
// points ahead, each further right.
const char* const marker_scene = R"({"objects": [
    {"name": "main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Cockpit_camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "P1", "position": [2, 1, 50]}, {"name": "P2", "position": [4, 1, 50]},
    {"name": "P3", "position": [6, 1, 50]}, {"name": "P4", "position": [8, 1, 50]},
    {"name": "P5", "position": [10, 1, 50]},
    {"name": "player_Helicopter", "components": [{"type": "target_waypoint", "target": "P1", "target2": "P2",
        "target3": "P3", "target4": "P4", "target5": "P5", "aTexture": "green", "bTexture": "red",
        "cTexture": "yellow", "CockpitCamera": "Cockpit_camera"}]}]})";

// A sentinel the tests write into screenPos. The points lie ahead of both cameras, to the right
// and above, so none of them projects here; finding it unchanged after a frame means the marker
// projected nothing.
constexpr engine::Vector3 frozen{-7, -7, -7};

// Holds the marker scene and the helpers around it. SetUp() only registers the scene and makes the
// world; the level runs after start(), so a test can set the static mission and view first.
class ObjectiveMarkerTest : public test::WorldTest {
  protected:
    // The table test also calls this by hand to get a new world for each case. The fixed screen
    // size matters: the expected GUI positions are worked out from a height of 1080.
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("marker", marker_scene);
        make_world({.screen_width = 1920, .screen_height = 1080});
    }
    // Loads the level and runs one frame, so the components have had their first frame before a
    // test changes them.
    void start() {
        load("marker");
        step();
    }
    target_waypoint& marker() { return at<target_waypoint>("player_Helicopter"); }
    // The expected position comes from the engine's own camera, so the test checks which point and
    // which camera the marker picks, not the projection maths. Looks the point up by name, so it
    // must still exist.
    engine::Vector3 projected(const std::string& camera, int point) {
        return at<engine::Camera>(camera).world_to_screen_point(
            object("P" + std::to_string(point)).transform().position());
    }
    // Keeps only the draw items that carry a texture, so text drawn in the same frame is not
    // counted as a marker.
    static std::vector<engine::GuiDrawItem> marks() {
        std::vector<engine::GuiDrawItem> out;
        for (const auto& item : engine::Gui::draw_list().items())
            if (item.texture) out.push_back(item);
        return out;
    }
};

// Steps done (as bits, step 1 the lowest) and the cursor.
void cursor(unsigned done, int nr) {
    // Bit k-1 stands for step k: 0b100 calls step_done(3) alone. The cursor is written last, so it
    // holds the case's value whatever the calls before it did.
    for (int k = 1; k <= 5; ++k) {
        if (done & (1u << (k - 1))) target_waypoint::step_done(k);
    }
    target_waypoint::waypoint_nr = nr;
}

TEST_F(ObjectiveMarkerTest, TheCursorChoosesThePointOrFreezesTheMarker) {
    struct Case {
        const char* what;
        int mission;
        unsigned done;
        int nr;
        View v;
        int point;  // 0: frozen
        // Runs once the level is started and the cursor set, two frames before the position is
        // read.
        std::function<void()> before = nullptr;
    };
    auto crash = [] { KORVA::helicopter_script::crashedHelicopter = true; };
    // Gives back an action that looks the point up only when it runs. The table is built before
    // the loop makes each case's world, so an object fetched here would belong to the wrong one.
    auto gone = [this](int point) {
        return [this, point] { engine::destroy(object("P" + std::to_string(point))); };
    };
    auto unset = [this] { marker().target2 = nullptr; };
    auto no_main = [this] { object("main").set_active(false); };
    // The same steps lead to different ends by mission: with steps 1 to 4 done and the cursor at
    // 5, the cockpit view falls back to P1 in mission 1, freezes in mission 6 and goes on to P5 in
    // mission 20.
    const Case cases[] = {
        {"start, outside", 1, 0, 1, View::outside, 1},
        {"start, cockpit", 1, 0, 1, View::cockpit, 1},
        {"mission 9 after step 1", 9, 0b1, 2, View::outside, 2},
        {"mission 9 after step 2, outside", 9, 0b11, 3, View::outside, 0},
        {"mission 9 after step 2, cockpit falls back", 9, 0b11, 3, View::cockpit, 1},
        {"four points after step 4, outside", 1, 0b1111, 5, View::outside, 0},
        {"four points after step 4, cockpit", 1, 0b1111, 5, View::cockpit, 1},
        {"held after step 4, outside", 6, 0b1111, 5, View::outside, 0},
        {"held after step 4, cockpit", 6, 0b1111, 5, View::cockpit, 0},
        {"five points after step 4", 20, 0b1111, 5, View::cockpit, 5},
        {"five points after step 5: held", 20, 0b11111, 1, View::cockpit, 0},
        {"step 3 alone done", 3, 0b100, 4, View::outside, 4},
        {"three points, held, after step 3", 16, 0b111, 4, View::cockpit, 0},
        {"three points, no hold, after step 3", 35, 0b111, 4, View::cockpit, 1},
        {"a step flag without its cursor", 8, 0b1, 3, View::outside, 0},
        {"sensor view", 1, 0, 1, View::sensor, 0},
        {"crashed", 1, 0, 1, View::outside, 0, crash},
        {"mission 39, target destroyed", 39, 0, 1, View::outside, 0, gone(1)},
        {"mission 39, target2 destroyed", 39, 0b1, 2, View::cockpit, 0, gone(2)},
        {"mission 39, the other point destroyed", 39, 0b1, 2, View::cockpit, 2, gone(1)},
        {"any mission, point gone", 8, 0b1, 2, View::outside, 0, gone(2)},
        {"any mission, point not set", 24, 0b1, 2, View::cockpit, 0, unset},
        {"outside without a main camera", 1, 0, 1, View::outside, 0, no_main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world, as some of them destroy points, clear a target or switch
        // the main camera off.
        SetUp();
        target_waypoint::missionNr = c.mission;
        view(c.v);
        start();
        // cursor() can only raise step flags and this loop never lowers them, so it has to follow
        // a fresh start.
        cursor(c.done, c.nr);
        if (c.before) c.before();
        step();  // a destroyed point is gone from the next frame on
        // Written after the previous frame, which may have projected a point already. From here
        // only the next step can change the position.
        marker().screenPos = frozen;
        // Opened just before the measured frame, so the error count covers that frame alone: a
        // missing point or camera must freeze the marker without logging an error.
        engine::LogCapture log;
        step();
        const engine::Vector3 p = marker().screenPos;
        // projected() is called only for a case that expects a point, so a destroyed point is
        // never looked up. The sensor view expects 0 and needs no camera here.
        const engine::Vector3 want =
            c.point ? projected(c.v == View::cockpit ? "Cockpit_camera" : "main", c.point) : frozen;
        EXPECT_NEAR(p.x, want.x, 1e-3f);
        EXPECT_NEAR(p.y, want.y, 1e-3f);
        EXPECT_NEAR(p.z, want.z, 1e-3f);
        EXPECT_EQ(log.errors(), 0u) << log.text();
        // The flag is static, so it is lowered here to keep the crash out of the following cases.
        KORVA::helicopter_script::crashedHelicopter = false;
    }
}

TEST_F(ObjectiveMarkerTest, TheMarkerDrawsInTheHudColourOnlyInTheRightViewsAndPlaces) {
    struct Case {
        const char* what;
        View v;
        bool paused;
        int hud;
        // Screen position with y counted from the bottom and z as the depth in front of the
        // camera.
        engine::Vector3 pos;
        const char* texture;  // nullptr: nothing drawn
        bool complete = false;
        bool failed = false;
    };
    // HUD values 1 and 2 pick green and red, and both 3 and 7 give yellow. A depth of 0 and an x
    // of 0 already count as out of sight.
    const Case cases[] = {
        {"outside, 1080 pixels high", View::outside, false, 1, {500, 300, 5}, "green"},
        {"cockpit, red HUD", View::cockpit, false, 2, {500, 300, 5}, "red"},
        {"cockpit, paused, yellow HUD", View::cockpit, true, 3, {500, 300, 5}, "yellow"},
        {"any other HUD value", View::outside, false, 7, {500, 300, 5}, "yellow"},
        {"outside, paused", View::outside, true, 1, {500, 300, 5}, nullptr},
        {"sensor", View::sensor, false, 1, {500, 300, 5}, nullptr},
        {"behind the camera", View::outside, false, 1, {500, 300, 0}, nullptr},
        {"on the left edge", View::outside, false, 1, {0, 300, 5}, nullptr},
        {"below the bottom edge", View::outside, false, 1, {500, -1, 5}, nullptr},
        {"mission complete", View::cockpit, false, 1, {500, 300, 5}, nullptr, true},
        {"mission failed", View::cockpit, false, 1, {500, 300, 5}, nullptr, false, true},
    };
    // One level serves the whole table: the cases differ only in flags and position, which the
    // loop writes anew each time.
    target_waypoint::missionNr = 1;
    start();
    // Crashed, nothing is projected and the set positions stand; the drawing ignores the crash.
    KORVA::helicopter_script::crashedHelicopter = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(c.v);
        KORVA::Pause_script::pauseValue = c.paused;
        KORVA::HUD_color::hudColor = c.hud;
        KORVA::Mission_complete::missionComplete = c.complete;
        KORVA::Mission_failed::missionFailed = c.failed;
        marker().screenPos = c.pos;
        step();
        const auto drawn = marks();
        // Stops the test on a wrong count, so drawn[0] below is read only when exactly one marker
        // was drawn.
        ASSERT_EQ(drawn.size(), c.texture ? 1u : 0u);
        if (!c.texture) continue;
        EXPECT_EQ(drawn[0].texture.name(), c.texture);
        // x passes through unchanged, while y is flipped because the GUI counts from the top.
        EXPECT_NEAR(drawn[0].rect.x, 500, 1e-3f);
        EXPECT_NEAR(drawn[0].rect.y, 760, 1e-3f);  // 1080 - 300 - 20
        EXPECT_NEAR(drawn[0].rect.width, 30, 1e-3f);
        EXPECT_NEAR(drawn[0].rect.height, 30, 1e-3f);
    }
    KORVA::Pause_script::pauseValue = false;
}

}  // namespace
