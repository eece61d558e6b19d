// Components the content must put on an object.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The object's component of type T; its absence throws engine::MissingObject naming the object and
// `what`, which the engine's callback guard logs once: a content fault, never a crash.
template <class T>
T& component_of(const engine::GameObject& object, const char* what) {
    if (T* c = object.get_component<T>()) return *c;
    throw engine::MissingObject(object.describe() + " has no " + what);
}

}  // namespace KORVA
