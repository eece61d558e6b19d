// Triangle meshes: what renderers draw and mesh colliders collide with. Content names meshes as
// assets (meshes/NAME.obj or NAME.json, or the built-ins Cube, Sphere, Capsule, Cylinder, Plane and
// Quad); code can also build them.
//
// Conventions: left-handed; triangles wind clockwise seen from their front, the side whose normal
// points at the viewer. Built-ins have Unity-like sizes: Cube 1 m, Sphere diameter 1 m, Capsule
// and Cylinder 2 m tall with diameter 1 m, Plane 10 x 10 m facing up, Quad 1 x 1 m facing -z.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Mesh {
  public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;  // w is +1 or -1

    // Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted normals.
    void recalculate_normals();
    void recalculate_bounds();
    const Bounds& bounds() const { return bounds_; }
    // Raised by every change made through this class; colliders and renderers rebuild on change.
    std::uint64_t version() const { return version_; }
    void mark_changed() { ++version_; }
    void clear();
    // Empty when the mesh is sound; otherwise what is wrong (an index out of range, a triangle
    // list that is not a multiple of three, attribute arrays of another length).
    std::string check() const;

    static std::shared_ptr<Mesh> cube();
    static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> capsule(int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> cylinder(int segments = 24);
    static std::shared_ptr<Mesh> plane(int divisions = 10);
    static std::shared_ptr<Mesh> quad();
    static std::shared_ptr<Mesh> builtin(std::string_view name);

    // Reads an OBJ file (v, vt, vn, f with polygons fanned into triangles; OBJ's right-handed
    // coordinates get x mirrored and faces re-wound). An error text in `error` on failure.
    static std::shared_ptr<Mesh> load_obj(const std::string& text, std::string& error);

  private:
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

// The mesh data of a mesh asset, loaded on first use and cached on the asset; nullptr (with one
// error in the log) when the file cannot be read.
std::shared_ptr<Mesh> mesh_of(const MeshRef& ref);

// The mesh file format (meshes/NAME.json): {"vertices": [[x, y, z], ...], "triangles": [i, ...]},
// optional "uv" [[u, v], ...], "normals", "colors" [[r, g, b, a], ...] and "tangents"
// [[x, y, z, w], ...]. Writing keeps every float exactly (non-finite values are written as 0);
// reading gives nullptr and the problem in `error` when the text is not such a mesh.
std::string mesh_to_json(const Mesh& mesh);
std::shared_ptr<Mesh> mesh_from_json(const std::string& text, std::string& error);

}  // namespace engine
