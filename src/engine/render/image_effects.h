// Full-screen image effects. The built-in passes (Grayscale) are components on a camera's object:
// while enabled they run on that camera's image each frame it draws, in component order. Game
// code makes its own passes as behaviours whose camera-image-finished call draws the image through
// a material with Graphics::blit.
#pragma once

#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class Material;

class ImageEffect : public SwitchableComponent {
  public:
  protected:
  private:
};

// Maps each pixel's luminance, shifted by the ramp offset, through the ramp texture (left to right
// for dark to bright), so thermal sensors can switch between white-hot and black-hot.
class Grayscale final : public ImageEffect {
  public:
    std::string_view type_name() const override { return "Grayscale"; }

    TextureRef ramp_texture() const { return ramp_texture_; }
    void set_ramp_texture(TextureRef t) { ramp_texture_ = t; }
    // Added to the luminance before the ramp look-up; -1..1.
    float ramp_offset() const { return ramp_offset_; }
    void set_ramp_offset(float offset) { ramp_offset_ = offset; }

    static void describe(ClassInfo<Grayscale>& c);

  private:
    TextureRef ramp_texture_;
    float ramp_offset_ = 0;
};

struct Graphics {
    // Draws the finished camera image into the output through the material (a full-screen pass).
    static void blit(const Material& material);
};

struct SystemInfo {
    // The back ends we have all run full-screen passes.
    static bool supports_image_effects() { return true; }
};

}  // namespace engine
