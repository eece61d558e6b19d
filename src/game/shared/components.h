// Components the content must put on an object.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// The object's component of type T; its absence throws engine::MissingObject naming the object and
// `what`, which the engine's callback guard logs once: a content fault, never a crash.
template <class T>
T& component_of(const engine::GameObject& object, const char* what) {
    if (T* c = object.get_component<T>()) return *c;
    throw engine::MissingObject(object.describe() + " has no " + what);
}

// The active object named `name` in the hierarchy that `from` belongs to (its root and every
// descendant), else the first active one in the level. Muzzle and spawn points share their names
// between the player's aircraft and the enemy positions, so each looks among its own first.
engine::GameObject* find_own_first(const engine::GameObject& from, std::string_view name);

}  // namespace KORVA
