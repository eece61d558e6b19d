// The game's counters kept in the preference file: the start count and the tutorial count stop at
// the largest integer rather than wrap to a negative number that would then be saved.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/prefs/prefs_store.h"
#include "game/frontend/boot.h"
#include "game/frontend/launcher.h"
#include "support/world_fixture.h"

namespace {

class PrefsCounterTest : public test::WorldTest {};

TEST_F(PrefsCounterTest, CountersAtTheLargestIntegerStayThere) {
    const std::filesystem::path file = content_.root() / "prefs.json";
    std::ofstream(file) << R"({"int": {"startCount": 2147483647, "tutorial": 2147483647}})";
    content_.scene("boot", R"({"objects": [{"name": "Counter", "components": [{"type": "startCount_script"}]},
        {"name": "Menu", "components": [{"type": "ScreenTexture"}, {"type": "Menu_controls"}]}]})");
    content_.scene("temp_scene", R"({"objects": []})");
    make_world({.prefs_file = file});
    load("boot");
    EXPECT_EQ(KORVA::startCount_script::started, INT_MAX);
    KORVA::ControlsInfo::flyTutorial = true;
    step();
    EXPECT_EQ(world().active_scene(), "temp_scene");
    world_.reset();

    const engine::PrefsStore saved(file);
    EXPECT_EQ(saved.get_int("startCount"), INT_MAX);
    EXPECT_EQ(saved.get_int("tutorial"), INT_MAX);
}

}  // namespace
