// 3D text: a TextMesh's string as a flat mesh of glyph quads in its object's space (x right, y up,
// facing -z), set by the GUI's font (gl_font.h) and placed as the TextMesh says: a line is
// character_size x font size / 10 metres from the top of its tallest letter to the bottom of its
// lowest, lines are line_spacing lines apart, the block sits at its anchor and each line is
// aligned within it. Without a font each character is a block.
#include "platform/gl/gl_render_impl.h"

#include <algorithm>

#include "engine/render/text_mesh.h"

namespace platform {

using namespace gl_render;

namespace {

// The em size 3D text is baked at, pixels; the glyphs are scaled to the text's size in metres.
constexpr int text_mesh_atlas_size = 48;

// Without a font: a block per character, in lines set as the font would set them.
void set_blocks(std::string_view text, GlFont::TextLines& out) {
    constexpr float ascent = 38, descent = -10, advance = 24;
    out.texture = 0;
    out.ascent = ascent;
    out.descent = descent;
    out.lines.clear();
    out.glyphs.clear();
    out.lines.push_back({});
    float pen = 0;
    for (char32_t c : decode_utf8(text)) {
        GlFont::TextLines::Line& line = out.lines.back();
        if (c == U'\n') {
            out.lines.push_back({out.glyphs.size(), 0, 0});
            pen = 0;
            continue;
        }
        if (c > U' ') {
            out.glyphs.push_back({pen + 2.4f, -28.8f, pen + 20.16f, 0, 0, 0, 0, 0});
            ++line.count;
        }
        pen += advance;
        line.width = pen;
    }
}

}  // namespace

void GlRenderBackend::Impl::init_text() {
    glGenVertexArrays(1, &text_vao);
    glGenBuffers(1, &text_vbo);
    glBindVertexArray(text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, text_vbo);
    set_vertex_format();
}

void GlRenderBackend::Impl::draw_text(const engine::DrawItem& item, const Material* material) {
    const engine::TextMesh& tm = *item.text;
    if (tm.text().empty()) return;
    GlFont::TextLines& set = text_lines;
    if (!font.set_lines(tm.text(), text_mesh_atlas_size, set)) set_blocks(tm.text(), set);
    if (set.glyphs.empty()) return;

    const int size = tm.font_size() > 0 ? tm.font_size() : engine::TextMesh::default_font_size;
    const float line = tm.character_size() * static_cast<float>(size) / 10.0f;  // metres
    const float px = line / (set.ascent - set.descent);                         // metres per atlas pixel
    const float spacing = line * tm.line_spacing();
    float box_w = 0;
    for (const GlFont::TextLines::Line& l : set.lines) box_w = std::max(box_w, l.width * px);
    const float box_h = line + static_cast<float>(set.lines.size() - 1) * spacing;
    const int column = static_cast<int>(tm.anchor()) % 3;
    const int row = static_cast<int>(tm.anchor()) / 3;
    const float left = column == 0 ? 0.0f : column == 1 ? -box_w * 0.5f : -box_w;
    const float top = row == 0 ? 0.0f : row == 1 ? box_h * 0.5f : box_h;

    Color c = tm.color();
    if (material) {
        const Color m = material->color();
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    const Vector3 normal{0, 0, -1};
    vertex_scratch.clear();
    for (std::size_t l = 0; l < set.lines.size(); ++l) {
        const GlFont::TextLines::Line& at = set.lines[l];
        const float w = at.width * px;
        const float pen = left + (tm.alignment() == engine::TextAlignment::left     ? 0.0f
                                  : tm.alignment() == engine::TextAlignment::center ? (box_w - w) * 0.5f
                                                                                    : box_w - w);
        const float baseline = top - set.ascent * px - static_cast<float>(l) * spacing;
        for (std::size_t g = at.first; g < at.first + at.count; ++g) {
            // The quads' y runs down from the baseline; the text's runs up.
            const GlyphQuad& q = set.glyphs[g];
            const float x0 = pen + q.x0 * px, x1 = pen + q.x1 * px;
            const float y0 = baseline - q.y1 * px, y1 = baseline - q.y0 * px;
            push_vertex(vertex_scratch, {x0, y0, 0}, normal, {q.u0, q.v1}, c);
            push_vertex(vertex_scratch, {x0, y1, 0}, normal, {q.u0, q.v0}, c);
            push_vertex(vertex_scratch, {x1, y1, 0}, normal, {q.u1, q.v0}, c);
            push_vertex(vertex_scratch, {x0, y0, 0}, normal, {q.u0, q.v1}, c);
            push_vertex(vertex_scratch, {x1, y1, 0}, normal, {q.u1, q.v0}, c);
            push_vertex(vertex_scratch, {x1, y0, 0}, normal, {q.u1, q.v1}, c);
        }
    }
    glDisable(GL_CULL_FACE);
    // The atlas samples as (1, 1, 1, coverage); blocks are plain white.
    const GLuint texture = set.texture ? set.texture : textures.white().id;
    set_surface(item.local_to_world, Color::white(), mode_text, texture, {1, 1}, {0, 0});
    glBindVertexArray(text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, text_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_scratch.size() * sizeof(float)),
                 vertex_scratch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertex_scratch.size() / vertex_floats));
}

}  // namespace platform
