// `heli run` called in-process on the tests' demo content: the trace's layout and values, when script
// events take effect, the script's error messages, events that name no object, run-to-run
// determinism, and the runs that fail: a content file broken at run time, a trace that cannot be
// written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/core/api.h"
#include "engine/core/field_traits.h"
#include "input_script.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using test::Csv;
using test::first_difference;
using test::parse_csv;
using test::place_of;
using test::read_file;
using test::split;

// The tests read traces back cell for cell, also where a traced text holds a comma, a quote or a
// line break (the writer quotes those cells).
TEST(TraceCells, QuotedCellsReadBackAsWritten) {
    // One text for each thing that could break a row: a comma would add a cell, a quote could end
    // the cell early, a line break would add a row, and the empty text must come back as an empty
    // cell.
    const std::vector<std::string> texts = {"plain", "TILT, THEN FLY", "say \"hover\"", "two\nlines", ""};
    std::string csv = "frame,text\n";
    for (std::size_t i = 0; i < texts.size(); ++i)
        csv += std::to_string(i) + "," + engine::csv_cell(texts[i]) + "\n";
    const Csv t = parse_csv(csv);
    // Checked first and fatally, because the loop below indexes the rows. A reader that split on
    // the bare line break inside "two\nlines" would return six rows instead of five.
    ASSERT_EQ(t.rows.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Two cells means the comma in "TILT, THEN FLY" stayed inside its quotes; otherwise that
        // row would have three.
        EXPECT_EQ(t.rows[i].size(), 2u) << "row " << i;
        EXPECT_EQ(t.cell(i, "text"), texts[i]);
        EXPECT_EQ(t.cell(i, "frame"), std::to_string(i));
    }
}

// Records what the scripted input looks like to a behaviour, frame by frame, in traceable statics.
struct ScriptProbe : engine::Behaviour {
    // The fields are ints rather than bools and are compared in the trace as "0" and "1". This one
    // is rewritten on every frame, unlike `paused`, which keeps its value between notices.
    static inline int held = 0;       // Space is held
    static inline int went_down = 0;  // Space went down this frame
    // A vector takes one trace column per axis, so the tests read it as ScriptProbe.tilt.y and
    // ScriptProbe.tilt.z.
    static inline engine::Vector3 tilt;
    static inline int paused = 0;  // last pause notice

    // Samples the input from inside a frame callback, so a trace row shows what a behaviour could
    // see in that very frame, not what the script had queued.
    void on_frame() override {
        held = engine::Input::key(engine::Key::Space);
        went_down = engine::Input::key_down(engine::Key::Space);
        tilt = engine::Input::acceleration();
    }
    void on_app_pause(bool p) override { paused = p; }
    // The strings given here are the names that a trace field such as "ScriptProbe.held" has to
    // use. Renaming one means changing the field lists and the cell lookups in the tests too.
    static void describe(engine::ClassInfo<ScriptProbe>& c) {
        c.static_field("held", &ScriptProbe::held)
            .static_field("went_down", &ScriptProbe::went_down)
            .static_field("tilt", &ScriptProbe::tilt)
            .static_field("paused", &ScriptProbe::paused);
    }
};
// Makes the type available by name to scene files: the "probe" scene below creates it with "type":
// "ScriptProbe".
ENGINE_REGISTER(ScriptProbe);

// GoogleTest builds a new fixture for each test, so every test starts with its own `files_` and
// may reuse file names without meeting another test's files.
class RunCommandTest : public ::testing::Test {
  protected:
    struct Result {
        int status;
        std::string out, err;
    };

    // Runs with the log captured; `err` holds the command's messages and then the log's lines.
    Result run(heli::RunOptions options) {
        // Only a test that leaves the content directory empty gets the demo content. The options
        // are taken by value, so the caller's copy stays as it was.
        if (options.content.empty()) options.content = HELI_DEMO_CONTENT;
        std::ostringstream out, err;
        // Must exist before the command runs and still be alive when its text is read below, or
        // log lines would be missing from `err`.
        engine::LogCapture log;
        int status = heli::run_command(options, out, err);
        // The log is appended after the command's own messages, so `err` is not in order of time.
        // Tests that compare the whole of `err` therefore also require that nothing was logged.
        return {status, out.str(), err.str() + log.text()};
    }
    // Returns the full path because the command's messages begin with the script path as it was
    // given; tests build the expected text from the same string.
    std::string script(const std::string& name, const std::string& json) {
        files_.file(name, json);
        return (files_.root() / name).string();
    }

    test::ScratchContent files_;
};

TEST_F(RunCommandTest, TraceHasFrameTimeThenOneColumnPerComponentAndEmptyCellsForAbsentObjects) {
    heli::RunOptions o;
    o.scene = "demo";
    o.frames = 100;
    o.trace = "-";
    // Covers the different kinds of field: the scene's name, the position of an object in the
    // scene, a component's static, and an object that exists only for part of the run. The object
    // name includes the "(Clone)" suffix.
    o.trace_fields = "scene,beacon.position,lamp.position,DemoSpawner.spawned,demo_marker(Clone).position";
    Result r = run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    Csv csv = parse_csv(r.out);

    EXPECT_EQ(csv.header, (std::vector<std::string>{
                              "frame", "time", "scene", "beacon.position.x", "beacon.position.y",
                              "beacon.position.z", "lamp.position.x", "lamp.position.y", "lamp.position.z",
                              "DemoSpawner.spawned", "demo_marker(Clone).position.x",
                              "demo_marker(Clone).position.y", "demo_marker(Clone).position.z"}));
    ASSERT_EQ(csv.rows.size(), 100u);
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        // A row must keep its full 13 cells even while the marker is absent; dropping the empty
        // cells would shift any column after them.
        ASSERT_EQ(csv.rows[i].size(), csv.header.size()) << "row " << i;
        EXPECT_EQ(csv.cell(i, "frame"), std::to_string(i));
        // Frames run at 25 a second and the time is that of the frame's start: row 0 is at 0 s,
        // row 1 at 0.04 s and row 25 at 1 s.
        EXPECT_NEAR(std::stod(csv.cell(i, "time")), i / 25.0, 1e-6) << "row " << i;
        EXPECT_EQ(csv.cell(i, "scene"), "demo");
        EXPECT_EQ(csv.cell(i, "beacon.position.y"), "2");
    }
    // Compared as text to pin the number format too: no padding zeros, and a whole second is
    // written without a decimal point.
    EXPECT_EQ(csv.cell(1, "time"), "0.04");
    EXPECT_EQ(csv.cell(25, "time"), "1");

    // The lamp sits 1 m ahead of the beacon, which turns 45 deg/s about y; each row is after its frame.
    const double pi = std::acos(-1.0);
    for (std::size_t i : {0u, 24u, 49u}) {
        // The i + 1 is there because row i already includes the turn made in frame i. Row 0 is at
        // 1.8 degrees, row 24 at 45 and row 49 at 90, where x is 1 and z is 0.
        double angle = 45.0 * (i + 1) / 25.0 * pi / 180.0;
        EXPECT_NEAR(std::stod(csv.cell(i, "lamp.position.x")), std::sin(angle), 1e-5) << "row " << i;
        EXPECT_EQ(csv.cell(i, "lamp.position.y"), "2.5");
        EXPECT_NEAR(std::stod(csv.cell(i, "lamp.position.z")), std::cos(angle), 1e-5) << "row " << i;
    }

    // A marker exists exactly from the first spawn until the last one has lived out its two seconds.
    std::size_t first_spawn = csv.rows.size();
    // Finds the first row with a spawn. If there is none, `first_spawn` keeps the row count and
    // the upper bound check below fails before it is used as an index.
    for (std::size_t i = 0; i < csv.rows.size(); ++i)
        if (csv.cell(i, "DemoSpawner.spawned") != "0") {
            first_spawn = i;
            break;
        }
    // At least one row must come before the first spawn, or the loop over the empty cells would
    // check nothing.
    ASSERT_GT(first_spawn, 0u);
    ASSERT_LT(first_spawn, csv.rows.size());
    for (std::size_t i = 0; i < first_spawn; ++i)
        for (const char* axis : {".x", ".y", ".z"})
            EXPECT_EQ(csv.cell(i, std::string("demo_marker(Clone).position") + axis), "") << "row " << i;
    EXPECT_EQ(csv.cell(first_spawn, "DemoSpawner.spawned"), "1");
    EXPECT_EQ(csv.cell(first_spawn, "demo_marker(Clone).position.x"), "5");
    EXPECT_EQ(csv.cell(first_spawn, "demo_marker(Clone).position.y"), "0");
    // By the last row, at 3.96 s, three markers have been spawned and none is left: the counter
    // stays while the position cells turn empty again.
    EXPECT_EQ(csv.cell(99, "DemoSpawner.spawned"), "3");
    EXPECT_EQ(csv.cell(99, "demo_marker(Clone).position.x"), "");
}

TEST_F(RunCommandTest, AnEventTakesEffectInFrameRoundOfAtTimes25HalvesToEven) {
    // The scene holds nothing but the probe and lives in the scratch directory, so the run's
    // content root has to point there instead of at the demo content.
    files_.scene("probe", R"({"objects": [{"name": "probe", "components": [{"type": "ScriptProbe"}]}]})");
    heli::RunOptions o;
    o.content = files_.root();
    o.scene = "probe";
    o.frames = 50;
    o.trace = "-";
    o.trace_fields = "ScriptProbe.held,ScriptProbe.went_down,ScriptProbe.tilt,ScriptProbe.paused";
    // Out of time order on purpose: the script is applied in time order.
    o.input = script("timing.json", R"({"events": [
        {"at": 1.5, "key_up": "Space"},
        {"at": 0.5, "key_down": "Space"},
        {"at": 0.375, "tilt": [0, 0.5, -1]},
        {"at": 0.52, "app_pause": true}
    ]})");
    Result r = run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    Csv csv = parse_csv(r.out);
    ASSERT_EQ(csv.rows.size(), 50u);

    // 0.5 s -> 12.5 -> frame 12; 1.5 s -> 37.5 -> frame 38; 0.375 s -> 9.375 -> 9; 0.52 s -> 13.
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // The key counts as held from the frame of its key_down up to, but not including, the
        // frame of its key_up: rows 12 to 37. The row of the event itself already shows the
        // change.
        EXPECT_EQ(csv.cell(i, "ScriptProbe.held"), i >= 12 && i < 38 ? "1" : "0");
        // The press is an edge, seen in row 12 alone although the key stays held for 25 more rows.
        EXPECT_EQ(csv.cell(i, "ScriptProbe.went_down"), i == 12 ? "1" : "0");
        EXPECT_EQ(csv.cell(i, "ScriptProbe.tilt.y"), i >= 9 ? "0.5" : "0");
        // The tilt before any event already has z at -1, the same value the script sets, so only
        // the y column shows when the event took effect.
        EXPECT_EQ(csv.cell(i, "ScriptProbe.tilt.z"), "-1");
        EXPECT_EQ(csv.cell(i, "ScriptProbe.paused"), i >= 13 ? "1" : "0");
    }
}

TEST_F(RunCommandTest, ScriptFramesAreRoundedHalvesToEvenAndKeepFileOrderWithinAFrame) {
    struct Case {
        double at;
        std::uint64_t frame;
    };
    // Listed by rising time, because the parser returns events in time order and the loop below
    // compares them index by index. The halves go both ways: 0.06 s gives 1.5 and rounds up to 2,
    // while 0.1 s gives 2.5 and rounds down to 2; 2.5 s gives 62.5 and becomes 62.
    const Case cases[] = {{0, 0},     {0.02, 0}, {0.06, 2}, {0.1, 2},     {0.5, 12},
                          {0.52, 13}, {1.5, 38}, {2.5, 62}, {1000, 25000}};
    std::string events;
    for (const Case& c : cases) {
        std::ostringstream e;
        // Seventeen significant digits let a double survive the trip through text, so the parser
        // rounds exactly the value held in the case.
        e.precision(17);
        e << (events.empty() ? "" : ",\n") << R"({"at": )" << c.at << R"(, "key_down": "A"})";
        events += e.str();
    }
    std::vector<std::string> errors;
    auto s = heli::parse_input_script(R"({"events": [)" + events + "]}", "t.json", errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(s->events.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(s->events[i].frame, cases[i].frame) << "at " << cases[i].at;

    errors.clear();
    // Both B events fall at the same time, so only file order can tell the press from the release.
    // The expected result is B down, B up, then A, which is first in the file but latest in time.
    s = heli::parse_input_script(R"({"events": [
        {"at": 1, "key_down": "A"},
        {"at": 0.5, "key_down": "B"},
        {"at": 0.5, "key_up": "B"}]})",
                                 "t.json", errors);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->events.size(), 3u);
    EXPECT_EQ(s->events[0].kind, heli::InputEvent::Kind::key_down);
    EXPECT_EQ(s->events[0].key, engine::Key::B);
    EXPECT_EQ(s->events[1].kind, heli::InputEvent::Kind::key_up);
    EXPECT_EQ(s->events[2].key, engine::Key::A);
}

TEST_F(RunCommandTest, EachScriptErrorNamesFileLineColumnAndPathAndFailsTheRun) {
    struct Case {
        const char* what;
        std::string text;
        std::string at;  // the error's position is where this first occurs
        std::string json_path;
        std::string message;
    };
    // For a bad value the expected position is that of its key, as with "phase"; for a missing
    // "at" there is no key to point to, so it is the opening brace of the entry.
    const Case cases[] = {
        {"malformed JSON", "{\"events\": [\n  {\"at\": 0.5, \"tilt\": [0, 0, -1]\n]}\n", "]}", "$.events[0]",
         "expected ',' or '}'"},
        {"unknown event", "{\"events\": [\n  {\"at\": 0.5, \"wiggle\": 1}\n]}\n", "\"wiggle\"",
         "$.events[0].wiggle", "unknown event \"wiggle\""},
        {"two events in one entry",
         "{\"events\": [\n  {\"at\": 0.5, \"tilt\": [0, 0, -1], \"key_down\": \"A\"}\n]}\n", "\"key_down\"",
         "$.events[0].key_down", "one event per entry (this one already has \"tilt\")"},
        {"bad touch phase",
         "{\"events\": [\n  {\"at\": 0.5, \"touch\": {\"id\": 0, \"phase\": \"pressed\", \"x\": 1, \"y\": "
         "2}}\n]}\n",
         "\"phase\"", "$.events[0].touch.phase",
         "a touch phase is began, moved, stationary, ended or canceled"},
        {"unknown key name", "{\"events\": [\n  {\"at\": 0.5, \"key_down\": \"Shift\"}\n]}\n", "\"key_down\"",
         "$.events[0].key_down", "unknown key \"Shift\""},
        {"missing at", "{\"events\": [\n  {\"at\": 0.5, \"key_down\": \"A\"},\n  {\"key_up\": \"A\"}\n]}\n",
         "{\"key_up\"", "$.events[1]", "an event needs \"at\""},
        {"negative at", "{\"events\": [\n  {\"at\": -0.04, \"key_down\": \"A\"}\n]}\n", "\"at\"",
         "$.events[0].at", "\"at\" must be between 0 and"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heli::RunOptions o;
        o.scene = "demo";
        o.frames = 5;
        o.trace = "-";
        o.input = script("bad.json", c.text);
        Result r = run(o);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "") << "nothing is traced when the script is refused";
        std::string expected = o.input + ":" + place_of(c.text, c.at) + ": " + c.json_path + ": ";
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. It also ensures that `err` is not empty, which the line-count check below
        // relies on.
        ASSERT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST_F(RunCommandTest, AnEventNamingNoActiveObjectStopsTheRunThere) {
    // An object that exists but is inactive must be refused just like a name that is nowhere in
    // the scene.
    files_.scene("hidden", R"({"objects": [{"name": "hidden", "active": false}]})");
    struct Case {
        std::filesystem::path content;
        std::string scene, event, target;
        double at;
        std::uint64_t frame;
    };
    // The frames follow from 25 a second: 1 s is frame 25 and 0.2 s is frame 5. Both event kinds
    // that name an object in this test are tried, each with a different reason for finding none.
    const Case cases[] = {
        {HELI_DEMO_CONTENT, "demo", "press", "nobody", 1, 25},
        {files_.root(), "hidden", "click", "hidden", 0.2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::ostringstream text;
        text << "{\"events\": [\n  {\"at\": " << c.at << ", \"" << c.event << "\": \"" << c.target
             << "\"}\n]}\n";
        heli::RunOptions o;
        o.content = c.content;
        o.scene = c.scene;
        o.frames = 50;
        o.trace = "-";
        o.trace_fields = "scene";
        o.input = script("missing.json", text.str());
        Result r = run(o);
        EXPECT_EQ(r.status, 1);
        std::ostringstream expected;
        expected << o.input << ":2:3: event at " << c.at << " s (frame " << c.frame
                 << "): no active object named \"" << c.target << "\"\n";
        EXPECT_EQ(r.err, expected.str());
        Csv csv = parse_csv(r.out);
        // The event is applied before its own frame is traced: for frame 25 the rows are 0 to 24.
        // It also shows that rows already traced are still written out when the run fails.
        ASSERT_EQ(csv.rows.size(), c.frame) << "frames before the event ran, none after";
        EXPECT_EQ(csv.rows.back().at(0), std::to_string(c.frame - 1));
    }
}

TEST_F(RunCommandTest, EventsAfterTheLastFrameAreReportedButTheRunSucceeds) {
    heli::RunOptions o;
    o.scene = "demo";
    o.frames = 25;
    // With 25 frames the last is number 24. The event at 0.5 s lands in frame 12 and runs; the one
    // at 1 s lands in frame 25, just past the end, so exactly one is reported.
    o.input = script("late.json", R"({"events": [{"at": 0.5, "key_down": "A"}, {"at": 1, "key_up": "A"}]})");
    Result r = run(o);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("1 input event(s) fall after the last frame (25 frames)"), std::string::npos)
        << r.err;
}

TEST_F(RunCommandTest, TwoIdenticalRunsWriteByteIdenticalTraces) {
    std::string input = script("drive.json", R"({"events": [
        {"at": 0.1, "tilt": [0.1, 0.2, -1]},
        {"at": 0.5, "key_down": "Space"},
        {"at": 0.9, "touch": {"id": 1, "phase": "began", "x": 100, "y": 200}},
        {"at": 1.2, "touch": {"id": 1, "phase": "ended", "x": 120, "y": 180}},
        {"at": 1.5, "key_up": "Space"},
        {"at": 2.0, "app_pause": true},
        {"at": 2.1, "app_pause": false}
    ]})");
    // Both runs read the same script but write to separate files, so the second cannot overwrite
    // what the first is compared with.
    auto run_once = [&](const std::string& trace) {
        heli::RunOptions o;
        o.scene = "demo";
        o.frames = 120;
        o.input = input;
        o.trace = (files_.root() / trace).string();
        o.trace_fields =
            "scene,beacon.position,beacon.rotation,lamp.position,DemoSpawner.spawned,"
            "demo_marker(Clone).position,demo_marker(Clone).active";
        Result r = run(o);
        EXPECT_EQ(r.status, 0) << r.err;
        return read_file(o.trace);
    };
    std::string first = run_once("first.csv");
    std::string second = run_once("second.csv");
    // One header and 120 rows, each ending in a line break. Without this count, two empty traces
    // would also pass as identical.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 121);
    EXPECT_EQ(first_difference(first, second), "");
}

TEST_F(RunCommandTest, BadArgumentsAreRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::string scene, trace, fields, message;
    };
    // An empty trace or field list means the option was not given. The cases differ from a valid
    // run in one argument each, so the message can only come from that argument.
    const Case cases[] = {
        {"unknown scene", "nosuch", "", "", "no scene named \"nosuch\""},
        {"a scene name with a path", "../scenes/demo", "", "", "is not a scene name"},
        {"fields without a trace", "demo", "", "scene", "--trace-fields needs --trace"},
        {"unknown trace field", "demo", "-", "scene,beacon.speed", "unknown trace field \"beacon.speed\""},
        {"empty trace field", "demo", "-", "scene,,scene", "empty field"},
        {"no object part", "demo", "-", ".position", "unknown trace field \".position\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heli::RunOptions o;
        o.scene = c.scene;
        o.frames = 5;
        o.trace = c.trace;
        o.trace_fields = c.fields;
        Result r = run(o);
        EXPECT_EQ(r.status, 1);
        // Holds for the cases that trace to standard output as well: the fields are checked before
        // even the header is written.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(RunCommandTest, AContentFileBrokenAtRunTimeFailsTheRunNamingItsPath) {
    // The unknown key sits on the second line on purpose, so the expected place, 2:2, differs from
    // the start of the file.
    const std::string material = "{\"color\": [1, 0, 0, 1],\n \"shine\": true}";
    files_.file("materials/rotor.json", material);
    files_.file("sounds/hum.wav", "not a sound");
    files_.file("terrains/hills.terrain.json", R"({"resolution": 3, "size": [1, 1, 1]})");  // no heights
    std::filesystem::create_directories(files_.root() / "meshes");
    files_.file("meshes/huge.obj", "");
    // One MiB over the 64 MiB limit that the expected message names.
    std::filesystem::resize_file(files_.root() / "meshes" / "huge.obj", 65u << 20);  // sparse: quick to make
    const std::string root = files_.root().generic_string() + "/";
    struct Case {
        const char* what;
        std::string component, message;
    };
    const Case cases[] = {
        {"a material", R"({"type": "MeshRenderer", "materials": ["rotor"]})",
         root + "materials/rotor.json:" + place_of(material, "\"shine\"") + ": $.shine: unknown key"},
        {"a sound", R"({"type": "AudioSource", "clip": "hum", "play_on_start": true})",
         root + "sounds/hum.wav: not a RIFF/WAVE file; it plays as a 1 s placeholder"},
        {"a terrain", R"({"type": "Terrain", "terrain": "hills"})",
         root + "terrains/hills.terrain.json:1:1: $: the heights file " + root +
             "terrains/hills.heights.r16 cannot be read"},
        {"a mesh too large to read", R"({"type": "MeshFilter", "mesh": "huge"}, {"type": "MeshRenderer"})",
         root + "meshes/huge.obj: is larger than the limit of 64 MiB for a mesh file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is rewritten for each case to use just one of the broken files. All of them
        // are present throughout, yet the run must report exactly one error: files the scene does
        // not use are not counted.
        files_.scene("uses", R"({"objects": [{"name": "user", "components": [)" + c.component + "]}]}");
        heli::RunOptions o;
        o.content = files_.root();
        o.scene = "uses";
        o.frames = 5;
        Result r = run(o);
        // Even the sound, which still plays as a placeholder, makes the run fail.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("1 content error(s) were reported during the run"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(RunCommandTest, ATraceThatCannotBeWrittenFailsTheRunWithTheReason) {
    // Lost when the last rows are flushed, and when rows fill the buffer mid-run.
    for (std::uint64_t frames : {5u, 2000u}) {
        SCOPED_TRACE(frames);
        heli::RunOptions o;
        o.scene = "demo";
        o.frames = frames;
        // A Linux device that opens normally but fails each write with "no space left". The error
        // thus appears only when buffered rows are really written, not when the trace is opened.
        o.trace = "/dev/full";
        o.trace_fields = "scene,beacon.position,lamp.position";
        Result r = run(o);
        EXPECT_EQ(r.status, 1);
        // An exact match, so the reason is given once, even in the long run, where many rows
        // follow the first failed write.
        EXPECT_EQ(r.err, "heli run: cannot write the trace file /dev/full: No space left on device\n");
    }
}

TEST(ScreenSize, AcceptsWidthByHeightInRange) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Both sides must lie between 1 and 16384, and both ends of that range are tried. The refused
    // texts cover a missing number on either side, a third number, a sign, a capital X and the
    // empty text.
    const Case cases[] = {{"1920x1080", true, 1920, 1080},
                          {"1x1", true, 1, 1},
                          {"16384x16384", true, 16384, 16384},
                          {"16385x10", false, 0, 0},
                          {"0x5", false, 0, 0},
                          {"abc", false, 0, 0},
                          {"x5", false, 0, 0},
                          {"5x", false, 0, 0},
                          {"5x5x5", false, 0, 0},
                          {"-5x5", false, 0, 0},
                          {"5X5", false, 0, 0},
                          {"", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(heli::parse_screen_size(c.text, w, h), c.ok) << c.text;
        // The outputs are compared only on success; what they hold after a refusal is not pinned
        // down here, so callers should go by the return value.
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        }
    }
}

}  // namespace
