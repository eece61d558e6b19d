// The `heli` program as a user runs it: argument errors, run-to-run determinism across processes,
// `heli validate` on good and broken content, the class listing, and a corrupt preference file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

using test::first_difference;
using test::place_of;
using test::read_file;

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// program under test starts. Existing contents are replaced.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'. An empty argument becomes '' and so still
// counts as one.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the built binary as a process of its own through the shell, with the output files in a
// scratch directory that belongs to the one test.
class HeliProgramTest : public ::testing::Test {
  protected:
    struct Result {
        int status;
        std::string out, err;
    };

    // Each call overwrites the same two output files, so their text is read into the Result before
    // returning. Standard input is /dev/null, so a program that tries to read gets end of file
    // instead of hanging the test.
    Result heli(const std::vector<std::string>& args) {
        std::string cmd = shell_quote(HELI_BINARY);
        for (const auto& a : args) cmd += " " + shell_quote(a);
        fs::path out = dir_.root() / "stdout.txt", err = dir_.root() / "stderr.txt";
        cmd += " >" + shell_quote(out.string()) + " 2>" + shell_quote(err.string()) + " </dev/null";
        int raw = std::system(cmd.c_str());
        // -1 marks a command that did not exit normally or could not be started, which no expected
        // status here matches.
        Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
        return r;
    }

    test::ScratchContent dir_;
};

TEST_F(HeliProgramTest, BadArgumentsExitOneWithAMessage) {
    const std::string content = HELI_CONTENT_DIR;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is only a part of what must appear on stderr. "0x5" parses as a width of 0 and
    // a height of 5, and so tests the lower bound, while "abc" has no such form at all.
    const Case cases[] = {
        {{}, "A subcommand is required"},
        {{"run"}, "--scene is required"},
        {{"run", "--scene", "physics_demo", "--bogus"}, "--bogus"},
        {{"run", "--scene", "physics_demo", "--screen", "0x5"},
         "--screen takes WIDTHxHEIGHT in pixels (1..16384 each), not \"0x5\""},
        {{"run", "--scene", "physics_demo", "--screen", "abc"}, "not \"abc\""},
        {{"run", "--scene", "physics_demo", "--frames", "0"}, "--frames"},
        {{"run", "--scene", "physics_demo", "--frames", "ten"}, "--frames"},
        {{"run", "--scene", "nosuch"}, "no scene named \"nosuch\""},
        {{"run", "--scene", "../scenes/physics_demo"}, "\"../scenes/physics_demo\" is not a scene name"},
        {{"run", "--scene", "physics_demo", "--trace-fields", "scene"}, "--trace-fields needs --trace"},
        {{"run", "--scene", "physics_demo", "--trace", "-", "--trace-fields", "scene,crate.speed"},
         "unknown trace field \"crate.speed\""},
        {{"run", "--scene", "physics_demo", "--input", "/nonexistent/script.json"},
         "/nonexistent/script.json"},
        {{"validate", "--content", "/nonexistent/content"}, "/nonexistent/content"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The run cases get the real content right after the subcommand, so {"run", "--scene",
        // "nosuch"} fails for its scene and not for want of content. The validate case brings its
        // own path, and the empty one stays empty.
        if (!args.empty() && args[0] == "run") args.insert(args.begin() + 1, {"--content", content});
        std::string label;
        for (const auto& a : args) label += a + " ";
        SCOPED_TRACE(label);
        Result r = heli(args);
        EXPECT_EQ(r.status, 1);
        // Errors belong on stderr alone, so whatever reads the program's stdout does not take a
        // message for data.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(HeliProgramTest, TwoRunsWithTheSameScriptWriteByteIdenticalTraces) {
    fs::path input = dir_.root() / "drive.json";
    write_file(input, R"({"description": "a few of every kind", "events": [
        {"at": 0.1, "tilt": [0.1, 0.2, -1]},
        {"at": 0.5, "key_down": "UpArrow"},
        {"at": 0.9, "touch": {"id": 1, "phase": "began", "x": 100, "y": 200}},
        {"at": 1.0, "touch": {"id": 1, "phase": "moved", "x": 110, "y": 190}},
        {"at": 1.2, "touch": {"id": 1, "phase": "ended", "x": 120, "y": 180}},
        {"at": 1.5, "key_up": "UpArrow"},
        {"at": 2.0, "app_pause": true},
        {"at": 2.04, "app_pause": false}
    ]})");
    // Both runs share one input file and differ only in the trace they write. Each is a fresh
    // process, so anything that varies between processes, such as memory addresses, would show up
    // if it leaked into the trace.
    auto run = [&](const std::string& name) {
        fs::path trace = dir_.root() / name;
        Result r =
            heli({"run", "--scene", "Level_9_uh60", "--frames", "150", "--screen", "800x600", "--content",
                  HELI_CONTENT_DIR, "--input", input.string(), "--trace", trace.string(), "--trace-fields",
                  "scene,player_Helicopter.rotation,player_Helicopter.position,helicopter_script.rotor_"
                  "Velocity,Dashboard_Gauges_Script.vyskaInt"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "") << "the trace goes to its file";
        return read_file(trace);
    };
    std::string first = run("first.csv");
    std::string second = run("second.csv");
    // 150 frames and the header make 151 newlines, so the last row must end in one too.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 151) << "a header and one row per frame";
    // rfind with position 0 matches only at the start. The position was asked for as one field and
    // is written as a column per component, hence the .x.
    EXPECT_EQ(first.rfind("frame,time,scene,player_Helicopter.rotation.x,", 0), 0u) << first.substr(0, 80);
    EXPECT_EQ(first_difference(first, second), "");
}

TEST_F(HeliProgramTest, ValidatePassesOnTheShippedContent) {
    Result r = heli({"validate", "--content", HELI_CONTENT_DIR});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    // The leading space matters: without it, "10 error(s)" would match as well.
    EXPECT_NE(r.err.find(" 0 error(s), 0 warning(s)"), std::string::npos) << r.err;
}

TEST_F(HeliProgramTest, ValidateReportsEachBreakInACopyOfTheContentWithItsPlace) {
    struct Case {
        std::string file, from, to;
        std::string at;  // the error's position is where this first occurs in the broken file
        std::string json_path, message;
    };
    // The last case drops the comma after "crate". The parser notices only at the next key, so the
    // expected place is at "position" and not where the text was changed, and the path stops at
    // the enclosing object.
    const Case cases[] = {
        {"scenes/physics_demo.json", "\"mass\": 20", "\"mass\": \"heavy\"", "\"mass\"",
         "$.objects[1].components[0].mass", "expected a number"},
        {"scenes/physics_demo.json", "\"BoxCollider\"", "\"BoxColider\"", "\"type\": \"BoxColider\"",
         "$.objects[1].components[1].type", "unknown component type \"BoxColider\""},
        {"templates/missile.json", "\"explosionPrefab\": \"explosion\"",
         "\"explosionPrefab\": \"no_explosion\"", "\"explosionPrefab\"",
         "$.object.components[2].explosionPrefab", "no_explosion"},
        {"templates/explosion.json", "\"seconds\": 4", "\"seconds\": -1", "\"seconds\"",
         "$.object.components[2].seconds", "-1"},
        {"scenes/physics_demo.json", "\"crate\",", "\"crate\"", "\"position\": [0.5, 10", "$.objects[1]",
         "expected"},
    };
    // File, line, column, a JSON path starting with $, then the message, on one line.
    const std::regex shape(R"(^.+:[0-9]+:[0-9]+: \$[^ ]*: .+$)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.to);
        // A new copy for each case, so one break does not show up in the next case's report.
        test::ScratchContent copy;
        fs::copy(HELI_CONTENT_DIR, copy.root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::string text = read_file(copy.root() / c.file);
        auto at = text.find(c.from);
        // Should the shipped content change so that the text to break is gone, the test stops here
        // instead of validating an unbroken copy.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        write_file(copy.root() / c.file, text);

        Result r = heli({"validate", "--content", copy.root().string()});
        EXPECT_EQ(r.status, 1);
        // The position is worked out from the broken text, so an edit elsewhere in the content
        // file does not upset the test.
        std::string expected =
            (copy.root() / c.file).generic_string() + ":" + place_of(text, c.at) + ": " + c.json_path + ": ";
        bool found = false;
        std::istringstream lines(r.out);
        // Every line of the report has to keep the shape, but only one has to match the expected
        // place and message; a break may cause further errors.
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(std::regex_match(line, shape)) << line;
            if (line.rfind(expected, 0) == 0 && line.find(c.message) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << "expected a line starting " << expected << "\n" << r.out;
        EXPECT_NE(r.err.find("error(s)"), std::string::npos) << r.err;
    }
}

TEST_F(HeliProgramTest, ListClassesShowsAClassWithItsCallsFieldsAndMethods) {
    Result r = heli({"validate", "--list-classes"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The " (" after the name keeps a longer class name with the same beginning from matching.
    auto start = r.out.find("class Paka_rotor (");
    ASSERT_NE(start, std::string::npos) << r.out;
    // The block runs up to the next class, or to the end of the listing when this class is the
    // last, so a field or method of another class cannot satisfy the checks.
    auto end = r.out.find("\nclass ", start);
    std::string block = r.out.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_NE(block.find("per-frame call"), std::string::npos) << block;
    EXPECT_NE(block.find("\n  field forwardForce: float = 1\n"), std::string::npos) << block;
    EXPECT_NE(block.find("\n  method Paka_Changed(float)"), std::string::npos) << block;
    EXPECT_EQ(r.out.find("class DemoSpin ("), std::string::npos) << "the demo behaviours are the tests' own";
}

TEST_F(HeliProgramTest, ACorruptPreferenceFileIsMovedAsideAndReported) {
    fs::path prefs = dir_.root() / "prefs.json";
    // JSON cut off in the middle of a value, as a partly written file would be.
    const std::string broken = "{\"int\": {\"lives\": 3, \"stage\": ";
    write_file(prefs, broken);
    Result r = heli({"run", "--scene", "physics_demo", "--frames", "10", "--content", HELI_CONTENT_DIR,
                     "--prefs", prefs.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    fs::path aside = prefs;
    // += appends without a separator, giving prefs.json.corrupt beside the original, where /=
    // would have named a file inside it.
    aside += ".corrupt";
    EXPECT_EQ(read_file(aside), broken) << "the player's file is kept as it was";
    EXPECT_NE(r.err.find("preferences file " + prefs.string() + " is corrupt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("moved it to " + aside.string()), std::string::npos) << r.err;
}

}  // namespace
