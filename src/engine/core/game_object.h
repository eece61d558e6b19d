// Game objects: a name, a tag, a layer, an active flag, a transform and a list of components.
//
// Objects are created by scene loading, instantiation and create_object(); they are owned by the
// world, which destroys them at its flushes. Game code holds Ref<GameObject>, or a plain pointer
// for the duration of one callback.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject final : public Object {
  public:
    static constexpr std::string_view default_tag = "Untagged";

    std::string_view type_name() const override { return "GameObject"; }
    std::string describe() const override;

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // Collision layer 0..31.
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    // Active itself and all its parents, and not part of a template.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    // Templates are object trees kept outside the scene as the originals of instantiate().
    bool is_template() const { return is_template_; }
    bool keeps_across_scenes() const { return keep_across_scenes_; }

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_ && !is_template_) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->game_object().get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children(out, include_inactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* o = this; o;
             o = o->transform_->parent() ? &o->transform_->parent()->game_object() : nullptr)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }

    // Adds a component of a class known at compile time; its creation call runs now when the
    // object is active.
    template <class T>
    T& add_component();
    // Adds a component of a registered class by name; nullptr (and a logged error) if unknown.
    Component* add_component(std::string_view class_name);

  private:
    friend class World;
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_ && !is_template_) return;
        for (auto* t : get_components<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->game_object().collect_in_children(out, include_inactive);
    }
    Component& attach(std::unique_ptr<Component> component, const ClassDesc* desc, std::uint32_t callbacks);

    World* world_ = nullptr;
    std::string name_;
    std::string tag_{default_tag};
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool is_template_ = false;
    bool keep_across_scenes_ = false;
    bool destroy_requested_ = false;
    bool dead_ = false;  // torn down; memory lives until the end of its flush
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

}  // namespace engine
