// The scripted runs' UI events through `heli run`: press, release, click, slider and
// tap_screen_texture reach buttons, sliders and screen textures as touches there would, and an event
// on an object without such an element stops the run with a message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "commands.h"
#include "engine/gui/screen_texture.h"
#include "support/world_fixture.h"

namespace {

// Sits on two objects, Receiver for the bound calls and Toggle for the taps. The counters are
// static, so both add to one set, and the test can read them once the run it did not build itself
// is over.
struct UiDriverProbe : engine::Behaviour {
    static inline int downs = 0, ups = 0, hits = 0, last_hit = 0, taps = 0;
    // Starts at a value the script does not send, so a lever that was never moved cannot pass for
    // one that was.
    static inline float lever = -1;
    static inline std::string named;
    // The frame each event was heard in.
    static inline int down_frame = 0, up_frame = 0, hit_frame = 0;

    void Down() {
        ++downs;
        down_frame = static_cast<int>(engine::Time::frame_count());
    }
    void Up() {
        ++ups;
        up_frame = static_cast<int>(engine::Time::frame_count());
    }
    void Hit(int arg) {
        ++hits;
        last_hit = arg;
        hit_frame = static_cast<int>(engine::Time::frame_count());
    }
    void Lever(float v) { lever = v; }
    // Appends instead of assigning, so a click delivered twice would read "pedalpedal" and fail
    // the comparison.
    void Named(const std::string& s) { named += s; }
    void on_frame() override {
        // The probe on Receiver has no screen texture beside it, hence the null check; taps are
        // counted by the one on Toggle.
        if (auto* t = get_component<engine::ScreenTexture>(); t && t->tapped_this_frame()) ++taps;
    }
    static void describe(engine::ClassInfo<UiDriverProbe>& c) {
        // The scene's bindings find these methods by the names given here, so a name changed in
        // one place has to change in the cockpit scene as well.
        c.method("Down", &UiDriverProbe::Down)
            .method("Up", &UiDriverProbe::Up)
            .method("Hit", &UiDriverProbe::Hit)
            .method("Lever", &UiDriverProbe::Lever)
            .method("Named", &UiDriverProbe::Named)
            .static_field("downs", &UiDriverProbe::downs)
            .static_field("ups", &UiDriverProbe::ups)
            .static_field("hits", &UiDriverProbe::hits)
            .static_field("last_hit", &UiDriverProbe::last_hit)
            .static_field("taps", &UiDriverProbe::taps)
            .static_field("lever", &UiDriverProbe::lever)
            .static_field("named", &UiDriverProbe::named)
            .static_field("down_frame", &UiDriverProbe::down_frame)
            .static_field("up_frame", &UiDriverProbe::up_frame)
            .static_field("hit_frame", &UiDriverProbe::hit_frame);
    }
};
ENGINE_REGISTER(UiDriverProbe);

// Derives from the plain gtest fixture and not from WorldTest, because the run command is given a
// content folder and loads the scene from there itself.
class UiDriverTest : public ::testing::Test {
  protected:
    // The elements are set apart horizontally so that a touch on one cannot land on another:
    // measured from the canvas centre, Pedal covers -450..-350, Start -50..50 and Lever 300..500.
    void SetUp() override {
        files_.scene("cockpit", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Pedal", "components": [
                    {"type": "RectTransform", "anchored_position": [-400, 0], "size_delta": [100, 100]},
                    {"type": "Image"},
                    {"type": "Button", "on_pointer_down": [{"target": "Receiver", "method": "Down"}],
                     "on_pointer_up": [{"target": "Receiver", "method": "Up"}],
                     "on_click": [{"target": "Receiver", "method": "Named", "arg": "pedal"}]}]},
                {"name": "Start", "components": [
                    {"type": "RectTransform", "size_delta": [100, 100]},
                    {"type": "Image"},
                    {"type": "Button", "on_click": [{"target": "Receiver", "method": "Hit", "arg": 7}]}]},
                {"name": "Lever", "components": [
                    {"type": "RectTransform", "anchored_position": [400, 0], "size_delta": [200, 20]},
                    {"type": "Image"},
                    {"type": "Slider", "on_value_changed": [{"target": "Receiver", "method": "Lever"}]}]}]},
            {"name": "Toggle", "position": [0.1, 0.9, 0], "components": [
                {"type": "ScreenTexture", "enabled": false, "pixel_inset": [0, 0, 80, 80]},
                {"type": "UiDriverProbe"}]},
            {"name": "Receiver", "components": [{"type": "UiDriverProbe"}]}]})");
    }

    struct Result {
        int status;
        std::string err;
    };
    // Writes the events as the run's input file, replacing that of an earlier call, and runs the
    // cockpit scene for a fixed number of frames. The default of 15 reaches past the last event
    // used here, at 0.40 s.
    Result run(const std::string& events, int frames = 15) {
        files_.file("input.json", "{\"events\": [" + events + "]}");
        heli::RunOptions o;
        o.scene = "cockpit";
        o.frames = static_cast<std::uint64_t>(frames);
        o.input = (files_.root() / "input.json").string();
        o.content = files_.root();
        std::ostringstream out, err;
        // Has to exist before the command runs, to catch what it logs. The result joins the log to
        // the error stream, so callers find a message whichever way it was reported.
        engine::LogCapture log;
        int status = heli::run_command(o, out, err);
        return {status, err.str() + log.text()};
    }

    test::ScratchContent files_;
};

TEST_F(UiDriverTest, ScriptedEventsReachTheirElementsAsTouchesThere) {
    // A frame lasts 0.04 s here, so 0.08 falls on script frame 2, 0.16 on 4, 0.24 on 6, 0.32 on 8
    // and 0.40 on 10.
    Result r = run(R"(
        {"at": 0.08, "press": "Pedal"},
        {"at": 0.16, "release": "Pedal"},
        {"at": 0.24, "click": "Start"},
        {"at": 0.32, "slider": "Lever", "value": 0.8},
        {"at": 0.40, "tap_screen_texture": "Toggle"})");
    ASSERT_EQ(r.status, 0) << r.err;
    // Held from frame 2 to frame 4 (the first frame is frame 1, script frame 0).
    EXPECT_EQ(UiDriverProbe::downs, 1);
    // Time::frame_count() is one ahead of the script's count: the press of script frame 2 is heard
    // at 3, and the release of script frame 4 at 5.
    EXPECT_EQ(UiDriverProbe::down_frame, 3);
    EXPECT_EQ(UiDriverProbe::ups, 1);
    EXPECT_EQ(UiDriverProbe::up_frame, 5);
    EXPECT_EQ(UiDriverProbe::named, "pedal");  // released over itself: a click too
    // A click is a press in one frame and its release in the next.
    EXPECT_EQ(UiDriverProbe::hits, 1);
    EXPECT_EQ(UiDriverProbe::last_hit, 7);
    // The click at 0.24 s presses in script frame 6, which is frame 7, and its release, which
    // fires on_click, follows in frame 8.
    EXPECT_EQ(UiDriverProbe::hit_frame, 8);
    EXPECT_FLOAT_EQ(UiDriverProbe::lever, 0.8f);
    // The hidden screen texture takes the tap all the same.
    EXPECT_EQ(UiDriverProbe::taps, 1);
}

TEST_F(UiDriverTest, AnEventOnAnObjectWithoutThatElementStopsTheRun) {
    struct Case {
        const char* event;
        const char* message;
    };
    // Several targets do have a UI element, only the wrong kind: Toggle is a screen texture
    // without a button, and Start is a button without a slider or a screen texture. In the last
    // case Start could be released, but no press came before.
    const Case cases[] = {
        {R"({"at": 0.12, "click": "Receiver"})", "object \"Receiver\" has no button or slider to click"},
        {R"({"at": 0.12, "press": "Toggle"})", "object \"Toggle\" has no button or slider to press"},
        {R"({"at": 0.12, "slider": "Start", "value": 0.5})", "object \"Start\" has no slider"},
        {R"({"at": 0.12, "tap_screen_texture": "Start"})", "object \"Start\" has no screen texture to tap"},
        {R"({"at": 0.12, "release": "Start"})", "\"Start\" is not held: a release follows a press event"},
    };
    // A new run for each event, since the first failure ends the run and would hide the ones after
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Result r = run(c.event);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // 0.12 s at 0.04 s a frame is script frame 3; the message uses the script's count from 0,
        // not Time::frame_count().
        EXPECT_NE(r.err.find("frame 3"), std::string::npos) << r.err;
    }
}

}  // namespace
