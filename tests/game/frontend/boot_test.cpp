// Boot and screen adaptation: the boot scene, the start counter, the frame-rate cap and label, the
// canvas, text and picture choices by screen width, and the tunnelling guard.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "game/frontend/boot.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Resolution_script;
using KORVA::startCount_script;

class BootTest : public test::WorldTest {
  protected:
    // The lookup has to find inactive objects too, since half of the checks are about objects that
    // were switched off. It reads the object's own flag, not that of its parents.
    bool active(const std::string& name) { return world().find_any(name)->active_self(); }
};

TEST_F(BootTest, EveryBootClearsTheStartStateAndLandsInTheMainMenuAfterOneFrame) {
    content_.scene("boot", R"({"objects": [{"name": "Boot", "components": [{"type": "Resolution_script"}]},
                                           {"name": "Counter", "components": [{"type": "startCount_script"}]}]})");
    content_.scene("Main_menu", R"({"objects": []})");
    make_world();
    // Both values are left dirty on purpose, so the cleared state after the load can only be the
    // work of the boot scene.
    engine::Prefs::set_int("Levels_open", 7);
    engine::Prefs::set_int("startCount", 4);
    Resolution_script::lowRes = true;
    load("boot");
    // Checked before any frame has run: the reset and the count already happen while the scene is
    // being created. Only the change to the main menu waits for the frame.
    EXPECT_FALSE(Resolution_script::lowRes);
    EXPECT_EQ(engine::Prefs::get_int("Levels_open"), 0);
    // The static keeps the count found in the store, and the store moves on by one: 4 is published
    // and 5 is saved, then 5 and 6 on the second boot.
    EXPECT_EQ(startCount_script::started, 4);
    EXPECT_EQ(engine::Prefs::get_int("startCount"), 5);
    step();
    EXPECT_EQ(world().active_scene(), "Main_menu");

    // The counter counts each creation.
    load("boot");
    EXPECT_EQ(startCount_script::started, 5);
    EXPECT_EQ(engine::Prefs::get_int("startCount"), 6);
}

class FpsTest : public BootTest {
  protected:
    void SetUp() override {
        BootTest::SetUp();
        content_.scene("fps", R"({"objects": [{"name": "Fps", "components": [
            {"type": "Canvas"}, {"type": "RectTransform"}, {"type": "Text"}, {"type": "FpsDisplayScript"}]}]})");
    }
    engine::Text& label() { return at<engine::Text>("Fps"); }
    // Frames of 1/fps seconds for a little more than one update interval.
    void run_at(double fps) {
        // At 25 fps this is 12 + 2 = 14 frames or 0.56 s, at 9 fps 4 + 2 = 6 frames or 0.67 s. The
        // two extra frames make up for the truncation, so the label is refreshed at least once.
        for (int i = 0; i < static_cast<int>(fps * 0.5) + 2; ++i) world().step_frame(1.0 / fps);
    }
};

TEST_F(FpsTest, TheLabelIsRedBelowTenYellowBelowThirtyAndGreenAbove) {
    struct Case {
        double fps;
        const char* text;
        engine::Color color;
    };
    // 30 itself is already green, so the yellow range ends just below it.
    const Case cases[] = {{9, "9.00 FPS", engine::Color::red()},
                          {20, "20.00 FPS", engine::Color::yellow()},
                          {25, "25.00 FPS", engine::Color::yellow()},
                          {30, "30.00 FPS", engine::Color::green()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        // A new world for each rate keeps frames of the previous rate out of the average.
        make_world();
        load("fps");
        // The script caps the rate at 25, but the test passes each frame's length itself, so rates
        // above the cap can still be measured.
        EXPECT_EQ(engine::Time::target_frame_rate(), 25);
        run_at(c.fps);
        EXPECT_EQ(label().text, c.text);
        EXPECT_EQ(label().color, c.color);
    }
}

TEST_F(FpsTest, APausedLevelNeverShowsNaN) {
    make_world();
    load("fps");
    run_at(25);
    ASSERT_EQ(label().text, "25.00 FPS");
    // At time scale 0 the scaled frame time is 0 too, and dividing one by the other gives NaN. A
    // NaN added to a running sum never leaves it, so accum is checked on each frame besides the
    // text.
    engine::Time::set_time_scale(0);
    for (int i = 0; i < 50; ++i) {
        step();
        EXPECT_EQ(label().text.find("nan"), std::string::npos) << label().text;
        EXPECT_FALSE(std::isnan(at<KORVA::FpsDisplayScript>("Fps").accum));
    }
    engine::Time::set_time_scale(1);
    run_at(20);
    run_at(20);  // the first interval after the pause still holds a few 25 fps frames
    EXPECT_EQ(label().text, "20.00 FPS");
}

TEST_F(FpsTest, WithoutALabelItSaysSoAndSwitchesOffButStillCapsTheRate) {
    content_.scene("bare", R"({"objects": [{"name": "Fps", "components": [{"type": "FpsDisplayScript"}]}]})");
    make_world();
    // A value other than 25, so that the cap seen afterwards must have been set by the script even
    // though it found no label.
    engine::Time::set_target_frame_rate(60);
    engine::LogCapture log;
    ASSERT_TRUE(world().load_scene_now("bare"));
    // Twenty frames, yet a single message: the script disables itself after the first complaint,
    // and does so below warning level.
    step(20);
    EXPECT_EQ(engine::Time::target_frame_rate(), 25);
    EXPECT_FALSE(at<KORVA::FpsDisplayScript>("Fps").enabled());
    EXPECT_EQ(log.count("FpsDisplayScript"), 1u) << log.text();
    EXPECT_EQ(log.warnings(), 0u) << log.text();
}

TEST_F(BootTest, CanvasesFollowTheWidthClass) {
    content_.scene("canvases", R"({"objects": [
        {"name": "Phone"}, {"name": "PhoneLO"}, {"name": "Tablet"}, {"name": "Wide"},
        {"name": "GamePhone"}, {"name": "GameTablet"},
        {"name": "Menu", "components": [{"type": "Canvas_resolution", "iphone_canvas": "Phone",
            "iphoneLO_canvas": "PhoneLO", "ipad_canvas": "Tablet", "iphoneWide_canvas": "Wide"}]},
        {"name": "Game", "components": [{"type": "Canvas_resolution_game", "iphone_canvas": "GamePhone",
            "ipad_canvas": "GameTablet"}]}]})");
    // Expected menu canvas (phone, low-res, tablet, wide) and level tablet canvas.
    struct Case {
        int width;
        const char* menu;
        bool game_tablet;
    };
    // The widths are matched one by one, not as ranges: 1024 is a tablet and 1025 a phone, and the
    // tablet's 2224 lies between the wide screens 1792 and 2436. The level has only two canvases,
    // so wide and low-resolution screens use its phone canvas.
    const Case cases[] = {{2048, "Tablet", true}, {1024, "Tablet", true}, {2224, "Tablet", true},
                          {2732, "Tablet", true}, {2388, "Tablet", true}, {2436, "Wide", false},
                          {1792, "Wide", false},  {2688, "Wide", false},  {960, "PhoneLO", false},
                          {1920, "Phone", false}, {1136, "Phone", false}, {1025, "Phone", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The canvases are chosen when the scene loads, so each width needs a world of its own.
        make_world({.screen_width = c.width});
        load("canvases");
        // Goes through all four canvases, because choosing one must also switch the other three
        // off.
        for (const char* canvas : {"Phone", "PhoneLO", "Tablet", "Wide"})
            EXPECT_EQ(active(canvas), std::string(canvas) == c.menu) << canvas;
        EXPECT_EQ(active("GameTablet"), c.game_tablet);
        EXPECT_EQ(active("GamePhone"), !c.game_tablet);
    }
}

TEST_F(BootTest, MenuTextsStripeAndLoadingPictureFollowTheWidth) {
    content_.scene("menu", R"({"objects": [
        {"name": "Text", "position": [0.7, 1, 2]}, {"name": "Text_LO", "active": false},
        {"name": "Switch", "components": [{"type": "Text_switch"}]},
        {"name": "Stripe", "components": [{"type": "ScreenTexture"}, {"type": "menu_pruh"}]},
        {"name": "Loading", "components": [{"type": "ScreenTexture"}, {"type": "Loading_img"}]}]})");
    struct Case {
        int width, height;
        bool text, text_lo;
        float text_x;
        bool stripe;
        engine::Rect loading;
    };
    // Only 1136 swaps the texts and shows the stripe, and only 2436 moves the text, to x = 0.2
    // with y and z kept. At 1920 x 1081 the loading picture takes the screen's size and is centred
    // with whole numbers: half of 1081 is 540.5, which is cut to 540. The other rows keep 2048 x
    // 1536.
    const Case cases[] = {{960, 640, true, false, 0.7f, false, {-1024, -768, 2048, 1536}},
                          {1136, 640, false, true, 0.7f, true, {-1024, -768, 2048, 1536}},
                          {2436, 1125, true, false, 0.2f, false, {-1024, -768, 2048, 1536}},
                          {1920, 1081, true, false, 0.7f, false, {-960, -540, 1920, 1081}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        make_world({.screen_width = c.width, .screen_height = c.height});
        load("menu");
        step();
        EXPECT_EQ(active("Text"), c.text);
        EXPECT_EQ(active("Text_LO"), c.text_lo);
        const engine::Vector3 p = world().find_any("Text")->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.text_x);
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, 2);
        EXPECT_EQ(at<engine::ScreenTexture>("Stripe").enabled(), c.stripe);
        const engine::Rect r = at<engine::ScreenTexture>("Loading").pixel_inset;
        // Put into arrays so that one comparison covers the four numbers and a failure prints them
        // together.
        const std::array<float, 4> got = {r.x, r.y, r.width, r.height};
        const std::array<float, 4> want = {c.loading.x, c.loading.y, c.loading.width, c.loading.height};
        EXPECT_EQ(got, want);
    }
}

TEST_F(BootTest, TheTextSwitchOfACanvasSwitchesThatCanvasesTexts) {
    // A menu with a canvas per width class holds one pair of texts in each.
    content_.scene("menu", R"({"objects": [
        {"name": "Phone", "active": false, "children": [{"name": "Text"}, {"name": "Text_LO", "active": false}],
         "components": [{"type": "Text_switch"}]},
        {"name": "Tablet", "children": [{"name": "Text"}, {"name": "Text_LO", "active": false}],
         "components": [{"type": "Text_switch"}]}]})");
    // 1136 is the width at which the texts are swapped, so a switch that runs leaves a visible
    // trace.
    make_world({.screen_width = 1136, .screen_height = 640});
    load("menu");
    step();
    // Both canvases have children named Text and Text_LO, so the search starts at the given
    // canvas; by name alone either pair could be found.
    auto text_active = [&](const char* canvas, const char* text) {
        return world().find_any(canvas)->transform().find(text)->game_object().active_self();
    };
    EXPECT_FALSE(text_active("Tablet", "Text"));
    EXPECT_TRUE(text_active("Tablet", "Text_LO"));
    EXPECT_TRUE(text_active("Phone", "Text")) << "a canvas that never started is left alone";
}

class TunnellingTest : public BootTest {
  protected:
    // A kinematic 1 m cube on layer 9 at the origin, and a wall whose near face is 1 m along +x.
    void SetUp() override {
        // The wall has no layer of its own while the shell is on layer 9, and the mask lists layer
        // 0. The guard's ray can therefore meet the wall without being stopped by the shell's own
        // box.
        BootTest::SetUp();
        content_.scene("range", R"({"objects": [
            {"name": "Wall", "position": [1.1, 0, 0], "components": [{"type": "BoxCollider", "size": [0.2, 4, 4]}]},
            {"name": "Shell", "layer": 9, "components": [
                {"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
                {"type": "BoxCollider", "size": [1, 1, 1]},
                {"type": "DontGoTroughThings", "layerMask": [0]}]}]})");
    }
    KORVA::DontGoTroughThings& guard() { return at<KORVA::DontGoTroughThings>("Shell"); }
    engine::Rigidbody& body() { return at<engine::Rigidbody>("Shell"); }
};

TEST_F(TunnellingTest, ABodyThatJumpsThroughAWallStopsJustBeforeIt) {
    make_world();
    load("range");
    // The 1 m cube has a smallest half-extent of 0.5. The partial extent is nine tenths of it,
    // 0.45, and the square, 0.25, is the limit for a move's squared length.
    EXPECT_NEAR(guard().minimumExtent, 0.5f, 1e-4f);
    EXPECT_NEAR(guard().partialExtent, 0.45f, 1e-4f);
    EXPECT_NEAR(guard().sqrMinimumExtent, 0.25f, 1e-4f);
    step();
    // 3 m in one step: the ray from the old place meets the wall's face at x = 1.
    body().set_position({3, 0, 0});
    step();
    EXPECT_NEAR(body().position().x, 1.0f - 0.45f, 1e-3f);
    // The corrected place is remembered, not the one beyond the wall. Otherwise the next ray would
    // start on the far side and the body would count as having passed.
    EXPECT_NEAR(guard().previousPosition.x, 0.55f, 1e-3f);
}

TEST_F(TunnellingTest, ShortMovesAndClearPathsAreLeftAlone) {
    struct Case {
        engine::Vector3 to;
    };
    // Not beyond the smallest half-extent; far, but along a path without a wall.
    const Case cases[] = {{{0.49f, 0, 0}}, {{0, 3, 0}}, {{-3, 0, 0}}};
    // 0.49 squared is 0.2401, below the limit of 0.25, so no correction is due. The two 3 m moves
    // are long enough for a ray, but neither runs towards the wall at x = 1.
    for (const Case& c : cases) {
        make_world();
        load("range");
        step();
        body().set_position(c.to);
        step();
        EXPECT_NEAR((body().position() - c.to).magnitude(), 0.0f, 1e-4f);
    }
}

TEST(StringExtensions, JoinsTheTextFormsWithTheDelimiter) {
    const int numbers[] = {3, 14, 15};
    EXPECT_EQ(KORVA::StringExtensions::ToFormattedString(std::span<const int>(numbers), ", "), "3, 14, 15");
    // A single element must come out without any delimiter.
    const std::string one[] = {"solo"};
    EXPECT_EQ(KORVA::StringExtensions::ToFormattedString(std::span<const std::string>(one), "|"), "solo");
}

}  // namespace
