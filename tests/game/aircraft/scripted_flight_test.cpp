// Scripted flights of the free-flight levels through `heli run`: take-off and climb with the lever,
// forward flight with the tilt, a landing, a hard landing that crashes, the engine stopped on the
// ground and restarted, and a long full-lever climb to the altitude ceiling. Checked on the trace, as
// a player's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "commands.h"
#include "engine/core/registry.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

// Each test runs a whole level on a timed list of lever, click and tilt events, then reads the
// trace the run leaves, one row per frame. fly writes the events and the aircraft choice to
// scratch files, fly_script takes a stored script, and both return the table that the tests index
// by row and column name. Frames come 25 to the second, so an event at 6 s falls at about row 150,
// and the fixed row numbers in the checks depend on that rate. The columns listed here are the
// default set for both helpers.
constexpr const char* kFields =
    "scene,helicopter_script.rotor_Velocity,Dashboard_Gauges_Script.vyskaInt,Dashboard_Gauges_Script."
    "rychlostInt,"
    "player_Helicopter.position,helicopter_script.crashedHelicopter,helicopter_script.gearDestroyed,"
    "engine_button.engineOff,engine_button.starting,Flir_script.inThird,Flir_script.inCockpit,Flir_script."
    "inFlir,"
    "helicopter_script.hh60,helicopter_script.apache,Flir_script.Apache";

class ScriptedFlightTest : public ::testing::Test {
  protected:
    // Runs a level with the aircraft chosen in the preferences and an input script; the trace.
    test::Csv fly(const std::string& level, const std::string& vehicle, const std::string& events,
                  int frames) {
        // Both strings go into the JSON as they are, so vehicle must need no escaping and events
        // must be a bare comma-separated list of objects, without the outer brackets.
        scratch_.file("prefs.json", R"({"int": {}, "float": {}, "string": {"vehicle": ")" + vehicle + "\"}}");
        scratch_.file("script.json", "{\"events\": [" + events + "]}");
        heli::RunOptions o;
        o.scene = level;
        o.frames = static_cast<std::uint64_t>(frames);
        o.input = (scratch_.root() / "script.json").string();
        o.prefs = (scratch_.root() / "prefs.json").string();
        o.trace_fields = kFields;
        return test::scripted_run(o);
    }
    // The same with an input script from scripts/flights.
    static test::Csv fly_script(const std::string& level, const std::string& vehicle,
                                const std::string& script, int frames, const char* fields = kFields) {
        return test::fly_flight(level, vehicle, script, static_cast<std::uint64_t>(frames), fields);
    }
    // Highest value of the column from row from up to, but not including, row to, which is clipped
    // to the table. An empty range gives -1e30, so a greater-than check on it fails.
    static double peak(const test::Csv& t, const std::string& column, std::size_t from, std::size_t to) {
        double best = -1e30;
        for (std::size_t r = from; r < to && r < t.rows.size(); ++r)
            best = std::max(best, t.number(r, column));
        return best;
    }

    // The framework builds a new fixture for each test, so tests share no scratch files; a second
    // fly in one test would write the same two names again.
    test::ScratchContent scratch_;
};

TEST_F(ScriptedFlightTest, TheLeverLiftsTheAircraftAndLoweringItBringsItDown) {
    auto t =
        fly("Level_9_uh60", "uh60",
            R"({"at": 1, "slider": "Paka", "value": 0.8}, {"at": 6, "slider": "Paka", "value": 0.45})", 400);
    // Stops here when the run ended early, because the checks below index fixed rows up to 399.
    ASSERT_EQ(t.rows.size(), 400u);
    EXPECT_EQ(t.cell(0, "scene"), "Level_9_uh60");
    EXPECT_EQ(t.number(0, "helicopter_script.rotor_Velocity"), 0.33)
        << "the engine runs at load with the lever at 0.33";
    // Row 20 is 0.8 s in, before the first lever event at 1 s, so it shows the starting lever
    // position.
    EXPECT_EQ(t.number(20, "Dashboard_Gauges_Script.vyskaInt"), 1) << "no lift at 0.33: it stays on the pad";
    // Rows 50 and 100 are 2 s and 4 s, both under the 0.8 lever, so the height must still be
    // growing between them.
    double at2 = t.number(50, "Dashboard_Gauges_Script.vyskaInt"),
           at4 = t.number(100, "Dashboard_Gauges_Script.vyskaInt");
    // The search runs to the end because the highest point may come after the lever is lowered at
    // row 150.
    double top = peak(t, "Dashboard_Gauges_Script.vyskaInt", 100, 400);
    EXPECT_GT(at4, at2);
    EXPECT_GT(top, 100) << "the climb goes well above 30 m";
    EXPECT_LT(t.number(399, "Dashboard_Gauges_Script.vyskaInt"), top - 50)
        << "with the lever down it descends";
    // Exact equality holds because the rotor speed takes the lever's own value, here the 0.45 set
    // at 6 s.
    EXPECT_EQ(t.number(399, "helicopter_script.rotor_Velocity"), 0.45);
}

TEST_F(ScriptedFlightTest, TiltingTheDeviceForwardFliesForward) {
    auto t = fly("Level_9_uh60", "uh60",
                 R"({"at": 1, "slider": "Paka", "value": 0.75}, {"at": 5, "slider": "Paka", "value": 0.62},
                    {"at": 8, "tilt": [0, 0.3, -0.95]}, {"at": 16, "tilt": [0, 0, -1]})",
                 500);
    // The tilt starts at 8 s and ends at 16 s, so row 199 is the last before it and row 399 the
    // last under it.
    EXPECT_NEAR(t.number(199, "player_Helicopter.position.z"), 0, 1) << "straight up before the tilt";
    EXPECT_GT(t.number(399, "player_Helicopter.position.z"), 60);
    // The window opens 2 s after the tilt begins and closes 2 s after it ends, so the peak may
    // fall anywhere in between.
    EXPECT_GT(peak(t, "Dashboard_Gauges_Script.rychlostInt", 250, 450), 45);
    EXPECT_EQ(t.number(499, "helicopter_script.crashedHelicopter"), 0);
}

TEST_F(ScriptedFlightTest, AGentleDescentLandsWithoutDamage) {
    // The last drop of the lever, to 0.33, comes at 32 s, row 800; the final checks read row 899,
    // about 4 s later.
    auto t = fly("Level_9_uh60", "uh60",
                 R"({"at": 1, "slider": "Paka", "value": 0.75}, {"at": 5, "slider": "Paka", "value": 0.6},
                    {"at": 9, "slider": "Paka", "value": 0.56}, {"at": 32, "slider": "Paka", "value": 0.33})",
                 900);
    // Proves that it flew at all: an aircraft that never left the pad would pass the three checks
    // below.
    EXPECT_GT(peak(t, "Dashboard_Gauges_Script.vyskaInt", 0, 900), 100);
    EXPECT_LE(t.number(899, "Dashboard_Gauges_Script.vyskaInt"), 2) << "back on the ground";
    EXPECT_EQ(t.number(899, "helicopter_script.crashedHelicopter"), 0);
    EXPECT_EQ(t.number(899, "helicopter_script.gearDestroyed"), 0);
}

TEST_F(ScriptedFlightTest, CuttingTheLeverHighUpCrashesOnTheGround) {
    auto t =
        fly("Level_9_uh60", "uh60",
            R"({"at": 1, "slider": "Paka", "value": 0.85}, {"at": 6, "slider": "Paka", "value": 0})", 400);
    // Finds the first crashed row. Without one the loop ends at the table's size, which the next
    // assertion catches before crash is used as an index.
    std::size_t crash = 0;
    while (crash < t.rows.size() && t.number(crash, "helicopter_script.crashedHelicopter") == 0) ++crash;
    ASSERT_LT(crash, t.rows.size()) << "the aircraft never crashed";
    // The lever is cut at row 150, so this asks for at least 2 s between the cut and the crash.
    EXPECT_GT(crash, 200u) << "not before it fell";
    EXPECT_EQ(t.number(crash, "helicopter_script.gearDestroyed"), 1)
        << "a fast vertical contact takes the gear";
    EXPECT_EQ(t.number(crash, "engine_button.engineOff"), 1);
    EXPECT_EQ(t.number(399, "helicopter_script.crashedHelicopter"), 1) << "a crash is final for the level";
}

TEST_F(ScriptedFlightTest, TheEngineStopsOnTheGroundAndStartsAgain) {
    // The clicks fall at rows 25 and 100: rows 30 and 80 both lie in the stopped stretch and row
    // 110 just after the restart.
    auto t = fly("Level_9_uh60", "uh60",
                 R"({"at": 1, "click": "Engine_button"}, {"at": 4, "click": "Engine_button"})", 250);
    EXPECT_EQ(t.number(30, "engine_button.engineOff"), 1);
    double r30 = t.number(30, "helicopter_script.rotor_Velocity"),
           r80 = t.number(80, "helicopter_script.rotor_Velocity");
    // Over 50 rows the loss is 0.005. At that rate the 75 rows up to the restart take some 0.0075
    // off 0.33, which leaves the rotor above 0.3.
    EXPECT_NEAR(r30 - r80, 50 * 0.0001, 1e-5) << "the rotor runs down by 0.0001 a frame";
    EXPECT_EQ(t.number(110, "engine_button.starting"), 1);
    EXPECT_EQ(t.number(110, "engine_button.engineOff"), 0);
    EXPECT_EQ(t.number(200, "engine_button.starting"), 0) << "spooled up above 0.3: running 2 s later";
    EXPECT_EQ(t.number(200, "helicopter_script.rotor_Velocity"), 0.33)
        << "and the rotor follows the lever again";
}

TEST_F(ScriptedFlightTest, TheAttackLevelSetsItsFlagsAndTheViewButtonCycles) {
    auto t = fly("Level_9_apache", "apache",
                 R"({"at": 1, "click": "Camera_button"}, {"at": 2, "click": "Camera_button"},
                    {"at": 3, "click": "Camera_button"}, {"at": 4, "slider": "Paka", "value": 0.8})",
                 200);
    EXPECT_EQ(t.number(10, "helicopter_script.apache"), 1);
    EXPECT_EQ(t.number(10, "helicopter_script.hh60"), 0);
    EXPECT_EQ(t.number(10, "Flir_script.Apache"), 1);
    // Row 10 comes before the clicks at rows 25, 50 and 75, and the other rows are five after
    // each; the third click has to come round to the outside view again.
    struct Step {
        std::size_t row;
        int third, cockpit, flir;
    } steps[] = {{10, 1, 0, 0}, {30, 0, 1, 0}, {55, 0, 0, 1}, {80, 1, 0, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        EXPECT_EQ(t.number(s.row, "Flir_script.inThird"), s.third);
        EXPECT_EQ(t.number(s.row, "Flir_script.inCockpit"), s.cockpit);
        EXPECT_EQ(t.number(s.row, "Flir_script.inFlir"), s.flir);
    }
    EXPECT_GT(t.number(199, "Dashboard_Gauges_Script.vyskaInt"), 20);
}

TEST_F(ScriptedFlightTest, AFullLeverClimbStopsAtTheCeilingWithoutTurning) {
    // The ceiling: from 15,090 ft radar altitude the flight model holds the rotor at 0.5, below the
    // hover value; it holds only if its per-frame update runs after the lever's in the level.
    constexpr double ceiling = 15090;
    // Passes its own columns because the heading is not in the default set.
    const test::Csv t = fly_script(
        "Level_9_uh60", "uh60", "ceiling_climb.json", 5000,
        "Dashboard_Gauges_Script.vyskaInt,helicopter_script.rotor_Velocity,player_Helicopter.rotation");
    ASSERT_EQ(t.rows.size(), 5000u);
    const std::string height = "Dashboard_Gauges_Script.vyskaInt";
    std::size_t reached = 0;
    while (reached < t.rows.size() && t.number(reached, height) < ceiling) ++reached;
    ASSERT_LT(reached, t.rows.size()) << "a full-lever climb reaches the ceiling within 200 s";
    int lever_at_ceiling = 0;  // rows at the ceiling that end with the lever's rotor speed
    // Rows that have sunk back under the ceiling are left out, since there the lever may set the
    // rotor speed.
    for (std::size_t r = reached; r < t.rows.size(); ++r)
        if (t.number(r, height) >= ceiling && t.number(r, "helicopter_script.rotor_Velocity") != 0.5)
            ++lever_at_ceiling;
    EXPECT_EQ(lever_at_ceiling, 0) << "at the ceiling a frame ends with the ceiling's rotor speed";
    EXPECT_LT(peak(t, height, 0, t.rows.size()), ceiling + 1000) << "the climb stops just above the ceiling";
    double low = 1e30, high = -1e30;  // over the last 40 s
    // The row count was asserted to be 5000, so this unsigned subtraction cannot wrap; it starts
    // at row 4000.
    for (std::size_t r = t.rows.size() - 1000; r < t.rows.size(); ++r) {
        low = std::min(low, t.number(r, height));
        high = std::max(high, t.number(r, height));
    }
    EXPECT_GT(low, ceiling - 500) << "and then it hovers near it";
    EXPECT_LT(high, ceiling + 500) << "and then it hovers near it";

    // The tail rotor balances the main rotor at the speed it turns at: the heading stays put.
    const double start = t.number(0, "player_Helicopter.rotation.y");
    double turned = 0;
    // std::remainder brings the difference into -180 to 180, so a heading going from 359.8 to 0.3
    // counts as 0.5 degrees, not 359.5. The largest deviation is kept, so a turn that later swings
    // back still fails.
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        turned = std::max(
            turned, std::abs(std::remainder(t.number(r, "player_Helicopter.rotation.y") - start, 360.0)));
    EXPECT_LT(turned, 1) << "degrees of heading lost on the climb";
}

}  // namespace
