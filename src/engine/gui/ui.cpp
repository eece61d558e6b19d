/*
 * Lays out the retained UI and gives its buttons, sliders and scroll views their behaviour.
 * Rectangles are computed on demand by walking up the parents to a canvas or the screen, with
 * nothing cached, so a changed anchor or offset shows in the next query. Sliders and scroll views
 * move their parts by writing anchors or anchored positions. Canvases and scroll views are
 * registered with the GUI service while active. A scroll drag has to be opened by begin_drag
 * before drag moves anything, and update carries the motion on after release.
 */
#include "engine/gui/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/gui_service.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

Rect screen_of(const Component& c) {
    const World& w = c.game_object().world();
    return {0, 0, static_cast<float>(w.screen_width()), static_cast<float>(w.screen_height())};
}

// Runs code listeners inside the guard, so a faulty one is logged and the rest still run.
template <class Listeners, class... Args>
void run_listeners(Component& owner, const Listeners& listeners, Args... args) {
    // The size is read anew on each pass, so a listener added during the run is still called in
    // it, and clearing the list from inside a listener just ends the loop.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        auto listener = listeners[i];  // a listener may add listeners
        owner.game_object().world().guarded(owner, Callback::message, [&] { listener(args...); });
    }
}

void invoke_all(GameObject& element, const std::vector<UiCall>& calls) {
    for (const UiCall& call : calls) call.invoke(element);
}

}  // namespace

// --- canvas ---------------------------------------------------------------------------------------

void Canvas::on_activated() {
    if (auto* gui = GuiService::of(game_object().world())) gui->add(*this);
}

void Canvas::on_deactivated() {
    if (auto* gui = GuiService::of(game_object().world())) gui->remove(*this);
}

void Canvas::describe(ClassInfo<Canvas>& c) {
    c.field("sort_order", &Canvas::sort_order, {.doc = "canvases with a higher sort order draw on top"});
}

// --- rect transform -------------------------------------------------------------------------------

Rect RectTransform::rect_in(const Rect& parent) const {
    const Vector2 origin(parent.x_min(), parent.y_min());
    const Vector2 span(std::abs(parent.width), std::abs(parent.height));
    const Vector2 a0 = origin + Vector2::scale(anchor_min, span);
    const Vector2 a1 = origin + Vector2::scale(anchor_max, span);
    const Vector2 size = (a1 - a0) + size_delta;
    const Vector2 at = a0 + Vector2::scale(a1 - a0, pivot) + anchored_position;
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

// Uses the nearest ancestor with a Canvas or a RectTransform and skips plain objects in between.
// The canvas test comes first because a canvas object counts as the whole screen, whatever its own
// RectTransform says.
Rect RectTransform::parent_rect() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        GameObject& g = p->game_object();
        if (g.get_component<Canvas>()) return screen_of(*this);
        if (auto* rt = g.get_component<RectTransform>()) return rt->screen_rect();
    }
    return screen_of(*this);
}

Rect RectTransform::screen_rect() const {
    if (game_object().get_component<Canvas>()) return screen_of(*this);
    return rect_in(parent_rect());
}

Vector2 RectTransform::size() const { return screen_rect().size(); }

// A rectangle's size is the anchors' span plus size_delta, so adding the difference works for
// stretched elements too: one stretched over 300 px with a size_delta of 0 gets -100 when set to
// 200.
void RectTransform::set_size(Vector2 size) { size_delta += size - this->size(); }

Canvas* RectTransform::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

void RectTransform::describe(ClassInfo<RectTransform>& c) {
    c.field("anchor_min", &RectTransform::anchor_min, {.min = 0, .max = 1})
        .field("anchor_max", &RectTransform::anchor_max, {.min = 0, .max = 1})
        .field("pivot", &RectTransform::pivot)
        .field("anchored_position", &RectTransform::anchored_position, {.unit = "px"})
        .field("size_delta", &RectTransform::size_delta,
               {.unit = "px", .doc = "the size beyond the anchors' span (the size when they coincide)"})
        .validate([](const RectTransform& r) -> std::string {
            if (r.anchor_min.x > r.anchor_max.x || r.anchor_min.y > r.anchor_max.y)
                return "anchor_min must not lie beyond anchor_max";
            return {};
        });
}

// --- graphics -------------------------------------------------------------------------------------

void UiGraphic::describe(ClassInfo<UiGraphic>& c) {
    c.field("color", &UiGraphic::color, {.doc = "tint, alpha included"})
        .field("raycast_target", &UiGraphic::raycast_target, {.doc = "takes presses"});
}

void Image::set_native_size() {
    if (!sprite) return;
    auto* rt = get_component<RectTransform>();
    // An image without a sprite has already returned, so it does not throw here. Without a GUI
    // service the size falls back to 64 x 64, the size texture_size gives placeholders.
    if (!rt) throw std::logic_error(Component::describe() + " has no RectTransform to size");
    GuiService* gui = GuiService::of(game_object().world());
    rt->set_size(gui ? gui->texture_size(sprite) : Vector2(64, 64));
}

void Image::describe(ClassInfo<Image>& c) {
    c.inherit<UiGraphic>()
        .field("sprite", &Image::sprite)
        .field("preserve_aspect", &Image::preserve_aspect, {.doc = "fit the sprite with its aspect kept"});
}

void Text::describe(ClassInfo<Text>& c) {
    c.inherit<UiGraphic>()
        .field("text", &Text::text)
        .field("font_size", &Text::font_size, {.unit = "px", .min = 1, .max = 1000})
        .field("alignment", &Text::alignment);
}

// --- button ---------------------------------------------------------------------------------------

void Button::pointer_down() {
    // The on_pointer_down calls run before the listeners added in code; pointer_up and click keep
    // the same order.
    invoke_all(game_object(), on_pointer_down);
    run_listeners(*this, down_listeners_);
}

void Button::pointer_up() {
    invoke_all(game_object(), on_pointer_up);
    run_listeners(*this, up_listeners_);
}

void Button::click() {
    invoke_all(game_object(), on_click);
    run_listeners(*this, click_listeners_);
}

void Button::remove_all_listeners() {
    click_listeners_.clear();
    down_listeners_.clear();
    up_listeners_.clear();
}

void Button::describe(ClassInfo<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("on_click", &Button::on_click)
        .field("on_pointer_down", &Button::on_pointer_down)
        .field("on_pointer_up", &Button::on_pointer_up);
}

// --- slider ---------------------------------------------------------------------------------------

float Slider::clamp_value(float v) const {
    // std::clamp would let a NaN through, so the current value is kept instead.
    if (std::isnan(v)) return value_;
    // std::clamp needs its bounds in order, so a reversed range is sorted first.
    v = std::clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
    return whole_numbers ? std::nearbyint(v) : v;
}

void Slider::set_value(float v) {
    const float next = clamp_value(v);
    // Setting the same value again notifies nobody, which also ends the recursion when a listener
    // sets the slider to the value it was just given.
    if (next == value_) return;
    value_ = next;
    // The value and the visuals are up to date before anyone is told, so a listener that queries
    // the slider sees its new state.
    update_visuals();
    for (const UiValueCall& call : on_value_changed) call.invoke(game_object(), value_);
    run_listeners(*this, listeners_, value_);
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp_value(v);
    update_visuals();
}

float Slider::normalized_value() const {
    // An empty range would divide by zero; it reads as 0.
    return max_value == min_value ? 0.0f : (value_ - min_value) / (max_value - min_value);
}

void Slider::set_normalized_value(float t) {
    set_value(min_value + (max_value - min_value) * std::clamp(t, 0.0f, 1.0f));
}

// update_visuals sets the anchors of handle and fill as fractions of their parent's rectangle, so
// a press has to be measured against that same rectangle for the handle to land under the pointer.
// The slider's own rectangle serves when it has neither part.
Rect Slider::track_rect() const {
    if (RectTransform* h = handle_rect.get()) return h->parent_rect();
    if (RectTransform* f = fill_rect.get()) return f->parent_rect();
    if (auto* own = get_component<RectTransform>()) return own->screen_rect();
    return {};
}

void Slider::set_value_from_point(Vector2 p) {
    const Rect track = track_rect();
    const bool along_x =
        direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left;
    const float length = along_x ? track.width : track.height;
    // A track without length would divide by zero below; the negated test also stops a NaN length.
    if (!(std::abs(length) > 0)) return;
    float t = along_x ? (p.x - track.x_min()) / std::abs(length) : (p.y - track.y_min()) / std::abs(length);
    t = std::clamp(t, 0.0f, 1.0f);
    // On a right_to_left track 200 px wide from x = 100, a press at x = 150 gives 0.25 and then
    // 0.75. With a range of 0 to 10 the value becomes 7.5, and update_visuals mirrors it back to
    // place the handle at 0.25.
    if (direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom) t = 1 - t;
    set_normalized_value(t);
}

void Slider::update_visuals() {
    const bool along_x =
        direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left;
    const bool reversed =
        direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom;
    const int axis = along_x ? 0 : 1;
    const float n = std::clamp(normalized_value(), 0.0f, 1.0f);
    if (RectTransform* f = fill_rect.get()) {
        // Only the slider's own axis is written, so the layout across it is kept. With n = 0.25
        // the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        f->anchor_min[axis] = reversed ? 1 - n : 0;
        f->anchor_max[axis] = reversed ? 1 : n;
    }
    if (RectTransform* h = handle_rect.get()) {
        h->anchor_min[axis] = reversed ? 1 - n : n;
        // Equal anchors have no span, so the handle's length along the track stays its size_delta.
        h->anchor_max[axis] = h->anchor_min[axis];
    }
}

// Brings the starting value into range without notifying anyone; the visuals follow in
// on_activated.
void Slider::on_attached() { value_ = clamp_value(value_); }

void Slider::on_activated() { update_visuals(); }

void Slider::describe(ClassInfo<Slider>& c) {
    c.field("value", &Slider::value_)
        .field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("direction", &Slider::direction)
        .field("interactable", &Slider::interactable)
        .field("fill_rect", &Slider::fill_rect)
        .field("handle_rect", &Slider::handle_rect)
        .field("on_value_changed", &Slider::on_value_changed)
        .validate([](const Slider& s) -> std::string {
            // The negated comparison refuses NaN bounds as well as an empty or reversed range.
            if (!(s.max_value > s.min_value)) return "a slider needs max_value above min_value";
            if (s.value_ < s.min_value || s.value_ > s.max_value)
                return "the slider's value lies outside min_value .. max_value";
            return {};
        });
}

// --- scroll view ----------------------------------------------------------------------------------

namespace {

// How far content pulled `overshoot` pixels past its bounds shows past them: less and less as it goes,
// never more than the view's size.
float rubber_band(float overshoot, float view_size) {
    if (!(view_size > 0)) return 0;
    // In a 400 px view, an overshoot of 100 gives 100 * 0.55 / 400 + 1 = 1.1375, and (1 - 1 /
    // 1.1375) * 400 is about 48 px. The sign follows the overshoot.
    return (1 - 1 / (std::abs(overshoot) * 0.55f / view_size + 1)) * view_size * mathf::sign(overshoot);
}

}  // namespace

Rect ScrollRect::view_rect() const {
    if (RectTransform* v = viewport.get()) return v->screen_rect();
    if (auto* own = get_component<RectTransform>()) return own->screen_rect();
    return {};
}

// Warns once per component. update tests content directly instead, so an idle view without content
// logs nothing.
bool ScrollRect::has_content() const {
    if (content) return true;
    if (!warned_no_content_) {
        warned_no_content_ = true;
        log::warning("scroll view ", Component::describe(), " has no content; it does not scroll");
    }
    return false;
}

// Returns what must be added to `anchored` to bring the content back within bounds, 0 on an axis
// already inside. The position is passed in so that callers can test a move before writing it;
// content must be set. For a view from 0 to 400 and content 1000 long, the lower edge may lie from
// -600 to 0: at 50 the offset is -50, at -700 it is 100.
Vector2 ScrollRect::bounds_offset(Vector2 anchored) const {
    Vector2 offset;
    const Rect now = content->screen_rect();
    const Vector2 shift = anchored - content->anchored_position;
    const Rect view = view_rect();
    for (int a = 0; a < 2; ++a) {
        const float c_min = (a == 0 ? now.x_min() : now.y_min()) + shift[a];
        const float c_size = std::abs(a == 0 ? now.width : now.height);
        const float v_min = a == 0 ? view.x_min() : view.y_min();
        const float v_size = std::abs(a == 0 ? view.width : view.height);
        float lo, hi;  // where the content's lower edge may lie
        if (c_size >= v_size) {
            lo = v_min + v_size - c_size;
            hi = v_min;
        } else {
            // Content smaller than the view has a single resting place, chosen by its pivot: 100
            // px in a 400 px view with a pivot of 1 rests at 300, against the upper edge.
            lo = hi = v_min + (v_size - c_size) * content->pivot[a];
        }
        offset[a] = c_min < lo ? lo - c_min : (c_min > hi ? hi - c_min : 0);
    }
    return offset;
}

void ScrollRect::begin_drag(const DragEvent&) {
    if (!is_active_and_enabled() || !has_content()) return;
    dragging_ = true;
    velocity = {};
    content_start_ = content->anchored_position;
}

void ScrollRect::drag(const DragEvent& e) {
    if (!dragging_ || !is_active_and_enabled() || !has_content()) return;
    // The content follows the finger from where it went down.
    const Vector2 moved = e.position - e.press_position;
    // Starting from the position saved by begin_drag, not the current one, keeps the rubber band
    // from being applied on top of itself with each drag event.
    Vector2 p = content_start_;
    if (horizontal) p.x += moved.x;
    if (vertical) p.y += moved.y;
    if (movement_type != ScrollMovement::unrestricted) {
        const Vector2 o = bounds_offset(p);
        const Rect view = view_rect();
        const Vector2 view_size(std::abs(view.width), std::abs(view.height));
        for (int a = 0; a < 2; ++a) {
            if (o[a] == 0 || !(a == 0 ? horizontal : vertical)) continue;
            // Clamped content takes the full correction and stops at the edge. Elastic content
            // takes it less the rubber band: pulled 100 px too far in a 400 px view, o is -100 and
            // the correction about -52, so some 48 px still show.
            p[a] += movement_type == ScrollMovement::clamped ? o[a] : o[a] - rubber_band(o[a], view_size[a]);
        }
    }
    content->anchored_position = p;
}

void ScrollRect::end_drag(const DragEvent&) { dragging_ = false; }

void ScrollRect::update(float dt) {
    // The speed below is a distance divided by dt, so a zero, negative or NaN step is skipped.
    if (!content || !(dt > 0)) return;
    Vector2 p = content->anchored_position;
    if (dragging_) {
        if (inertia) {
            const Vector2 now = (p - previous_position_) / dt;
            // Smooths the finger's speed, which becomes the throw on release. Content at rest that
            // moves 10 px in a 0.02 s step has a speed of 500 px/s, and a weight of 0.2 takes
            // velocity to 100.
            velocity = Vector2::lerp(velocity, now, dt * 10);
        }
    } else {
        const Vector2 o = bounds_offset(p);
        for (int a = 0; a < 2; ++a) {
            if (!(a == 0 ? horizontal : vertical)) {
                velocity[a] = 0;
                continue;
            }
            if (movement_type == ScrollMovement::elastic && o[a] != 0) {
                float v = velocity[a];
                // Out of bounds, the spring aims at the nearest allowed position and starts from
                // the current velocity, so a throw past the edge slows and returns without a jump.
                p[a] = mathf::smooth_damp(p[a], p[a] + o[a], v, elasticity,
                                          std::numeric_limits<float>::infinity(), dt);
                velocity[a] = std::abs(v) < 1 ? 0 : v;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at a rate
                // of 0.25, half the speed is left after 0.5 s, however many steps that took.
                velocity[a] *= std::pow(deceleration_rate, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                p[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movement_type == ScrollMovement::clamped) {
            // The offset is taken again because the inertia step may have carried p past an edge.
            // Stopping the velocity there keeps the content from pushing on against it.
            const Vector2 c = bounds_offset(p);
            for (int a = 0; a < 2; ++a)
                if (c[a] != 0 && (a == 0 ? horizontal : vertical)) {
                    p[a] += c[a];
                    velocity[a] = 0;
                }
        }
        if (p != content->anchored_position) content->anchored_position = p;
    }
    // Recorded on each step, dragging or not, so that the next one measures only the movement made
    // since.
    previous_position_ = content->anchored_position;
}

Vector2 ScrollRect::normalized_position() const {
    Vector2 out;
    if (!content) return out;
    const Rect c = content->screen_rect();
    const Rect v = view_rect();
    const float hidden[2] = {std::abs(c.width) - std::abs(v.width), std::abs(c.height) - std::abs(v.height)};
    // 0 means the lower edges of content and view meet, 1 the upper ones. With 600 px hidden and
    // the content's lower edge 150 px below the view's, the result is 0.25. An axis with nothing
    // hidden is left out, which also avoids dividing by zero.
    if (hidden[0] > 0) out.x = (v.x_min() - c.x_min()) / hidden[0];
    if (hidden[1] > 0) out.y = (v.y_min() - c.y_min()) / hidden[1];
    return out;
}

void ScrollRect::set_normalized_position(Vector2 position) {
    if (!has_content()) return;
    const Rect c = content->screen_rect();
    const Rect v = view_rect();
    const float hidden[2] = {std::abs(c.width) - std::abs(v.width), std::abs(c.height) - std::abs(v.height)};
    const float c_min[2] = {c.x_min(), c.y_min()};
    const float v_min[2] = {v.x_min(), v.y_min()};
    // The inverse of normalized_position: with 600 px hidden and the view starting at 0, 0.25
    // wants the lower edge at -150, so content at -600 moves by 450. The position is not clamped,
    // and an axis where everything fits stays put.
    for (int a = 0; a < 2; ++a)
        if (hidden[a] > 0) content->anchored_position[a] += v_min[a] - position[a] * hidden[a] - c_min[a];
}

void ScrollRect::on_activated() {
    // Without this, a drag begun before the first update would measure its speed from a stale
    // position.
    if (content) previous_position_ = content->anchored_position;
    if (auto* gui = GuiService::of(game_object().world())) gui->add(*this);
}

void ScrollRect::on_deactivated() {
    // A drag cut off by deactivation must not resume when the view is active again.
    dragging_ = false;
    if (auto* gui = GuiService::of(game_object().world())) gui->remove(*this);
}

void ScrollRect::describe(ClassInfo<ScrollRect>& c) {
    c.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movement_type", &ScrollRect::movement_type)
        .field("elasticity", &ScrollRect::elasticity, {.unit = "s", .min = 0})
        .field("inertia", &ScrollRect::inertia)
        .field("deceleration_rate", &ScrollRect::deceleration_rate, {.min = 0, .max = 1})
        .field("velocity", &ScrollRect::velocity, {.unit = "px/s"});
}

}  // namespace engine
