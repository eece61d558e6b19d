// The swipe carousel pictures: the cross-fade at fractional positions, the arrows and dots at the
// ends, the layout by exact screen width, hiding behind the help overlay, the guard for a display
// without pictures, and the completed badge's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/carousels.h"
#include "game/frontend/launcher.h"
#include "game/frontend/swipe_pictures.h"
#include "support/world_fixture.h"

namespace {

using engine::GuiDrawItem;
using engine::Rect;
using KORVA::ImageDisplay_chopper;
using KORVA::ImageDisplay_location;
using KORVA::SwipeControl_chopper;
using KORVA::SwipeControl_location;

// Placeholder pictures are 64 x 64.
std::string scene(const std::string& display_fields) {
    // The extra fields are spliced into the chopper display's JSON object after its last field, so
    // they must be empty or begin with a comma.
    return R"({"objects": [{"name": "Carousel", "components": [
        {"type": "SwipeControl_chopper", "skipAutoSetup": true, "controlEnabled": false},
        {"type": "SwipeControl_location", "skipAutoSetup": true, "controlEnabled": false},
        {"type": "ImageDisplay_chopper", "swipeCtrl": "Carousel", "img": ["p0", "p1", "p2", "p3", "p4"],
         "arrow_left": "left", "arrow_right": "right", "dot": ["dot", "dot_on"])" +
           display_fields + R"(},
        {"type": "ImageDisplay_location", "swipeCtrl": "Carousel", "img": ["l0", "l1"]}]}]})";
}

// The displays and their controls share one object. Tests write the control's position or index
// directly, step a frame and read back what was drawn from the GUI's draw list.
class SwipePicturesTest : public test::WorldTest {
  protected:
    // Runs no frame: the layout is already in place after the load, and tests that look at drawn
    // pictures have to step first.
    void start(int width, int height = 768, const std::string& fields = "") {
        content_.scene("menu", scene(fields));
        make_world({.screen_width = width, .screen_height = height});
        load("menu");
    }
    ImageDisplay_chopper& display() { return at<ImageDisplay_chopper>("Carousel"); }
    SwipeControl_chopper& control() { return at<SwipeControl_chopper>("Carousel"); }
    // Matches by prefix, so "p" finds p0 to p4 and "dot" finds dot_on as well. Results keep the
    // draw order. The pointers lead into the GUI's own draw list, so use them before the next
    // step().
    std::vector<const GuiDrawItem*> drawn(const std::string& prefix) {
        std::vector<const GuiDrawItem*> found;
        for (const GuiDrawItem& item : engine::Gui::draw_list().items())
            if (item.kind == GuiDrawItem::Kind::texture && item.texture.name().starts_with(prefix))
                found.push_back(&item);
        return found;
    }
};

TEST_F(SwipePicturesTest, PicturesCrossFadeBetweenPages) {
    struct Picture {
        std::string name;
        float alpha;
        float x;  // in picture widths from the picture rectangle
    };
    struct Case {
        float s;
        std::vector<Picture> pictures;
    };
    // A picture's opacity is 1 minus its distance from the position, and its offset is its page
    // minus the position: at 3.3, p3 has 0.7 and -0.3, p4 has 0.3 and 0.7. The page the position
    // rounds to is drawn first, with halves going to the even page, which is why 2.5 starts with
    // p2 but 3.5 with p4.
    const std::vector<Case> cases = {
        {3.3f, {{"p3", 0.7f, -0.3f}, {"p4", 0.3f, 0.7f}}},
        {2.5f, {{"p2", 0.5f, -0.5f}, {"p3", 0.5f, 0.5f}}},
        {3.5f, {{"p4", 0.5f, 0.5f}, {"p3", 0.5f, -0.5f}}},
        {2.0f, {{"p2", 1.0f, 0.0f}}},
        {-0.12f, {{"p0", 0.88f, 0.12f}}},  // no picture before the first
    };
    start(1024);
    // The 64 x 64 picture is centred on the origin, hence the corner at -32.
    const Rect r = display().imgRect;
    ASSERT_EQ(r, Rect(-32, -32, 64, 64));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        control().smoothValue = c.s;
        step();
        const auto pictures = drawn("p");
        // The exact count also shows that a fully faded neighbour isn't drawn at all, as at 2.0.
        ASSERT_EQ(pictures.size(), c.pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i]->texture.name(), c.pictures[i].name);
            EXPECT_NEAR(pictures[i]->color.a, c.pictures[i].alpha, 1e-4f);
            // At 3.3, p3 lands at -32 - 0.3 * 64 = -51.2 and p4 at -32 + 0.7 * 64 = 12.8, exactly
            // one picture width apart.
            EXPECT_NEAR(pictures[i]->rect.x, r.x + c.pictures[i].x * r.width, 1e-3f);
        }
    }
}

TEST_F(SwipePicturesTest, ArrowsAndDotsFollowTheIndex) {
    start(1024);
    struct Case {
        int index;
        bool left;
        bool right;
    };
    // With five pictures the indexes run from 0 to 4, so each end loses the arrow that would lead
    // past it and the middle keeps both.
    for (const Case c : {Case{0, false, true}, Case{2, true, true}, Case{4, true, false}}) {
        SCOPED_TRACE(c.index);
        SwipeControl_chopper::currentValue = c.index;
        // The position is set along with the index, so the carousel is at rest on that page and
        // not between two.
        control().smoothValue = static_cast<float>(c.index);
        step();
        EXPECT_EQ(!drawn("left").empty(), c.left);
        EXPECT_EQ(!drawn("right").empty(), c.right);
        const auto on = drawn("dot_on");
        ASSERT_EQ(on.size(), 1u);
        // Four plain dots and the lit one, since the prefix "dot" matches both names.
        EXPECT_EQ(drawn("dot").size(), 5u);
        // Dots sit edge to edge, centred under the picture.
        EXPECT_FLOAT_EQ(on[0]->rect.x, -64.0f * 5 / 2 + 64.0f * static_cast<float>(c.index));
    }
}

TEST_F(SwipePicturesTest, LayoutByExactScreenWidth) {
    struct Case {
        int width;
        int height;
        Rect rect;
        int arrow_width;
        float dot_offset_y;
    };
    // Widths must match exactly: 2047 gets none of the layout that 2048 gets. Height counts too,
    // as the two 2560 rows differ in their dot offset. Scaling keeps x at -32 and is not centred
    // again: 64 * 1.2 = 76.8 extends the rectangle to the right and down.
    const std::vector<Case> cases = {
        {2048, 1536, Rect(-32, -32, 64, 64), 64, 280},
        {2047, 1536, Rect(), 0, 14},  // no row: the content's (empty) rectangle
        {2560, 1440, Rect(-32, -32, 76.8f, 76.8f), 64, -250},
        {2560, 1600, Rect(-32, -32, 76.8f, 76.8f), 64, -300},
        {1800, 1080, Rect(-32, -22.4f, 64, 57.6f), 32, -180},
        {800, 480, Rect(-32, -32, 64, 64), 32, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        start(c.width, c.height);
        const ImageDisplay_chopper& d = display();
        EXPECT_NEAR(d.imgRect.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(d.imgRect.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(d.imgRect.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(d.imgRect.height, c.rect.height, 1e-3f);
        EXPECT_EQ(d.arrow_width, c.arrow_width);
        // Measured from the picture's centre and not from the origin, because a scaled rectangle
        // has its centre elsewhere: at 2560 it lies at y = -32 + 38.4 = 6.4.
        EXPECT_NEAR(d.dotRelativeCenterPos.y - d.imgRect.center().y, c.dot_offset_y, 1e-3f);
        // Integer division on purpose: a width of 2047 is expected to give 1023, not 1023.5.
        EXPECT_FLOAT_EQ(d.matrixPosition.x, static_cast<float>(c.width / 2));
        // The control is configured from the pictures.
        EXPECT_FLOAT_EQ(control().partWidth, 64);
        // The last index, not the number of pictures: five pictures give 4.
        EXPECT_EQ(control().maxValue, 4);
        EXPECT_EQ(control().mouseRect, d.imgRect);
    }
    // A rectangle given in the content is kept at this width, where an empty one is filled from
    // the picture size, and the control's touch area takes it over.
    start(1024, 768, R"(, "imgRect": [-10, -20, 30, 40])");
    EXPECT_EQ(display().imgRect, Rect(-10, -20, 30, 40));
    EXPECT_EQ(control().mouseRect, Rect(-10, -20, 30, 40));
}

TEST_F(SwipePicturesTest, HelpOverlayHidesOnlyTheLocationPictures) {
    start(1024);
    step();
    EXPECT_FALSE(drawn("l0").empty());
    KORVA::help_button::show_help = true;
    step();
    EXPECT_TRUE(drawn("l0").empty());
    // The chopper pictures act as the control: the overlay flag must not simply stop all drawing.
    EXPECT_FALSE(drawn("p").empty());
}

TEST_F(SwipePicturesTest, DisplayWithoutPicturesIsReportedNotFatal) {
    content_.scene("menu", R"({"objects": [{"name": "Carousel", "components": [
        {"type": "SwipeControl_mission", "skipAutoSetup": true},
        {"type": "ImageDisplay_mission", "swipeCtrl": "Carousel"}]}]})");
    make_world();
    // Opened before the load, so that an error reported while the scene loads is caught too.
    engine::LogCapture log;
    // Either outcome is accepted: the scene may be refused, or it may load and must then survive
    // ten frames. The error in the log is required in both cases.
    if (world().load_scene_now("menu")) {
        step(10);
        // The last index of an empty set would come out as -1, which must not reach the control.
        EXPECT_EQ(at<KORVA::SwipeControl_mission>("Carousel").maxValue, 0);
    }
    EXPECT_TRUE(log.contains("img", engine::LogLevel::error));
}

TEST(CompletedBadge, KeysFollowTheMissionEachPageLaunches) {
    struct Case {
        int page;
        const char* key;
    };
    // Pages 2 and 6 are crossed, leading to level6 and level2, while the other listed pages use
    // their own number. Outside 0 to 43 the key is empty, meaning there is no badge.
    for (const Case c : {Case{0, "level0"}, Case{2, "level6"}, Case{6, "level2"}, Case{42, "level42"},
                         Case{43, "level43"}, Case{44, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(KORVA::GUI_completed::badge_key(c.page), c.key);
    }
}

class CompletedBadgeTest : public test::WorldTest {};

TEST_F(CompletedBadgeTest, ShowsWhileThePagesMissionIsCompleted) {
    content_.scene("menu",
                   R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Badge", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "GUI_completed"}]}]}]})");
    make_world();
    // Marks the mission behind page 2 as completed; the key carries 6 because of the crossed
    // pages.
    engine::Prefs::set_int("level6", 1);
    load("menu");
    auto& image = at<engine::Image>("Canvas/Badge");
    KORVA::ScrollSnapRect_Mission::COMPLETED_selectedPage = 2;
    step();
    EXPECT_TRUE(image.enabled());
    // Page 6 reads level2, which was never stored, so the badge must go. Using the page number
    // itself as the key would show it here and hide it on page 2.
    KORVA::ScrollSnapRect_Mission::COMPLETED_selectedPage = 6;
    step();
    EXPECT_FALSE(image.enabled());
    // Back to the completed page first, so the badge is showing when the page without a key comes;
    // still seeing it afterwards tells "unchanged" from "hidden".
    KORVA::ScrollSnapRect_Mission::COMPLETED_selectedPage = 2;
    step();
    KORVA::ScrollSnapRect_Mission::COMPLETED_selectedPage = 50;  // no badge: unchanged
    step();
    EXPECT_TRUE(image.enabled());
}

}  // namespace
