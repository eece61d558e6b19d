// Game over: the image placed by the screen width, the crash flag cleared at set-up only in
// simulation levels, the image 2 s after a crash (paused time not counting) and the restart of the
// level under its own name by a tap on it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_model.h"
#include "game/frontend/launcher.h"
#include "game/missions/game_over.h"
#include "support/world_fixture.h"

namespace {

using engine::Rect;
using engine::TouchPhase;
using engine::Vector2;
using KORVA::GUI_GameOver;
using KORVA::helicopter_script;

// The image's content rectangle is (-100, -50, 200, 100) from the screen centre.
const char* const level_scene = R"({"objects": [
    {"name": "GameOver", "position": [0.5, 0.5, 0], "components": [
        {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
        {"type": "GUI_GameOver", "gameOverTexture": "game_over"}]}]})";

class GameOverTest : public test::WorldTest {
  protected:
    // The placeholder picture.
    engine::LogCapture log_;

    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("mission12", level_scene);
        content_.scene("LO_mission12", level_scene);
        content_.scene("temp_scene", R"({"objects": [{"name": "Loading"}]})");
    }
    // A new world for each width, since the image is placed when its level is set up. Static flags
    // that a test sets before this call are still there when the level loads.
    void start(const std::string& level = "mission12", int width = 1920) {
        make_world({.screen_width = width});
        load(level);
        step();
    }
    engine::ScreenTexture& image() {
        // The loading scene has no GameOver object, so after a restart this throws instead of
        // following a null pointer.
        engine::GameObject* o = world().find("GameOver");
        if (!o) throw std::runtime_error("the level has gone");
        return *o->get_component<engine::ScreenTexture>();
    }
    void tap(Vector2 at) {
        world().input().inject_touch(0, TouchPhase::began, at);
        step();
        world().input().inject_touch(0, TouchPhase::ended, at);
        step();
    }
    // On a 1920 x 1080 screen the image covers 860..1060 by 240..340.
    static constexpr Vector2 on_image{960, 290};
};

TEST_F(GameOverTest, TheImageIsPlacedByTheScreenWidth) {
    struct Case {
        int width;
        Rect placed;
    };
    // Each rectangle is centred across the screen, with y at minus three heights: 340 x 170 gives
    // x -170 and y -510. 2000 and 2001 are the two sides of the limit, and 2436 has a size of its
    // own within the wider range.
    const Case cases[] = {{2436, {-170, -510, 340, 170}},
                          {2560, {-200, -600, 400, 200}},
                          {2001, {-200, -600, 400, 200}},
                          {2000, {-100, -300, 200, 100}},
                          {1920, {-100, -300, 200, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        start("mission12", c.width);
        const Rect r = image().pixel_inset;
        EXPECT_FLOAT_EQ(r.x, c.placed.x);
        EXPECT_FLOAT_EQ(r.y, c.placed.y);
        EXPECT_FLOAT_EQ(r.width, c.placed.width);
        EXPECT_FLOAT_EQ(r.height, c.placed.height);
        EXPECT_EQ(image().texture.name(), "game_over");
        EXPECT_FALSE(image().enabled());
    }
}

TEST_F(GameOverTest, SetUpClearsTheCrashOnlyInSimulationLevels) {
    for (bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "simulation" : "arcade");
        // Called again on top of the framework's own call, so that each round starts from a fresh
        // fixture.
        SetUp();
        KORVA::GUI_rotor::simLevel = sim;
        helicopter_script::crashedHelicopter = true;  // left by the level before
        GUI_GameOver::gameOver = true;
        start();
        // In the arcade round the flag has to survive the load, while gameOver is cleared in both.
        EXPECT_EQ(helicopter_script::crashedHelicopter, !sim);
        EXPECT_FALSE(GUI_GameOver::gameOver);
    }
}

TEST_F(GameOverTest, TheImageComesUpTwoSecondsAfterTheCrashPausesNotCounting) {
    start();
    step(25);
    EXPECT_FALSE(image().enabled()) << "flying";
    helicopter_script::crashedHelicopter = true;
    step(25);  // 1 s
    engine::Time::set_time_scale(0);
    step(100);
    EXPECT_FALSE(image().enabled()) << "paused time does not count";
    engine::Time::set_time_scale(1);
    // 25 + 23 frames of play since the crash make 1.92 s. The tap below takes two more, with its
    // touch at 1.96 s, still too early, and the three frames after it lead to 2.12 s.
    step(23);  // 1.92 s
    EXPECT_FALSE(image().enabled());
    tap(on_image);
    EXPECT_EQ(world().active_scene(), "mission12") << "nothing to tap yet";
    step(3);  // 2.12 s
    EXPECT_TRUE(image().enabled());
    // 10 s more, to show that the image has no time limit.
    step(250);
    EXPECT_TRUE(image().enabled()) << "up until the tap";
}

TEST_F(GameOverTest, ATapOnTheImageRestartsTheLevelUnderItsOwnName) {
    // Both levels have the same scene text, so the name found in temp_load can come only from the
    // level's own name.
    for (const char* level : {"mission12", "LO_mission12"}) {
        SCOPED_TRACE(level);
        start(level);
        helicopter_script::crashedHelicopter = true;
        step(60);
        ASSERT_TRUE(image().enabled());
        // Same x as the image, but 260 above its upper edge at 340.
        tap({960, 600});
        EXPECT_EQ(world().active_scene(), level) << "beside the image";
        // The began phase alone restarts the level; no end is sent. One frame later the loading
        // scene is active and temp_load holds the level to come.
        world().input().inject_touch(0, TouchPhase::began, on_image);
        step();
        EXPECT_EQ(KORVA::Menu_controls::temp_load, level);
        EXPECT_EQ(world().active_scene(), "temp_scene");
    }
}

}  // namespace
