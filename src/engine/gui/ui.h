// The retained UI: canvases of rect-transformed elements (images, texts, buttons, sliders, scroll
// views) that stay on the screen until changed.
//
// Layout: a Canvas spans the screen. Each element's object carries a RectTransform placed inside its
// parent's rectangle (the nearest ancestor's RectTransform, or the screen on the canvas's object). UI
// units are screen pixels: origin bottom-left, y up, as touches. The objects' own Transform positions,
// rotations and scales do not move UI elements.
//
// Drawing: canvases by sort order (higher on top, ties in creation order); inside one, an object's
// graphic before its children's, siblings in child order, so later ones lie on top.
//
// Presses: a touch that begins goes to the topmost enabled graphic under it whose raycast_target is
// set (a disabled or hidden one takes nothing; a transparent one still does). From there the press
// goes to the first Button or Slider on that object or above it, and a drag to the first Slider,
// ScrollRect, or behaviour taking drag calls. A Button fires pointer down on the press, pointer up on
// the release wherever it is, and click when released over itself without having dragged. A drag
// begins once the touch has moved 10 pixels from the press (at once on a slider); the view, or the
// slider, acts on it first, then the behaviours of its object get on_drag_begin / on_drag /
// on_drag_end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/gui/gui.h"
#include "engine/gui/ui_call.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;

// A drag of a retained-UI element, in screen pixels (origin bottom-left, y up).
struct DragEvent {
    Vector2 position;        // the pointer now
    Vector2 delta;           // its movement this frame (a drag begin and the drag that follows it in the
                             // same frame carry the same)
    Vector2 press_position;  // where it went down
    int pointer_id = 0;      // the touch's finger id
};

// How far a touch must move from its press before a drag begins, in pixels.
inline constexpr float drag_threshold = 10;

// Base of the UI components that content can switch on and off.
class UiElement : public SwitchableComponent {
  public:
    // Enabled, on a live object that is active in the hierarchy.

  private:
};

// The screen as a surface for UI elements. A disabled canvas hides its whole tree and takes no presses.
class Canvas final : public UiElement {
  public:
    int sort_order = 0;  // higher draws on top

    static void describe(ClassInfo<Canvas>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;
};

class RectTransform final : public Component {
  public:
    // Fractions of the parent's rectangle that the anchors sit at (0, 0 bottom-left; 1, 1 top-right).
    Vector2 anchor_min{0.5f, 0.5f};
    Vector2 anchor_max{0.5f, 0.5f};
    // The rectangle's own reference point, as a fraction of its size.
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset, in pixels, from the point between the anchors that the pivot picks.
    Vector2 anchored_position;
    // The size beyond the anchors' span; the rectangle's size when both anchors coincide.
    Vector2 size_delta{100, 100};

    // Screen pixels (origin bottom-left, y up).
    Rect screen_rect() const;
    // The rectangle inside a parent rectangle.
    Rect rect_in(const Rect& parent) const;
    // The parent's rectangle: the nearest ancestor's rect transform, or the screen at a canvas (and
    // for an element on no canvas).
    Rect parent_rect() const;
    // The rectangle's size, and setting it (changes size_delta).
    Vector2 size() const;
    void set_size(Vector2 size);
    // The canvas this element is drawn on (the nearest one above or on its object), or nullptr.
    Canvas* canvas() const;

    static void describe(ClassInfo<RectTransform>& c);
};

// Base of what a canvas draws.
class UiGraphic : public UiElement {
  public:
    Color color = Color::white();
    bool raycast_target = true;  // takes presses (and so hides what lies under it from them)

    static void describe(ClassInfo<UiGraphic>& c);
};

class Image final : public UiGraphic {
  public:
    TextureRef sprite;  // none draws a plain rectangle in the colour
    bool preserve_aspect = false;

    // Sizes the rectangle to the sprite's pixel size.
    void set_native_size();

    static void describe(ClassInfo<Image>& c);
};

class Text final : public UiGraphic {
  public:
    std::string text;
    int font_size = 14;  // pixels
    TextAnchor alignment = TextAnchor::upper_left;

    static void describe(ClassInfo<Text>& c);
};

class Button final : public UiElement {
  public:
    bool interactable = true;
    std::vector<UiCall> on_click;
    std::vector<UiCall> on_pointer_down;
    std::vector<UiCall> on_pointer_up;

    // Listeners added by code run after the content bindings, in the order added. They live as long
    // as the button; capture references (Ref) rather than raw pointers to other objects.
    void add_click_listener(std::function<void()> listener) {
        click_listeners_.push_back(std::move(listener));
    }
    void add_pointer_down_listener(std::function<void()> listener) {
        down_listeners_.push_back(std::move(listener));
    }
    void add_pointer_up_listener(std::function<void()> listener) {
        up_listeners_.push_back(std::move(listener));
    }
    void remove_all_listeners();

    // Enabled, active and interactable.
    bool can_press() const { return is_active_and_enabled() && interactable; }
    // Held down by a touch now.
    bool pressed() const { return presses_ > 0; }

    // Fire the events (the input service calls these; game code may too).
    void pointer_down();
    void pointer_up();
    void click();

    static void describe(ClassInfo<Button>& c);

  private:
    friend class GuiService;
    std::vector<std::function<void()>> click_listeners_;
    std::vector<std::function<void()>> down_listeners_;
    std::vector<std::function<void()>> up_listeners_;
    int presses_ = 0;
};

enum class SliderDirection { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<std::string_view, SliderDirection> values[] = {
        {"left_to_right", SliderDirection::left_to_right},
        {"right_to_left", SliderDirection::right_to_left},
        {"bottom_to_top", SliderDirection::bottom_to_top},
        {"top_to_bottom", SliderDirection::top_to_bottom}};
};

// A value between min_value and max_value set by pressing or dragging along the slider. The handle
// sits and the fill ends at the value's place along the track: the handle's parent rectangle (or the
// fill's, or the slider's own).
class Slider final : public UiElement {
  public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;  // the value rounds to whole numbers, halves to even
    SliderDirection direction = SliderDirection::left_to_right;
    bool interactable = true;
    Ref<RectTransform> fill_rect;    // its anchors stretch from the start to the value
    Ref<RectTransform> handle_rect;  // its anchors sit at the value
    std::vector<UiValueCall> on_value_changed;

    float value() const { return value_; }
    // Clamped (and rounded with whole_numbers); a change fires value-changed with the new value.
    void set_value(float value);
    void set_value_without_notify(float value);
    // 0..1 along the track.
    float normalized_value() const;
    void set_normalized_value(float t);

    void add_value_changed_listener(std::function<void(float)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void remove_all_listeners() { listeners_.clear(); }

    bool can_press() const { return is_active_and_enabled() && interactable; }
    // The track the value runs along, screen pixels.
    Rect track_rect() const;
    // Sets the value from a screen point along the track, as a press or drag there does.
    void set_value_from_point(Vector2 screen_point);

    static void describe(ClassInfo<Slider>& c);

  protected:
    void on_attached() override;
    void on_activated() override;

  private:
    float clamp_value(float v) const;
    void update_visuals();
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

enum class ScrollMovement {
    unrestricted,  // the content moves freely
    elastic,       // it can be pulled past its bounds and springs back
    clamped,       // it stays within its bounds
};

template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::pair<std::string_view, ScrollMovement> values[] = {
        {"unrestricted", ScrollMovement::unrestricted},
        {"elastic", ScrollMovement::elastic},
        {"clamped", ScrollMovement::clamped}};
};

// A view that moves its content under the finger. Bounds: content larger than the view may move until
// its edges meet the view's; content smaller than the view stays where its pivot places it within
// the view. After a drag the content glides on with its velocity (inertia), slowing by
// deceleration_rate per second, and an elastic view springs back into bounds in about `elasticity`
// seconds. The motion runs on real (unscaled) time, after the frame's per-frame calls.
class ScrollRect final : public UiElement {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement_type = ScrollMovement::elastic;
    float elasticity = 0.1f;  // seconds
    bool inertia = true;
    float deceleration_rate = 0.135f;  // fraction of the velocity left after one second
    Vector2 velocity;                  // content motion, pixels per second

    bool dragging() const { return dragging_; }
    // Where the content stands within its scroll range: 0 at the left (bottom) end, 1 at the right
    // (top) end; 0 along an axis where it does not exceed the view.
    Vector2 normalized_position() const;
    void set_normalized_position(Vector2 position);
    Rect view_rect() const;

    // The drag, as the input service delivers it.
    void begin_drag(const DragEvent& e);
    void drag(const DragEvent& e);
    void end_drag(const DragEvent& e);
    // One frame of motion (inertia, springing back), `dt` seconds of real time.
    void update(float dt);

    static void describe(ClassInfo<ScrollRect>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;

  private:
    // How far the content must move to be within bounds (0 where it is).
    Vector2 bounds_offset(Vector2 anchored_position) const;
    bool has_content() const;
    bool dragging_ = false;
    Vector2 content_start_;
    Vector2 previous_position_;
    mutable bool warned_no_content_ = false;
};

}  // namespace engine
