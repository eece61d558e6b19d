// The shipped front end's screen-space pictures land where their insets mean them to: the loading
// and return pictures fill the screen (Loading_img sizes them about the screen's centre) and the
// menu stripe spans a 1136-pixel screen near its top, over the menu's backdrop. A screen-space texture is
// drawn at its object's position in viewport units, so these objects stand at the centre, (0.5, 0.5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_service.h"
#include "game/frontend/launcher.h"
#include "support/world_fixture.h"

namespace {

class ScreenPicturesTest : public test::WorldTest {
  protected:
    void open(const std::string& scene, int width, int height) {
        make_world({.content_root = HELI_CONTENT_DIR, .screen_width = width, .screen_height = height});
        load(scene);
    }
    // Where the object's picture was drawn (GUI pixels, origin top-left) in each of the next
    // `frames` frames that draw it.
    std::vector<engine::Rect> drawn(const std::string& object, int frames = 5) {
        std::vector<engine::Rect> out;
        for (int i = 0; i < frames; ++i) {
            step();
            const engine::GuiDrawList list = engine::GuiService::of(world())->compose();
            for (const engine::GuiDrawItem& item : list.items())
                if (item.source && item.source->name() == object) out.push_back(item.rect);
        }
        return out;
    }
};

TEST_F(ScreenPicturesTest, TheLoadingAndReturnPicturesCoverTheWholeScreen) {
    struct Case {
        const char* scene;
        const char* picture;
        int width, height;
    };
    const Case cases[] = {
        {"temp_scene", "Loading_picture", 1920, 1080},     {"temp_scene", "Loading_picture", 1280, 800},
        {"temp_scene", "Loading_picture", 2048, 1536},     {"temp_scene", "Loading_picture", 960, 640},
        {"temp_scene_menu", "Return_picture", 1920, 1080}, {"temp_scene_menu", "Return_picture", 1280, 800},
        {"temp_scene_menu", "Return_picture", 2048, 1536}, {"temp_scene_menu", "Return_picture", 1136, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        KORVA::Menu_controls::temp_load = "Level_9_uh60";
        open(c.scene, c.width, c.height);
        const std::vector<engine::Rect> frames = drawn(c.picture);
        ASSERT_FALSE(frames.empty()) << "never drawn";
        for (const engine::Rect& r : frames) {
            EXPECT_LE(r.x, 0);
            EXPECT_LE(r.y, 0);
            EXPECT_GE(r.x + r.width, c.width);
            EXPECT_GE(r.y + r.height, c.height);
        }
    }
}

TEST_F(ScreenPicturesTest, TheMenuStripeSpansTheNarrowPhonesWidthNearItsTop) {
    for (const char* menu : {"Main_menu", "missions"}) {
        SCOPED_TRACE(menu);
        open(menu, 1136, 640);
        const std::vector<engine::Rect> frames = drawn("Menu_stripe");
        ASSERT_FALSE(frames.empty()) << "never drawn";
        const engine::Rect r = frames.back();
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.width, 1136);
        // 250 pixels above the centre, 16 high: GUI rows 54 to 70.
        EXPECT_EQ(r.y, 640 - (320 + 250 + 16));
        EXPECT_EQ(r.height, 16);

        // Over the backdrop, which covers the screen, and under the canvases' buttons.
        const engine::GuiDrawList list = engine::GuiService::of(world())->compose();
        std::size_t backdrop = list.items().size(), stripe = backdrop, first_ui = backdrop;
        for (std::size_t i = 0; i < list.items().size(); ++i) {
            const engine::GuiDrawItem& item = list.items()[i];
            const std::string name = item.source ? item.source->name() : "";
            if (name == "Background") backdrop = i;
            if (name == "Menu_stripe") stripe = i;
            if (item.kind == engine::GuiDrawItem::Kind::ui_image && first_ui == list.items().size())
                first_ui = i;
        }
        ASSERT_LT(backdrop, list.items().size());
        const engine::Rect b = list.items()[backdrop].rect;
        EXPECT_TRUE(b.x <= 0 && b.y <= 0 && b.x + b.width >= 1136 && b.y + b.height >= 640)
            << "covers the screen";
        EXPECT_LT(backdrop, stripe) << "drawn before the stripe";
        EXPECT_LT(stripe, first_ui) << "the canvases draw over it";
    }
}

}  // namespace
