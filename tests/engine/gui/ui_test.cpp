// The retained UI: rect transform layout, images and texts as drawn, buttons and sliders bound in
// content, presses that go to the topmost element, scroll views whose drags reach the view and the
// behaviours on its object, and the content checks of bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gui/gui_service.h"
#include "engine/gui/ui.h"
#include "gui_test_support.h"

namespace {

using engine::Rect;
using engine::TouchPhase;
using engine::Vector2;

// Receives the UI's named calls.
struct UiProbe : engine::Behaviour {
    static inline int downs = 0, ups = 0, hits = 0, last_hit = 0, values = 0;
    static inline float value = -1;
    static inline std::string named;

    void Down() { ++downs; }
    void Up() { ++ups; }
    void Hit(int arg) {
        ++hits;
        last_hit = arg;
    }
    void Value(float v) {
        ++values;
        value = v;
    }
    void Named(const std::string& s) { named += s; }
    static void describe(engine::ClassInfo<UiProbe>& c) {
        c.method("Down", &UiProbe::Down)
            .method("Up", &UiProbe::Up)
            .method("Hit", &UiProbe::Hit)
            .method("Value", &UiProbe::Value)
            .method("Named", &UiProbe::Named)
            .static_field("downs", &UiProbe::downs)
            .static_field("ups", &UiProbe::ups)
            .static_field("hits", &UiProbe::hits)
            .static_field("last_hit", &UiProbe::last_hit)
            .static_field("values", &UiProbe::values)
            .static_field("value", &UiProbe::value)
            .static_field("named", &UiProbe::named);
    }
};
ENGINE_REGISTER(UiProbe);

// Records the drags its object receives, with where the view had put the content by then.
struct UiDragProbe : engine::Behaviour {
    struct Seen {
        engine::Callback kind;
        engine::DragEvent event;
        float content_x;
    };
    static inline std::vector<Seen> seen;
    engine::Ref<engine::RectTransform> content;

    void record(engine::Callback kind, const engine::DragEvent& e) {
        seen.push_back({kind, e, content->anchored_position.x});
    }
    void on_drag_begin(const engine::DragEvent& e) override { record(engine::Callback::drag_begin, e); }
    void on_drag(const engine::DragEvent& e) override { record(engine::Callback::drag, e); }
    void on_drag_end(const engine::DragEvent& e) override { record(engine::Callback::drag_end, e); }
    static void describe(engine::ClassInfo<UiDragProbe>& c) { c.field("content", &UiDragProbe::content); }
};
ENGINE_REGISTER(UiDragProbe);

void expect_rect(const Rect& r, const Rect& want, const std::string& what = {}) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

class UiTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        UiDragProbe::seen.clear();
    }
    template <class T>
    T* get(const std::string& path) {
        engine::GameObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get_component<T>() : nullptr;
    }
    // A touch down at `at` in one frame and up there in the next.
    void tap(Vector2 at, int finger = 0) {
        gui_test::touch(world(), finger, TouchPhase::began, at);
        step();
        gui_test::touch(world(), finger, TouchPhase::ended, at);
        step();
    }
    engine::GuiService& gui() { return *engine::GuiService::of(world()); }
};

// --- layout ---------------------------------------------------------------------------------------

TEST_F(UiTest, RectTransformsPlaceTheirRectanglesFromAnchorsPivotAndSize) {
    make_world();
    auto& canvas = world().create_object("Canvas");
    canvas.add_component<engine::Canvas>();
    struct Case {
        Vector2 anchor_min, anchor_max, pivot, position, size_delta;
        Rect want;  // on a 1920 x 1080 screen, y up
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {960, 440, 200, 100}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
        {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 570, 1920, 80}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        auto& go = world().create_object("element");
        go.transform().set_parent(&canvas.transform());
        auto& rt = go.add_component<engine::RectTransform>();
        rt.anchor_min = c.anchor_min;
        rt.anchor_max = c.anchor_max;
        rt.pivot = c.pivot;
        rt.anchored_position = c.position;
        rt.size_delta = c.size_delta;
        expect_rect(rt.screen_rect(), c.want, "case " + std::to_string(i));
        EXPECT_EQ(rt.canvas(), canvas.get_component<engine::Canvas>());
        if (i == 0) {
            // A child lays out inside its parent's rectangle, whatever the objects' own positions.
            auto& child = world().create_object("child");
            child.transform().set_parent(&go.transform());
            child.transform().set_local_position({500, 500, 0});
            auto& crt = child.add_component<engine::RectTransform>();
            crt.anchor_min = crt.anchor_max = crt.pivot = {0, 0};
            crt.anchored_position = {5, 5};
            crt.size_delta = {10, 10};
            expect_rect(crt.screen_rect(), {965, 445, 10, 10}, "child");
            crt.set_size({30, 40});
            expect_rect(crt.screen_rect(), {965, 445, 30, 40}, "resized child");
        }
    }
}

// --- images and texts -----------------------------------------------------------------------------

TEST_F(UiTest, ImagesAndTextsDrawInTreeOrderAndImagesTakeTheirSpritesSize) {
    gui_test::write_tga(content_, "icon", 48, 24);
    content_.scene("panel", R"({"objects": [
        {"name": "Back", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
            {"name": "Icon", "components": [
                {"type": "RectTransform", "anchored_position": [0, 100], "size_delta": [10, 10]},
                {"type": "Image", "sprite": "icon", "color": [1, 0, 0, 0.5]}],
             "children": [
                {"name": "Speed", "components": [
                    {"type": "RectTransform", "size_delta": [200, 40]},
                    {"type": "Text", "text": "SPD: 120 kts", "font_size": 20, "alignment": "middle_center",
                     "color": [1, 1, 0, 1]}]}]},
            {"name": "Hidden", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]}]},
        {"name": "Front", "components": [{"type": "Canvas", "sort_order": 0}], "children": [
            {"name": "Under", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    load("panel");
    get<engine::Image>("Icon")->set_native_size();
    expect_rect(get<engine::RectTransform>("Icon")->screen_rect(), {936, 628, 48, 24});

    engine::GuiDrawList frame = gui().compose();
    ASSERT_EQ(frame.size(), 3u);
    // The lower sort order first; inside a canvas, parents before children; the disabled image not at all.
    EXPECT_EQ(frame[0].source.get(), world().find("Under"));
    EXPECT_EQ(frame[1].kind, engine::GuiDrawItem::Kind::ui_image);
    EXPECT_EQ(frame[1].texture.name(), "icon");
    EXPECT_EQ(frame[1].color, engine::Color(1, 0, 0, 0.5f));
    expect_rect(frame[1].rect, {936, 1080 - 652, 48, 24}, "image in GUI pixels");
    EXPECT_EQ(frame[2].kind, engine::GuiDrawItem::Kind::ui_text);
    EXPECT_EQ(frame[2].text, "SPD: 120 kts");
    EXPECT_EQ(frame[2].style.font_size, 20);
    EXPECT_EQ(frame[2].style.alignment, engine::TextAnchor::middle_center);
    EXPECT_EQ(frame[2].text_color(), engine::Color(1, 1, 0, 1));

    world().find("Back")->set_active(false);
    EXPECT_EQ(gui().compose().size(), 1u);
}

// --- buttons --------------------------------------------------------------------------------------

constexpr const char* button_scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start", "components": [
            {"type": "RectTransform", "size_delta": [200, 100]},
            {"type": "Image"},
            {"type": "Button",
             "on_click": [{"target": "Receiver", "method": "Hit", "arg": 3}],
             "on_pointer_down": [{"target": "Receiver", "method": "Down"}],
             "on_pointer_up": [{"target": "Receiver", "method": "Up"}, {"method": "Named", "arg": "self"}]},
            {"type": "UiProbe"}]}]},
    {"name": "Receiver", "components": [{"type": "UiProbe"}]}]})";

TEST_F(UiTest, AButtonBoundInContentCallsItsNamedMethodsWithTheirArguments) {
    content_.scene("buttons", button_scene);
    load("buttons");
    auto* button = get<engine::Button>("Canvas/Start");
    int listened = 0;
    button->add_click_listener([&] { ++listened; });

    gui_test::touch(world(), 0, TouchPhase::began, {960, 540});
    step();
    EXPECT_EQ(UiProbe::downs, 1);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(UiProbe::hits, 0);  // a click needs the release
    gui_test::touch(world(), 0, TouchPhase::ended, {960, 540});
    step();
    EXPECT_EQ(UiProbe::ups, 1);
    EXPECT_EQ(UiProbe::named, "self");  // on the button's own object
    EXPECT_EQ(UiProbe::hits, 1);
    EXPECT_EQ(UiProbe::last_hit, 3);
    EXPECT_EQ(listened, 1);
    EXPECT_FALSE(button->pressed());

    // Released away from the button: pointer up, no click.
    gui_test::touch(world(), 0, TouchPhase::began, {960, 540});
    step();
    gui_test::touch(world(), 0, TouchPhase::moved, {100, 100});
    step();
    gui_test::touch(world(), 0, TouchPhase::ended, {100, 100});
    step();
    EXPECT_EQ(UiProbe::ups, 2);
    EXPECT_EQ(UiProbe::hits, 1);

    // A button that is not interactable takes the press and does nothing with it.
    button->interactable = false;
    tap({960, 540});
    EXPECT_EQ(UiProbe::downs, 2);
    EXPECT_EQ(UiProbe::ups, 2);
    EXPECT_EQ(UiProbe::hits, 1);
}

TEST_F(UiTest, AHiddenButtonImageStillReleasesAPressItTook) {
    content_.scene("buttons", button_scene);
    load("buttons");
    gui_test::touch(world(), 0, TouchPhase::began, {960, 540});
    step();
    get<engine::Image>("Canvas/Start")->set_enabled(false);  // e.g. hidden while paused
    gui_test::touch(world(), 0, TouchPhase::ended, {960, 540});
    step();
    EXPECT_EQ(UiProbe::ups, 1);
    EXPECT_EQ(UiProbe::hits, 0);  // nothing of it is under the finger any more
    tap({960, 540});
    EXPECT_EQ(UiProbe::downs, 1);  // and a hidden button takes no new press
}

TEST_F(UiTest, TheTopmostElementTakesThePress) {
    // Three overlapping buttons: "Low" on a canvas with a higher sort order than "Over" and "Top",
    // siblings of which "Top" comes later; a text without a handler lies over them all on the left.
    content_.scene("stack", R"({"objects": [
        {"name": "High", "components": [{"type": "Canvas", "sort_order": 5}], "children": [
            {"name": "Low", "components": [
                {"type": "RectTransform", "anchored_position": [300, 0], "size_delta": [100, 100]},
                {"type": "Image"},
                {"type": "Button", "on_click": [{"target": "Receiver", "method": "Named", "arg": "L"}]}]},
            {"name": "Label", "components": [
                {"type": "RectTransform", "anchored_position": [-300, 0], "size_delta": [100, 100]},
                {"type": "Text", "text": "cover"}]}]},
        {"name": "Base", "components": [{"type": "Canvas"}], "children": [
            {"name": "Over", "components": [
                {"type": "RectTransform", "size_delta": [1000, 100]}, {"type": "Image"},
                {"type": "Button", "on_click": [{"target": "Receiver", "method": "Named", "arg": "O"}]}]},
            {"name": "Top", "components": [
                {"type": "RectTransform", "size_delta": [100, 100]}, {"type": "Image"},
                {"type": "Button", "on_click": [{"target": "Receiver", "method": "Named", "arg": "T"}]}]}]},
        {"name": "Receiver", "components": [{"type": "UiProbe"}]}]})");
    load("stack");
    tap({960, 540});   // "Top" is the later sibling
    tap({1260, 540});  // "Low" is on the canvas drawn above
    tap({660, 540});   // the text covers "Over" and takes the press itself
    tap({1040, 560});  // only "Over" is there
    EXPECT_EQ(UiProbe::named, "TLO");
    EXPECT_EQ(gui().graphic_at({660, 540}), get<engine::Text>("High/Label"));

    // A disabled image lets the press through to what lies beneath.
    get<engine::Image>("Base/Top")->set_enabled(false);
    tap({960, 540});
    EXPECT_EQ(UiProbe::named, "TLOO");
    // A text that takes no presses hides nothing.
    get<engine::Text>("High/Label")->raycast_target = false;
    tap({660, 540});
    EXPECT_EQ(UiProbe::named, "TLOOO");
}

// --- sliders --------------------------------------------------------------------------------------

constexpr const char* slider_scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Lever", "components": [
            {"type": "RectTransform", "size_delta": [200, 20]},
            {"type": "Image"},
            {"type": "Slider", "value": 0.33, "handle_rect": "Canvas/Lever/Handle",
             "on_value_changed": [{"target": "Receiver", "method": "Value"}]}],
         "children": [
            {"name": "Handle", "components": [{"type": "RectTransform", "size_delta": [20, 20]}, {"type": "Image"}]}]}]},
    {"name": "Receiver", "components": [{"type": "UiProbe"}]}]})";

TEST_F(UiTest, ASliderBoundInContentPassesItsValueAsItIsPressedAndDragged) {
    content_.scene("slider", slider_scene);
    load("slider");
    auto* slider = get<engine::Slider>("Canvas/Lever");
    auto* handle = get<engine::RectTransform>("Canvas/Lever/Handle");
    EXPECT_FLOAT_EQ(slider->value(), 0.33f);
    EXPECT_FLOAT_EQ(handle->anchor_min.x, 0.33f);  // the handle sits at the value from the start

    // The track runs from x 860 to 1060; the handle is part of the slider.
    gui_test::touch(world(), 0, TouchPhase::began, {910, 540});
    step();
    EXPECT_EQ(UiProbe::values, 1);
    EXPECT_FLOAT_EQ(UiProbe::value, 0.25f);
    gui_test::touch(world(), 0, TouchPhase::moved, {1012, 560});
    step();
    EXPECT_FLOAT_EQ(UiProbe::value, 0.76f);
    EXPECT_FLOAT_EQ(handle->anchor_min.x, 0.76f);
    EXPECT_FLOAT_EQ(handle->anchor_max.x, 0.76f);
    // Past the end of the track the value stays at the maximum.
    gui_test::touch(world(), 0, TouchPhase::moved, {2000, 540});
    step();
    EXPECT_FLOAT_EQ(UiProbe::value, 1.0f);
    gui_test::touch(world(), 0, TouchPhase::ended, {2000, 540});
    step();
    EXPECT_EQ(UiProbe::values, 3);

    // Setting the same value fires nothing; without notify fires nothing either.
    slider->set_value(1);
    slider->set_value_without_notify(0.5f);
    EXPECT_EQ(UiProbe::values, 3);
    float heard = -1;
    slider->add_value_changed_listener([&](float v) { heard = v; });
    slider->set_value(-4);
    EXPECT_EQ(heard, 0.0f);
    EXPECT_EQ(UiProbe::values, 4);

    // Whole numbers round halves to even: a quarter of 0..10 is 2.5, which gives 2.
    slider->max_value = 10;
    slider->whole_numbers = true;
    tap({910, 540});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_FLOAT_EQ(UiProbe::value, 2.0f);
}

// --- scroll views ---------------------------------------------------------------------------------

// A 400 x 300 view (x 760..1160) over a 1200-wide content whose left edge starts on the view's.
constexpr const char* scroll_scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "components": [
            {"type": "RectTransform", "size_delta": [400, 300]},
            {"type": "Image"},
            {"type": "ScrollRect", "content": "Canvas/View/Content", "vertical": false},
            {"type": "UiDragProbe", "content": "Canvas/View/Content"}],
         "children": [
            {"name": "Content", "components": [
                {"type": "RectTransform", "anchored_position": [400, 0], "size_delta": [1200, 300]}],
             "children": [
                {"name": "Page", "components": [
                    {"type": "RectTransform", "anchored_position": [-400, 0], "size_delta": [400, 300]},
                    {"type": "Image"}]}]}]}]}]})";

TEST_F(UiTest, ADragReachesTheScrollViewAndTheBehavioursOnItsObject) {
    content_.scene("scroll", scroll_scene);
    load("scroll");
    auto* view = get<engine::ScrollRect>("Canvas/View");
    auto* content = get<engine::RectTransform>("Canvas/View/Content");
    ASSERT_EQ(gui().graphic_at({960, 540}), get<engine::Image>("Canvas/View/Content/Page"));

    // Pressed on a page inside the content; less than 10 px of movement is no drag yet.
    gui_test::touch(world(), 7, TouchPhase::began, {960, 540});
    step();
    gui_test::touch(world(), 7, TouchPhase::moved, {955, 540});
    step();
    EXPECT_TRUE(UiDragProbe::seen.empty());
    EXPECT_FALSE(view->dragging());
    gui_test::touch(world(), 7, TouchPhase::moved, {900, 560});
    step();
    gui_test::touch(world(), 7, TouchPhase::moved, {800, 560});
    step();
    gui_test::touch(world(), 7, TouchPhase::ended, {800, 560});
    step();

    const auto& seen = UiDragProbe::seen;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, engine::Callback::drag_begin);
    EXPECT_EQ(seen[1].kind, engine::Callback::drag);
    EXPECT_EQ(seen[2].kind, engine::Callback::drag);
    EXPECT_EQ(seen[3].kind, engine::Callback::drag_end);
    EXPECT_EQ(seen[0].event.position, Vector2(900, 560));
    EXPECT_EQ(seen[0].event.press_position, Vector2(960, 540));
    EXPECT_EQ(seen[0].event.delta, Vector2(-55, 20));
    EXPECT_EQ(seen[0].event.pointer_id, 7);
    // The view moved the content with the finger, horizontally only, before the behaviour heard.
    EXPECT_FLOAT_EQ(seen[1].content_x, 400 - 60);
    EXPECT_FLOAT_EQ(seen[2].content_x, 400 - 160);
    EXPECT_FLOAT_EQ(seen[3].content_x, 400 - 160);
    EXPECT_EQ(content->anchored_position.y, 0);

    // Let go, it glides on to the left and slows down.
    float before = content->anchored_position.x;
    EXPECT_LT(before, 240);
    float last_step = 1e9f;
    for (int i = 0; i < 5; ++i) {
        step();
        float moved = before - content->anchored_position.x;
        EXPECT_GT(moved, 0) << "frame " << i;
        EXPECT_LT(moved, last_step) << "frame " << i;
        last_step = moved;
        before = content->anchored_position.x;
    }
    view->velocity = {};
    const float rest = content->anchored_position.x;
    step();
    EXPECT_EQ(content->anchored_position.x, rest);
}

TEST_F(UiTest, AnElasticViewPulledPastItsBoundsGivesWayLessThenSpringsBack) {
    content_.scene("scroll", scroll_scene);
    load("scroll");
    auto* content = get<engine::RectTransform>("Canvas/View/Content");
    gui_test::touch(world(), 0, TouchPhase::began, {960, 540});
    step();
    // 200 px to the right, beyond the left bound: the view (400 wide) lets it go as far as
    // (1 - 1 / (200 * 0.55 / 400 + 1)) * 400 px.
    gui_test::touch(world(), 0, TouchPhase::moved, {1160, 540});
    step();
    const float give = (1 - 1 / (200 * 0.55f / 400 + 1)) * 400;
    EXPECT_NEAR(content->anchored_position.x, 400 + give, 1e-3);
    gui_test::touch(world(), 0, TouchPhase::ended, {1160, 540});
    step(25);
    EXPECT_NEAR(content->anchored_position.x, 400, 0.5);
    EXPECT_NEAR(get<engine::ScrollRect>("Canvas/View")->normalized_position().x, 0, 1e-3);
}

// --- content checks -------------------------------------------------------------------------------

TEST_F(UiTest, ContentChecksBindingsAndSliderRanges) {
    struct Case {
        const char* component;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"type": "Button", "on_click": [{"target": "Receiver", "method": "Nope"}]})",
         "object \"Receiver\" has no behaviour with a method \"Nope\" (it has UiProbe)"},
        {R"({"type": "Button", "on_click": [{"target": "Receiver", "method": "Hit"}]})",
         "method \"Hit\" takes an int, the binding passes none"},
        {R"({"type": "Button", "on_click": [{"target": "Nobody", "method": "Hit", "arg": 1}]})",
         "no object \"Nobody\""},
        {R"({"type": "Button", "on_click": [{"method": 5}]})", "expected a method name"},
        {R"({"type": "Button", "on_click": [{"method": "Down", "when": 1}]})", "unknown key \"when\""},
        {R"({"type": "Slider", "on_value_changed": [{"target": "Receiver", "method": "Down"}]})",
         "method \"Down\" takes no argument, the binding passes a float"},
        {R"({"type": "Slider", "min_value": 1, "max_value": 1})", "a slider needs max_value above min_value"},
        {R"({"type": "Slider", "value": 2})", "the slider's value lies outside min_value .. max_value"},
        {R"({"type": "RectTransform", "anchor_min": [0.6, 0], "anchor_max": [0.5, 1]})",
         "anchor_min must not lie beyond anchor_max"},
        {R"({"type": "ScrollRect", "deceleration_rate": 1.5})", "above the maximum 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        content_.scene("bad", std::string(R"({"objects": [
            {"name": "Element", "components": [)") +
                                  c.component + R"(]},
            {"name": "Receiver", "components": [{"type": "UiProbe"}]}]})");
        make_world();
        engine::LogCapture log;
        EXPECT_FALSE(world().load_scene_now("bad"));
        EXPECT_TRUE(log.contains(c.problem, engine::LogLevel::error)) << log.text();
    }
    // The fitting forms load.
    content_.scene("good", R"({"objects": [
        {"name": "Element", "components": [
            {"type": "Button", "on_click": [{"target": "Receiver", "method": "Value", "arg": 2}]},
            {"type": "Slider", "on_value_changed": [{"target": "Receiver", "method": "Named", "arg": "x"}]}]},
        {"name": "Receiver", "components": [{"type": "UiProbe"}]}]})");
    load("good");
}

}  // namespace
