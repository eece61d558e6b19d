/*
 * Turns UTF-8 text into textured quads, using a TrueType font whose glyphs are baked into one
 * texture per pixel size. The font file is read on first need and each size is baked on its first
 * request, so a GL context must be current whenever a new size may come up. layout and set_lines
 * share one path: atlas finds or bakes the size, prepare decodes into text_, break_lines fills
 * lines_, and place_line emits the quads. text_ and lines_ are scratch space that each such call
 * overwrites, so the steps must keep that order and their contents don't outlast the next call.
 */
#include "platform/gl/gl_font.h"

#include <SDL.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

#ifndef HELI_FONT_FILE
// A build that defines the macro itself replaces this path.
#define HELI_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace platform {
namespace {

// Above this the atlas would grow past a few megabytes; bigger text is drawn scaled up.
constexpr int kMaxBakedSize = 128;
// Caps both the first guess at a side and the growth when the glyphs don't fit.
constexpr int kMaxAtlasSide = 4096;
// Empty pixels around each packed glyph, so linear filtering doesn't pull in a neighbour's edge.
constexpr int kPadding = 1;

// A run of `count` consecutive code points from `first`. The order of kRanges fixes the slot
// numbers: glyph_slot and the packing loop in atlas both walk it and add up the counts.
struct CodeRange {
    char32_t first;
    int count;
};
// ASCII, Latin-1, general punctuation (dashes, quotes, bullet, ellipsis), the euro and trade mark signs,
// and the replacement character for everything else.
constexpr CodeRange kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 24}, {0x20AC, 1}, {0x2122, 1}, {0xFFFD, 1}};
// Must stay within kRanges, since prepare swaps unknown characters for it and place_line skips
// anything without a slot.
constexpr char32_t kReplacement = 0xFFFD;

constexpr int glyph_count() {
    int n = 0;
    for (const CodeRange& r : kRanges) n += r.count;
    return n;
}

// Index of a code point in the baked glyphs, or -1.
int glyph_slot(char32_t c) {
    // Slots run on from range to range: U+00E9 is 73 past 0xA0, after the 95 ASCII glyphs, so its
    // slot is 168; the euro sign gets 95 + 96 + 24 = 215.
    int base = 0;
    for (const CodeRange& r : kRanges) {
        if (c >= r.first && c < r.first + static_cast<char32_t>(r.count))
            return base + static_cast<int>(c - r.first);
        base += r.count;
    }
    return -1;
}

int next_power_of_two(int v) {
    // Starts at 64 and stops at kMaxAtlasSide even when v is larger: 353 gives 512, 5000 gives
    // 4096.
    int p = 64;
    while (p < v && p < kMaxAtlasSide) p *= 2;
    return p;
}

bool context_current() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace

struct GlFont::Face {
    // The stb_truetype info points into these bytes rather than copying them, so they must live,
    // unchanged, as long as `info` is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, line_gap = 0;  // font units
};

// One baked size. `chars` is indexed by glyph_slot, and its advances and offsets are in pixels of
// `size`, which can be smaller than the size asked for.
struct GlFont::Atlas {
    int size = 0;        // em size baked, pixels
    float em = 0;        // font units to this size's pixels
    GLuint texture = 0;  // 0: could not be baked
    int width = 0, height = 0;
    std::vector<stbtt_packedchar> chars;
};

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    // Each pass consumes at least one byte and adds one code point, so the byte count is an upper
    // bound.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        // The lead byte's high bits give the number of continuation bytes, and each of those adds
        // six bits. For E2 82 AC, c goes from 2 to 130 to 8364, which is U+20AC.
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or an impossible lead byte costs one replacement character
            // and one byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short at the end
            out.push_back(kReplacement);
            break;
        }
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (!good) {
            out.push_back(kReplacement);
            // Only the lead byte is dropped, so the byte that broke the sequence is decoded
            // afresh: E2 41 42 gives the replacement character, then A and B.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

GlFont::GlFont(std::filesystem::path file) : file_(std::move(file)) {}

GlFont::~GlFont() {
    // At exit the context may be gone already; its names go with it then.
    if (!context_current()) return;
    for (auto& [size, a] : atlases_)
        if (a->texture) glDeleteTextures(1, &a->texture);
}

std::filesystem::path GlFont::default_file() { return HELI_FONT_FILE; }

bool GlFont::ok() {
    // The file is tried once. A failure is remembered as a null face_, so the warning appears once
    // and later calls return false at once.
    if (tried_) return face_ != nullptr;
    tried_ = true;
    auto face = std::make_unique<Face>();
    std::ifstream in(file_, std::ios::binary);
    if (in) face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Index 0 is the first font of a collection, or the only one of a plain file; the packing in
    // atlas uses the same index. Empty data skips the call and counts as a failure.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        engine::log::warning("the text font ", file_.string(),
                             in ? " is not a TrueType font" : " cannot be read",
                             "; GUI text is not drawn and 3D text is drawn as blocks");
        return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->line_gap);
    face_ = std::move(face);
    return true;
}

GlFont::Atlas* GlFont::atlas(int pixel_size) {
    if (!ok()) return nullptr;
    // Sizes above the limit share the largest atlas, and layout makes up the difference with its
    // scale.
    const int size = std::clamp(pixel_size, 1, kMaxBakedSize);
    if (auto it = atlases_.find(size); it != atlases_.end()) return it->second.get();

    auto a = std::make_unique<Atlas>();
    a->size = size;
    a->em = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(size));
    a->chars.resize(glyph_count());
    // Small text gets horizontal oversampling, so glyphs placed between pixels stay sharp.
    const unsigned int oversample = size <= 36 ? 2 : 1;
    // A rough average cell, used only to guess the first side. At size 16 it is 26 by 22 pixels,
    // and 218 glyphs need a square of about 353, so packing starts at 512 by 512.
    const float cell_w = static_cast<float>(size) * 0.75f * static_cast<float>(oversample) + 2 * kPadding;
    const float cell_h = static_cast<float>(size) * 1.25f + 2 * kPadding;
    const int side = next_power_of_two(static_cast<int>(std::sqrt(cell_w * cell_h * glyph_count())));
    int w = side, h = side;
    std::vector<unsigned char> pixels;
    bool packed = false;
    while (!packed) {
        // Every attempt starts from a cleared bitmap, because a failed one may have left glyphs in
        // it.
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, kPadding, nullptr)) break;
        stbtt_PackSetOversampling(&pc, oversample, 1);
        std::vector<stbtt_pack_range> ranges;
        int base = 0;
        for (const CodeRange& r : kRanges) {
            stbtt_pack_range pr{};
            // STBTT_POINT_SIZE asks for scaling by em size rather than by ascent-to-descent
            // height. This matches the scale in `em`; otherwise kerning and line metrics would not
            // agree with the glyphs.
            pr.font_size = STBTT_POINT_SIZE(static_cast<float>(size));
            pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            pr.num_chars = r.count;
            // The packer writes straight into this range's part of `chars`, so packed positions
            // and slots coincide.
            pr.chardata_for_range = a->chars.data() + base;
            ranges.push_back(pr);
            base += r.count;
        }
        packed = stbtt_PackFontRanges(&pc, face_->data.data(), 0, ranges.data(),
                                      static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pc);
        if (packed) break;
        // Gives up only when both sides are at the limit. Until then the shorter side doubles,
        // height first: 512 by 512, 512 by 1024, 1024 by 1024.
        if (w >= kMaxAtlasSide && h >= kMaxAtlasSide) break;
        (h <= w ? h : w) *= 2;
    }
    if (!packed) {
        engine::log::warning("text font: the glyphs of size ", size,
                             " do not fit an atlas; that size is not drawn");
        // The failure is stored with texture 0, so this size is neither packed nor warned about
        // again; callers must check the texture as well as the pointer.
        return atlases_.emplace(size, std::move(a)).first->second.get();
    }
    a->width = w;
    a->height = h;

    // The caller's texture binding and unpack alignment are saved here and put back after the
    // upload, so baking in the middle of a frame does not disturb its drawing.
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGenTextures(1, &a->texture);
    glBindTexture(GL_TEXTURE_2D, a->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the bitmap lands at t = 0, as the packed glyphs' texture coordinates expect.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The single channel holds coverage. The swizzle makes it sample as white with that coverage
    // as alpha, so a shader can multiply the texel by the text colour.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return atlases_.emplace(size, std::move(a)).first->second.get();
}

GLuint GlFont::texture(int pixel_size) {
    Atlas* a = atlas(pixel_size);
    return a ? a->texture : 0;
}

// The pen movement from `c` to `next`, in atlas pixels; a `next` of 0 means the line ends and
// there is no kerning. Wrapping, measuring and placing all use this, so their widths agree.
float GlFont::advance(const Atlas& a, char32_t c, char32_t next) {
    const int slot = glyph_slot(c);
    if (slot < 0) return 0;
    float x = a.chars[static_cast<std::size_t>(slot)].xadvance;
    if (next && glyph_slot(next) >= 0) {
        // The cache holds kerning in font units, so one entry serves all sizes and `em` converts
        // it. With 2048 units to the em at size 16, a kerning of -128 moves the pen by -1 pixel.
        const std::uint64_t key = (static_cast<std::uint64_t>(c) << 32) | next;
        auto it = kerning_.find(key);
        if (it == kerning_.end())
            it = kerning_
                     .emplace(key, stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(c),
                                                                 static_cast<int>(next)))
                     .first;
        x += static_cast<float>(it->second) * a.em;
    }
    return x;
}

float GlFont::measure(const Atlas& a, std::size_t begin, std::size_t end) {
    while (end > begin && text_[end - 1] == U' ') --end;  // trailing spaces take no room
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advance(a, text_[i], i + 1 < end ? text_[i + 1] : 0);
    return w;
}

// Splits text_ into half-open ranges that leave out the newline or the space broken at. A
// wrap_width of 0 or less breaks at newlines only. With 10-pixel characters and a width of 45, "aa
// bbb" overflows at the second b, giving the lines "aa" and "bbb".
void GlFont::break_lines(const Atlas& a, float wrap_width) {
    lines_.clear();
    const std::size_t n = text_.size();
    std::size_t start = 0;
    std::size_t space = std::u32string::npos;  // the last space of the line so far
    float w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = text_[i];
        if (c == U'\n') {
            lines_.push_back({start, i, 0});
            start = i + 1;
            space = std::u32string::npos;
            w = 0;
            continue;
        }
        const float adv = advance(a, c, i + 1 < n ? text_[i + 1] : 0);
        // Half a pixel of slack keeps text that just fits on one line.
        if (wrap_width > 0 && c != U' ' && i > start && w + adv > wrap_width + 0.5f) {
            // Breaks at the last space if there is one, otherwise inside the word before this
            // character. The `i > start` test above keeps at least one character on a line,
            // however narrow the box.
            if (space != std::u32string::npos) {
                lines_.push_back({start, space, 0});
                start = space + 1;
            } else {
                lines_.push_back({start, i, 0});
                start = i;
            }
            space = std::u32string::npos;
            w = 0;
            // The characters already passed since the new start move to the new line, so their
            // width is summed again. Reading k + 1 stays in range because k is below i.
            for (std::size_t k = start; k < i; ++k) w += advance(a, text_[k], text_[k + 1]);
        }
        // Recorded after the wrap test, which ignores spaces: they may hang past the edge, and
        // measure trims them from the width.
        if (c == U' ') space = i;
        w += adv;
    }
    // The last line is added even when empty, so lines_ is never empty and a final newline yields
    // a blank line.
    lines_.push_back({start, n, 0});
    for (Line& l : lines_) l.width = measure(a, l.begin, l.end);
}

void GlFont::layout(std::string_view utf8, int pixel_size, engine::Rect box, engine::TextAnchor alignment,
                    bool wrap, std::vector<GlyphQuad>& out) {
    if (utf8.empty()) return;
    const int size = std::max(1, pixel_size);
    Atlas* a = atlas(size);
    if (!a || !a->texture) return;
    // Pen positions are in the atlas's pixels; `scale` takes them to the size asked for.
    const float scale = static_cast<float>(size) / static_cast<float>(a->size);
    prepare(utf8);
    break_lines(*a, wrap ? box.width / scale : 0);

    const float ascent = static_cast<float>(face_->ascent) * a->em * scale;
    const float descent = static_cast<float>(face_->descent) * a->em * scale;  // below 0
    const float line_h = static_cast<float>(face_->ascent - face_->descent + face_->line_gap) * a->em * scale;
    // The line gap counts between lines but not after the last one. `descent` is negative, so
    // subtracting it adds the depth below the baseline.
    const float block = static_cast<float>(lines_.size() - 1) * line_h + (ascent - descent);
    // The anchor's number encodes a 3 by 3 grid, row by row: 5 is column 2, row 1, which is
    // right-aligned and vertically centred.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float top = box.y;
    if (row == 1) top = box.y + (box.height - block) * 0.5f;
    if (row == 2) top = box.y + box.height - block;

    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const float width = line.width * scale;
        float x = box.x;
        if (column == 1) x = box.x + (box.width - width) * 0.5f;
        if (column == 2) x = box.x + box.width - width;
        // Whole pixels for the pen's start and the baseline keep unscaled text crisp.
        x = std::round(x);
        const float baseline = std::round(top + ascent + static_cast<float>(li) * line_h);
        place_line(*a, line, x, baseline, scale, out);
    }
}

void GlFont::prepare(std::string_view utf8) {
    text_ = decode_utf8(utf8);
    // Tabs, carriage returns and other control characters become spaces, and newlines stay for
    // break_lines. After this every character but a newline has a slot.
    for (char32_t& c : text_)
        if (c != U'\n' && glyph_slot(c) < 0) c = c < 0x20 ? U' ' : kReplacement;
}

void GlFont::place_line(const Atlas& a, const Line& line, float x, float baseline, float scale,
                        std::vector<GlyphQuad>& out) {
    float pen = 0, pen_y = 0;  // atlas pixels from the line's start
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const char32_t c = text_[i];
        const int slot = glyph_slot(c);
        if (slot < 0) continue;
        stbtt_aligned_quad q;
        const float before = pen;
        // The final 0 turns off snapping to whole pixels, keeping the fractional positions that
        // oversampling is meant for. Offsets are relative to the baseline, with y growing
        // downwards.
        stbtt_GetPackedQuad(a.chars.data(), a.width, a.height, slot, &pen, &pen_y, &q, 0);
        if (c != U' ' && q.x1 > q.x0)
            out.push_back({x + q.x0 * scale, baseline + q.y0 * scale, x + q.x1 * scale,
                           baseline + q.y1 * scale, q.s0, q.t0, q.s1, q.t1});
        // Replaces the pen stb_truetype moved, which knows nothing of kerning.
        pen = before + advance(a, c, i + 1 < line.end ? text_[i + 1] : 0);
    }
}

// Lays out each line from its own origin at (0, 0), without box, wrapping or scale. Measurements
// are therefore in atlas pixels, and sizes above kMaxBakedSize give those of the 128-pixel atlas.
// On failure the lines and glyphs are left empty.
bool GlFont::set_lines(std::string_view utf8, int pixel_size, TextLines& out) {
    out.lines.clear();
    out.glyphs.clear();
    Atlas* a = atlas(std::max(1, pixel_size));
    if (!a || !a->texture) return false;
    out.texture = a->texture;
    out.ascent = static_cast<float>(face_->ascent) * a->em;
    out.descent = static_cast<float>(face_->descent) * a->em;
    prepare(utf8);
    break_lines(*a, 0);
    for (const Line& line : lines_) {
        const std::size_t first = out.glyphs.size();
        place_line(*a, line, 0, 0, 1, out.glyphs);
        // Each line records where its quads start in the shared glyph list and how many it has; a
        // blank line has none.
        out.lines.push_back({first, out.glyphs.size() - first, line.width});
    }
    return true;
}

}  // namespace platform
