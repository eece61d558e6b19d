/*
 * Registers a light with its world's render service on activation, removes it on deactivation, and
 * describes its fields for content; in a world without that service both steps do nothing.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_service.h"

namespace engine {

void Light::on_activated() {
    if (auto* r = game_object().world().service<RenderService>()) r->add(*this);
}

void Light::on_deactivated() {
    if (auto* r = game_object().world().service<RenderService>()) r->remove(*this);
}

void Light::describe(ClassInfo<Light>& c) {
    c.field("light_type", &Light::type_)
        .field("color", &Light::color_)
        .field("intensity", &Light::intensity_, {.doc = "negative takes light away"})
        .field("range", &Light::range_, {.unit = "m", .min = 0})
        .field("spot_angle", &Light::spot_angle_, {.unit = "deg", .min = 1, .max = 179});
}

}  // namespace engine
