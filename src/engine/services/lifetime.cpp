/*
 * Hands the delay to the engine's timed destroy at creation, so nothing runs per frame.
 */
#include "engine/services/lifetime.h"

#include "engine/core/api.h"

namespace engine {

void Lifetime::on_create() { destroy(game_object(), seconds); }

void Lifetime::describe(ClassInfo<Lifetime>& c) {
    c.field("seconds", &Lifetime::seconds, {.unit = "s", .min = 0});
}

}  // namespace engine
