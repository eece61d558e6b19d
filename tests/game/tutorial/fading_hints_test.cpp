// The fading hint chain: when each note fades in, raises its done flag and goes; what the panel
// shows when its exit comes after, during or before the fade-in; time standing still while paused;
// the lesson order; the calibration and collective notes; the sensor-view note's tap and view hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/tutorial/fading_hints.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

// One step() of the world, 25 to the second. Several tests count in frames instead of seconds, so
// step(25) means 1 s and step(100) means 4 s; those counts depend on this value.
constexpr float frame = 0.04f;
// Ordered comparisons with NaN are false, so a threshold such as a >= 0.98f cannot take a removed
// note for a visible one, and EXPECT_NEAR fails on it. removed() picks it out with std::isnan.
constexpr float gone_alpha = std::numeric_limits<float>::quiet_NaN();

// A note on a retained-UI panel (tinted, so the wording's colour shows it follows the panel) with
// its wording below it; the sensor-view note also gets its tap area (860..1060 by 490..590).
std::string note(const std::string& cls, bool with_panel = true) {
    std::string components = R"({"type": "RectTransform"})";
    if (with_panel) components += R"(, {"type": "Image", "color": [0.2, 0.4, 0.6, 1]})";
    // The inset is relative to the note's place at half the screen, 960 by 540 on a 1920 x 1080
    // screen: 960 - 100 = 860 and 540 - 50 = 490 are the near edges of the tap area.
    if (cls == "GUI_FLIR_tutorial")
        components += R"(, {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]})";
    components += R"(, {"type": ")" + cls + R"("})";
    std::string children;
    // The class name doubles as the object's name, and with _text added it names the wording, so
    // tests reach both from one string. A note without a panel gets no wording either.
    if (with_panel)
        children = R"(, "children": [{"name": ")" + cls +
                   R"(_text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hint"}]}])";
    return R"({"name": ")" + cls + R"(", "position": [0.5, 0.5, 0], "components": [)" + components + "]" +
           children + "}";
}

// Puts the notes under one Canvas in the order given. The list is still empty at the first note,
// so separators go only between entries and the JSON stays valid.
std::string scene_of(const std::vector<std::string>& notes) {
    std::string list;
    for (const std::string& n : notes) list += (list.empty() ? "" : ", ") + n;
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + list +
           "]}]}";
}

using Action = std::function<void()>;

class FadingNoteTest : public test::WorldTest {
  protected:
    // Loads the notes; `setup` then runs (after the creation calls, before the first frame).
    void start(const std::vector<std::string>& notes, const Action& setup = {}) {
        // The rotor speed is a static that outlives a world, and a case may leave it at 0.41,
        // which sends the collective note away. It is cleared ahead of setup, so a setup can still
        // choose its own value.
        helicopter_script::rotor_Velocity = 0;
        content_.scene("lesson", scene_of(notes));
        make_world();
        load("lesson");
        // Runs after the load because creating some of the notes clears done flags; a flag raised
        // earlier would be lost, which the restart tests use on purpose. The check is needed since
        // calling an empty std::function throws.
        if (setup) setup();
    }
    void start_one(const std::string& cls, const Action& setup = {}) { start({note(cls)}, setup); }

    bool present(const std::string& name) { return world().find(name) != nullptr; }
    // The panel's alpha, NaN once the note has gone.
    float alpha(const std::string& name) {
        // Looked up by name on each call, as the note may have gone since the last frame. The note
        // must have been built with its panel: the Image is used without a null check.
        engine::GameObject* o = world().find(name);
        return o ? o->get_component<engine::Image>()->color.a : gone_alpha;
    }

    // Steps `seconds` of frames; before frame i (counted from 0, at i x 0.04 s) the actions due
    // then run. Returns the panel's alpha after each frame.
    std::vector<float> run(const std::string& name, float seconds,
                           std::vector<std::pair<float, Action>> due = {}) {
        std::vector<float> out;
        // Rounded because a float quotient such as 3 / 0.04f may land just beside 75, and
        // truncation could then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            // Due times are compared as frame numbers, not as float seconds. An action at 3 s runs
            // before frame 75, so that frame already sees it. Actions on the same frame run in
            // list order; one due past the end of the run does not happen.
            for (auto& [at, act] : due)
                if (act && i == static_cast<int>(std::lround(at / frame))) act();
            step();
            out.push_back(alpha(name));
        }
        return out;
    }
    // Entry i is the alpha after frame i, so 1 s reads entry 25. at() throws for a time beyond the
    // run instead of reading past the vector.
    static float sample(const std::vector<float>& trace, float seconds) {
        return trace.at(static_cast<std::size_t>(std::lround(seconds / frame)));
    }
    // The time of the first frame of the trace that meets `test`; -1 when none does.
    static float first(const std::vector<float>& trace, const std::function<bool(float)>& test) {
        // A match in frame 0 returns 0, which is a valid time, so callers must test for >= 0 and
        // not for > 0.
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (test(trace[i])) return static_cast<float>(i) * frame;
        return -1;
    }
    static float removed(const std::vector<float>& trace) {
        return first(trace, [](float a) { return std::isnan(a); });
    }
    // The threshold sits a little below 1 to allow for rounding. At 0.35 a second it is met at 2.8
    // s and at 0.5 a second at 1.96 s, both within the 0.1 s tolerance of the expected 2.857 s and
    // 2 s.
    static float full(const std::vector<float>& trace) {
        return first(trace, [](float a) { return a >= 0.98f; });
    }
};

// --- timings ---------------------------------------------------------------------------------------

TEST_F(FadingNoteTest, EachNoteFadesInRaisesItsFlagAndGoesOnTime) {
    struct Case {
        const char* note;
        Action in;      // makes its in-condition hold from the first frame
        float exit_at;  // when its exit is made to hold; -1 for the timed notes
        Action exit;
        // Null for a note that has no done flag; done_at then stays at -1 and matches the table.
        bool* done;
        // Seconds from the first frame. An exit at 3 s with a fade of 0.35 a second ends at 3 + 1
        // / 0.35 = 5.857; with 0.5 a second, as for NOTE_views, it ends at 3 + 2 = 5.
        float ramp, done_at, removed_at;
    };
    const Case cases[] = {
        {"NOTE_paka", [] { Calibrate_Script::showNote = true; }, 3,
         [] { helicopter_script::rotor_Velocity = 0.41f; }, nullptr, 2.857f, -1, 5.857f},
        {"NOTE_hover", [] { Dashboard_Gauges_Script::groundHit.distance = 20; }, 3,
         [] { Hover::hoverIsOn = true; }, &NOTE_hover::hover_gone, 2.857f, 3, 5.857f},
        {"NOTE_pedals",
         [] {
             // The note before this one in the lesson is not in the scene, so the flag it would
             // have raised is set by hand. The later rows do the same.
             Dashboard_Gauges_Script::groundHit.distance = 2;
             NOTE_hover::hover_gone = true;
         },
         3, [] { GUI_tail_rotor_negative::touched = true; }, &NOTE_pedals::pedals_gone, 2.857f, 3, 5.857f},
        {"NOTE_control",
         [] {
             Dashboard_Gauges_Script::groundHit.distance = 20;
             NOTE_pedals::pedals_gone = true;
         },
         3, [] { Dashboard_Gauges_Script::rychlostInt = 51; }, &NOTE_control::controls_gone, 2.857f, 3,
         5.857f},
        {"NOTE_views", [] { NOTE_control::controls_gone = true; }, 3, [] { Flir_script::inFlir = true; },
         &NOTE_views::views_gone, 2, 3, 5},
        {"NOTE_pan", [] { NOTE_views::views_gone = true; }, -1, {}, &NOTE_pan::pan_gone, 2, 5, 7},
        {"NOTE_refuel",
         [] {
             NOTE_pan::pan_gone = true;
             NOTE_refuel::delayed1 = true;
         },
         -1,
         {},
         &NOTE_refuel::refuel_gone,
         2,
         5,
         21},
        {"GUI_FLIR_tutorial",
         [] { NOTE_refuel::refuel_gone = true; },
         -1,
         {},
         &GUI_FLIR_tutorial::flir_gone,
         2,
         20,
         22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // gtest calls SetUp once for the whole test, not for each row of a table, so the loop
        // calls it again before it loads the next note.
        SetUp();
        start_one(c.note, c.in);
        float done_at = -1;
        std::vector<float> trace;
        // Written out instead of using run() because the done flag has to be read after each
        // frame. It goes on for 1 s past the expected removal, so a late one is still measured.
        for (int i = 0; i < std::lround((c.removed_at + 1) / frame); ++i) {
            if (c.exit && i == std::lround(c.exit_at / frame)) c.exit();
            step();
            trace.push_back(alpha(c.note));
            // Keeps the first frame with the flag up; later frames must not overwrite it, as the
            // flag stays raised.
            if (c.done && *c.done && done_at < 0) done_at = static_cast<float>(i) * frame;
        }
        EXPECT_NEAR(full(trace), c.ramp, 0.1f);
        EXPECT_NEAR(done_at, c.done_at, 0.1f);
        EXPECT_NEAR(removed(trace), c.removed_at, 0.1f);
    }
}

TEST_F(FadingNoteTest, WhatThePanelShowsDependsOnWhenTheExitCame) {
    auto high = [] { Dashboard_Gauges_Script::groundHit.distance = 20; };
    auto hover_on = [] { Hover::hoverIsOn = true; };
    struct Case {
        const char* what;
        const char* note;
        Action in;
        std::vector<std::pair<float, Action>> due;
        std::vector<std::pair<float, float>> seen;  // time, alpha
        float removed_at;
    };
    // The hover rows follow from 0.35 a second. With the exit at 1 s the fade-in still reaches
    // 0.35 x 2.8 = 0.98, while the exit fade has been running unseen: at 3.2 s it shows 1 - 0.35 x
    // 2.2 = 0.23.
    const std::vector<Case> cases = {
        {"exit after the fade-in",
         "NOTE_hover",
         high,
         {{3, hover_on}},
         {{2.9f, 0.99f}, {3.0f + 1.43f, 0.5f}},
         5.857f},
        // The fade-in carries on to full strength, then the panel drops to the first exit fade's value.
        {"exit during the fade-in",
         "NOTE_hover",
         high,
         {{1, hover_on}},
         {{1.5f, 0.525f}, {2.8f, 0.98f}, {3.2f, 0.23f}},
         3.857f},
        {"exit before the note was shown",
         "NOTE_hover",
         {},
         {{0, hover_on}},
         {{0, 1}, {1.43f, 0.5f}},
         2.857f},
        {"already in the sensor view as the control note ends",
         "NOTE_views",
         [] {
             NOTE_control::controls_gone = true;
             Flir_script::inFlir = true;
         },
         {},
         {{0, 1}, {1, 0.5f}},
         2},
        // Its done flag rises at 5 s, but the slow fade-in holds it at full until 8 s.
        {"refuel held by its fade-in",
         "NOTE_refuel",
         [] {
             // The exit fade here runs at 0.25 a second from 5 s, so once the fade-in lets go at 8
             // s the panel drops to 1 - 0.25 x 3 = 0.25, then gives 0.125 at 8.5 s. The object
             // stays, invisible, until 21 s.
             NOTE_pan::pan_gone = true;
             NOTE_refuel::delayed1 = true;
         },
         {},
         {{1, 0.5f}, {6, 1}, {7.9f, 1}, {8.04f, 0.25f}, {8.5f, 0.125f}, {9.1f, 0}, {20, 0}},
         21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start_one(c.note, c.in);
        const std::vector<float> trace = run(c.note, c.removed_at + 1, c.due);
        // One frame of fading changes the alpha by at most 0.02 at 0.5 a second, so 0.03 forgives
        // one frame of offset. Sample times must lie before the removal, where the alpha is still
        // a number.
        for (auto [t, a] : c.seen) EXPECT_NEAR(sample(trace, t), a, 0.03f) << "at " << t << " s";
        EXPECT_NEAR(removed(trace), c.removed_at, 0.1f);
    }
}

TEST_F(FadingNoteTest, APauseHoldsTheFadesAndTheHoldTimes) {
    struct Case {
        const char* note;
        Action in;
        std::vector<std::pair<float, Action>> due;
        float pause_at, removed_at;  // removal without the pause
    };
    // The rows pause in three different phases: the hover note during its exit fade, the pan note
    // during its fade-in, and the sensor-view note while it is held at full strength.
    const Case cases[] = {
        {"NOTE_hover",
         [] { Dashboard_Gauges_Script::groundHit.distance = 20; },
         {{3, [] { Hover::hoverIsOn = true; }}},
         4,
         5.857f},
        {"NOTE_pan", [] { NOTE_views::views_gone = true; }, {}, 1, 7},
        {"GUI_FLIR_tutorial", [] { NOTE_refuel::refuel_gone = true; }, {}, 10, 22},
    };
    constexpr float pause = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SetUp();
        start_one(c.note, c.in);
        auto due = c.due;
        // The scale changes before the frame of that time, so frame pause_at is the first one to
        // stand still and frame pause_at + 2 s the first to move again.
        due.emplace_back(c.pause_at, [] { engine::Time::set_time_scale(0); });
        due.emplace_back(c.pause_at + pause, [] { engine::Time::set_time_scale(1); });
        const std::vector<float> trace = run(c.note, c.removed_at + pause + 1, due);
        const float held = sample(trace, c.pause_at - frame);
        // Half a frame is taken off the limit so that the error of adding up t cannot bring in the
        // first frame after the pause. An ASSERT that fails here ends the test, later rows
        // included.
        for (float t = c.pause_at; t < c.pause_at + pause - frame / 2; t += frame)
            ASSERT_FLOAT_EQ(sample(trace, t), held) << "at " << t << " s";
        // The whole pause is added to the removal time: the pan note, gone at 7 s otherwise, now
        // goes at 9 s.
        EXPECT_NEAR(removed(trace), c.removed_at + pause, 0.1f);
    }
}

// --- the lesson ------------------------------------------------------------------------------------

TEST_F(FadingNoteTest, TheLessonRunsInOrder) {
    // The lesson order. hidden_after() relies on it, since it treats the entries behind index k as
    // the notes still to come.
    const std::vector<std::string> names = {"NOTE_hover", "NOTE_pedals", "NOTE_control",     "NOTE_views",
                                            "NOTE_pan",   "NOTE_refuel", "GUI_FLIR_tutorial"};
    std::vector<std::string> notes;
    for (const auto& n : names) notes.push_back(note(n));
    // Raised before the load, as if left by an earlier level. Creating the later notes has to
    // clear them, or the lesson would not begin at the hover note.
    NOTE_hover::hover_gone = NOTE_pedals::pedals_gone = NOTE_control::controls_gone = NOTE_views::views_gone =
        true;
    start(notes, [] { Dashboard_Gauges_Script::groundHit.distance = 20; });
    for (const auto& n : names) EXPECT_TRUE(present(n));

    // Steps until `name` is fading in; the others after it stay hidden until then.
    auto shown = [&](const std::string& name) {
        // Gives up after 40 s. A note that has gone yields NaN, which is not above 0.1, so it
        // counts as not shown.
        for (int i = 0; i < 40 * 25; ++i) {
            step();
            if (alpha(name) > 0.1f) return true;
        }
        return false;
    };
    auto hidden_after = [&](std::size_t k) {
        // Exactly 0 also rules out a note that has already been removed, because NaN equals
        // nothing.
        for (std::size_t j = k + 1; j < names.size(); ++j) EXPECT_EQ(alpha(names[j]), 0) << names[j];
    };
    ASSERT_TRUE(shown("NOTE_hover")) << "the lesson starts again from the hover note";
    hidden_after(0);
    // In 4 s the hover note has long finished its fade-in; with its exit condition unmet, nothing
    // further may start.
    step(100);
    hidden_after(0);
    Hover::hoverIsOn = true;
    ASSERT_TRUE(shown("NOTE_pedals"));
    hidden_after(1);
    // The timing table presses the other pedal through GUI_tail_rotor_negative, so between them
    // the two tests cover both ways to end this note.
    GUI_tail_rotor::touched = true;
    ASSERT_TRUE(shown("NOTE_control"));
    hidden_after(2);
    Dashboard_Gauges_Script::rychlostInt = 60;
    ASSERT_TRUE(shown("NOTE_views"));
    hidden_after(3);
    step(25);
    Flir_script::inFlir = true;
    // The sensor view ends the views note but holds back the pan note. 8 s is ample for the one to
    // go and for the other to have faded in, had it not been held.
    step(200);
    EXPECT_FALSE(present("NOTE_views"));
    EXPECT_EQ(alpha("NOTE_pan"), 0) << "held back in the sensor view";
    Flir_script::inFlir = false;
    ASSERT_TRUE(shown("NOTE_pan"));
    hidden_after(4);
    ASSERT_TRUE(shown("NOTE_refuel"));
    EXPECT_FALSE(present("NOTE_pan")) << "the refuel note starts only once the pan note has gone";
    EXPECT_FALSE(GUI_FLIR_tutorial::pause_camera_switch);
    ASSERT_TRUE(shown("GUI_FLIR_tutorial"));
    EXPECT_TRUE(present("NOTE_refuel")) << "the refuel panel is still up as the sensor-view note comes";
    EXPECT_TRUE(GUI_FLIR_tutorial::pause_camera_switch);
    // The note goes 22 s after it starts, so 23 s from its first visible frames is past its end.
    step(25 * 23);
    EXPECT_FALSE(present("GUI_FLIR_tutorial"));
    EXPECT_TRUE(GUI_FLIR_tutorial::flir_gone);
    EXPECT_FALSE(GUI_FLIR_tutorial::pause_camera_switch);
}

TEST_F(FadingNoteTest, ThresholdsAndOutOfOrderExits) {
    struct Case {
        const char* what;
        const char* note;
        Action setup;
        bool goes;
    };
    auto control = [](int speed) {
        // Speed is captured by value because the returned action runs after control() has
        // returned.
        return [speed] {
            NOTE_pedals::pedals_gone = true;
            Dashboard_Gauges_Script::rychlostInt = speed;
        };
    };
    // In the rows that go, the exit holds from the first frame. The pedals row shows that this
    // works even before the note's turn, while NOTE_control and NOTE_views ignore their exit until
    // the flag before them is up.
    const Case cases[] = {
        {"speed 50", "NOTE_control", control(50), false},
        {"speed 51", "NOTE_control", control(51), true},
        {"speed 51 before the pedals note is done", "NOTE_control",
         [] { Dashboard_Gauges_Script::rychlostInt = 51; }, false},
        {"rotor speed 0.4", "NOTE_paka", [] { helicopter_script::rotor_Velocity = 0.4f; }, false},
        // Shown at full strength at once and faded out, without a press.
        {"rotor speed above 0.4", "NOTE_paka", [] { helicopter_script::rotor_Velocity = 0.41f; }, true},
        {"a pedal before the hover note is done", "NOTE_pedals", [] { GUI_tail_rotor::touched = true; },
         true},
        {"sensor view before the control note is done", "NOTE_views", [] { Flir_script::inFlir = true; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start_one(c.note, c.setup);
        // The longest exit fade among these rows takes 2.857 s, so a note still there after 4 s is
        // not leaving.
        const std::vector<float> trace = run(c.note, 4);
        EXPECT_EQ(removed(trace) >= 0, c.goes);
        if (c.goes) {
            EXPECT_FLOAT_EQ(trace.front(), 1) << "jumps to full strength";
        }
    }
}

TEST_F(FadingNoteTest, TheSensorViewHoldsBackThePanAndRefuelNotes) {
    struct Case {
        const char* note;
        Action ready;
    };
    const Case cases[] = {
        {"NOTE_pan", [] { NOTE_views::views_gone = true; }},
        {"NOTE_refuel",
         [] {
             NOTE_pan::pan_gone = true;
             NOTE_refuel::delayed1 = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SetUp();
        start_one(c.note, [&] {
            c.ready();
            Flir_script::inFlir = true;
        });
        // Both notes are ready from the first frame and would fade in at once; the first alpha
        // above 0 must instead come with the closing of the sensor view at 3 s.
        const std::vector<float> trace = run(c.note, 5, {{3, [] { Flir_script::inFlir = false; }}});
        EXPECT_NEAR(first(trace, [](float a) { return a > 0; }), 3, 0.05f);
    }
}

TEST_F(FadingNoteTest, TheRefuelNoteWaitsForThePanNoteToGo) {
    // The refuel note's own conditions are not set by hand here, so they have to come from the two
    // notes as they run.
    start({note("NOTE_pan"), note("NOTE_refuel")}, [] { NOTE_views::views_gone = true; });
    float pan_gone = -1, refuel_in = -1;
    // The refuel note comes at about 7 s and clears delayed1 5 s later, at 12 s, which leaves 1 s
    // to spare.
    for (int i = 0; i < 13 * 25; ++i) {
        step();
        const float t = static_cast<float>(i) * frame;
        // This is the removal of the object at 7 s, not the flag of the same name in NOTE_pan,
        // which rises at 5 s. The refuel note must wait for the former.
        if (pan_gone < 0 && !present("NOTE_pan")) pan_gone = t;
        if (refuel_in < 0 && alpha("NOTE_refuel") > 0) refuel_in = t;
    }
    EXPECT_NEAR(pan_gone, 7, 0.1f);
    EXPECT_NEAR(refuel_in, pan_gone, 0.1f);
    EXPECT_FALSE(NOTE_refuel::delayed1) << "cleared 5 s after the refuel note came";
}

TEST_F(FadingNoteTest, ALevelWithALaterNoteStartsTheLessonAgain) {
    struct Case {
        const char* note;
        std::vector<bool*> reset;
    };
    const Case cases[] = {
        {"NOTE_pan", {&NOTE_pan::pan_gone}},
        {"NOTE_refuel", {&NOTE_refuel::delayed1, &NOTE_refuel::refuel_gone}},
        {"GUI_FLIR_tutorial", {&GUI_FLIR_tutorial::flir_gone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SetUp();
        std::vector<bool*> flags = {&NOTE_hover::hover_gone, &NOTE_pedals::pedals_gone,
                                    &NOTE_control::controls_gone, &NOTE_views::views_gone};
        flags.insert(flags.end(), c.reset.begin(), c.reset.end());
        // Must come before the load: creating the note is what clears the flags, and they are
        // checked without stepping a frame.
        for (bool* f : flags) *f = true;
        start_one(c.note);
        for (bool* f : flags) EXPECT_FALSE(*f);
    }
}

// --- calibration and collective notes --------------------------------------------------------------

TEST_F(FadingNoteTest, TheCalibrationNoteGoesAfter5sOrOnTheCalibrateRequest) {
    struct Case {
        float request_at;  // -1: none
        float removed_at;
        float last_alpha;
    };
    // The note fades by 0.125 a second and is cut off while still visible: 1 - 0.125 x 5 = 0.375
    // with no request, and 1 - 0.125 x 2 = 0.75 when the request comes at 2 s.
    const Case cases[] = {{-1, 5, 0.375f}, {2, 2, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request_at);
        SetUp();
        start({note("NOTE_calibrate")});
        std::vector<std::pair<float, Action>> due;
        if (c.request_at >= 0)
            due.emplace_back(c.request_at, [] { helicopter_script::calibratePressed = true; });
        const std::vector<float> trace = run("NOTE_calibrate", 7, due);
        EXPECT_FLOAT_EQ(trace.front(), 1) << "full strength from its first frame";
        EXPECT_NEAR(removed(trace), c.removed_at, 0.05f);
        EXPECT_NEAR(sample(trace, removed(trace) - frame), c.last_alpha, 0.02f);
    }
}

TEST_F(FadingNoteTest, EachCalibratePressFadesTheCollectiveNoteIn) {
    start_one("NOTE_paka", [] { Calibrate_Script::showNote = true; });
    step();
    EXPECT_FALSE(Calibrate_Script::showNote) << "the press is taken";
    std::vector<float> trace = run("NOTE_paka", 2);
    EXPECT_NEAR(trace.back(), 0.7f, 0.03f);
    // A second press starts another fade-in; the earlier one, applied last, still decides.
    Calibrate_Script::showNote = true;
    // The first fade-in goes on to about 0.35 x 2.2 = 0.77. Had the new one decided, the panel
    // would show about 0.07 after these five frames.
    trace = run("NOTE_paka", 0.2f);
    EXPECT_FALSE(Calibrate_Script::showNote);
    EXPECT_NEAR(trace.back(), 0.77f, 0.03f);
}

// --- the sensor-view note --------------------------------------------------------------------------

TEST_F(FadingNoteTest, ATapClosesTheSensorViewNoteEarly) {
    struct Case {
        const char* what;
        engine::Vector2 at;
        float removed_at;
        bool flir_gone;
    };
    // The tap comes at 5 s and the fade takes 2 s, hence 7. A note closed this way does not raise
    // flir_gone; one that runs its full 22 s does.
    const Case cases[] = {{"tap on the note", {960, 540}, 7, false}, {"tap beside it", {200, 200}, 22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start_one("GUI_FLIR_tutorial", [] { NOTE_refuel::refuel_gone = true; });
        // Gathers the hold over the frames with the note still present, the first one included, so
        // a single frame without it fails the test.
        bool held_until_removal = true;
        float removed_at = -1;
        for (int i = 0; i < 24 * 25 && removed_at < 0; ++i) {
            if (i == 5 * 25) world().input().inject_touch(0, engine::TouchPhase::began, c.at);
            if (i == 5 * 25 + 1) world().input().inject_touch(0, engine::TouchPhase::ended, c.at);
            step();
            if (!present("GUI_FLIR_tutorial"))
                removed_at = static_cast<float>(i) * frame;
            else
                held_until_removal = held_until_removal && GUI_FLIR_tutorial::pause_camera_switch;
        }
        EXPECT_NEAR(removed_at, c.removed_at, 0.1f);
        EXPECT_TRUE(held_until_removal);
        EXPECT_FALSE(GUI_FLIR_tutorial::pause_camera_switch) << "cleared at the removal";
        EXPECT_EQ(GUI_FLIR_tutorial::flir_gone, c.flir_gone);
    }
}

// A level that ended with the note up leaves the view hold set; the next level's note lifts it.
TEST_F(FadingNoteTest, TheViewHoldOfAnEarlierLevelIsLiftedWhenTheNoteIsCreated) {
    GUI_FLIR_tutorial::pause_camera_switch = true;
    start_one("GUI_FLIR_tutorial");
    EXPECT_FALSE(GUI_FLIR_tutorial::pause_camera_switch);
    // refuel_gone is not set, so in these 2 s the note does not reach its fade-in.
    step(50);
    EXPECT_FALSE(GUI_FLIR_tutorial::pause_camera_switch) << "set again only when the note fades in";
}

// --- content faults --------------------------------------------------------------------------------

TEST_F(FadingNoteTest, ANoteWithoutItsPanelStillRunsTheLesson) {
    // Created before the load so that a warning given while the note is created is counted too.
    engine::LogCapture log;
    start({note("NOTE_hover", false)}, [] { Dashboard_Gauges_Script::groundHit.distance = 20; });
    step(10);
    Hover::hoverIsOn = true;
    step(100);
    EXPECT_TRUE(NOTE_hover::hover_gone);
    EXPECT_FALSE(present("NOTE_hover"));
    // One warning over more than a hundred frames: it must not repeat while the note runs.
    EXPECT_EQ(log.warnings(), 1u) << log.text();
}

TEST_F(FadingNoteTest, TheWordingTakesThePanelsColour) {
    start_one("NOTE_views", [] { NOTE_control::controls_gone = true; });
    // Halfway through the 2 s fade-in, so the alpha compared below is 0.5 and not the 1 that the
    // panel has in the content.
    step(25);
    const engine::Color panel = at<engine::Image>("NOTE_views").color;
    const engine::Color text = at<engine::Text>("NOTE_views_text").color;
    EXPECT_FLOAT_EQ(text.r, 0.2f);
    EXPECT_FLOAT_EQ(text.g, 0.4f);
    EXPECT_FLOAT_EQ(text.b, 0.6f);
    EXPECT_FLOAT_EQ(text.a, panel.a);
    EXPECT_NEAR(panel.a, 0.5f, 0.03f);
}

}  // namespace
