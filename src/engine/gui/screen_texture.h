// Screen-space textures: a picture at a fixed place on the screen, with its own tap test.
//
// The anchor is the object's position in viewport units: x and y from 0 at the bottom-left to 1 at the
// top-right of the screen (z orders the textures: higher z draws on top; ties in creation order). The
// pixel inset places the picture from the anchor: x, y are the offset of its lower-left corner in
// pixels, y counted upwards, then width and height. The object's rotation and scale are not used.
//
// The hit test and the tap ask about the rectangle whether the texture is shown (enabled) or not.
#pragma once

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class ScreenTexture final : public SwitchableComponent {
  public:
    TextureRef texture;
    Color color = Color::white();
    Rect pixel_inset;  // pixels from the anchor: lower-left corner (y up), width, height

    // Viewport units (x, y of the object's position).
    Vector2 anchor() const;
    // Screen pixels, origin bottom-left, y up.
    Rect screen_rect() const;
    // Whether a screen point (pixels, origin bottom-left) lies inside; shown or hidden alike.
    bool hit_test(Vector2 screen_point) const;
    // The primary pointer (first touch or mouse button 0) went down this frame inside the rectangle,
    // shown or hidden alike.
    bool tapped_this_frame() const;

    static void describe(ClassInfo<ScreenTexture>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;

  private:
};

}  // namespace engine
