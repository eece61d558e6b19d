// GL textures for the content's texture assets, decoded once (PNG, TGA; JPEG is refused) and kept
// for the run.
// A texture that content names but does not ship, or whose file does not decode, is a placeholder:
// a magenta and grey checkerboard, which the GUI back end also labels with the texture's name.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/assets.h"
#include "platform/gl/gl.h"

namespace platform {

struct GlTexture {
    GLuint id = 0;
    int width = 0;  // pixels of the picture (the placeholder's are 64 x 64)
    int height = 0;
    bool placeholder = false;
};

class GlTextures {
  public:
    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    // The texture of an asset; a null asset gives the placeholder. Needs a current GL context.
    const GlTexture& get(const engine::Asset* texture);
    const GlTexture& get(const engine::TextureRef& texture) { return get(texture.asset()); }
    // A 1 x 1 white texture, for untextured draws.
    const GlTexture& white();

  private:
    GlTexture upload(const unsigned char* rgba, int width, int height, bool placeholder);
    const GlTexture& placeholder();

    std::unordered_map<const engine::Asset*, GlTexture> textures_;
    GlTexture placeholder_;
    GlTexture white_;
};

}  // namespace platform
