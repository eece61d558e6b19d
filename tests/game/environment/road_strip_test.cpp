// The road-strip tool: the two-point strip exactly, a closed ring's mitres, draping onto the ground
// (a slope, a roof above, nothing at all, triggers and the road's own collider ignored), the
// degenerate inputs that must never give NaN, and the shared mesh left alone; then the job command.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/environment/editor_host.h"
#include "game/environment/level_tools.h"
#include "game/environment/road_strip.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::Vector2;
using engine::Vector3;

// Keeps logged messages so a test can count them. Drawing and progress calls are accepted and
// dropped, because no test here looks at them.
class RecordingHost final : public EditorHost {
  public:
    std::vector<std::string> lines;
    // The view is copied into a string, so the text stays readable after the caller's buffer is
    // gone.
    void log(std::string_view line) override { lines.emplace_back(line); }
    void draw_line(Vector3, Vector3, engine::Color) override {}
    void progress(std::string_view, float) override {}
};

// Every test starts in a new world. The helpers build ground and roads in it and read back the
// generated mesh in world coordinates.
class RoadTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
    }
    // A solid slab whose top is at `top`.
    void floor(float top, bool trigger = false) {
        // The box is scaled to 1 m thick and centred half a metre below its top, so floor(8.5f)
        // sits at y = 8 and fills 7.5 to 8.5.
        auto& o = engine::create_object("Floor");
        o.transform().set_position({0, top - 0.5f, 0});
        o.transform().set_local_scale({1000, 1, 1000});
        o.add_component<engine::BoxCollider>().set_is_trigger(trigger);
    }
    // Refresh is left to the caller, so a test can first change fields such as roadWidth,
    // groundOffset or connectEnds.
    Road& road(std::vector<Vector3> points) {
        auto& o = engine::create_object("Road");
        Road& r = o.add_component<Road>();
        r.points = std::move(points);
        r.set_editor_host(&host_);
        return r;
    }
    // Neither pointer is checked, so call this only once the object has a filter with a mesh,
    // normally after Refresh. Each Refresh installs another mesh, so a reference taken earlier
    // must not be used after it.
    static const engine::Mesh& mesh(Road& r) {
        return *r.game_object().get_component<engine::MeshFilter>()->shared_mesh();
    }
    // Adding the position alone is enough because the road object is neither rotated nor scaled;
    // the two-point test checks that its scale stays one.
    static Vector3 world_vertex(Road& r, std::size_t i) {
        return mesh(r).vertices[i] + r.transform().position();
    }
    // One NaN or infinity in any position, uv or normal fails the test, whichever vertex carries
    // it.
    static void expect_finite(const engine::Mesh& m) {
        for (const Vector3& v : m.vertices)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        for (const Vector2& t : m.uv) EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
        for (const Vector3& n : m.normals)
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }

    // All roads of one test log here, and the lines add up until a test clears them.
    RecordingHost host_;
};

void expect_near(Vector3 got, Vector3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Distance in x-z from p to the infinite line through a and b.
float line_distance(Vector3 p, Vector3 a, Vector3 b) {
    // The cross product of the line's direction with a-to-p, divided by the direction's length.
    // For p (5, 0, 1) and a line from the origin to (10, 0, 0) it is |10 * 1 - 0 * 5| / 10 = 1.
    // The two line points must differ in x or z, or the division is 0 / 0.
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::abs(dx * (p.z - a.z) - dz * (p.x - a.x)) / std::hypot(dx, dz);
}

TEST_F(RoadTest, TwoPointsOnFlatGroundGiveThePublishedStrip) {
    floor(0);
    Road& r = road({{0, 0, 0}, {10, 0, 0}});
    r.Refresh();
    // The object is moved to the average of the points, (0 + 10) / 2 = 5, and the vertices are
    // stored relative to it.
    expect_near(r.transform().position(), {5, 0, 0});
    const engine::Mesh& m = mesh(r);
    ASSERT_EQ(m.vertices.size(), 4u);
    // The road runs from -5 to 5 around its centre. With the default width the edges lie 1 m to
    // each side of the centre line, so roadWidth measures from the middle to one edge. The 0.1 is
    // the default offset above the ground.
    const Vector3 local[] = {{-5, 0.1f, 1}, {-5, 0.1f, -1}, {5, 0.1f, 1}, {5, 0.1f, -1}};
    for (std::size_t i = 0; i < 4; ++i) expect_near(m.vertices[i], local[i]);
    // The index order decides which side the triangles face; reversing it would turn the normals
    // checked below downwards.
    EXPECT_EQ(m.triangles, (std::vector<int>{2, 1, 0, 2, 3, 1}));
    // By default u runs from 0 to -1 across the road, and v reaches -5 after 10 m, one unit for
    // every 2 m of length.
    const Vector2 uv[] = {{0, 0}, {-1, 0}, {0, -5}, {-1, -5}};
    ASSERT_EQ(m.uv.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.uv[i].x, uv[i].x, 1e-5f) << i;
        EXPECT_NEAR(m.uv[i].y, uv[i].y, 1e-5f) << i;
    }
    for (const Vector3& n : m.normals) expect_near(n, {0, 1, 0});  // faces up
    // One angle is kept per segment, and a segment along +x has angle 0.
    EXPECT_EQ(r.theta, std::vector<float>{0});
    EXPECT_EQ(r.transform().local_scale(), Vector3::one());
}

TEST_F(RoadTest, ClosedRingMitresEveryCornerIncludingTheOneBackAtTheStart) {
    floor(0);
    const std::vector<Vector3> p = {{0, 0, 0}, {40, 0, 0}, {20, 0, 30}};
    Road& r = road(p);
    r.connectEnds = true;
    r.roadWidth = 3;
    r.Refresh();
    const engine::Mesh& m = mesh(r);
    ASSERT_EQ(r.theta.size(), 3u);
    // Three segments with four vertices and two triangles each give 12 vertices and 18 indices;
    // segments keep their own copies of a shared corner.
    ASSERT_EQ(m.vertices.size(), 12u);
    ASSERT_EQ(m.triangles.size(), 18u);
    expect_finite(m);
    // Segment s owns vertices 4s to 4s + 3, the first two at its start and the last two at its
    // end. For s = 2, next wraps to 0, so vertices 10 and 11 must meet 0 and 1, which is the
    // corner back at the start.
    for (std::size_t s = 0; s < 3; ++s) {
        const std::size_t next = (s + 1) % 3;
        // With three points, the one after the corner is p[(s + 2) % 3]; for s = 2 the corner is
        // p[0] and the next point p[1].
        const Vector3 corner = p[next], before = p[s], after = p[(s + 2) % 3];
        for (std::size_t side = 0; side < 2; ++side) {
            const Vector3 end = world_vertex(r, 4 * s + 2 + side), start = world_vertex(r, 4 * next + side);
            SCOPED_TRACE("corner at point " + std::to_string(next) + ", side " + std::to_string(side));
            expect_near(end, start);  // one mitred corner shared by both segments
            // Lying 3 m from the centre lines of both segments means the vertex is where their two
            // edges cross, so the road keeps its width right into the corner.
            EXPECT_NEAR(line_distance(end, before, corner), 3, 1e-3f);
            EXPECT_NEAR(line_distance(end, corner, after), 3, 1e-3f);
            EXPECT_NEAR(end.y, 0.1f, 1e-4f);
        }
        // The two sides' corners and the point lie on the corner's bisector.
        const Vector3 a = world_vertex(r, 4 * s + 2), b = world_vertex(r, 4 * s + 3);
        EXPECT_NEAR(line_distance(corner, a, b), 0, 1e-3f);
    }
}

TEST_F(RoadTest, VerticesDrapeOntoWhatLiesBelowOrAbove) {
    // A terrain rising 10 m over 64 m along x.
    auto data = std::make_shared<engine::TerrainData>();
    // 33 samples span 32 intervals, so over 64 m they stand 2 m apart.
    ASSERT_TRUE(data->set_heightmap_resolution(33));
    ASSERT_TRUE(data->set_size({64, 10, 64}));
    engine::TerrainData::HeightBlock ramp(33, std::vector<float>(33));
    // Heights are fractions of the terrain's 10 m: column 16 holds 0.5, which is 5 m.
    for (int row = 0; row < 33; ++row)
        for (int col = 0; col < 33; ++col) ramp[row][col] = col / 32.0f;
    ASSERT_TRUE(data->set_heights(0, 0, ramp));
    auto& ground = engine::create_object("Terrain");
    // Shifted by half its size, the terrain covers x and z from -32 to 32, so every road point is
    // over it.
    ground.transform().set_position({-32, 0, -32});
    auto& terrain = ground.add_component<engine::Terrain>();
    terrain.set_data(data);

    // The ground under these points is at 1.875, 5 and 8.125 m. The first point starts far above
    // it and the other two below, so both search directions are needed.
    Road& r = road({{-20, 50, -5}, {0, -30, 5}, {20, 3, 0}});
    // Unlike the default of 0.1, this value shows that the field itself is added.
    r.groundOffset = 0.25f;
    r.Refresh();
    const engine::Mesh& m = mesh(r);
    ASSERT_EQ(m.vertices.size(), 8u);
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vector3 v = world_vertex(r, i);
        // The ground is sampled at the vertex's own x and z, not at the road point's, because the
        // two edges can lie at different heights on the slope.
        EXPECT_NEAR(v.y, terrain.sample_height(v) + 0.25f, 2e-3f) << "vertex " << i;
    }
}

TEST_F(RoadTest, AVertexTakesTheFirstSolidHitThatIsNotTheRoadsOwn) {
    struct Case {
        const char* what;
        bool floor_below, trigger_floor, roof;
        float want;  // ground height under the 2-point road at height 5
    };
    // The road's points are at height 5 in each case, so 5 means that no ground was found. The
    // other results are the floor's top at 2 and the roof's underside at 8.5 - 1 = 7.5.
    const Case cases[] = {
        {"nothing anywhere: its own height", false, false, false, 5},
        {"a trigger volume is no ground", false, true, false, 5},
        {"solid ground below", true, false, false, 2},
        {"nothing below: the underside of the roof above", false, false, true, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own world: a floor left from the case before would lie below the
        // road when the roof is tested.
        make_world();
        if (c.floor_below) floor(2);
        if (c.trigger_floor) floor(2, true);
        if (c.roof) floor(8.5f);  // a slab from 7.5 to 8.5 m
        Road& r = road({{0, 5, 0}, {10, 5, 0}});
        r.Refresh();
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(world_vertex(r, i).y, c.want + 0.1f, 1e-3f);
    }
    // Refreshing over its own collider does not lift the road.
    make_world();
    floor(0);
    Road& r = road({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    r.Refresh();
    // The strip now has a collider 0.1 above the floor. If a ray accepted it as ground, the second
    // Refresh would put the vertices at 0.2 instead of 0.1.
    engine::add_mesh_collider(r.game_object(),
                              r.game_object().get_component<engine::MeshFilter>()->shared_mesh());
    r.Refresh();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(world_vertex(r, i).y, 0.1f, 1e-3f);
}

TEST_F(RoadTest, MitredVerticesWithNothingBelowKeepHeightZero) {
    Road& r = road({{0, 4, 0}, {10, 4, 0}, {10, 4, 10}});
    r.Refresh();
    const engine::Mesh& m = mesh(r);
    ASSERT_EQ(m.vertices.size(), 8u);
    // The road's two open ends take their height from the points, so 4 + 0.1 remains.
    for (std::size_t i : {0u, 1u, 6u, 7u}) EXPECT_NEAR(world_vertex(r, i).y, 4.1f, 1e-4f) << i;
    // These four are the corner's two vertices, stored once for each segment. The corner is worked
    // out in x and z only, so its height starts at 0 and not at the point's 4.
    for (std::size_t i : {2u, 3u, 4u, 5u}) EXPECT_NEAR(world_vertex(r, i).y, 0.1f, 1e-4f) << i;
}

TEST_F(RoadTest, DegenerateInputNeverReachesTheMeshAsNaN) {
    floor(0);
    {
        SCOPED_TRACE("a repeated point is left out");
        // The third point differs from the second only in height, which counts as a repeat. Three
        // points remain, giving two segments and eight vertices.
        Road& r = road({{0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {10, 0, 10}});
        r.Refresh();
        EXPECT_EQ(mesh(r).vertices.size(), 8u);
        expect_finite(mesh(r));
        // Leaving out the point is reported exactly once.
        EXPECT_EQ(host_.lines.size(), 1u);
    }
    {
        SCOPED_TRACE("a segment straight along z gets perpendicular sides");
        // The x difference is zero here, so a slope taken as dz / dx would divide by zero.
        Road& r = road({{0, 0, 0}, {0, 0, 10}});
        r.Refresh();
        const engine::Mesh& m = mesh(r);
        expect_finite(m);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(std::abs(world_vertex(r, i).x), 1, 1e-5f) << i;
        EXPECT_NEAR(world_vertex(r, 0).z, 0, 1e-5f);
        EXPECT_NEAR(world_vertex(r, 2).z, 10, 1e-5f);
        EXPECT_NEAR(std::abs(m.uv[1].x - m.uv[0].x), 1, 1e-5f);  // across the road
        EXPECT_NEAR(std::abs(m.uv[2].y - m.uv[0].y), 5, 1e-4f);  // along it, as for a strip along x
        for (const Vector3& n : m.normals) expect_near(n, {0, 1, 0});
    }
    {
        SCOPED_TRACE("parallel segments keep their shared corner");
        // InterceptPoint answers (0, 0) for parallel lines, which would drag this corner to the
        // origin. The expected corner stays beside the middle point at x = 10.
        Road& r = road({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        r.Refresh();
        expect_near(world_vertex(r, 2), {10, 0.1f, 1});
        expect_near(world_vertex(r, 3), {10, 0.1f, -1});
        expect_near(world_vertex(r, 4), {10, 0.1f, 1});
    }
    // On slanted lines, rounding can leave the two edges not quite parallel, and their computed
    // crossing can then land far from the road. Both directions must still give a corner exactly
    // one road width from the middle point.
    for (const auto& points : std::vector<std::vector<Vector3>>{{{0, 0, 0}, {9, 0, 11}, {18, 0, 22}},
                                                                {{0, 0, 0}, {20, 0, -40}, {40, 0, -80}}}) {
        SCOPED_TRACE("collinear points off the axes keep their corner on the road's edge");
        Road& r = road(points);
        r.Refresh();
        for (std::size_t i : {2u, 3u, 4u, 5u}) {
            const Vector3 v = world_vertex(r, i);
            EXPECT_NEAR(std::hypot(v.x - points[1].x, v.z - points[1].z), 1, 1e-3f) << i;
        }
    }
    {
        SCOPED_TRACE("a zero width gives no road");
        // The earlier blocks logged to the same host, so the count below has to start from zero.
        host_.lines.clear();
        Road& r = road({{0, 0, 0}, {10, 0, 0}});
        r.roadWidth = 0;
        r.Refresh();
        // The filter still gets a mesh, only an empty one, so code reading it does not meet a null
        // pointer.
        EXPECT_TRUE(mesh(r).vertices.empty());
        EXPECT_EQ(host_.lines.size(), 1u);
    }
    {
        SCOPED_TRACE("only one distinct point");
        // The points differ only in height, so a single place remains and there is no segment to
        // build.
        Road& r = road({{3, 0, 3}, {3, 1, 3}});
        r.Refresh();
        EXPECT_TRUE(mesh(r).vertices.empty());
    }
}

TEST_F(RoadTest, EachRefreshGivesANewMeshAndLeavesASharedOneAlone) {
    floor(0);
    Road& r = road({{0, 0, 0}, {10, 0, 0}});
    std::shared_ptr<engine::Mesh> shared = engine::Mesh::cube();
    const std::size_t cube_vertices = shared->vertices.size();
    // The filter starts with a mesh that others may hold too, so Refresh has to replace it rather
    // than write into it.
    r.game_object().add_component<engine::MeshFilter>().set_shared_mesh(shared);
    r.Refresh();
    // Holding this pointer keeps the first mesh alive, so the second one cannot reuse its address
    // and make the comparison below meaningless.
    const auto first = r.game_object().get_component<engine::MeshFilter>()->shared_mesh();
    EXPECT_NE(first, shared);
    EXPECT_EQ(shared->vertices.size(), cube_vertices);
    r.Refresh();
    EXPECT_NE(r.game_object().get_component<engine::MeshFilter>()->shared_mesh(), first);
    EXPECT_EQ(first->vertices.size(), 4u);
}

TEST(MathExtensionsTest, EdgeResults) {
    // Points with the same x give angle 0 instead of a division by zero.
    EXPECT_EQ(MathExtensions::AngleRadian({2, 0}, {2, 5}), 0);
    EXPECT_FLOAT_EQ(MathExtensions::AngleRadian({0, 0}, {1, 1}), 0.785398163f);
    // Parallel lines have no crossing and give (0, 0), so a caller cannot tell this from a real
    // crossing at the origin.
    const Vector2 parallel = MathExtensions::InterceptPoint({0, 1}, {1, 1}, {0, 2}, {1, 2});
    EXPECT_EQ(parallel.x, 0);
    EXPECT_EQ(parallel.y, 0);
    // The lines y = x and y = 2 - x meet at (1, 1).
    const Vector2 cross = MathExtensions::InterceptPoint({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_FLOAT_EQ(cross.x, 1);
    EXPECT_FLOAT_EQ(cross.y, 1);
    // An empty list gives zero rather than a division by a count of zero.
    EXPECT_EQ(MathExtensions::Average({}), Vector3::zero());
    // A quarter turn about the vertical axis takes the offset (1, 0) in x-z to (0, -1); the height
    // 7 is kept.
    expect_near(MathExtensions::RotateAroundPoint({2, 7, 0}, {1, 0, 0}, 1.5707964f), {1, 7, -1});
}

// --- the job command -------------------------------------------------------------------------------

class RoadJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not write into each
        // other's directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("heli-road-job-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an interrupted run would spoil the checks that nothing was written.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "terrains");
        // A flat 3 m high terrain 100 m across, corner at (-50, 0, -50).
        auto data = std::make_shared<engine::TerrainData>();
        data->set_heightmap_resolution(5);
        data->set_size({100, 10, 100});
        // Every sample is 0.3 of the 10 m height, which makes the ground 3 m.
        data->set_heights(0, 0, engine::TerrainData::HeightBlock(5, std::vector<float>(5, 0.3f)));
        std::string error;
        // A fatal failure in SetUp keeps the test body from running without its terrain.
        ASSERT_TRUE(data->save(dir_ / "terrains" / "flat.terrain.json", error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes the job, runs it and returns the command's result, 0 for success and 1 for a bad job.
    // The stream that writes the file lives in its own block, so it is closed and flushed before
    // the command reads the file.
    int run(const std::string& job) {
        { std::ofstream(dir_ / "job.json") << job; }
        // Both streams are emptied, so the messages checked belong to this run alone.
        out_.str("");
        err_.str("");
        return road_job_command(dir_ / "job.json", dir_ / "out", false, out_, err_);
    }

    std::filesystem::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(RoadJobTest, WritesTheMeshAndWhereTheRoadObjectGoes) {
    // The terrain path is relative to the job file's directory. The output directory does not
    // exist yet, so the command has to create it.
    ASSERT_EQ(run(R"({"ground": {"terrain": "terrains/flat.terrain.json", "position": [-50, 0, -50]},
                      "points": [[0, 0, 0], [10, 0, 0]], "road": {"roadWidth": 2, "flipU": false},
                      "mesh": "strip"})"),
              0)
        << err_.str();
    std::ifstream mesh_file(dir_ / "out" / "strip.json");
    std::stringstream text;
    text << mesh_file.rdbuf();
    std::string error;
    auto mesh = engine::mesh_from_json(text.str(), error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->vertices.size(), 4u);
    expect_near(mesh->vertices[0], {-5, 3.1f, 2}, 1e-3f);  // y is the ground's 3 m + 0.1
    EXPECT_NEAR(mesh->uv[1].x, 1, 1e-5f);                  // not flipped
    std::ifstream place(dir_ / "out" / "strip.road.json");
    const auto placed = nlohmann::json::parse(place);
    EXPECT_EQ(placed["mesh"], "strip");
    // The JSON library compares numbers by value, so 5 and 5.0 count as equal.
    EXPECT_EQ(placed["position"], nlohmann::json::parse("[5, 0, 0]"));
    EXPECT_NE(out_.str().find("(5, 0, 0)"), std::string::npos) << out_.str();
}

TEST_F(RoadJobTest, ABadJobNamesTheFileAndThePlaceAndWritesNothing) {
    struct Case {
        const char* job;
        const char* where;  // the JSON path in the message
    };
    // Paths count from zero, so the "a" in the second point is $.points[1][1]. An unknown key is
    // reported under the name as written. The last job is cut off in the middle, so it has no path
    // to name.
    const Case cases[] = {
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "m", "extra": 1})", "$.extra"},
        {R"({"points": [[0, 0, 0]], "mesh": "m"})", "$.points"},
        {R"({"points": [[0, 0, 0], [10, "a", 0]], "mesh": "m"})", "$.points[1][1]"},
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "a/b"})", "$.mesh"},
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "m", "road": {"roadWidht": 2}})", "$.road.roadWidht"},
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "m", "road": {"roadWidth": "wide"}})",
         "$.road.roadWidth"},
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "m", "road": {"mat": "asphalt"}})", "$.road.mat"},
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "m", "road": {"roadWidth": 0}})", "$.road.roadWidth"},
        {R"({"points": [[0, 0, 0], [0, 5, 0]], "mesh": "m"})", "$.points"},
        {R"({"ground": {"terrain": "terrains/none.terrain.json"}, "points": [[0, 0, 0], [1, 0, 0]], "mesh": "m"})",
         "$.ground.terrain"},
        {R"({"points": [[0, 0, 0], [10, 0, 0]], "mesh": "m",)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        EXPECT_EQ(run(c.job), 1);
        // Only the first line has to name the place; without a line break the whole message is
        // taken.
        const std::string first = err_.str().substr(0, err_.str().find('\n'));
        // rfind from position 0 succeeds only at the very start, so the message must begin with
        // the job file's path.
        EXPECT_EQ(first.rfind((dir_ / "job.json").generic_string() + ":", 0), 0u) << err_.str();
        if (*c.where) {
            // The colons on both sides make the path match in full: $.points is not accepted where
            // $.points[1][1] was reported.
            EXPECT_NE(first.find(std::string(": ") + c.where + ": "), std::string::npos) << err_.str();
        }
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "m.json"));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "m.road.json"));
    }
}

}  // namespace
