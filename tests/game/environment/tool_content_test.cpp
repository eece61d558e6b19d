// The content laid with the level-building tools: every job in content/jobs/ run again gives the
// committed outputs (to a small tolerance: other compilers may differ in the last bits), the laid
// levels load their own ground while the missions keep theirs, and the road lies on the ground the
// levels load, neither floating nor sunk.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "game/environment/level_tools.h"
#include "support/content_json.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::component;
using test::content_dir;
using test::content_files;
using test::read_json;

// Relative for values above 1 and absolute below: a coordinate of 250 may be off by 0.25, one of
// 0.2 by 0.001.
constexpr float tolerance = 1e-3f;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string here, not an error.
std::string text_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed parse is recorded with the path, but the null pointer is still returned, so callers
// must test it before use.
std::shared_ptr<engine::Mesh> mesh_file(const fs::path& p) {
    std::string error;
    auto mesh = engine::mesh_from_json(text_of(p), error);
    EXPECT_TRUE(mesh) << p << ": " << error;
    return mesh;
}

// `components` turns one element into a list of floats, so a single loop serves vectors, uvs,
// colours and tangents. The fatal checks leave only this function: the caller goes on to the next
// attribute.
template <class V, class F>
void expect_close(const std::vector<V>& got, const std::vector<V>& want, const char* what, F&& components) {
    // Must come before the loop, which indexes `want` by the size of `got`. It also catches an
    // attribute that only one of the meshes has, while two empty lists pass.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto a = components(got[i]), b = components(want[i]);
        for (std::size_t k = 0; k < a.size(); ++k)
            ASSERT_NEAR(a[k], b[k], tolerance * std::max(1.0f, std::abs(b[k]))) << what << " " << i;
    }
}

void expect_same_mesh(const fs::path& got_file, const fs::path& want_file) {
    SCOPED_TRACE(want_file.generic_string());
    auto got = mesh_file(got_file), want = mesh_file(want_file);
    ASSERT_TRUE(got && want);
    // Compared exactly, since indices are whole numbers and rounding cannot explain a difference.
    EXPECT_EQ(got->triangles, want->triangles);
    auto v3 = [](const engine::Vector3& v) { return std::vector<float>{v.x, v.y, v.z}; };
    expect_close(got->vertices, want->vertices, "vertex", v3);
    expect_close(got->normals, want->normals, "normal", v3);
    expect_close(got->uv, want->uv, "uv", [](const engine::Vector2& v) {
        return std::vector<float>{v.x, v.y};
    });
    expect_close(got->colors, want->colors, "colour", [](const engine::Color& c) {
        return std::vector<float>{c.r, c.g, c.b, c.a};
    });
    expect_close(got->tangents, want->tangents, "tangent", [](const engine::Vector4& v) {
        return std::vector<float>{v.x, v.y, v.z, v.w};
    });
}

void expect_same_terrain(const fs::path& got_file, const fs::path& want_file) {
    SCOPED_TRACE(want_file.generic_string());
    std::string error;
    auto got = engine::TerrainData::load(got_file, error);
    ASSERT_TRUE(got) << error;
    auto want = engine::TerrainData::load(want_file, error);
    ASSERT_TRUE(want) << error;
    // Equal resolutions are needed before the loops, because one index walks both height arrays;
    // the layer checks further down do the same for the weights.
    ASSERT_EQ(got->heightmap_resolution(), want->heightmap_resolution());
    EXPECT_EQ(got->size(), want->size());
    const auto &a = got->heights(), &b = want->heights();
    // The limit is about 0.000046, much tighter than the general tolerance.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 3.0f / 65535) << "height " << i;  // a few steps of the 16-bit file
    ASSERT_EQ(got->alphamap_resolution(), want->alphamap_resolution());
    ASSERT_EQ(got->alphamap_layers(), want->alphamap_layers());
    const int n = want->alphamap_resolution();
    const auto wa = want->get_alphamaps(0, 0, n, n), ga = got->get_alphamaps(0, 0, n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (int l = 0; l < want->alphamap_layers(); ++l)
                ASSERT_NEAR(ga[r][c][l], wa[r][c][l], tolerance)
                    << "weight at " << r << ", " << c << ", " << l;
}

// Gives each test a directory of its own, so that job output never lands in the committed content.
// It is removed afterwards, even when a fatal check ended the test early.
class ToolContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        out_ = fs::temp_directory_path() /
               ("heli-tool-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, so that an old output
        // cannot stand in for one the job failed to write.
        fs::remove_all(out_);
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }
    fs::path out_;
};

TEST_F(ToolContentTest, EveryRoadJobGivesTheCommittedMeshAndPlacement) {
    const auto jobs = content_files("jobs", std::regex(R"(.+\.json)"));
    std::size_t roads = 0;
    for (const fs::path& job : jobs) {
        const json j = read_json(job);
        // The jobs share one folder and are told apart by their keys: "points" marks a road job,
        // "nodes" a path job.
        if (!j.contains("points")) continue;
        ++roads;
        SCOPED_TRACE(job.generic_string());
        std::ostringstream out, err;
        // The command must succeed before its files are read, and its own error text explains a
        // failure. Output goes to the temporary directory under the same file names as the
        // committed ones, so the pairs are easy to match.
        ASSERT_EQ(KORVA::road_job_command(job, out_, false, out, err), 0) << err.str();
        const std::string name = j.at("mesh");
        expect_same_mesh(out_ / (name + ".json"), content_dir / "meshes" / (name + ".json"));
        const json got = read_json(out_ / (name + ".road.json")),
                   want = read_json(content_dir / "meshes" / (name + ".road.json"));
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(got["position"][k].get<float>(), want["position"][k].get<float>(), tolerance);
    }
    // Without this, an empty or renamed jobs folder would let the loop pass with nothing compared.
    EXPECT_GE(roads, 1u) << "no road job in content/jobs";
}

TEST_F(ToolContentTest, EveryPathJobGivesTheCommittedMeshAndCarvedTerrain) {
    for (const fs::path& job : content_files("jobs", std::regex(R"(.+\.json)"))) {
        const json j = read_json(job);
        if (!j.contains("nodes")) continue;
        SCOPED_TRACE(job.generic_string());
        std::ostringstream out, err;
        ASSERT_EQ(KORVA::path_job_command(job, out_, false, out, err), 0) << err.str();
        // A mesh is required: at() throws if the key is missing. Collider and terrain are optional
        // and are compared only when the job names them.
        const json& output = j.at("output");
        const std::string mesh = output.at("mesh");
        expect_same_mesh(out_ / (mesh + ".json"), content_dir / "meshes" / (mesh + ".json"));
        if (output.contains("collider")) {
            const std::string collider = output.at("collider");
            expect_same_mesh(out_ / (collider + ".json"), content_dir / "meshes" / (collider + ".json"));
        }
        if (output.contains("terrain")) {
            const std::string terrain = output.at("terrain");
            expect_same_terrain(out_ / (terrain + ".terrain.json"),
                                content_dir / "terrains" / (terrain + ".terrain.json"));
        }
    }
}

// The laid ground goes to location 13's free-flight levels only.
TEST(ToolLevelsTest, OnlyTheFreeFlightLevelsOfTheLocationLoadTheLaidGround) {
    std::size_t laid = 0;
    for (const fs::path& p :
         content_files("scenes", std::regex(R"((LO_)?(Level_\d+_\w+|mission\d+)\.json)"))) {
        const json scene = read_json(p);
        // The location is recognised by any object built from that template, not by the level's
        // file name, as missions can use it too.
        const bool location_13 =
            std::any_of(scene.at("objects").begin(), scene.at("objects").end(),
                        [](const json& o) { return o.value("template", "") == "location_13"; });
        const json* loader = component(scene.at("objects").at(0), "loader");
        // The loader is expected on the scene's first object. The check is fatal because the
        // pointer is used below.
        ASSERT_TRUE(loader) << p;
        const bool free_flight =
            std::regex_match(p.filename().string(), std::regex(R"((LO_)?Level_13_[a-z0-9]+\.json)"));
        // Compares two truths, so it works both ways: a Level_13_ scene with the location must
        // load the laid ground, and a mission with the same location must not.
        EXPECT_EQ(loader->value("teren_prefab", "") == "terrain_13_laid", location_13 && free_flight) << p;
        laid += loader->value("teren_prefab", "") == "terrain_13_laid";
    }
    // The loop alone would also pass if the free-flight scenes were gone; this lower limit notices
    // that.
    EXPECT_GE(laid, 17u);
}

class LaidGroundTest : public test::WorldTest {};

// The road's and the track's vertices lie their lift above the terrain the levels load (neither
// floating nor sunk), and both are solid where the aircraft may land.
TEST_F(LaidGroundTest, TheRoadAndTheTrackLieOnTheLoadedTerrain) {
    // Uses the committed content, so the test measures the meshes and terrain that the levels
    // load.
    make_world({.content_root = HELI_CONTENT_DIR});
    std::vector<engine::ContentError> errors;
    const auto* tmpl = world().content().template_content("terrain_13_laid", errors);
    ASSERT_TRUE(tmpl) << (errors.empty() ? "" : errors.front().format());
    engine::GameObject* original =
        world().content().build_template(world(), *tmpl, [](engine::GameObject&) {});
    ASSERT_TRUE(original);
    // The checks run on a copy of the built template, so they also show that the terrain data,
    // meshes and colliders are still in place after instantiating.
    engine::GameObject* ground = &engine::instantiate(*original);
    auto* terrain = ground->get_component_in_children<engine::Terrain>();
    ASSERT_TRUE(terrain && terrain->data());
    const json road_job = read_json(content_dir / "jobs" / "afghanistan_road.json");
    const json track_job = read_json(content_dir / "jobs" / "afghanistan_track.json");
    // The path tool lifts an aligned strip by its height layer x 0.005 plus 0.01.
    const struct {
        const char* name;
        // Read from the jobs, so changing a job moves the expected height with it. A track with
        // index 2, for example, should lie 2 x 0.005 + 0.01 = 0.02 above the ground.
        float lift;
    } strips[] = {{"Laid_road", road_job["road"].value("groundOffset", 0.1f)},
                  {"Laid_track", track_job["options"].value("index", 0) * 0.005f + 0.01f}};
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.name);
        engine::GameObject* o = nullptr;
        // Looks only at direct children of the ground, so a strip nested deeper would not be
        // found.
        for (engine::Transform* t : ground->transform().children())
            if (t->game_object().name() == strip.name) o = &t->game_object();
        ASSERT_TRUE(o);
        auto* collider = o->get_component<engine::MeshCollider>();
        // An empty collider mesh would leave the strip without anything to land on, so the
        // presence of the component is not enough.
        ASSERT_TRUE(collider && collider->mesh() && !collider->mesh()->vertices.empty());
        const auto& mesh = o->get_component<engine::MeshFilter>()->shared_mesh();
        ASSERT_TRUE(mesh && !mesh->vertices.empty());
        for (const engine::Vector3& v : mesh->vertices) {
            // Adds the position only, which gives world coordinates as long as the strips are
            // neither rotated nor scaled.
            const engine::Vector3 w = v + o->transform().position();
            // The sampled height is counted from the terrain's base, so the terrain's own y is
            // taken off as well. With a vertex at 12.11, a sample of 7 and a base at 5, the lift
            // is 0.11, which passes for a wanted 0.1. The first bad vertex ends the test, which
            // avoids a report for each one.
            ASSERT_NEAR(w.y - terrain->sample_height(w) - terrain->game_object().transform().position().y,
                        strip.lift, 0.02f)
                << "at (" << w.x << ", " << w.z << ")";
        }
    }
}

}  // namespace
