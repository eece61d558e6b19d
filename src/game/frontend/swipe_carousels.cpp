/*
 * Runs a horizontal carousel in which a drag moves a fractional page number and a release picks a
 * whole one. Setup matches the name in the preferences to a table index; after that on_frame turns
 * pointer and touch movement into smoothValue, switch_rule settles the index on release, and glide
 * eases smoothValue towards it while nothing is touched. Every frame ends in store(), which writes
 * the chosen entry's name back to the preferences. The three carousels share all of this and
 * supply their own name table, static index and, where needed, a step after storing.
 */
#include "game/frontend/swipe_carousels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numeric>

#include "game/frontend/launcher.h"

namespace KORVA {

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// The position is the carousel index and the string is what the preferences hold. Inserting an
// entry in the middle keeps stored names valid but shifts the index handed to
// Fly_control::chopper.
constexpr std::array<std::string_view, 15> chopper_values = {
    "uh60",  "mi8",     "apache", "kiowa", "tiger",       "oh6", "uh1",     "ka50",
    "cobra", "chinook", "ch53",   "mi24",  "stealthhawk", "v22", "pavehawk"};
constexpr std::array<std::string_view, 6> location_values = {"tropical", "mountains",   "carrier",
                                                             "desert",   "afghanistan", "vietnam"};
// The position of "vietnam" in location_values; it has to move along if that table is reordered.
constexpr int warning_index = 5;
// Missions "0" to "28", then the entry without a mission, which set-up never maps back.
constexpr std::array<std::string_view, 30> mission_values = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "0000"};
constexpr std::string_view no_mission = "0000";

constexpr float edge_overshoot = 0.12f;    // pages a drag may go beyond the first and last index
constexpr float glide_time = 0.3f;         // seconds
constexpr float min_pointer_move_sq = 25;  // a pointer release nearer its press than 5 units is a tap
// No switch sound is played while the current index is 2, whichever carousel it is.
constexpr int silent_index = 2;

std::string format_vector(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}
std::string format_vector(Vector2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

// Recognises a matrix nobody has filled in. The comparison is exact, so a single non-zero element
// counts as set.
bool all_zero(const engine::Matrix4x4& m) {
    return std::all_of(std::begin(m.data), std::end(m.data), [](float v) { return v == 0.0f; });
}

// The fields belong to the base class while ClassInfo<T> registers members of T, so the member
// pointer is cast from base to derived.
template <class T, class V>
void add_field(engine::ClassInfo<T>& c, std::string_view name, V SwipeControl::*member,
               engine::FieldOptions options = {}) {
    c.field(name, static_cast<V T::*>(member), options);
}

// The shared fields in declaration order (the transform is set only by the picture display), then the
// class's own fields and its static index.
template <class T>
void describe_swipe_control(engine::ClassInfo<T>& c) {
    add_field(c, "controlEnabled", &SwipeControl::controlEnabled);
    add_field(c, "skipAutoSetup", &SwipeControl::skipAutoSetup);
    add_field(c, "allowInput", &SwipeControl::allowInput);
    add_field(c, "clickEdgeToSwitch", &SwipeControl::clickEdgeToSwitch);
    add_field(c, "partWidth", &SwipeControl::partWidth);
    add_field(c, "partFactor", &SwipeControl::partFactor);
    add_field(c, "startValue", &SwipeControl::startValue);
    add_field(c, "maxValue", &SwipeControl::maxValue);
    add_field(c, "mouseRect", &SwipeControl::mouseRect);
    add_field(c, "leftEdgeRectForClickSwitch", &SwipeControl::leftEdgeRectForClickSwitch);
    add_field(c, "rightEdgeRectForClickSwitch", &SwipeControl::rightEdgeRectForClickSwitch);
    add_field(c, "touched", &SwipeControl::touched);
    add_field(c, "fingerStartArea", &SwipeControl::fingerStartArea);
    add_field(c, "mouseStartArea", &SwipeControl::mouseStartArea);
    add_field(c, "smoothValue", &SwipeControl::smoothValue);
    add_field(c, "smoothStartPos", &SwipeControl::smoothStartPos);
    add_field(c, "smoothDragOffset", &SwipeControl::smoothDragOffset);
    add_field(c, "prevSmoothValue", &SwipeControl::prevSmoothValue);
    add_field(c, "realtimeStamp", &SwipeControl::realtimeStamp, {.unit = "s"});
    add_field(c, "xVelocity", &SwipeControl::xVelocity);
    add_field(c, "maxSpeed", &SwipeControl::maxSpeed);
    add_field(c, "mStartPos", &SwipeControl::mStartPos);
    add_field(c, "pos", &SwipeControl::pos);
    add_field(c, "tPos", &SwipeControl::tPos);
    add_field(c, "debug", &SwipeControl::debug);
    // CalculateEdgeRectsFromMouseRect is overloaded; the cast selects the version without
    // arguments.
    c.method("Setup", &SwipeControl::Setup)
        .method("CalculateEdgeRectsFromMouseRect",
                static_cast<void (SwipeControl::*)()>(&SwipeControl::CalculateEdgeRectsFromMouseRect));
    // Each carousel class has its own static index, which is why this goes through T and not
    // through SwipeControl.
    c.static_field("currentValue", &T::currentValue);
}

}  // namespace

int round_half_even(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e6f, 1.0e6f)));
}

// --- operations ---------------------------------------------------------------------------------

void SwipeControl::Setup() {
    // partFactor turns local units into pages: a partWidth of 200 gives 0.005, so 100 units are
    // half a page before the drag gain. The check keeps a zero width from producing an infinite
    // factor.
    if (partWidth > 0 && std::isfinite(partWidth))
        partFactor = 1.0f / partWidth;
    else
        engine::log::error(describe(), ": partWidth must be positive (it is ", partWidth,
                           "); the page factor stays ", partFactor);
    int& current = current_value();
    // Taken from the index as it was before the lookup below, so if startValue differs the
    // carousel glides to it instead of jumping.
    smoothValue = static_cast<float>(current);
    const std::string stored = engine::Prefs::get_string(key());
    const auto table = values();
    // A stored name that is not in the table leaves startValue as it was.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (stored == table[i] && table[i] != no_mission) startValue = static_cast<int>(i);
    current = startValue;
    // Only untouched rectangles are derived, so a left one given through SetEdgeRects beforehand
    // is kept together with its right one.
    if (leftEdgeRectForClickSwitch == Rect()) CalculateEdgeRectsFromMouseRect(mouseRect);
    // set_position inverts this matrix, and an all-zero matrix has no inverse.
    if (all_zero(matrix)) matrix = engine::Matrix4x4::identity();
}

// Splits the area into two halves: (100, 0, 300, 50) becomes (100, 0, 150, 50) and (250, 0, 150,
// 50).
void SwipeControl::CalculateEdgeRectsFromMouseRect(Rect myRect) {
    leftEdgeRectForClickSwitch = Rect(myRect.x, myRect.y, myRect.width / 2, myRect.height);
    rightEdgeRectForClickSwitch =
        Rect(myRect.x + myRect.width / 2, myRect.y, myRect.width / 2, myRect.height);
}

void SwipeControl::SetEdgeRects(Rect leftRect, Rect rightRect) {
    leftEdgeRectForClickSwitch = leftRect;
    rightEdgeRectForClickSwitch = rightRect;
}

float SwipeControl::GetAvgValue(std::span<const float> arr) {
    // Avoids a division by zero when there is no history.
    if (arr.empty()) return 0;
    return std::accumulate(arr.begin(), arr.end(), 0.0f) / static_cast<float>(arr.size());
}

void SwipeControl::FillArrayWithValue(std::span<float> arr, float val) {
    std::fill(arr.begin(), arr.end(), val);
}

// --- every frame --------------------------------------------------------------------------------

void SwipeControl::on_first_frame() {
    // on_frame indexes this array by finger id, so it needs tracked_fingers entries before the
    // first touch is handled.
    fingerStartArea.resize(tracked_fingers, 0);
    prevSmoothValue.resize(history_length, 0.0f);
    start_sequence(start_up());
}

engine::Sequence SwipeControl::start_up() {
    if (clickEdgeToSwitch && !allowInput)
        engine::log::warning(
            "You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!");
    co_await engine::wait_seconds(0.2f);
    // With skipAutoSetup set, other code has to call Setup, or partFactor, matrix and the index
    // keep the values they already had.
    if (!skipAutoSetup) Setup();
}

// Stops input and gliding only; on_frame goes on storing the index while this is true.
bool SwipeControl::frozen() const {
    return !controlEnabled || simulation_btn::flySimulation || ControlsInfo::flyTutorial;
}

// Screen y grows upwards and the carousel's y downwards, so y is flipped first: at a height of
// 1080, 1000 becomes 80. The inverse matrix then yields tPos in the same local space as mouseRect,
// which is what the contains() tests rely on.
void SwipeControl::set_position(Vector2 screen_point) {
    pos = Vector3(screen_point.x, static_cast<float>(engine::Screen::height()) - screen_point.y, 0);
    const Vector3 local = matrix.inverse().multiply_point(pos);
    tPos = Vector2(local.x, local.y);
}

// smoothStartPos is the page at the press plus the press position in pages, so only the distance
// moved counts. With a gain of 1 and a factor of 0.005, pressing at x 300 on page 1 gives 2.5, and
// dragging to x 200 gives 1.5: moving left goes forward. A maxValue of 4 limits the result to
// -0.12 to 4.12; a negative maxValue counts as 0 so the limits stay in order.
void SwipeControl::drag_to(float x) {
    const float top = static_cast<float>(std::max(maxValue, 0)) + edge_overshoot;
    smoothValue = std::clamp(smoothStartPos - drag_gain() * x * partFactor, -edge_overshoot, top);
}

// Projects the drag onward by its lead over the recent average, so a quick flick can turn a page
// that its distance alone would not. With index 1, s = 1.4 and a = 1.1, p is 1.7; if
// smoothDragOffset is 0.2 the index becomes 2, where 1.4 by itself would round to 1. Inside the
// offset nothing changes and glide returns to the old page.
void SwipeControl::switch_rule() {
    const float s = smoothValue;
    const float a = GetAvgValue(prevSmoothValue);
    const float p = s + (s - a);
    int& current = current_value();
    const float from = static_cast<float>(current) - p;
    if (from > smoothDragOffset || from < -smoothDragOffset) {
        current = round_half_even(p);
        // Hands the motion at release to glide as its starting velocity.
        xVelocity = s - a;
        // The projection can pass either end of the carousel, so the limit is applied after
        // rounding.
        current = std::clamp(current, 0, std::max(maxValue, 0));
    }
}

void SwipeControl::update_history() {
    // Each entry takes the one before it, copied upwards, so all but entry 0 end equal to the old entry 0.
    for (std::size_t i = 1; i < prevSmoothValue.size(); ++i) prevSmoothValue[i] = prevSmoothValue[i - 1];
    if (!prevSmoothValue.empty()) prevSmoothValue[0] = smoothValue;
}

void SwipeControl::play_sound() {
    // A missing audio source is reported once per object, not on every attempt.
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play();
    } else if (!warned_no_sound_) {
        warned_no_sound_ = true;
        engine::log::warning(describe(), ": no AudioSource for the switch sound");
    }
}

void SwipeControl::on_frame() {
    if (!frozen()) {
        touched = false;
        if (allowInput) {
            const float g = drag_gain();
            // The release is tested as well as the hold, so the frame that ends the drag still
            // reaches switch_rule and clears mouseStartArea.
            if (engine::Input::pointer_held() || engine::Input::pointer_up()) {
                set_position(engine::Input::pointer_position());
                const bool pressed = engine::Input::pointer_down();
                // The area is tested only at the press; a drag that began inside goes on when the
                // pointer leaves the rectangle.
                if (pressed && mouseRect.contains(tPos)) mouseStartArea = 1;
                if (mouseStartArea == 1) {
                    touched = true;
                    if (pressed) {
                        mStartPos = tPos;
                        smoothStartPos = smoothValue + g * partFactor * tPos.x;
                        // Fills the history with the present value, so movement from an earlier
                        // drag cannot count as speed in this one.
                        FillArrayWithValue(prevSmoothValue, smoothValue);
                    }
                    drag_to(tPos.x);
                    if (engine::Input::pointer_up()) {
                        // Runs before update_history, while the average still holds only values
                        // from before this frame; adding the release value first would shrink the
                        // lead that switch_rule measures.
                        if ((tPos - mStartPos).sqr_magnitude() >= min_pointer_move_sq) switch_rule();
                        mouseStartArea = 0;
                    }
                    update_history();
                }
                const int current = current_value();
                if (mouseRect.contains(tPos) && GetAvgValue(prevSmoothValue) != static_cast<float>(current) &&
                    current != silent_index)
                    play_sound();
            }
            for (const engine::Touch& t : engine::Input::touches()) {
                // Finger ids serve as array indices below, so those outside the tracked range are
                // ignored.
                if (t.finger_id < 0 || t.finger_id >= tracked_fingers) continue;
                auto& area = fingerStartArea[static_cast<std::size_t>(t.finger_id)];
                set_position(t.position);
                const bool began = t.phase == engine::TouchPhase::began;
                if (began && mouseRect.contains(tPos)) area = 1;
                if (area == 1) {
                    touched = true;
                    if (began) {
                        smoothStartPos = smoothValue + g * tPos.x * partFactor;
                        FillArrayWithValue(prevSmoothValue, smoothValue);
                    }
                    drag_to(tPos.x);
                    if (t.phase == engine::TouchPhase::ended) {
                        // Read before switch_rule overwrites the index; the comparison afterwards
                        // keeps a touch release silent when the page stays the same.
                        const int before = current_value();
                        const float a = GetAvgValue(prevSmoothValue);
                        switch_rule();
                        const int current = current_value();
                        if (current != before && mouseRect.contains(tPos) &&
                            a != static_cast<float>(current) && current != silent_index)
                            play_sound();
                    }
                    update_history();
                }
                // A cancelled touch ends the drag without switch_rule, so the index stays and
                // glide pulls the page back.
                if (t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::canceled) area = 0;
            }
        }
        // Keeping the stamp current during a drag means the first glide step covers just the time
        // since the last touched frame, not the whole drag.
        if (touched)
            realtimeStamp = engine::Time::real_time();
        else
            glide();
    }
    store();
}

// Steps by real time rather than scaled time, so the movement does not depend on the time scale.
void SwipeControl::glide() {
    const float now = engine::Time::real_time();
    smoothValue = engine::mathf::smooth_damp(smoothValue, static_cast<float>(current_value()), xVelocity,
                                             glide_time, maxSpeed, now - realtimeStamp);
    realtimeStamp = now;
}

void SwipeControl::store() {
    const int current = current_value();
    const auto table = values();
    // maxValue is set separately from the table, so the index can lie beyond it. Then the
    // preferences keep the last valid name and after_store is told false.
    const bool stored = current >= 0 && static_cast<std::size_t>(current) < table.size();
    if (stored) engine::Prefs::set_string(key(), std::string(table[static_cast<std::size_t>(current)]));
    after_store(stored);
}

void SwipeControl::paint_debug() const {
    engine::Gui::set_depth(0);
    if (simulation_btn::flySimulation || ControlsInfo::flyTutorial || !debug) return;
    if (engine::Input::touch_count() > 0) {
        const Vector2 t = engine::Input::touch(0).position;
        const float h = static_cast<float>(engine::Screen::height());
        // Drawn before the matrix is set, so the label is in screen coordinates near the finger:
        // at a height of 1080, a touch at y 500 puts it at 520. The box below needs the matrix,
        // because mouseRect is in local coordinates.
        engine::Gui::label(Rect(t.x + 15, h - t.y - 60, 200, 100),
                           "pos : " + format_vector(pos) + "\ntPos: " + format_vector(tPos));
    }
    engine::Gui::set_matrix(matrix);
    engine::Gui::box(mouseRect);
}

// --- the three carousels ------------------------------------------------------------------------

std::span<const std::string_view> SwipeControl_chopper::values() const { return chopper_values; }

void SwipeControl_chopper::after_store(bool stored) {
    // An index without a table entry is not passed on, so Fly_control::chopper keeps its last
    // valid value.
    if (stored) Fly_control::chopper = currentValue;
}

void SwipeControl_chopper::describe(engine::ClassInfo<SwipeControl_chopper>& c) { describe_swipe_control(c); }
ENGINE_REGISTER(SwipeControl_chopper);

std::span<const std::string_view> SwipeControl_location::values() const { return location_values; }

// Ignores whether the name was stored and sets the warning anew each frame, so it disappears as
// soon as another location is chosen. The warning object is optional.
void SwipeControl_location::after_store(bool) {
    if (warningMemory) warningMemory->set_active(currentValue == warning_index && lowMemoryDevice);
}

void SwipeControl_location::describe(engine::ClassInfo<SwipeControl_location>& c) {
    describe_swipe_control(c);
    c.field("warningMemory", &SwipeControl_location::warningMemory)
        .field("lowMemoryDevice", &SwipeControl_location::lowMemoryDevice);
}
ENGINE_REGISTER(SwipeControl_location);

// A maxValue of 28 reaches every numbered mission. Index 29 is "0000": it is stored like the rest,
// but Setup does not turn it back into an index.
std::span<const std::string_view> SwipeControl_mission::values() const { return mission_values; }

void SwipeControl_mission::describe(engine::ClassInfo<SwipeControl_mission>& c) { describe_swipe_control(c); }
ENGINE_REGISTER(SwipeControl_mission);

}  // namespace KORVA
