/*
 * Describes the ramp fields of the grayscale pass for content and hands full-screen blits to the
 * current render service, doing nothing without one.
 */
#include "engine/render/image_effects.h"

#include "engine/render/render_service.h"

namespace engine {

void Grayscale::describe(ClassInfo<Grayscale>& c) {
    c.field("ramp_texture", &Grayscale::ramp_texture_)
        .field("ramp_offset", &Grayscale::ramp_offset_, {.min = -1, .max = 1});
}

void Graphics::blit(const Material& material) {
    if (RenderService* r = RenderService::current()) r->blit(&material);
}

}  // namespace engine
