/*
 * Forwards each instantiate() overload to the current world. Templates are first resolved to their
 * root object; live objects go straight through. Position and rotation are passed as pointers to
 * the by-value parameters, valid for the duration of the call.
 */
#include "engine/core/api.h"

namespace engine {

namespace {
// Throws rather than return null, with separate messages for a reference without a name and a
// named template that has no root.
const GameObject& template_root(const TemplateRef& t) {
    GameObject* root = t.root();
    if (!root)
        throw MissingObject(t.name().empty() ? std::string("instantiate was given no template")
                                             : "template \"" + t.name() + "\" is not loaded");
    return *root;
}
}  // namespace

GameObject& instantiate(const TemplateRef& original) {
    return World::current().instantiate(template_root(original));
}

GameObject& instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation) {
    return World::current().instantiate(template_root(original), &position, &rotation);
}

GameObject& instantiate(const TemplateRef& original, Transform& parent) {
    return World::current().instantiate(template_root(original), nullptr, nullptr, &parent);
}

GameObject& instantiate(const GameObject& original) { return World::current().instantiate(original); }

GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    return World::current().instantiate(original, &position, &rotation);
}

}  // namespace engine
