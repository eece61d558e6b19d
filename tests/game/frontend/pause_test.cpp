// Pause in a level: the pause button, the resume button and the application's pause notice (both
// directions) against the time scale, the audio pause and the pause screens of both generations.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Pause_script;

// Both generations of the pause screen, the pause button's object and an old "pause" object.
const char* const level_scene = R"({"objects": [
    {"name": "pause"},
    {"name": "PauseIcon", "components": [{"type": "Pause_icon"}]},
    {"name": "Objective", "position": [0.5, 0.5, 0], "components": [{"type": "ScreenTexture"},
        {"type": "GUI_objective", "objective": "objective_12"}]},
    {"name": "OldPause", "position": [0.5, 0.5, 0], "components": [{"type": "ScreenTexture"},
        {"type": "PauseMenu_script", "guiResume": "old_resume"}]},
    {"name": "OldBanner", "position": [0.5, 0.5, 0], "components": [{"type": "ScreenTexture"},
        {"type": "PauseMenu_banner", "guiResume": "old_banner"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pause_btn", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"target": "PauseIcon", "method": "PauseClicked"}]}]},
        {"name": "Resume", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Pause_BTN"}]}, {"type": "Pause_script", "guiResume": "resume_btn"}]},
        {"name": "Quit", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "GUI_guit", "guiQuit": "quit_btn"}]}]},
    {"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine_loop", "loop": true}]}]})";

// Each test builds its level with start(), acts on it, steps the world so the widgets catch up,
// and then calls expect_paused(), which compares the static flag, the engine-wide time scale and
// audio pause, and the widgets of both screen generations with one expected state.
class PauseTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("level", level_scene);
    }
    // Can be called several times in one test, as the loops below do: each call builds a new world
    // of the given size, loads the scene and runs one frame, so checks right after it see the
    // state after the first frame.
    void start(int width = 1920, int height = 1080) {
        make_world({.screen_width = width, .screen_height = height});
        // Set before the load, so a level that comes up running proves that starting it clears the
        // static flag; with false here the start test would pass even if nothing reset it.
        Pause_script::pauseValue = true;  // left over from the previous level
        load("level");
        step();
    }
    // The object is inactive while paused and the pointer is used unchecked, so the lookup has to
    // find inactive objects too.
    bool pause_button_shown() { return world().find_any("Pause_btn")->active_self(); }
    // Calls click() on the component instead of injecting a touch; the tests then step once before
    // they look at the screens.
    void click(const std::string& path) { at<engine::Button>(path).click(); }

    // Everything that shows the pause state agrees with `paused`.
    void expect_paused(bool paused) {
        EXPECT_EQ(Pause_script::pauseValue, paused);
        EXPECT_EQ(engine::Time::time_scale(), paused ? 0.0f : 1.0f);
        EXPECT_EQ(engine::AudioListener::is_paused(), paused);
        // The button is hidden by deactivating its whole object, whereas the pause screens below
        // stay active and only have their picture component disabled.
        EXPECT_EQ(pause_button_shown(), !paused);
        EXPECT_EQ(at<engine::Image>("Resume").enabled(), paused);
        EXPECT_EQ(at<engine::Image>("Quit").enabled(), paused);
        EXPECT_EQ(at<engine::ScreenTexture>("Objective").enabled(), paused);
        EXPECT_EQ(at<engine::ScreenTexture>("OldPause").enabled(), paused);
        EXPECT_EQ(at<engine::ScreenTexture>("OldBanner").enabled(), paused);
        // The picture names come from the scene's guiResume, guiQuit and objective fields. They
        // are checked only while paused; nothing is required of them while the pictures are
        // hidden.
        if (paused) {
            EXPECT_EQ(at<engine::Image>("Resume").sprite.name(), "resume_btn");
            EXPECT_EQ(at<engine::Image>("Quit").sprite.name(), "quit_btn");
            EXPECT_EQ(at<engine::ScreenTexture>("Objective").texture.name(), "objective_12");
            EXPECT_EQ(at<engine::ScreenTexture>("OldPause").texture.name(), "old_resume");
            EXPECT_EQ(at<engine::ScreenTexture>("OldBanner").texture.name(), "old_banner");
        }
    }
};

TEST_F(PauseTest, ALevelStartsRunningWithTheOldPauseObjectRemoved) {
    start();
    // A null result means the object is gone, not merely inactive.
    EXPECT_EQ(world().find_any("pause"), nullptr);
    expect_paused(false);
}

TEST_F(PauseTest, ThePauseButtonFreezesTheLevelAndOnlyResumeContinues) {
    start();
    click("Pause_btn");
    step();
    expect_paused(true);
    // Taken once the pause has settled. With a time scale of 0 the ten frames add nothing, so
    // exact float equality is the right check.
    const float t = engine::Time::time();
    step(10);
    EXPECT_EQ(engine::Time::time(), t) << "time stands still";
    expect_paused(true);

    click("Resume");
    step();
    expect_paused(false);
    // One more frame, so the comparison doesn't depend on whether the frame that handled the
    // resume already advanced time.
    step();
    EXPECT_GT(engine::Time::time(), t);
}

TEST_F(PauseTest, TheApplicationsPauseNoticePausesInBothDirections) {
    // Coming back must pause as well as leaving, so both values expect the same result, each in a
    // fresh level.
    for (bool leaving : {true, false}) {
        SCOPED_TRACE(leaving ? "leaving" : "returning");
        start();
        world().app_pause(leaving);
        // Checked before any step: the notice sets the flag at once, while the screens are only
        // required to follow after the next frame.
        EXPECT_TRUE(Pause_script::pauseValue);
        step();
        expect_paused(true);
        click("Resume");
        step();
        expect_paused(false);
    }
}

TEST_F(PauseTest, ThePauseOwnerHoldsTheTimeScaleEveryFrame) {
    start();
    // A scale set from elsewhere lasts until the next frame at most, when the running state puts 1
    // back.
    engine::Time::set_time_scale(0.3f);
    step();
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(PauseTest, TheOlderPauseTexturesArePlacedByTheScreenSize) {
    struct Case {
        int width, height;
        engine::Rect pause, banner;
    };
    // Halves are whole numbers: 1335 wide gives x = -667 and 1081 high gives y = -540. Widths 1334
    // and 1335 at the same height show how narrow the 1.1 widening is, and its x stays -1228
    // whatever the width. The 1920x1536 row shows that a tall screen alone doesn't bring the
    // 512-pixel banner.
    const Case cases[] = {{2048, 1536, {-1228, -768, 2048 * 1.1f, 1536}, {480, 0, 512, 512}},
                          {2048, 1440, {-1024, -720, 2048, 1440}, {480, 0, 512, 512}},
                          {1920, 1536, {-1228, -768, 1920 * 1.1f, 1536}, {240, 0, 256, 256}},
                          {1334, 1536, {-1228, -768, 1334 * 1.1f, 1536}, {240, 0, 256, 256}},
                          {1335, 1536, {-667, -768, 1335, 1536}, {240, 0, 256, 256}},
                          {2001, 1081, {-1000, -540, 2001, 1081}, {480, 0, 512, 512}},
                          {2000, 1080, {-1000, -540, 2000, 1080}, {240, 0, 256, 256}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        start(c.width, c.height);
        const engine::Rect p = at<engine::ScreenTexture>("OldPause").pixel_inset;
        const engine::Rect b = at<engine::ScreenTexture>("OldBanner").pixel_inset;
        // Compared field by field with float tolerance, because a width such as 2048 * 1.1f
        // needn't match to the last bit.
        EXPECT_FLOAT_EQ(p.x, c.pause.x);
        EXPECT_FLOAT_EQ(p.y, c.pause.y);
        EXPECT_FLOAT_EQ(p.width, c.pause.width);
        EXPECT_FLOAT_EQ(p.height, c.pause.height);
        EXPECT_FLOAT_EQ(b.x, c.banner.x);
        EXPECT_FLOAT_EQ(b.y, c.banner.y);
        EXPECT_FLOAT_EQ(b.width, c.banner.width);
        EXPECT_FLOAT_EQ(b.height, c.banner.height);
    }
}

}  // namespace
