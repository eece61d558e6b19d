// The text face of the GUI and of 3D text: one TrueType file, baked with stb_truetype into a coverage
// atlas per pixel size on first use and kept for the run. Sizes are em sizes in pixels; very large
// ones are baked smaller and drawn scaled. Text is UTF-8; code points the atlas lacks draw as U+FFFD.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/text_anchor.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "platform/gl/gl.h"

namespace platform {

// One glyph's quad in GUI coordinates (origin top-left, y down) and where it sits in the atlas
// (GL texture coordinates).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlFont {
  public:
    // The font file is read on first use; one that is missing or unreadable logs one warning and draws
    // no text.
    explicit GlFont(std::filesystem::path file);
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;
    ~GlFont();

    // The font file the platform ships with.
    static std::filesystem::path default_file();

    // The file loaded (reads it on the first call).
    bool ok();
    // The atlas for this size: a single-channel texture whose samples read (1, 1, 1, coverage).
    // Needs a current GL context. 0 when the font did not load.
    GLuint texture(int pixel_size);

    // Lays text out in `box` (GUI pixels): lines break at '\n' and, with `wrap`, between words where a
    // line would run wider than the box (a word wider than the box breaks between letters). The text
    // may run outside the box; it is not clipped. Appends the glyph quads of the atlas texture(size).
    void layout(std::string_view utf8, int pixel_size, engine::Rect box, engine::TextAnchor alignment,
                bool wrap, std::vector<GlyphQuad>& out);

    // Text set at one size for callers that place the lines themselves (3D text): lines break at
    // '\n' only; quads are in the atlas's pixels, x from the line's start, y down from its baseline.
    struct TextLines {
        struct Line {
            std::size_t first = 0, count = 0;  // its quads in `glyphs`
            float width = 0;
        };
        GLuint texture = 0;
        float ascent = 0, descent = 0;  // above and (below 0) below the baseline
        std::vector<Line> lines;
        std::vector<GlyphQuad> glyphs;
    };
    // False, with nothing set, when the font did not load. Needs a current GL context.
    bool set_lines(std::string_view utf8, int pixel_size, TextLines& out);

  private:
    struct Face;
    struct Atlas;
    struct Line {
        std::size_t begin = 0, end = 0;  // code points [begin, end)
        float width = 0;
    };
    Atlas* atlas(int pixel_size);
    // Pen advance from c to next (kerning included), in the atlas's pixels.
    float advance(const Atlas& a, char32_t c, char32_t next);
    // text_ from UTF-8, with what the atlas lacks replaced.
    void prepare(std::string_view utf8);
    // Splits text_ into lines_ (widths in the atlas's pixels).
    void break_lines(const Atlas& a, float wrap_width);
    // Appends a line's quads: pen from x on the baseline, atlas pixels times `scale`.
    void place_line(const Atlas& a, const Line& line, float x, float baseline, float scale,
                    std::vector<GlyphQuad>& out);
    float measure(const Atlas& a, std::size_t begin, std::size_t end);

    std::filesystem::path file_;
    bool tried_ = false;
    std::unique_ptr<Face> face_;
    std::unordered_map<int, std::unique_ptr<Atlas>> atlases_;
    std::unordered_map<std::uint64_t, int> kerning_;  // font units, by code point pair
    // Scratch of layout().
    std::u32string text_;
    std::vector<Line> lines_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace platform
