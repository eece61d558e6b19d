/*
 * Turns a list of world points into a strip mesh that lies on the ground. Refresh runs the steps
 * in an order they depend on: it filters the points, lays four vertices per segment, mitres the
 * joints in plan, centres the object, drops the vertices onto the ground and then derives texture
 * coordinates from the finished shape. The headings in theta link two of these steps, since
 * CalculateUV reads what Refresh stored there. Input refused after the first size check leaves the
 * object with an empty mesh and a reported reason.
 */
#include "game/environment/road_strip.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/environment/editor_host.h"

namespace KORVA {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float quarter_turn = 1.5707964f;
constexpr float lift = 1000;  // the last ground ray starts this far above the vertex

// Plan view: the y of the result holds world z, so slopes and crossings below ignore height.
Vector2 xz(Vector3 v) { return {v.x, v.z}; }

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Cramer's rule on the lines p0-p1 and p2-p3; false when they are parallel (or a line is a point).
// Lines within about 0.006 degrees of each other count as parallel: the edges of collinear points
// turned by cos and sin never come out exactly parallel, and their rounding-noise crossing lies
// metres off the road.
bool intercept(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Vector2& out) {
    // Each line is held as a*x + b*y = c. For (0,4)-(10,4) and (6,0)-(6,10) this gives 0, -10, -40
    // and 10, 0, 60, so det is 100 and the crossing (6, 4).
    const float a1 = p1.y - p0.y, b1 = p0.x - p1.x, c1 = a1 * p0.x + b1 * p0.y;
    const float a2 = p3.y - p2.y, b2 = p2.x - p3.x, c2 = a2 * p2.x + b2 * p2.y;
    const float det = a1 * b2 - a2 * b1;
    // det is the product of both lengths and the sine of the angle between the lines, so scaling
    // the limit by the lengths tests the angle alone. With a zero-length line both sides are 0,
    // which is why the comparison includes equality.
    if (std::fabs(det) <= 1e-4f * std::hypot(a1, b1) * std::hypot(a2, b2)) return false;
    out = {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
    return true;
}

}  // namespace

// --- MathExtensions --------------------------------------------------------------------------------

Vector3 MathExtensions::RotateAroundPoint(Vector3 v, Vector3 origin, float theta) {
    // A positive theta turns +z towards +x: an offset of (0, 1) in x and z becomes (1, 0) after a
    // quarter turn. This is opposite to the sense of a slope angle, so Refresh passes the heading
    // negated.
    const float dx = v.x - origin.x, dz = v.z - origin.z;
    const float c = std::cos(theta), s = std::sin(theta);
    return {origin.x + dx * c + dz * s, v.y, origin.z - dx * s + dz * c};
}

// Parallel lines give (0, 0), which a caller cannot tell from a real crossing at the origin.
// Refresh calls intercept directly because it needs to know the difference.
Vector2 MathExtensions::InterceptPoint(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
    Vector2 out{0, 0};
    intercept(p0, p1, p2, p3, out);
    return out;
}

// The angle of the slope, not of the direction: (0,0) to (1,1) and the way back both give 0.785. A
// line with equal x gives 0, so Refresh handles that case itself.
float MathExtensions::AngleRadian(Vector2 a, Vector2 b) {
    if (b.x == a.x) return 0;
    return std::atan((b.y - a.y) / (b.x - a.x));
}

Vector3 MathExtensions::Average(const std::vector<Vector3>& list) {
    if (list.empty()) return Vector3::zero();
    Vector3 sum = Vector3::zero();
    for (const Vector3& v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

// --- Road ------------------------------------------------------------------------------------------

void Road::report(const std::string& line) const {
    // With a host set the line goes to it instead of the engine log; the road job prints the
    // collected lines after its own verdict.
    const std::string text = game_object().describe() + ": " + line;
    if (host_)
        host_->log(text);
    else
        engine::log::warning(text);
}

// The filter must already exist, and the renderer too when mat is set, as neither lookup is
// checked; Refresh adds both before its first call. Without mat the renderer keeps the material it
// has.
void Road::give_mesh(std::shared_ptr<engine::Mesh> mesh) {
    // A new mesh every time: the old one may be an asset other objects draw.
    auto* filter = game_object().get_component<engine::MeshFilter>();
    filter->set_shared_mesh(std::move(mesh));
    if (mat) game_object().get_component<engine::MeshRenderer>()->set_shared_material(mat);
}

void Road::Refresh() {
    // This exit changes nothing: the previous mesh, theta and scale stay. Running short of points
    // after the filtering below is different, as it clears theta and empties the mesh.
    if (points.size() < 2) return;
    // Vertices are stored as plain distances from the object's position, so another scale would
    // stretch the road off its points.
    transform().set_local_scale(Vector3::one());
    if (!game_object().get_component<engine::MeshFilter>()) game_object().add_component<engine::MeshFilter>();
    if (!game_object().get_component<engine::MeshRenderer>())
        game_object().add_component<engine::MeshRenderer>();
    // Handed over on each refusal below, so a strip from an earlier Refresh does not stay on the
    // object.
    auto empty = std::make_shared<engine::Mesh>();
    empty->name = "Road";

    // A point on top of the one before makes a segment with no direction: its sides, its mitres
    // and its texture scale would all be undefined.
    std::vector<Vector3> pts;
    pts.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 p = points[i];
        if (!finite(p)) {
            report("point " + std::to_string(i) + " is not a finite position; no road built");
            theta.clear();
            give_mesh(empty);
            return;
        }
        // Height is not compared, because the heading is taken in plan: (0, 5, 0) after (0, 0, 0)
        // is left out. The comparison is with the last point kept, so a run of repeats shrinks to
        // one.
        if (!pts.empty() && pts.back().x == p.x && pts.back().z == p.z) {
            report("point " + std::to_string(i) + " lies on the point before it; left out");
            continue;
        }
        pts.push_back(p);
    }
    // A closed square given as five points, the last equal to the first, becomes four points and
    // four segments. Kept, the fifth would give the closing segment no length.
    if (connectEnds && pts.size() > 2 && pts.back().x == pts.front().x && pts.back().z == pts.front().z) {
        report("the last point lies on the first, which the closing segment joins anyway; left out");
        pts.pop_back();
    }
    if (pts.size() < 2 || roadWidth == 0 || !std::isfinite(roadWidth) || !std::isfinite(groundOffset)) {
        report(pts.size() < 2 ? "fewer than 2 distinct points; no road built"
                              : "roadWidth must be a finite non-zero width; no road built");
        theta.clear();
        give_mesh(empty);
        return;
    }

    const std::size_t count = pts.size();
    // Four points make 3 segments when open and 4 when closed. Segments share no vertices, so the
    // two that meet at a joint can carry different texture coordinates.
    const std::size_t segments = count - 1 + (connectEnds ? 1 : 0);
    theta.assign(segments, 0.0f);
    std::vector<Vector3> verts;
    std::vector<int> tris;
    verts.reserve(segments * 4);
    tris.reserve(segments * 6);
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector3 start = pts[i], end = pts[(i + 1) % count];
        const Vector2 a = xz(start), b = xz(end);
        // The slope angle is the same for both directions of travel, so the side offset is flipped
        // for segments running towards -x. That keeps vertices 0 and 2 on one side of travel
        // throughout, which the mitring relies on when it joins 0-2 edges to 0-2 edges.
        const Vector3 e = a.x > b.x ? Vector3{0, 0, -1} : Vector3{0, 0, 1};
        const Vector3 f = -e;
        // Straight along z the slope has no atan: the quarter turn that the slope tends to there
        // keeps the sides perpendicular.
        theta[i] = a.x == b.x ? std::atan2(b.y - a.y, 0.0f) : MathExtensions::AngleRadian(a, b);
        const float turn = -theta[i];
        // For a segment from (0, 0, 0) to (10, 0, 10) with roadWidth 4, theta is 0.785 and this
        // vertex lands at (-2.83, 0, 2.83), its partner at (2.83, 0, -2.83).
        verts.push_back(MathExtensions::RotateAroundPoint(start + e * roadWidth, start, turn));
        verts.push_back(MathExtensions::RotateAroundPoint(start + f * roadWidth, start, turn));
        verts.push_back(MathExtensions::RotateAroundPoint(end + e * roadWidth, end, turn));
        verts.push_back(MathExtensions::RotateAroundPoint(end + f * roadWidth, end, turn));
        const int base = static_cast<int>(4 * i);
        // Both triangles share the diagonal 1-2 and wind the same way; reordering one of them
        // would turn its face over.
        for (int t : {2, 1, 0, 2, 3, 1}) tris.push_back(base + t);
    }

    if (count > 2) {
        // An open road has no joint after its last segment: 3 segments give 12 vertices and joints
        // at 0 and 4. A closed one also joins 8 back to 0.
        const std::size_t last = verts.size() - (connectEnds ? 0 : 4);
        for (std::size_t c = 0; c < last; c += 4) {
            const std::size_t next = c + 4 < verts.size() ? c + 4 : 0;
            // Parallel neighbours have no mitre: the corner keeps the vertices it has.
            Vector2 left, right;
            // A mitre slides a vertex along its own edge line, so the line that the following
            // joint intersects stays the same although one of its ends has moved.
            if (intercept(xz(verts[c]), xz(verts[c + 2]), xz(verts[next]), xz(verts[next + 2]), left))
                verts[c + 2] = verts[next] = Vector3{left.x, 0, left.y};
            if (intercept(xz(verts[c + 1]), xz(verts[c + 3]), xz(verts[next + 1]), xz(verts[next + 3]),
                          right))
                verts[c + 3] = verts[next + 1] = Vector3{right.x, 0, right.y};
        }
    }

    transform().set_position(Vector3::zero());
    // The vertices are still in world space here. Their average becomes the object's position and
    // is subtracted from each below, which makes them local.
    const Vector3 offset = MathExtensions::Average(verts);
    transform().set_position(offset);
    for (std::size_t i = 0; i < verts.size(); ++i) {
        Vector3& v = verts[i];
        v = Vector3{v.x, GroundHeight(v) + groundOffset, v.z} - offset;
        // Draping casts rays per vertex, so progress is sent sparingly: 600 vertices report at
        // indices 0, 256, 512 and 599, the last as 1.
        if (host_ && (i % 256 == 0 || i + 1 == verts.size()))
            host_->progress("drape", static_cast<float>(i + 1) / static_cast<float>(verts.size()));
    }

    std::vector<Vector2> uv = CalculateUV(verts);
    // CalculateUV divides by an edge length and by a difference in u. If either is 0 the results
    // are infinite or NaN, and they are stopped here before reaching the mesh.
    for (std::size_t i = 0; i < verts.size(); ++i) {
        if (!finite(verts[i]) || !finite(uv[i])) {
            report("vertex " + std::to_string(i) + " or its texture coordinate is not finite; no road built");
            give_mesh(empty);
            return;
        }
    }
    engine::MeshBuilder builder;
    builder.set_vertices(std::move(verts)).set_triangles(std::move(tris)).set_uv(std::move(uv));
    std::string error;
    auto mesh = builder.build(error, "Road");
    if (!mesh) {
        report("the road mesh does not fit together: " + error);
        give_mesh(empty);
        return;
    }
    give_mesh(std::move(mesh));
}

float Road::GroundHeight(Vector3 v) const {
    // Solid colliders only, and none of the road's own: a trigger volume is no ground, and a road
    // refreshed over its own collider would climb by groundOffset each time.
    auto cast = [&](Vector3 origin, Vector3 direction, float& y) {
        const auto hits = engine::Physics::raycast_all(engine::Ray{origin, direction},
                                                       std::numeric_limits<float>::infinity(), ~0u);
        for (const engine::RaycastHit& h : hits) {  // nearest first
            if (!h.collider || h.collider->is_trigger() || &h.collider->game_object() == &game_object())
                continue;
            y = h.point.y;
            return true;
        }
        return false;
    };
    // Ground below wins over anything overhead, even if that is nearer. The third ray can still
    // find a surface that the upward ray passed through without a hit. A failed cast leaves y
    // alone, and with no hit at all the vertex keeps its height.
    float y = v.y;
    if (cast(v, Vector3::down(), y) || cast(v, Vector3::up(), y) ||
        cast(v + Vector3{0, lift, 0}, Vector3::down(), y))
        return y;
    return v.y;
}

// Expects Refresh's layout of four vertices per segment, already draped, and theta filled for the
// same segments. Fewer than four vertices give zeros.
std::vector<Vector2> Road::CalculateUV(const std::vector<Vector3>& vertices) const {
    std::vector<Vector2> uv(vertices.size(), Vector2::zero());
    if (vertices.size() < 4) return uv;
    const float k = 1.0f / Vector3::distance(vertices[0], vertices[1]);
    Vector2 prev{0, 0};
    for (std::size_t base = 0; base + 3 < vertices.size(); base += 4) {
        const std::size_t i = base / 4;
        // Turning by the heading plus a quarter turn brings the segment's length onto v and its
        // width onto u. A flat segment 10 long along +x with roadWidth 4 has k = 1/8, giving
        // vertex 1 at (-1, 0) and vertex 2 at (0, -1.25) after the shift; the final scale of -1
        // makes them (1, 0) and (0, 1.25).
        const float turn = (i < theta.size() ? theta[i] : 0.0f) + quarter_turn;
        const Vector3 centre =
            (vertices[base] + vertices[base + 1] + vertices[base + 2] + vertices[base + 3]) / 4.0f;
        for (std::size_t j = 0; j < 4; ++j) {
            const Vector3 r = MathExtensions::RotateAroundPoint(vertices[base + j], centre, turn);
            uv[base + j] = Vector2{r.x * k, r.z * k};
        }
        // Starts this quad's vertex 0 at the coordinate where the previous quad's vertex 2 ended,
        // so the texture runs on along that edge.
        const Vector2 shift = prev - uv[base];
        for (std::size_t j = 0; j < 4; ++j) uv[base + j] += shift;
        prev = uv[base + 2];
    }
    // u0 is 0 after the chaining, so coordinate 1 ends at u = 1.
    const float scale = 1.0f / (uv[1].x - uv[0].x);
    for (Vector2& c : uv) {
        // The order matters: flips act on the coordinates after the swap, so (1, 1.25) with swapUV
        // and flipU becomes (-1.25, 1). An offset of 0.5 with a scale of 2 then takes a coordinate
        // of 1 to 3.
        c *= scale;
        if (swapUV) c = Vector2{c.y, c.x};
        if (flipU) c.x = -c.x;
        if (flipV) c.y = -c.y;
        c = Vector2{(c.x + uvOffset.x) * uvScale.x, (c.y + uvOffset.y) * uvScale.y};
    }
    return uv;
}

// These names are also the keys a road job may use under "road", looked up by find_field, so
// renaming one breaks the job files that set it.
void Road::describe(engine::ClassInfo<Road>& c) {
    c.field("acceptInput", &Road::acceptInput, {.doc = "for the editor front end"})
        .field("connectEnds", &Road::connectEnds, {.doc = "close the road: the last point joins the first"})
        .field("insertPoint", &Road::insertPoint, {.doc = "for the editor front end"})
        .field("points", &Road::points, {.unit = "m", .doc = "the road's points in world space"})
        .field("roadWidth", &Road::roadWidth, {.unit = "m", .doc = "from the middle line to each edge"})
        .field("groundOffset", &Road::groundOffset,
               {.unit = "m", .doc = "height above the ground it lies on"})
        .field("theta", &Road::theta, {.unit = "rad", .doc = "each segment's heading, set by Refresh"})
        .field("terrainLayer", &Road::terrainLayer)
        .field("swapUV", &Road::swapUV)
        .field("flipU", &Road::flipU)
        .field("flipV", &Road::flipV)
        .field("uvScale", &Road::uvScale, {.doc = "texture scale, applied last"})
        .field("uvOffset", &Road::uvOffset, {.doc = "texture offset, applied before the scale"})
        .field("mat", &Road::mat, {.doc = "the road's material"});
}
ENGINE_REGISTER(Road);

}  // namespace KORVA
