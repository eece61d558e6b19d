// The tilt-rotor's notes: the collective note's presses and its exit above rotor speed 0.5, and the
// flight-modes note that follows it at full strength and fades away on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_model.h"
#include "game/tutorial/tiltrotor_hints.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

constexpr float frame = 0.04f;

std::string note(const std::string& cls) {
    return R"({"name": ")" + cls +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0.2, 0.4, 0.6, 1]},
        {"type": ")" +
           cls + R"("}], "children": [{"name": ")" + cls +
           R"(_text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hint"}]}]})";
}

using Action = std::function<void()>;

class TiltrotorNoteTest : public test::WorldTest {
  protected:
    void start() {
        helicopter_script::rotor_Velocity = 0;
        content_.scene(
            "v22", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                       note("NOTE_paka_v22") + ", " + note("NOTE_flight_modes_v22") + "]}]}");
        make_world();
        load("v22");
    }
    float alpha(const std::string& name) {
        engine::GameObject* o = world().find(name);
        return o ? o->get_component<engine::Image>()->color.a : -1;
    }
    struct Trace {
        std::vector<float> paka, modes;
        bool paka_gone_before_removal = false;
    };
    // Steps `seconds`; actions run before the frame they are due in (frame i at i x 0.04 s).
    Trace run(float seconds, const std::vector<std::pair<float, Action>>& due) {
        Trace out;
        for (int i = 0; i < std::lround(seconds / frame); ++i) {
            for (auto& [at, act] : due)
                if (i == std::lround(at / frame)) act();
            step();
            out.paka.push_back(alpha("NOTE_paka_v22"));
            out.modes.push_back(alpha("NOTE_flight_modes_v22"));
            if (out.paka.back() >= 0 && NOTE_paka_v22::paka_gone) out.paka_gone_before_removal = true;
        }
        return out;
    }
    static float sample(const std::vector<float>& trace, float seconds) {
        return trace.at(static_cast<std::size_t>(std::lround(seconds / frame)));
    }
    static float removed(const std::vector<float>& trace) {
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i] < 0) return static_cast<float>(i) * frame;
        return -1;
    }
};

Action press() {
    return [] { Calibrate_Script::showNote = true; };
}
Action rotor(float speed) {
    return [speed] { helicopter_script::rotor_Velocity = speed; };
}

TEST_F(TiltrotorNoteTest, TheCollectiveNoteLeadsToTheFlightModesNote) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, Action>> due;
        float exit_at;                              // first frame above 0.5
        std::vector<std::pair<float, float>> seen;  // collective panel: time, alpha
    };
    const std::vector<Case> cases = {
        {"press, then lift",
         {{0, press()}, {8, rotor(0.6f)}},
         8,
         {{3.33f, 0.5f}, {6.5f, 0.97f}, {8 + 3.33f, 0.5f}}},
        // Without a press the panel jumps to full strength and fades out.
        {"lift without a press", {{1, rotor(0.6f)}}, 1, {{0.5f, 0}, {1, 1}, {1 + 3.33f, 0.5f}}},
        {"lift, then drop back", {{0, press()}, {8, rotor(0.6f)}, {9, rotor(0.2f)}}, 8, {{8 + 3.33f, 0.5f}}},
        // The later fade-in is overwritten by the fade-outs started before it.
        {"press while fading out", {{0, press()}, {8, rotor(0.6f)}, {10, press()}}, 8, {{8 + 3.33f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start();
        const Trace t = run(c.exit_at + 6.667f + 42, c.due);
        for (auto [at, a] : c.seen) EXPECT_NEAR(sample(t.paka, at), a, 0.03f) << "at " << at << " s";
        const float paka_removed = removed(t.paka);
        EXPECT_NEAR(paka_removed, c.exit_at + 6.667f, 0.1f);
        EXPECT_FALSE(t.paka_gone_before_removal);
        EXPECT_TRUE(NOTE_paka_v22::paka_gone);

        // The flight-modes panel: hidden until then, full strength from the next frame, half at 5 s,
        // zero from 10 s, gone at 40 s.
        float up = -1;
        for (std::size_t i = 0; i < t.modes.size() && up < 0; ++i)
            if (t.modes[i] > 0) up = static_cast<float>(i) * frame;
        EXPECT_NEAR(up, paka_removed, frame * 1.5f);
        EXPECT_FLOAT_EQ(sample(t.modes, up), 1);
        EXPECT_NEAR(sample(t.modes, up + 5), 0.5f, 0.03f);
        EXPECT_NEAR(sample(t.modes, up + 10.1f), 0, 0.001f);
        EXPECT_NEAR(sample(t.modes, up + 39), 0, 0.001f);
        EXPECT_NEAR(removed(t.modes), up + 40, 0.1f);
    }
}

TEST_F(TiltrotorNoteTest, RotorSpeed05DoesNotEndTheCollectiveNote) {
    NOTE_paka_v22::paka_gone = true;  // left by an earlier level
    start();
    const Trace t = run(10, {{0, press()}, {1, rotor(0.5f)}});
    EXPECT_FALSE(NOTE_paka_v22::paka_gone) << "reset before the first frame";
    EXPECT_LT(removed(t.paka), 0);
    EXPECT_EQ(t.modes.back(), 0);
    EXPECT_FALSE(Calibrate_Script::showNote) << "the press is taken";
}

}  // namespace
