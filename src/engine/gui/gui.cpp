/*
 * Turns static Gui calls into draw items and loads GUI styles and skins from JSON. Each draw call
 * fills in only what it knows itself, such as rectangle, text, style and texture, and hands the
 * item to the current GuiService, which stamps on colour, depth, matrix and source and appends it
 * to the frame's GuiDrawList. The setters change that same service state, so they must run before
 * the draw calls they are meant to affect. The list keeps call order and derives the back-to-front
 * order on request.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/json_source.h"
#include "engine/core/world.h"
#include "engine/gui/gui_service.h"

namespace engine {

// --- draw list ------------------------------------------------------------------------------------

std::array<Vector2, 4> GuiDrawItem::corners() const {
    // The corners run round the outline, not row by row. After a rotation they no longer form an
    // upright rectangle, which is why four points are returned instead of a Rect.
    return {gui_transform_point(matrix, {rect.x, rect.y}),
            gui_transform_point(matrix, {rect.x + rect.width, rect.y}),
            gui_transform_point(matrix, {rect.x + rect.width, rect.y + rect.height}),
            gui_transform_point(matrix, {rect.x, rect.y + rect.height})};
}

void GuiDrawList::add(GuiDrawItem item) {
    // The size before the push is the item's index, so the first item gets 0. Whatever order the
    // item carried is overwritten, so an item copied into another list is renumbered for that
    // list.
    item.order = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(item));
}

// The pointers lead into items_, so they hold only until the next add or clear.
std::vector<const GuiDrawItem*> GuiDrawList::in_draw_order() const {
    std::vector<const GuiDrawItem*> out;
    out.reserve(items_.size());
    for (const auto& i : items_) out.push_back(&i);
    // The sort has to be stable: the comparison looks at depth alone, and call order within one
    // depth survives only because equal items keep their places. Depths 0, 5, 0 come out as 5,
    // first 0, second 0, so the last one is drawn on top.
    std::stable_sort(out.begin(), out.end(),
                     [](const GuiDrawItem* a, const GuiDrawItem* b) { return a->depth > b->depth; });
    return out;
}

const GuiDrawItem* GuiDrawList::find_text(std::string_view text) const {
    for (const auto& i : items_)
        if (i.text == text) return &i;
    return nullptr;
}

const GuiDrawItem* GuiDrawList::find_texture(std::string_view texture_name) const {
    for (const auto& i : items_)
        if (i.texture && i.texture.name() == texture_name) return &i;
    return nullptr;
}

Vector2 gui_transform_point(const Matrix4x4& m, Vector2 p) {
    Vector3 q = m.multiply_point3x4({p.x, p.y, 0});
    return {q.x, q.y};
}

void fit_texture(Rect position, float aspect, ScaleMode mode, Rect& drawn, Rect& uv) {
    drawn = position;
    uv = Rect(0, 0, 1, 1);
    // An empty rectangle or an aspect that is zero, negative, infinite or NaN leaves the whole
    // texture on the whole rectangle. The test is written as a negated "greater than" so that NaN
    // fails it too, and it keeps the divisions below from dividing by zero.
    if (!(position.width > 0 && position.height > 0 && aspect > 0) || !std::isfinite(aspect)) return;
    const float rect_aspect = position.width / position.height;
    switch (mode) {
        case ScaleMode::stretch_to_fill:
            return;
        // Only the drawn rectangle shrinks; uv stays whole. In a 200 x 100 rectangle (aspect 2), a
        // texture of aspect 4 gets height 50 and moves down 25, while one of aspect 1 gets width
        // 100 and moves right 50.
        case ScaleMode::scale_to_fit:
            if (aspect > rect_aspect) {
                drawn.height = position.width / aspect;
                drawn.y = position.y + (position.height - drawn.height) * 0.5f;
            } else {
                drawn.width = position.height * aspect;
                drawn.x = position.x + (position.width - drawn.width) * 0.5f;
            }
            return;
        // Only uv shrinks; the drawn rectangle stays whole. In the same 200 x 100 rectangle,
        // aspect 4 shows the middle half of the width (uv.x 0.25, width 0.5) and aspect 1 the
        // middle half of the height.
        case ScaleMode::scale_and_crop:
            if (aspect > rect_aspect) {
                uv.width = rect_aspect / aspect;
                uv.x = (1 - uv.width) * 0.5f;
            } else {
                uv.height = aspect / rect_aspect;
                uv.y = (1 - uv.height) * 0.5f;
            }
            return;
    }
}

// --- facade ---------------------------------------------------------------------------------------

namespace {

GuiDrawItem text_item(GuiDrawItem::Kind kind, Rect position, std::string_view text, const GuiStyle& style) {
    GuiDrawItem item;
    item.kind = kind;
    item.rect = position;
    item.text = std::string(text);
    item.style = style;
    // The background is repeated as the item's texture, so find_texture also finds labels and
    // boxes by their background.
    item.texture = style.background;
    return item;
}

}  // namespace

void Gui::draw_texture(Rect position, TextureRef texture, ScaleMode mode, bool alpha_blend,
                       float image_aspect) {
    GuiService& gui = GuiService::current();
    if (!texture) throw std::invalid_argument("Gui::draw_texture was given no texture");
    GuiDrawItem item;
    item.kind = GuiDrawItem::Kind::texture;
    item.texture = texture;
    item.alpha_blend = alpha_blend;
    // A texture whose size is unknown counts as 64 x 64 in the service, so it gets aspect 1 here.
    if (image_aspect <= 0) {
        Vector2 size = gui.texture_size(texture);
        image_aspect = size.x / size.y;
    }
    fit_texture(position, image_aspect, mode, item.rect, item.uv);
    if (texture.asset()->placeholder) {
        item.placeholder = true;
        item.text = std::string(texture.name());
    }
    gui.add_item(std::move(item), "Gui::draw_texture");
}

void Gui::label(Rect position, std::string_view text) {
    GuiService& gui = GuiService::current();
    gui.add_item(text_item(GuiDrawItem::Kind::label, position, text, gui.state().skin.label), "Gui::label");
}

void Gui::label(Rect position, std::string_view text, const GuiStyle& style) {
    GuiService::current().add_item(text_item(GuiDrawItem::Kind::label, position, text, style), "Gui::label");
}

void Gui::box(Rect position, std::string_view text) {
    GuiService& gui = GuiService::current();
    gui.add_item(text_item(GuiDrawItem::Kind::box, position, text, gui.state().skin.box), "Gui::box");
}

void Gui::box(Rect position, std::string_view text, const GuiStyle& style) {
    GuiService::current().add_item(text_item(GuiDrawItem::Kind::box, position, text, style), "Gui::box");
}

// The accessors work on the service's state directly and need no paint call. The service replaces
// that state before each behaviour paints, so a value set between frames does not reach the next
// paint call.
Color Gui::color() { return GuiService::current().state().color; }
void Gui::set_color(Color color) { GuiService::current().state().color = color; }
int Gui::depth() { return GuiService::current().state().depth; }
void Gui::set_depth(int depth) { GuiService::current().state().depth = depth; }
// This is a reference to the live state, so it shows later changes; copy it to restore the matrix
// afterwards.
const Matrix4x4& Gui::matrix() { return GuiService::current().state().matrix; }
void Gui::set_matrix(const Matrix4x4& matrix) { GuiService::current().state().matrix = matrix; }
void Gui::reset_matrix() { GuiService::current().state().matrix = Matrix4x4::identity(); }

void Gui::rotate_around_pivot(float degrees, Vector2 pivot) {
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    Matrix4x4 turn;
    turn.m(0, 0) = c;
    turn.m(0, 1) = -s;
    turn.m(1, 0) = s;
    turn.m(1, 1) = c;
    Matrix4x4& m = GuiService::current().state().matrix;
    // Read from right to left: the existing matrix first, then pivot to origin, turn, and back.
    // Because the turn comes after the existing matrix, the pivot is in final screen pixels and is
    // not itself moved by earlier turns or scales. At 90 degrees, a point 10 pixels right of the
    // pivot lands 10 pixels below it.
    m = Matrix4x4::translate({pivot.x, pivot.y, 0}) * turn * Matrix4x4::translate({-pivot.x, -pivot.y, 0}) *
        m;
}

void Gui::scale_around_pivot(Vector2 scale, Vector2 pivot) {
    Matrix4x4& m = GuiService::current().state().matrix;
    // Same order as in rotate_around_pivot. With scale 2 about x = 100, a point at x = 110 lands
    // at 120 and the pivot stays put.
    m = Matrix4x4::translate({pivot.x, pivot.y, 0}) * Matrix4x4::scale({scale.x, scale.y, 1}) *
        Matrix4x4::translate({-pivot.x, -pivot.y, 0}) * m;
}

const GuiSkin& Gui::skin() { return GuiService::current().state().skin; }
void Gui::set_skin(const GuiSkin& skin) { GuiService::current().state().skin = skin; }

const GuiDrawList& Gui::draw_list() { return GuiService::current().draw_list(); }

Vector2 Gui::screen_to_gui(Vector2 p) {
    return {p.x, static_cast<float>(World::current().screen_height()) - p.y};
}
// Flipping y against the screen height undoes itself, so one formula serves both directions.
Vector2 Gui::gui_to_screen(Vector2 p) { return screen_to_gui(p); }
Rect Gui::screen_to_gui(Rect r) {
    // The result's y is the rectangle's top edge, so its height is subtracted as well: on a screen
    // 600 high, y 100 with height 50 becomes 450.
    return {r.x, static_cast<float>(World::current().screen_height()) - (r.y + r.height), r.width, r.height};
}

// --- content ----------------------------------------------------------------------------------------

bool FieldTraits<GuiStyle>::load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                                 GuiStyle& out) {
    if (!v.is_object()) {
        ctx.error(path, "expected a GUI style object, found " + json_type_name(v));
        return false;
    }
    GuiStyle style;
    bool ok = true;
    // Loading goes on after a bad key so that one pass reports every problem; &= does not
    // short-circuit. Keys left out keep the defaults of a new GuiStyle, not the values out had
    // before.
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        if (key == "font_size") {
            ok &= FieldTraits<int>::load(value, ctx, at, style.font_size);
            if (style.font_size < 0 || style.font_size > 1000) {
                ctx.error(at, "a font size lies between 0 (the default) and 1000 pixels");
                ok = false;
            }
        } else if (key == "alignment") {
            ok &= FieldTraits<TextAnchor>::load(value, ctx, at, style.alignment);
        } else if (key == "text_color") {
            ok &= FieldTraits<Color>::load(value, ctx, at, style.text_color);
        } else if (key == "background") {
            ok &= FieldTraits<TextureRef>::load(value, ctx, at, style.background);
        } else if (key == "word_wrap") {
            ok &= FieldTraits<bool>::load(value, ctx, at, style.word_wrap);
        } else {
            ctx.error(at, "unknown GUI style key \"" + key +
                              "\" (keys: font_size, alignment, text_color, background, word_wrap)");
            ok = false;
        }
    }
    // The caller's style changes only when everything loaded, never halfway.
    if (ok) out = style;
    return ok;
}

std::string FieldTraits<GuiStyle>::format(const GuiStyle& s) {
    std::string out = "{font_size " + std::to_string(s.font_size) + ", " +
                      FieldTraits<TextAnchor>::format(s.alignment) + ", text " +
                      FieldTraits<Color>::format(s.text_color);
    if (s.background) out += ", background " + std::string(s.background.name());
    if (s.word_wrap) out += ", word wrap";
    return out + "}";
}

bool FieldTraits<GuiSkin>::load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                                GuiSkin& out) {
    if (!v.is_object()) {
        ctx.error(path, "expected a GUI skin object, found " + json_type_name(v));
        return false;
    }
    GuiSkin skin;
    bool ok = true;
    // Same scheme as for a style: errors add up over the keys, and out is assigned only when both
    // styles are good.
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        if (key == "label") {
            ok &= FieldTraits<GuiStyle>::load(value, ctx, at, skin.label);
        } else if (key == "box") {
            ok &= FieldTraits<GuiStyle>::load(value, ctx, at, skin.box);
        } else {
            ctx.error(at, "unknown GUI skin key \"" + key + "\" (keys: label, box)");
            ok = false;
        }
    }
    if (ok) out = skin;
    return ok;
}

std::string FieldTraits<GuiSkin>::format(const GuiSkin& s) {
    return "{label " + FieldTraits<GuiStyle>::format(s.label) + ", box " +
           FieldTraits<GuiStyle>::format(s.box) + "}";
}

}  // namespace engine
