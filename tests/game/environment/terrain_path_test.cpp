// The terrain path tool: the strip mesh from two nodes, even spacing on a straight line, the
// spline against a textbook natural cubic spline, the insert rules, ring closure, end colours, v
// coordinates, no non-finite vertex from degenerate input, and the terrain fitting (widths about
// 10, invalid layers, nothing covered, the heightmap's edges).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/environment/terrain_path.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::Vector2;
using engine::Vector3;

// Counts the progress steps short of the end by pass name, and the handle lines.
class RecordingHost final : public EditorHost {
  public:
    std::map<std::string, int> passes;
    int lines = 0;
    void log(std::string_view) override {}
    void draw_line(Vector3, Vector3, engine::Color) override { ++lines; }
    void progress(std::string_view pass, float fraction) override {
        // operator[] creates a missing entry at zero, so a pass that never reported reads as 0
        // rather than failing.
        if (fraction < 1) ++passes[std::string(pass)];
    }
};

// Fixture for a path on a flat terrain: start() builds the world, the terrain data and the path,
// and the tests then add nodes and read the mesh or the terrain data. path_ points into the world,
// so after world_.reset() it must not be used until start() has run again.
class PathTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;
    RecordingHost host_;
    std::shared_ptr<engine::TerrainData> data_;
    RRAttached* path_ = nullptr;

    // A flat terrain at normalised height `h`, size 64 x 20 x 64, two texture layers and one
    // detail layer full of grass.
    void start(int res = 65, float h = 0.5f, int detail_res = 64) {
        engine::WorldOptions options;
        options.content_root = HELI_CONTENT_DIR;
        make_world(options);
        data_ = std::make_shared<engine::TerrainData>();
        data_->set_heightmap_resolution(res);
        data_->set_size({64, 20, 64});
        data_->set_heights(
            0, 0,
            engine::TerrainData::HeightBlock(std::size_t(res), std::vector<float>(std::size_t(res), h)));
        // The paint map is 32 x 32 with layers 0 and 1, so 2 is the first invalid layer number for
        // the tests that need one.
        data_->set_alphamap_layout(32, 2);
        data_->set_detail_layout(detail_res, 1);
        if (detail_res > 0)
            data_->set_detail_layer(
                0, 0, 0,
                engine::TerrainData::DetailBlock(std::size_t(detail_res),
                                                 std::vector<int>(std::size_t(detail_res), 5)));
        engine::GameObject& terrain = world().create_object("Terrain");
        terrain.add_component<engine::Terrain>().set_data(data_);
        path_ = terrain.add_component<RR>().NewPath();
        ASSERT_NE(path_, nullptr);
        path_->set_host(&host_);
        // Cells are stored column by column: with 65 samples a side, column 8, row 32 sits at 8 *
        // 65 + 32 = 552. The position holds (column, row), whereas get_height takes the row first.
        path_->terrainCells.resize(std::size_t(res) * std::size_t(res));
        for (int c = 0; c < res; ++c)
            for (int r = 0; r < res; ++r)
                path_->terrainCells[std::size_t(c * res + r)] = {data_->get_height(r, c),
                                                                 Vector2(float(c), float(r)), false};
    }
    // The height comes from the sample at the truncated indices, so both must lie on the
    // heightmap. A node off the terrain has to be built by hand instead.
    TerrainPathCell cell(float col, float row) const {
        return {data_->get_height(int(row), int(col)), Vector2(col, row), false};
    }
    const engine::Mesh& mesh() const { return *path_->path_mesh(); }
    // World position of a node. Columns and rows are divided by the resolution, not by the
    // resolution less one: with 65 samples column 8 lies at 8 / 65 * 64 = 7.88, and the last
    // column, 64, at 63.02 rather than at the terrain's edge. The height 0.5 becomes 0.5 * 20 =
    // 10.
    Vector3 node_at(float col, float row) const {
        const float res = float(data_->heightmap_resolution());
        return {col / res * 64, data_->get_height(int(row), int(col)) * 20, row / res * 64};
    }
    static bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

// --- the strip ---------------------------------------------------------------------------------

TEST_F(PathTest, TwoNodesAtDefaultsGiveSevenQuadsWithSidesAtPathWidth) {
    start();
    EXPECT_FALSE(log_.contains("must be attached"));
    path_->CreatePathNode(cell(8, 32));
    path_->CreatePathNode(cell(40, 32));
    const auto& m = mesh();
    // One segment is cut into seven steps. Each step is a quad with four vertices of its own and
    // two triangles, which gives 7 * 4 = 28 vertices and 7 * 6 = 42 indices.
    ASSERT_EQ(m.vertices.size(), 28u);
    EXPECT_EQ(m.triangles.size(), 42u);
    const Vector3 a = node_at(8, 32), b = node_at(40, 32);
    // Heading along +x: vertex 0 (and each even one) on the -z side, 1 on the +z side.
    EXPECT_TRUE(Vector3::approximately(m.vertices[0], a + Vector3(0, 0, -3), 1e-4f)) << m.vertices[0].x;
    EXPECT_TRUE(Vector3::approximately(m.vertices[1], a + Vector3(0, 0, 3), 1e-4f));
    EXPECT_TRUE(Vector3::approximately(m.vertices[26], b + Vector3(0, 0, -3), 1e-4f));
    EXPECT_TRUE(Vector3::approximately(m.vertices[27], b + Vector3(0, 0, 3), 1e-4f));
    EXPECT_EQ(path_->pathCells.size(), 7u);
    EXPECT_EQ(m.name, "Generated Path Mesh");
    // The collider carries the strip, and the first build gives the path material.
    EXPECT_EQ(path_->pathCollider->mesh(), path_->path_mesh());
    auto* renderer = path_->pathMesh->get_component<engine::MeshRenderer>();
    ASSERT_NE(renderer->shared_material(), nullptr);
    EXPECT_TRUE(path_->costil);
    EXPECT_EQ(m.check(), "");
}

TEST_F(PathTest, EvenlySpacedCollinearNodesGiveEvenlySpacedPoints) {
    start();
    for (float c : {4.0f, 12.0f, 20.0f, 28.0f, 36.0f}) path_->CreatePathNode(cell(c, 20));
    const auto& cells = path_->pathCells;
    ASSERT_EQ(cells.size(), 28u);
    // pathCells are in heightmap columns and rows, not world units. Nodes 8 columns apart with
    // seven steps each give 8 / 7 per step. A cell marks the end of its step, so the first lies at
    // 4 + 8 / 7 = 5.14 and the last, number 28, at 4 + 32 = 36, on the final node.
    const float step = 8.0f / 7.0f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(cells[i].position.x, 4 + step * float(i + 1), 1e-3f) << i;
        EXPECT_NEAR(cells[i].position.y, 20, 1e-3f) << i;
    }
}

// The textbook natural cubic spline through x[0..n] at unit spacing: second derivatives M from
// M[i-1] + 4 M[i] + M[i+1] = 6 (x[i+1] - 2 x[i] + x[i-1]), M[0] = M[n] = 0, solved densely.
double textbook(const std::vector<double>& x, int segment, double t) {
    const int n = int(x.size()) - 1;
    std::vector<double> M(std::size_t(n) + 1, 0.0);
    // With a single segment there is no interior knot to solve for. M stays zero and the result is
    // the straight line between the two values.
    if (n > 1) {
        const int k = n - 1;
        std::vector<std::vector<double>> A(std::size_t(k), std::vector<double>(std::size_t(k) + 1, 0.0));
        // Row i stands for interior knot i + 1, with the right-hand side in column k. For x = {1,
        // 3, 2, 6} the rows are 4, 1 | -18 and 1, 4 | 30, which solve to M[1] = -6.8 and M[2] =
        // 9.2.
        for (int i = 0; i < k; ++i) {
            A[std::size_t(i)][std::size_t(i)] = 4;
            if (i > 0) A[std::size_t(i)][std::size_t(i - 1)] = 1;
            if (i + 1 < k) A[std::size_t(i)][std::size_t(i + 1)] = 1;
            A[std::size_t(i)][std::size_t(k)] =
                6 * (x[std::size_t(i + 2)] - 2 * x[std::size_t(i + 1)] + x[std::size_t(i)]);
        }
        // Forward elimination without row swaps. The diagonal begins at 4 and loses at most 1 / 3
        // on the way, so no pivot comes near zero.
        for (int p = 0; p < k; ++p)
            for (int r = p + 1; r < k; ++r) {
                const double f = A[std::size_t(r)][std::size_t(p)] / A[std::size_t(p)][std::size_t(p)];
                for (int c = p; c <= k; ++c)
                    A[std::size_t(r)][std::size_t(c)] -= f * A[std::size_t(p)][std::size_t(c)];
            }
        // Back substitution from the last row up. Unknown r is stored in M[r + 1], so both end
        // values keep the zero that makes the spline natural.
        for (int r = k - 1; r >= 0; --r) {
            double s = A[std::size_t(r)][std::size_t(k)];
            for (int c = r + 1; c < k; ++c) s -= A[std::size_t(r)][std::size_t(c)] * M[std::size_t(c + 1)];
            M[std::size_t(r + 1)] = s / A[std::size_t(r)][std::size_t(r)];
        }
    }
    const auto i = std::size_t(segment);
    // The cubic terms vanish at t = 0 and t = 1, so the curve passes exactly through x[i] and x[i
    // + 1] whatever M holds.
    const double a = 1 - t;
    return a * x[i] + t * x[i + 1] + ((a * a * a - a) * M[i] + (t * t * t - t) * M[i + 1]) / 6;
}

TEST_F(PathTest, NaturalCubicMatchesTheTextbookWhereTheFactorsAgree) {
    start();
    struct Case {
        std::vector<double> x;
        float sturns;
        bool agree;
    };
    // One segment never uses sturns; with sturns = 1 the elimination is the textbook one.
    const Case cases[] = {
        {{0, 5}, 3, true},
        {{0, 2, -1, 4, 4, 7}, 1, true},
        {{1, 3, 2, 6}, 1, true},
        {{0, 2, -1, 4, 4, 7}, 2, false},
    };
    for (const auto& c : cases) {
        path_->sturns = c.sturns;
        std::vector<float> xf(c.x.begin(), c.x.end());
        const int n = int(c.x.size()) - 1;
        // The result has one entry more than there are segments. Only the first n are compared
        // with the textbook.
        const auto cubics = path_->calcNaturalCubic(n, xf);
        ASSERT_EQ(cubics.size(), std::size_t(n) + 1);
        double worst = 0;
        for (int s = 0; s < n; ++s)
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
                worst =
                    std::max(worst, std::fabs(cubics[std::size_t(s)].eval(float(t)) - textbook(c.x, s, t)));
        // The last row reuses the values of the second with sturns = 2 and must differ by more
        // than 0.01, which proves that sturns really takes part in the elimination.
        if (c.agree)
            EXPECT_LT(worst, 1e-4) << "sturns " << c.sturns << ", " << n << " segments";
        else
            EXPECT_GT(worst, 1e-2) << "sturns " << c.sturns;
    }
}

TEST_F(PathTest, AddpointInsertsNextToTheNearestNode) {
    start();
    struct Case {
        const char* what;
        float col;
        std::size_t at;
    };
    // Nodes at columns 8, 16, 24, 32 and 40 on row 32.
    const Case cases[] = {
        {"next to node 0", 9, 1},
        {"before node 0's side", 6, 1},
        {"next to the last node", 39, 4},
        {"past the last node", 44, 4},
        {"inner node, second nearest after it", 25, 3},
        {"inner node, second nearest before it", 23, 2},
    };
    for (const auto& c : cases) {
        path_->nodeObjects.clear();
        for (float col : {8.0f, 16.0f, 24.0f, 32.0f, 40.0f}) path_->CreatePathNode(cell(col, 32));
        path_->Addpoint(cell(c.col, 32));
        ASSERT_EQ(path_->nodeObjects.size(), 6u);
        EXPECT_NEAR(path_->nodeObjects[c.at].position.x, node_at(c.col, 32).x, 1e-4f) << c.what;
    }
    // An empty list takes the node as its first; one node takes the new one after it.
    path_->nodeObjects.clear();
    path_->Addpoint(cell(10, 10));
    ASSERT_EQ(path_->nodeObjects.size(), 1u);
    // Column 5 lies before column 10 but still goes second: with one node there is no second
    // nearest to choose a side by.
    path_->Addpoint(cell(5, 10));
    ASSERT_EQ(path_->nodeObjects.size(), 2u);
    EXPECT_NEAR(path_->nodeObjects[1].position.x, node_at(5, 10).x, 1e-4f);
    // Deletepoint removes the nearest node; on an empty list it does nothing. A single node leaves
    // no strip, drawn or solid.
    path_->Deletepoint(node_at(10, 10));
    ASSERT_EQ(path_->nodeObjects.size(), 1u);
    ASSERT_NE(path_->pathCollider, nullptr);
    EXPECT_TRUE(path_->pathCollider->mesh()->vertices.empty());
    // The first call removes the remaining node at column 5 although the point is not on it, since
    // there is no distance limit. The second call meets the empty list.
    path_->Deletepoint(node_at(0, 0));
    path_->Deletepoint(node_at(0, 0));
    EXPECT_TRUE(path_->nodeObjects.empty());
}

TEST_F(PathTest, RingClosesOnItselfWithTheAveragedEndDerivative) {
    start();
    path_->ring = true;
    for (auto [c, r] :
         {std::pair{10.0f, 10.0f}, {50.0f, 12.0f}, {52.0f, 50.0f}, {12.0f, 48.0f}, {12.0f, 12.0f}})
        path_->CreatePathNode(cell(c, r));
    const auto& n = path_->nodeObjects;
    // The fifth node was given at (12, 12) and the first at (10, 10). With ring set, the last node
    // is moved onto the first.
    EXPECT_TRUE(Vector3::approximately(n.front().position, n.back().position));
    const auto& v = mesh().vertices;
    const std::size_t V = v.size();
    // Exact equality is wanted here: any difference between the last pair of vertices and the
    // first would leave a gap in the ring.
    EXPECT_EQ(v[V - 2], v[0]);
    EXPECT_EQ(v[V - 1], v[1]);
    std::vector<float> xs;
    for (const auto& node : n) xs.push_back(node.position.x);
    const auto X = path_->calcNaturalCubic(int(xs.size()) - 1, xs);
    // Five nodes make four segments, 0 to 3, and the array has one entry more, so the last real
    // segment is at size - 2.
    const Cubic& last = X[xs.size() - 2];
    // A segment's slope is b + 2ct + 3dt^2, which is b at its start and b + 2c + 3d at its end.
    // Equal values mean the ring has no kink where it closes.
    EXPECT_NEAR(X[0].b, last.b + 2 * last.c + 3 * last.d, 1e-3f);
}

TEST_F(PathTest, ASingleQuadIsRedAtItsStartAndBlackAtItsEnd) {
    start();
    // Zero smoothing leaves one step per segment, so two nodes give a single quad whose first and
    // second vertex pairs are the two ends of the path.
    path_->pathSmooth = 0;
    path_->CreatePathNode(cell(8, 32));
    path_->CreatePathNode(cell(20, 32));
    const auto& colors = mesh().colors;
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[0], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(colors[1], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(colors[2], engine::Color(0, 0, 0, 1));
    EXPECT_EQ(colors[3], engine::Color(0, 0, 0, 1));
}

TEST_F(PathTest, VCoordinatesCarryTheAccumulatedLength) {
    start();
    path_->UV = 2;
    for (auto [c, r] : {std::pair{8.0f, 8.0f}, {30.0f, 20.0f}, {50.0f, 12.0f}})
        path_->CreatePathNode(cell(c, r));
    const auto& m = mesh();
    // Running length in texture units. Each world unit along the centre line adds 0.2 * UV, so
    // with UV = 2 a step one unit long advances v by 0.4.
    float L = 0;
    for (std::size_t b = 0; b + 3 < m.vertices.size(); b += 4) {
        EXPECT_NEAR(m.uv[b].y, L, 1e-4f);
        // The midpoint of each edge lies on the centre line, so the distance is taken there and
        // not along a side, which would be longer or shorter in a bend.
        const Vector3 from = (m.vertices[b] + m.vertices[b + 1]) / 2.0f,
                      to = (m.vertices[b + 2] + m.vertices[b + 3]) / 2.0f;
        L += 0.2f * 2 * Vector3::distance(from, to);
        EXPECT_NEAR(m.uv[b + 2].y, L, 1e-3f);
        EXPECT_EQ(m.uv[b + 2].y, m.uv[b + 3].y);
        EXPECT_EQ(m.uv[b].x, 0);
        EXPECT_EQ(m.uv[b + 1].x, 1);
        // Quads do not share vertices, so the edge between two of them exists twice and both
        // copies must carry the same v, or the texture would jump. The last quad has no successor
        // to compare.
        if (b + 5 < m.uv.size()) {
            EXPECT_EQ(m.uv[b + 4].y, m.uv[b + 2].y);
        }
    }
}

TEST_F(PathTest, DegenerateInputNeverGivesANonFiniteVertex) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> nodes;
        int smooth;
        float uv;
        bool slopes;
        bool add;  // through Addpoint, starting from an empty list
    };
    const Case cases[] = {
        {"duplicate consecutive nodes", {{8, 8}, {8, 8}, {30, 20}}, 6, 1, false, false},
        {"duplicate first and only nodes", {{8, 8}, {8, 8}}, 6, 1, false, false},
        {"zero texture advance", {{8, 8}, {30, 20}, {50, 12}}, 6, 0, false, false},
        {"banking with one step per segment", {{8, 8}, {30, 20}, {50, 12}}, 0, 1, true, false},
        {"banking with duplicates", {{8, 8}, {8, 8}, {30, 20}}, 6, 1, true, false},
        {"Addpoint on an empty list", {{8, 8}, {30, 20}}, 6, 1, false, true},
    };
    for (const auto& c : cases) {
        start();
        path_->pathSmooth = c.smooth;
        path_->UV = c.uv;
        path_->roadSlopes = c.slopes;
        path_->transform().set_local_euler_angles({0, 0, 10});
        for (auto [col, row] : c.nodes) {
            if (c.add)
                path_->Addpoint(cell(col, row));
            else
                path_->CreatePathNode(cell(col, row));
        }
        const auto& m = mesh();
        // A segment of zero length still gets its full share of quads: three nodes with two of
        // them equal give 7 * 2 = 14 quads and 56 vertices. The strip is kept whole and must hold
        // finite values, not shortened.
        const std::size_t quads = std::size_t(c.smooth + 1) * (c.nodes.size() - 1);
        ASSERT_EQ(m.vertices.size(), 4 * quads) << c.what;
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            EXPECT_TRUE(finite(m.vertices[i])) << c.what << " vertex " << i;
            EXPECT_TRUE(finite(m.normals[i])) << c.what << " normal " << i;
            const auto& t = m.tangents[i];
            EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z) && std::isfinite(t.w))
                << c.what << " tangent " << i;
            EXPECT_TRUE(std::isfinite(m.uv[i].y)) << c.what;
        }
        // Each row builds its own world, so this one goes before the next start().
        world_.reset();
    }
}

TEST_F(PathTest, ASharedMeshOnTheHolderIsLeftAlone) {
    start();
    auto shared = engine::Mesh::quad();
    // A copy, not a reference, so that a change to the shared mesh would show in the comparison
    // below.
    const auto before = shared->vertices;
    path_->pathMesh->get_component<engine::MeshFilter>()->set_shared_mesh(shared);
    path_->CreatePathNode(cell(8, 32));
    path_->CreatePathNode(cell(40, 32));
    EXPECT_EQ(shared->vertices, before);
    EXPECT_NE(path_->path_mesh(), shared);
}

TEST_F(PathTest, HandlesAreThreeLinesPerHandleVertex) {
    start();
    path_->CreatePathNode(cell(8, 32));
    path_->CreatePathNode(cell(40, 32));
    path_->DrawHandles();
    EXPECT_EQ(host_.lines, 0);
    path_->showHandles = true;
    path_->DrawHandles();
    // A two-node strip has 28 vertices, so 84 lines. The call before showHandles was set added
    // none, so the whole count comes from the second one.
    EXPECT_EQ(host_.lines, 3 * 28);
}

TEST_F(PathTest, PlayTimeChecksWantATerrain) {
    content_.scene("bare", R"({"objects": [{"name": "NotTerrain", "components": [{"type": "RR"}]},
        {"name": "Path", "components": [{"type": "RRAttached", "parentTerrain": "NotTerrain"}]}]})");
    make_world();
    ASSERT_TRUE(world().load_scene_now("bare"));
    EXPECT_EQ(log_.count("This script must be attached to a terrain object"), 1u) << log_.text();
    step();
    // The count is cumulative: one line came with the load and the step adds a second.
    EXPECT_EQ(log_.count("This script must be attached to a terrain object"), 2u) << log_.text();
}

// --- fitting the terrain -----------------------------------------------------------------------

class FitTest : public PathTest {
  protected:
    // A straight strip along row 32 from column 8 to 56, at the terrain's own height.
    void lay(float width) {
        // The width is set before the nodes because adding nodes already builds the strip. The
        // nodes take the terrain's own height, so any lowering measured later comes from the
        // fitting.
        path_->pathWidth = width;
        path_->CreatePathNode(cell(8, 32));
        path_->CreatePathNode(cell(56, 32));
    }
    float height(int row, int col) const { return data_->get_height(row, col); }
};

TEST_F(FitTest, WidthsAboutTenChooseTheDepthAndTheExtraPasses) {
    struct Result {
        float lowered;
        int passes;
    };
    auto run = [&](float width) {
        start();
        lay(width);
        path_->alignTerrainToRoad = true;
        EXPECT_TRUE(path_->FinalizePath()) << log_.text();
        EXPECT_FLOAT_EQ(path_->pathWidth, width);
        // Row 32, column 32 is in the middle of the strip, and the flat terrain began at 0.5, so
        // the difference is the depth carved there.
        Result r{0.5f - height(32, 32), host_.passes["smoothing"]};
        world_.reset();
        // The host outlives each world, so without this the pass counts of one width would add to
        // those of the next.
        host_.passes.clear();
        return r;
    };
    // The two thresholds fall on different sides of 10: the depth doubles from exactly 10 upwards,
    // while the three extra smoothing passes need more than 10.
    const Result below = run(9.99f), at = run(10), above = run(10.01f);
    EXPECT_EQ(below.passes, 10);
    EXPECT_EQ(at.passes, 10);
    EXPECT_EQ(above.passes, 13);
    // The same samples either side of 10: the smoothing is linear, so the lowering doubles.
    ASSERT_GT(below.lowered, 0);
    EXPECT_NEAR(at.lowered / below.lowered, 2.0f, 1e-2f);
    EXPECT_NE(above.lowered, at.lowered);
    // The default depth of 2 at 0.002 of the height range, smoothed into the band.
    EXPECT_LT(at.lowered, 2 * 0.002f + 1e-5f);
}

TEST_F(FitTest, FittingCarvesClearsAndPaints) {
    start(65, 0.5f, 64);
    lay(3);
    // A bump beside the strip is carved back to the strip's height; a bump far away stays.
    auto block = data_->get_heights(0, 0, 65, 65);
    // Row 34 is 2 / 65 * 64 = 1.97 units from the centre line, within the width of 3, and row 5 is
    // 26.6 units away. The bumps are added after the strip was laid at 0.5, so the strip's own
    // height does not follow them.
    block[34][30] = 0.8f;
    block[5][5] = 0.8f;
    data_->set_heights(0, 0, block);
    // Tree positions are fractions of the terrain size. The first tree is at z = 32 / 65 * 64 =
    // 31.5, on the centre line, and is removed; the second is at z = 6.4 and survives.
    data_->set_trees({{{0.5f, 0.5f, 32.0f / 65}, 0, 1, 1}, {{0.5f, 0.5f, 0.1f}, 0, 1, 1}});
    path_->alignTerrainToRoad = path_->enableVegetation = path_->enableTexturing = true;
    path_->pathTexture = 1;
    ASSERT_TRUE(path_->FinalizePath()) << log_.text();
    EXPECT_LT(height(34, 30), 0.51f);
    EXPECT_FLOAT_EQ(height(5, 5), 0.8f);
    EXPECT_EQ(data_->trees().size(), 1u);
    // Detail cells are one unit wide here, so cell 31 covers 31 to 32 and holds the centre line.
    // Paint cells are two units wide, and cell 16 covers 32 to 34, also within the strip.
    EXPECT_EQ(data_->get_detail(31, 31, 0), 0);
    EXPECT_EQ(data_->get_detail(2, 2, 0), 5);
    EXPECT_EQ(data_->get_alphamap(16, 16, 1), 1);
    EXPECT_EQ(data_->get_alphamap(16, 16, 0), 0);
    EXPECT_EQ(data_->get_alphamap(2, 2, 0), 1);
    EXPECT_FALSE(path_->innerPathVerts.empty());
    // The total also takes in samples around the strip, beyond the inner ones, so it must be the
    // larger of the two.
    EXPECT_GT(path_->totalPathVerts.size(), path_->innerPathVerts.size());
}

TEST_F(FitTest, NothingChangesWhenTheLayerIsInvalidOrNothingIsCovered) {
    struct Case {
        const char* what;
        bool isRoad;
        int layer;
        bool off_terrain;
        const char* line;
        bool no_cells = false;
    };
    const Case cases[] = {
        {"layer past the last, not a road", false, 2, false, "Invalid texture prototype"},
        {"layer past the last, a road", true, 2, false, "Invalid texture prototype"},
        {"negative layer", true, -1, false, "Invalid texture prototype"},
        {"strip beside the terrain", true, 0, true, "covers no terrain sample"},
        // Trees are tested against the strip itself, not the probes: still none may go.
        {"no cells to probe, a tree on the strip", true, 0, false, "covers no terrain sample", true},
    };
    for (const auto& c : cases) {
        start(33);
        // The tree stands at column 16, row 16, right on the strip laid from column 4 to 28. It
        // would be the first thing lost if the trees were cleared before the checks.
        data_->set_trees({engine::TreeInstance{Vector3(16.0f / 33, 0.5f, 16.0f / 33)}});
        if (c.no_cells) path_->terrainCells.clear();
        path_->pathWidth = 2;
        if (c.off_terrain) {
            // Row 90 of 33 lies at 90 / 33 * 64 = 174.5, far past the terrain's 64 units. cell()
            // cannot make these nodes, because it would read a height outside the heightmap.
            path_->CreatePathNode({0.5f, Vector2(60, 90), false});
            path_->CreatePathNode({0.5f, Vector2(80, 90), false});
        } else {
            path_->CreatePathNode(cell(4, 16));
            path_->CreatePathNode(cell(28, 16));
        }
        path_->isRoad = c.isRoad;
        path_->pathTexture = c.layer;
        path_->alignTerrainToRoad = path_->enableTexturing = path_->enableVegetation = true;
        // Copies taken once the strip exists and before the fitting, with all three kinds of
        // change switched on. Comparing heights, paint and trees shows that a refused path leaves
        // no partial result behind.
        const auto heights = data_->heights();
        const auto alpha = data_->get_alphamaps(0, 0, 32, 32);
        log_.clear();
        EXPECT_FALSE(path_->FinalizePath()) << c.what;
        EXPECT_TRUE(log_.contains(c.line)) << c.what << "\n" << log_.text();
        EXPECT_EQ(data_->heights(), heights) << c.what;
        EXPECT_EQ(data_->get_alphamaps(0, 0, 32, 32), alpha) << c.what;
        EXPECT_EQ(data_->trees().size(), 1u) << c.what;
        world_.reset();
    }
}

TEST_F(FitTest, NeighbourhoodsAtTheHeightmapEdgesAreClamped) {
    start(33, 0.3f, 64);  // P = 64 / 32 = 2
    path_->pathWidth = 2;
    // The strip starts in one corner and ends in the opposite one, so samples next to it would
    // have row or column numbers below 0 or above 32 if they were not clamped.
    path_->CreatePathNode(cell(0, 0));
    path_->CreatePathNode(cell(32, 1));
    path_->CreatePathNode(cell(32, 32));
    path_->alignTerrainToRoad = path_->enableVegetation = path_->enableTexturing = true;
    ASSERT_TRUE(path_->FinalizePath()) << log_.text();
    // A NaN height fails here too, since both comparisons are false for it.
    for (float h : data_->heights()) ASSERT_TRUE(h >= 0 && h <= 1);
    EXPECT_EQ(data_->get_detail(0, 0, 0), 0);
    EXPECT_EQ(data_->get_detail(63, 63, 0), 0);
    EXPECT_EQ(data_->get_alphamap(0, 0, 0), 1);
}

}  // namespace
