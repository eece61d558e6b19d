/*
 * Collects vertex attributes in a private mesh and turns them into finished, independent meshes.
 * The setters only store data and may be called in any order; consistency is judged in build,
 * which then derives what is missing: normals first, tangents from them, and bounds.
 * recalculate_tangents also works alone on an existing mesh, and add_mesh_collider attaches a mesh
 * to an object.
 */
#include "engine/services/mesh_builder.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"

namespace engine {

MeshBuilder& MeshBuilder::set_vertices(std::vector<Vector3> vertices) {
    mesh_.vertices = std::move(vertices);
    return *this;
}

MeshBuilder& MeshBuilder::set_triangles(std::vector<int> triangles) {
    mesh_.triangles = std::move(triangles);
    return *this;
}

MeshBuilder& MeshBuilder::set_uv(std::vector<Vector2> uv) {
    mesh_.uv = std::move(uv);
    return *this;
}

MeshBuilder& MeshBuilder::set_colors(std::vector<Color> colors) {
    mesh_.colors = std::move(colors);
    return *this;
}

MeshBuilder& MeshBuilder::set_normals(std::vector<Vector3> normals) {
    mesh_.normals = std::move(normals);
    return *this;
}

// Works on a copy, so the builder keeps its data and can build again. `error` is written only on
// failure.
std::shared_ptr<Mesh> MeshBuilder::build(std::string& error, std::string name) const {
    if (std::string problem = mesh_.check(); !problem.empty()) {
        error = "mesh \"" + name + "\": " + problem;
        return nullptr;
    }
    // A NaN or infinite position would spread into the normals, tangents and bounds computed
    // below.
    for (const auto& v : mesh_.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "mesh \"" + name + "\": vertex positions must be finite";
            return nullptr;
        }
    auto mesh = std::make_shared<Mesh>(mesh_);
    mesh->name = std::move(name);
    if (mesh->normals.empty()) mesh->recalculate_normals();
    // Must follow the normals, since each tangent is made perpendicular to its vertex normal.
    if (!mesh->uv.empty()) recalculate_tangents(*mesh);
    mesh->recalculate_bounds();
    return mesh;
}

void recalculate_tangents(Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    if (mesh.normals.size() != n) mesh.recalculate_normals();
    mesh.tangents.assign(n, Vector4(1, 0, 0, 1));
    if (mesh.uv.size() != n) {
        mesh.mark_changed();
        return;
    }
    std::vector<Vector3> along_u(n, Vector3::zero()), along_v(n, Vector3::zero());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        auto a = static_cast<std::size_t>(mesh.triangles[t]),
             b = static_cast<std::size_t>(mesh.triangles[t + 1]),
             c = static_cast<std::size_t>(mesh.triangles[t + 2]);
        if (a >= n || b >= n || c >= n) continue;
        Vector3 e1 = mesh.vertices[b] - mesh.vertices[a], e2 = mesh.vertices[c] - mesh.vertices[a];
        Vector2 d1 = mesh.uv[b] - mesh.uv[a], d2 = mesh.uv[c] - mesh.uv[a];
        // Signed double area of the triangle in uv space. Edges (1,0) and (0,1) give 1, mirrored
        // edges (-1,0) and (0,1) give -1, and uvs on one line give 0, which has no direction to
        // solve for.
        float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        Vector3 s = (e1 * d2.y - e2 * d1.y) * r, w = (e2 * d1.x - e1 * d2.x) * r;
        for (auto i : {a, b, c}) along_u[i] += s, along_v[i] += w;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 normal = mesh.normals[i];
        // Gram-Schmidt against the normal; fall back to any perpendicular when nothing accumulated.
        Vector3 t = along_u[i] - normal * Vector3::dot(normal, along_u[i]);
        if (t.magnitude() < 1e-12f) {
            // The helper axis must not be near parallel to the normal or the cross product
            // vanishes, so normals close to the x axis use up instead of right. A zero normal
            // still ends with right.
            t = Vector3::cross(normal, std::abs(normal.x) < 0.9f ? Vector3::right() : Vector3::up());
            if (t.magnitude() < 1e-12f) t = Vector3::right();
        }
        t = t.normalized();
        // With tangent (1,0,0) and normal (0,0,-1) the cross product is (0,1,0), so v running
        // upwards gives +1 and downwards -1. A zero sum gives +1.
        float w = Vector3::dot(Vector3::cross(t, normal), along_v[i]) < 0 ? -1.0f : 1.0f;
        mesh.tangents[i] = Vector4(t.x, t.y, t.z, w);
    }
    mesh.mark_changed();
}

MeshCollider& add_mesh_collider(GameObject& object, std::shared_ptr<Mesh> mesh, bool convex) {
    auto* collider = object.get_component<MeshCollider>();
    if (!collider) collider = &object.add_component<MeshCollider>();
    collider->set_convex(convex);
    collider->set_mesh(std::move(mesh));
    return *collider;
}

}  // namespace engine
