// Fitting the terrain to a path's strip: vertical probes from every heightmap sample onto the
// strip's collision mesh at several widths, then carving, lowering, smoothing, clearing and
// painting.
//
// Probing: a million samples per pass, of which a thin band meets the strip. Each sample is first
// tested against a grid of the strip's triangles seen from above (with a margin, so no sample the
// exact ray would hit is dropped); only samples over a triangle cast the exact ray against the
// collider.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/physics/collider.h"
#include "game/environment/terrain_path.h"

namespace KORVA {

using engine::Vector2;
using engine::Vector3;

namespace {

// How far the strip is moved down while probing. The rays go downward from the terrain samples, so
// a sample lying under the road surface can meet the strip only once the strip is below it.
// FinalizePath adds the same distance back when it turns hits into heights.
constexpr float kLowering = 150;

// Rounds to the nearest whole number, unlike clamp_index, which truncates; 511.5005 gives 512, so
// callers have to clamp the result themselves.
int nearest(float v) { return int(std::lrint(v)); }

// Truncated and clamped to 0 .. count - 1 in float first, so that any stored position converts.
int clamp_index(float v, int count) {
    // NaN and infinity go to index 0, because converting them to int is undefined.
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, 0.0f, float(count - 1)));
}

// The strip's triangles, seen from above, binned on a square grid.
class TriangleGrid {
  public:
    // Projects the vertices to world x and z, sizes the grid, then enters each triangle in every
    // bucket its padded bounding box touches. A query therefore needs to look at one bucket. The
    // grid is a snapshot: it must be rebuilt after the strip is rebuilt or moved.
    TriangleGrid(const engine::Mesh& mesh, const engine::Matrix4x4& to_world) {
        for (const auto& p : mesh.vertices) world_.push_back(to_world.multiply_point3x4(p));
        if (world_.empty()) return;
        lo_ = hi_ = Vector2(world_[0].x, world_[0].z);
        for (const auto& p : world_) {
            lo_ = Vector2::min(lo_, Vector2(p.x, p.z));
            hi_ = Vector2::max(hi_, Vector2(p.x, p.z));
        }
        const float extent = std::max(hi_.x - lo_.x, hi_.y - lo_.y);
        // The relative part grows with the strip because float rounding does too: an extent of
        // 1000 gives a margin of 0.002.
        margin_ = 1e-3f + extent * 1e-6f;
        lo_ = lo_ - Vector2(margin_, margin_);
        hi_ = hi_ + Vector2(margin_, margin_);
        const std::size_t tris = mesh.triangles.size() / 3;
        // About one triangle per bucket along a strip.
        cell_ =
            std::max(std::max(hi_.x - lo_.x, hi_.y - lo_.y) / 2048.0f,
                     std::sqrt((hi_.x - lo_.x) * (hi_.y - lo_.y) / float(std::max<std::size_t>(tris, 1))));
        // Example: 100 by 100 units with 400 triangles gives sqrt(10000 / 400) = 5 units per
        // bucket, about 21 buckets per axis. The 2048 term above bounds the bucket count per axis
        // for long strips with many triangles, and this floor can only enlarge the buckets
        // further.
        cell_ = std::max(cell_, 1e-3f);
        cols_ = std::max(1, int((hi_.x - lo_.x) / cell_) + 1);
        rows_ = std::max(1, int((hi_.y - lo_.y) / cell_) + 1);
        buckets_.resize(std::size_t(cols_) * std::size_t(rows_));
        for (std::size_t t = 0; t < tris; ++t) {
            const int i[3] = {mesh.triangles[3 * t], mesh.triangles[3 * t + 1], mesh.triangles[3 * t + 2]};
            Vector2 a = xz(i[0]), b = xz(i[1]), c = xz(i[2]);
            const float area = cross(b - a, c - a);
            if (!(std::fabs(area) > 0)) continue;  // seen edge-on: a vertical ray cannot meet it
            // Padding the box by the margin used in inside() keeps a sample just over a bucket
            // border from missing a triangle that inside() would accept.
            Vector2 tlo = Vector2::min(a, Vector2::min(b, c)) - Vector2(margin_, margin_);
            Vector2 thi = Vector2::max(a, Vector2::max(b, c)) + Vector2(margin_, margin_);
            const int c0 = col(tlo.x), c1 = col(thi.x), r0 = row(tlo.y), r1 = row(thi.y);
            for (int r = r0; r <= r1; ++r)
                for (int cc = c0; cc <= c1; ++cc)
                    buckets_[std::size_t(r) * std::size_t(cols_) + std::size_t(cc)].push_back(int(t));
            tri_.push_back({i[0], i[1], i[2]});
            tri_index_.push_back(int(t));
        }
        // Buckets hold mesh triangle numbers; map them to the kept ones.
        std::vector<int> kept(tris, -1);
        // Edge-on triangles were skipped before they reached a bucket, so no number found in a
        // bucket maps to -1.
        for (std::size_t k = 0; k < tri_index_.size(); ++k) kept[std::size_t(tri_index_[k])] = int(k);
        for (auto& bucket : buckets_)
            for (auto& t : bucket) t = kept[std::size_t(t)];
    }

    // Whether a downward ray from `p` may meet a triangle.
    bool may_hit(Vector3 p) const {
        // Rejects most samples cheaply, and keeps the bucket lookup below within the grid's
        // bounds. An empty mesh has no buckets, so it must leave here.
        if (world_.empty() || p.x < lo_.x || p.x > hi_.x || p.z < lo_.y || p.z > hi_.y) return false;
        const Vector2 q(p.x, p.z);
        for (int t : buckets_[std::size_t(row(p.z)) * std::size_t(cols_) + std::size_t(col(p.x))]) {
            const auto& tr = tri_[std::size_t(t)];
            const Vector2 a = xz(tr[0]), b = xz(tr[1]), c = xz(tr[2]);
            if (std::min({world_[std::size_t(tr[0])].y, world_[std::size_t(tr[1])].y,
                          world_[std::size_t(tr[2])].y}) > p.y + margin_)
                continue;  // wholly above the ray's origin
            if (inside(q, a, b, c)) return true;
        }
        return false;
    }

  private:
    static float cross(Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; }
    Vector2 xz(int i) const { return {world_[std::size_t(i)].x, world_[std::size_t(i)].z}; }
    // The clamp covers the far edge, where rounding in the division could give a column one past
    // the last.
    int col(float x) const { return std::clamp(int((x - lo_.x) / cell_), 0, cols_ - 1); }
    int row(float z) const { return std::clamp(int((z - lo_.y) / cell_), 0, rows_ - 1); }
    // Inside or within the margin of an edge.
    bool inside(Vector2 q, Vector2 a, Vector2 b, Vector2 c) const {
        // The sign of the area makes the edge test independent of the triangle's winding. The
        // cross product is the edge length times the distance from the edge, so the limit is
        // scaled by the length: with a margin of 0.001 and an edge of 10, values down to -0.01
        // pass.
        const float area = cross(b - a, c - a);
        const float sign = area > 0 ? 1.0f : -1.0f;
        const Vector2 pts[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const Vector2 e0 = pts[k], e1 = pts[(k + 1) % 3];
            const Vector2 e = e1 - e0;
            const float len = e.magnitude();
            if (sign * cross(e, q - e0) < -margin_ * len) return false;
        }
        return true;
    }

    std::vector<Vector3> world_;
    // Vertex numbers of the triangles kept; after construction the buckets hold positions in this
    // list, not mesh triangle numbers.
    std::vector<std::array<int, 3>> tri_;
    std::vector<int> tri_index_;
    std::vector<std::vector<int>> buckets_;
    // Bounds seen from above, margin included: x is world x and y is world z.
    Vector2 lo_, hi_;
    float margin_ = 1e-3f;
    float cell_ = 1;
    int cols_ = 1, rows_ = 1;
};

}  // namespace

// Index into terrainCells, which is stored column by column: column 3, row 5 at resolution 513 is
// 5 + 3 * 513 = 1544. Positions off the map are clamped to its border, so a neighbour beyond the
// edge yields the edge cell. The result is -1 without terrain data or when the list is too short,
// and callers must test for it.
int RRAttached::cell_index(float column, float row) const {
    if (!terData) return -1;
    const int res = terData->heightmap_resolution();
    const float c = std::clamp(column, 0.0f, float(res - 1));
    const float r = std::clamp(row, 0.0f, float(res - 1));
    // In double: past 2^24 (a 4097-sample heightmap) a float index rounds to the wrong sample.
    const long long k = std::llrint(double(r) + double(c) * double(res));
    return k >= 0 && std::size_t(k) < terrainCells.size() ? int(k) : -1;
}

// The two output lists run in parallel: hit_heights[i] belongs to the cell hit_cells[i]. Both are
// cleared first, so an early return leaves them empty rather than holding the previous pass, and
// progress is still brought to 1.
void RRAttached::probe_cells(const char* pass, std::vector<int>& hit_cells, std::vector<float>& hit_heights) {
    hit_cells.clear();
    hit_heights.clear();
    EditorHost& h = host();
    h.progress(pass, 0);
    auto mesh = path_mesh();
    if (!terData || !pathCollider || !mesh || mesh->triangles.empty()) {
        h.progress(pass, 1);
        return;
    }
    // Built from the strip's present transform, so the lowering must already be applied; otherwise
    // the grid and the collider would disagree.
    const TriangleGrid grid(*mesh, pathMesh->transform().local_to_world());
    const Vector3 size = terData->size();
    const float res = float(terData->heightmap_resolution());
    const Vector3 tp = parentTerrain ? parentTerrain->transform().position() : Vector3::zero();
    const std::size_t count = terrainCells.size();
    engine::RaycastHit hit;
    for (std::size_t k = 0; k < count; ++k) {
        // Reports once per 65536 samples; the start was reported above.
        if ((k & 0xFFFF) == 0 && k) h.progress(pass, float(k) / float(count));
        const TerrainPathCell& c = terrainCells[k];
        // The ray starts at the height stored in the cell record, scaled by the terrain's height,
        // not at one read back from the terrain data.
        const Vector3 p(size.x * c.position.x / res + tp.x, size.y * c.heightAtCell + tp.y,
                        size.z * c.position.y / res + tp.z);
        if (!grid.may_hit(p)) continue;
        if (pathCollider->raycast(engine::Ray{p, Vector3::down()}, hit)) {
            hit_cells.push_back(int(k));
            // World height on the strip as it stands now, lowering included; the caller has to
            // undo that.
            hit_heights.push_back(hit.point.y);
        }
    }
    h.progress(pass, 1);
}

// Works in two stages. First the strip is lowered, rebuilt at one width after another and probed,
// with new heights, texture weights and trees gathered in local copies. Then the strip is raised
// and the copies are written. Detail layers are the exception: they are written while probing, but
// only when cells were hit, so a fit that hits nothing leaves them alone. With no option enabled
// nothing is probed and the result is true.
bool RRAttached::FinalizePath() {
    transform().set_local_scale(Vector3::one());
    if (!terData) {
        engine::log::error("This script must be attached to a terrain object");
        return false;
    }
    // The layer is checked for roads too: painting a layer the terrain lacks would write past its
    // weights.
    if (pathTexture < 0 || pathTexture >= terData->alphamap_layers()) {
        engine::log::error("Invalid texture prototype");
        return false;
    }
    const float W = pathWidth;
    // Probe strips are built at half the smoothing level, in whole numbers: 6 gives 3.
    const int half = pathSmooth / 2;
    const int res = terData->heightmap_resolution();
    const Vector3 size = terData->size();
    const Vector3 tp = parentTerrain ? parentTerrain->transform().position() : Vector3::zero();
    engine::TerrainData::HeightBlock heights = terData->get_heights(0, 0, res, res);
    const int ares = terData->alphamap_resolution();
    engine::TerrainData::AlphaBlock alpha = terData->get_alphamaps(0, 0, ares, ares);
    innerPathVerts.clear();
    totalPathVerts.clear();
    std::vector<TerrainPathCell> depth;

    engine::Transform& moved = pathMesh ? pathMesh->transform() : transform();
    moved.translate(Vector3(0, -kLowering, 0), engine::Space::self);

    std::optional<std::vector<engine::TreeInstance>> new_trees;
    std::vector<int> cells;
    std::vector<float> hits;
    bool probed = false;
    std::size_t total_hits = 0;
    // Leaves pathWidth at the probed width and overwrites cells and hits, so each block below uses
    // its results before the next probe and then puts W back.
    auto probe = [&](const char* pass, float width) {
        pathWidth = width;
        CreatePath(half);
        probe_cells(pass, cells, hits);
        probed = true;
        total_hits += cells.size();
    };

    if (alignTerrainToRoad) {
        // With the default widths the three strips are 3 + 7 = 10, 3 and 3 + 7 + 4 * 2 = 18 wide.
        // The widest is carved to the strip's height, the inner band gets extra smoothing and the
        // narrowest is lowered.
        probe("inner band", W + 7);
        for (int k : cells) innerPathVerts.push_back(terrainCells[std::size_t(k)]);
        probe("strip", W);
        for (int k : cells) depth.push_back(terrainCells[std::size_t(k)]);
        probe("whole band", W + 7 + 4 * terrainWidth);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const TerrainPathCell& c = terrainCells[std::size_t(cells[i])];
            // Back to a normalised height with the lowering undone. With a terrain 600 high at the
            // origin and the strip at 30, the hit is at -120, and -120 / 600 + 150 / 600 = 0.05,
            // which is 30 / 600.
            heights[std::size_t(clamp_index(c.position.y, res))]
                   [std::size_t(clamp_index(c.position.x, res))] =
                       (hits[i] - tp.y) / size.y + kLowering / size.y;
            totalPathVerts.push_back(c);
        }
        pathWidth = W;
    }
    if (enableVegetation) {
        probe("detail", W + detailRemoveWidth);
        const int dres = terData->detail_resolution();
        // Detail cells per heightmap step: 1024 detail cells and 513 samples give 2, so each hit
        // clears a block of 4 by 4 from r0 - 2 to r0 + 1, cut off at the map's edges.
        const int P = res > 1 ? int(float(dres) / float(res - 1)) : 0;
        if (!cells.empty() && dres > 0) {
            // Each layer is read and written once: clearing is the same in any order.
            for (int layer = 0; layer < terData->detail_layers(); ++layer) {
                auto block = terData->get_detail_layer(0, 0, dres, dres, layer);
                if (P > 0)
                    for (int k : cells) {
                        const TerrainPathCell& c = terrainCells[std::size_t(k)];
                        const int r0 = int(c.position.y / float(res) * float(dres));
                        const int c0 = int(c.position.x / float(res) * float(dres));
                        for (int r = std::max(r0 - P, 0); r <= std::min(r0 + P - 1, dres - 1); ++r)
                            for (int cc = std::max(c0 - P, 0); cc <= std::min(c0 + P - 1, dres - 1); ++cc)
                                block[std::size_t(r)][std::size_t(cc)] = 0;
                    }
                terData->set_detail_layer(0, 0, layer, block);
            }
        }
        const auto& trees = terData->trees();
        if (!trees.empty()) {
            const auto mesh = path_mesh();
            const std::vector<Vector3> none;
            const auto& v = mesh ? mesh->vertices : none;
            std::vector<bool> removed(trees.size(), false);
            // pathWidth still holds the detail width here, so the defaults give 3 + 1 + 1 = 5.
            const float reach = pathWidth + treeRemoveWidth;
            for (std::size_t t = 0; t < trees.size(); ++t) {
                const Vector3 world = Vector3::scale(trees[t].position, size) + tp;
                // Measures to the midpoint of each pair of consecutive vertices. The vertices are
                // taken as stored in the mesh, without the transform, so the temporary lowering
                // does not affect the distance.
                for (std::size_t j = 1; j < v.size() && !removed[t]; ++j)
                    if (Vector3::distance(world, (v[j - 1] + v[j]) / 2.0f) < reach) removed[t] = true;
            }
            std::vector<engine::TreeInstance> kept;
            for (std::size_t t = 0; t < trees.size(); ++t)
                if (!removed[t]) kept.push_back(trees[t]);
            // Set once the fit is known to cover the terrain: a fit that hit nothing changes nothing.
            if (kept.size() != trees.size()) new_trees = std::move(kept);
        }
        pathWidth = W;
    }
    if (enableTexturing) {
        probe("texture", W + TexturesWidth);
        for (int k : cells) {
            const TerrainPathCell& c = terrainCells[std::size_t(k)];
            // The clamp matters because of the rounding: with 1025 samples and 512 texels, row
            // 1024 gives 511.5005, which rounds to 512, one past the end.
            const int r = std::clamp(nearest(c.position.y / float(res) * float(ares)), 0, ares - 1);
            const int col = std::clamp(nearest(c.position.x / float(res) * float(ares)), 0, ares - 1);
            auto& weights = alpha[std::size_t(r)][std::size_t(col)];
            for (auto& w : weights)
                if (w > 0) w = 0;
            weights[std::size_t(pathTexture)] = 1;
        }
        pathWidth = W;
    }
    pathWidth = W;
    // Raised before the return below, so that a fit that hits nothing does not leave the strip
    // underground.
    moved.translate(Vector3(0, kLowering, 0), engine::Space::self);

    // The flag tells a probe that found nothing from a call in which no option asked for one.
    if (probed && total_hits == 0) {
        engine::log::error(game_object().describe(),
                           ": the path covers no terrain sample; nothing was fitted");
        return false;
    }
    if (new_trees) terData->set_trees(std::move(*new_trees));

    if (alignTerrainToRoad) {
        // AreaSmooth leaves its marks set and skips marked cells, so they have to be dropped
        // before the next pass.
        auto clear = [this] {
            for (const auto& c : totalPathVerts)
                if (int k = cell_index(c.position.x, c.position.y); k >= 0)
                    terrainCells[std::size_t(k)].isAdded = false;
        };
        // Must equal the sum of the smooth calls below: 2 + 2 + 1 + 3 + 2 = 10, plus 3 for a path
        // wider than 10.
        const int passes = W > 10 ? 13 : 10;
        int done = 0;
        auto smooth = [&](const std::vector<TerrainPathCell>& list, bool exclusion, int times) {
            for (int i = 0; i < times; ++i) {
                host().progress("smoothing", float(done++) / float(passes));
                AreaSmooth(list, 1, exclusion);
                clear();
            }
        };
        // Written first because AreaSmooth reads its heights from the terrain data, not from this
        // block.
        terData->set_heights(0, 0, heights);
        smooth(innerPathVerts, false, 2);
        smooth(totalPathVerts, true, 2);
        smooth(innerPathVerts, false, 1);
        // Read again so that writing the block back keeps the smoothing done so far.
        heights = terData->get_heights(0, 0, res, res);
        // In normalised height: the default depth of 2 on a narrow path gives 0.002, or 1.2 units
        // on a terrain 600 high. A width of exactly 10 takes the larger factor but not the extra
        // smoothing.
        const float lower = terrainDepth * (W < 10 ? 0.001f : 0.002f);
        for (const auto& c : depth)
            heights[std::size_t(clamp_index(c.position.y, res))]
                   [std::size_t(clamp_index(c.position.x, res))] -= lower;
        terData->set_heights(0, 0, heights);
        smooth(innerPathVerts, false, 3);
        smooth(totalPathVerts, true, 2);
        if (W > 10) smooth(innerPathVerts, false, 3);
        host().progress("smoothing", 1);
        CreatePath(pathSmooth);
    }
    terData->set_alphamaps(0, 0, alpha);
    return true;
}

// One pass of a 3 by 3 average over the listed cells. With exclusion the inner band is marked
// first and so left alone, while the pass spreads to the cells up to two away from each listed
// one. The marks also keep a cell from being averaged twice in a call, so the caller must clear
// them beforehand. The strip is rebuilt at the end with the current pathWidth.
void RRAttached::AreaSmooth(const std::vector<TerrainPathCell>& terrainList, float blendAmount,
                            bool exclusion) {
    if (!terData) return;
    const int res = terData->heightmap_resolution();
    engine::TerrainData::HeightBlock work = terData->get_heights(0, 0, res, res);
    auto at = [&](const TerrainPathCell& c) -> float& {
        return work[std::size_t(clamp_index(c.position.y, res))][std::size_t(clamp_index(c.position.x, res))];
    };
    // The stored height to blend with, or 0 outside the stored array; at a blend amount of 1 it
    // has no weight.
    auto snapshot = [&](const TerrainPathCell& c) {
        const auto r = std::size_t(clamp_index(c.position.y, res)),
                   col = std::size_t(clamp_index(c.position.x, res));
        return r < terrainHeights.size() && col < terrainHeights[r].size() ? terrainHeights[r][col] : 0.0f;
    };
    if (exclusion)
        for (const auto& c : innerPathVerts)
            if (int k = cell_index(c.position.x, c.position.y); k >= 0)
                terrainCells[std::size_t(k)].isAdded = true;
    std::vector<int> list;
    for (const auto& c : terrainList) {
        const float cx = c.position.x, cy = c.position.y;
        list.clear();
        auto take = [&](int k) {
            if (k < 0 || terrainCells[std::size_t(k)].isAdded) return;
            terrainCells[std::size_t(k)].isAdded = true;
            list.push_back(k);
        };
        if (exclusion) {
            for (int dx = 2; dx >= -2; --dx)
                for (int dy = 2; dy >= -2; --dy) take(cell_index(cx + float(dx), cy + float(dy)));
        } else {
            take(cell_index(cx, cy));
        }
        for (int k : list) {
            const TerrainPathCell& q = terrainCells[std::size_t(k)];
            float sum = 0;
            for (int dx = 1; dx >= -1; --dx)
                for (int dy = 1; dy >= -1; --dy) {
                    // Clamping repeats border cells, so dividing by 9 holds at the edges too: at
                    // corner (0, 0) the corner counts 4 times, its two side neighbours twice each
                    // and the diagonal one once.
                    const int n = cell_index(q.position.x + float(dx), q.position.y + float(dy));
                    if (n >= 0) sum += at(terrainCells[std::size_t(n)]);
                }
            // Written in place, so cells averaged later in the pass already see this value and the
            // result depends on the order of the list.
            at(q) = sum / 9.0f * blendAmount + (1 - blendAmount) * snapshot(q);
        }
    }
    terData->set_heights(0, 0, work);
    CreatePath(pathSmooth);
}

}  // namespace KORVA
