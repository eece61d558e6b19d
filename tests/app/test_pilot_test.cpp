// The test pilot of input scripts: its legs as parsed (defaults, and every refusal with its place),
// the run it stops when it gives up or cannot start, and real flights of different aircraft over the
// hills of location 13: out to a marker about 1 km off, a hover there and back down on the base pad.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commands.h"
#include "engine/core/log.h"
#include "input_script.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using test::Csv;
using test::place_of;

// The shipped content with a free-flight level of location 13 for each aircraft asked for, plus the
// marker "Far_marker" on the hills about 1 km from the base pad.
class HillContent {
  public:
    // Links the entries of the shipped content into the scratch folder but leaves scenes/ out,
    // because level() writes altered scenes. Through a link those writes would land in the shipped
    // files.
    HillContent() {
        for (const auto& entry : fs::directory_iterator(HELI_CONTENT_DIR))
            if (entry.path().filename() != "scenes") {
                const fs::path link = scratch_.root() / entry.path().filename();
                // A link cannot be created where the name is already taken, so the folder has to
                // go first. fs::remove throws on a directory that still holds something, so
                // nothing may be written into these folders before this loop.
                fs::remove(link);  // the scratch folder's own, empty
                // The system resolves a relative link target from the folder holding the link, so
                // HELI_CONTENT_DIR has to be an absolute path for these links to lead to the
                // content.
                fs::create_directory_symlink(entry.path(), link);
            }
    }
    // Copies the shipped scene under its own name, with the marker appended, and returns that name
    // for RunOptions::scene. For "oh6" it reads scenes/Level_13_oh6.json. Call it before the run,
    // which loads the copy through root().
    std::string level(const std::string& vehicle) {
        const std::string name = "Level_13_" + vehicle;
        std::ifstream in(std::string(HELI_CONTENT_DIR) + "/scenes/" + name + ".json");
        // A vehicle without a level of this location leaves the stream unopened, and parse then
        // throws on the empty input, so the test fails here rather than in the flight.
        nlohmann::json scene = nlohmann::json::parse(in);
        // At x = 700, z = 700 the marker is hypot(700, 700), about 990 m, from the world origin.
        // The flight test measures its distances from the same two numbers, so change them
        // together.
        scene["objects"].push_back({{"name", "Far_marker"}, {"position", {700, 0, 700}}});
        scratch_.scene(name, scene.dump());
        return name;
    }
    // Returns the full path, since error messages begin with the path as it was given. The tests
    // build their expected text from root() + "/pilot.json:".
    std::string script(const std::string& name, const std::string& text) {
        scratch_.file(name, text);
        return (scratch_.root() / name).string();
    }
    // The vehicle is pasted into the JSON without escaping, so it must be a plain name with no
    // quotes or backslashes. The next call overwrites the same file, so a run has to end before
    // the prefs of another are written.
    std::string prefs(const std::string& vehicle) {
        scratch_.file("prefs.json", R"({"int": {}, "float": {}, "string": {"vehicle": ")" + vehicle + "\"}}");
        return (scratch_.root() / "prefs.json").string();
    }
    std::string root() const { return scratch_.root().string(); }

  private:
    test::ScratchContent scratch_;
};

// The result of one run, copied out of the streams so that it outlives them. A trace row stands
// for one frame, and the tests count 25 rows to a second.
struct Flight {
    int status = 0;
    std::string err;
    Csv trace;
};

// Runs with the trace on standard output; the exit status, what went to standard error, the trace.
Flight run(heli::RunOptions o) {
    // Replaces whatever trace the caller set. With "-" the trace goes to the `out` stream passed
    // below, which holds nothing else and can be parsed whole as CSV.
    o.trace = "-";
    std::ostringstream out, err;
    engine::LogCapture log;
    Flight r;
    r.status = heli::run_command(o, out, err);
    r.err = err.str();
    r.trace = test::parse_csv(out.str());
    return r;
}

// Writes scene, prefs and script into the scratch content, then runs them. `frames` is an upper
// limit: a pilot that gives up ends the run sooner, with fewer rows.
Flight fly(HillContent& content, const std::string& vehicle, const std::string& script_text,
           std::uint64_t frames, const std::string& fields) {
    heli::RunOptions o;
    o.content = content.root();
    o.scene = content.level(vehicle);
    o.prefs = content.prefs(vehicle);
    o.input = content.script("pilot.json", script_text);
    o.frames = frames;
    o.trace_fields = fields;
    return run(o);
}

// Returns the errors of a text that must be refused. The check is an EXPECT because gtest's ASSERT
// macros need a function returning void. The caller still gets the list and checks its size before
// indexing it.
std::vector<std::string> parse_errors(const std::string& text) {
    std::vector<std::string> errors;
    EXPECT_FALSE(heli::parse_input_script(text, "p.json", errors)) << text;
    return errors;
}

TEST(TestPilotScript, LegsParseWithTheirDefaultsAndOneShotEventsWithoutAt) {
    std::vector<std::string> errors;
    auto s = heli::parse_input_script(R"({"events": [{"at": 2.0, "pilot": [
        {"fly_to": "Beacon_1", "height": 40, "speed": 30, "within": 20, "time": 120},
        {"fly_to": "Beacon_2"},
        {"hover": "Beacon_1", "for": 5},
        {"land": "Refuel"},
        {"wait": 4},
        {"slider": "Paka", "value": 0.5},
        {"tap_screen_texture": "Mission_complete"}
    ]}]})",
                                      "p.json", errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(s->events.size(), 1u);
    const heli::InputEvent& ev = s->events[0];
    EXPECT_EQ(ev.kind, heli::InputEvent::Kind::pilot);
    // Times in seconds become frames at 25 a second: 2.0 * 25 = 50.
    EXPECT_EQ(ev.frame, 50u);
    // An ASSERT, since the lines below index up to legs[6] and would read past the end of a
    // shorter list.
    ASSERT_EQ(ev.legs.size(), 7u);
    using K = heli::PilotLeg::Kind;
    EXPECT_EQ(ev.legs[0].height, 40);
    EXPECT_EQ(ev.legs[0].within, 20);
    EXPECT_EQ(ev.legs[0].time, 120);
    // A leg remembers the place of its opening brace, counted from 1: second line, after eight
    // spaces, so column 9. Indenting the script above differently changes this value.
    EXPECT_EQ(ev.legs[0].where, "p.json:2:9");
    EXPECT_EQ(ev.legs[1].kind, K::fly_to);
    // The second fly_to gives no options, so these four values are the defaults. The hover further
    // down has a default height of its own, 15 instead of 30.
    EXPECT_EQ(ev.legs[1].height, 30);
    EXPECT_EQ(ev.legs[1].speed, 30);
    EXPECT_EQ(ev.legs[1].within, 15);
    EXPECT_EQ(ev.legs[1].time, 180);
    EXPECT_EQ(ev.legs[2].kind, K::hover);
    EXPECT_EQ(ev.legs[2].height, 15);
    EXPECT_EQ(ev.legs[2].hold, 5);
    EXPECT_EQ(ev.legs[3].kind, K::land);
    EXPECT_EQ(ev.legs[3].target, "Refuel");
    EXPECT_EQ(ev.legs[4].kind, K::wait);
    EXPECT_EQ(ev.legs[4].hold, 4);
    // A one-shot action inside a pilot becomes a leg of kind event that carries a whole
    // InputEvent. The action's own kind and value are read from leg.event, not from the leg.
    EXPECT_EQ(ev.legs[5].kind, K::event);
    EXPECT_EQ(ev.legs[5].event.kind, heli::InputEvent::Kind::slider);
    EXPECT_FLOAT_EQ(ev.legs[5].event.value, 0.5f);
    EXPECT_EQ(ev.legs[6].event.kind, heli::InputEvent::Kind::tap_screen_texture);
}

TEST(TestPilotScript, AimLegsFaceObjectsAndMapPoints) {
    std::vector<std::string> errors;
    auto s = heli::parse_input_script(R"({"events": [{"at": 1, "pilot": [
        {"aim": "Target_range/Enemy_vehicle_2"},
        {"aim": "Convoy_1", "within": 0.5, "time": 10},
        {"land": [120, -340.5], "face": "Convoy_1"},
        {"hover": "Beacon_1", "face": "Convoy_1"},
        {"fly_to": [-2, 7]}
    ]}]})",
                                      "p.json", errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    const auto& legs = s->events[0].legs;
    ASSERT_EQ(legs.size(), 5u);
    using K = heli::PilotLeg::Kind;
    EXPECT_EQ(legs[0].kind, K::aim);
    EXPECT_EQ(legs[0].target, "Target_range/Enemy_vehicle_2");
    // An aim has tighter defaults than a fly_to: within 1 instead of 15, and 30 s instead of 180
    // s. The next leg overrides both.
    EXPECT_EQ(legs[0].within, 1);
    EXPECT_EQ(legs[0].time, 30);
    EXPECT_EQ(legs[1].within, 0.5);
    EXPECT_EQ(legs[1].time, 10);
    EXPECT_EQ(legs[2].kind, K::land);
    // A leg's destination is either a map point or a name. With a point given, target stays empty,
    // and with a name, point stays unset, as legs[3] shows.
    ASSERT_TRUE(legs[2].point);
    EXPECT_TRUE(legs[2].target.empty());
    EXPECT_EQ(legs[2].face, "Convoy_1");
    // This is the text that run-time messages use for the destination: a point in parentheses, a
    // name in quotes. The case "a map point not reached" below relies on it.
    EXPECT_EQ(heli::pilot_leg_target(legs[2]), "(120, -340.5)");
    EXPECT_EQ(heli::pilot_leg_target(legs[3]), "\"Beacon_1\"");
    EXPECT_EQ(legs[3].face, "Convoy_1");
    EXPECT_FALSE(legs[3].point);
    EXPECT_EQ(heli::pilot_leg_target(legs[4]), "(-2, 7)");
}

TEST(TestPilotScript, EveryRefusalNamesTheFileLineColumnAndPath) {
    // One refused script. `at` has to be long enough that its first match is the intended one: the
    // nested pilot is searched as "pilot": [{"wait" because plain "pilot" would match the outer
    // key, and "at": 3 avoids the event's own "at": 1.
    struct Case {
        const char* what;
        std::string legs;  // the pilot's value
        std::string at;    // the error is where this first occurs in the text
        std::string json_path;
        std::string message;
    };
    const Case cases[] = {
        {"not a list", R"("Beacon")", R"("pilot")", "$.events[0].pilot", "expected a non-empty list of legs"},
        {"empty list", "[]", R"("pilot")", "$.events[0].pilot", "an empty list"},
        {"unknown leg", R"([{"loop": "B"}])", R"("loop")", "$.events[0].pilot[0].loop",
         "unknown leg \"loop\""},
        {"unknown option", R"([{"fly_to": "B", "altitude": 3}])", R"("altitude")",
         "$.events[0].pilot[0].altitude", "unknown option \"altitude\" of a fly_to leg"},
        {"option of another leg", R"([{"land": "B", "height": 3}])", R"("height")",
         "$.events[0].pilot[0].height", "unknown option \"height\" of a land leg"},
        {"two legs in one", R"([{"hover": "B", "land": "B"}])", R"("land")", "$.events[0].pilot[0].land",
         "one leg per entry (this one already has \"hover\")"},
        {"target not a name", R"([{"fly_to": 3}])", R"("fly_to")", "$.events[0].pilot[0].fly_to",
         "expected an object name"},
        {"wrong type", R"([{"fly_to": "B", "speed": "fast"}])", R"("speed")", "$.events[0].pilot[0].speed",
         "expected a number"},
        {"negative height", R"([{"hover": "B", "height": -5}])", R"("height")", "$.events[0].pilot[0].height",
         "\"height\" is between 1 and 2000"},
        {"absurd speed", R"([{"fly_to": "B", "speed": 500}])", R"("speed")", "$.events[0].pilot[0].speed",
         "\"speed\" is between 1 and 90"},
        {"negative wait", R"([{"wait": -1}])", R"("wait")", "$.events[0].pilot[0].wait",
         "a wait is between 0"},
        {"zero time", R"([{"land": "B", "time": 0}])", R"("time")", "$.events[0].pilot[0].time",
         "\"time\" is between 1 and"},
        {"a leg with at", R"([{"at": 3, "tilt": [0, 0, -1]}])", R"("at": 3)", "$.events[0].pilot[0].at",
         "a pilot's leg has no \"at\""},
        {"a pilot in a pilot", R"([{"pilot": [{"wait": 1}]}])", R"("pilot": [{"wait")",
         "$.events[0].pilot[0].pilot", "cannot start another pilot"},
        {"bad one-shot leg", R"([{"wait": 1}, {"key_down": "Shift"}])", R"("key_down")",
         "$.events[0].pilot[1].key_down", "unknown key \"Shift\""},
        {"a leg not an object", R"([{"wait": 1}, 7])", "7]", "$.events[0].pilot[1]", "a leg is an object"},
        {"aim at a map point", R"([{"aim": [1, 2]}])", R"("aim")", "$.events[0].pilot[0].aim",
         "expected an object name (a non-empty string), found an array"},
        {"option of another leg on aim", R"([{"aim": "B", "height": 3}])", R"("height")",
         "$.events[0].pilot[0].height", "unknown option \"height\" of an aim leg (options: within, time)"},
        {"aim too fine", R"([{"aim": "B", "within": 0}])", R"("within")", "$.events[0].pilot[0].within",
         "an aim's \"within\" is between 0.1 and 100"},
        {"face on a fly_to", R"([{"fly_to": "B", "face": "C"}])", R"("face")", "$.events[0].pilot[0].face",
         "unknown option \"face\" of a fly_to leg"},
        {"face not a name", R"([{"land": "B", "face": 3}])", R"("face")", "$.events[0].pilot[0].face",
         "expected an object name"},
        {"target neither name nor point", R"([{"hover": true}])", R"("hover")", "$.events[0].pilot[0].hover",
         "expected an object name or a map point [x, z], found"},
        {"map point of three", R"([{"land": [1, 2, 3]}])", R"("land")", "$.events[0].pilot[0].land",
         "a map point is [x, z] (world metres), found a list of 3"},
        {"map point not numbers", R"([{"fly_to": [1, "east"]}])", R"("east")",
         "$.events[0].pilot[0].fly_to[1]", "expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the legs on the second line, so that a wrong line count shows too. For [{"loop":
        // "B"}] the key "pilot" starts in column 13 and "loop" in column 24, which gives the
        // prefix p.json:2:24: $.events[0].pilot[0].loop: and a space.
        const std::string text = "{\"events\": [\n  {\"at\": 1, \"pilot\": " + c.legs + "}\n]}\n";
        const auto errors = parse_errors(text);
        // Exactly one error is wanted, so a refusal must not set off follow-up errors about the
        // same leg. The ASSERT also guards errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        const std::string expected = "p.json:" + place_of(text, c.at) + ": " + c.json_path + ": ";
        // rfind with position 0 can match only at the start, which makes this a prefix test. The
        // message is then searched as a fragment, so its remaining wording may change freely.
        EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

// The trace columns shared by the flights over the hills. A vector field such as position is
// written as several columns, which the tests read as position.x and position.z.
constexpr const char* kFields =
    "player_Helicopter.position,helicopter_script.crashedHelicopter,Refuel_Script.inRefuelCollider,"
    "helicopter_script.rotor_Velocity";

TEST(TestPilotRuns, APilotThatCannotMakeItGivesUpNamingTheLegAndWhereTheAircraftIs) {
    HillContent content;
    const std::string text = R"({"events": [
  {"at": 0.5, "pilot": [
    {"wait": 1},
    {"fly_to": "Far_marker", "time": 4}
  ]}
]})";
    // 400 frames are 16 s, well past the 5.5 s at which the pilot should give up. A short trace
    // therefore shows that the pilot ended the run, not the frame limit.
    const Flight r = fly(content, "uh60", text, 400, kFields);
    EXPECT_EQ(r.status, 1);
    // The place named is the opening brace of the failing fly_to leg, not of the wait before it or
    // of the event that holds both.
    const std::string expected = content.root() + "/pilot.json:" + place_of(text, "{\"fly_to\"") +
                                 ": pilot: fly_to \"Far_marker\" not reached in 4 s: ";
    ASSERT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
    // The distance and height depend on how the aircraft flew, so just the words around the
    // numbers are compared. The newline in the second check pins the height to the end of its
    // line.
    EXPECT_NE(r.err.find(" m away, "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" m above the ground\n"), std::string::npos) << r.err;
    // It gave up when the leg's time was up: 0.5 s, the wait, then 4 s.
    EXPECT_NEAR(static_cast<double>(r.trace.rows.size()), 5.5 * 25, 3);
}

TEST(TestPilotRuns, ALegThatCannotBeFlownStopsTheRunAtItsPlace) {
    HillContent content;
    struct Case {
        const char* what;
        std::string text;
        std::string at;
        std::string message;
    };
    // In the second case the first pilot waits from 0.2 s to 5.2 s, so it is still busy when the
    // other starts at 1 s. The place reported is that of the later event: {"at": 1 does not match
    // the first one, which reads {"at": 0.2.
    const Case cases[] = {
        {"no such target",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"wait\": 0.2}, {\"hover\": \"Nowhere\"}]}\n]}\n",
         "{\"hover\"", "pilot: hover \"Nowhere\": no active object named \"Nowhere\""},
        {"a second pilot",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"wait\": 5}]},\n  {\"at\": 1, \"pilot\": [{\"wait\": "
         "1}]}\n]}\n",
         "{\"at\": 1", "a second pilot while the pilot of "},
        {"aim outside the sensor view",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"aim\": \"Refuel\"}]}\n]}\n", "{\"aim\"",
         "pilot: aim \"Refuel\": neither the sensor view nor the cockpit view is on (click \"Camera_button\" "
         "into "
         "one before the leg)"},
        {"no object to face",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"land\": \"Refuel\", \"face\": \"Nowhere\"}]}\n]}\n",
         "{\"land\"", "pilot: land \"Refuel\": no active object named \"Nowhere\" to face"},
        {"a map point not reached",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"fly_to\": [120, -340], \"time\": 1}]}\n]}\n",
         "{\"fly_to\"", "pilot: fly_to (120, -340) not reached in 1 s: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 100 frames are 4 s, enough for the slowest of these failures, the fly_to that gives up 1
        // s after its start at 0.2 s.
        const Flight r = fly(content, "oh6", c.text, 100, kFields);
        EXPECT_EQ(r.status, 1);
        const std::string expected = content.root() + "/pilot.json:" + place_of(c.text, c.at) + ": ";
        ASSERT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Out over the hills, a hover at the far marker and back onto the pad, for a light, a medium, a heavy tandem
// and a tilt-rotor aircraft.
TEST(TestPilotRuns, EachKindOfAircraftFliesOutOverTheHillsHoversAndLandsBackOnThePad) {
    HillContent content;
    // The time limits of the legs add up to 270 s, while the run below has 4000 frames, or 160 s.
    // The flight must therefore be quicker than its limits allow.
    const std::string text = R"({"events": [
  {"at": 0.5, "pilot": [
    {"fly_to": "Far_marker", "height": 30, "speed": 40, "within": 20, "time": 90},
    {"hover": "Far_marker", "height": 15, "for": 3, "time": 60},
    {"land": "Refuel", "time": 120}
  ]}
]})";
    for (const char* vehicle : {"oh6", "uh60", "chinook", "v22"}) {
        SCOPED_TRACE(vehicle);
        const Flight r =
            fly(content, vehicle, text, 4000, std::string(kFields) + ",Dashboard_Gauges_Script.groundHit");
        EXPECT_EQ(r.status, 0) << r.err;
        // Checked beside the exit status, so that a run cut off by the frame limit with the pilot
        // still under way does not pass as a finished flight.
        EXPECT_EQ(r.err.find("still flying"), std::string::npos) << r.err;
        // Also keeps rows.size() - 1 further down from wrapping around on an empty trace.
        ASSERT_GT(r.trace.rows.size(), 100u);
        double nearest = 1e9;
        std::size_t hovered = 0, longest_hover = 0;  // rows over the marker at the hover's height
        for (std::size_t row = 0; row < r.trace.rows.size(); ++row) {
            const double x = r.trace.number(row, "player_Helicopter.position.x");
            const double z = r.trace.number(row, "player_Helicopter.position.z");
            const double distance = std::hypot(x - 700, z - 700);
            nearest = std::min(nearest, distance);
            // The gauge's ray starts 1 m under the aircraft's origin.
            const double height = r.trace.number(row, "Dashboard_Gauges_Script.groundHit.distance") + 1;
            // Counts consecutive rows within 5 m of the marker and between 11 and 19 m up, and
            // falls back to 0 on the first row outside. Two short passes thus never add up to a
            // hover.
            hovered = distance < 5 && std::abs(height - 15) < 4 ? hovered + 1 : 0;
            longest_hover = std::max(longest_hover, hovered);
            ASSERT_EQ(r.trace.cell(row, "helicopter_script.crashedHelicopter"), "0") << "frame " << row;
        }
        // The bound repeats the fly_to leg's "within" of 20 m.
        EXPECT_LT(nearest, 20) << "it got to the marker";
        // 3 s at 25 rows a second, so at least 75 rows without a break.
        EXPECT_GE(longest_hover, 3u * 25) << "it held a hover there for 3 s";
        const std::size_t last = r.trace.rows.size() - 1;
        EXPECT_EQ(r.trace.cell(last, "Refuel_Script.inRefuelCollider"), "1");
        // Cells are compared as text, so the trace has to print exactly 0.3, the rotor's value
        // once the lever is down.
        EXPECT_EQ(r.trace.cell(last, "helicopter_script.rotor_Velocity"), "0.3") << "the lever is down";
    }
}

}  // namespace

// Mission 0 flown by the pilot alone: its waypoint volumes remove themselves as the aircraft enters
// them (each leg goes on to where its volume was), the landing on the pad completes the mission and
// the tap on the banner leaves for the menus.
TEST(TestPilotRuns, FliesAMissionThroughItsWaypointsToTheBanner) {
    // The scene is flown unaltered, so the content is the shipped folder itself and the scratch
    // folder holds just the prefs and the script. It must stay alive until run_command returns.
    test::ScratchContent scratch;
    scratch.file("prefs.json", R"({"int": {}, "float": {}, "string": {"vehicle": "uh60"}})");
    scratch.file("m0.json", R"({"events": [
  {"at": 0.5, "pilot": [
    {"fly_to": "Waypoint_1", "height": 40, "speed": 35, "time": 120},
    {"fly_to": "Waypoint_2", "height": 40, "speed": 35, "time": 120},
    {"land": "Refuel", "time": 150},
    {"wait": 2},
    {"tap_screen_texture": "Mission_complete"}
  ]}
]})");
    heli::RunOptions o;
    o.content = HELI_CONTENT_DIR;
    o.scene = "mission0";
    o.prefs = (scratch.root() / "prefs.json").string();
    o.input = (scratch.root() / "m0.json").string();
    // 4500 frames are 180 s for the two waypoints, the landing, the 2 s wait and the tap, with
    // enough left over for the menus to appear in the trace.
    o.frames = 4500;
    o.trace = "-";
    o.trace_fields =
        "scene,Waypoint_1.active,Waypoint_2.active,helicopter_script.crashedHelicopter,"
        "Mission_complete.screen_texture";
    std::ostringstream out, err;
    engine::LogCapture log;
    ASSERT_EQ(heli::run_command(o, out, err), 0) << err.str();
    EXPECT_EQ(err.str().find("still flying"), std::string::npos) << err.str();
    const Csv t = test::parse_csv(out.str());
    // An object that has removed itself leaves an empty cell, not "0", so the search is for the
    // empty string.
    const std::size_t first_gone = test::first_row(t, "Waypoint_1.active", "");
    const std::size_t second_gone = test::first_row(t, "Waypoint_2.active", "");
    const std::size_t banner = test::first_row(t, "Mission_complete.screen_texture", "1");
    const std::size_t menus = test::first_row(t, "scene", "missions");
    // Together the three checks fix the order of events: first waypoint, second waypoint, banner,
    // menus.
    EXPECT_LT(first_gone, second_gone);
    EXPECT_LT(second_gone, banner);
    EXPECT_LT(banner, menus);
    // Stops at the banner, which covers the flight up to the completed landing and leaves out the
    // rows after the change to the menus.
    for (std::size_t row = 0; row < banner; ++row)
        ASSERT_EQ(t.cell(row, "helicopter_script.crashedHelicopter"), "0") << "frame " << row;
}

namespace {

// The apache on the base pad of location 9, flying `script` for `frames` frames.
Flight fly_apache(const std::string& script, std::uint64_t frames, const std::string& fields) {
    // Lives until run() has returned, so the prefs and the script exist for the whole run. The
    // options hold just their paths.
    test::ScratchContent scratch;
    scratch.file("prefs.json", R"({"string": {"vehicle": "apache"}})");
    scratch.file("pilot.json", script);
    heli::RunOptions o;
    o.content = HELI_CONTENT_DIR;
    o.scene = "Level_9_apache";
    o.prefs = (scratch.root() / "prefs.json").string();
    o.input = (scratch.root() / "pilot.json").string();
    o.frames = frames;
    o.trace_fields = fields;
    return run(o);
}

// The vehicle off to the right of the target range, 190 m ahead of the pad: the sensor view taken by
// two clicks of the view button (the sight turned by the tilt) or the cockpit view by one (the sight
// turned by a finger's drag), the lock, a missile; from the pad and from a hover over it.
TEST(TestPilotRuns, AimsTheSightAtAVehicleThatTheLockAndAMissileThenTake) {
    // The scripts are glued together from fragments: `start` opens the brackets, the middle pieces
    // end in a comma, and `shot` closes everything. A new piece has to keep its trailing comma or
    // the JSON breaks.
    const std::string sensor_view =
        R"({"click": "Camera_button"}, {"wait": 0.5}, {"click": "Camera_button"}, {"wait": 0.5},)";
    const std::string cockpit_view = R"({"click": "Camera_button"}, {"wait": 0.5},)";
    const std::string shot = R"(
    {"aim": "Target_range/Enemy_vehicle_2"},
    {"click": "Lock_button"}, {"wait": 0.5}, {"click": "Hellfire"}, {"wait": 10}
  ]}
]})";
    const std::string start = R"({"events": [{"at": 0.5, "pilot": [)";
    const std::string hover = R"({"hover": "Refuel", "height": 15, "for": 2, "time": 60},)";
    // The two views store the sight's direction in different fields, so a case names the flag and
    // the two angle columns to read. The checks below then serve both views.
    struct Case {
        const char* what;
        std::string script;
        const char* view;  // the view's flag
        const char* yaw;   // the sight's yaw, degrees from the aircraft's nose (which points along +z)
        const char* pitch;
    };
    const Case cases[] = {
        {"sensor view on the pad", start + sensor_view + shot, "Flir_script.inFlir", "MouseLook.rotationX",
         "MouseLook.rotationY"},
        {"sensor view from a hover", start + hover + sensor_view + shot, "Flir_script.inFlir",
         "MouseLook.rotationX", "MouseLook.rotationY"},
        {"cockpit view on the pad", start + cockpit_view + shot, "Flir_script.inCockpit",
         "Cockpit_camera.rotation.y", "Cockpit_camera.rotation.x"},
        {"cockpit view from a hover", start + hover + cockpit_view + shot, "Flir_script.inCockpit",
         "Cockpit_camera.rotation.y", "Cockpit_camera.rotation.x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Flight r =
            fly_apache(c.script, 2000,
                       "Flir_script.inFlir,Flir_script.inCockpit,MouseLook.rotationX,"
                       "MouseLook.rotationY,Cockpit_camera.rotation,target_helfires.locked,"
                       "Create_missile.helfire_number,Enemy_building.active,Enemy_vehicle_1.renderer,"
                       "Enemy_vehicle_2.renderer,helicopter_script.crashedHelicopter");
        ASSERT_EQ(r.status, 0) << r.err;
        const Csv& t = r.trace;
        // The searches are chained: the lock is looked for from the row where the view came on,
        // and the missile count of 7 from the row of the lock. A value seen earlier in the run
        // cannot count.
        const std::size_t view = test::first_row(t, c.view, "1");
        const std::size_t lock = test::first_row(t, "target_helfires.locked", "1", view);
        const std::size_t fired = test::first_row(t, "Create_missile.helfire_number", "7", lock);
        // Without a rigid body of its own, the vehicle goes when hit rather than hiding.
        std::size_t hit = fired;
        while (hit < t.rows.size() && t.cell(hit, "Enemy_vehicle_2.renderer") == "1") ++hit;
        // The loop above stops at the end of the trace when the vehicle is never hit, and the row
        // reads that follow need a valid `hit`.
        ASSERT_LT(hit, t.rows.size()) << "the vehicle is hit";
        // The 250 rows include the 0.5 s wait after the click into the view as well as the aiming.
        EXPECT_LT(lock - view, 10u * 25) << "aimed within 10 s";
        EXPECT_EQ(t.cell(hit, "Enemy_vehicle_1.renderer"), "1") << "only the vehicle aimed at";
        EXPECT_EQ(t.cell(hit, "Enemy_building.active"), "1");
        EXPECT_EQ(t.cell(hit, "helicopter_script.crashedHelicopter"), "0");
        // Once aimed the sight rests where it points.
        for (const char* axis : {c.yaw, c.pitch})
            EXPECT_NEAR(std::remainder(t.number(hit, axis) - t.number(lock, axis), 360.0), 0, 0.1) << axis;
        // atan2(35, 190) is about 10.4 degrees, positive to the right of the nose. The remainder
        // folds whole turns away, so 370 reads as 10, and the 1.5 degrees leave room for a hover
        // that is not exactly over the pad.
        EXPECT_NEAR(std::remainder(t.number(lock, c.yaw), 360.0), std::atan2(35.0, 190.0) * 180 / M_PI, 1.5)
            << "the sight turned right toward the vehicle";
    }
}

// A hover at a map point facing the building, then the landing on the pad facing the vehicle off to
// the right: the nose ends on the vehicle, for the ground holds it where it touched down.
TEST(TestPilotRuns, FacesAnObjectOverAMapPointAndLandsFacingAnother) {
    const Flight r = fly_apache(R"({"events": [{"at": 0.5, "pilot": [
    {"hover": [30, -20], "height": 12, "for": 2, "face": "Enemy_building", "time": 60},
    {"wait": 0.1},
    {"land": "Refuel", "face": "Enemy_vehicle_2", "time": 90},
    {"wait": 3}
  ]}]})",
                                2500,
                                "player_Helicopter.position,player_Helicopter.rotation,"
                                "Refuel_Script.inRefuelCollider,helicopter_script.crashedHelicopter");
    ASSERT_EQ(r.status, 0) << r.err;
    const Csv& t = r.trace;
    // The heading minus the bearing to a point, folded into -180 to 180. atan2 takes dx first
    // because yaw 0 looks along +z. From (30, -20) the building at (0, 120) bears atan2(-30, 140),
    // about -12.1 degrees, so a heading of 347.9 gives 0 and not 360.
    auto heading_error = [&](std::size_t row, double x, double z) {
        const double dx = x - t.number(row, "player_Helicopter.position.x");
        const double dz = z - t.number(row, "player_Helicopter.position.z");
        const double bearing = std::atan2(dx, dz) * 180 / M_PI;
        return std::remainder(t.number(row, "player_Helicopter.rotation.y") - bearing, 360.0);
    };
    // Over the map point, the nose held on the building (0, 120) through the hover's 2 s.
    std::size_t faced = 0, longest = 0;
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const bool over = std::hypot(t.number(row, "player_Helicopter.position.x") - 30,
                                     t.number(row, "player_Helicopter.position.z") + 20) < 4;
        // Position and heading must hold in the same row, within 4 m and 1 degree, and one miss
        // restarts the count. Passing over the point while turning is therefore not enough.
        faced = over && std::abs(heading_error(row, 0, 120)) < 1.0 ? faced + 1 : 0;
        longest = std::max(longest, faced);
    }
    EXPECT_GE(longest, 2u * 25);
    // The script ends with a 3 s wait, so the last row shows the aircraft at rest after the
    // landing.
    const std::size_t last = t.rows.size() - 1;
    EXPECT_EQ(t.cell(last, "Refuel_Script.inRefuelCollider"), "1");
    EXPECT_EQ(t.cell(last, "helicopter_script.crashedHelicopter"), "0");
    // The bearing is taken from where the aircraft really stands, so a touchdown a little off the
    // centre of the pad does not count as a heading error.
    EXPECT_LT(std::abs(heading_error(last, 35, 190)), 0.6) << "the nose on the vehicle";
}

}  // namespace
