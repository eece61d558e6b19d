// Screen-space textures: placement from the viewport anchor and the pixel inset, taps by the primary
// pointer only, hit tests that count for hidden textures too, and content checks.
#include <gtest/gtest.h>

#include "engine/gui/gui_service.h"
#include "engine/gui/screen_texture.h"
#include "gui_test_support.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

// Counts taps on its own object's screen texture, as a hint toggle does.
struct ScreenTapCounter : engine::Behaviour {
    static inline int taps = 0;
    void on_frame() override {
        if (get_component<engine::ScreenTexture>()->tapped_this_frame()) ++taps;
    }
    static void describe(engine::ClassInfo<ScreenTapCounter>& c) {
        c.static_field("taps", &ScreenTapCounter::taps);
    }
};
ENGINE_REGISTER(ScreenTapCounter);

class ScreenTextureTest : public test::WorldTest {
  protected:
    // A 100 x 50 texture centred on the screen (1920 x 1080): pixels 910..1010 by 515..565.
    void load_toggle(bool enabled) {
        gui_test::write_tga(content_, "toggle", 16, 8);
        content_.scene("toggle", std::string(R"({"objects": [
            {"name": "Toggle", "position": [0.5, 0.5, 0], "components": [
                {"type": "ScreenTexture", "enabled": )") +
                                     (enabled ? "true" : "false") + R"(, "texture": "toggle",
                 "color": [1, 1, 1, 0.5], "pixel_inset": [-50, -25, 100, 50]},
                {"type": "ScreenTapCounter"}]}]})");
        load("toggle");
        texture_ = world().find("Toggle")->get_component<engine::ScreenTexture>();
        step();  // the counter's first frame
    }
    engine::ScreenTexture* texture_ = nullptr;
};

TEST_F(ScreenTextureTest, ATouchBeginningInsideIsATapForOneFrame) {
    load_toggle(true);
    EXPECT_EQ(texture_->screen_rect().x, 910);
    EXPECT_EQ(texture_->screen_rect().y, 515);
    EXPECT_EQ(texture_->screen_rect().width, 100);
    EXPECT_EQ(texture_->screen_rect().height, 50);

    gui_test::touch(world(), 0, TouchPhase::began, {960, 540});
    step();
    EXPECT_EQ(ScreenTapCounter::taps, 1);
    step(2);  // held: no new tap
    EXPECT_EQ(ScreenTapCounter::taps, 1);
    gui_test::touch(world(), 0, TouchPhase::ended, {960, 540});
    step();
    // Above the texture: y is counted up from the bottom edge.
    gui_test::touch(world(), 0, TouchPhase::began, {960, 1080 - 540 + 100});
    step();
    EXPECT_EQ(ScreenTapCounter::taps, 1);
}

TEST_F(ScreenTextureTest, HitTestsUseTheRectangleWithItsLowerEdgesInside) {
    load_toggle(true);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{910, 515}, true},  {{1009.9f, 564.9f}, true}, {{1010, 540}, false},
                          {{960, 565}, false}, {{909.9f, 540}, false},    {{960, 514.9f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(texture_->hit_test(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(ScreenTextureTest, AHiddenTextureStillTakesTapsButIsNotDrawn) {
    load_toggle(false);
    EXPECT_TRUE(texture_->hit_test({960, 540}));
    gui_test::touch(world(), 0, TouchPhase::began, {960, 540});
    step();
    EXPECT_EQ(ScreenTapCounter::taps, 1);
    EXPECT_TRUE(engine::GuiService::of(world())->compose().empty());

    texture_->set_enabled(true);
    engine::GuiDrawList frame = engine::GuiService::of(world())->compose();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].color, engine::Color(1, 1, 1, 0.5f));
}

TEST_F(ScreenTextureTest, OnlyThePrimaryPointerTaps) {
    load_toggle(true);
    gui_test::touch(world(), 0, TouchPhase::began, {100, 100});
    step();
    // A second finger landing on the texture is not the primary pointer.
    gui_test::touch(world(), 1, TouchPhase::began, {960, 540});
    step();
    EXPECT_EQ(ScreenTapCounter::taps, 0);
}

TEST_F(ScreenTextureTest, ContentRejectsANegativeInsetSize) {
    content_.scene("bad", R"({"objects": [
        {"name": "T", "components": [{"type": "ScreenTexture", "pixel_inset": [0, 0, -10, 10]}]}]})");
    make_world();
    engine::LogCapture log;
    EXPECT_FALSE(world().load_scene_now("bad"));
    EXPECT_TRUE(log.contains("needs a width and height of 0 or more", engine::LogLevel::error)) << log.text();
    EXPECT_TRUE(log.contains("bad.json:2:", engine::LogLevel::error)) << log.text();
}

}  // namespace
