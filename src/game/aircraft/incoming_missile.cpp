/*
 * Hides the warning picture and lowers its flag at the start, fits the picture's inset to the
 * screen, then shows or hides it each frame from flags shared with the launchers.
 */
#include "game/aircraft/incoming_missile.h"

#include "game/combat/enemy_launchers.h"
#include "game/shared/components.h"

namespace KORVA {

bool incoming_missile::warning_up() {
    return showNote && (raketomet_rotation::fired || raketomet_rotation_short::fired ||
                        raketomet_rotation_short_2::fired);
}

void incoming_missile::on_first_frame() {
    engine::ScreenTexture& picture = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    picture.set_enabled(false);
    // Static, so a value raised before this object existed would otherwise carry over.
    showNote = false;

    // The content's inset suits the common phone screens; a few known screens get it larger.
    const int width = engine::Screen::width();
    float scale = 1;
    if (width > 2000)
        scale = 2;
    else if (width == 1920)
        scale = 1.69f;
    else if (width == 1334)
        scale = 1.17f;
    // Scaled in place, so this must run just once for each picture.
    engine::Rect& inset = picture.pixel_inset;
    inset.x *= scale;
    inset.width *= scale;
    inset.height *= scale;
    // Replaces the content's y instead of scaling it: a height of 1080 gives 432.
    inset.y = 0.4f * static_cast<float>(engine::Screen::height());
}

void incoming_missile::on_frame() {
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").set_enabled(warning_up());
}

void incoming_missile::describe(engine::ClassInfo<incoming_missile>& c) {
    c.static_field("showNote", &incoming_missile::showNote)
        .requires_component<engine::ScreenTexture>(
            "incoming_missile needs its ScreenTexture, the warning picture");
}
ENGINE_REGISTER(incoming_missile);

}  // namespace KORVA
