/*
 * Places a picture on the screen from its object's position and pixel inset, and answers tap tests
 * against that rectangle. The rectangle is worked out anew on each call, so it follows a moved
 * object or a resized screen. While active, the component is registered with the world's GUI
 * service; in a world without one, the geometry and the tap test still work.
 */
#include "engine/gui/screen_texture.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_service.h"

namespace engine {

Vector2 ScreenTexture::anchor() const {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

Rect ScreenTexture::screen_rect() const {
    const World& w = game_object().world();
    Vector2 a = anchor();
    // On an 800 x 600 screen, an anchor of (0.5, 0.5) with an inset of (-50, -20, 100, 40) gives
    // the rectangle (350, 280, 100, 40).
    return {a.x * static_cast<float>(w.screen_width()) + pixel_inset.x,
            a.y * static_cast<float>(w.screen_height()) + pixel_inset.y, pixel_inset.width,
            pixel_inset.height};
}

bool ScreenTexture::hit_test(Vector2 screen_point) const { return screen_rect().contains(screen_point); }

bool ScreenTexture::tapped_this_frame() const {
    const InputState& in = game_object().world().input();
    return in.pointer_down(0) && hit_test(in.pointer_position());
}

void ScreenTexture::on_activated() {
    if (auto* gui = GuiService::of(game_object().world())) gui->add(*this);
}

void ScreenTexture::on_deactivated() {
    if (auto* gui = GuiService::of(game_object().world())) gui->remove(*this);
}

void ScreenTexture::describe(ClassInfo<ScreenTexture>& c) {
    c.field("texture", &ScreenTexture::texture)
        .field("color", &ScreenTexture::color, {.doc = "tint, alpha included"})
        .field("pixel_inset", &ScreenTexture::pixel_inset,
               {.unit = "px", .doc = "lower-left corner from the anchor (y up), width, height"})
        .validate([](const ScreenTexture& t) -> std::string {
            if (t.pixel_inset.width < 0 || t.pixel_inset.height < 0)
                return "a screen texture's pixel_inset needs a width and height of 0 or more";
            return {};
        });
}

}  // namespace engine
