// The screen radar and the free-flight marker: blip geometry (range, heading turn, 3 x 3 pixels),
// the disc's place on normal and wide screens, when the radar hides, and when and where the marker
// over the refuel pad draws, including the outside view flagged while its camera is still off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/aircraft/hud.h"
#include "game/aircraft/radar.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;

// These tests check two screen overlays, the radar disc with its blips and the marker over the
// refuel pad, by reading the items in the GUI draw list after a frame. A test moves objects or
// sets the static view, pause and HUD values, steps the world so the list is drawn afresh, and
// then compares rectangles or counts. Radar positions are worked out by hand from the screen size,
// while marker positions are compared with what the scene's own cameras project. Changes made
// without a following step do not show in the results.
enum class View { outside, cockpit, sensor };

// Raises one flag and lowers the other two, so a view left by an earlier case cannot linger.
void view(View v) {
    Flir_script::inThird = v == View::outside;
    Flir_script::inCockpit = v == View::cockpit;
    Flir_script::inFlir = v == View::sensor;
}

// Returns copies in draw order, matching either the texture name or the item's text. An empty
// result is how the tests tell that something was not drawn.
std::vector<engine::GuiDrawItem> drawn(const std::string& texture) {
    std::vector<engine::GuiDrawItem> out;
    for (const auto& item : engine::Gui::draw_list().items())
        if (item.texture.name() == texture || item.text == texture) out.push_back(item);
    return out;
}

void expect_rect(const engine::Rect& r, const engine::Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-2f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

// --- radar -----------------------------------------------------------------------------------------

// The aircraft at the origin; one enemy and one friendly that the cases move, and a second enemy
// switched off.
const char* const radar_scene = R"({"objects": [
    {"name": "Heli"},
    {"name": "FlirCam", "components": [{"type": "Camera"}]},
    {"name": "Foe", "tag": "Enemy", "position": [0, 0, 500]},
    {"name": "Hidden_foe", "tag": "Enemy", "active": false},
    {"name": "Friend", "tag": "Friendly", "position": [0, 0, 500]},
    {"name": "Radar", "components": [{"type": "Radar_new", "Flir_camera": "FlirCam", "radarBG": "disc",
        "centerObject": "Heli", "RadaObjects": [{"OnRadar": "red_blip", "TagName": "Enemy"},
                                                {"OnRadar": "blue_blip", "TagName": "Friendly"}]}]}]})";

// Has no SetUp of its own because the screen size must be known when the world is made, and each
// test picks it through start().
class RadarTest : public test::WorldTest {
  protected:
    void start(int w, int h) {
        content_.scene("radar", radar_scene);
        make_world({.screen_width = w, .screen_height = h});
        view(View::outside);
        load("radar");
        step();
    }
};

TEST_F(RadarTest, TheDiscSitsNearTheTopRightCornerAndDoublesOnWideScreens) {
    struct Case {
        int w, h;
        engine::Rect disc;
        engine::Vector2 centre;
    };
    // With side s, the corner fits x = w - 2s and y = h / 5 - s, and the centre lies s / 2 further
    // on. For 800 x 600, s is 150: x = 800 - 300 = 500, y = 120 - 150 = -30, centre (575, 45). At
    // 2048 x 1536, s is 300 and y = 307 - 300 = 7; a fractional 307.2 would miss the tolerance.
    const Case cases[] = {
        {800, 600, {500, -30, 150, 150}, {575, 45}},
        {960, 640, {660, -22, 150, 150}, {735, 53}},     // 640 / 5 = 128
        {2048, 1536, {1448, 7, 300, 300}, {1598, 157}},  // 1536 / 5 = 307, whole-number division
    };
    for (const Case& c : cases) {
        // Drops static state left by the previous screen size. It has to come before start(),
        // which sets the view flags again.
        engine::ClassRegistry::instance().reset_statics();
        start(c.w, c.h);
        const std::string screen = std::to_string(c.w) + "x" + std::to_string(c.h);
        const auto disc = drawn("disc");
        ASSERT_EQ(disc.size(), 1u) << screen;
        expect_rect(disc[0].rect, c.disc, screen);
        const auto& radar = at<KORVA::Radar_new>("Radar");
        EXPECT_NEAR(radar.mapCenter.x, c.centre.x, 1e-3f) << screen;
        EXPECT_NEAR(radar.mapCenter.y, c.centre.y, 1e-3f) << screen;
        EXPECT_FALSE(object("FlirCam").active_self())
            << screen << ": the first frame switches the sensor camera off";
    }
}

TEST_F(RadarTest, BlipsLieAtRangeTimesScaleTurnedToTheHeadingAndStopAtMaxDist) {
    start(800, 600);  // centre (575, 45); 0.3 x 0.5 = 0.15 px per metre
    struct Case {
        const char* what;
        float heading;  // the aircraft's yaw, degrees
        engine::Vector3 foe;
        bool shown;
        engine::Vector2 corner;  // top-left of the 3 x 3 blip
    };
    // The offset is subtracted from y for distance ahead and added to x for distance to the right:
    // 200 m ahead is 30 px, so y = 45 - 30 = 15. The blip's corner, not its middle, lands on that
    // point. In the height case the range is the root of 150² + 160², about 219, which is beyond
    // 200.
    const Case cases[] = {
        {"ahead at exactly maxDist", 0, {0, 0, 200}, true, {575, 15}},
        {"just beyond maxDist", 0, {0, 0, 200.5f}, false, {}},
        {"height counts in the range", 0, {0, 150, 160}, false, {}},
        {"to the right", 0, {100, 0, 0}, true, {590, 45}},
        {"behind", 0, {0, 0, -100}, true, {575, 60}},
        {"nose along +x: +x is ahead", 90, {100, 0, 0}, true, {575, 30}},
        {"nose along +x: +z is on the left", 90, {0, 0, 100}, true, {560, 45}},
        {"nose along -z: +x is on the left", 180, {100, 0, 0}, true, {560, 45}},
    };
    for (const Case& c : cases) {
        object("Heli").transform().set_rotation(engine::Quaternion::euler(0, c.heading, 0));
        object("Foe").transform().set_position(c.foe);
        step();
        const auto blips = drawn("red_blip");
        // Hidden_foe has no position and so sits at the origin, well within range; counting it
        // would give one blip more in every case.
        ASSERT_EQ(blips.size(), c.shown ? 1u : 0u) << c.what << ": the inactive enemy never shows";
        if (c.shown) expect_rect(blips[0].rect, {c.corner.x, c.corner.y, 3, 3}, c.what);
    }
}

TEST_F(RadarTest, EntriesDrawInOrderAfterTheDisc) {
    start(800, 600);
    // Both contacts start 500 m away, out of range, so they must be brought in before either is
    // drawn.
    object("Foe").transform().set_position({0, 0, 50});
    object("Friend").transform().set_position({-50, 0, 0});
    step();
    // The whole list is compared, so an extra item would fail too. Red comes before blue as Enemy
    // comes before Friendly in RadaObjects.
    std::vector<std::string> order;
    for (const auto& item : engine::Gui::draw_list().items())
        order.push_back(std::string(item.texture.name()));
    EXPECT_EQ(order, (std::vector<std::string>{"disc", "red_blip", "blue_blip"}));
    // 50 m to the left is 7.5 px, hence 575 - 7.5 = 567.5.
    expect_rect(drawn("blue_blip").at(0).rect, {567.5f, 45, 3, 3}, "the friendly on the left");
}

TEST_F(RadarTest, HiddenUnlessTheGameRunsAtNormalSpeedAndTheSensorCameraIsOff) {
    start(800, 600);
    struct Case {
        const char* what;
        float time_scale;
        bool sensor_camera;
        bool shown;
    };
    // Only a scale of exactly 1 shows the radar; faster time hides it just as slower time does.
    const Case cases[] = {
        {"paused", 0, false, false},      {"slowed", 0.5f, false, false},       {"fast", 2, false, false},
        {"normal speed", 1, false, true}, {"sensor camera on", 1, true, false},
    };
    for (const Case& c : cases) {
        engine::Time::set_time_scale(c.time_scale);
        // start() has already run the first frame, the one that switches this camera off, so the
        // value set here is what the radar sees.
        object("FlirCam").set_active(c.sensor_camera);
        step();
        EXPECT_EQ(drawn("disc").size(), c.shown ? 1u : 0u) << c.what;
    }
    // The time scale is set globally rather than on this world, so it is put back for whatever
    // runs next.
    engine::Time::set_time_scale(1);
}

// --- free-flight marker ----------------------------------------------------------------------------

// The outside camera at the origin and the cockpit camera 10 m behind it, both looking along +z;
// the refuel pad 50 m ahead and 10 m to the right.
const char* const marker_scene = R"({"objects": [
    {"name": "main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Cockpit_camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Refuel", "position": [10, 0, 50]},
    {"name": "Marker", "components": [{"type": "FreeFlight_waypoint", "aTexture": "marker"}]}]})";

// The view and HUD colour are set before the scene loads, so the first frame already has a
// position and the tests start with the marker showing.
class MarkerTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("marker", marker_scene);
        make_world({.screen_width = 800, .screen_height = 600});
        view(View::outside);
        KORVA::HUD_color::hudColor = 1;
        load("marker");
        step();
    }
    // Uses the pad's position at the moment of the call, so take the expected point before moving
    // the pad if the old position is wanted.
    engine::Vector3 projected(const std::string& camera) {
        return at<engine::Camera>(camera).world_to_screen_point(object("Refuel").transform().position());
    }
    engine::Vector3 screen_pos() { return at<KORVA::FreeFlight_waypoint>("Marker").screenPos; }
    static void expect_at(engine::Vector3 p, engine::Vector3 want, const std::string& what) {
        EXPECT_NEAR(p.x, want.x, 1e-2f) << what;
        EXPECT_NEAR(p.y, want.y, 1e-2f) << what;
        EXPECT_NEAR(p.z, want.z, 1e-2f) << what;
    }
};

TEST_F(MarkerTest, DrawsInTheOutsideAndCockpitViewsWhileTheHudIsGreen) {
    const engine::Vector3 outside = projected("main");
    const engine::Vector3 cockpit = projected("Cockpit_camera");
    // The pad is 10 m to the side at 50 m from one camera and 60 m from the other, so it lies
    // further from the screen centre in the nearer one. Without this gap the rows below could pass
    // with the wrong camera.
    ASSERT_GT(outside.x, cockpit.x) << "the two cameras see the pad apart";
    at<engine::Camera>("Cockpit_camera").set_enabled(true);
    struct Case {
        const char* what;
        View v;
        bool paused;
        int hud;
        bool shown;
        engine::Vector3 pos;  // screenPos after the frame
    };
    // Order matters: the sensor row expects the point left by the cockpit rows before it. Pausing
    // hides the marker only in the outside view, and the position is still updated in the rows
    // where a pause or HUD colour hides it.
    const Case cases[] = {
        {"outside", View::outside, false, 1, true, outside},
        {"outside, paused", View::outside, true, 1, false, outside},
        {"outside, red HUD", View::outside, false, 2, false, outside},
        {"cockpit", View::cockpit, false, 1, true, cockpit},
        {"cockpit, paused", View::cockpit, true, 1, true, cockpit},
        {"cockpit, yellow HUD", View::cockpit, false, 3, false, cockpit},
        {"sensor keeps the last position", View::sensor, false, 1, false, cockpit},
    };
    for (const Case& c : cases) {
        view(c.v);
        KORVA::Pause_script::pauseValue = c.paused;
        KORVA::HUD_color::hudColor = c.hud;
        step();
        expect_at(screen_pos(), c.pos, c.what);
        const auto marks = drawn("marker");
        ASSERT_EQ(marks.size(), c.shown ? 1u : 0u) << c.what;
        // The texture is square, so fitting it fills the 30 x 30 box.
        if (c.shown) expect_rect(marks[0].rect, {c.pos.x, 600 - c.pos.y - 20, 30, 30}, c.what);
    }
    KORVA::Pause_script::pauseValue = false;
}

TEST_F(MarkerTest, HiddenWhenThePadIsBehindTheCameraOrOffTheLeftOrBottomEdge) {
    struct Case {
        const char* what;
        engine::Vector3 pad;
        bool shown;
    };
    // The sideways and downward cases are four times as far off axis as ahead, well past the edge.
    // Only the left and bottom edges hide the marker; the right one does not.
    const Case cases[] = {
        {"ahead", {10, 0, 50}, true},
        {"behind", {10, 0, -50}, false},
        {"in the camera's plane", {10, 0, 0}, false},
        {"off the left edge", {-200, 0, 50}, false},
        {"below the bottom edge", {10, -200, 50}, false},
        {"off the right edge: still drawn", {200, 0, 50}, true},
    };
    for (const Case& c : cases) {
        object("Refuel").transform().set_position(c.pad);
        step();
        EXPECT_EQ(drawn("marker").size(), c.shown ? 1u : 0u) << c.what;
    }
}

TEST_F(MarkerTest, NeverProjectsThroughACameraThatIsOff) {
    // In the cockpit view with the cockpit camera on.
    at<engine::Camera>("Cockpit_camera").set_enabled(true);
    // Only the cockpit camera is left on, so the point stored here must have come from it.
    object("main").set_active(false);
    view(View::cockpit);
    step();
    const engine::Vector3 cockpit = projected("Cockpit_camera");
    expect_at(screen_pos(), cockpit, "cockpit");

    // A rotor strike flags the outside view while its camera is still switched off.
    engine::LogCapture log;
    view(View::outside);
    // Moves the pad to the other side of the view, so projecting through either camera would
    // change the stored point and be noticed.
    object("Refuel").transform().set_position({-10, 0, 50});
    // More than one frame, to show that a switched-off camera stays silent and does not log a
    // warning each time.
    step(3);
    expect_at(screen_pos(), cockpit, "no camera on: the last position stands");
    EXPECT_EQ(log.warnings(), 0u) << log.text();
    EXPECT_EQ(drawn("marker").size(), 1u);

    // The cockpit camera switched off while its view is flagged.
    view(View::cockpit);
    // Now neither camera is on, and the point from the first step must still stand although the
    // pad has moved since.
    at<engine::Camera>("Cockpit_camera").set_enabled(false);
    step();
    expect_at(screen_pos(), cockpit, "cockpit camera off");
}

// Separate from MarkerTest, whose SetUp would load the complete scene first; here each case loads
// its own incomplete one.
class MarkerContentTest : public test::WorldTest {};

TEST_F(MarkerContentTest, AMissingPadOrCockpitCameraIsLoggedOnceAndNothingDraws) {
    struct Case {
        const char* scene;
        const char* json;
        const char* warning;
    };
    // Each scene lacks exactly one object, so the warning can be tied to it.
    const Case cases[] = {
        {"no_pad", R"({"objects": [{"name": "main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
             {"name": "Cockpit_camera", "components": [{"type": "Camera"}]},
             {"name": "Marker", "components": [{"type": "FreeFlight_waypoint", "aTexture": "marker"}]}]})",
         "no object \"Refuel\""},
        {"no_cockpit_camera",
         R"({"objects": [{"name": "main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
             {"name": "Refuel", "position": [10, 0, 50]},
             {"name": "Marker", "components": [{"type": "FreeFlight_waypoint", "aTexture": "marker"}]}]})",
         "no camera on an object \"Cockpit_camera\""},
    };
    for (const Case& c : cases) {
        engine::ClassRegistry::instance().reset_statics();
        content_.scene(c.scene, c.json);
        engine::LogCapture log;
        make_world({.screen_width = 800, .screen_height = 600});
        // Cockpit view, since that is the view that needs the cockpit camera.
        view(View::cockpit);
        load(c.scene);
        // Five frames, so a warning given per frame would be counted five times instead of once.
        step(5);
        EXPECT_EQ(log.count(c.warning, engine::LogLevel::warning), 1u) << c.scene << "\n" << log.text();
        EXPECT_EQ(log.errors(), 0u) << c.scene << "\n" << log.text();
        EXPECT_TRUE(drawn("marker").empty()) << c.scene;
    }
}

}  // namespace
