/*
 * Keeps the meshes and materials that objects draw with and computes world boxes for them. Meshes
 * and material slots both start shared and are copied on the first request for a private version,
 * with a flag recording that the copy exists. Attaching resolves the asset references, activating
 * enters the renderer in the world's render service, and deactivating takes it out. MeshRenderer
 * gets its box from the sibling MeshFilter or TextMesh.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/mesh.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/render_service.h"
#include "engine/render/text_mesh.h"

namespace engine {

// --- MeshFilter ------------------------------------------------------------------------------------

void MeshFilter::set_shared_mesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Clears the flag left by an earlier private copy; otherwise mesh() would hand out this shared
    // mesh for editing.
    owned_ = false;
}

void MeshFilter::set_shared_mesh(const MeshRef& ref) {
    mesh_ref_ = ref;
    set_shared_mesh(mesh_of(ref));
}

Mesh& MeshFilter::mesh() {
    if (!owned_) {
        // The copy replaces mesh_, so shared_mesh() returns it from now on and later calls skip
        // this branch.
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        owned_ = true;
    }
    return *mesh_;
}

void MeshFilter::on_attached() {
    // A mesh set from code before attaching takes precedence over the reference.
    if (!mesh_ && mesh_ref_) mesh_ = mesh_of(mesh_ref_);
}

void MeshFilter::on_cloned_from(const Component& source) {
    // The copy shares the original's mesh, as every other user of it does.
    mesh_ = static_cast<const MeshFilter&>(source).mesh_;
    owned_ = false;
}

void MeshFilter::describe(ClassInfo<MeshFilter>& c) {
    c.field("mesh", &MeshFilter::mesh_ref_, {.doc = "a mesh asset or a built-in (Cube, Sphere, ...)"});
}

// --- Renderer ----------------------------------------------------------------------------------------

Material* Renderer::shared_material() const {
    return slots_.empty() ? nullptr : slots_.front().material.get();
}

std::vector<Material*> Renderer::shared_materials() const {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_) out.push_back(s.material.get());
    return out;
}

void Renderer::set_shared_material(std::shared_ptr<Material> material) {
    // Only slot 0 changes; further slots keep their materials.
    if (slots_.empty())
        slots_.push_back({std::move(material), false});
    else
        slots_.front() = {std::move(material), false};
}

void Renderer::set_shared_material(const MaterialRef& ref) { set_shared_material(material_of(ref)); }

void Renderer::set_shared_materials(std::vector<std::shared_ptr<Material>> materials) {
    slots_.clear();
    for (auto& m : materials) slots_.push_back({std::move(m), false});
}

Material& Renderer::own_slot(std::size_t index) {
    Slot& s = slots_[index];
    // Copies at most once per assignment: the flag set below makes later calls return the same
    // object, keeping earlier edits.
    if (!s.own) {
        auto copy =
            s.material ? std::make_shared<Material>(*s.material) : std::make_shared<Material>("Default");
        copy->set_name(copy->name() + " (Instance)");
        s = {std::move(copy), true};
    }
    return *s.material;
}

Material& Renderer::material() {
    if (slots_.empty()) slots_.push_back({nullptr, false});
    return own_slot(0);
}

// Unlike material(), this creates no slot, so a renderer without materials gives an empty list.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < slots_.size(); ++i) out.push_back(&own_slot(i));
    return out;
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.push_back({});
    // Marked as own, so material() returns this very object instead of a copy.
    slots_.front() = {std::move(material), true};
}

void Renderer::on_attached() {
    if (slots_built_) return;
    // Set before the check below, so a list supplied from code is never extended from the
    // references on a later attach.
    slots_built_ = true;
    if (!slots_.empty()) return;  // a clone's, or set from code before attaching
    for (const MaterialRef& ref : material_refs_) slots_.push_back({material_of(ref), false});
}

void Renderer::on_activated() {
    if (auto* r = game_object().world().service<RenderService>()) r->add(*this);
}

void Renderer::on_deactivated() {
    if (auto* r = game_object().world().service<RenderService>()) r->remove(*this);
}

void Renderer::on_cloned_from(const Component& source) {
    const auto& src = static_cast<const Renderer&>(source);
    // The copy starts with the original's current materials as its shared ones.
    slots_.clear();
    // Marked as not own, so the clone's material() copies before editing and leaves the source's
    // material untouched.
    for (const Slot& s : src.slots_) slots_.push_back({s.material, false});
    // Set even when the source had no slots, which keeps on_attached() from loading the references
    // into the clone.
    slots_built_ = true;
}

void Renderer::describe(ClassInfo<Renderer>& c) {
    c.field("materials", &Renderer::material_refs_, {.doc = "material assets, one per sub-mesh"});
}

// --- MeshRenderer --------------------------------------------------------------------------------------

Bounds transform_bounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 lo = local.min(), hi = local.max();
    Vector3 first = m.multiply_point3x4(lo);
    Vector3 mn = first, mx = first;
    for (int i = 1; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 (binary 101) takes hi.x, lo.y, hi.z. Corner 0 is lo,
        // which already seeded mn and mx.
        const Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const Vector3 p = m.multiply_point3x4(corner);
        mn = Vector3::min(mn, p);
        mx = Vector3::max(mx, p);
    }
    return Bounds::min_max(mn, mx);
}

namespace {
bool same_bits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof(Bounds)) == 0; }
}  // namespace

bool MeshRenderer::world_bounds(Bounds& out) const {
    const Transform& t = transform();
    // A filter with a null mesh or no vertices falls through to the text.
    if (auto* filter = get_component<MeshFilter>();
        filter && filter->shared_mesh() && !filter->shared_mesh()->vertices.empty()) {
        const Mesh* mesh = filter->shared_mesh().get();
        // The result depends only on the local box and the matrix, so these two are compared and
        // not the mesh pointer: another mesh with an identical box may reuse it.
        if (!kept_.valid || kept_.version != t.world_version() || !same_bits(kept_.local, mesh->bounds())) {
            kept_.world = transform_bounds(mesh->bounds(), t.local_to_world());
            kept_.valid = true;
            kept_.local = mesh->bounds();
            kept_.version = t.world_version();
        }
        out = kept_.world;
        return true;
    }
    if (auto* text = get_component<TextMesh>()) {
        // Worked out on each call, so changed text or font size shows at once.
        out = transform_bounds(text->local_bounds(), t.local_to_world());
        return true;
    }
    return false;
}

}  // namespace engine
