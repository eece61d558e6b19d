// The terrain path tool, a level-building tool: nodes placed on a terrain, a natural cubic spline
// through them and a flat strip mesh (road or track) along it with end colours, distance-driven
// texture coordinates, tangents and a collision mesh; then the terrain fitted to the strip (carved,
// lowered, smoothed, cleared of detail and trees, painted).
//
// `RR` sits on the terrain object and makes path objects; `RRAttached` sits on each path object,
// holds the nodes and builds the mesh. Everything but the two play-time checks (the log line "This
// script must be attached to a terrain object") runs in an editor host: the `heli path` job or
// tests.
//
// Frames: node positions are in the path's local frame, taken from heightmap cells without the
// terrain's position; the spline cells and probes subtract and add it. Hosts keep the terrain at the
// world origin and the path object at the origin, where the frames agree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/services/terrain_data.h"
#include "game/environment/editor_host.h"

namespace KORVA {

// One heightmap sample.
struct TerrainPathCell {
    float heightAtCell = 0;    // normalised 0..1
    engine::Vector2 position;  // x the column, y the row, in samples
    bool isAdded = false;      // smoothing mark
};

// One path node.
struct PathNodeObjects {
    engine::Quaternion rotation = engine::Quaternion::identity();  // the path object's, when made
    engine::Vector3 position;                                      // path-local
    float width = 0;                                               // nothing reads it
    // Kept from the record's first shape; never implemented and never used.
    explicit operator engine::GameObject*() const;
};

// One spline segment on one axis: a + u(b + u(c + u d)), u in 0..1.
struct Cubic {
    float a = 0, b = 0, c = 0, d = 0;
    Cubic() = default;
    Cubic(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}
    float eval(float u) const { return a + u * (b + u * (c + u * d)); }
};

class RRAttached;

// On the terrain object: makes path objects.
class RR : public engine::Behaviour {
  public:
    void on_first_frame() override;
    // A new root object "Path" with a mesh holder, a renderer and an RRAttached set up on this
    // terrain; nullptr when it could not be made.
    RRAttached* NewPath();

    static void describe(engine::ClassInfo<RR>& c);
};

// On each path object: the nodes and the strip mesh.
class RRAttached : public engine::Behaviour {
  public:
    int index = 0;
    bool costil = false;
    float UV = 1;
    bool enableTexturing = false;
    std::vector<TerrainPathCell> terrainCells;  // column × resolution + row
    bool addNodeMode = false;
    bool isRoad = true;
    bool isFinalized = false;
    bool alignTerrainToRoad = false;
    bool enableVegetation = false;
    float detailRemoveWidth = 1;
    float treeRemoveWidth = 1;
    std::vector<PathNodeObjects> nodeObjects;
    std::vector<engine::Vector3> nodeObjectVerts;
    bool alignToTerrain = false;
    engine::Ref<engine::GameObject> pathMesh;
    engine::Ref<engine::MeshCollider> pathCollider;
    std::vector<TerrainPathCell> pathCells;
    std::vector<TerrainPathCell> totalPathVerts;
    std::vector<TerrainPathCell> innerPathVerts;
    float terrainDepth = 2;
    float terrainWidth = 2;
    float pathWidth = 3;
    float sturns = 1;
    bool roadSlopes = false;
    float TexturesWidth = 2;
    int pathTexture = 0;
    bool showHandles = false;
    float pathWear = 0;
    int pathSmooth = 6;
    std::vector<engine::Vector3> newVertices;
    engine::Ref<engine::GameObject> parentTerrain;
    engine::Ref<engine::GameObject> terrainObj;
    engine::Ref<engine::Terrain> terComponent;
    std::shared_ptr<engine::TerrainData> terData;
    engine::Ref<engine::TerrainCollider> terrainCollider;
    std::vector<std::vector<float>> terrainHeights;  // [row][col]
    bool ring = false;

    void on_create() override;

    // Where log lines, handles and progress go in the editor (a silent host when unset).
    void set_host(EditorHost* host) { host_ = host; }

    void NewPath();
    void CreatePathNode(const TerrainPathCell& nodeCell);
    void Addpoint(const TerrainPathCell& nodeCell);
    void Deletepoint(engine::Vector3 nodeCell);
    void CreatePath(int smoothingLevel);
    std::vector<Cubic> calcNaturalCubic(int n, const std::vector<float>& x) const;
    static void TangentSolver(engine::Mesh& mesh);
    static float AnglePoint(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    // Fits the terrain to the strip. False (with a log line) when the texture layer is invalid
    // (nothing changed) or when the strip covers no terrain sample.
    bool FinalizePath();
    void AreaSmooth(const std::vector<TerrainPathCell>& terrainList, float blendAmount, bool exclusion);
    // Three white lines through each handle vertex along the path's local axes.
    void DrawHandles();

    // The strip mesh of the last build (a new mesh every build; nullptr before the first).
    std::shared_ptr<engine::Mesh> path_mesh() const;

    static void describe(engine::ClassInfo<RRAttached>& c);

  private:
    struct Probe;
    PathNodeObjects node_from_cell(const TerrainPathCell& cell) const;
    // The cells whose downward ray meets the strip's collision mesh, in index order, with the
    // hit heights; `pass` names the progress report.
    void probe_cells(const char* pass, std::vector<int>& hit_cells, std::vector<float>& hit_heights);
    int cell_index(float column, float row) const;
    EditorHost& host();

    EditorHost* host_ = nullptr;
};

}  // namespace KORVA

namespace engine {

// Content: {"heightAtCell": 0.5, "position": [column, row], "isAdded": false}, every key optional.
template <>
struct FieldTraits<KORVA::TerrainPathCell> : ScalarTraceTraits<KORVA::TerrainPathCell> {
    static std::string_view type_name() { return "terrain path cell"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     KORVA::TerrainPathCell& out);
    static std::string format(const KORVA::TerrainPathCell& c);
};

// Content: {"rotation": [x, y, z, w] or Euler degrees, "position": [x, y, z], "width": 3}, every
// key optional.
template <>
struct FieldTraits<KORVA::PathNodeObjects> : ScalarTraceTraits<KORVA::PathNodeObjects> {
    static std::string_view type_name() { return "path node"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     KORVA::PathNodeObjects& out);
    static std::string format(const KORVA::PathNodeObjects& n);
};

}  // namespace engine
