// The `heli path` job: a small job writes a mesh and a fitted terrain that load back; bad jobs name
// the file and the place and write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/mesh.h"
#include "engine/services/terrain_data.h"
#include "game/environment/level_tools.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder with a flat terrain in it. run() writes the job beside it
// and sends results to `out`, so a job's relative terrain path and its output names are resolved
// inside that folder.
class PathJobTest : public ::testing::Test {
  protected:
    test::ScratchContent dir_;

    void SetUp() override {
        // 33 samples along 64 units put neighbours 2 units apart. The height 0.4 is a fraction of
        // the 20 unit size, so the ground lies at 8, which is the y of the point node used in the
        // job below.
        engine::TerrainData t;
        t.set_heightmap_resolution(33);
        t.set_size({64, 20, 64});
        t.set_heights(0, 0, engine::TerrainData::HeightBlock(33, std::vector<float>(33, 0.4f)));
        t.set_alphamap_layout(16, 2);
        std::string error;
        fs::create_directories(dir_.root() / "terrains");
        ASSERT_TRUE(t.save(dir_.root() / "terrains" / "flat.terrain.json", error)) << error;
    }
    // Returns the command's exit code. `err_text` is replaced on every call, and job.json is
    // overwritten, so one test can run several jobs in turn.
    int run(const std::string& job, std::string& err_text, std::string* out_text = nullptr) {
        dir_.file("job.json", job);
        std::ostringstream out, err;
        const int rc =
            KORVA::path_job_command(dir_.root() / "job.json", dir_.root() / "out", false, out, err);
        err_text = err.str();
        if (out_text) *out_text = out.str();
        return rc;
    }
    std::string slurp(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
};

TEST_F(PathJobTest, ASmallJobWritesMeshAndTerrainThatLoadBack) {
    std::string err, out;
    ASSERT_EQ(run(R"({"terrain": "terrains/flat.terrain.json",
        "nodes": [{"cell": [4, 16]}, {"point": [40, 8, 31]}, {"cell": [28, 16]}, {"cell": [16, 18], "insert": true}],
        "options": {"pathWidth": 2, "alignTerrainToRoad": true, "enableTexturing": true, "pathTexture": 1},
        "finalize": true,
        "output": {"mesh": "road", "collider": "road_collider", "terrain": "carved"}})",
                  err, &out),
              0)
        << err;
    EXPECT_EQ(err, "");  // --quiet
    // Standard output names the files written, even though progress is off.
    EXPECT_NE(out.find("road.json"), std::string::npos) << out;
    std::string problem;
    auto mesh = engine::mesh_from_json(slurp(dir_.root() / "out" / "road.json"), problem);
    ASSERT_NE(mesh, nullptr) << problem;
    EXPECT_EQ(mesh->vertices.size(), 4u * 7 * 3);
    EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->tangents.size(), mesh->vertices.size());
    // The collider is the same mesh byte for byte, under its own name.
    EXPECT_EQ(slurp(dir_.root() / "out" / "road_collider.json"), slurp(dir_.root() / "out" / "road.json"));
    auto carved = engine::TerrainData::load(dir_.root() / "out" / "carved.terrain.json", problem);
    ASSERT_NE(carved, nullptr) << problem;
    // The strip lies at the terrain's height and the ground under it is lowered a little.
    EXPECT_LT(carved->get_height(16, 10), 0.4f);
    // With the line above, this brackets the change: lowered, but by less than 0.01, which is 0.2
    // units on a terrain 20 high. Row 16, column 10 is about x = 20, z = 32, on the strip between
    // the first node at x = 8 and the point at x = 40.
    EXPECT_NEAR(carved->get_height(16, 10), 0.4f, 0.01f);
    // Full weight on layer 1, the job's `pathTexture`, at the coarser 16 x 16 grid's cell for
    // roughly the same spot.
    EXPECT_FLOAT_EQ(carved->get_alphamap(8, 5, 1), 1);
    // A corner far from the strip keeps its height exactly.
    EXPECT_FLOAT_EQ(carved->get_height(0, 0), 0.4f);
}

TEST_F(PathJobTest, ABadJobNamesThePlaceAndWritesNothing) {
    struct Case {
        const char* job;
        // Only a part of the message, searched for anywhere in it; some cases therefore leave out
        // the line and column.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]}, {"cell": [28, 16]}],
  "options": {"pathWidth": "wide"}, "output": {"mesh": "road"}})",
         "job.json:2:15: $.options.pathWidth: expected a number"},
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]}, {"cell": [28, 16]}],
  "options": {"pathWidht": 3}, "output": {"mesh": "road"}})",
         "job.json:2:15: $.options.pathWidht: unknown option"},
        {R"({"terrain": "terrains/flat.terrain.json",
  "nodes": [{"cell": [4, 16]}, {"cell": [40, 16]}], "output": {"mesh": "road"}})",
         "job.json:2:33: $.nodes[1].cell: the cell lies outside the 33 x 33 heightmap"},
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]}], "output": {"mesh": "road"}})",
         "$.nodes: a path needs at least two nodes"},
        {R"({"terrain": "terrains/none.terrain.json", "nodes": [{"cell": [4, 16]}, {"cell": [28, 16]}],
  "output": {"mesh": "road"}})",
         "job.json:1:2: $.terrain: the terrain cannot be loaded"},
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]}, {"cell": [28, 16]}],
  "options": {"pathTexture": 5}, "finalize": true, "output": {"mesh": "road", "terrain": "t"}})",
         "$.finalize: the terrain could not be fitted: Invalid texture prototype"},
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]}, {"cell": [28, 16]}],
  "finalize": true, "output": {"mesh": "road"}})",
         "$.output: \"finalize\" needs a \"terrain\" name"},
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]} {"cell": [28, 16]}]})",
         "job.json:1:"},
        {R"({"terrain": "terrains/flat.terrain.json", "nodes": [{"cell": [4, 16]}, {"cell": [28, 16]}],
  "output": {"mesh": "../road"}})",
         "$.output.mesh: expected a plain file name"},
    };
    // All cases share one scratch folder, so a file written by one bad job would also fail the
    // cases after it.
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.job, err), 1) << c.job;
        EXPECT_NE(err.find(c.expected), std::string::npos) << "wanted: " << c.expected << "\ngot: " << err;
        // Found at position 0: the message must begin with the job's full path, not merely mention
        // it.
        EXPECT_EQ(err.find((dir_.root() / "job.json").string()), 0u) << err;
        EXPECT_FALSE(fs::exists(dir_.root() / "out" / "road.json")) << c.job;
        EXPECT_FALSE(fs::exists(dir_.root() / "out" / "t.terrain.json")) << c.job;
    }
}

}  // namespace
