/*
 * Estimates a text's box from its longest line and line count, then places it by the anchor.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

namespace engine {

Bounds TextMesh::local_bounds() const {
    const int size = font_size_ > 0 ? font_size_ : default_font_size;
    // With the defaults, size 13 gives 1.3. "ab\nabcd" then has a longest line of 4, so it is 2.6
    // wide and 2.6 high.
    const float line = character_size_ * static_cast<float>(size) / 10.0f;
    std::size_t lines = 1, longest = 0, current = 0;
    for (char ch : text_) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else {
            // Counts chars, so a multi-byte UTF-8 character counts more than once and widens the
            // box.
            longest = std::max(longest, ++current);
        }
    }
    const float width = static_cast<float>(longest) * line * 0.5f;
    const float height = line + static_cast<float>(lines - 1) * line * line_spacing_;
    // The anchor is the point of the box at the object's origin.
    const int column = static_cast<int>(anchor_) % 3;  // left, center, right
    // Relies on TextAnchor being declared row by row, three columns each. A centred 2.6 by 2.6 box
    // runs from -1.3 to 1.3 on both axes.
    const int row = static_cast<int>(anchor_) / 3;     // upper, middle, lower
    const float x0 = column == 0 ? 0.0f : (column == 1 ? -width * 0.5f : -width);
    const float y1 = row == 0 ? 0.0f : (row == 1 ? height * 0.5f : height);
    return Bounds::min_max({x0, y1 - height, 0}, {x0 + width, y1, 0});
}

void TextMesh::describe(ClassInfo<TextMesh>& c) {
    c.field("text", &TextMesh::text_)
        .field("color", &TextMesh::color_)
        .field("font_size", &TextMesh::font_size_, {.min = 0, .max = 1000, .doc = "0: the font's own size"})
        .field("character_size", &TextMesh::character_size_, {.min = 0})
        .field("anchor", &TextMesh::anchor_)
        .field("alignment", &TextMesh::alignment_)
        .field("line_spacing", &TextMesh::line_spacing_);
}

}  // namespace engine
