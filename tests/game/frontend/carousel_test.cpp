// The page-snap carousels: the page layout, the start page from the stored selection, the flick rule
// and the nearest page after a drag, the glide, the buttons, the page icons and what each carousel
// stores or drives for its current page.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/carousels.h"
#include "game/frontend/launcher.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using KORVA::ScrollSnapRect;

// The view's centre on the default 1920 x 1080 screen, where the swipes press.
constexpr Vector2 centre{960, 540};

// The settings from which carousel_scene builds its JSON. Tests name only the members they change,
// and C++ requires designated initialisers to follow the order of declaration, so a new member's
// place matters. The 17 default pages match the 17 aircraft values of the default type.
struct Scene {
    std::string type = "ScrollSnapRect_Chopper";
    int pages = 17;
    std::string view_size = "[800, 400]";
    bool horizontal = true;
    bool vertical = false;
    std::string fields = {};  // more of the carousel's fields, each with a leading comma
    int icons = 0;            // page icons under "Canvas/Icons"
    int icon_without_image = -1;
};

std::string icon_json(int i, bool with_image) {
    // Icons start at 10 x 10, a size that neither test picture has, so a resize to the picture can
    // be seen. Without an image the component list closes right after the RectTransform.
    return R"({"name": "Icon)" + std::to_string(i) +
           R"(", "components": [{"type": "RectTransform", "anchored_position": [)" + std::to_string(20 * i) +
           R"(, 0], "size_delta": [10, 10]})" + (with_image ? R"(, {"type": "Image"}]})" : "]}");
}

std::string button_json(const char* name, int x) {
    // At y = 480 and x = 850 or -850 the buttons lie clear of the view, which reaches 400 sideways
    // and 200 up and down. A swipe from the centre therefore never presses one.
    return R"({"name": ")" + std::string(name) +
           R"(", "components": [{"type": "RectTransform", "anchored_position": [)" + std::to_string(x) +
           R"(, 480], "size_delta": [60, 60]}, {"type": "Image"}, {"type": "Button"}]})";
}

// A canvas with the carousel's scroll view (800 x 400 in the middle of the screen by default) over a
// content of `pages` children, the aircraft name text, the two buttons and the icons; the warning
// object stands outside the canvas.
std::string carousel_scene(const Scene& s) {
    // The pages get the view's size but no position, so any arrangement seen later was made by the
    // carousel.
    std::string pages;
    for (int i = 0; i < s.pages; ++i)
        pages += std::string(i ? ", " : "") + R"({"name": "Page)" + std::to_string(i) +
                 R"(", "components": [{"type": "RectTransform", "size_delta": )" + s.view_size +
                 R"(}, {"type": "Image"}]})";
    std::string icons;
    for (int i = 0; i < s.icons; ++i)
        icons += std::string(i ? ", " : "") + icon_json(i, i != s.icon_without_image);
    // Only the aircraft carousel declares chopper_name, so the other types must not be given it.
    const std::string name_field =
        s.type == "ScrollSnapRect_Chopper" ? R"(, "chopper_name": "Canvas/Name")" : "";
    // The carousel shares its object with the ScrollRect, the AudioSource and an Image, and the
    // fixture's accessors look for them there. The name text does not take raycasts, so it cannot
    // catch a touch.
    return R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "components": [
            {"type": "RectTransform", "size_delta": )" +
           s.view_size + R"(},
            {"type": "Image"},
            {"type": "ScrollRect", "content": "Canvas/View/Content", "horizontal": )" +
           (s.horizontal ? "true" : "false") + R"(, "vertical": )" + (s.vertical ? "true" : "false") + R"(},
            {"type": "AudioSource", "clip": "swipe", "play_on_start": false},
            {"type": ")" +
           s.type + "\"" + name_field + s.fields + R"(}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [)" +
           pages + R"(]}]},
        {"name": "Name", "components": [{"type": "RectTransform", "anchored_position": [0, 300]},
            {"type": "Text", "text": "?", "raycast_target": false}]},
        )" +
           button_json("Next", 850) + ", " + button_json("Prev", -850) + R"(,
        {"name": "Icons", "components": [{"type": "RectTransform", "anchored_position": [0, -480]}],
         "children": [)" +
           icons + R"(]}]},
    {"name": "Warning"}]})";
}

// An uncompressed TGA header of the given size under textures/, so native sizes come from a file.
void write_tga(test::ScratchContent& content, const std::string& name, int width, int height) {
    // A TGA header has 18 bytes: the image type at offset 2, with 2 for uncompressed true colour,
    // the width at 12, the height at 14 and the bits per pixel at 16. Width and height are 16-bit
    // little-endian, and only the low byte is written, so sizes must stay below 256. At 32 bits a
    // pixel takes 4 bytes: 30 x 20 needs 2400.
    std::string data(18, '\0');
    data[2] = 2;
    data[12] = static_cast<char>(width);
    data[14] = static_cast<char>(height);
    data[16] = 32;
    data.append(static_cast<std::size_t>(width * height * 4), '\x40');
    content.file("textures/" + name + ".tga", data);
}

// Where the content stands when page i of `pages` pages `width` wide is centred in the view: the
// pages are centred on the content, so page i lies (i - (pages - 1) / 2) widths right of its middle.
float centred(int i, int pages, float width = 800) {
    // Page 3 of 17 gives (8 - 3) * 800 = 4000 and page 16 gives -6400: the higher the page, the
    // further left the content stands. With an even count no page is in the middle, so page 2 of 6
    // stands at 400.
    return ((pages - 1) / 2.0f - static_cast<float>(i)) * width;
}

// Drives the carousel as a player would, through injected touches and whole frames, and reads the
// result from the content's position, the public fields and the store.
class CarouselTest : public test::WorldTest {
  protected:
    // Loads the scene with `stored` under `key` (nothing when empty) and runs the first frame.
    ScrollSnapRect& start(const Scene& scene, const std::string& key = "", const std::string& stored = "") {
        // The order matters: the stored value goes in after the world is made and before the scene
        // loads, since the carousel picks its page in the first frame. The returned reference
        // belongs to this world, so a table test must take a new one after each call.
        content_.scene("menu", carousel_scene(scene));
        make_world();
        // An empty key leaves the store untouched, which is not the same as storing an empty text.
        if (!key.empty()) engine::Prefs::set_string(key, stored);
        load("menu");
        step();
        return carousel();
    }
    ScrollSnapRect& carousel() { return *object("Canvas/View").get_component<ScrollSnapRect>(); }
    engine::RectTransform& content() { return rect("Canvas/View/Content"); }
    engine::ScrollRect& view() { return *object("Canvas/View").get_component<engine::ScrollRect>(); }
    engine::AudioSource& sound() { return *object("Canvas/View").get_component<engine::AudioSource>(); }
    engine::RectTransform& rect(const std::string& path) {
        return *object(path).get_component<engine::RectTransform>();
    }
    // The same finger id in every call makes the phases one continuous touch.
    void touch(TouchPhase phase, Vector2 at) { world().input().inject_touch(3, phase, at); }

    // A finger drag: a first move of 10 px (the drag begins and the carousel notes where the content
    // is), then the content moves by `moved` more, and the finger lifts `frames` frames of 0.04 s
    // after the first move.
    void swipe(Vector2 moved, int frames) {
        // Scales the movement to 10 px in the same direction, so `moved` must not be zero. For
        // {-150, 0} the first move ends at -10 and the finger lifts at -160. The flick distance
        // counts from the first move, but the nearest page depends on the whole way.
        const Vector2 first = moved * (10 / moved.magnitude());
        touch(TouchPhase::began, centre);
        step();
        touch(TouchPhase::moved, centre + first);
        step();
        touch(TouchPhase::moved, centre + first + moved);
        step();
        // The second move already used frame 1 and the release takes the last one, so frames - 2
        // are spent holding still. With 5 that is three frames and a release after 0.2 s; 2 is the
        // smallest count that holds true.
        for (int i = 2; i < frames; ++i) step();
        touch(TouchPhase::ended, centre + first + moved);
        step();
    }
};

// --- layout ---------------------------------------------------------------------------------------

TEST_F(CarouselTest, PagesLieEdgeToEdgeOnePerViewWidthOrHeight) {
    // The expected places follow from centring the row on the content. For whole pages of 801 the
    // row is 2403 long, and page 0 lies at -1201 + 400 = -801. A vertical carousel runs downwards,
    // so its first page has the largest y, and the content has no size across the scroll
    // direction.
    struct Case {
        const char* what;
        int pages;
        const char* view_size;
        bool vertical;
        std::vector<float> children;  // x (y when vertical) of each page in the content
        Vector2 content_size;
        int max_limit;
    };
    const Case cases[] = {
        {"3 pages 800 wide", 3, "[800, 400]", false, {-800, 0, 800}, {2400, 0}, 800},
        {"2 pages 800 wide", 2, "[800, 400]", false, {-400, 400}, {1600, 0}, 800},
        // 801.6 units give whole pages of 801; halves of 2403 and 801 truncate to 1201 and 400.
        {"3 pages 801.6 wide", 3, "[801.6, 400]", false, {-801, 0, 801}, {2403, 0}, 801},
        {"3 pages 400 high", 3, "[800, 400]", true, {400, 0, -400}, {0, 1200}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollSnapRect& carousel = start(
            {.pages = c.pages, .view_size = c.view_size, .horizontal = !c.vertical, .vertical = c.vertical});
        EXPECT_EQ(carousel._horizontal, !c.vertical);
        EXPECT_EQ(carousel._pageCount, c.pages);
        // Layout also sets the longest movement that still counts as a flick, namely one page
        // along the scroll axis.
        EXPECT_EQ(carousel._fastSwipeThresholdMaxLimit, c.max_limit);
        EXPECT_EQ(content().size_delta, c.content_size);
        ASSERT_EQ(carousel._pagePositions.size(), c.children.size());
        for (int i = 0; i < c.pages; ++i) {
            const float at = c.children[static_cast<std::size_t>(i)];
            const Vector2 child = c.vertical ? Vector2(0, at) : Vector2(at, 0);
            EXPECT_EQ(rect("Canvas/View/Content/Page" + std::to_string(i)).anchored_position, child) << i;
            // Pages and content move in opposite directions: to show the page at x = 800, the
            // content must stand at -800.
            EXPECT_EQ(carousel._pagePositions[static_cast<std::size_t>(i)], -child) << i;
        }
        // Page 0 is in the view: its rectangle sits on the view's. (A fractional width leaves the content a
        // fraction narrower than the view allows, and the view's own elasticity nudges it.)
        if (static_cast<float>(c.max_limit) == rect("Canvas/View").size()[c.vertical ? 1 : 0]) {
            EXPECT_EQ(content().anchored_position, carousel._pagePositions[0]);
            EXPECT_EQ(rect("Canvas/View/Content/Page0").screen_rect(), rect("Canvas/View").screen_rect());
        }
    }
}

TEST_F(CarouselTest, AViewThatScrollsBothWaysOrNeitherIsTakenAsHorizontalWithAWarning) {
    struct Case {
        bool horizontal, vertical;
        bool warned;
        bool taken_horizontal;
    };
    // Exactly one direction is a clear setting and gives no warning. Both or neither falls back to
    // horizontal, so the layout always has one axis to work with.
    const Case cases[] = {{true, false, false, true},
                          {false, true, false, false},
                          {true, true, true, true},
                          {false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << ", vertical " << c.vertical);
        // Set up by hand instead of through start(), because the log capture must be in place
        // before the first frame, in which the warning is given.
        content_.scene("menu", carousel_scene({.horizontal = c.horizontal, .vertical = c.vertical}));
        make_world();
        load("menu");
        engine::LogCapture log;
        step();
        EXPECT_EQ(log.count("Confusing setting of horizontal/vertical direction. Default set to horizontal.",
                            engine::LogLevel::warning),
                  c.warned ? 1u : 0u)
            << log.text();
        EXPECT_EQ(carousel()._horizontal, c.taken_horizontal);
    }
}

// --- the start page and the store -----------------------------------------------------------------

TEST_F(CarouselTest, ACarouselOpensOnTheStoredValueElseOnItsStartingPageAndStoresItAtOnce) {
    struct Case {
        const char* type;
        int pages;
        const char* key;
        const char* stored;  // nullptr: nothing stored
        int starting_page;
        int page;
        const char* value;
    };
    // A stored value that is in the table wins over startingPage: kiowa opens page 3 although 10
    // is set. Values are compared as text, so "042" is no match for a page number and page 5 is
    // used. A startingPage outside the pages is clamped, 9 to 5 and -2 to 0 with six pages.
    const Case cases[] = {
        {"ScrollSnapRect_Chopper", 17, "vehicle", "skycrane", 0, 16, "skycrane"},
        {"ScrollSnapRect_Chopper", 17, "vehicle", "kiowa", 10, 3, "kiowa"},
        {"ScrollSnapRect_Mission", 43, "mission", "0000", 0, 42, "0000"},
        {"ScrollSnapRect_Mission", 43, "mission", "27", 0, 27, "27"},
        {"ScrollSnapRect_Location", 6, "location", "desert", 1, 3, "desert"},
        {"ScrollSnapRect_Chopper", 17, "vehicle", nullptr, 0, 0, "uh60"},
        {"ScrollSnapRect_Location", 6, "location", nullptr, 0, 0, "tropical"},
        {"ScrollSnapRect_Mission", 43, "mission", nullptr, 0, 0, "0"},
        {"ScrollSnapRect_Chopper", 17, "vehicle", nullptr, 2, 2, "apache"},
        {"ScrollSnapRect_Chopper", 17, "vehicle", "harrier", 4, 4, "tiger"},  // not in the table
        {"ScrollSnapRect_Mission", 43, "mission", "042", 5, 5, "5"},
        {"ScrollSnapRect_Location", 6, "location", nullptr, 9, 5, "vietnam"},  // clamped to the last page
        {"ScrollSnapRect_Location", 6, "location", nullptr, -2, 0, "tropical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " stored " << (c.stored ? c.stored : "nothing")
                                        << ", startingPage " << c.starting_page);
        // A row with nothing stored passes an empty key, so start() writes nothing and the
        // carousel sees a store without the entry.
        ScrollSnapRect& carousel = start({.type = c.type,
                                          .pages = c.pages,
                                          .fields = ", \"startingPage\": " + std::to_string(c.starting_page)},
                                         c.stored ? c.key : "", c.stored ? c.stored : "");
        EXPECT_EQ(carousel._currentPage, c.page);
        // The start page is taken by a jump, not a glide: after one frame the content is in place
        // and _lerp is off.
        EXPECT_EQ(content().anchored_position, Vector2(centred(c.page, c.pages), 0));
        EXPECT_FALSE(carousel._lerp);
        // An unknown value does not survive: the carousel opened page 4 for "harrier", so the
        // store now says "tiger".
        EXPECT_EQ(engine::Prefs::get_string(c.key), c.value);
    }
}

// The carousels store their page every frame; the preference file is written only when a page changes.
TEST_F(CarouselTest, AMenuAtRestNeverRewritesThePreferenceFile) {
    const std::filesystem::path file = content_.root() / "prefs.json";
    content_.scene("menu", carousel_scene({}));
    make_world({.prefs_file = file});
    load("menu");
    step();
    // The first frame has stored the start page, so the file must exist before its time can be
    // watched.
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto written = std::filesystem::last_write_time(file);
    // Moving the time back an hour makes any rewrite visible, even where file times are coarse or
    // the frames run within one tick of the clock.
    std::filesystem::last_write_time(file, written - std::chrono::hours(1));
    // Read back instead of computed, since the file system may round the time it was given.
    const auto marked = std::filesystem::last_write_time(file);
    step(50);
    EXPECT_EQ(std::filesystem::last_write_time(file), marked) << "the file was rewritten at rest";

    // The counter-check: a real change of page must reach the file, or the test at rest would also
    // pass with saving broken.
    carousel().NextScreen();
    step();
    EXPECT_NE(std::filesystem::last_write_time(file), marked)
        << "a new page is saved at the end of its frame";
    EXPECT_EQ(engine::Prefs::get_string("vehicle"), "mi8");
}

TEST_F(CarouselTest, TheAircraftCarouselNamesTheAircraftAndPublishesItsIndex) {
    struct Page {
        const char* value;
        const char* name;
    };
    const std::array<Page, 17> table = {{{"uh60", "Black Hawk"},
                                         {"mi8", "HIP"},
                                         {"apache", "Apache"},
                                         {"kiowa", "Kiowa"},
                                         {"tiger", "Tiger"},
                                         {"oh6", "Cayuse"},
                                         {"uh1", "Iroquis"},
                                         {"ka50", "Black Shark"},
                                         {"cobra", "Cobra"},
                                         {"chinook", "Chinook"},
                                         {"ch53", "Super Stallion"},
                                         {"mi24", "Hind"},
                                         {"stealthhawk", "Stealth Hawk"},
                                         {"v22", "Osprey"},
                                         {"pavehawk", "Pave Hawk"},
                                         {"comanche", "Comanche"},
                                         {"skycrane", "Skycrane"}}};
    // One page more than the table has entries, to reach the index without a value at the end.
    ScrollSnapRect& carousel = start({.pages = 18});
    engine::Text& name = *object("Canvas/Name").get_component<engine::Text>();
    for (int page = 0; page < 17; ++page) {
        SCOPED_TRACE(page);
        // SetPage moves the carousel, but the store, the name and the published index are only
        // updated in the frame that follows.
        carousel.SetPage(page);
        step();
        EXPECT_EQ(engine::Prefs::get_string("vehicle"), table[static_cast<std::size_t>(page)].value);
        EXPECT_EQ(name.text, table[static_cast<std::size_t>(page)].name);
        EXPECT_EQ(KORVA::Fly_control::chopper, page);
    }
    // A page the table lacks stores nothing and leaves the name, but the index follows.
    carousel.SetPage(17);
    step();
    EXPECT_EQ(engine::Prefs::get_string("vehicle"), "skycrane");
    EXPECT_EQ(name.text, "Skycrane");
    EXPECT_EQ(KORVA::Fly_control::chopper, 17);
}

TEST_F(CarouselTest, TheLocationCarouselShowsTheWarningOnlyOnItsLastPage) {
    const std::array<const char*, 6> values = {"tropical", "mountains",   "carrier",
                                               "desert",   "afghanistan", "vietnam"};
    ScrollSnapRect& carousel =
        start({.type = "ScrollSnapRect_Location", .pages = 6, .fields = R"(, "warningMemory": "Warning")"});
    // The warning stands outside the canvas as an object that is active in the scene, so its being
    // hidden now is the carousel's doing.
    engine::GameObject& warning = object("Warning");
    EXPECT_FALSE(warning.active_self()) << "hidden on the first frame, on page 0";
    // Begins with the jump from page 0 to the last page, then leaves it and walks up to it again.
    // Showing and hiding are thus both seen, and a warning that was only ever switched on would
    // fail at the second step.
    for (int page : {5, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(page);
        carousel.SetPage(page);
        step();
        EXPECT_EQ(engine::Prefs::get_string("location"), values[static_cast<std::size_t>(page)]);
        EXPECT_EQ(warning.active_self(), page == 5);
    }
}

TEST_F(CarouselTest, TheMissionCarouselPublishesItsPageAlsoBeyondItsTable) {
    struct Case {
        int page;
        const char* value;
    };
    // The table ends at page 42. The rows must stay in this order, because pages 43 and 44 store
    // nothing and the "0000" expected for them is what page 42 left behind.
    const Case cases[] = {{0, "0"},     {9, "9"},     {10, "10"},  {41, "41"},
                          {42, "0000"}, {43, "0000"}, {44, "0000"}};
    ScrollSnapRect& carousel = start({.type = "ScrollSnapRect_Mission", .pages = 45});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        carousel.SetPage(c.page);
        step();
        EXPECT_EQ(engine::Prefs::get_string("mission"), c.value);
        // The published index follows the page even where the store does not.
        EXPECT_EQ(KORVA::ScrollSnapRect_Mission::COMPLETED_selectedPage, c.page);
    }
}

// --- drags ----------------------------------------------------------------------------------------

TEST_F(CarouselTest, AQuickShortDragFlicksOnePageAnyOtherGoesToTheNearestPage) {
    // A flick needs less than 0.3 s, more than 100 units and less than the limit; it turns one
    // page whatever is nearest. Everything else goes to the nearest page. The quick 1300 exceeds
    // the limit of 800 and, with the first 10, covers 1.64 pages, which lands two pages on. At
    // exactly 400 two pages are equally near and the lower one wins.
    struct Case {
        const char* what;
        int from;
        float moved;  // content movement after the drag's first move; negative is to the left
        int frames;   // from the first move to the release, 0.04 s each
        int to;
        int max_limit = 0;  // a narrower flick limit than the page width, when set
    };
    const Case cases[] = {
        {"150 left in 0.2 s, still nearer page 3", 3, -150, 5, 4},
        {"150 left in 0.4 s", 3, -150, 10, 3},
        {"150 right in 0.2 s", 3, 150, 5, 2},
        {"100 left, not above the distance", 3, -100, 2, 3},
        {"101 left", 3, -101, 2, 4},
        {"1300 left quickly, more than a page", 3, -1300, 2, 5},
        {"300 left quickly, at a 300 limit", 3, -300, 2, 3, 300},
        {"299 left quickly, under a 300 limit", 3, -299, 2, 4, 300},
        {"500 left slowly", 3, -500, 10, 4},
        {"390 + 10 left slowly: halfway, the lower page", 3, -390, 10, 3},
        {"390 + 10 right slowly: halfway, the lower page", 3, 390, 10, 2},
        {"a flick before the first page", 0, 300, 2, 0},
        {"a flick past the last page", 16, -300, 2, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollSnapRect& carousel = start({.fields = ", \"startingPage\": " + std::to_string(c.from)});
        // Only after start(), because the layout in the first frame sets the limit to the page
        // width and would overwrite an earlier value.
        if (c.max_limit) carousel._fastSwipeThresholdMaxLimit = c.max_limit;
        // Makes sure that the sound heard after the swipe was started by it.
        ASSERT_FALSE(sound().is_playing());
        swipe({c.moved, 0}, c.frames);
        EXPECT_EQ(carousel._currentPage, c.to);
        EXPECT_FALSE(carousel._dragging);
        EXPECT_TRUE(sound().is_playing()) << "every drag end plays the sound";
        // The published index already names the target although the content is still on its way.
        EXPECT_EQ(KORVA::Fly_control::chopper, c.to) << "the selection changes as the glide starts";
        step(150);  // the view's own inertia pushes against the glide for a while after a fast drag
        EXPECT_FALSE(carousel._lerp);
        // Compared exactly, not within a tolerance: on arrival the content is put on the page's
        // position.
        EXPECT_EQ(content().anchored_position, Vector2(centred(c.to, 17), 0));
        EXPECT_EQ(view().velocity, Vector2()) << "the view's inertia is stopped on arrival";
    }
}

TEST_F(CarouselTest, AVerticalCarouselGoesToTheNextPageWhenTheContentMovesUp) {
    ScrollSnapRect& carousel = start({.pages = 3, .horizontal = false, .vertical = true});
    // Page 1 lies below page 0, so the content has to rise to show it. That makes a positive y
    // movement the step forward, while horizontally it is a negative x movement.
    swipe({0, 150}, 2);
    EXPECT_EQ(carousel._currentPage, 1);
    step(75);
    EXPECT_EQ(content().anchored_position, Vector2(0, 0));
    // The same flick downwards leads back, so the direction is tested both ways on the vertical
    // axis.
    swipe({0, -150}, 2);
    EXPECT_EQ(carousel._currentPage, 0);
}

TEST_F(CarouselTest, TheNearestPageTiesToTheLowerPage) {
    struct Case {
        float x, y;
        int nearest;
    };
    // Pages 0, 1 and 2 stand at x = 800, 0 and -800.
    const Case cases[] = {{400, 0, 0},  {399, 0, 1},   {401, 0, 0},   {-400, 0, 1},  {-401, 0, 2},
                          {5000, 0, 0}, {-5000, 0, 2}, {400, 300, 0}, {-799, -50, 2}};
    ScrollSnapRect& carousel = start({.type = "ScrollSnapRect_Location", .pages = 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The content is placed directly and the answer read without a frame, so neither a glide
        // nor the view's elasticity can shift it in between.
        content().anchored_position = {c.x, c.y};
        EXPECT_EQ(carousel.GetNearestPage(), c.nearest);
    }
}

TEST_F(CarouselTest, ADragStopsAGlideWhereItIs) {
    ScrollSnapRect& carousel = start({.fields = R"(, "startingPage": 3)"});
    carousel.NextScreen();
    // One frame of the glide, which leaves the content between two pages with most of the way to
    // go.
    step();
    ASSERT_TRUE(carousel._lerp);
    touch(TouchPhase::began, centre);
    step();
    touch(TouchPhase::moved, centre + Vector2(-10, 0));
    step();
    EXPECT_FALSE(carousel._lerp);
    // Taken once the drag has begun. An active glide would carry the content on during the next
    // three frames, so an unchanged position shows that it has really stopped.
    const Vector2 held = content().anchored_position;
    step(3);
    EXPECT_EQ(content().anchored_position, held) << "the finger holds the content";
    // The drag does not choose a page by starting: the current page remains the target of the
    // interrupted glide until the finger lifts.
    EXPECT_EQ(carousel._currentPage, 4);
}

// --- the glide and the buttons --------------------------------------------------------------------

TEST_F(CarouselTest, TheGlideCoversAShareOfTheWayEachFrameAndSnapsWithinHalfAUnit) {
    struct Case {
        float rate;
        float frame;  // seconds
        float first;  // share of the way covered in the first frame
        int arrives;  // in this frame: 800 x (1 - share)^n first drops below 0.5
    };
    // The share is rate times frame time, at most 1: 10 x 0.04 = 0.4, while 10 x 0.2 = 2 is cut to
    // 1 and arrives at once without overshooting. At 0.4 the rest is 800 x 0.6^14 = 0.63 after 14
    // frames and 0.38 after 15. At 0.2 it is 0.51 after 33 frames and 0.41 after 34.
    const Case cases[] = {{10, 0.04f, 0.4f, 15}, {5, 0.04f, 0.2f, 34}, {10, 0.2f, 1, 1}, {25, 0.04f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", frames of " << c.frame << " s");
        ScrollSnapRect& carousel =
            start({.fields = ", \"startingPage\": 3, \"decelerationRate\": " + std::to_string(c.rate)});
        carousel.NextScreen();
        const float from = centred(3, 17), to = centred(4, 17);
        // The frame length is passed in here, since the glide depends on it and step() would use
        // its fixed one.
        world().step_frame(c.frame);
        // A glide that arrives in its first frame has no partial position to compare; the checks
        // after the loop cover it.
        if (c.arrives > 1) {
            EXPECT_NEAR(content().anchored_position.x, from + (to - from) * c.first, 0.01f);
        }
        for (int frame = 2; frame <= c.arrives; ++frame) {
            // Asserted before each further frame, so a glide that snaps too early fails as surely
            // as one that is late.
            EXPECT_TRUE(carousel._lerp) << "frame " << frame;
            world().step_frame(c.frame);
        }
        EXPECT_FALSE(carousel._lerp);
        EXPECT_EQ(content().anchored_position, Vector2(to, 0));
    }
}

TEST_F(CarouselTest, TheButtonsGlideOnePageAndStoreTheTargetAtOnce) {
    ScrollSnapRect& carousel =
        start({.fields = R"(, "startingPage": 3, "nextButton": "Canvas/Next", "prevButton": "Canvas/Prev")"});
    engine::Button& next = *object("Canvas/Next").get_component<engine::Button>();
    engine::Button& prev = *object("Canvas/Prev").get_component<engine::Button>();
    // The click alone sets the target; the value reaches the store in the next frame, long before
    // the content arrives.
    next.click();
    step();
    EXPECT_TRUE(carousel._lerp);
    EXPECT_EQ(engine::Prefs::get_string("vehicle"), "tiger") << "the target's value while still gliding";
    next.click();  // retargets from the page being glided to
    EXPECT_EQ(carousel._currentPage, 5);
    // From page 3, one frame of the first glide covers 320 of 800 units, so 1280 remain to page 5.
    // At 0.6 per frame that falls below 0.5 after 16 frames, well within these 40.
    step(40);
    EXPECT_EQ(content().anchored_position, Vector2(centred(5, 17), 0));
    prev.click();
    step(40);
    EXPECT_EQ(carousel._currentPage, 4);
    EXPECT_EQ(engine::Prefs::get_string("vehicle"), "tiger");
    EXPECT_FALSE(sound().is_playing()) << "only drag ends play the sound";
}

TEST_F(CarouselTest, TheButtonsAtEitherEndGlideToThatEndAndArriveOnTheNextFrame) {
    struct Case {
        const char* stored;
        const char* button;
        int page;
    };
    const Case cases[] = {{"skycrane", "Canvas/Next", 16}, {"uh60", "Canvas/Prev", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ScrollSnapRect& carousel = start(
            {.fields = R"(, "nextButton": "Canvas/Next", "prevButton": "Canvas/Prev")"}, "vehicle", c.stored);
        // The click at an end still starts a glide, towards the page already shown. The way is
        // zero, so the next frame finds it within half a unit and ends it.
        object(c.button).get_component<engine::Button>()->click();
        EXPECT_TRUE(carousel._lerp);
        // The target is clamped: neither page 17 nor page -1 may be stored or used to look up a
        // position.
        EXPECT_EQ(carousel._currentPage, c.page);
        step();
        EXPECT_FALSE(carousel._lerp);
        EXPECT_EQ(content().anchored_position, Vector2(centred(c.page, 17), 0));
        EXPECT_FALSE(sound().is_playing());
    }
}

// --- page icons -----------------------------------------------------------------------------------

class CarouselIconsTest : public CarouselTest {
  protected:
    void SetUp() override {
        CarouselTest::SetUp();
        // The two pictures differ in size from each other and from the icons' own 10 x 10, so an
        // icon's size tells which picture it was fitted to.
        write_tga(content_, "dot_on", 30, 20);
        write_tga(content_, "dot_off", 12, 12);
    }
    // Kept apart from the icon parent's field so that a case can leave out either part.
    static constexpr const char* sprites = R"(, "selectedPage": "dot_on", "unselectedPage": "dot_off")";
    static constexpr const char* icons_field = R"(, "pageSelectionIcons": "Canvas/Icons")";
    // Null for an icon without an Image, so callers must check or avoid such an icon.
    engine::Image* icon(int i) {
        return object("Canvas/Icons/Icon" + std::to_string(i)).get_component<engine::Image>();
    }
    // Which sprite each icon shows ("" for none), by icon.
    std::vector<std::string> shown(int icons) {
        std::vector<std::string> out;
        // A dash marks a missing image, which keeps it apart from an image that has no sprite yet.
        for (int i = 0; i < icons; ++i) out.emplace_back(icon(i) ? icon(i)->sprite.name() : "-");
        return out;
    }
};

TEST_F(CarouselIconsTest, TheIconOfTheNearestPageShowsTheSelectedPicture) {
    start({.type = "ScrollSnapRect_Location",
           .pages = 6,
           .fields = std::string(sprites) + icons_field + R"(, "startingPage": 2)",
           .icons = 6});
    using V = std::vector<std::string>;
    // Marking touches the new icon and the one it leaves. The others have never been selected and
    // so still show no picture, not the unselected one.
    EXPECT_EQ(shown(6), (V{"", "", "dot_on", "", "", ""}));
    EXPECT_EQ(rect("Canvas/Icons/Icon2").size(), Vector2(30, 20)) << "sized to its picture";

    // During a slow drag the icon follows the page the content is nearest to.
    touch(TouchPhase::began, centre);
    step();
    touch(TouchPhase::moved, centre + Vector2(-410, 0));
    step();
    EXPECT_EQ(shown(6), (V{"", "", "dot_on", "", "", ""})) << "the first move only notes the start";
    touch(TouchPhase::moved, centre + Vector2(-500, 0));
    step();
    // The content of page 2 stands at 400 and has moved 500 to about -100. Page 3 at -400 is then
    // 300 away and page 2 is 500 away, so the mark moves on while the finger is still down.
    EXPECT_EQ(shown(6), (V{"", "", "dot_off", "dot_on", "", ""}));
    EXPECT_EQ(rect("Canvas/Icons/Icon2").size(), Vector2(12, 12));
    // Holding for ten more frames takes the drag past 0.3 s, so the release goes by the nearest
    // page and cannot be a flick.
    step(10);
    touch(TouchPhase::ended, centre + Vector2(-500, 0));
    step(40);
    EXPECT_EQ(carousel()._currentPage, 3);

    // And during a glide.
    carousel().LerpToPage(0);
    // The glide crosses three pages. With 0.6 of the way left after each frame, 1440 units remain
    // after the first, nearest to page 2, and 864 after the second, nearest to page 1. Both icons
    // are marked in passing and left with the unselected picture, while icons 4 and 5 stay
    // untouched.
    step(40);
    EXPECT_EQ(shown(6), (V{"dot_on", "dot_off", "dot_off", "dot_off", "", ""}));
}

TEST_F(CarouselIconsTest, IconsNeedBothPicturesAndOneIconPerPage) {
    struct Case {
        const char* what;
        std::string fields;
        int icons;
        int without_image;
        const char* warning;  // nullptr: none
        bool shown;
    };
    // Shared by the table and the count below, so both look for the same text.
    const char* count_warning = "Different count of pages and selection icons - will not show page selection";
    // Two causes end differently: a wrong number of icons, which includes having no parent for
    // them, switches the marking off with a warning, while a missing picture does so silently. An
    // icon without an image is reported but does not stop the marking of the rest.
    const Case cases[] = {
        {"one icon per page", std::string(sprites) + icons_field, 6, -1, nullptr, true},
        {"an icon without an image", std::string(sprites) + icons_field, 6, 1,
         "Page selection icon at position 1 is missing Image component", true},
        {"one icon short", std::string(sprites) + icons_field, 5, -1, count_warning, false},
        {"no icon parent", sprites, 6, -1, count_warning, false},
        {"no unselected picture", std::string(R"(, "selectedPage": "dot_on")") + icons_field, 6, -1, nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content_.scene("menu", carousel_scene({.type = "ScrollSnapRect_Location",
                                               .pages = 6,
                                               .fields = c.fields + R"(, "startingPage": 1)",
                                               .icons = c.icons,
                                               .icon_without_image = c.without_image}));
        make_world();
        load("menu");
        engine::LogCapture log;
        step();
        // Both kinds of warning are added up, so a case that expects one also fails if the other
        // appears beside it.
        const std::size_t warnings = log.count("is missing Image component", engine::LogLevel::warning) +
                                     log.count(count_warning, engine::LogLevel::warning);
        EXPECT_EQ(warnings, c.warning ? 1u : 0u) << log.text();
        if (c.warning) {
            EXPECT_EQ(log.count(c.warning, engine::LogLevel::warning), 1u) << log.text();
        }
        ScrollSnapRect& carousel = this->carousel();
        EXPECT_EQ(carousel._showPageSelection, c.shown);
        // From page 1 to page 2; marking skips an icon without an image and goes on with the others.
        carousel.SetPage(2);
        // Marks the icon directly besides moving the page, so the outcome does not hang on the
        // order of work within the frame. It must also be harmless where marking is switched off.
        carousel.SetPageSelection(2);
        step();
        EXPECT_EQ(icon(2)->sprite.name(), c.shown ? "dot_on" : "");
        // In the case without an image it is icon 1 that lacks it, and icon(1) would be null
        // there.
        if (c.without_image < 0) {
            EXPECT_EQ(icon(1)->sprite.name(), c.shown ? "dot_off" : "");
        }
        EXPECT_EQ(log.errors(), 0u) << log.text();
    }
}

// --- registration ---------------------------------------------------------------------------------

TEST_F(CarouselTest, ContentSeesEveryFieldInOrderAndTheNamedMethods) {
    // Fields are compared as a whole list, so a renamed, missing, extra or reordered field fails.
    // A field added to the carousels has to be added here in its place of registration.
    const std::vector<std::string> shared_head = {"startingPage",
                                                  "fastSwipeThresholdTime",
                                                  "fastSwipeThresholdDistance",
                                                  "decelerationRate",
                                                  "prevButton",
                                                  "nextButton",
                                                  "unselectedPage",
                                                  "selectedPage",
                                                  "pageSelectionIcons",
                                                  "_fastSwipeThresholdMaxLimit",
                                                  "_scrollRectComponent",
                                                  "_scrollRectRect",
                                                  "_container"};
    const std::vector<std::string> shared_tail = {"_horizontal",
                                                  "_pageCount",
                                                  "_currentPage",
                                                  "_lerp",
                                                  "_lerpTo",
                                                  "_pagePositions",
                                                  "_dragging",
                                                  "_timeStamp",
                                                  "_startPosition",
                                                  "_showPageSelection",
                                                  "_previousPageSelectionIndex",
                                                  "_pageSelectionImages"};
    // The types put their own field in different places: the location's warningMemory stands
    // between the shared head and tail, the aircraft's chopper_name after both.
    auto joined = [&](std::vector<std::string> middle, std::vector<std::string> end) {
        std::vector<std::string> out = shared_head;
        out.insert(out.end(), middle.begin(), middle.end());
        out.insert(out.end(), shared_tail.begin(), shared_tail.end());
        out.insert(out.end(), end.begin(), end.end());
        return out;
    };
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        const char* setup;
    };
    const Case cases[] = {
        {"ScrollSnapRect_Chopper", joined({}, {"chopper_name"}), "Setup_Chopper"},
        {"ScrollSnapRect_Location", joined({"warningMemory"}, {}), "Setup_Location"},
        {"ScrollSnapRect_Mission", joined({}, {}), "Setup_Mission"},
    };
    const auto& registry = engine::ClassRegistry::instance();
    // Problems met while registering the classes are collected in the registry, so they would show
    // here and not as a failure at load time.
    EXPECT_TRUE(registry.problems().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::ClassDesc* desc = registry.find(c.type);
        // Has to end the test on failure, because the lines below dereference the description.
        ASSERT_NE(desc, nullptr);
        std::vector<std::string> fields;
        for (const auto& f : desc->fields()) fields.push_back(f->name());
        EXPECT_EQ(fields, c.fields);
        for (const char* method :
             {"SetPagePositions", "SetPage", "LerpToPage", "GetNearestPage", "InitPageSelection",
              "SetPageSelection", "NextScreen", "PreviousScreen", c.setup})
            EXPECT_NE(desc->find_method(method), nullptr) << method;
        // The prototype carries the values a new component starts with, so the defaults can be
        // read without a scene. The cast relies on all three types deriving from ScrollSnapRect.
        const auto& prototype = static_cast<const ScrollSnapRect&>(desc->prototype());
        EXPECT_EQ(prototype.startingPage, 0);
        EXPECT_FLOAT_EQ(prototype.fastSwipeThresholdTime, 0.3f);
        EXPECT_EQ(prototype.fastSwipeThresholdDistance, 100);
        EXPECT_FLOAT_EQ(prototype.decelerationRate, 10);
    }
    // Statics are looked up by class and field name joined with a dot.
    EXPECT_NE(registry.find_static("ScrollSnapRect_Mission.COMPLETED_selectedPage"), nullptr);
}

TEST_F(CarouselTest, NamedMethodsMoveTheCarouselAndSetupReadsTheStoreAgain) {
    ScrollSnapRect& carousel = start({.type = "ScrollSnapRect_Mission", .pages = 43});
    // Calls go through the registered names, as content makes them, so a method with a lost or
    // mistyped registration fails here. LerpToPage and SetPage also show that an argument is
    // passed on.
    EXPECT_TRUE(carousel.call_method("NextScreen"));
    EXPECT_EQ(carousel._currentPage, 1);
    EXPECT_TRUE(carousel.call_method("LerpToPage", 7));
    EXPECT_EQ(carousel._currentPage, 7);
    EXPECT_TRUE(carousel.call_method("SetPage", 12));
    // No frame has run since the call, so SetPage itself moves the content, unlike LerpToPage,
    // which only sets the target of a glide.
    EXPECT_EQ(content().anchored_position, Vector2(centred(12, 43), 0));
    EXPECT_EQ(carousel._currentPage, 12);
    // No frame may run between this line and the setup call: the carousel stores its page each
    // frame and would replace "33" with the value of page 12.
    engine::Prefs::set_string("mission", "33");
    EXPECT_TRUE(carousel.call_method("Setup_Mission"));
    EXPECT_EQ(carousel.startingPage, 33);
}

}  // namespace
