/*
 * Finds an active object by name, searching depth first, parents before children, and letting the
 * caller's own hierarchy win over the level.
 */
#include "game/shared/components.h"

namespace KORVA {

namespace {

engine::GameObject* find_active_below(engine::Transform& t, std::string_view name) {
    engine::GameObject& o = t.game_object();
    // Skips the whole subtree too: nothing below an inactive object is active in the hierarchy.
    if (!o.active_in_hierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (engine::Transform* child : t.children())
        if (engine::GameObject* found = find_active_below(*child, name)) return found;
    return nullptr;
}

}  // namespace

engine::GameObject* find_own_first(const engine::GameObject& from, std::string_view name) {
    if (engine::GameObject* own = find_active_below(from.transform().root(), name)) return own;
    return engine::find(name);
}

}  // namespace KORVA
