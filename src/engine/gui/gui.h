// The immediate-mode GUI: behaviours draw in their paint call (Behaviour::on_gui) through the static
// facade Gui, into one draw list per frame that tests and back ends read.
//
//   void Radar::on_gui() {
//       engine::Gui::set_color({1, 1, 1, 0.5f});
//       engine::Gui::draw_texture({x, y, 30, 30}, marker, engine::ScaleMode::scale_to_fit);
//       engine::Gui::label({10, 10, 200, 40}, "ALT: 120 ft");
//   }
//
// GUI coordinates: pixels, origin at the top-left corner of the screen, y down. Touches and the pointer
// use screen coordinates (origin bottom-left, y up); Gui::screen_to_gui converts.
//
// State (colour, depth, matrix, skin) starts fresh in each behaviour's paint call (white, depth 0, the
// identity matrix, the default skin) and applies to what that call draws after setting it.
//
// Depth: lower depth draws on top; items of one depth draw in call order, later ones on top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/field_traits.h"
#include "engine/core/object.h"
#include "engine/core/text_anchor.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

enum class ScaleMode {
    stretch_to_fill,  // the whole texture fills the rectangle
    scale_and_crop,   // fills the rectangle with the aspect kept, cutting off what sticks out
    scale_to_fit,     // the whole texture inside the rectangle with the aspect kept, centred
};

// How a label or box shows its text.
struct GuiStyle {
    int font_size = 0;  // pixels; 0 leaves it to the back end (14)
    TextAnchor alignment = TextAnchor::upper_left;
    Color text_color = Color::white();
    TextureRef background;  // stretched behind the text; none draws no background
    bool word_wrap = false;
};

// The styles labels and boxes take when none is given.
struct GuiSkin {
    GuiStyle label;
    GuiStyle box{0, TextAnchor::upper_center, Color::white(), {}, false};
};

struct GuiDrawItem {
    enum class Kind {
        texture,  // immediate mode
        label,
        box,
        screen_texture,  // the rest only in GuiService::compose()
        ui_image,
        ui_text,
    };
    Kind kind = Kind::texture;
    // Where the item lands, GUI pixels before the matrix. For a texture scaled to fit, the fitted
    // rectangle.
    Rect rect;
    // The part of the texture shown, 0..1 from its top-left (less than all of it when cropped).
    Rect uv{0, 0, 1, 1};
    TextureRef texture;
    bool alpha_blend = true;
    // The texture is not shipped: the back end draws a placeholder showing the name held in `text`.
    bool placeholder = false;
    Color color = Color::white();  // tint, alpha included (the GUI colour for immediate items)
    int depth = 0;
    Matrix4x4 matrix;
    std::string text;
    GuiStyle style;
    Ref<GameObject> source;   // the object whose paint call or component made it
    std::uint32_t order = 0;  // call order within its list

    // The rectangle's corners through the matrix: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> corners() const;
    Color text_color() const { return style.text_color * color; }
};

class GuiDrawList {
  public:
    const std::vector<GuiDrawItem>& items() const { return items_; }  // call order
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const GuiDrawItem& operator[](std::size_t i) const { return items_.at(i); }

    // Back to front: higher depth first, then call order.
    std::vector<const GuiDrawItem*> in_draw_order() const;
    // First item (call order) showing this text, or drawing the texture of this name; nullptr if none.
    const GuiDrawItem* find_text(std::string_view text) const;
    const GuiDrawItem* find_texture(std::string_view texture_name) const;

    void add(GuiDrawItem item);
    void clear() { items_.clear(); }

  private:
    std::vector<GuiDrawItem> items_;
};

// Point through a GUI matrix (z = 0).
Vector2 gui_transform_point(const Matrix4x4& m, Vector2 p);
// Where a texture of aspect `image_aspect` (width / height) lands in `position`, and which part of it
// shows. A rectangle without area is left as it is.
void fit_texture(Rect position, float image_aspect, ScaleMode mode, Rect& drawn, Rect& uv);

// The immediate-mode GUI of the current world. Drawing works only inside a paint call (it throws
// std::logic_error elsewhere, which the callback guard logs); state can be read and set at any time.
struct Gui {
    // `image_aspect` 0 takes the texture's own width / height. A texture that content names but does
    // not ship is drawn as a placeholder with its name. An unset texture throws std::invalid_argument.
    static void draw_texture(Rect position, TextureRef texture, ScaleMode mode = ScaleMode::stretch_to_fill,
                             bool alpha_blend = true, float image_aspect = 0);
    static void label(Rect position, std::string_view text);
    static void label(Rect position, std::string_view text, const GuiStyle& style);
    // A box: the style's background with the text.
    static void box(Rect position, std::string_view text = {});
    static void box(Rect position, std::string_view text, const GuiStyle& style);

    // Tint of what is drawn next, alpha included.
    static Color color();
    static void set_color(Color color);
    static int depth();
    static void set_depth(int depth);
    static const Matrix4x4& matrix();
    static void set_matrix(const Matrix4x4& matrix);
    static void reset_matrix();
    // Turns what is drawn next by `degrees` about `pivot` (GUI pixels, where it lands on the screen):
    // positive angles turn clockwise on the screen, since GUI y points down.
    static void rotate_around_pivot(float degrees, Vector2 pivot);
    static void scale_around_pivot(Vector2 scale, Vector2 pivot);
    static const GuiSkin& skin();
    static void set_skin(const GuiSkin& skin);

    // This frame's items (the last paint pass's between frames).
    static const GuiDrawList& draw_list();

    // Screen (origin bottom-left, y up) to GUI (origin top-left, y down) and back, for this screen.
    static Vector2 screen_to_gui(Vector2 screen_point);
    static Vector2 gui_to_screen(Vector2 gui_point);
    static Rect screen_to_gui(Rect screen_rect);
};

template <>
struct EnumNames<ScaleMode> {
    static constexpr std::pair<std::string_view, ScaleMode> values[] = {
        {"stretch_to_fill", ScaleMode::stretch_to_fill},
        {"scale_and_crop", ScaleMode::scale_and_crop},
        {"scale_to_fit", ScaleMode::scale_to_fit}};
};

// Content: {"font_size": 20, "alignment": "middle_center", "text_color": [1, 1, 1, 1],
// "background": "texture name", "word_wrap": false}, every key optional.
template <>
struct FieldTraits<GuiStyle> : ScalarTraceTraits<GuiStyle> {
    static std::string_view type_name() { return "GUI style"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, GuiStyle& out);
    static std::string format(const GuiStyle& s);
};

// Content: {"label": STYLE, "box": STYLE}, each optional.
template <>
struct FieldTraits<GuiSkin> : ScalarTraceTraits<GuiSkin> {
    static std::string_view type_name() { return "GUI skin"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, GuiSkin& out);
    static std::string format(const GuiSkin& s);
};

}  // namespace engine
