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
    HillContent() {
        for (const auto& entry : fs::directory_iterator(HELI_CONTENT_DIR))
            if (entry.path().filename() != "scenes") {
                const fs::path link = scratch_.root() / entry.path().filename();
                fs::remove(link);  // the scratch folder's own, empty
                fs::create_directory_symlink(entry.path(), link);
            }
    }
    std::string level(const std::string& vehicle) {
        const std::string name = "Level_13_" + vehicle;
        std::ifstream in(std::string(HELI_CONTENT_DIR) + "/scenes/" + name + ".json");
        nlohmann::json scene = nlohmann::json::parse(in);
        scene["objects"].push_back({{"name", "Far_marker"}, {"position", {700, 0, 700}}});
        scratch_.scene(name, scene.dump());
        return name;
    }
    std::string script(const std::string& name, const std::string& text) {
        scratch_.file(name, text);
        return (scratch_.root() / name).string();
    }
    std::string prefs(const std::string& vehicle) {
        scratch_.file("prefs.json", R"({"int": {}, "float": {}, "string": {"vehicle": ")" + vehicle + "\"}}");
        return (scratch_.root() / "prefs.json").string();
    }
    std::string root() const { return scratch_.root().string(); }

  private:
    test::ScratchContent scratch_;
};

struct Flight {
    int status = 0;
    std::string err;
    Csv trace;
};

Flight fly(HillContent& content, const std::string& vehicle, const std::string& script_text,
           std::uint64_t frames, const std::string& fields) {
    heli::RunOptions o;
    o.content = content.root();
    o.scene = content.level(vehicle);
    o.prefs = content.prefs(vehicle);
    o.input = content.script("pilot.json", script_text);
    o.frames = frames;
    o.trace = "-";
    o.trace_fields = fields;
    std::ostringstream out, err;
    engine::LogCapture log;
    Flight r;
    r.status = heli::run_command(o, out, err);
    r.err = err.str();
    r.trace = test::parse_csv(out.str());
    return r;
}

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
    EXPECT_EQ(ev.frame, 50u);
    ASSERT_EQ(ev.legs.size(), 7u);
    using K = heli::PilotLeg::Kind;
    EXPECT_EQ(ev.legs[0].height, 40);
    EXPECT_EQ(ev.legs[0].within, 20);
    EXPECT_EQ(ev.legs[0].time, 120);
    EXPECT_EQ(ev.legs[0].where, "p.json:2:9");
    EXPECT_EQ(ev.legs[1].kind, K::fly_to);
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
    EXPECT_EQ(ev.legs[5].kind, K::event);
    EXPECT_EQ(ev.legs[5].event.kind, heli::InputEvent::Kind::slider);
    EXPECT_FLOAT_EQ(ev.legs[5].event.value, 0.5f);
    EXPECT_EQ(ev.legs[6].event.kind, heli::InputEvent::Kind::tap_screen_texture);
}

TEST(TestPilotScript, EveryRefusalNamesTheFileLineColumnAndPath) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "{\"events\": [\n  {\"at\": 1, \"pilot\": " + c.legs + "}\n]}\n";
        const auto errors = parse_errors(text);
        ASSERT_EQ(errors.size(), 1u);
        const std::string expected = "p.json:" + place_of(text, c.at) + ": " + c.json_path + ": ";
        EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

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
    const Flight r = fly(content, "uh60", text, 400, kFields);
    EXPECT_EQ(r.status, 1);
    const std::string expected = content.root() + "/pilot.json:" + place_of(text, "{\"fly_to\"") +
                                 ": pilot: fly_to \"Far_marker\" not reached in 4 s: ";
    ASSERT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(" m away, "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" m above the ground\n"), std::string::npos) << r.err;
    // It gave up when the leg's time was up: 0.5 s, the wait, then 4 s.
    EXPECT_NEAR(static_cast<double>(r.trace.rows.size()), 5.5 * 25, 3);
}

TEST(TestPilotRuns, AMissingTargetOrASecondPilotStopsTheRunAtItsPlace) {
    HillContent content;
    struct Case {
        const char* what;
        std::string text;
        std::string at;
        std::string message;
    };
    const Case cases[] = {
        {"no such target",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"wait\": 0.2}, {\"hover\": \"Nowhere\"}]}\n]}\n",
         "{\"hover\"", "pilot: hover \"Nowhere\": no active object named \"Nowhere\""},
        {"a second pilot",
         "{\"events\": [\n  {\"at\": 0.2, \"pilot\": [{\"wait\": 5}]},\n  {\"at\": 1, \"pilot\": [{\"wait\": "
         "1}]}\n]}\n",
         "{\"at\": 1", "a second pilot while the pilot of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        EXPECT_EQ(r.err.find("still flying"), std::string::npos) << r.err;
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
            hovered = distance < 5 && std::abs(height - 15) < 4 ? hovered + 1 : 0;
            longest_hover = std::max(longest_hover, hovered);
            ASSERT_EQ(r.trace.cell(row, "helicopter_script.crashedHelicopter"), "0") << "frame " << row;
        }
        EXPECT_LT(nearest, 20) << "it got to the marker";
        EXPECT_GE(longest_hover, 3u * 25) << "it held a hover there for 3 s";
        const std::size_t last = r.trace.rows.size() - 1;
        EXPECT_EQ(r.trace.cell(last, "Refuel_Script.inRefuelCollider"), "1");
        EXPECT_EQ(r.trace.cell(last, "helicopter_script.rotor_Velocity"), "0.3") << "the lever is down";
    }
}

}  // namespace

// Mission 0 flown by the pilot alone: its waypoint volumes remove themselves as the aircraft enters
// them (each leg goes on to where its volume was), the landing on the pad completes the mission and
// the tap on the banner leaves for the menus.
TEST(TestPilotRuns, FliesAMissionThroughItsWaypointsToTheBanner) {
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
    const std::size_t first_gone = test::first_row(t, "Waypoint_1.active", "");
    const std::size_t second_gone = test::first_row(t, "Waypoint_2.active", "");
    const std::size_t banner = test::first_row(t, "Mission_complete.screen_texture", "1");
    const std::size_t menus = test::first_row(t, "scene", "missions");
    EXPECT_LT(first_gone, second_gone);
    EXPECT_LT(second_gone, banner);
    EXPECT_LT(banner, menus);
    for (std::size_t row = 0; row < banner; ++row)
        ASSERT_EQ(t.cell(row, "helicopter_script.crashedHelicopter"), "0") << "frame " << row;
}
