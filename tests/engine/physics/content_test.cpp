// Physics content: validation of bad values with file and place, values read from content, and the
// demonstration scene run headless through `heli run`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/core/content.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A scene whose one object has the given component (starting at line 3, column 5).
std::string scene_with(const std::string& component) {
    return "{\"objects\": [\n"
           "  {\"name\": \"a\", \"components\": [\n"
           "    " +
           component + "]}\n]}";
}

// Each case writes a one-component scene and expects the library to return null with a single
// error, whose text holds both the place and the reason.
TEST(PhysicsContentTest, BadValuesAreRejectedWithFileAndPlace) {
    struct Case {
        const char* what;
        // JSON of the component, pasted into the scene as it stands.
        std::string component;
        // Part of the message that must appear, so the rest of the wording can change freely.
        const char* says;
    };
    // Each entry breaks one rule only, because the loop insists on exactly one error. The terrain
    // gives 4 heights where resolution 3 needs 3 * 3 = 9. The joint is well formed in itself and
    // fails because its object has no body.
    const Case cases[] = {
        {"a negative mass", R"({"type": "Rigidbody", "mass": -1})", "mass above 0"},
        {"a zero mass", R"({"type": "Rigidbody", "mass": 0})", "mass above 0"},
        {"a flat box", R"({"type": "BoxCollider", "size": [1, 0, 1]})", "size above 0"},
        {"a sphere without a radius", R"({"type": "SphereCollider", "radius": 0})", "radius above 0"},
        {"heights that do not match the resolution",
         R"({"type": "TerrainCollider", "resolution": 3, "size": [10, 2, 10], "heights": [0, 0, 0, 0]})",
         "needs 9 (resolution squared)"},
        {"a joint without a body", R"({"type": "HingeJoint", "axis": [1, 0, 0]})", "needs a Rigidbody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchContent files;
        files.scene("s", scene_with(c.component));
        engine::ContentLibrary library(files.root());
        std::vector<engine::ContentError> errors;
        EXPECT_EQ(library.scene_content("s", errors), nullptr);
        // An assertion that stops the test, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        const std::string text = errors[0].format();
        // Line and column count from 1, while the indices in the path count from 0.
        EXPECT_NE(text.find("s.json:3:5: $.objects[0].components[0]: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

// A separate suite name is needed because googletest does not let TEST and TEST_F share one.
class PhysicsContentWorldTest : public PhysicsTest {};

// Constraints come as one name or a list; a joint with its body is fine.
TEST_F(PhysicsContentWorldTest, ContentSetsTheValues) {
    // Object "a" gives its constraints as a list and "b" as a single name, so both spellings pass
    // through the same load.
    content_.scene("s", R"({"objects": [
      {"name": "a", "layer": 8, "components": [
        {"type": "Rigidbody", "mass": 1500, "drag": 0.5, "constraints": ["freeze_position_y", "freeze_rotation_y"],
         "center_of_mass": [0, -0.5, 0], "interpolation": "interpolate"},
        {"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 2, "is_trigger": true},
        {"type": "HingeJoint", "anchor": [0, 1, 0], "axis": [0, 0, 1]}]},
      {"name": "b", "components": [{"type": "Rigidbody", "constraints": "freeze_all", "is_kinematic": true}]}
    ]})");
    load("s");
    auto* a = engine::find("a")->get_component<Rigidbody>();
    EXPECT_EQ(a->mass(), 1500.0f);
    EXPECT_EQ(a->drag(), 0.5f);
    EXPECT_EQ(a->constraints(), engine::RigidbodyConstraints::freeze_position_y |
                                    engine::RigidbodyConstraints::freeze_rotation_y);
    EXPECT_EQ(a->center_of_mass(), Vector3(0, -0.5f, 0));
    auto* cap = engine::find("a")->get_component<engine::CapsuleCollider>();
    EXPECT_TRUE(cap->is_trigger());
    EXPECT_EQ(cap->direction(), 2);
    auto* b = engine::find("b")->get_component<Rigidbody>();
    EXPECT_EQ(b->constraints(), engine::RigidbodyConstraints::freeze_all);
    EXPECT_TRUE(b->is_kinematic());
    step();
    EXPECT_TRUE(engine::find("a")->get_component<engine::HingeJoint>()->is_active());
}

// Code that skips the checks gets an error naming the object, and the simulation goes on.
TEST_F(PhysicsContentWorldTest, BadValuesFromCodeAreRefusedWithAMessage) {
    // Created ahead of the bad calls so that it catches the messages they log.
    engine::LogCapture log;
    GameObject& o = object("lonely", {0, 1, 0});
    // Added while the object has no body yet, which is what provokes the "needs a Rigidbody"
    // error.
    auto& joint = o.add_component<engine::HingeJoint>();
    auto& b = box(o, {1, 1, 1});
    b.set_size({1, -1, 1});
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.set_mass(-5);
    step(5);
    EXPECT_TRUE(log.contains("'lonely'", engine::LogLevel::error));
    // A count of one after five steps also shows that the complaint is not repeated every step.
    EXPECT_EQ(log.count("needs a Rigidbody", engine::LogLevel::error), 1u);
    EXPECT_EQ(log.count("size above 0", engine::LogLevel::error), 1u);
    EXPECT_EQ(log.count("mass above 0", engine::LogLevel::error), 1u);
    // A refused value leaves the earlier one in place: the box keeps the size it was built with,
    // and the new body keeps its mass of 1.
    EXPECT_EQ(b.size(), Vector3(1, 1, 1));
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_TRUE(joint.is_active()) << "the body came later; the joint holds it now";
}

// Empty cells in the middle are kept, but a separator at the very end adds none: "a,,b," gives
// "a", "", "b". A trace ending in a newline therefore yields no extra empty line.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string cell; std::getline(in, cell, sep);) out.push_back(cell);
    return out;
}

// The demonstration scene: a crate dropped onto a heightfield lands and comes to rest, as the trace
// of `heli run` shows.
TEST(PhysicsDemoTest, TheCrateLandsOnTheTerrainAndComesToRest) {
    engine::ClassRegistry::instance().reset_statics();
    heli::RunOptions o;
    o.scene = "physics_demo";
    o.frames = 250;
    // With "-" the trace goes to the output stream, where the test reads it back.
    o.trace = "-";
    o.trace_fields = "crate.position,crate.velocity";
    o.content = HELI_CONTENT_DIR;
    std::ostringstream out, err;
    engine::LogCapture log;
    ASSERT_EQ(heli::run_command(o, out, err), 0) << err.str() << log.text();
    EXPECT_EQ(log.warnings(), 0u) << log.text();

    std::vector<std::string> lines = split(out.str(), '\n');
    // One header and 250 frames. The header takes index 0, so row(n) is the nth frame.
    ASSERT_EQ(lines.size(), 251u);
    EXPECT_EQ(lines[0],
              "frame,time,crate.position.x,crate.position.y,crate.position.z,crate.velocity.x,"
              "crate.velocity.y,crate.velocity.z");
    // Columns are 0 frame, 1 time, 2 to 4 position and 5 to 7 velocity. Calling it with 0 would
    // throw, as the header cells are not numbers.
    auto row = [&](std::size_t i) {
        std::vector<double> v;
        for (const auto& c : split(lines.at(i), ',')) v.push_back(std::stod(c));
        return v;
    };
    // Falling at first: y drops and the vertical speed grows.
    EXPECT_LT(row(10)[3], row(1)[3]);
    EXPECT_LT(row(10)[6], -3.0);
    // The crate (1 m) rests on the flat middle of the terrain, whose surface is at y = 2.
    const auto last = row(250);
    // The centre sits half the crate's height above the surface: 2 + 0.5 = 2.5.
    EXPECT_NEAR(last[3], 2.5, 0.02);
    for (int i = 5; i <= 7; ++i) EXPECT_NEAR(last[std::size_t(i)], 0.0, 0.01) << lines[250];
    // Comparing with the position 50 frames earlier catches a slow creep that the velocity
    // tolerance of 0.01 would let through.
    const auto earlier = row(200);
    for (int i = 2; i <= 4; ++i)
        EXPECT_NEAR(last[std::size_t(i)], earlier[std::size_t(i)], 0.005) << "at rest";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Exposes a bare mask to content, so the parsed bits can be compared directly.
struct MaskProbe : engine::Behaviour {
    engine::LayerMask mask;
    static void describe(engine::ClassInfo<MaskProbe>& c) { c.field("mask", &MaskProbe::mask); }
};
// Registration lets a scene name the class as a component "type".
ENGINE_REGISTER(MaskProbe);

TEST(PhysicsContentTest, LayerMasksReadAsIntegersOrLayerLists) {
    struct Case {
        const char* json;
        bool ok;
        std::uint32_t bits;
    } cases[] = {
        {"3758096379", true, 0xdffffffbu},
        {"[0, 1, 3]", true, 0b1011u},
        {"0", true, 0u},
        {"-1", false, 0},
        {"[32]", false, 0},
        {"4294967296", false, 0},
        {"\"all\"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        test::ScratchContent content;
        content.scene(
            "m", std::string(R"({"objects": [{"name": "m", "components": [{"type": "MaskProbe", "mask": )") +
                     c.json + "}]}]}");
        engine::ContentLibrary library(content.root());
        std::vector<engine::ContentError> errors;
        EXPECT_EQ(library.scene_content("m", errors) != nullptr, c.ok)
            << (errors.empty() ? "" : errors[0].format());
        // A rejected scene has nothing to load, so its bits entry is unused.
        if (!c.ok) continue;
        // Loads the same scene into a world, to check the value that reaches the live component
        // and not just that the content was accepted.
        auto world = engine::create_world({.content_root = content.root()});
        ASSERT_TRUE(world->load_scene_now("m"));
        EXPECT_EQ(world->find("m")->get_component<MaskProbe>()->mask.value, c.bits);
    }
}

}  // namespace
}  // namespace physics_test
