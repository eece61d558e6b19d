/*
 * Builds a road mesh along a list of nodes on a terrain. RR makes the path object and RRAttached
 * holds its nodes; adding, inserting or deleting a node ends in CreatePath, which rebuilds the
 * whole strip: a cubic spline per axis, two edges offset from it, optional slopes and draping,
 * then texture coordinates, tangents, collider and material. NewPath has to run before nodes are
 * placed, since it fetches the terrain data that turns heightmap cells into positions. The loaders
 * at the end read cells and nodes from JSON.
 */
#include "game/environment/terrain_path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/content.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/services/mesh_builder.h"

namespace KORVA {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr const char* kNoTerrain = "This script must be attached to a terrain object";
constexpr const char* kMaterial = "Material/Asphalt_01";

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Shorter than this a step has no direction of its own.
bool degenerate(Vector3 d) { return !(d.magnitude() > 1e-5f); }

// A quarter turn in the horizontal plane, side_s turning the other way, with y kept in both. For d
// = (0, 1, 2) they give (-2, 1, 0) and (2, 1, 0): on a climbing step both edges rise alike, so the
// pair stays level across the road.
Vector3 side_r(Vector3 d) { return {-d.z, d.y, d.x}; }
Vector3 side_s(Vector3 d) { return {d.z, d.y, -d.x}; }

}  // namespace

PathNodeObjects::operator engine::GameObject*() const { throw std::logic_error("not implemented"); }

// --- RR ------------------------------------------------------------------------------------------

void RR::on_first_frame() {
    if (!game_object().get_component<engine::Terrain>()) engine::log::error(kNoTerrain);
}

RRAttached* RR::NewPath() {
    engine::GameObject& path = game_object().world().create_object("Path");
    // Inactive while it is put together, so its creation check sees the terrain.
    path.set_active(false);
    // CreatePath returns without building when the object has no MeshFilter, so the filter must be
    // there before the first node is added.
    path.add_component<engine::MeshFilter>();
    path.add_component<engine::MeshRenderer>();
    auto& attached = path.add_component<RRAttached>();
    attached.pathMesh = &path;
    attached.parentTerrain = &game_object();
    path.set_active(true);
    // Called after the object is active and both references are set: it reads them to find the
    // terrain and to attach the collider. The returned pointer is to a component that belongs to
    // the path object.
    attached.NewPath();
    return &attached;
}

void RR::describe(engine::ClassInfo<RR>&) {}
ENGINE_REGISTER(RR);

// --- RRAttached: nodes ---------------------------------------------------------------------------

EditorHost& RRAttached::host() {
    // One silent host is shared by the paths that have none set, so callers can draw without
    // testing for null.
    static SilentEditorHost silent;
    return host_ ? *host_ : silent;
}

void RRAttached::on_create() {
    terComponent = parentTerrain ? parentTerrain->get_component<engine::Terrain>() : nullptr;
    if (!terComponent) engine::log::error(kNoTerrain);
}

void RRAttached::NewPath() {
    // Starting again drops the nodes but builds nothing, so the mesh shown before stays until the
    // next CreatePath.
    nodeObjects.clear();
    nodeObjects.reserve(1);
    if (pathMesh) {
        // An existing collider is taken over, so calling this twice does not stack a second one on
        // the object.
        pathCollider = pathMesh->get_component<engine::MeshCollider>();
        if (!pathCollider) pathCollider = &pathMesh->add_component<engine::MeshCollider>();
    }
    terrainObj = parentTerrain;
    terComponent = parentTerrain ? parentTerrain->get_component<engine::Terrain>() : nullptr;
    if (!terComponent) {
        engine::log::error(kNoTerrain);
        // Terrain data from an earlier call is dropped as well; later builds then fall back to a
        // size of one and a resolution of 1.
        terData = nullptr;
        terrainCollider = nullptr;
        terrainHeights.clear();
        return;
    }
    terData = terComponent->data();
    terrainCollider = terComponent->collider();
    if (terData) {
        const int res = terData->heightmap_resolution();
        terrainHeights = terData->get_heights(0, 0, res, res);
    }
}

PathNodeObjects RRAttached::node_from_cell(const TerrainPathCell& cell) const {
    PathNodeObjects node;
    const Vector3 size = terData ? terData->size() : Vector3::one();
    // A cell counts in heightmap samples and its height is a fraction of the terrain's. With size
    // (1000, 600, 1000) and resolution 500, cell (250, 100) at height 0.5 becomes (500, 300, 200).
    // Without terrain data the cell's numbers pass through unscaled.
    const float res = terData ? float(terData->heightmap_resolution()) : 1.0f;
    node.position = {cell.position.x / res * size.x, cell.heightAtCell * size.y,
                     cell.position.y / res * size.z};
    node.width = pathWidth;
    node.rotation = transform().rotation();
    return node;
}

void RRAttached::CreatePathNode(const TerrainPathCell& nodeCell) {
    // Appends at the end of the road; this is the way to lengthen it, while Addpoint inserts
    // between nodes.
    nodeObjects.push_back(node_from_cell(nodeCell));
    CreatePath(pathSmooth);
}

void RRAttached::Addpoint(const TerrainPathCell& nodeCell) {
    PathNodeObjects node = node_from_cell(nodeCell);
    if (nodeObjects.empty()) {
        // Nothing to be next to: the first node.
        nodeObjects.push_back(node);
        CreatePath(pathSmooth);
        return;
    }
    std::vector<float> dist;
    dist.reserve(nodeObjects.size());
    for (const auto& n : nodeObjects) dist.push_back(Vector3::distance(node.position, n.position));
    const auto nearest = std::size_t(std::min_element(dist.begin(), dist.end()) - dist.begin());
    // Takes the nearest node out of the second search. With a single node both searches find it,
    // which does no harm because the nearest == 0 case is decided first.
    dist[nearest] = 1e9f;
    const auto second = std::size_t(std::min_element(dist.begin(), dist.end()) - dist.begin());
    // The new node goes between the nearest node and its closer neighbour: nearest 2 and second 3
    // insert at 3, nearest 2 and second 1 insert at 2. Next to an end it goes just inside, so with
    // two or more nodes the first and last keep their places.
    std::size_t at = nearest;
    if (nearest == 0)
        at = 1;
    else if (nearest == nodeObjects.size() - 1)
        at = nearest;
    else if (second == nearest + 1)
        at = nearest + 1;
    nodeObjects.insert(nodeObjects.begin() + std::ptrdiff_t(at), node);
    CreatePath(pathSmooth);
}

void RRAttached::Deletepoint(Vector3 nodeCell) {
    // The argument is compared with node positions, not with heightmap cells. On equal distances
    // the earlier node goes, and once fewer than two are left the rebuild gives an empty mesh.
    if (nodeObjects.empty()) return;
    std::size_t best = 0;
    float best_d = Vector3::distance(nodeCell, nodeObjects[0].position);
    for (std::size_t i = 1; i < nodeObjects.size(); ++i) {
        const float d = Vector3::distance(nodeCell, nodeObjects[i].position);
        if (d < best_d) best = i, best_d = d;
    }
    nodeObjects.erase(nodeObjects.begin() + std::ptrdiff_t(best));
    CreatePath(pathSmooth);
}

// --- the spline ----------------------------------------------------------------------------------

std::vector<Cubic> RRAttached::calcNaturalCubic(int n, const std::vector<float>& x) const {
    // Too few samples still give n + 1 default cubics, so a caller may index the result by segment
    // without checking.
    if (n < 1 || x.size() < std::size_t(n) + 1) return std::vector<Cubic>(std::size_t(std::max(n, 0)) + 1);
    const auto N = std::size_t(n);
    std::vector<float> gamma(N + 1), delta(N + 1), D(N + 1);
    // Solves for the slope D at each node: this forward sweep fills gamma and delta, the loop
    // further down substitutes back. With sturns at 1 it is the natural spline, and nodes at 0, 1,
    // 2 get slope 1 throughout, a straight line. Other values bend it and can divide by zero: 7
    // with two segments makes gamma[1] = 7 / 3.5 = 2 and gamma[2] = 1 / 0.
    gamma[0] = 0.5f;
    for (std::size_t i = 1; i < N; ++i) gamma[i] = sturns / (4.0f - gamma[i - 1]);
    gamma[N] = 1.0f / (2.0f - gamma[N - 1]);
    delta[0] = 3.0f * (x[1] - x[0]) * gamma[0];
    for (std::size_t i = 1; i < N; ++i) delta[i] = (3.0f * (x[i + 1] - x[i - 1]) - delta[i - 1]) * gamma[i];
    delta[N] = (3.0f * (x[N] - x[N - 1]) - delta[N - 1]) * gamma[N];
    D[N] = delta[N];
    for (std::size_t i = N; i-- > 0;) D[i] = delta[i] - gamma[i] * D[i + 1];
    auto segment = [&](std::size_t i) {
        // The four coefficients add up to x[i + 1], so a segment starts on its own node and ends
        // on the next, whatever the slopes are.
        return Cubic(x[i], D[i], 3.0f * (x[i + 1] - x[i]) - 2.0f * D[i] - D[i + 1],
                     2.0f * (x[i] - x[i + 1]) + D[i] + D[i + 1]);
    };
    std::vector<Cubic> out(N + 1);
    for (std::size_t i = 0; i < N; ++i) out[i] = segment(i);
    // A closed road needs one slope at both ends or it would kink at the seam. Only the first and
    // last segments use these two slopes, so only they are rebuilt.
    if (ring) {
        D[0] = D[N] = (delta[0] + delta[N]) / 2.0f;
        out[0] = segment(0);
        out[N - 1] = segment(N - 1);
    }
    return out;
}

// The signed angle from a to b about the axis c, in degrees. From right to up about forward it is
// +90, and swapping a and b gives -90. c must have unit length, since it scales only the first
// argument of atan2.
float RRAttached::AnglePoint(Vector3 a, Vector3 b, Vector3 c) {
    return std::atan2(Vector3::dot(c, Vector3::cross(a, b)), Vector3::dot(a, b)) * 57.29578f;
}

void RRAttached::TangentSolver(Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    std::vector<Vector3> sdir_sum(n), tdir_sum(n);
    const auto& v = mesh.vertices;
    const auto& w = mesh.uv;
    // Without one texture coordinate per vertex the mesh's tangents are left as they were.
    if (w.size() != n) return;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const auto i1 = std::size_t(mesh.triangles[t]), i2 = std::size_t(mesh.triangles[t + 1]),
                   i3 = std::size_t(mesh.triangles[t + 2]);
        if (i1 >= n || i2 >= n || i3 >= n) continue;
        const float s1 = w[i2].x - w[i1].x, s2 = w[i3].x - w[i1].x;
        const float t1 = w[i2].y - w[i1].y, t2 = w[i3].y - w[i1].y;
        // Solves each triangle for the directions in which u and v grow. With texture corners (0,
        // 0), (1, 0), (0, 2), r is 0.5, sdir is e1 and tdir is half of e2. The sums are per
        // vertex, so triangles sharing one blend their directions.
        const float r = 1.0f / (s1 * t2 - s2 * t1);
        // Texture coordinates without area (a step that did not advance) give no direction.
        if (!std::isfinite(r)) continue;
        const Vector3 e1 = v[i2] - v[i1], e2 = v[i3] - v[i1];
        const Vector3 sdir = (e1 * t2 - e2 * t1) * r;
        const Vector3 tdir = (e2 * s1 - e1 * s2) * r;
        if (!finite(sdir) || !finite(tdir)) continue;
        for (auto i : {i1, i2, i3}) sdir_sum[i] = sdir_sum[i] + sdir, tdir_sum[i] = tdir_sum[i] + tdir;
    }
    mesh.tangents.assign(n, Vector4(1, 0, 0, 1));
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i].normalized() : Vector3::up();
        // Takes out the part along the normal, so the tangent lies in the surface as that normal
        // defines it.
        Vector3 t = (sdir_sum[i] - normal * Vector3::dot(normal, sdir_sum[i])).normalized();
        if (t == Vector3::zero()) {
            // No direction from the texture: any tangent in the surface.
            t = Vector3::cross(normal, Vector3::forward()).normalized();
            // The first cross product vanishes when the normal runs along forward; it cannot also
            // run along right, so this one gives a direction.
            if (t == Vector3::zero()) t = Vector3::cross(normal, Vector3::right()).normalized();
        }
        // The sign records mirroring: -1 where v grows against the cross product of normal and
        // tangent.
        const float hand = Vector3::dot(Vector3::cross(normal, t), tdir_sum[i]) < 0 ? -1.0f : 1.0f;
        mesh.tangents[i] = Vector4(t.x, t.y, t.z, hand);
    }
}

// --- the strip -----------------------------------------------------------------------------------

std::shared_ptr<Mesh> RRAttached::path_mesh() const {
    auto* filter = pathMesh ? pathMesh->get_component<engine::MeshFilter>() : nullptr;
    return filter ? filter->shared_mesh() : nullptr;
}

void RRAttached::CreatePath(int smoothingLevel) {
    auto* filter = pathMesh ? pathMesh->get_component<engine::MeshFilter>() : nullptr;
    if (!filter) return;
    if (terData) {
        const int res = terData->heightmap_resolution();
        terrainHeights = terData->get_heights(0, 0, res, res);
    }
    pathCells.clear();
    // Always a new mesh: the holder's may be an asset shared with other objects.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Generated Path Mesh";
    filter->set_shared_mesh(mesh);
    // An empty build leaves nothing solid behind either: the collider follows the holder.
    auto empty_build = [&] {
        // Without this the collider would keep the previous road's mesh after its nodes were
        // deleted.
        if (pathCollider) pathCollider->set_mesh(mesh);
    };
    const std::size_t N = nodeObjects.size();
    if (N < 2) {
        empty_build();
        return;
    }

    // A negative level counts as 0, which is one step per segment. Three nodes at level 4 give 5
    // steps each over 2 segments: 10 quads, 40 vertices and 60 indices. Quads do not share
    // vertices.
    const int s = std::max(smoothingLevel, 0);
    const int m = s + 1;
    const std::size_t quads = std::size_t(m) * (N - 1);
    const std::size_t V = 4 * quads;
    std::vector<Vector3> v(V);
    nodeObjectVerts.assign(V, Vector3::zero());
    std::vector<int> tris(6 * quads);

    if (ring) {
        // Closing the ring moves the stored end nodes themselves to their midpoint, so they stay
        // there after ring is switched off. Later builds find them equal and leave them in place.
        auto& first = nodeObjects.front();
        auto& last = nodeObjects.back();
        const Vector3 mid = (first.position + last.position) / 2.0f;
        const Quaternion rot =
            Quaternion::euler((first.rotation.euler_angles() + last.rotation.euler_angles()) / 2.0f);
        first.position = last.position = mid;
        first.rotation = last.rotation = rot;
    }

    std::vector<float> xs, ys, zs;
    for (const auto& n : nodeObjects) {
        xs.push_back(n.position.x);
        ys.push_back(n.position.y);
        zs.push_back(n.position.z);
    }
    const int segs = int(N) - 1;
    const auto X = calcNaturalCubic(segs, xs), Y = calcNaturalCubic(segs, ys), Z = calcNaturalCubic(segs, zs);

    // Every spline point first, then each step's direction; a step that does not move (two nodes
    // on one spot) carries the last good direction, and leading ones take the first good one.
    std::vector<Vector3> points(quads), dirs(quads);
    for (std::size_t i = 1; i < N; ++i)
        for (int u = 0; u <= s; ++u) {
            // Runs from 1 / m to 1, for m = 4 over 0.25, 0.5, 0.75 and 1. The start of a segment
            // is left out because it is the end of the one before; node 0 gets its own pair of
            // vertices after the loop.
            const float t = float(u + 1) / float(m);
            points[(i - 1) * std::size_t(m) + std::size_t(u)] =
                Vector3(X[i - 1].eval(t), Y[i - 1].eval(t), Z[i - 1].eval(t));
        }
    int first_good = -1;
    for (std::size_t q = 0; q < quads; ++q) {
        dirs[q] = points[q] - (q ? points[q - 1] : nodeObjects[0].position);
        // A length that is not a number counts as degenerate too, because the test asks whether it
        // is not greater than the limit.
        if (degenerate(dirs[q])) {
            if (first_good >= 0) dirs[q] = dirs[q - 1];
        } else if (first_good < 0) {
            first_good = int(q);
        }
    }
    // If no step moves at all, the whole strip faces forward and still has its width.
    const Vector3 fallback = first_good >= 0 ? dirs[std::size_t(first_good)] : Vector3::forward();
    for (std::size_t q = 0; q < quads && (first_good < 0 || q < std::size_t(first_good)); ++q)
        dirs[q] = fallback;

    const Vector3 tp = parentTerrain ? parentTerrain->transform().position() : Vector3::zero();
    const Vector3 size = terData ? terData->size() : Vector3::one();
    const float res = terData ? float(terData->heightmap_resolution()) : 1.0f;

    // cR and cS carry the edge directions from the end of one segment into the next; fR and fS
    // keep those of the first segment for the pair at node 0.
    Vector3 cR, cS, fR, fS;
    for (std::size_t i = 1; i < N; ++i) {
        const Quaternion rot = nodeObjects[i].rotation;
        for (int u = 0; u <= s; ++u) {
            const std::size_t q = (i - 1) * std::size_t(m) + std::size_t(u);
            const std::size_t b = 4 * q;
            const Vector3 P = points[q];
            // One cell per spline step, in quad order: height as a fraction of the terrain's
            // height, position in heightmap samples.
            pathCells.push_back({(P.y - tp.y) / size.y,
                                 Vector2((P.x - tp.x) / size.x * res, (P.z - tp.z) / size.z * res), false});
            Vector3 R = side_r(dirs[q]), S = side_s(dirs[q]);
            if (roadSlopes) {
                if (i == 1 && u == 0) {
                    cR = R * pathWidth;
                    cS = S * pathWidth;
                    R = cR;
                    S = cS;
                }
                const Vector3 A = rot * R, B = rot * S;
                // With one step per segment that step is the segment's last: the full weight.
                const float weight = s > 0 ? float(u) / float(s) : 1.0f;
                // Turns from the direction at the previous node to that of this segment's node as
                // the weight grows: at level 4 it is 0, 0.25, 0.5, 0.75, 1. Halving does not
                // matter, since the result is normalised below.
                R = (cR + A * weight) / 2.0f;
                S = (cS + B * weight) / 2.0f;
                if (u == s) {
                    R = R.normalized();
                    S = S.normalized();
                    cR = R;
                    cS = S;
                    if (i == 1) fR = R, fS = S;
                }
            }
            // Whatever the blending did to the lengths, each edge ends up pathWidth from the
            // spline point.
            R = R.normalized() * pathWidth;
            S = S.normalized() * pathWidth;
            if (q > 0) {
                // A quad's near pair repeats the far pair of the quad before, which keeps the
                // strip closed although vertices are not shared. Code that moves a far pair later
                // has to move this copy as well.
                v[b] = v[b - 2];
                v[b + 1] = v[b - 1];
            }
            v[b + 2] = P + S;
            v[b + 3] = P + R;
            nodeObjectVerts[b + 2] = v[b + 2];
            nodeObjectVerts[b + 3] = v[b + 3];
            const int bi = int(b);
            const std::size_t ti = 6 * q;
            // Both triangles are wound so that the cross product of their edges points up;
            // reversing one would turn its computed normal downwards.
            tris[ti] = bi, tris[ti + 1] = bi + 1, tris[ti + 2] = bi + 2;
            tris[ti + 3] = bi + 1, tris[ti + 4] = bi + 3, tris[ti + 5] = bi + 2;
        }
    }

    // The pair at node 0.
    {
        const Vector3 node0 = nodeObjects[0].position;
        const Vector3 d0 = dirs[0];
        Vector3 R = side_r(d0), S = side_s(d0);
        if (roadSlopes) {
            const Quaternion rot0 = nodeObjects[0].rotation;
            // Only the height of node 0's tilt is mixed in; the horizontal direction comes from
            // the end of the first segment, which is why this pair has to wait for the loop.
            R = (fR + Vector3(0, (rot0 * R).y, 0)) / 2.0f;
            S = (fS + Vector3(0, (rot0 * S).y, 0)) / 2.0f;
        }
        R = R.normalized() * pathWidth;
        S = S.normalized() * pathWidth;
        v[0] = node0 + S;
        v[1] = node0 + R;
    }

    // The ramp at the beginning.
    if (roadSlopes && 2 * s > 2) {
        // Carries the tilt at node 0 on into the road and fades it out. At level 4 the far pairs
        // at 2 and 6 are raised by 1 and 0.5 times the height of the start edges over the node,
        // and the next quad's near pair is copied again to keep the joint closed.
        const float P0 = v[0].y, P1 = v[1].y, h0 = nodeObjects[0].position.y;
        for (int k = 2; k < 2 * s; k += 4) {
            const float w = 1.0f - float(k - 2) / float(2 * s);
            const auto K = std::size_t(k);
            v[K].y += w * (P0 - h0);
            v[K + 1].y += w * (P1 - h0);
            v[K + 2] = v[K];
            v[K + 3] = v[K + 1];
        }
    }

    if (alignToTerrain && terComponent) {
        // Replaces the height altogether, so of the spline and the slopes only x and z remain. The
        // lift is 0.01 plus 0.005 per index, 0.02 for index 2, which keeps overlapping roads of
        // different index apart.
        for (auto& p : v) p.y = terComponent->sample_height(p) + (float(index) * 0.005f + 0.01f) + tp.y;
    }

    if (ring) {
        // Done after draping, so the last pair matches the first exactly and the ring has no gap.
        v[V - 1] = v[1];
        v[V - 2] = v[0];
    }

    for (const auto& p : v)
        if (!finite(p)) {
            // Only options far outside their use (a spline factor that divides by zero) get here.
            engine::log::error(game_object().describe(),
                               ": the path's spline is not finite (sturns = ", sturns,
                               "); the mesh stays empty");
            nodeObjectVerts.clear();
            newVertices.clear();
            empty_build();
            return;
        }

    std::vector<Color> colors(V, Color(0, 0, 0, 0));
    // Both ends of the road are red, fading to black across their quad; the rest stays at zero.
    // The start is written last, so a road of a single quad is red at its start and black at its
    // end.
    colors[V - 1] = colors[V - 2] = Color(1, 0, 0, 1);
    colors[V - 3] = colors[V - 4] = Color(0, 0, 0, 1);
    colors[0] = colors[1] = Color(1, 0, 0, 1);
    colors[2] = colors[3] = Color(0, 0, 0, 1);

    std::vector<Vector2> uv(V);
    float L = 0;
    for (std::size_t b = 0; b + 3 < V; b += 4) {
        uv[b] = Vector2(0, L);
        uv[b + 1] = Vector2(1, L);
        // Adding the two edges and scaling by 0.1 makes 0.2 of the distance between the pair's
        // midpoints: a 5 m step with UV at 1 advances the texture by one repeat. L runs on from
        // quad to quad, so the texture does not restart at joints.
        L += Vector3::distance((v[b] + v[b + 1]) * 0.1f * UV, (v[b + 2] + v[b + 3]) * 0.1f * UV);
        uv[b + 2] = Vector2(0, L);
        uv[b + 3] = Vector2(1, L);
    }

    // The copy has to come before the move, which leaves v without its vertices.
    newVertices = v;
    mesh->vertices = std::move(v);
    mesh->triangles = std::move(tris);
    mesh->colors = std::move(colors);
    mesh->uv = std::move(uv);
    // TangentSolver projects against these upright normals, so the tangents lie level; the normals
    // of the surface itself replace them afterwards.
    mesh->normals.assign(V, Vector3::up());
    TangentSolver(*mesh);
    mesh->recalculate_normals();
    mesh->recalculate_bounds();
    // The filter has held this mesh since before it was filled, so the change is announced once
    // all its arrays are in place.
    mesh->mark_changed();

    auto* renderer = pathMesh->get_component<engine::MeshRenderer>();
    if (renderer) renderer->set_enabled(true);
    if (pathCollider)
        pathCollider->set_mesh(mesh);
    else
        pathCollider = &engine::add_mesh_collider(*pathMesh, mesh);
    // The default material is given only once, so one chosen on the renderer later survives
    // rebuilds. The flag is set even when the asset is not found, and the lookup is not repeated.
    if (!costil && renderer) {
        if (const engine::Asset* material =
                game_object().world().assets().get(engine::AssetKind::material, kMaterial))
            renderer->set_shared_material(engine::MaterialRef(material));
        costil = true;
    }
    if (renderer) renderer->set_enabled(true);
    transform().set_local_scale(Vector3::one());
}

void RRAttached::DrawHandles() {
    if (!showHandles || nodeObjectVerts.empty()) return;
    const engine::Transform& t = pathMesh ? pathMesh->transform() : transform();
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    // A cross of three lines, one unit long in the path's own space, at each recorded vertex.
    for (const Vector3& p : nodeObjectVerts)
        for (const Vector3& a : axes)
            host().draw_line(t.transform_point(p - a * 0.5f), t.transform_point(p + a * 0.5f),
                             Color(1, 1, 1, 1));
}

void RRAttached::describe(engine::ClassInfo<RRAttached>& c) {
    c.field("index", &RRAttached::index,
            {.doc = "height layer: aligned vertices are lifted by index x 0.005"})
        .field("costil", &RRAttached::costil, {.doc = "the path material has been assigned once"})
        .field("UV", &RRAttached::UV, {.doc = "texture repeat factor along the path"})
        .field("enableTexturing", &RRAttached::enableTexturing)
        .field("terrainCells", &RRAttached::terrainCells,
               {.doc = "one per heightmap sample: column x resolution + row"})
        .field("addNodeMode", &RRAttached::addNodeMode)
        .field("isRoad", &RRAttached::isRoad)
        .field("isFinalized", &RRAttached::isFinalized)
        .field("alignTerrainToRoad", &RRAttached::alignTerrainToRoad)
        .field("enableVegetation", &RRAttached::enableVegetation)
        .field("detailRemoveWidth", &RRAttached::detailRemoveWidth, {.unit = "m"})
        .field("treeRemoveWidth", &RRAttached::treeRemoveWidth, {.unit = "m"})
        .field("nodeObjects", &RRAttached::nodeObjects)
        .field("nodeObjectVerts", &RRAttached::nodeObjectVerts)
        .field("alignToTerrain", &RRAttached::alignToTerrain)
        .field("pathMesh", &RRAttached::pathMesh)
        .field("pathCollider", &RRAttached::pathCollider)
        .field("pathCells", &RRAttached::pathCells)
        .field("totalPathVerts", &RRAttached::totalPathVerts)
        .field("innerPathVerts", &RRAttached::innerPathVerts)
        .field("terrainDepth", &RRAttached::terrainDepth)
        .field("terrainWidth", &RRAttached::terrainWidth)
        .field("pathWidth", &RRAttached::pathWidth, {.unit = "m", .doc = "centre line to each edge"})
        .field("sturns", &RRAttached::sturns)
        .field("roadSlopes", &RRAttached::roadSlopes)
        .field("TexturesWidth", &RRAttached::TexturesWidth, {.unit = "m"})
        .field("pathTexture", &RRAttached::pathTexture)
        .field("showHandles", &RRAttached::showHandles)
        .field("pathWear", &RRAttached::pathWear)
        .field("pathSmooth", &RRAttached::pathSmooth, {.min = 0, .doc = "spline steps per segment minus one"})
        .field("newVertices", &RRAttached::newVertices)
        .field("parentTerrain", &RRAttached::parentTerrain)
        .field("terrainObj", &RRAttached::terrainObj)
        .field("terComponent", &RRAttached::terComponent)
        .field("terrainCollider", &RRAttached::terrainCollider)
        .field("terrainHeights", &RRAttached::terrainHeights)
        .field("ring", &RRAttached::ring);
}
ENGINE_REGISTER(RRAttached);

}  // namespace KORVA

namespace engine {

bool FieldTraits<KORVA::TerrainPathCell>::load(const nlohmann::json& v, FieldContext& ctx,
                                               const std::string& path, KORVA::TerrainPathCell& out) {
    if (!v.is_object()) {
        ctx.error(path,
                  "expected an object of heightAtCell, position and isAdded, found " + json_type_name(v));
        return false;
    }
    // Loads into a local and copies to out only if the whole object was good, so a failed load
    // leaves the caller's value untouched. Keys that are absent keep their defaults.
    KORVA::TerrainPathCell cell;
    bool ok = true;
    // The &= runs each loader even after an earlier failure, so one pass reports the errors of all
    // keys.
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        if (key == "heightAtCell")
            ok &= FieldTraits<float>::load(value, ctx, at, cell.heightAtCell);
        else if (key == "position")
            ok &= FieldTraits<Vector2>::load(value, ctx, at, cell.position);
        else if (key == "isAdded")
            ok &= FieldTraits<bool>::load(value, ctx, at, cell.isAdded);
        else {
            ctx.error(at, "unknown key \"" + key + "\" (keys: heightAtCell, position, isAdded)");
            ok = false;
        }
    }
    if (ok) out = cell;
    return ok;
}

std::string FieldTraits<KORVA::TerrainPathCell>::format(const KORVA::TerrainPathCell& c) {
    return "{" + format_float(c.heightAtCell) + " at " + FieldTraits<Vector2>::format(c.position) +
           (c.isAdded ? ", added}" : "}");
}

bool FieldTraits<KORVA::PathNodeObjects>::load(const nlohmann::json& v, FieldContext& ctx,
                                               const std::string& path, KORVA::PathNodeObjects& out) {
    if (!v.is_object()) {
        ctx.error(path, "expected an object of rotation, position and width, found " + json_type_name(v));
        return false;
    }
    // Same contract as the cell loader: out changes only when no key failed.
    KORVA::PathNodeObjects node;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        if (key == "rotation")
            ok &= FieldTraits<Quaternion>::load(value, ctx, at, node.rotation);
        else if (key == "position")
            ok &= FieldTraits<Vector3>::load(value, ctx, at, node.position);
        else if (key == "width")
            ok &= FieldTraits<float>::load(value, ctx, at, node.width);
        else {
            ctx.error(at, "unknown key \"" + key + "\" (keys: rotation, position, width)");
            ok = false;
        }
    }
    if (ok) out = node;
    return ok;
}

std::string FieldTraits<KORVA::PathNodeObjects>::format(const KORVA::PathNodeObjects& n) {
    // Rotation is loaded but does not appear in this text.
    return "{" + FieldTraits<Vector3>::format(n.position) + ", width " + format_float(n.width) + "}";
}

}  // namespace engine
