// The overhead map: zoom steps on and off the 500 grid, the map camera and arrow following the
// aircraft, what shows in which view and while paused, and levels missing the map's objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/aircraft/minimap.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::Map_script;
using KORVA::Pause_script;

// The tests load this small scene, or an altered copy, click canvas buttons or write the static
// view and pause flags, step the world, and read back camera size, transforms and renderer states.
// The flags live on the script classes rather than in the world, so the fixture sets them before a
// test and clears them after it. The usual order is flags, start(), press(), step(): tests of what
// shows step before they look, while the zoom size is read straight after the click.
constexpr const char* map_scene = R"({"objects": [
    {"name": "player_Helicopter", "position": [120, 50, -40], "rotation": [0, 35, 0]},
    {"name": "minimap", "position": [0, 1500, 0], "rotation": [90, 0, 0], "components": [
        {"type": "Camera", "orthographic": true, "orthographic_size": 1000},
        {"type": "Map_camera_follow"}]},
    {"name": "Map", "components": [{"type": "Map_script"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Map_button", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Map_BTN"}]}, {"type": "Map_Icon", "mapIcon": "map_btn"}]},
        {"name": "Zoom_in", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Map_ZoomIn"}]}, {"type": "map_zoom_in"}]},
        {"name": "Zoom_out", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "MapZoomOut"}]}, {"type": "map_zoom_out"}]}]},
    {"name": "Arrow", "position": [0, 300, 0], "components": [
        {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer"}, {"type": "Sipka"}]},
    {"name": "Water", "position": [0, 1, 0], "components": [
        {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer"}, {"type": "Water_minimap_activator"},
        {"type": "Sipka_camera_follow", "Target": "player_Helicopter"}]}]})";

struct View {
    bool third, cockpit, flir;
};
constexpr View outside{true, false, false};
constexpr View cockpit{false, true, false};
constexpr View sensor{false, false, true};

// Every test begins unpaused in the outside view; one that needs another view switches after that.
class MinimapTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        set_view(outside);
        Pause_script::pauseValue = false;
    }
    void TearDown() override {
        set_view({false, false, false});
        Pause_script::pauseValue = false;
        WorldTest::TearDown();
    }
    // Can run several times in one test: each call builds a new world, so map_ is looked up again
    // and pointers from the previous world must not be kept. The first frame has already run on
    // return, and the map object is inactive by then.
    void start(const std::string& json = map_scene) {
        content_.scene("map", json);
        make_world();
        load("map");
        step();
        map_ = world().find_any("minimap");
    }
    static void set_view(const View& v) {
        Flir_script::inThird = v.third;
        Flir_script::inCockpit = v.cockpit;
        Flir_script::inFlir = v.flir;
    }
    // Clicks the component directly, with no pointer input. The name must be a child of Canvas
    // that has a Button, since the result is not checked for null.
    void press(const std::string& button) {
        object("Canvas/" + button).get_component<engine::Button>()->click();
    }
    bool image_shown(const std::string& button) { return at<engine::Image>("Canvas/" + button).enabled(); }
    engine::Camera& map_camera() { return *map_->get_component<engine::Camera>(); }

    // Null until start() runs and owned by the world; map_camera() dereferences it unchecked.
    engine::GameObject* map_ = nullptr;
};

TEST_F(MinimapTest, LevelStartsWithTheMapClosedAndTheButtonTogglesIt) {
    // Set to true beforehand so that the first check proves the level start clears a value left
    // from an earlier level.
    Map_script::showMap = true;
    start();
    EXPECT_FALSE(Map_script::showMap);
    EXPECT_FALSE(map_->active_self());
    press("Map_button");
    step();
    EXPECT_TRUE(Map_script::showMap);
    EXPECT_TRUE(map_->active_self());
    press("Map_button");
    step();
    EXPECT_FALSE(Map_script::showMap);
    EXPECT_FALSE(map_->active_self());
}

TEST_F(MinimapTest, ZoomStepsOf500WithinTheLimitsKeepingAnOffGridOffset) {
    struct Case {
        float start;
        const char* button;
        int presses;
        float size;
    };
    // The limit is expected to be checked before a step, not applied to its result. From 700, one
    // press gives 200, and the next two do nothing because 200 is already under 500. From 2900,
    // one press gives 3400 and the rest do nothing.
    const Case cases[] = {
        {1000, "Zoom_in", 1, 500},   {500, "Zoom_in", 1, 500}, {3000, "Zoom_out", 1, 3000},
        {1000, "Zoom_out", 2, 2000}, {700, "Zoom_in", 3, 200}, {2900, "Zoom_out", 3, 3400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.start));
        // A new level starts with the map closed, so the single press below opens it in each case
        // instead of toggling it shut.
        start();
        press("Map_button");
        step();
        // Replaces the scene's 1000 once the map is open, giving each case its own start size.
        map_camera().set_orthographic_size(c.start);
        for (int i = 0; i < c.presses; ++i) press(c.button);
        EXPECT_FLOAT_EQ(map_camera().orthographic_size(), c.size);
    }
}

TEST_F(MinimapTest, ZoomDoesNothingWhileTheMapIsClosed) {
    start();
    press("Zoom_in");
    press("Zoom_out");
    EXPECT_FLOAT_EQ(map_camera().orthographic_size(), 1000);
}

TEST_F(MinimapTest, MapCameraAndArrowFollowPositionAndHeadingAtTheirOwnHeight) {
    start();
    press("Map_button");
    step();
    engine::Transform& heli = object("player_Helicopter").transform();
    heli.set_position({-300, 80, 650});
    // The pitch of 10 and roll of 5 are there to show that only the heading is copied: the map
    // camera must still look straight down at 90.
    heli.set_euler_angles({10, 250, 5});
    step();
    for (const char* name : {"minimap", "Arrow"}) {
        SCOPED_TRACE(name);
        const engine::Transform& t = world().find_any(name)->transform();
        EXPECT_NEAR(t.position().x, -300, 1e-3);
        EXPECT_NEAR(t.position().z, 650, 1e-3);
        EXPECT_NEAR(t.euler_angles().y, 250, 1e-2);
    }
    // 1500 and 300 are the heights given in the scene; the aircraft is now at 80, so a copied
    // height would show.
    EXPECT_NEAR(map_->transform().position().y, 1500, 1e-3);
    EXPECT_NEAR(map_->transform().euler_angles().x, 90, 1e-2);
    EXPECT_NEAR(object("Arrow").transform().position().y, 300, 1e-3);
    // The water follows the position only.
    EXPECT_NEAR(object("Water").transform().position().x, -300, 1e-3);
    EXPECT_NEAR(object("Water").transform().euler_angles().y, 0, 1e-2);
}

TEST_F(MinimapTest, WhatShowsByViewAndPause) {
    struct Case {
        const char* what;
        View view;
        bool paused;
        bool camera, zoom, arrow, water, button;
    };
    // Pausing hides the camera and zoom buttons but leaves the arrow, water and map button. The
    // cockpit and sensor views leave only the water.
    const Case cases[] = {
        {"outside", outside, false, true, true, true, true, true},
        {"outside paused", outside, true, false, false, true, true, true},
        {"cockpit", cockpit, false, false, false, false, true, false},
        {"sensor", sensor, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's view and pause, so the map is opened under the same
        // conditions each time and only the later switch differs.
        set_view(outside);
        Pause_script::pauseValue = false;
        start();
        press("Map_button");
        step();
        set_view(c.view);
        Pause_script::pauseValue = c.paused;
        step();
        // The open flag survives in every row, so a hidden map is not a closed one.
        EXPECT_TRUE(Map_script::showMap);
        EXPECT_EQ(map_->active_self(), c.camera);
        EXPECT_EQ(image_shown("Zoom_in"), c.zoom);
        EXPECT_EQ(image_shown("Zoom_out"), c.zoom);
        EXPECT_EQ(at<engine::MeshRenderer>("Arrow").enabled(), c.arrow);
        EXPECT_EQ(at<engine::MeshRenderer>("Water").enabled(), c.water);
        EXPECT_EQ(image_shown("Map_button"), c.button);
    }
}

TEST_F(MinimapTest, ClosedMapShowsTheWaterOnlyInTheCockpit) {
    start();
    EXPECT_FALSE(at<engine::MeshRenderer>("Water").enabled());
    EXPECT_FALSE(image_shown("Zoom_in"));
    set_view(cockpit);
    step();
    EXPECT_TRUE(at<engine::MeshRenderer>("Water").enabled());
    set_view(outside);
    step();
    EXPECT_FALSE(at<engine::MeshRenderer>("Water").enabled());
}

TEST_F(MinimapTest, MissingMapCameraOrAircraftIsLoggedOnce) {
    struct Case {
        const char* cut;
        const char* message;
    };
    const Case cases[] = {{"minimap", "\"minimap\""}, {"player_Helicopter", "\"player_Helicopter\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        std::string json = map_scene;
        // The quotes are part of the search text, so cutting minimap leaves the type
        // Water_minimap_activator alone. For the aircraft, the water's Target is renamed along
        // with the object.
        const std::string from = std::string("\"") + c.cut + "\"";
        for (auto at = json.find(from); at != std::string::npos; at = json.find(from))
            json.replace(at, from.size(), "\"elsewhere\"");
        content_.scene("map", json);
        make_world();
        // Captures from before the load, so a warning given while loading counts as well.
        engine::LogCapture log;
        ASSERT_TRUE(world().load_scene_now("map"));
        step();
        press("Map_button");
        // Several frames with the map open, so a warning repeated per frame would push the count
        // above one.
        step(5);
        int warnings = 0;
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::warning && line.text.find(c.message) != std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(Map_script::showMap);
    }
}

}  // namespace
