// `heli validate` called in-process on a small content folder: the files that are assets of their own
// (materials, animation clips, sounds, terrains) are each checked, and an entry that cannot be read
// (a symbolic link loop), in these folders as in scenes/ and templates/, is reported by its path
// while validation goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "commands.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(ValidateCommandTest, ReportsLoopsAndBrokenAssetFilesByPathAndGoesOn) {
    test::ScratchContent content;
    content.scene("empty", R"({"objects": []})");
    content.file("materials/a_good.json", R"({"color": [1, 0, 0, 1]})");
    // The unknown key sits on the second line, so its expected place is 2:2. The text is repeated
    // in the expected list and has to match there.
    content.file("materials/z_broken.json", "{\"color\": [1, 0, 0, 1],\n \"shine\": true}");
    content.file("animations/spin.json", R"({"curves": []})");
    content.file("sounds/hum.wav", "not a sound");
    const std::string header = "{\"resolution\": 3,\n \"size\": [1, 1, 1]}";
    content.file("terrains/hills.terrain.json", header);
    // One byte short: a resolution of 3 needs 3 * 3 samples of 2 bytes, 18 in total.
    content.file("terrains/hills.heights.r16", std::string(17, '\0'));
    const fs::path root = content.root();
    // A relative target is resolved from the link's own folder, so this link points to itself. The
    // pair below forms a loop of two, and both ends must be reported.
    fs::create_symlink("loop", root / "materials" / "loop");
    fs::create_symlink("b.json", root / "animations" / "a.json");
    fs::create_symlink("a.json", root / "animations" / "b.json");
    // A loop in a subfolder, to show that terrains/ is searched below its top level.
    fs::create_directories(root / "terrains" / "old");
    fs::create_symlink("loop.terrain.json", root / "terrains" / "old" / "loop.terrain.json");
    fs::create_symlink("loop.json", root / "scenes" / "loop.json");
    fs::create_symlink("loop.json", root / "templates" / "loop.json");

    std::ostringstream out, err;
    EXPECT_EQ(heli::validate_command(root, false, out, err), 1);
    const std::string r = root.generic_string() + "/";
    const std::string loop = ": cannot be read (Too many levels of symbolic links)";
    // Listed in the order the report must follow: templates, scenes, materials, animations,
    // sounds, terrains. The loop below depends on that order.
    const std::string expected[] = {
        r + "templates/loop.json" + loop,
        r + "scenes/loop.json" + loop,
        r + "materials/loop" + loop,
        r + "materials/z_broken.json:" +
            test::place_of("{\"color\": [1, 0, 0, 1],\n \"shine\": true}", "\"shine\"") +
            ": $.shine: unknown key \"shine\"",
        r + "animations/a.json" + loop,
        r + "animations/b.json" + loop,
        r + "sounds/hum.wav: not a RIFF/WAVE file",
        r + "terrains/old/loop.terrain.json" + loop,
        r + "terrains/hills.terrain.json:" + test::place_of(header, "\"resolution\"") +
            ": $.resolution: the heights file " + r +
            "terrains/hills.heights.r16 holds 17 bytes, but a resolution of 3 needs 18",
    };
    std::size_t last = 0;
    for (const std::string& line : expected) {
        std::size_t at = out.str().find(line);
        EXPECT_NE(at, std::string::npos) << line << "\nnot in\n" << out.str();
        // Without this skip, a missing line would set `last` to npos and make the lines after it
        // fail the order check too.
        if (at == std::string::npos) continue;
        EXPECT_GE(at, last) << "in folder order: " << line;
        last = at;
    }
    EXPECT_EQ(out.str().find("a_good"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("spin"), std::string::npos) << out.str();
    // The total equals the nine expected lines, so an extra error about any other file fails here.
    EXPECT_NE(err.str().find(": 9 error(s), 0 warning(s)"), std::string::npos) << out.str() << err.str();
}

}  // namespace
