// The command-line tools' host: saved resources appear only on commit, all together; a host that
// goes without committing leaves nothing; names that would leave the output folder are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/mesh.h"
#include "engine/services/terrain_data.h"
#include "game/environment/editor_host.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they were written, so comparisons see the file's real bytes. A
// file that cannot be opened gives an empty string, not an exception, and the failure shows up in
// the caller's check.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Counts files and folders directly inside `dir`, without descending. The iterator throws when
// `dir` does not exist, so a count of 0 also says that the folder is there.
std::size_t entries(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(FolderEditorHost, SavedFilesAppearTogetherOnCommitAndNotWithout) {
    test::ScratchContent dir;
    const fs::path out = dir.root() / "out";
    engine::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.triangles = {0, 2, 1};
    engine::TerrainData terrain;
    terrain.set_heightmap_resolution(9);
    std::ostringstream err;
    std::string error;
    {
        // The braces around the host matter: its destructor runs at their end, and the folder is
        // counted only after that.
        KORVA::FolderEditorHost host(err, false, "test", out);
        ASSERT_TRUE(host.save_mesh("strip", mesh, error)) << error;
        ASSERT_TRUE(host.save_terrain("ground", terrain, error)) << error;
        EXPECT_FALSE(fs::exists(out / "strip.json"));  // nothing in place before the commit
    }
    EXPECT_EQ(entries(out), 0u);  // the scratch folder went with the host

    {
        KORVA::FolderEditorHost host(err, false, "test", out);
        ASSERT_TRUE(host.save_mesh("strip", mesh, error)) << error;
        ASSERT_TRUE(host.save_terrain("ground", terrain, error)) << error;
        ASSERT_TRUE(host.save_text("strip.road.json", "{}\n", error)) << error;
        ASSERT_TRUE(host.commit(error)) << error;
        // Three saves give four files, so the count here is of files put in place, not of save
        // calls.
        ASSERT_EQ(host.committed().size(), 4u);
        EXPECT_EQ(host.committed()[0], out / "strip.json");
    }
    // The same four as in the committed list: a scratch folder left behind after the commit would
    // make it five.
    EXPECT_EQ(entries(out), 4u);
    EXPECT_TRUE(engine::mesh_from_json(slurp(out / "strip.json"), error)) << error;
    EXPECT_TRUE(engine::TerrainData::load(out / "ground.terrain.json", error)) << error;
    EXPECT_EQ(err.str(), "");  // no progress asked for
}

TEST(FolderEditorHost, NamesThatLeaveTheOutputFolderAreRefused) {
    test::ScratchContent dir;
    KORVA::FolderEditorHost host(std::cerr, false, "test", dir.root() / "out");
    engine::Mesh mesh;
    std::string error;
    // One name that climbs out, one with a separator, the empty one and the bare parent folder.
    for (const char* name : {"../up", "a/b", "", ".."}) {
        EXPECT_FALSE(host.save_mesh(name, mesh, error)) << name;
        EXPECT_FALSE(host.save_text(std::string(name), "x", error)) << name;
    }
    // A refused save does not spoil the host: the commit still succeeds, with nothing to put in
    // place.
    ASSERT_TRUE(host.commit(error)) << error;
    EXPECT_TRUE(host.committed().empty());
    // Where "../up" would have landed, seen from `out`.
    EXPECT_FALSE(fs::exists(dir.root() / "up.json"));
}

TEST(FolderEditorHost, ProgressIsALinePerPassOffATerminal) {
    test::ScratchContent dir;
    std::ostringstream err;
    KORVA::FolderEditorHost host(err, true, "path", dir.root());
    // Three calls for one pass at 0, 0.5 and 1 add up to a single line; only the change of name
    // starts the second.
    host.progress("probe", 0);
    host.progress("probe", 0.5f);
    host.progress("probe", 1);
    host.progress("smoothing", 0.1f);
    EXPECT_EQ(err.str(), "heli path: probe\nheli path: smoothing\n");
}

}  // namespace
