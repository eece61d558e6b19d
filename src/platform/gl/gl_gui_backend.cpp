/*
 * Turns the composed GUI list into one run of coloured, textured triangles and draws it in
 * batches. present() saves the GL state, sets up the program and buffers on first use, reads the
 * viewport and sends the items in list order through add_item(), which works out the item's clip
 * and feeds add_quad(), directly or by way of add_text(). Quads collect in vertices_ and batches_,
 * and draw() uploads and draws them before the state is restored. The viewport and screen size
 * must be set before any item is added, because clips are computed from them.
 */
#include "platform/gl/gl_gui_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/ui.h"

namespace platform {
namespace {

// Style sizes of 0 or less count as open, for UI texts as well.
constexpr int kDefaultFontSize = 14;      // labels and boxes whose style leaves the size open
constexpr int kPlaceholderFontSize = 12;  // the name on a missing texture

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// One shader serves pictures, plain rectangles and text. The glyph atlas samples as (1, 1, 1,
// coverage), so for text the product is the vertex colour with its alpha scaled by the coverage.
const char* const kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() { frag_color = texture(u_texture, v_uv) * v_color; }
)";

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. Values outside the range
// are caught before the cast, since converting a float the integer type cannot hold is undefined.
std::uint8_t channel(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return v >= 1 ? 255 : static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// The GL state the GUI pass changes, restored when it is done.
struct SavedState {
    GLint program = 0, vao = 0, array_buffer = 0, active_texture = 0, texture = 0, sampler = 0;
    GLboolean blend = 0, depth_test = 0, cull_face = 0, scissor_test = 0, stencil_test = 0;
    GLint blend_src_rgb = 0, blend_dst_rgb = 0, blend_src_alpha = 0, blend_dst_alpha = 0;
    GLint blend_eq_rgb = 0, blend_eq_alpha = 0;
    GLint scissor[4] = {0, 0, 0, 0};
    GLboolean color_mask[4] = {1, 1, 1, 1};

    void save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        // The array buffer binding is not part of a vertex array's state, so it is saved on its
        // own.
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array_buffer);
        // Read before unit 0 is selected, or the caller's unit would be lost. The texture and
        // sampler queries below answer for the active unit, and unit 0 is the one draw() uses.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active_texture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        blend = glIsEnabled(GL_BLEND);
        depth_test = glIsEnabled(GL_DEPTH_TEST);
        cull_face = glIsEnabled(GL_CULL_FACE);
        scissor_test = glIsEnabled(GL_SCISSOR_TEST);
        stencil_test = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_src_rgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_dst_rgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_src_alpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_dst_alpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blend_eq_rgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blend_eq_alpha);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        glGetBooleanv(GL_COLOR_WRITEMASK, color_mask);
    }

    static void set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }

    void restore() const {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(array_buffer));
        // The bindings of unit 0 go back first and the caller's active unit last; in the other
        // order the texture would be bound to whatever unit the caller had active.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindSampler(0, static_cast<GLuint>(sampler));
        glActiveTexture(static_cast<GLenum>(active_texture));
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depth_test);
        set(GL_CULL_FACE, cull_face);
        set(GL_SCISSOR_TEST, scissor_test);
        set(GL_STENCIL_TEST, stencil_test);
        glBlendFuncSeparate(static_cast<GLenum>(blend_src_rgb), static_cast<GLenum>(blend_dst_rgb),
                            static_cast<GLenum>(blend_src_alpha), static_cast<GLenum>(blend_dst_alpha));
        glBlendEquationSeparate(static_cast<GLenum>(blend_eq_rgb), static_cast<GLenum>(blend_eq_alpha));
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        glColorMask(color_mask[0], color_mask[1], color_mask[2], color_mask[3]);
    }
};

}  // namespace

GlGuiBackEnd::GlGuiBackEnd(GlTextures& textures, GlFont& font) : textures_(textures), font_(font) {}

GlGuiBackEnd::~GlGuiBackEnd() {
    // At exit the context may be gone already; its names go with it then.
    if (!SDL_GL_GetCurrentContext()) return;
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_.release();
}

// Builds the program, the vertex array and the buffer once. tried_init_ is set before the build,
// so a failure is logged a single time and later calls return false through ready_.
bool GlGuiBackEnd::init() {
    if (tried_init_) return ready_;
    tried_init_ = true;
    if (!program_.build("GUI", kVertexShader, kFragmentShader)) {
        engine::log::error("the GUI's shaders could not be built; the GUI is not drawn");
        return false;
    }
    projection_at_ = program_.uniform("u_projection");
    texture_at_ = program_.uniform("u_texture");

    GLint vao = 0, buffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so vbo_ has to be
    // bound before the attributes are described. draw() reallocates storage under the same name,
    // which keeps this layout valid.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized: a byte of 255 reaches the shader as 1.0, undoing the scaling of channel().
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    ready_ = true;
    return true;
}

void GlGuiBackEnd::add_quad(const std::array<engine::Vector2, 4>& p, const std::array<engine::Vector2, 4>& uv,
                            GLuint texture, engine::Color color, bool blend) {
    // This holds for blended quads only: an unblended one overwrites its pixels whatever its
    // alpha, so it must stay.
    if (blend && !(color.a > 0)) return;  // invisible
    const std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    const auto first = static_cast<GLint>(vertices_.size());
    // Two triangles that share the diagonal from corner 0 to corner 2. There is no index buffer,
    // so those corners are stored twice and a quad takes 6 vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        const auto k = static_cast<std::size_t>(i);
        vertices_.push_back({p[k].x, p[k].y, uv[k].x, uv[k].y, r, g, b, a});
    }
    // Only the last batch may grow; joining an earlier one would draw this quad beneath what was
    // added since. An image followed by three glyphs of one atlas and clip gives a batch with
    // first 0 and count 6, then one with first 6 and count 18.
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.blend == blend && last.clip == clip_) {
            last.count += 6;
            return;
        }
    }
    batches_.push_back({texture, blend, clip_, first, 6});
}

// Lays the text out in the item's own untransformed rectangle and moves the finished quads by the
// matrix, so line breaks do not depend on rotation or scale.
void GlGuiBackEnd::add_text(std::string_view text, int size, engine::Rect box, engine::TextAnchor alignment,
                            bool wrap, engine::Color color, const engine::Matrix4x4& matrix) {
    if (text.empty() || !(color.a > 0)) return;
    glyphs_.clear();
    font_.layout(text, size, box, alignment, wrap, glyphs_);
    if (glyphs_.empty()) return;
    // Must be asked for with the size given to layout(), because the glyph texture coordinates
    // refer to that size's atlas.
    const GLuint atlas = font_.texture(size);
    const bool plain = matrix == engine::Matrix4x4::identity();
    for (const GlyphQuad& q : glyphs_) {
        std::array<engine::Vector2, 4> p = {
            engine::Vector2{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}};
        if (!plain)
            for (auto& c : p) c = engine::gui_transform_point(matrix, c);
        add_quad(p, {engine::Vector2{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}}, atlas, color,
                 true);
    }
}

// Walks from the item's object up to its canvas and intersects the rectangles of the scroll views
// that hold it. Other kinds of items, and those whose source is gone, come back unclipped.
GlGuiBackEnd::Clip GlGuiBackEnd::clip_of(const engine::GuiDrawItem& item) const {
    Clip clip;
    if (item.kind != engine::GuiDrawItem::Kind::ui_image && item.kind != engine::GuiDrawItem::Kind::ui_text)
        return clip;
    engine::GameObject* source = item.source.get();
    if (!source) return clip;
    // A scroll view shows its content only inside the view: clip to every view whose content holds
    // the item.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
    // The objects already climbed through, the source included. They are compared by address to
    // tell whether a view's content lies on the path: a scrollbar beside the content has the same
    // view above it but is not clipped.
    passed_.clear();
    for (engine::GameObject* o = source; o;
         o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
        if (auto* view = o->get_component<engine::ScrollRect>()) {
            engine::RectTransform* content = view->content.get();
            if (content &&
                std::find(passed_.begin(), passed_.end(), &content->game_object()) != passed_.end()) {
                const engine::Rect r = view->view_rect();
                // The first view sets the box and further ones shrink it: 100..300 inside 50..250
                // leaves 100..250.
                x0 = clip.on ? std::max(x0, r.x_min()) : r.x_min();
                y0 = clip.on ? std::max(y0, r.y_min()) : r.y_min();
                x1 = clip.on ? std::min(x1, r.x_max()) : r.x_max();
                y1 = clip.on ? std::min(y1, r.y_max()) : r.y_max();
                clip.on = true;
            }
        }
        // Tested after the scroll view check, so a view on the canvas object itself still counts.
        if (o->get_component<engine::Canvas>()) break;
        passed_.push_back(o);
    }
    if (!clip.on) return clip;
    // Screen pixels (y up) to framebuffer pixels.
    const float sx = viewport_[2] / screen_w_, sy = viewport_[3] / screen_h_;
    // Low edges round down and high edges up, so pixels the view covers in part are kept. With a
    // 1920 pixel viewport at 0 over a 1280 pixel screen the scale is 1.5, and 101..201 becomes
    // 151.5..301.5, then 151..302.
    const auto fx0 = static_cast<int>(std::floor(viewport_[0] + x0 * sx));
    const auto fy0 = static_cast<int>(std::floor(viewport_[1] + y0 * sy));
    const auto fx1 = static_cast<int>(std::ceil(viewport_[0] + x1 * sx));
    const auto fy1 = static_cast<int>(std::ceil(viewport_[1] + y1 * sy));
    clip.x = fx0;
    clip.y = fy0;
    // Views that do not overlap can leave the high edge below the low one. glScissor rejects
    // negative sizes, so the size stops at 0 and add_item() drops the item.
    clip.width = std::max(0, fx1 - fx0);
    clip.height = std::max(0, fy1 - fy0);
    return clip;
}

void GlGuiBackEnd::add_item(const engine::GuiDrawItem& item) {
    using Kind = engine::GuiDrawItem::Kind;
    // Set before any quad is added, since add_quad() copies clip_ into its batches and compares
    // against it.
    clip_ = clip_of(item);
    if (clip_.on && (clip_.width == 0 || clip_.height == 0)) return;
    switch (item.kind) {
        case Kind::texture:
        case Kind::screen_texture:
        case Kind::ui_image: {
            // An image without a sprite is a plain rectangle in its colour.
            const GlTexture& t = item.texture ? textures_.get(item.texture) : textures_.white();
            // The item's uv counts from the picture's top-left; GL's v = 0 is its bottom row.
            const float u0 = item.uv.x, u1 = item.uv.x + item.uv.width;
            // For uv y 0.25 and height 0.5, v runs from 0.75 at the top edge to 0.25 at the bottom
            // one.
            const float v0 = 1 - item.uv.y, v1 = 1 - (item.uv.y + item.uv.height);
            add_quad(item.corners(), {engine::Vector2{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, t.id,
                     item.color, item.alpha_blend);
            if (item.placeholder || (item.texture && t.placeholder)) {
                const std::string name = item.placeholder ? item.text : std::string(item.texture.name());
                // The dark copy, offset by one pixel, goes in first so that the white name lies on
                // top and stays legible on light and dark squares alike.
                engine::Rect shadow = item.rect;
                shadow.x += 1;
                shadow.y += 1;
                add_text(name, kPlaceholderFontSize, shadow, engine::TextAnchor::middle_center, true,
                         engine::Color{0, 0, 0, item.color.a}, item.matrix);
                add_text(name, kPlaceholderFontSize, item.rect, engine::TextAnchor::middle_center, true,
                         engine::Color{1, 1, 1, item.color.a}, item.matrix);
            }
            break;
        }
        case Kind::label:
        case Kind::box: {
            if (item.texture) {
                const GlTexture& t = textures_.get(item.texture);
                // The whole picture stretched over the rectangle, with v = 1 at the top. It is
                // added before the text and so lies behind it.
                add_quad(item.corners(), {engine::Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}}, t.id, item.color,
                         item.alpha_blend);
            }
            const int size = item.style.font_size > 0 ? item.style.font_size : kDefaultFontSize;
            add_text(item.text, size, item.rect, item.style.alignment, item.style.word_wrap,
                     item.text_color(), item.matrix);
            break;
        }
        case Kind::ui_text: {
            // UI texts wrap within their rectangle.
            const int size = item.style.font_size > 0 ? item.style.font_size : kDefaultFontSize;
            add_text(item.text, size, item.rect, item.style.alignment, true, item.text_color(), item.matrix);
            break;
        }
    }
}

// Leaves GL untouched when there is nothing to draw. Past that point each way out restores the
// saved state.
void GlGuiBackEnd::present(const engine::GuiService& gui) {
    const engine::GuiDrawList list = gui.compose();
    if (list.empty()) return;

    SavedState saved;
    saved.save();
    if (!init()) {
        saved.restore();
        return;
    }
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    for (int i = 0; i < 4; ++i) viewport_[i] = static_cast<float>(vp[i]);
    // GUI coordinates span the world's screen, whatever the framebuffer's size.
    const engine::World* world = engine::World::current_or_null();
    // Without a world, one GUI pixel is one viewport pixel.
    screen_w_ = world ? static_cast<float>(world->screen_width()) : viewport_[2];
    screen_h_ = world ? static_cast<float>(world->screen_height()) : viewport_[3];
    // clip_of() and draw() divide by the screen size, so an empty one, such as that of a minimized
    // window, ends the pass here.
    if (!(screen_w_ > 0 && screen_h_ > 0 && vp[2] > 0 && vp[3] > 0)) {
        saved.restore();
        return;
    }

    vertices_.clear();
    batches_.clear();
    for (const engine::GuiDrawItem& item : list.items()) add_item(item);
    draw();
    saved.restore();
}

void GlGuiBackEnd::draw() {
    if (vertices_.empty()) return;
    glUseProgram(program_.id());
    // GUI pixels, origin top-left and y down, onto clip space.
    const float projection[16] = {2 / screen_w_, 0, 0, 0, 0, -2 / screen_h_, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    // Sent column by column, so the last four numbers are the translation. On a 1280 by 720 screen
    // x = 640 lands at 0 and y = 180 at -0.5 + 1 = 0.5, in the upper half.
    glUniformMatrix4fv(projection_at_, 1, GL_FALSE, projection);
    glUniform1i(texture_at_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows by half again so that a slowly growing GUI does not resize each frame, and does not
    // shrink. A vertex takes 20 bytes, so 600 quads need 72000 bytes and reserve 108000; 100 quads
    // get the 64 KiB minimum.
    if (bytes > vbo_bytes_) vbo_bytes_ = std::max<std::size_t>(bytes + bytes / 2, 64 * 1024);
    // Fresh storage each frame (same size), so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_bytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    // With the depth test off GL writes no depth either, which is why the depth mask is neither
    // set nor saved.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool blend = false, scissor = false;
    GLuint texture = 0;
    // Forces the first batch to set blending, scissor test and texture, because the locals above
    // do not reflect what GL holds at this point.
    bool first = true;
    for (const Batch& b : batches_) {
        if (first || b.blend != blend) {
            blend = b.blend;
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        if (first || b.clip.on != scissor) {
            scissor = b.clip.on;
            scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        }
        // The box is set for each clipped batch, since two neighbours can both be clipped but to
        // different views.
        if (b.clip.on) glScissor(b.clip.x, b.clip.y, b.clip.width, b.clip.height);
        if (first || b.texture != texture) {
            texture = b.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        first = false;
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
}

}  // namespace platform
