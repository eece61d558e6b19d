// Terrain data: bilinear height sampling, the header + 16-bit heights file pair and its refusals
// (bounded before anything is read or sized), and the Terrain component keeping its collider in step
// with edits and reporting a file it cannot load as a content error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/json_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/services/terrain_data.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using engine::TerrainData;
using engine::Vector3;

// 3 x 3 heights, 10 m tall at 1.
TerrainData sample_grid() {
    // The resolution comes first because set_heights() refuses a block that does not fit the grid.
    // Rows run along z (40 m) and columns along x (20 m); a height of 0.5 stands for 5 m.
    TerrainData d;
    EXPECT_TRUE(d.set_heightmap_resolution(3));
    EXPECT_TRUE(d.set_size({20, 10, 40}));
    EXPECT_TRUE(d.set_heights(0, 0, {{0.0f, 0.2f, 0.4f}, {0.1f, 0.5f, 0.9f}, {0.3f, 0.6f, 1.0f}}));
    return d;
}

TEST(TerrainDataTest, InterpolatedHeightIsBilinearBetweenSamples) {
    TerrainData d = sample_grid();
    struct Case {
        float u, v, metres;
    };
    // Worked by hand: u along columns, v along rows, grid step 0.5 in normalised units.
    const Case cases[] = {
        {0.75f, 0.25f, 5.0f},   // rows 0/1 between cols 1/2: (0.3 + 0.7) / 2
        {0.25f, 0.75f, 3.75f},  // rows 1/2 between cols 0/1: (0.3 + 0.45) / 2
        {0.5f, 1.0f, 6.0f},     // on sample [2][1]
        {1.0f, 0.5f, 9.0f},     // on sample [1][2], the far edge
        {-3.0f, 0.0f, 0.0f},    // clamped to the corner
        {0.1f, 0.0f, 0.4f},     // along row 0: 0.2 * 0.2
    };
    for (const auto& c : cases)
        EXPECT_NEAR(d.get_interpolated_height(c.u, c.v), c.metres, 1e-5f) << "u " << c.u << " v " << c.v;
}

TEST(TerrainDataTest, BlocksAreRowMajorAndRefusedWhenTheyLeaveTheGrid) {
    TerrainData d = sample_grid();
    // The row comes first: row 1, column 2 holds 0.9, while row 2, column 1 holds 0.6.
    EXPECT_FLOAT_EQ(d.get_height(1, 2), 0.9f);
    EXPECT_EQ(d.get_heights(1, 1, 2, 2), (TerrainData::HeightBlock{{0.5f, 0.9f}, {0.6f, 1.0f}}));
    std::string error;
    // The first value would fit at row 2, column 2, but the second needs column 3 of a grid that
    // ends at 2. The whole block is refused, so the fitting value is not written either.
    EXPECT_FALSE(d.set_heights(2, 2, {{0.5f, 0.5f}}, &error));
    EXPECT_NE(error.find("leaves the 3 x 3 grid"), std::string::npos) << error;
    EXPECT_FALSE(d.set_heights(0, 0, {{0.5f, 0.5f}, {0.5f}}, &error)) << "a ragged block";
    EXPECT_FLOAT_EQ(d.get_height(2, 2), 1.0f) << "a refused block writes nothing";
    // A value out of range is no reason to refuse the block; it is clamped and stored.
    ASSERT_TRUE(d.set_heights(0, 0, {{2.0f}}));
    EXPECT_FLOAT_EQ(d.get_height(0, 0), 1.0f) << "heights are clamped to 0..1";
}

// Works on one terrain, "hills", in the content folder: a JSON header and, beside it, a file with
// nothing but the heights.
class TerrainFileTest : public test::WorldTest {
  protected:
    std::filesystem::path header() { return content_.root() / "terrains" / "hills.terrain.json"; }
    std::filesystem::path heights() { return content_.root() / "terrains" / "hills.heights.r16"; }
    // Puts something into each layer so that a save and load can lose none unnoticed. The layouts
    // are set before the data, since they fix the sizes the blocks must fit: 2 x 2 cells with 3
    // weights, and 4 x 4 cells in 2 detail layers.
    TerrainData full_data() {
        TerrainData d = sample_grid();
        EXPECT_TRUE(d.set_alphamap_layout(2, 3));
        EXPECT_TRUE(d.set_alphamaps(1, 0, {{{0.25f, 0.75f, 0.0f}, {0.0f, 0.0f, 1.0f}}}));
        EXPECT_TRUE(d.set_detail_layout(4, 2));
        EXPECT_TRUE(d.set_detail_layer(2, 1, 1, {{3, 4}, {5, 6}}));
        d.add_tree({{0.25f, 0.0f, 0.5f}, 2, 1.5f, 0.75f});
        return d;
    }
};

TEST_F(TerrainFileTest, SavedTerrainsLoadBackWithEveryLayer) {
    // The folder is made here before save() is asked to write into it.
    std::filesystem::create_directories(header().parent_path());
    std::string error;
    ASSERT_TRUE(full_data().save(header(), error)) << error;
    // Two bytes for each of the 9 samples make 18, with no room for anything else in the file.
    EXPECT_EQ(std::filesystem::file_size(heights()), 3u * 3u * 2u);

    auto back = TerrainData::load(header(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->heightmap_resolution(), 3);
    EXPECT_EQ(back->size(), Vector3(20, 10, 40));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(back->get_height(r, c), sample_grid().get_height(r, c), 0.5f / 65535)
                << r << ", " << c;
    EXPECT_EQ(back->alphamap_layers(), 3);
    EXPECT_FLOAT_EQ(back->get_alphamap(1, 0, 1), 0.75f);
    // Only row 1 was written, so this cell in row 0 shows the starting weights: all on layer 0.
    EXPECT_FLOAT_EQ(back->get_alphamap(0, 0, 0), 1.0f) << "untouched cells keep layer 0";
    EXPECT_EQ(back->get_detail_layer(2, 1, 2, 2, 1), (TerrainData::DetailBlock{{3, 4}, {5, 6}}));
    EXPECT_EQ(back->get_detail(0, 0, 0), 0);
    ASSERT_EQ(back->trees().size(), 1u);
    EXPECT_EQ(back->trees()[0].position, Vector3(0.25f, 0.0f, 0.5f));
    EXPECT_EQ(back->trees()[0].prototype_index, 2);
    EXPECT_FLOAT_EQ(back->trees()[0].height_scale, 0.75f);

    // Exact 16-bit values: 0.5 is stored as 32768 (rounded), little-endian.
    std::ifstream raw(heights(), std::ios::binary);
    // Ten bytes are the first five samples. The fifth is row 1, column 1 (1 x 3 + 1 = 4, counted
    // from 0), so its bytes are 8 and 9; 0.5 x 65535 = 32767.5 rounds up to 32768.
    unsigned char b[10] = {};
    raw.read(reinterpret_cast<char*>(b), 10);
    EXPECT_EQ(b[8] | (b[9] << 8), 32768);
}

TEST_F(TerrainFileTest, BadFilesAreRefusedQuicklyNamingTheFileAndThePlace) {
    namespace fs = std::filesystem;
    fs::create_directories(header().parent_path());
    // A header without faults, for the cases in which the heights file is the problem.
    const std::string ok = R"({"resolution": 3, "size": [1, 1, 1]})";
    struct Case {
        const char* what;
        std::string header;
        std::uintmax_t heights_bytes;  // a file of zeros; 0: a link to /dev/zero
        std::string at;                // the error's place: where this first occurs in the header
        std::string json_path, message;
    };
    // The cases with a faulty header keep the heights at 18 bytes, the right length for a
    // resolution of 3, so the header is all there is to refuse. The combined limit of 16785409 is
    // 4097 x 4097: one full layer fits and a second does not. A heights file of the wrong length
    // is reported at "resolution", the field that sets the expected length. The bad JSON case has
    // no path, because the text could not be parsed into values.
    const Case cases[] = {
        {"no resolution", R"({"size": [1, 1, 1]})", 18, "{", "$", "\"resolution\" is missing"},
        {"a huge resolution", R"({"resolution": 1000000000, "size": [1, 1, 1]})", 18, "\"resolution\"",
         "$.resolution", "needs a whole number 2 .. 4097"},
        {"a flat size", R"({"resolution": 3, "size": [1, 0, 1]})", 18, "\"size\"", "$.size",
         "a terrain needs a finite size"},
        {"alphamaps too large together",
         R"({"resolution": 3, "size": [1, 1, 1], "alphamap_resolution": 4097, "layers": 32})", 18,
         "\"alphamap_resolution\"", "$.alphamap_resolution",
         "4097 x 4097 x 32 alphamap weights are more than the 16785409"},
        {"too few weights", R"({"resolution": 3, "size": [1, 1, 1], "layers": 2, "alphamaps": [1]})", 18,
         "\"alphamaps\"", "$.alphamaps", "needs 2 weights"},
        {"detail layers too large together",
         R"({"resolution": 3, "size": [1, 1, 1], "detail_resolution": 4097, "detail_layers": [[], []]})", 18,
         "\"detail_resolution\"", "$.detail_resolution", "4097 x 4097 x 2 detail counts are more than"},
        {"a short detail layer",
         R"({"resolution": 3, "size": [1, 1, 1], "detail_resolution": 2, "detail_layers": [[1, 2, 3, 4], [1]]})",
         18, "[1]]", "$.detail_layers[1]", "needs 4 counts (2 x 2)"},
        {"a bad tree", R"({"resolution": 3, "size": [1, 1, 1], "trees": [{"position": [0, "a", 0]}]})", 18,
         "\"a\"", "$.trees[0].position[1]", "needs a finite number"},
        {"heights out of the folder", R"({"resolution": 3, "size": [1, 1, 1], "heights": "../x.r16"})", 18,
         "\"heights\"", "$.heights", "needs a plain file name"},
        {"heights too short", ok, 17, "\"resolution\"", "$.resolution",
         "hills.heights.r16 holds 17 bytes, but a resolution of 3 needs 18 (3 x 3 16-bit heights)"},
        {"heights too long", ok, 19, "\"resolution\"", "$.resolution", "holds 19 bytes"},
        {"heights from a device", ok, 0, "{", "$", "hills.heights.r16 is not a regular file"},
        {"bad JSON", "{\"resolution\": 3,\n \"size\": [1, 1 1]}", 18, "1]}", "", "expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream is closed at the end of the statement, so the header is complete on
        // disk before load() reads it.
        std::ofstream(header(), std::ios::trunc) << c.header;
        // Clears what the case before left. remove() takes away a link and not its target; with an
        // old file still there create_symlink() would fail, and with an old link the stream below
        // would open the device.
        fs::remove(heights());
        if (c.heights_bytes == 0) {
            // Reading this device never comes to an end, so load() has to look at the kind of file
            // before it reads.
            fs::create_symlink("/dev/zero", heights());
        } else {
            // Creates an empty file, which resize_file() then fills up with zeros to the wanted
            // length.
            std::ofstream(heights(), std::ios::binary);
            fs::resize_file(heights(), c.heights_bytes);
        }
        engine::content::ContentError error;
        // The second argument is the name used in messages, so the error shows the short content
        // path and not the folder of this test run.
        EXPECT_FALSE(TerrainData::load(header(), "terrains/hills.terrain.json", error));
        std::string line = error.format();
        std::string place = "terrains/hills.terrain.json:" + test::place_of(c.header, c.at) + ": ";
        if (!c.json_path.empty()) place += c.json_path + ": ";
        // rfind() with position 0 can match at the start alone, so this asks whether the line
        // begins with the place.
        EXPECT_EQ(line.rfind(place, 0), 0u) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
    std::string error;
    // The header of the last case, the bad JSON, is still on disk and fails again; this form takes
    // no display name.
    EXPECT_FALSE(TerrainData::load(header(), error));
    EXPECT_NE(error.find(header().generic_string() + ":"), std::string::npos)
        << "named by its path: " << error;
}

TEST(TerrainLayoutTest, CodeBuiltLayoutsKeepTheFileLimits) {
    TerrainData d;
    std::string error;
    ASSERT_TRUE(d.set_alphamap_layout(2, 3));
    // Each number may be allowed by itself; two layers at the largest resolution go over the limit
    // on their product, the same one a header is held to.
    EXPECT_FALSE(d.set_alphamap_layout(TerrainData::max_resolution, 2, &error));
    EXPECT_NE(error.find("are more than"), std::string::npos) << error;
    EXPECT_EQ(d.alphamap_layers(), 3) << "a refused layout changes nothing";
    EXPECT_FALSE(d.set_detail_layout(TerrainData::max_resolution, 2, &error));
    // No detail layout was set before, so the refused one leaves the count at zero.
    EXPECT_EQ(d.detail_layers(), 0);
}

TEST_F(TerrainFileTest, TheTerrainsColliderFollowsHeightEdits) {
    std::filesystem::create_directories(header().parent_path());
    std::string error;
    // The component names the terrain "hills" and reads its files, so they have to exist before
    // the scene loads.
    ASSERT_TRUE(sample_grid().save(header(), error)) << error;
    content_.scene("s", R"({"objects": [{"name": "ground", "position": [100, 5, 200],
                                         "components": [{"type": "Terrain", "terrain": "hills"}]}]})");
    make_world();
    load("s");
    auto* terrain = engine::find("ground")->get_component<engine::Terrain>();
    ASSERT_TRUE(terrain && terrain->data());
    ASSERT_TRUE(terrain->collider());
    // 15 m of 20 along x and 10 m of 40 along z are u = 0.75 and v = 0.25, the 5 m point of the
    // bilinear table. The object's own y of 5 is not added, or this would be 10.
    EXPECT_NEAR(terrain->sample_height({115, 0, 210}), 5.0f, 1e-3f);

    // Drops a ray from 100 m above the given point and returns the world height it hits. Unlike
    // sample_height(), that includes the object's y.
    auto ground_y = [](Vector3 at) {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::raycast(at + Vector3(0, 100, 0), {0, -1, 0}, hit));
        return hit.point.y;
    };
    // (110, 220) lies 10 m and 20 m from the terrain's corner at (100, 200), the middle of a 20 x
    // 40 m field.
    EXPECT_NEAR(ground_y({110, 0, 220}), 5 + 5.0f, 1e-2f) << "sample [1][1] = 0.5 of 10 m";

    // Edits the data directly, without telling the component. No frame passes before the next ray,
    // so the collider has to be brought up to date by the time of the query.
    ASSERT_TRUE(terrain->data()->set_heights(1, 1, {{0.8f}}));
    EXPECT_NEAR(ground_y({110, 0, 220}), 5 + 8.0f, 1e-2f) << "the ray sees the edit at once";
    // A frame later the height must be the same: the regular update neither undoes the edit nor
    // applies it twice.
    step(1);
    EXPECT_NEAR(ground_y({110, 0, 220}), 5 + 8.0f, 1e-2f);
}

TEST_F(TerrainFileTest, AMissingTerrainFileIsAContentErrorNamingTheObject) {
    content_.scene("s", R"({"objects": [{"name": "ground",
                                         "components": [{"type": "Terrain", "terrain": "nowhere"}]}]})");
    make_world();
    engine::LogCapture log;
    // Unlike a bad setting in the scene itself, a missing terrain file lets the load succeed. The
    // mistake is logged and kept in the world's content errors.
    ASSERT_TRUE(world().load_scene_now("s")) << log.text();
    EXPECT_TRUE(log.contains("terrains/nowhere.terrain.json: cannot open file", engine::LogLevel::error))
        << log.text();
    EXPECT_TRUE(log.contains("(the terrain of 'ground')", engine::LogLevel::error)) << log.text();
    ASSERT_EQ(world().content_errors().size(), 1u) << "a content error of the world";
    // The object and its component still exist, but data() is empty, so code that uses a terrain
    // must test it first.
    EXPECT_FALSE(engine::find("ground")->get_component<engine::Terrain>()->data());
}

}  // namespace
