/*
 * Renames, retags, activation and attaching are passed on to the world, so they need a non-null
 * world_; set_layer touches only the object itself. Adding by class name goes through the class
 * registry first, and the world then takes ownership of the new component.
 */
#include "engine/core/game_object.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

std::string GameObject::describe() const { return "'" + name_ + "'"; }

void GameObject::set_name(std::string name) {
    if (name == name_) return;
    // The member is updated before the call, so the world sees the new name on the object and gets
    // the previous one separately.
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_->on_renamed(*this, old);
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->on_retagged(*this, old);
}

void GameObject::set_layer(int layer) {
    ENGINE_ASSERT(layer >= 0 && layer <= 31,
                  "layer " + std::to_string(layer) + " of " + describe() + " is not 0..31");
    // The clamp keeps the range even if execution continues past the assert: 40 is stored as 31,
    // -1 as 0.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // Components are only collected during the activity refresh and activated once it has
    // returned.
    std::vector<Component*> newly_active;
    world_->refresh_activity(*this, &newly_active);
    world_->activate_components(newly_active);
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ClassDesc* desc,
                              std::uint32_t callbacks) {
    return world_->attach_component(*this, std::move(component), desc, callbacks, nullptr);
}

Component* GameObject::add_component(std::string_view class_name) {
    const ClassDesc* desc = ClassRegistry::instance().find(class_name);
    if (!desc) {
        log::error("add_component on ", describe(), ": no class named \"", class_name, "\"");
        return nullptr;
    }
    // A second transform is refused here, before anything is created.
    if (desc->type() == typeid(Transform)) {
        log::error("add_component on ", describe(), ": every object already has its transform");
        return nullptr;
    }
    auto c = desc->create();
    if (!c) return nullptr;
    return &world_->attach_component(*this, std::move(c), desc, desc->callbacks(), nullptr);
}

// --- Component ---------------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

std::string_view Component::type_name() const {
    // Without a class description the label comes from the dynamic type.
    if (desc_) return desc_->name();
    return detail::class_label(typeid(*this));
}

std::string Component::describe() const {
    return (owner_ ? owner_->describe() : std::string("'?'")) + " (" + std::string(type_name()) + ")";
}

}  // namespace engine
