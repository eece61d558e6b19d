// A reference to a template: an object tree kept outside the scene as the original that
// instantiate() copies. Content names templates by plain name; the template is loaded on first use
// and lives for the whole run, so changes made to it at run time reach every later copy.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(std::string name, Ref<GameObject> root) : name_(std::move(name)), root_(root) {}

    const std::string& name() const { return name_; }
    // The template's root object (inactive, outside the scene), or nullptr if none is set.
    GameObject* root() const { return root_.get(); }
    explicit operator bool() const { return root_.get() != nullptr; }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.root_ == b.root_; }

  private:
    std::string name_;
    Ref<GameObject> root_;
};

}  // namespace engine
