// 3D text: a string drawn in the world at its object's transform, by the object's MeshRenderer
// (whose enabled flag shows and hides it and whose material colour tints it, as for meshes). Without
// a MeshRenderer on its object the text is not drawn.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/text_anchor.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"

namespace engine {

enum class TextAlignment { left, center, right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<std::string_view, TextAlignment> values[] = {
        {"left", TextAlignment::left}, {"center", TextAlignment::center}, {"right", TextAlignment::right}};
};

class TextMesh final : public Component {
  public:
    // Font size 0 stands for the font's own size.
    static constexpr int default_font_size = 13;

    std::string_view type_name() const override { return "TextMesh"; }

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    int font_size() const { return font_size_; }
    void set_font_size(int size) { font_size_ = size < 0 ? 0 : size; }
    // Scales the glyphs: a line is character_size x font size / 10 metres high.
    float character_size() const { return character_size_; }
    void set_character_size(float size) { character_size_ = size; }
    TextAnchor anchor() const { return anchor_; }
    void set_anchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment a) { alignment_ = a; }
    float line_spacing() const { return line_spacing_; }
    void set_line_spacing(float s) { line_spacing_ = s; }

    // An estimate of the text's box in its object's space (glyphs half as wide as a line is high),
    // for culling; the back end lays the glyphs out exactly.
    Bounds local_bounds() const;

    static void describe(ClassInfo<TextMesh>& c);

  private:
    std::string text_;
    Color color_ = Color::white();
    int font_size_ = 0;
    float character_size_ = 1;
    TextAnchor anchor_ = TextAnchor::upper_left;
    TextAlignment alignment_ = TextAlignment::left;
    float line_spacing_ = 1;
};

}  // namespace engine
