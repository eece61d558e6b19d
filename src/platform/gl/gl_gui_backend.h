// The OpenGL back end of the GUI: draws what GuiService::compose() lists, back to front, over the
// finished 3D frame (screen textures, the canvases' images and texts, then the immediate-mode
// textures, labels and boxes).
//
// It draws into the current viewport, which it takes to span the world's screen (GUI coordinates are
// scaled onto it), with alpha blending and no depth test, and leaves the GL state as it found it.
// Content of a scroll view is clipped to the view. Missing textures show as a checkerboard with their
// name on it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/gui/gui_service.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_font.h"
#include "platform/gl/gl_shader.h"
#include "platform/gl/gl_textures.h"

namespace platform {

class GlGuiBackEnd final : public engine::GuiBackEnd {
  public:
    // Needs no GL context until the first present. `textures` and `font` are shared with the render
    // back end and must outlive this one.
    GlGuiBackEnd(GlTextures& textures, GlFont& font);
    GlGuiBackEnd(const GlGuiBackEnd&) = delete;
    GlGuiBackEnd& operator=(const GlGuiBackEnd&) = delete;
    ~GlGuiBackEnd() override;

    // Draws this frame's GUI; needs a current GL 3.3 core context.
    void present(const engine::GuiService& gui) override;

  private:
    struct Vertex {
        float x, y;  // GUI pixels
        float u, v;
        std::uint8_t r, g, b, a;
    };
    // A scissor box in framebuffer pixels; `on` false draws unclipped.
    struct Clip {
        int x = 0, y = 0, width = 0, height = 0;
        bool on = false;
        bool operator==(const Clip&) const = default;
    };
    struct Batch {
        GLuint texture = 0;
        bool blend = true;
        Clip clip;
        GLint first = 0;
        GLsizei count = 0;
    };

    bool init();
    void add_item(const engine::GuiDrawItem& item);
    // Corners top-left, top-right, bottom-right, bottom-left, with their GL texture coordinates.
    void add_quad(const std::array<engine::Vector2, 4>& corners, const std::array<engine::Vector2, 4>& uv,
                  GLuint texture, engine::Color color, bool blend);
    void add_text(std::string_view text, int size, engine::Rect box, engine::TextAnchor alignment, bool wrap,
                  engine::Color color, const engine::Matrix4x4& matrix);
    Clip clip_of(const engine::GuiDrawItem& item) const;
    void draw();

    GlTextures& textures_;
    GlFont& font_;
    bool tried_init_ = false;
    bool ready_ = false;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLint projection_at_ = -1;
    GLint texture_at_ = -1;
    std::size_t vbo_bytes_ = 0;

    // This frame's quads, batched by texture, blending and clip in drawing order.
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;
    mutable std::vector<engine::GameObject*> passed_;  // scratch of clip_of()
    Clip clip_;                                        // of the item being added
    // GUI pixels to framebuffer pixels.
    float viewport_[4] = {0, 0, 0, 0};
    float screen_w_ = 1, screen_h_ = 1;
};

}  // namespace platform
