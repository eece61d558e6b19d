/*
 * Drives three menu carousels with one shared mechanism. The first frame settles the scroll
 * direction, takes over the stored choice, lays out the pages and jumps to the starting one. After
 * that, button clicks and finished drags end in LerpToPage, which sets a target that glide
 * approaches frame by frame. Following each glide step, on_frame calls store_current_page, where
 * the subclasses save the page's value and update what depends on it. Value tables, page order in
 * the content and _currentPage share one index, so a page added in one place must be added in the
 * others at the same position.
 */
#include "game/frontend/carousels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "game/frontend/launcher.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

using engine::Vector2;

// Page sizes are whole UI units; a broken rectangle gives 0 rather than an out-of-range conversion.
int whole_units(float size) {
    // This test comes first because clamp lets NaN through, and converting NaN to int is
    // undefined. The cast cuts the fraction off, so 375.9 gives 375, and the limit of a million
    // leaves room in an int for the size multiplied by the page count.
    if (!std::isfinite(size)) return 0;
    return static_cast<int>(std::clamp(size, -1.0e6f, 1.0e6f));
}

// Entry i belongs to page i and to entry i of chopper_names: page 3 stores "kiowa" and shows
// "Kiowa". Both tables must keep the same length, since one range check serves both.
constexpr std::array<std::string_view, 17> chopper_values = {
    "uh60",    "mi8",  "apache", "kiowa",       "tiger", "oh6",      "uh1",      "ka50",    "cobra",
    "chinook", "ch53", "mi24",   "stealthhawk", "v22",   "pavehawk", "comanche", "skycrane"};
constexpr std::array<std::string_view, 17> chopper_names = {
    "Black Hawk",   "HIP",         "Apache",    "Kiowa",    "Tiger",          "Cayuse",
    "Iroquis",      "Black Shark", "Cobra",     "Chinook",  "Super Stallion", "Hind",
    "Stealth Hawk", "Osprey",      "Pave Hawk", "Comanche", "Skycrane"};

constexpr std::array<std::string_view, 6> location_values = {"tropical", "mountains",   "carrier",
                                                             "desert",   "afghanistan", "vietnam"};
// Index of "vietnam" in location_values. It is not derived from the table, so it must be changed
// by hand when that entry moves.
constexpr int warning_page = 5;

// Missions "0" to "41", then the page without a mission.
constexpr std::array<std::string_view, 43> mission_values = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",  "13", "14",
    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27",  "28", "29",
    "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40", "41", "0000"};

// The shared fields, in declaration order, registered as T's own.
template <class T, class V>
void add_field(engine::ClassInfo<T>& c, std::string_view name, V ScrollSnapRect::*member,
               engine::FieldOptions options = {}) {
    // The pointer names a member of the base class; the cast turns it into a pointer to a member
    // of T, which the language allows because T inherits from ScrollSnapRect directly and not
    // virtually.
    c.field(name, static_cast<V T::*>(member), options);
}

// The shared fields, methods and their order; `after_container` adds T's field that sits right after
// _container.
template <class T>
void describe_carousel(engine::ClassInfo<T>& c, void (*after_container)(engine::ClassInfo<T>&) = nullptr) {
    add_field(c, "startingPage", &ScrollSnapRect::startingPage);
    add_field(c, "fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime, {.unit = "s"});
    add_field(c, "fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance, {.unit = "px"});
    add_field(c, "decelerationRate", &ScrollSnapRect::decelerationRate, {.unit = "1/s"});
    add_field(c, "prevButton", &ScrollSnapRect::prevButton);
    add_field(c, "nextButton", &ScrollSnapRect::nextButton);
    add_field(c, "unselectedPage", &ScrollSnapRect::unselectedPage);
    add_field(c, "selectedPage", &ScrollSnapRect::selectedPage);
    add_field(c, "pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons);
    add_field(c, "_fastSwipeThresholdMaxLimit", &ScrollSnapRect::_fastSwipeThresholdMaxLimit, {.unit = "px"});
    add_field(c, "_scrollRectComponent", &ScrollSnapRect::_scrollRectComponent);
    add_field(c, "_scrollRectRect", &ScrollSnapRect::_scrollRectRect);
    add_field(c, "_container", &ScrollSnapRect::_container);
    // The hook sits between two shared fields so that a subclass field can be registered at this
    // place in the order; a null hook adds nothing.
    if (after_container) after_container(c);
    add_field(c, "_horizontal", &ScrollSnapRect::_horizontal);
    add_field(c, "_pageCount", &ScrollSnapRect::_pageCount);
    add_field(c, "_currentPage", &ScrollSnapRect::_currentPage);
    add_field(c, "_lerp", &ScrollSnapRect::_lerp);
    add_field(c, "_lerpTo", &ScrollSnapRect::_lerpTo, {.unit = "px"});
    add_field(c, "_pagePositions", &ScrollSnapRect::_pagePositions, {.unit = "px"});
    add_field(c, "_dragging", &ScrollSnapRect::_dragging);
    add_field(c, "_timeStamp", &ScrollSnapRect::_timeStamp, {.unit = "s"});
    add_field(c, "_startPosition", &ScrollSnapRect::_startPosition, {.unit = "px"});
    add_field(c, "_showPageSelection", &ScrollSnapRect::_showPageSelection);
    add_field(c, "_previousPageSelectionIndex", &ScrollSnapRect::_previousPageSelectionIndex);
    add_field(c, "_pageSelectionImages", &ScrollSnapRect::_pageSelectionImages);
    c.method("SetPagePositions", &ScrollSnapRect::SetPagePositions)
        .method("SetPage", &ScrollSnapRect::SetPage)
        .method("LerpToPage", &ScrollSnapRect::LerpToPage)
        .method("GetNearestPage", &ScrollSnapRect::GetNearestPage)
        .method("InitPageSelection", &ScrollSnapRect::InitPageSelection)
        .method("SetPageSelection", &ScrollSnapRect::SetPageSelection)
        .method("NextScreen", &ScrollSnapRect::NextScreen)
        .method("PreviousScreen", &ScrollSnapRect::PreviousScreen);
}

}  // namespace

// --- the shared carousel ------------------------------------------------------------------------

Vector2 ScrollSnapRect::content_position() const { return _container->anchored_position; }

// The inner max keeps the upper bound at 0 when there are no pages, since clamp needs its low
// bound not to exceed the high one. With 17 pages, -1 gives 0 and 17 gives 16, so stepping past an
// end stays on the end page.
int ScrollSnapRect::clamp_page(int index) const { return std::clamp(index, 0, std::max(_pageCount - 1, 0)); }

void ScrollSnapRect::on_first_frame() {
    _scrollRectComponent = &component_of<engine::ScrollRect>(game_object(), "ScrollRect");
    _scrollRectRect = &component_of<engine::RectTransform>(game_object(), "RectTransform");
    _container = _scrollRectComponent->content;
    if (!_container) throw engine::MissingObject(describe() + ": its scroll view has no content");
    _pageCount = _container->transform().child_count();
    // Logged but not fatal: with no pages _pagePositions stays empty, and SetPage and LerpToPage
    // return without moving anything.
    if (_pageCount == 0) engine::log::error(describe(), ": the scroll view's content has no pages");

    const bool horizontal = _scrollRectComponent->horizontal;
    const bool vertical = _scrollRectComponent->vertical;
    if (horizontal && !vertical) {
        _horizontal = true;
    } else if (!horizontal && vertical) {
        _horizontal = false;
    } else {
        // Reached when both directions are on or both are off, because the layout can follow one
        // axis only.
        engine::log::warning(
            "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    // Must run before SetPage below, which reads the startingPage that this call may replace.
    read_stored_selection();
    // Fills _pagePositions; without it SetPage would take the carousel for an empty one and
    // return.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    // InitPageSelection has just set the previous index to -1, so this call is not taken for a
    // repeat and the first icon gets marked.
    if (_showPageSelection) SetPageSelection(_currentPage);

    // A button may outlive the carousel, so its handlers reach it through a reference.
    const engine::Ref<ScrollSnapRect> self(this);
    if (nextButton)
        nextButton->add_click_listener([self] {
            if (ScrollSnapRect* s = self.get()) s->NextScreen();
        });
    if (prevButton)
        prevButton->add_click_listener([self] {
            if (ScrollSnapRect* s = self.get()) s->PreviousScreen();
        });
}

void ScrollSnapRect::SetPagePositions() {
    // The page size comes from the scroll view, not from the content, whose own size is set from
    // it below.
    const Vector2 size = _scrollRectRect->size();
    const int s = whole_units(_horizontal ? size.x : size.y);
    _fastSwipeThresholdMaxLimit = s;
    const int n = _pageCount * s;
    // Pages are centred on the content's pivot, so the content spans them all.
    if (_horizontal) {
        _container->size_delta = Vector2(static_cast<float>(n), 0);
        _container->anchored_position = Vector2(static_cast<float>(n / 2), 0);
    } else {
        _container->size_delta = Vector2(0, static_cast<float>(n));
        _container->anchored_position = Vector2(0, static_cast<float>(n / 2));
    }

    _pagePositions.clear();
    const engine::Transform& content = _container->transform();
    for (int i = 0; i < _pageCount; ++i) {
        // Three pages of 400 give n = 1200 and offsets -400, 0 and 400 from left to right.
        // Vertically they are 400, 0 and -400, so the first page is on top.
        const int at = _horizontal ? s / 2 - n / 2 + i * s : n / 2 - s / 2 - i * s;
        const Vector2 child_position =
            _horizontal ? Vector2(static_cast<float>(at), 0) : Vector2(0, static_cast<float>(at));
        if (i < content.child_count()) {
            engine::GameObject& page = content.child(i).game_object();
            if (auto* rect = page.get_component<engine::RectTransform>())
                rect->anchored_position = child_position;
            else
                engine::log::error(describe(), ": page ", page.describe(), " has no RectTransform to place");
        }
        // Moving the content by the opposite of a page's offset brings that page to the centre.
        // The entry is added even when the page could not be placed, which keeps index i for page
        // i.
        _pagePositions.push_back(-child_position);
    }
}

void ScrollSnapRect::SetPage(int aPageIndex) {
    aPageIndex = clamp_page(aPageIndex);
    if (static_cast<std::size_t>(aPageIndex) >= _pagePositions.size()) return;  // no pages
    _container->anchored_position = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _currentPage = aPageIndex;
}

// Calling this during a glide only changes the target. As _currentPage moves at once, two quick
// clicks on the next button advance two pages, not one.
void ScrollSnapRect::LerpToPage(int aPageIndex) {
    aPageIndex = clamp_page(aPageIndex);
    if (static_cast<std::size_t>(aPageIndex) >= _pagePositions.size()) return;  // no pages
    _lerpTo = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _lerp = true;
    _currentPage = aPageIndex;
}

// Squared distances sort the same way as real ones and need no root. With positions 400, 0 and
// -400 and the content at -150, they are 302500, 22500 and 62500, so page 1 wins. With no
// positions the answer stays _currentPage.
int ScrollSnapRect::GetNearestPage() {
    const Vector2 at = content_position();
    float best = std::numeric_limits<float>::max();
    int nearest = _currentPage;
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        const float d = (at - _pagePositions[i]).sqr_magnitude();
        if (d < best) {  // only a strictly nearer page replaces, so ties keep the lower one
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = unselectedPage && selectedPage;
    if (!_showPageSelection) return;
    // Icons are matched to pages by index alone, so a different count would mark the wrong icon;
    // the feature is switched off instead.
    if (!pageSelectionIcons || pageSelectionIcons->transform().child_count() != _pageCount) {
        engine::log::warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    const engine::Transform& icons = pageSelectionIcons->transform();
    for (int i = 0; i < icons.child_count(); ++i) {
        engine::Image* image = icons.child(i).game_object().get_component<engine::Image>();
        if (!image)
            engine::log::warning("Page selection icon at position ", i, " is missing Image component");
        // A missing Image is stored as an empty entry so that later icons keep their index;
        // SetPageSelection skips it.
        _pageSelectionImages.emplace_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
    // Glides and drags call this over and over, and this return spares the icons a fresh sprite
    // when the nearest page has not changed.
    if (aPageIndex == _previousPageSelectionIndex) return;
    auto mark = [this](int index, const engine::TextureRef& sprite) {
        if (index < 0 || static_cast<std::size_t>(index) >= _pageSelectionImages.size()) return;
        if (engine::Image* image = _pageSelectionImages[static_cast<std::size_t>(index)].get()) {
            image->sprite = sprite;
            // Has to follow the sprite assignment, because the size is taken from the sprite now
            // set; the two sprites may differ in size.
            image->set_native_size();
        }
    };
    if (_previousPageSelectionIndex >= 0) mark(_previousPageSelectionIndex, unselectedPage);
    mark(aPageIndex, selectedPage);
    _previousPageSelectionIndex = aPageIndex;
}

void ScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }

void ScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

// The page is stored on each frame, moving or not. During a glide that is already the target page,
// as LerpToPage sets _currentPage at the start.
void ScrollSnapRect::on_frame() {
    glide();
    store_current_page();
}

void ScrollSnapRect::glide() {
    if (!_lerp) return;
    // Each frame covers a share of the remaining way: at rate 10, a frame of 0.016 s covers 16
    // percent. A frame of 0.2 s would give 2 and throw the content past its target, hence the cap
    // at 1.
    const float t = std::min(decelerationRate * engine::Time::delta_time(), 1.0f);
    Vector2 p = content_position();
    p = p + (_lerpTo - p) * t;
    _container->anchored_position = p;
    // Moving by shares slows down near the target and may never land on it exactly, so the last
    // half unit (0.25 is its square) is a jump. Clearing the velocity keeps the scroll view from
    // drifting on afterwards.
    if ((p - _lerpTo).sqr_magnitude() < 0.25f) {
        _container->anchored_position = _lerpTo;
        _lerp = false;
        _scrollRectComponent->velocity = Vector2();
    }
    // The icon follows the page nearest to the content, so it changes on the way and not as soon
    // as the glide starts.
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::on_drag_begin(const engine::DragEvent&) {
    _lerp = false;  // a glide stops where the finger caught it
    // Makes the next on_drag count as the first one, which records the time and position the flick
    // test needs.
    _dragging = false;
}

void ScrollSnapRect::on_drag(const engine::DragEvent&) {
    if (!_dragging) {
        _dragging = true;
        _timeStamp = engine::Time::real_time();
        _startPosition = content_position();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::on_drag_end(const engine::DragEvent&) {
    const Vector2 at = content_position();
    // Positive means towards the next page on both axes: the content moves left to reach the next
    // horizontal page and up to reach the next vertical one.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    // A flick runs on real time, so it behaves the same whatever the time scale.
    const bool flick = engine::Time::real_time() - _timeStamp < fastSwipeThresholdTime &&
                       std::abs(d) > static_cast<float>(fastSwipeThresholdDistance) &&
                       std::abs(d) < static_cast<float>(_fastSwipeThresholdMaxLimit);
    // With the default limits and a page of 400, a drag of 150 in 0.2 s turns the page, although
    // the nearest page is still the old one. A movement of exactly 100, or of a whole page or
    // more, settles on the nearest page.
    if (flick)
        LerpToPage(d > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
    component_of<engine::AudioSource>(game_object(), "AudioSource").play();
}

// Without a match startingPage keeps its value from the level content. The loop need not stop at a
// match, because the entries of each table passed in differ from one another.
void ScrollSnapRect::read_selection(std::string_view key, std::span<const std::string_view> values) {
    const std::string stored = engine::Prefs::get_string(key);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (stored == values[i]) startingPage = static_cast<int>(i);
}

bool ScrollSnapRect::store_selection(std::string_view key, std::span<const std::string_view> values) const {
    // The content may hold more pages than the table; on such a page nothing is written and the
    // preference keeps its last value.
    if (_currentPage < 0 || static_cast<std::size_t>(_currentPage) >= values.size()) return false;
    engine::Prefs::set_string(key, std::string(values[static_cast<std::size_t>(_currentPage)]));
    return true;
}

// --- the aircraft carousel ----------------------------------------------------------------------

void ScrollSnapRect_Chopper::Setup_Chopper() { read_selection("vehicle", chopper_values); }

void ScrollSnapRect_Chopper::store_current_page() {
    // The result also guards chopper_names, which has as many entries as chopper_values.
    if (store_selection("vehicle", chopper_values))
        chopper_name->text = std::string(chopper_names[static_cast<std::size_t>(_currentPage)]);
    Fly_control::chopper = _currentPage;
}

void ScrollSnapRect_Chopper::describe(engine::ClassInfo<ScrollSnapRect_Chopper>& c) {
    describe_carousel(c);
    c.field("chopper_name", &ScrollSnapRect_Chopper::chopper_name)
        .method("Setup_Chopper", &ScrollSnapRect_Chopper::Setup_Chopper);
}
ENGINE_REGISTER(ScrollSnapRect_Chopper);

// --- the location carousel ----------------------------------------------------------------------

void ScrollSnapRect_Location::Setup_Location() { read_selection("location", location_values); }

void ScrollSnapRect_Location::store_current_page() {
    store_selection("location", location_values);
    // The warning depends on the page index alone, so the result of the store is not needed. The
    // object is optional.
    if (warningMemory) warningMemory->set_active(_currentPage == warning_page);
}

void ScrollSnapRect_Location::describe(engine::ClassInfo<ScrollSnapRect_Location>& c) {
    // T is named explicitly because it cannot be deduced from a lambda. The lambda must stay
    // without captures, or it would no longer convert to the plain function pointer that
    // describe_carousel takes.
    describe_carousel<ScrollSnapRect_Location>(c, [](engine::ClassInfo<ScrollSnapRect_Location>& own) {
        own.field("warningMemory", &ScrollSnapRect_Location::warningMemory);
    });
    c.method("Setup_Location", &ScrollSnapRect_Location::Setup_Location);
}
ENGINE_REGISTER(ScrollSnapRect_Location);

// --- the mission carousel -----------------------------------------------------------------------

void ScrollSnapRect_Mission::Setup_Mission() { read_selection("mission", mission_values); }

void ScrollSnapRect_Mission::store_current_page() {
    store_selection("mission", mission_values);
    // Holds the index, not the stored text: on page 42 the preference gets "0000" while this is
    // 42. Being static, it can be read without a reference to the carousel.
    COMPLETED_selectedPage = _currentPage;
}

void ScrollSnapRect_Mission::describe(engine::ClassInfo<ScrollSnapRect_Mission>& c) {
    describe_carousel(c);
    c.method("Setup_Mission", &ScrollSnapRect_Mission::Setup_Mission)
        .static_field("COMPLETED_selectedPage", &ScrollSnapRect_Mission::COMPLETED_selectedPage);
}
ENGINE_REGISTER(ScrollSnapRect_Mission);

}  // namespace KORVA
