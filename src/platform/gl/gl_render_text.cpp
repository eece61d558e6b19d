// 3D text: a TextMesh's string as a flat mesh of glyph quads in its object's space, lines and
// anchor as the engine's TextMesh describes them.
#include "platform/gl/gl_render_impl.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/text_mesh.h"

#ifndef HELI_FONT_FILE
#define HELI_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace platform {

using namespace gl_render;

namespace {

// UTF-8 to code points; a malformed sequence reads as '?'.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    char32_t cp = c & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

}  // namespace

void GlRenderBackend::Impl::init_text() {
    glGenVertexArrays(1, &text_vao);
    glGenBuffers(1, &text_vbo);
    glBindVertexArray(text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, text_vbo);
    set_vertex_format();
}

GlRenderBackend::Impl::Font& GlRenderBackend::Impl::font() {
    Font& f = text_font;
    if (f.tried) return f;
    f.tried = true;
    std::ifstream in(HELI_FONT_FILE, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr int atlas = 1024;
    std::vector<unsigned char> pixels;
    stbtt_fontinfo info;
    if (!data.empty() && stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        pixels.assign(static_cast<std::size_t>(atlas) * atlas, 0);
        const int rows = stbtt_BakeFontBitmap(data.data(), 0, f.pixel_height, pixels.data(), atlas, atlas, 32,
                                              static_cast<int>(f.chars.size()), f.chars.data());
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        f.ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, f.pixel_height);
        f.loaded = rows != 0;
    }
    if (!f.loaded) {
        engine::log::warning("the 3D text font ", HELI_FONT_FILE,
                             " does not load; 3D text is drawn as blocks, one per character");
        pixels.assign(1, 255);
    }
    f.atlas_size = f.loaded ? atlas : 1;
    glGenTextures(1, &f.texture);
    glBindTexture(GL_TEXTURE_2D, f.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f.atlas_size, f.atlas_size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return f;
}

void GlRenderBackend::Impl::draw_text(const engine::DrawItem& item, const Material* material) {
    const engine::TextMesh& tm = *item.text;
    const std::string& text = tm.text();
    if (text.empty()) return;
    Font& f = font();
    const int size = tm.font_size() > 0 ? tm.font_size() : engine::TextMesh::default_font_size;
    const float line = tm.character_size() * static_cast<float>(size) / 10.0f;  // metres
    const float px = line / f.pixel_height;                                     // metres per atlas pixel
    const float spacing = line * tm.line_spacing();

    auto glyph = [&f](char32_t cp) -> const stbtt_bakedchar* {
        if (!f.loaded) return nullptr;
        if (cp == U'\t') cp = U' ';
        if (cp < 32 || cp > 255) cp = U'?';
        return &f.chars[static_cast<std::size_t>(cp - 32)];
    };
    auto advance = [&](char32_t cp) {
        const stbtt_bakedchar* g = glyph(cp);
        return g ? g->xadvance : f.pixel_height * 0.5f;
    };

    // Line widths in atlas pixels.
    line_ends.clear();
    line_widths.clear();
    float width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = next_code_point(text, i);
        if (cp == U'\n') {
            line_ends.push_back(at);
            line_widths.push_back(width);
            width = 0;
        } else if (cp != U'\r') {
            width += advance(cp);
        }
    }
    line_ends.push_back(text.size());
    line_widths.push_back(width);
    const float box_w = *std::max_element(line_widths.begin(), line_widths.end()) * px;
    const float box_h = line + static_cast<float>(line_ends.size() - 1) * spacing;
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
    const float inv = 1.0f / static_cast<float>(f.atlas_size);
    vertex_scratch.clear();
    std::size_t begin = 0;
    for (std::size_t l = 0; l < line_ends.size(); ++l) {
        const float w = line_widths[l] * px;
        float pen = left + (tm.alignment() == engine::TextAlignment::left     ? 0.0f
                            : tm.alignment() == engine::TextAlignment::center ? (box_w - w) * 0.5f
                                                                              : box_w - w);
        const float baseline = top - f.ascent * px - static_cast<float>(l) * spacing;
        for (std::size_t i = begin; i < line_ends[l];) {
            const char32_t cp = next_code_point(text, i);
            if (cp == U'\r' || cp == U'\n') continue;
            const stbtt_bakedchar* g = glyph(cp);
            float x0, x1, y0, y1, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            if (g) {
                x0 = pen + g->xoff * px;
                x1 = x0 + static_cast<float>(g->x1 - g->x0) * px;
                y1 = baseline - g->yoff * px;
                y0 = y1 - static_cast<float>(g->y1 - g->y0) * px;
                u0 = static_cast<float>(g->x0) * inv;
                u1 = static_cast<float>(g->x1) * inv;
                v0 = static_cast<float>(g->y1) * inv;  // bottom of the glyph: the atlas is top row first
                v1 = static_cast<float>(g->y0) * inv;
            } else {
                // No font: a block per character.
                x0 = pen + line * 0.05f;
                x1 = pen + line * 0.42f;
                y0 = baseline;
                y1 = baseline + line * 0.6f;
            }
            pen += advance(cp) * px;
            if (cp == U' ' || cp == U'\t') continue;
            push_vertex(vertex_scratch, {x0, y0, 0}, normal, {u0, v0}, c);
            push_vertex(vertex_scratch, {x0, y1, 0}, normal, {u0, v1}, c);
            push_vertex(vertex_scratch, {x1, y1, 0}, normal, {u1, v1}, c);
            push_vertex(vertex_scratch, {x0, y0, 0}, normal, {u0, v0}, c);
            push_vertex(vertex_scratch, {x1, y1, 0}, normal, {u1, v1}, c);
            push_vertex(vertex_scratch, {x1, y0, 0}, normal, {u1, v0}, c);
        }
        begin = line_ends[l] + 1;
    }
    if (vertex_scratch.empty()) return;
    glDisable(GL_CULL_FACE);
    set_surface(item.local_to_world, Color::white(), mode_text, f.texture, {1, 1}, {0, 0});
    glBindVertexArray(text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, text_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_scratch.size() * sizeof(float)),
                 vertex_scratch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertex_scratch.size() / vertex_floats));
}

}  // namespace platform
