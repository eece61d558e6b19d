// The OpenGL 3.3 core back end of the render service: draws each camera pass of a frame into its
// viewport (per-pixel lighting from the frame's lights plus ambient, material colour times main
// texture, fog, sky materials, terrain heightfields, camera-facing particles, 3D text), then the
// camera's image effects, and game code's full-screen material passes (blit).
//
// GL objects are made on the first frame, so the back end may be built before the context is
// current; from then on every call needs that context current. Nothing is deleted on destruction
// (the context may already be gone). The screen size comes with each frame, so a resize needs no
// call; at the end of draw_frame and blit the default framebuffer is bound with a full-screen
// viewport, depth test, culling, scissor and blending off.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/render_service.h"
#include "platform/gl/gl_font.h"
#include "platform/gl/gl_textures.h"

namespace platform {

class GlRenderBackend final : public engine::RenderBackend {
  public:
    // `textures` and `font` are shared with the GUI back end and must outlive this one.
    GlRenderBackend(GlTextures& textures, GlFont& font);
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;
    ~GlRenderBackend() override;

    std::string_view name() const override { return "opengl"; }
    void draw_frame(const engine::RenderFrame& frame) override;
    // Draws the current screen image back over the whole screen through the material: a shader
    // whose name holds "Grayscale" maps luminance through "_RampTex" shifted by "_RampOffset";
    // any other multiplies by the material's colour and main texture.
    void blit(const engine::Material* material) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
