// Mesh filters and renderers: what each camera draws.
//
// A MeshFilter holds the object's mesh (engine::Mesh, shared with mesh colliders); a MeshRenderer
// draws it with its materials, or draws the object's TextMesh. Switching a renderer off hides the
// object without touching anything else (game code uses "renderer off" to hide destroyed vehicles).
//
// Materials: each slot holds a shared material (the one the material asset loads, used by every
// renderer that names it). material() gives this renderer its own copy of slot 0 on first use and
// uses it from then on (shared_material() then returns the copy too); changing the copy changes
// nothing else. shared_material() never copies: changing it changes every renderer that uses it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix.h"

namespace engine {

class Material;
class Mesh;

class MeshFilter final : public Component {
  public:
    std::string_view type_name() const override { return "MeshFilter"; }

    // The mesh shared with every other user of the asset (or one built in code); may be null.
    const std::shared_ptr<Mesh>& shared_mesh() const { return mesh_; }
    void set_shared_mesh(std::shared_ptr<Mesh> mesh);
    void set_shared_mesh(const MeshRef& ref);
    // This filter's own copy of the mesh, made on first use, for code that changes it (an empty
    // mesh when there was none).
    Mesh& mesh();

    static void describe(ClassInfo<MeshFilter>& c);

  protected:
    void on_attached() override;
    void on_cloned_from(const Component& source) override;

  private:
    MeshRef mesh_ref_;
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

class Renderer : public SwitchableComponent {
  public:
    std::size_t material_count() const { return slots_.size(); }
    // Slot 0's material (this renderer's copy once material() has made one); nullptr when none.
    Material* shared_material() const;
    std::vector<Material*> shared_materials() const;
    void set_shared_material(std::shared_ptr<Material> material);
    void set_shared_material(const MaterialRef& ref);
    void set_shared_materials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of slot 0 ("NAME (Instance)"), made on first use; a renderer without
    // materials gets a new default material.
    Material& material();
    // Own copies of every slot.
    std::vector<Material*> materials();
    // Uses `material` as this renderer's own material for slot 0, without copying it.
    void set_material(std::shared_ptr<Material> material);

    // The world-space box around what it draws; false when it has nothing to draw.
    virtual bool world_bounds(Bounds& out) const = 0;

    static void describe(ClassInfo<Renderer>& c);

  protected:
    void on_attached() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_cloned_from(const Component& source) override;

  private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;  // this renderer's copy
    };
    Material& own_slot(std::size_t index);

    std::vector<MaterialRef> material_refs_;
    std::vector<Slot> slots_;
    bool slots_built_ = false;
};

class MeshRenderer final : public Renderer {
  public:
    std::string_view type_name() const override { return "MeshRenderer"; }
    // The mesh of the object's MeshFilter, or its TextMesh. A mesh's box is kept until the
    // transform (or a parent's), the mesh or its bounds change.
    bool world_bounds(Bounds& out) const override;
    static void describe(ClassInfo<MeshRenderer>& c) { c.inherit<Renderer>(); }

  private:
    struct Kept {
        bool valid = false;
        Bounds local;
        std::uint64_t version = 0;  // the transform's world version
        Bounds world;
    };
    mutable Kept kept_;
};

// The axis-aligned box around `local` after the transform.
Bounds transform_bounds(const Bounds& local, const Matrix4x4& local_to_world);

}  // namespace engine
