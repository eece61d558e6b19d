// The opening, engine-off, map, pause and help hints: calibration then the collective note, the exact
// rotor 0.4 test, what ends the collective and hover notes for good, the level-start freeze of the
// "Nevada1" levels (and its release without the pause owner), the engine-off note once a level, the
// map note's insets and its flash, the controls background, the engine-start note and the menu's help
// overlay on the first launch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/aircraft/collective.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/minimap.h"
#include "game/aircraft/views.h"
#include "game/frontend/launcher.h"
#include "game/frontend/pause.h"
#include "game/tutorial/opening_hints.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using namespace KORVA;

// Length of one step(). Loops written as 8 * 25 count frames on this basis, 25 to the second.
constexpr float frame = 0.04f;

// A note on a screen-space texture that the level content starts hidden.
std::string note(const std::string& name, const std::string& type, const std::string& fields,
                 const std::string& inset = "[-100, -50, 200, 100]") {
    // The texture starts disabled, so a note found up has been turned on by its behaviour. The
    // fields are pasted in as raw JSON members; the comma before them is left out when there are
    // none.
    return R"({"name": ")" + name + R"(", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "enabled": false, "pixel_inset": )" +
           inset + R"(}, {"type": ")" + type + R"(")" + (fields.empty() ? "" : ", " + fields) + "}]}";
}

// The toggle (142..242 by 947..997 on the 1920 x 1080 screen) and the gated opening notes.
std::string opening_objects() {
    // The toggle sits at 0.1 x 1920 = 192 and 0.9 x 1080 = 972, and the inset takes 50 and 25 off
    // those to give the left and top numbers above.
    return R"({"name": "Toggle", "position": [0.1, 0.9, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-50, -25, 100, 50]},
            {"type": "Tutorial", "tutorialOntex": "hints_on", "tutorialOfftex": "hints_off"}]}, )" +
           note("Calibrate", "GUI_calibrate_note", R"("calibrateNote": "calibrate")") + ", " +
           note("Rotor", "GUI_rotor_note", R"("guiRotor_note": "collective")") + ", " +
           note("HoverNote", "Hover_note", R"("tex": "hover")");
}

std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// With Pause_script in the scene the time scale is written on each frame, which overrides a freeze
// set by a note. Tests of the freeze itself leave this object out.
const std::string pause_owner = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Pause_script"}]}]})";

// The middle of the toggle's area; the taps at 1000, 300 elsewhere are well clear of it.
constexpr Vector2 on_toggle{192, 972};

class OpeningHintsTest : public test::WorldTest {
  protected:
    // Held by the fixture, so it covers each world that a test builds in a loop.
    engine::LogCapture log_;  // the placeholder pictures and sounds

    // Builds a new world on every call, which lets the tables below run their rows one after
    // another. Statics of the game classes outlive that world, so tests set them before the call
    // to play the part of an earlier level, or after it to act on this one.
    void start(const std::string& name, const std::string& objects, engine::WorldOptions options = {}) {
        content_.scene(name, scene(objects));
        make_world(std::move(options));
        load(name);
    }
    void start_opening() {
        start("opening", opening_objects());
        // Set after the load and before the first frame: on the ground, below the 1 m that ends
        // the collective note, and with the rotor at rest.
        height(0.5f);
        helicopter_script::rotor_Velocity = 0;
    }
    // Static, so the captureless lambdas in the case tables can call it.
    static void height(float metres) { Dashboard_Gauges_Script::groundHit.distance = metres; }
    // The object must still exist. For a note that is removed instead of hidden, test
    // world().find() as the map note test does.
    bool up(const std::string& name) { return at<engine::ScreenTexture>(name).enabled(); }
    // The half added before the cast rounds to the nearest frame: 7.2 s becomes 180 frames.
    void run(float seconds) { step(static_cast<int>(seconds / frame + 0.5f)); }
    // Takes two frames, 0.08 s, one for the press and one for the release; tests that add up times
    // have to count them.
    void tap(Vector2 where) {
        world().input().inject_touch(0, TouchPhase::began, where);
        step();
        world().input().inject_touch(0, TouchPhase::ended, where);
        step();
    }
    // Seconds stepped until `done` holds (at most `limit`), or -1.
    float until(const std::function<bool()>& done, float limit) {
        // Steps before it checks, so the smallest result is one frame, 0.04, and a result above 0
        // means found. Half a frame on the limit keeps rounding from cutting the last step.
        for (int f = 1; f * frame <= limit + frame / 2; ++f) {
            step();
            if (done()) return f * frame;
        }
        return -1;
    }
};

// --- calibration, collective, hover ----------------------------------------------------------------------

TEST_F(OpeningHintsTest, CalibrationThenCollectiveUntilLiftOffThenHoverUntilAutoHover) {
    start_opening();
    step();
    EXPECT_TRUE(up("Calibrate"));
    EXPECT_EQ(at<engine::ScreenTexture>("Calibrate").texture.name(), "calibrate");
    EXPECT_FALSE(up("Rotor"));
    // One frame has already been stepped, so this measures 7 s from the start to within the
    // tolerance.
    const float calibration_gone = until([&] { return !up("Calibrate"); }, 8);
    EXPECT_NEAR(calibration_gone, 7, 0.1f);
    EXPECT_TRUE(GUI_calibrate_note::calibrateNoteCancel);
    // The collective note waits for calibrateNoteCancel; one more frame is allowed for it to see
    // the flag.
    step();
    EXPECT_TRUE(up("Rotor"));
    EXPECT_EQ(at<engine::ScreenTexture>("Rotor").texture.name(), "collective");
    run(5);
    EXPECT_TRUE(up("Rotor")) << "up while on the ground";
    EXPECT_FALSE(up("Calibrate")) << "hidden for the rest of the level";
    EXPECT_FALSE(up("HoverNote"));
    height(2);
    step();
    EXPECT_FALSE(up("Rotor"));
    EXPECT_TRUE(up("HoverNote"));
    // Back on the ground the condition for the collective note holds again, so its absence shows
    // that the lift-off ended it and did not just hide it. The next climb checks the hover note
    // the same way.
    height(0.5f);
    run(1);
    EXPECT_FALSE(up("Rotor")) << "gone for good";
    height(2);
    run(1);
    EXPECT_FALSE(up("HoverNote")) << "one showing a level";
}

// Each row acts in one frame while the collective note is up, undoes the act, and says whether the
// note is up a second later.
TEST_F(OpeningHintsTest, WhatEndsTheCollectiveNote) {
    struct Case {
        const char* what;
        // The undo restores the state in which the note would show, so that a note merely hidden
        // during the act comes back and only one that has ended stays away.
        std::function<void()> act, undo;
        bool up_after;
    };
    // The rotor rows pin an equality test, not a threshold: 0.4f ends the note, while 0.41f and
    // even 0.40001f, a different float, pass it by. The height row at exactly 1 m shows that the
    // climb has to go above 1.
    const Case cases[] = {
        {"a rotor speed of exactly 0.4", [] { helicopter_script::rotor_Velocity = 0.4f; },
         [] { helicopter_script::rotor_Velocity = 0; }, false},
        {"a rotor speed of 0.41", [] { helicopter_script::rotor_Velocity = 0.41f; },
         [] { helicopter_script::rotor_Velocity = 0; }, true},
        {"a rotor speed of 0.4 and a bit", [] { helicopter_script::rotor_Velocity = 0.40001f; },
         [] { helicopter_script::rotor_Velocity = 0; }, true},
        {"a climb above 1 m", [] { height(1.5f); }, [] { height(0.5f); }, false},
        {"exactly 1 m", [] { height(1); }, [] { height(0.5f); }, true},
        {"a pause", [] { Pause_script::pauseValue = true; }, [] { Pause_script::pauseValue = false; }, false},
        {"the hints turned off", [] { Tutorial::tutorialOn = false; }, [] { Tutorial::tutorialOn = true; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_opening();
        // Just past the 7 s of calibration, so the collective note has come up.
        run(7.2f);
        ASSERT_TRUE(up("Rotor"));
        c.act();
        step();
        c.undo();
        run(1);
        EXPECT_EQ(up("Rotor"), c.up_after);
    }
}

TEST_F(OpeningHintsTest, TheHintsOffEarlyStillLetTheCollectiveNoteComeWhenTheyAreBackOn) {
    start_opening();
    run(2);
    tap(on_toggle);
    ASSERT_FALSE(Tutorial::tutorialOn);
    EXPECT_FALSE(up("Calibrate"));
    const float cancelled = until([] { return GUI_calibrate_note::calibrateNoteCancel; }, 6);
    // 2 s of running and the 0.08 s of the tap have gone by when the measurement starts, which
    // leaves about 4.92 s of the 7.
    EXPECT_NEAR(2.08f + cancelled, 7, 0.1f) << "the sequence of the level's start still runs";
    run(3);
    EXPECT_FALSE(up("Rotor"));
    // The collective note had not been up when the hints went off, so it was not ended by that,
    // unlike the row in the table above where it was already showing.
    tap(on_toggle);
    EXPECT_TRUE(up("Rotor"));
    EXPECT_FALSE(up("Calibrate"));
}

TEST_F(OpeningHintsTest, WhatEndsTheHoverNoteForGood) {
    struct Case {
        const char* what;
        std::function<void()> act, undo;
    };
    const Case cases[] = {
        {"auto-hover engaged and released", [] { Hover::hoverIsOn = true; },
         [] { Hover::hoverIsOn = false; }},
        {"the hints turned off and on", [] { Tutorial::tutorialOn = false; },
         [] { Tutorial::tutorialOn = true; }},
        {"a touch-down", [] { height(0.5f); }, [] { height(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hover::hoverIsOn = true;  // an earlier level left auto-hover on; the note's creation clears it
        start_opening();
        // Already in the air before the first frame, so the hover note comes at once, without
        // waiting for the calibration sequence.
        height(5);
        step();
        ASSERT_FALSE(Hover::hoverIsOn);
        ASSERT_TRUE(up("HoverNote"));
        EXPECT_EQ(at<engine::ScreenTexture>("HoverNote").texture.name(), "hover");
        c.act();
        step();
        EXPECT_FALSE(up("HoverNote"));
        // Puts back the conditions under which the note came up; it must stay hidden for the
        // second that follows.
        c.undo();
        run(1);
        EXPECT_FALSE(up("HoverNote"));
    }
}

// --- the level-start pause note ----------------------------------------------------------------------------

TEST_F(OpeningHintsTest, OnlyTheNevadaLevelsFreezeAtTheStart) {
    struct Case {
        const char* level;
        bool freezes;
    };
    // The level name has to match in full and in case: Nevada2 and the lower-case nevada1 run on.
    const Case cases[] = {{"Nevada1", true},           {"Nevada1_arcade", true}, {"LO_Nevada1", true},
                          {"LO_Nevada1_arcade", true}, {"Nevada2", false},       {"nevada1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GUI_pause_note::guiPauseNotePaused = true;  // left by an earlier level
        start(c.level,
              opening_objects() + ", " + note("PauseNote", "GUI_pause_note", R"("guiPauseNote": "pause")"));
        // Checked straight after the load with no frame stepped, so the freeze, or the clearing of
        // the stale flag, belongs to the creation of the note.
        EXPECT_EQ(GUI_pause_note::guiPauseNotePaused, c.freezes);
        EXPECT_EQ(up("PauseNote"), c.freezes);
        EXPECT_EQ(engine::Time::time_scale(), c.freezes ? 0.0f : 1.0f);
    }
}

TEST_F(OpeningHintsTest, ATapEndsTheFreezeAndTheCalibrationNoteStartsFromThere) {
    // The pause note comes first so that the calibration note sees the freeze.
    start("Nevada1",
          note("PauseNote", "GUI_pause_note", R"("guiPauseNote": "pause")") + ", " + opening_objects());
    // These frames pass with game time at a standstill, and 3 s stays short of the 5 s after which
    // the note ends by itself.
    run(3);
    EXPECT_EQ(engine::Time::time_scale(), 0.0f);
    EXPECT_TRUE(up("PauseNote"));
    EXPECT_FALSE(up("Calibrate"));
    // Outside the toggle, so the hints stay on, and above the note's own area, so the tap need not
    // hit the note.
    tap({1000, 300});
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    EXPECT_FALSE(up("PauseNote"));
    EXPECT_FALSE(GUI_pause_note::guiPauseNotePaused);
    EXPECT_TRUE(up("Calibrate"));
    // A full 7 s from the tap: the 3 s spent frozen are not taken off the calibration time.
    EXPECT_NEAR(until([] { return GUI_calibrate_note::calibrateNoteCancel; }, 8), 7, 0.1f);
}

// Without the pause owner nothing else lifts the freeze, so the note's 5 s run on the real clock; with
// the hints off a tap does nothing, and the 5 s still end it.
TEST_F(OpeningHintsTest, WithoutThePauseOwnerTheFreezeStillEnds) {
    struct Case {
        const char* what;
        bool hints;
        bool tap;
        float ends_at;  // s of real time
    };
    const Case cases[] = {
        {"hints on, no tap", true, false, 5},
        {"hints off, no tap", false, false, 5},
        {"hints on, a tap at 2 s", true, true, 2},
        {"hints off, a tap at 2 s", false, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the load, since this scene has no toggle to change it and the note is alone.
        Tutorial::tutorialOn = c.hints;
        start("Nevada1", note("PauseNote", "GUI_pause_note", R"("guiPauseNote": "pause")"));
        float ended = -1;
        // Counts from 1 so that f * frame is the time after that step. 8 s leaves room beyond the
        // 5 s, and the loop stops at the first frame with time running.
        for (int f = 1; f <= 8 * 25 && ended < 0; ++f) {
            // Frame 50 is 2 s. The press alone ends the freeze; no release is sent.
            if (c.tap && f == 50) world().input().inject_touch(0, TouchPhase::began, {1000, 300});
            step();
            // A time scale above 0 is the sign that the freeze is over.
            if (engine::Time::time_scale() > 0) ended = f * frame;
        }
        EXPECT_NEAR(ended, c.ends_at, 0.1f);
        EXPECT_FALSE(GUI_pause_note::guiPauseNotePaused);
        EXPECT_FALSE(up("PauseNote"));
    }
}

TEST_F(OpeningHintsTest, WithThePauseOwnerTheNoteGoesFiveSecondsOfPlayLater) {
    Tutorial::tutorialOn = true;
    start("Nevada1", pause_owner + ", " + note("PauseNote", "GUI_pause_note", R"("guiPauseNote": "pause")"));
    // The owner undoes the freeze in the first frame, so from here the note counts its 5 s in game
    // time.
    step();
    EXPECT_EQ(engine::Time::time_scale(), 1.0f) << "the pause owner sets it every frame";
    run(2);
    Pause_script::pauseValue = true;  // the player pauses for 10 s
    // Twice the note's whole time. It is still up afterwards because the paused seconds do not
    // count towards its 5 s.
    run(10);
    EXPECT_TRUE(up("PauseNote"));
    Pause_script::pauseValue = false;
    const float gone = until([&] { return !up("PauseNote"); }, 5);
    // 2.04 s had been played before the pause, one frame and then 2 s, so about 2.96 s remain
    // after it.
    EXPECT_NEAR(2.04f + gone, 5, 0.15f);
}

// --- engine-off, engine-start ----------------------------------------------------------------------------

std::string engine_off_objects() {
    // beepSound names the audio object. That object does not play on start, so a beep that is
    // heard comes from the note.
    return note("TurnOff", "GUI_turnoff_engine", R"("guiTurnOff": "turn_off", "beepSound": "Beep")") +
           R"(, {"name": "Beep", "components": [{"type": "AudioSource", "clip": "beep", "play_on_start": false}]})";
}

TEST_F(OpeningHintsTest, TheEngineOffNoteBeepsOnceALevelOnThePad) {
    struct Case {
        bool ready;
        float up_for;  // s
    };
    // When refuelling is ready the note lasts a single frame, the least that until() can report;
    // otherwise it stays for its 5 s and a frame.
    for (const Case& c : {Case{true, 0.04f}, Case{false, 5.04f}}) {
        SCOPED_TRACE(c.ready ? "ready to refuel" : "not ready");
        Refuel_Script::inRefuelCollider = true;
        start("pad", engine_off_objects());
        EXPECT_FALSE(Refuel_Script::inRefuelCollider) << "cleared when created";
        height(0.5f);
        helicopter_script::crashedHelicopter = false;
        // Has to be set after the load, because creating the note clears it.
        Refuel_Script::inRefuelCollider = true;
        Refuel_Script::refuelReady = c.ready;
        const float shown = until([&] { return up("TurnOff"); }, 2);
        EXPECT_NEAR(shown, 1, 0.1f);
        EXPECT_TRUE(at<engine::AudioSource>("Beep").is_playing());
        EXPECT_EQ(at<engine::ScreenTexture>("TurnOff").texture.name(), "turn_off");
        EXPECT_TRUE(GUI_turnoff_engine::showGui);
        EXPECT_NEAR(until([&] { return !up("TurnOff"); }, 6), c.up_for, 0.05f);
        EXPECT_FALSE(GUI_turnoff_engine::showGui);
        // Off the pad and back on: nothing again in this level.
        Refuel_Script::inRefuelCollider = false;
        run(1);
        // Silenced by hand so that a beep still playing from the first showing cannot be taken for
        // a second one.
        at<engine::AudioSource>("Beep").stop();
        Refuel_Script::inRefuelCollider = true;
        // Well over the 1 s the note needed to appear the first time.
        run(3);
        EXPECT_FALSE(up("TurnOff"));
        EXPECT_FALSE(at<engine::AudioSource>("Beep").is_playing());
    }
}

TEST_F(OpeningHintsTest, LeavingThePadHidesTheEngineOffNoteAtOnce) {
    start("pad", engine_off_objects());
    Refuel_Script::inRefuelCollider = true;
    ASSERT_GT(until([&] { return up("TurnOff"); }, 2), 0);
    // 1 s into a showing that lasts 5 s when left alone, so a note gone after the next frame went
    // because the pad was left.
    run(1);
    Refuel_Script::inRefuelCollider = false;
    step();
    EXPECT_FALSE(up("TurnOff"));
}

TEST_F(OpeningHintsTest, TheEngineStartNoteShowsWhileTheEngineIsOff) {
    start("start", R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "start_note", "gui": "start_engine"}]}]})");
    // Read before the first frame, as the note moves itself: x and y must stay as placed while z
    // becomes 11.
    const engine::Vector3 placed = object("Start").transform().position();
    step();
    auto& image = at<engine::Image>("Start");
    EXPECT_EQ(image.sprite.name(), "start_engine");
    const engine::Vector3 moved = object("Start").transform().position();
    EXPECT_EQ(moved.x, placed.x);
    EXPECT_EQ(moved.y, placed.y);
    EXPECT_EQ(moved.z, 11);
    struct Case {
        bool off, crashed, sensor, shown;
    };
    // The first row is the one in which the note shows; each of the others changes a single
    // condition and must hide it.
    for (const Case& c : {Case{true, false, false, true}, Case{false, false, false, false},
                          Case{true, true, false, false}, Case{true, false, true, false}}) {
        engine_button::engineOff = c.off;
        helicopter_script::crashedHelicopter = c.crashed;
        Flir_script::inFlir = c.sensor;
        step();
        // The three flags print as digits in the order off, crashed, sensor, so 110 names the
        // crashed row.
        EXPECT_EQ(image.enabled(), c.shown) << c.off << c.crashed << c.sensor;
    }
}

// --- the map note, the controls background ---------------------------------------------------------------

std::string map_objects() {
    // The inset of 1, 2, 3, 4 is easy to recognise, so a note that leaves its inset alone can be
    // told from one that sets it.
    return note("MapNote", "GUI_map_note", R"("GUI_tex": "map_hint")", "[1, 2, 3, 4]") +
           R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "MapButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Map_Icon"}]}]})";
}

TEST_F(OpeningHintsTest, TheMapNoteAndTheControlsBackgroundTakeTheirInsetFromTheScreenWidth) {
    struct Case {
        int width;
        engine::Rect map, background;
    };
    // The values at 1024 are half those at 2048. At 2000 the map note keeps the inset from the
    // content while the background takes the small one; one pixel more gives both the large one.
    const Case cases[] = {
        {2048, {-512, 280, 1024, 512}, {-512, -512, 1024, 1024}},
        {1024, {-256, 140, 512, 256}, {-256, -256, 512, 512}},
        {2000, {1, 2, 3, 4}, {-256, -256, 512, 512}},
        {2001, {-512, 280, 1024, 512}, {-512, -512, 1024, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        start("map",
              map_objects() + ", " +
                  note("Background", "GUI_Controls_background", R"("tex": "controls")", "[1, 2, 3, 4]"),
              {.screen_width = c.width, .screen_height = 1080});
        step();
        const engine::Rect map = at<engine::ScreenTexture>("MapNote").pixel_inset;
        const engine::Rect background = at<engine::ScreenTexture>("Background").pixel_inset;
        EXPECT_EQ(map.x, c.map.x);
        EXPECT_EQ(map.y, c.map.y);
        EXPECT_EQ(map.width, c.map.width);
        EXPECT_EQ(map.height, c.map.height);
        EXPECT_EQ(background.x, c.background.x);
        EXPECT_EQ(background.y, c.background.y);
        EXPECT_EQ(background.width, c.background.width);
        EXPECT_EQ(background.height, c.background.height);
        EXPECT_FALSE(up("Background"));
        EXPECT_EQ(at<engine::ScreenTexture>("Background").texture.name(), "controls");
    }
}

TEST_F(OpeningHintsTest, ThePressOfTheMapButtonBelowFiftyMetresFlashesTheNoteAtTheNextClimb) {
    // Has to be true before the load. If it still counted, the note would flash and be removed
    // during the 2 s at 60 m below.
    GUI_map_note::showGUI = true;  // pressed in an earlier level: does not count
    start("map", map_objects());
    height(60);
    run(2);
    EXPECT_TRUE(up("MapNote"));
    EXPECT_EQ(at<engine::ScreenTexture>("MapNote").texture.name(), "map_hint");
    // Exactly 50 m already hides the note; it takes more than 50 to show it.
    height(50);
    step();
    EXPECT_FALSE(up("MapNote"));
    // Calls the button's handler by name, and the ASSERT stops the test if the call does not go
    // through.
    ASSERT_TRUE(at<Map_Icon>("MapButton").call_method("Map_BTN"));
    EXPECT_TRUE(GUI_map_note::showGUI);
    // Below the limit the press is kept and not used up: the short flash begins with the climb to
    // 51 m, however long that takes.
    run(3);
    EXPECT_FALSE(up("MapNote"));
    height(51);
    step();
    EXPECT_TRUE(up("MapNote"));
    // After the flash the object is removed from the world, not just hidden, so the test looks for
    // it by name instead of using up().
    const float gone = until([&] { return world().find("MapNote") == nullptr; }, 1);
    EXPECT_NEAR(gone, 0.2f, 0.05f);
}

TEST_F(OpeningHintsTest, TheControlsBackgroundFollowsTheFreeFlightFlag) {
    start("controls", note("Background", "GUI_Controls_background", R"("tex": "controls")"));
    step();
    EXPECT_FALSE(up("Background"));
    // The flag is read while the level runs, so the background reacts to a change within a frame.
    ControlsInfo::freeflight = true;
    step();
    EXPECT_TRUE(up("Background"));
}

// --- the help overlay, the inert behaviours --------------------------------------------------------------

TEST_F(OpeningHintsTest, TheHelpOverlayComesUpOnTheFirstLaunchOnlyAndItsCloseControlHidesIt) {
    const std::string menu = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Help", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "help_button"}]},
        {"name": "Overlay", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "NOTE_help"}]}]})";
    // Does not use start(), because the menu is loaded twice in the same world and start() would
    // build a new one.
    content_.scene("Main_menu", scene(menu));
    make_world();
    load("Main_menu");
    step();
    EXPECT_TRUE(at<engine::Image>("Overlay").enabled()) << "first launch";
    ASSERT_TRUE(at<NOTE_help>("Overlay").call_method("Restore_NOTE"));
    step();
    EXPECT_FALSE(at<engine::Image>("Overlay").enabled());
    // The second visit to the menu. The overlay stays down by itself, but the help button below
    // can still bring it up.
    load("Main_menu");
    step();
    EXPECT_FALSE(at<engine::Image>("Overlay").enabled()) << "the second time";
    ASSERT_TRUE(at<help_button>("Help").call_method("Help_BTN"));
    step();
    EXPECT_TRUE(at<engine::Image>("Overlay").enabled());
}

TEST_F(OpeningHintsTest, TheInertBehavioursShowNothing) {
    // A leftover value, set before the load so that the check after it shows the creation
    // resetting it to 0.
    NOTE_variables::stav = 3;
    start("inert",
          note("Radar", "GUI_radar", R"("guiRadar": "radar", "show": true, "shown": true)") +
              R"(, {"name": "Vars", "components": [{"type": "NOTE_variables"}, {"type": "GUI_waypoint"},
                             {"type": "GUI_rotor_negative"}]})");
    EXPECT_EQ(NOTE_variables::stav, 0);
    // The content sets both fields to true, so false here means that creating the behaviour
    // overrode the loaded values.
    EXPECT_FALSE(at<GUI_radar>("Radar").show);
    EXPECT_FALSE(at<GUI_radar>("Radar").shown);
    run(10);
    EXPECT_FALSE(up("Radar"));
}

}  // namespace
