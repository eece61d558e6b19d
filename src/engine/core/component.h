// Components: what objects are made of. Behaviours (game code) and engine components (transform,
// rigid bodies, colliders, renderers, ...) derive from Component.
//
// Engine components learn about their lifecycle through the protected hooks below; behaviours get
// the game-facing callbacks of Behaviour instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class ClassDesc;

class Component : public Object {
  public:
    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    // The owning object's name, for convenience in game code and messages.
    const std::string& name() const;

    // First component of type T on the same object (T may be a base class), or nullptr.
    template <class T>
    T* get_component() const;

    // The registered class, or nullptr for a class that was added from code without registering.
    const ClassDesc* class_desc() const { return desc_; }
    std::string_view type_name() const override;
    std::string describe() const override;

    // True while the component belongs to a live object that is active in the hierarchy (templates
    // never are). Engine components act only while this holds.
    bool in_active_hierarchy() const { return live_active_; }

    // Whether content may set an "enabled" flag on this component, and setting it.
    virtual bool has_enabled_flag() const { return false; }
    virtual void set_enabled_flag(bool /*enabled*/) {}

  protected:
    // After the component has been attached and its content fields set (also for templates).
    virtual void on_attached() {}
    // The owner entered the live, active hierarchy (activation, scene load, instantiate, or the
    // component was added to an active object).
    virtual void on_activated() {}
    // The owner left it (deactivation, or just before removal while active).
    virtual void on_deactivated() {}
    // Just before the component is deleted.
    virtual void on_removing() {}
    // After a clone's registered fields were copied from `source`: copy any other state here.
    virtual void on_cloned_from(const Component& /*source*/) {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    const ClassDesc* desc_ = nullptr;
    bool live_active_ = false;
    bool removing_ = false;
};

// A component with an enabled flag that content ("enabled": false) and code can switch: renderers,
// colliders, cameras, lights, sources, UI graphics. While disabled it keeps its state but does not act.
class SwitchableComponent : public Component {
  public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        on_enabled_changed();
    }
    bool is_active_and_enabled() const { return enabled_ && in_active_hierarchy(); }
    bool has_enabled_flag() const final { return true; }
    void set_enabled_flag(bool enabled) final { set_enabled(enabled); }

  protected:
    // After the flag changed (not when a copy takes its original's flag).
    virtual void on_enabled_changed() {}

  private:
    friend class World;
    bool enabled_ = true;
};

}  // namespace engine
