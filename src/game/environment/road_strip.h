// The road-strip tool: a flat road of constant width along a polyline of points, its inner corners
// mitred, every vertex draped onto the solid ground below (or above) it, the object centred on the
// strip, texture coordinates running on along the road. Editor-time only: the game carries the
// meshes it made.
//
// Degenerate input never reaches a mesh as NaN or infinity: points that repeat the one before in x
// and z are left out (with a log line), a zero width gives an empty mesh, and a segment running
// straight along z gets side offsets perpendicular to it. Where two segments run parallel their
// offset lines never meet, and that corner keeps its own vertices. Each refresh gives the holder a
// new mesh; the one it had may be shared and is left alone.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

class EditorHost;

class Road : public engine::Behaviour {
  public:
    bool acceptInput = false;  // for the editor front end
    bool connectEnds = false;  // one more segment from the last point back to the first
    int insertPoint = -1;      // for the editor front end
    std::vector<engine::Vector3> points;
    float roadWidth = 1;  // from the polyline to each edge
    float groundOffset = 0.1f;
    std::vector<float> theta;  // per segment, its heading in the horizontal plane (radians)
    int terrainLayer = 8;
    bool swapUV = false;
    bool flipU = true;
    bool flipV = true;
    engine::Vector2 uvScale{1, 1};
    engine::Vector2 uvOffset{0, 0};
    engine::MaterialRef mat;

    // Rebuilds the mesh from `points`; nothing with fewer than 2 points.
    void Refresh();
    // The height to drape v onto: the solid ground below, else above, else below v + 1000 m;
    // v.y when there is none. The road's own colliders are no ground.
    float GroundHeight(engine::Vector3 v) const;
    // Texture coordinates of the strip's final (local) vertices, chained along the segments.
    std::vector<engine::Vector2> CalculateUV(const std::vector<engine::Vector3>& vertices) const;

    // Where messages go; the engine's log when none is set.
    void set_editor_host(EditorHost* host) { host_ = host; }

    static void describe(engine::ClassInfo<Road>& c);

  private:
    void report(const std::string& line) const;
    void give_mesh(std::shared_ptr<engine::Mesh> mesh);

    EditorHost* host_ = nullptr;
};

struct MathExtensions {
    // v turned about origin by theta in the horizontal plane; y is kept.
    static engine::Vector3 RotateAroundPoint(engine::Vector3 v, engine::Vector3 origin, float theta);
    // Where the lines p0-p1 and p2-p3 cross; (0, 0) when they are parallel.
    static engine::Vector2 InterceptPoint(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                          engine::Vector2 p3);
    // atan of the slope from a to b (-pi/2 .. pi/2); 0 when both share x.
    static float AngleRadian(engine::Vector2 a, engine::Vector2 b);
    // The mean; (0, 0, 0) for an empty list.
    static engine::Vector3 Average(const std::vector<engine::Vector3>& list);
};

}  // namespace KORVA
