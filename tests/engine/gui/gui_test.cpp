// The immediate-mode GUI: what a paint pass records, state that starts fresh in each paint call,
// scale-to-fit and crop rectangles, rotation about a pivot, depth order, GUI against screen axes,
// and placeholders for textures that are not shipped.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gui/gui.h"
#include "engine/gui/gui_service.h"
#include "engine/gui/screen_texture.h"
#include "gui_test_support.h"

namespace {

using engine::Color;
using engine::Gui;
using engine::GuiDrawItem;
using engine::Rect;
using engine::ScaleMode;
using engine::Vector2;

// Paints whatever the test gives it; one for a first object, one for a second.
struct GuiPainterA : engine::Behaviour {
    // Static, because the component is built by add_component and the test has no other way to
    // hand it a closure. The hook therefore belongs to the type: a second GuiPainterA would run
    // the same closure, which is why a second painter needs GuiPainterB.
    static inline std::function<void()> paint;
    static inline std::function<void()> frame;
    void on_gui() override {
        // Calling an empty std::function throws std::bad_function_call, and the fixture leaves the
        // hooks empty until a test sets them.
        if (paint) paint();
    }
    void on_frame() override {
        if (frame) frame();
    }
};
ENGINE_REGISTER(GuiPainterA);

struct GuiPainterB : engine::Behaviour {
    static inline std::function<void()> paint;
    void on_gui() override {
        if (paint) paint();
    }
};
ENGINE_REGISTER(GuiPainterB);

// Compares the four numbers separately, so a failure names the one that is off, with `what`
// telling which case it belongs to.
void expect_rect(const Rect& r, const Rect& want, const std::string& what = {}) {
    EXPECT_NEAR(r.x, want.x, 1e-4) << what;
    EXPECT_NEAR(r.y, want.y, 1e-4) << what;
    EXPECT_NEAR(r.width, want.width, 1e-4) << what;
    EXPECT_NEAR(r.height, want.height, 1e-4) << what;
}

// The tolerance is wider than for rectangles, since these points have passed through rotations and
// scalings in float.
void expect_point(Vector2 p, Vector2 want, const std::string& what) {
    EXPECT_NEAR(p.x, want.x, 1e-3) << what;
    EXPECT_NEAR(p.y, want.y, 1e-3) << what;
}

// Owns the painters' static hooks for the length of one test: they are empty before the body runs
// and emptied again before the world is torn down.
class GuiTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        GuiPainterA::paint = GuiPainterA::frame = GuiPainterB::paint = nullptr;
    }
    void TearDown() override {
        // Most closures set by the tests capture locals of the test body by reference, and those
        // locals are gone by now. Emptying the hooks before the base teardown means a paint call
        // there could not reach them.
        GuiPainterA::paint = GuiPainterA::frame = GuiPainterB::paint = nullptr;
        WorldTest::TearDown();
    }
    // Looks the texture up by name in the current world's assets, so make_world() has to come
    // first. The tests write their image files before that.
    engine::TextureRef texture(const std::string& name) {
        return engine::TextureRef(world().assets().get(engine::AssetKind::texture, name));
    }
    // Objects with painters; their paint calls start in the next frame.
    engine::GameObject& painter_a() {
        auto& go = world().create_object("painter A");
        go.add_component<GuiPainterA>();
        return go;
    }
    engine::GameObject& painter_b() {
        auto& go = world().create_object("painter B");
        go.add_component<GuiPainterB>();
        return go;
    }
    // A reference to the service's own list, which holds what the last paint pass recorded. Screen
    // textures are not in it; they appear only in the result of compose().
    const engine::GuiDrawList& draw_list() { return engine::GuiService::of(world())->draw_list(); }
};

TEST_F(GuiTest, PaintPassRecordsTexturesLabelsAndBoxesWithTheirState) {
    gui_test::write_tga(content_, "marker", 64, 32);
    make_world();
    engine::TextureRef marker = texture("marker");
    engine::GameObject& painter = painter_a();
    // State set by one call stays for the later calls of the same paint call: the colour is set
    // back to white by hand before the label, while depth 2 is left standing and must show up on
    // the label too.
    GuiPainterA::paint = [&] {
        Gui::set_color({1, 0, 0, 0.5f});
        Gui::set_depth(2);
        Gui::draw_texture({10, 20, 64, 32}, marker);
        Gui::set_color(Color::white());
        Gui::label({0, 0, 200, 40}, "ALT: 120 ft");
        engine::GuiStyle big;
        big.font_size = 30;
        big.alignment = engine::TextAnchor::middle_center;
        Gui::box({5, 5, 50, 50}, "box", big);
    };
    step();

    // Kept as a reference on purpose: after the second step() below, the same object must show the
    // new pass, with one item in place of three.
    const engine::GuiDrawList& list = Gui::draw_list();
    // An ASSERT, since the lines after it index the list and a shorter one would be read past its
    // end.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, GuiDrawItem::Kind::texture);
    EXPECT_EQ(list[0].texture.name(), "marker");
    expect_rect(list[0].rect, {10, 20, 64, 32});
    EXPECT_EQ(list[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(list[0].depth, 2);
    // The draw call above passed no blend argument, so this checks the default.
    EXPECT_TRUE(list[0].alpha_blend);
    EXPECT_EQ(list[0].source.get(), &painter);
    EXPECT_EQ(list[1].kind, GuiDrawItem::Kind::label);
    EXPECT_EQ(list[1].text, "ALT: 120 ft");
    EXPECT_EQ(list[1].color, Color::white());
    EXPECT_EQ(list[1].depth, 2);
    EXPECT_EQ(list[2].kind, GuiDrawItem::Kind::box);
    EXPECT_EQ(list[2].style.font_size, 30);
    EXPECT_EQ(list[2].style.alignment, engine::TextAnchor::middle_center);
    // Compares addresses: find_text must return the item inside the list, not a copy of it.
    EXPECT_EQ(list.find_text("box"), &list[2]);

    // The next frame's pass starts empty and with fresh state.
    GuiPainterA::paint = [] { Gui::label({0, 0, 10, 10}, "only"); };
    step();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].depth, 0);
    EXPECT_EQ(list[0].color, Color::white());
}

TEST_F(GuiTest, EachPaintCallStartsWithFreshStateAndDrawingOutsideThePassIsALoggedFault) {
    make_world();
    painter_a();
    painter_b();
    // Painter A runs before painter B and leaves a colour, a depth and a rotation behind without
    // resetting them. If any of these leaked into the next paint call, B's label would carry it.
    GuiPainterA::paint = [] {
        Gui::set_color({0, 1, 0, 0.25f});
        Gui::set_depth(-3);
        Gui::rotate_around_pivot(45, {10, 10});
        Gui::label({0, 0, 10, 10}, "a");
    };
    GuiPainterB::paint = [] { Gui::label({0, 0, 10, 10}, "b"); };
    // Runs from on_frame, which is outside the paint pass, so the label must be refused and must
    // not turn up in the list.
    GuiPainterA::frame = [] { Gui::label({0, 0, 10, 10}, "too early"); };
    engine::LogCapture log;
    // Two frames, so that the misplaced call is repeated while the log must still hold its error
    // exactly once.
    step(2);

    const GuiDrawItem* b = draw_list().find_text("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->color, Color::white());
    EXPECT_EQ(b->depth, 0);
    EXPECT_EQ(b->matrix, engine::Matrix4x4::identity());
    EXPECT_EQ(draw_list().find_text("too early"), nullptr);
    EXPECT_EQ(log.count("works only inside a paint call", engine::LogLevel::error), 1u) << log.text();
}

TEST_F(GuiTest, ScaleModesPlaceWideAndTallTexturesByTheirAspect) {
    gui_test::write_tga(content_, "wide", 200, 100);
    gui_test::write_tga(content_, "tall", 100, 200);
    make_world();
    // One draw call and the two rectangles expected from it: where the picture lands and which
    // part of the texture it shows. An image_aspect of 0 stands for the texture's own width
    // divided by height.
    struct Case {
        const char* texture;
        Rect position;
        ScaleMode mode;
        float image_aspect;
        Rect drawn, uv;
    };
    // The 200 x 100 texture has aspect 2. Fitted into the 60 x 60 square at (10, 20) it is 60 wide
    // and 60 / 2 = 30 high, centred at y = 20 + (60 - 30) / 2 = 35. Cropped, it fills the square
    // and shows half its width, so u starts at 0.25 and spans 0.5. The tall texture does the same
    // with the axes swapped.
    const Case cases[] = {
        {"wide", {10, 20, 60, 60}, ScaleMode::stretch_to_fill, 0, {10, 20, 60, 60}, {0, 0, 1, 1}},
        {"wide", {10, 20, 60, 60}, ScaleMode::scale_to_fit, 0, {10, 35, 60, 30}, {0, 0, 1, 1}},
        {"tall", {10, 20, 60, 60}, ScaleMode::scale_to_fit, 0, {25, 20, 30, 60}, {0, 0, 1, 1}},
        // A flatter rectangle than the picture: the height limits it.
        {"wide", {0, 0, 100, 30}, ScaleMode::scale_to_fit, 0, {20, 0, 60, 30}, {0, 0, 1, 1}},
        {"wide", {10, 20, 60, 60}, ScaleMode::scale_and_crop, 0, {10, 20, 60, 60}, {0.25f, 0, 0.5f, 1}},
        {"tall", {10, 20, 60, 60}, ScaleMode::scale_and_crop, 0, {10, 20, 60, 60}, {0, 0.25f, 1, 0.5f}},
        // A given aspect replaces the texture's own.
        {"wide", {10, 20, 60, 60}, ScaleMode::scale_to_fit, 1, {10, 20, 60, 60}, {0, 0, 1, 1}},
    };
    painter_a();
    GuiPainterA::paint = [&] {
        // Draws the cases in array order within one paint call, so item i of the list belongs to
        // case i.
        for (const Case& c : cases)
            Gui::draw_texture(c.position, texture(c.texture), c.mode, true, c.image_aspect);
    };
    step();
    ASSERT_EQ(draw_list().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        expect_rect(draw_list()[i].rect, cases[i].drawn, "case " + std::to_string(i));
        expect_rect(draw_list()[i].uv, cases[i].uv, "uv of case " + std::to_string(i));
    }
}

TEST_F(GuiTest, RotatingAboutAPivotTurnsClockwiseOnTheScreenAroundThatPoint) {
    make_world();
    painter_a();
    GuiPainterA::paint = [] {
        // The matrix, like colour and depth, lasts until the paint call ends. Without the resets
        // below, each label would also carry the turns made for the labels before it.
        Gui::rotate_around_pivot(90, {42, 45});
        Gui::label({42, 45, 20, 10}, "turned");
        Gui::reset_matrix();
        Gui::rotate_around_pivot(30, {42, 45});
        // Adds to the turn already in the matrix: 30 and 60 degrees about one pivot must place the
        // label where a single turn of 90 does.
        Gui::rotate_around_pivot(60, {42, 45});
        Gui::label({42, 45, 20, 10}, "in two turns");
        Gui::reset_matrix();
        // The label starts on the pivot, so its top-left corner stays at (100, 100). The opposite
        // corner lies 10 px away on both axes and moves to 100 + 10 * 2 = 120 and 100 + 10 * 3 =
        // 130.
        Gui::scale_around_pivot({2, 3}, {100, 100});
        Gui::label({100, 100, 10, 10}, "scaled");
        Gui::reset_matrix();
        Gui::label({42, 45, 20, 10}, "plain");
    };
    step();
    // (x, y) about the pivot goes to (-y, x): right of it goes below it, as GUI y points down.
    const Vector2 turned[4] = {{42, 45}, {42, 65}, {32, 65}, {32, 45}};
    for (const char* name : {"turned", "in two turns"}) {
        const GuiDrawItem* item = draw_list().find_text(name);
        ASSERT_NE(item, nullptr);
        // Corners run from the top-left by way of the top-right to the bottom-right and
        // bottom-left. The top-right one, (62, 45), lies (20, 0) from the pivot, turns to (0, 20)
        // and ends at (42, 65).
        auto c = item->corners();
        for (int i = 0; i < 4; ++i)
            expect_point(c[i], turned[i], std::string(name) + " corner " + std::to_string(i));
    }
    auto scaled = draw_list().find_text("scaled")->corners();
    expect_point(scaled[0], {100, 100}, "scaled top-left");
    expect_point(scaled[2], {120, 130}, "scaled bottom-right");
    // Compared exactly, not within a tolerance: the reset has to restore the identity itself,
    // whatever turns and scales came before.
    EXPECT_EQ(draw_list().find_text("plain")->matrix, engine::Matrix4x4::identity());
}

TEST_F(GuiTest, LowerDepthDrawsOnTopAndOneDepthKeepsCallOrder) {
    make_world();
    painter_a();
    painter_b();
    GuiPainterA::paint = [] {
        // The first element names std::pair so that the list's type can be deduced from it; the
        // bare braces after it are then built as the same type.
        for (auto [depth, name] : {std::pair{1, "A"}, {0, "B"}, {1, "C"}, {-1, "D"}}) {
            Gui::set_depth(depth);
            Gui::label({0, 0, 10, 10}, name);
        }
    };
    // Painted later, but deeper: beneath everything.
    GuiPainterB::paint = [] {
        Gui::set_depth(5);
        Gui::label({0, 0, 10, 10}, "E");
    };
    step();
    std::string back_to_front;
    // Sorted from the greatest depth to the least: E at 5, then A and C at 1 in the order they
    // were called, B at 0 and D at -1 on top.
    for (const GuiDrawItem* item : draw_list().in_draw_order()) back_to_front += item->text;
    EXPECT_EQ(back_to_front, "EACBD");
    std::string call_order;
    // items() keeps the order of the calls, so sorting for drawing must not rearrange the recorded
    // list.
    for (const GuiDrawItem& item : draw_list().items()) call_order += item.text;
    EXPECT_EQ(call_order, "ABCDE");
}

TEST_F(GuiTest, GuiRectanglesCountFromTheTopWhileScreenTexturesCountFromTheBottom) {
    // The picture is 8 x 8 but both textures are drawn at 100 x 50: the sizes checked here come
    // from the inset and the rectangle, not from the file.
    gui_test::write_tga(content_, "tex", 8, 8);
    content_.scene("axes", R"({"objects": [
        {"name": "corner", "position": [0, 0, 0],
         "components": [{"type": "ScreenTexture", "texture": "tex", "pixel_inset": [10, 20, 100, 50]}]}]})");
    make_world();
    load("axes");
    painter_a();
    GuiPainterA::paint = [&] { Gui::draw_texture({10, 20, 100, 50}, texture("tex")); };
    step();

    // The object sits at viewport (0, 0), the bottom-left corner of the screen, so the inset alone
    // gives the rectangle: x 10..110 and y 20..70, counted upwards. The point (15, 25) is inside;
    // the same distance from the top edge, y = 1055, is not.
    auto* st = world().find("corner")->get_component<engine::ScreenTexture>();
    expect_rect(st->screen_rect(), {10, 20, 100, 50});  // 20 px above the bottom edge
    EXPECT_TRUE(st->hit_test({15, 25}));
    EXPECT_FALSE(st->hit_test({15, 1080 - 25}));

    // compose() joins screen textures and the immediate items into one list, with the screen
    // texture first, beneath the painted one. GUI y names the top edge, so the inset's top at 20 +
    // 50 = 70 above the bottom becomes 1080 - 70 = 1010.
    engine::GuiDrawList frame = engine::GuiService::of(world())->compose();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].kind, GuiDrawItem::Kind::screen_texture);
    expect_rect(frame[0].rect, {10, 1080 - 70, 100, 50}, "screen texture in GUI pixels");
    EXPECT_EQ(frame[1].kind, GuiDrawItem::Kind::texture);
    expect_rect(frame[1].rect, {10, 20, 100, 50}, "immediate texture, 20 px below the top edge");

    // Both directions are the same flip, 1080 - y: 25 gives 1055, and 1055 gives 25 again.
    expect_point(Gui::screen_to_gui({15, 25}), {15, 1055}, "pointer in GUI pixels");
    expect_point(Gui::gui_to_screen({15, 1055}), {15, 25}, "and back");
}

TEST_F(GuiTest, TexturesThatAreNotShippedDrawAsNamedPlaceholdersWithOneWarning) {
    content_.scene("missing", R"({"objects": [
        {"name": "hint", "position": [0.5, 0.5, 0],
         "components": [{"type": "ScreenTexture", "texture": "no_such_picture", "pixel_inset": [0, 0, 40, 40]}]}]})");
    make_world();
    // Capturing starts before the scene loads, so a warning given during loading is counted along
    // with those from drawing.
    engine::LogCapture log;
    ASSERT_TRUE(world().load_scene_now("missing")) << log.text();
    painter_a();
    auto missing = world().find("hint")->get_component<engine::ScreenTexture>()->texture;
    GuiPainterA::paint = [&] { Gui::draw_texture({0, 0, 30, 30}, missing, ScaleMode::scale_to_fit); };
    // The name is used by the screen texture and by the painter over three frames, yet the count
    // below allows a single warning for it.
    step(3);

    EXPECT_EQ(log.count("no_such_picture", engine::LogLevel::warning), 1u) << log.text();
    ASSERT_EQ(draw_list().size(), 1u);
    EXPECT_TRUE(draw_list()[0].placeholder);
    EXPECT_EQ(draw_list()[0].text, "no_such_picture");
    // With scale_to_fit the whole square is filled only if the placeholder's aspect is 1; a
    // picture of 2:1 would come out 30 x 15.
    expect_rect(draw_list()[0].rect, {0, 0, 30, 30}, "placeholders are square");
    engine::GuiDrawList frame = engine::GuiService::of(world())->compose();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_TRUE(frame[0].placeholder);
    EXPECT_EQ(frame[0].text, "no_such_picture");
}

}  // namespace
