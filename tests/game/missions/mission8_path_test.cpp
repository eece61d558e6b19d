// Mission 8 through `heli run`: the three kills of its flight from the mission list, and a crash that
// brings up game over and loads the mission again. Checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "mission_paths.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

// Gives each test a scratch directory whose preference file goes into the run and is read again
// after it.
class Mission8PathTest : public ::testing::Test {
  protected:
    test::Csv run(const std::string& scene, const std::string& script, int frames, const std::string& prefs,
                  const std::string& fields) {
        // Written before the run, because the options below name this same file.
        scratch_.file("prefs.json", prefs);
        heli::RunOptions o;
        o.scene = scene;
        o.frames = static_cast<std::uint64_t>(frames);
        o.input = std::string(HELI_FLIGHTS_DIR) + "/" + script;
        o.prefs = (scratch_.root() / "prefs.json").string();
        o.trace_fields = fields;
        return test::scripted_run(o);
    }
    // Parses the file anew on each call, so it shows the stored state only when called after
    // run().
    nlohmann::json prefs() const {
        return nlohmann::json::parse(test::read_file(scratch_.root() / "prefs.json"));
    }
    test::ScratchContent scratch_;
};

// Three kills and the pad: the last vehicle's destruction meets the objective (step 3) and, on the pad,
// completes at once; the return-to-base banner comes up with the result banner.
void three_kills(const test::StoredRun& run, std::size_t level, std::size_t) {
    const test::Csv& t = run.trace;
    // One row per frame; the number must match p.frames in mission8_paths().
    EXPECT_EQ(t.rows.size(), 600u);
    // An empty cell means the object is no longer there, so this is the frame in which the third
    // vehicle disappeared. The search starts at the level's own first row.
    const std::size_t last_kill = test::first_row(t, "enemy_3.active", "", level);
    ASSERT_LT(last_kill, t.rows.size());
    // Makes sure the row before the kill, read next, still belongs to the level.
    ASSERT_GT(last_kill, level);
    // Still 0 one frame earlier, so the kill itself completes the mission, in the very same frame.
    EXPECT_EQ(t.number(last_kill - 1, "Complete_mission_8.complete"), 0);
    for (const char* f : {"Complete_mission_8.splneno", "Complete_mission_8.complete",
                          "Mission_complete.missionComplete", "Refuel_Script.inRefuelCollider"})
        EXPECT_EQ(t.number(last_kill, f), 1) << f;
    // The cursor stands one past the last step done: three steps, so 4.
    EXPECT_EQ(t.number(last_kill, "target_waypoint.waypoint_nr"), 4);

    // The objective met, the return-to-base banner comes up too, also 2 s later.
    EXPECT_EQ(t.number(last_kill, "Return_to_base.screen_texture"), 0);
    const std::size_t return_banner = test::first_row(t, "Return_to_base.screen_texture", "1", last_kill);
    EXPECT_NEAR(static_cast<double>(return_banner - last_kill), 2 * 25, 2) << "2 s after the objective";

    const nlohmann::json& p = run.stored;
    EXPECT_EQ(p["int"]["freeflight"], 0) << "a mission level carries \"mission_GO\"";
    EXPECT_EQ(p["string"]["mission"], "8");
    EXPECT_EQ(p["string"]["vehicle"], "ka50") << "the launcher stores the mission's own aircraft";
}

TEST_F(Mission8PathTest, ACrashBringsUpGameOverAndATapLoadsTheMissionAgain) {
    // 480 frames are 19.2 s at 25 frames a second, enough for the crash, the banner and the second
    // loading.
    const test::Csv t = run("mission8", "mission8_crash.json", 480, R"({"string": {"vehicle": "ka50"}})",
                            "scene,helicopter_script.crashedHelicopter,Game_over.screen_texture,"
                            "Menu_controls.temp_load,Complete_mission_8.complete");
    ASSERT_EQ(t.rows.size(), 480u);
    EXPECT_EQ(test::visits(t, "scene"), (std::vector<std::string>{"mission8", "temp_scene", "mission8"}));
    // Each search below starts from a row found earlier, so the order crash, game over, reload and
    // second start is checked too, not just that each occurs.
    const std::size_t crash = test::first_row(t, "helicopter_script.crashedHelicopter", "1");
    const std::size_t game_over = test::first_row(t, "Game_over.screen_texture", "1", crash);
    EXPECT_NEAR(static_cast<double>(game_over - crash), 2 * 25, 2) << "2 s after the crash";
    const std::size_t reload = test::first_row(t, "scene", "temp_scene", crash);
    EXPECT_GT(reload, game_over) << "only a tap on the game-over picture, once it is up, flies again";
    EXPECT_EQ(t.cell(reload, "Menu_controls.temp_load"), "mission8")
        << "the mission restarts under its own name";
    // The mission's second visit, looked for after temp_scene. It has to start with the crash and
    // the picture cleared.
    const std::size_t again = test::first_row(t, "scene", "mission8", reload);
    ASSERT_LT(again, t.rows.size());
    EXPECT_EQ(t.number(again, "helicopter_script.crashedHelicopter"), 0);
    EXPECT_EQ(t.number(again, "Game_over.screen_texture"), 0);
    EXPECT_EQ(t.number(t.rows.size() - 1, "Complete_mission_8.complete"), 0);
    // A missing level8 reads as 0 and passes as well. The "int" section itself must exist, since
    // value() works only on an object.
    EXPECT_EQ(prefs()["int"].value("level8", 0), 0) << "a crash stores no result";
}

}  // namespace

namespace test {

std::vector<MissionPath> mission8_paths() {
    // Describes the flight as data, with three_kills as its check. That function looks up trace
    // columns by name, so a column dropped from p.fields can break it.
    MissionPath p;
    p.name = p.level = "mission8";
    p.mission = 8;
    p.script = "mission8.json";
    p.frames = 600;
    p.scenes = list_visits("mission8");
    p.fields =
        "Complete_mission_8.splneno,target_waypoint.waypoint_nr,enemy_3.active,Return_to_base.screen_texture";
    p.check = three_kills;
    return {p};
}

}  // namespace test
