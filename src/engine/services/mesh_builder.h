// Building meshes in code (level-building tools: road strips, paths): vertex attributes, smooth
// normals, tangents and bounds, and a mesh collider from the result.
//
// Tangents point along increasing u in the surface; w = +1 when increasing v runs along
// cross(tangent, normal) (the unmirrored case in our left-handed space), -1 for mirrored uvs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/mesh.h"

namespace engine {

class GameObject;
class MeshCollider;

class MeshBuilder {
  public:
    MeshBuilder& set_vertices(std::vector<Vector3> vertices);
    // Three vertex indices per triangle, clockwise seen from the front.
    MeshBuilder& set_triangles(std::vector<int> triangles);
    MeshBuilder& set_uv(std::vector<Vector2> uv);
    MeshBuilder& set_colors(std::vector<Color> colors);
    // Given normals are kept; without them build() computes smooth ones.
    MeshBuilder& set_normals(std::vector<Vector3> normals);

    // The finished mesh with normals (smooth unless given), tangents (when it has uvs) and bounds;
    // nullptr and the problem in `error` when the data does not fit together.
    std::shared_ptr<Mesh> build(std::string& error, std::string name = "built") const;

  private:
    Mesh mesh_;
};

// Per-vertex tangents from positions, normals and uvs; needs normals and uvs for every vertex
// (recalculates the normals first when they are missing). Vertices in no triangle, or whose
// triangles have degenerate uvs, get a tangent perpendicular to the normal with w = +1.
void recalculate_tangents(Mesh& mesh);

// Adds a MeshCollider to `object` (or reuses the one it has) colliding with `mesh`; later changes
// to the mesh that raise its version are picked up by the physics.
MeshCollider& add_mesh_collider(GameObject& object, std::shared_ptr<Mesh> mesh, bool convex = false);

}  // namespace engine
