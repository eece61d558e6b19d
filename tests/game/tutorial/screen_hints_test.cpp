// The hint toggle and the first screen-texture chain: the shown and done times of all eight notes, a
// chain that waits for auto-hover, a short engagement, a pause that holds a note, the toggle (also while
// paused) and a note that the toggle hides and does not bring back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/aircraft/controls.h"
#include "game/tutorial/screen_hints.h"
#include "support/world_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using namespace KORVA;

// One note of the chain. The scene is written from these rows and the first test checks the notes
// against them, so a new row adds both an object and its checks.
struct ChainRow {
    const char* object;
    const char* type;
    // The note types don't agree on the name of their picture field ("views_note", "tex"), so each
    // row carries the name to write into the scene.
    const char* picture_field;
    // Points at the note class's own static flag, so a test can set it before the load as well as
    // read it later, even through a const row.
    bool* done;
    // Nominal times. The gap to the row above is the note's delay and done_at less shown_at is its
    // hold: Accel comes 1.5 s after Views is done at 5.5 and stays from 7 to 12, 5 s.
    float shown_at;  // s after auto-hover is first engaged
    float done_at;
};

const std::vector<ChainRow>& chain() {
    static const std::vector<ChainRow> rows{
        {"Views", "Views_NOTE", "views_note", &Views_NOTE::views_note_gone, 1.5f, 5.5f},
        {"Accel", "accelerometer_note", "accel_note", &accelerometer_note::accel_note_gone, 7, 12},
        {"Tilt", "NOTE_Tilt", "tilt_note", &NOTE_Tilt::tilt_note_gone, 14, 21},
        {"Side", "tilt_note_side", "tex", &tilt_note_side::tilt_side_note_gone, 24, 31},
        {"Pedals", "Pedals_NOTE", "pedals_note", &Pedals_NOTE::pedals_note_gone, 33, 40},
        {"Waypoint", "Waypoint_NOTE", "waypoint_note", &Waypoint_NOTE::waypoint_note_gone, 43, 50},
        {"Map", "Map_note", "tex", &Map_note::map_note_gone, 53, 60},
        {"Cockpit", "NOTE_cockpit", "cockpit_note", &NOTE_cockpit::cockpit_note_gone, 63, 70},
    };
    return rows;
}

// The toggle covers 142..242 by 947..997 on the 1920 x 1080 screen; the notes lie elsewhere.
std::string chain_scene() {
    // The toggle's centre is 0.1 x 1920 = 192 and 0.9 x 1080 = 972, and the inset reaches 50 and
    // 25 pixels to each side of it. The object is written first, so the toggle stands before the
    // notes, as the level test demands of the shipped scenes.
    std::string objects = R"({"name": "Toggle", "position": [0.1, 0.9, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-50, -25, 100, 50]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Tutorial", "tutorialOntex": "hints_on", "tutorialOfftex": "hints_off"}]})";
    // All eight notes share one place, 760..1160 by 440..640. That does no harm, because the tests
    // look at whether each texture is enabled and not at what is drawn. The picture is named after
    // the object ("pic_Views"), which lets a test tell whose picture is up.
    for (const ChainRow& row : chain())
        objects += R"(, {"name": ")" + std::string(row.object) +
                   R"(", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "pixel_inset": [-200, -100, 400, 200]},
            {"type": ")" +
                   row.type + R"(", ")" + row.picture_field + R"(": "pic_)" + row.object + R"("}]})";
    return R"({"objects": [)" + objects + "]}";
}

constexpr Vector2 on_toggle{192, 972};
// Seconds per step, so 25 steps make one second; the loops below count their frames as seconds x
// 25.
constexpr float frame = 0.04f;

class ScreenHintsTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // the placeholder pictures and sound

    // The scene has to be registered before the load. The done flags are static and outlive a
    // world, so they are set before the load too: only then does finding them false afterwards
    // prove that the notes clear them.
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("chain", chain_scene());
        make_world();
        // An earlier level left the whole chain done.
        for (const ChainRow& row : chain()) *row.done = true;
        load("chain");
        step();
    }
    engine::ScreenTexture& image(const std::string& note) { return at<engine::ScreenTexture>(note); }
    bool up(const std::string& note) { return image(note).enabled(); }
    // Takes two frames, one for the press and one for the release, so the code after it runs 0.08
    // s later.
    void tap(Vector2 where) {
        world().input().inject_touch(0, TouchPhase::began, where);
        step();
        world().input().inject_touch(0, TouchPhase::ended, where);
        step();
    }
    // Rounds to the nearest whole frame, halves upwards: 3.5 s is 87.5 frames and runs 88, which
    // is 3.52 s.
    void run(float seconds) { step(static_cast<int>(seconds / frame + 0.5f)); }
};

TEST_F(ScreenHintsTest, TheChainShowsEachNoteOnceOnItsTimesFromTheFirstHover) {
    // Twice the 1.5 s delay of the first note, so a delay counted from the level start would
    // already have shown it.
    run(3);  // nothing before auto-hover
    for (const ChainRow& row : chain()) {
        EXPECT_FALSE(up(row.object)) << row.object;
        EXPECT_FALSE(*row.done) << row.object << ": cleared when created";
    }
    Hover::hoverIsOn = true;
    // -1 stands for "never happened" and fails the lower bounds below, so a note that stays away
    // can't pass.
    std::vector<float> shown(chain().size(), -1), done(chain().size(), -1);
    std::vector<int> showings(chain().size(), 0);
    std::vector<bool> was_up(chain().size(), false);
    // 75 s, which leaves room after the last note: it is due to be done at 70 s and may be up to
    // 1.6 s late.
    for (int f = 1; f <= 75 * 25; ++f) {
        step();
        for (std::size_t i = 0; i < chain().size(); ++i) {
            const ChainRow& row = chain()[i];
            const bool now = up(row.object);
            // Counts only the change from hidden to shown, so a note that stays up for many frames
            // is one showing and a flicker would be a second.
            if (now && !was_up[i]) {
                ++showings[i];
                if (shown[i] < 0) shown[i] = f * frame;
                EXPECT_EQ(image(row.object).texture.name(), "pic_" + std::string(row.object));
            }
            was_up[i] = now;
            if (*row.done && done[i] < 0) done[i] = f * frame;
        }
    }
    for (std::size_t i = 0; i < chain().size(); ++i) {
        // The allowance grows along the chain: Views may come up from 1.5 to 1.7 s, Cockpit, the
        // eighth, from 63 to 64.6 s.
        const ChainRow& row = chain()[i];
        // Each note adds a few frames to the times of those after it.
        const float slack = 0.2f * static_cast<float>(i + 1);
        EXPECT_GE(shown[i], row.shown_at) << row.object;
        EXPECT_LE(shown[i], row.shown_at + slack) << row.object;
        EXPECT_GE(done[i], row.done_at) << row.object;
        EXPECT_LE(done[i], row.done_at + slack) << row.object;
        EXPECT_EQ(showings[i], 1) << row.object;
        EXPECT_FALSE(up(row.object)) << row.object;
    }
}

TEST_F(ScreenHintsTest, AShortHoverStillShowsTheViewsNoteWhichWaitsForTheNextHover) {
    Hover::hoverIsOn = true;
    run(0.5f);
    Hover::hoverIsOn = false;
    // 43 frames or 1.72 s since the first hover, past the 1.5 s delay, though auto-hover was on
    // for only the first 0.52 s.
    run(1.2f);
    EXPECT_TRUE(up("Views"));
    // Five times the 4 s hold: the hold doesn't run by itself after the note comes up, it needs
    // auto-hover on.
    run(20);
    EXPECT_TRUE(up("Views")) << "no turn-off has started";
    EXPECT_FALSE(Views_NOTE::views_note_gone);
    Hover::hoverIsOn = true;
    // The 4 s hold counts from the second hover, so the note is still up at 3.8 s and gone by 4.2
    // s.
    run(3.8f);
    EXPECT_TRUE(up("Views"));
    run(0.4f);
    EXPECT_FALSE(up("Views"));
    EXPECT_TRUE(Views_NOTE::views_note_gone);
}

TEST_F(ScreenHintsTest, APauseHoldsTheNoteOnTheScreenAndTheRestOfItsHoldRunsAfter) {
    Hover::hoverIsOn = true;
    run(3);
    ASSERT_TRUE(up("Views"));
    // Frames go on while game time stands still. Views has used about 1.5 s of its 4 s hold here;
    // after the pause it is up at 5 s of game time and gone at 6 s, on either side of its 5.5 s.
    world().clock().set_time_scale(0);
    run(30);
    EXPECT_TRUE(up("Views"));
    EXPECT_FALSE(Views_NOTE::views_note_gone);
    world().clock().set_time_scale(1);
    run(2);
    EXPECT_TRUE(up("Views"));
    run(1);
    EXPECT_FALSE(up("Views"));
    EXPECT_TRUE(Views_NOTE::views_note_gone);
}

TEST_F(ScreenHintsTest, TheToggleFlipsTheHintsWithItsClickAlsoWhilePaused) {
    auto& toggle = at<engine::ScreenTexture>("Toggle");
    EXPECT_TRUE(Tutorial::tutorialOn);
    EXPECT_EQ(toggle.texture.name(), "hints_on");
    world().clock().set_time_scale(0);
    tap(on_toggle);
    EXPECT_FALSE(Tutorial::tutorialOn);
    EXPECT_EQ(toggle.texture.name(), "hints_off");
    // The source has play_on_start off, so only the tap can have started the click, and it plays
    // with the time scale at 0.
    EXPECT_TRUE(at<engine::AudioSource>("Toggle").is_playing());
    tap({600, 600});  // a press elsewhere does nothing
    EXPECT_FALSE(Tutorial::tutorialOn);
    tap(on_toggle);
    EXPECT_TRUE(Tutorial::tutorialOn);
    EXPECT_EQ(toggle.texture.name(), "hints_on");
}

// Once the delay sequences started before the picture came up have ended (D after it), nothing can
// show it again.
TEST_F(ScreenHintsTest, HintsTurnedOffHideTheNoteForGoodAndTheChainGoesOnTime) {
    Hover::hoverIsOn = true;
    // Views comes up at about 1.5 s and the last delays started before that end some 1.5 s later,
    // near 3 s. The tap has to fall after this and before the note's own end at 5.5 s.
    run(3.5f);
    ASSERT_TRUE(up("Views"));
    // Written out instead of calling tap(), because the check belongs between the press and the
    // release.
    world().input().inject_touch(0, TouchPhase::began, on_toggle);
    step();
    EXPECT_FALSE(up("Views")) << "hidden in the frame of the tap";
    world().input().inject_touch(0, TouchPhase::ended, on_toggle);
    step();
    tap(on_toggle);
    ASSERT_TRUE(Tutorial::tutorialOn);
    std::vector<float> accel_shown;
    float views_gone = -1;
    for (int f = 1; f <= 10 * 25; ++f) {
        step();
        EXPECT_FALSE(up("Views")) << f;
        // The flag still rises at its usual time although the picture is hidden, and this is what
        // lets Accel follow on time.
        if (Views_NOTE::views_note_gone && views_gone < 0) views_gone = f * frame;
        // Keeps the first time only, so the list is empty or holds one entry; the ASSERT below has
        // to pass before that entry is read.
        if (up("Accel") && accel_shown.empty()) accel_shown.push_back(f * frame);
    }
    // 3.64 s had passed when the hints came back on.
    EXPECT_NEAR(views_gone, 5.5f + 0.1f - 3.64f, 0.1f);
    ASSERT_EQ(accel_shown.size(), 1u);
    // 7 + 0.2 - 3.64 = 3.56 s, give or take 0.2 s.
    EXPECT_NEAR(accel_shown[0], 7.0f + 0.2f - 3.64f, 0.2f);
}

TEST_F(ScreenHintsTest, WithTheHintsOffNothingStarts) {
    tap(on_toggle);
    ASSERT_FALSE(Tutorial::tutorialOn);
    Hover::hoverIsOn = true;
    // Long enough for Views to have come and gone (1.5 to 5.5 s). Unlike in the test above, the
    // hints are off before the first hover, so no hold is under way that could still set the done
    // flag.
    run(10);
    EXPECT_FALSE(up("Views"));
    EXPECT_FALSE(Views_NOTE::views_note_on);
    EXPECT_FALSE(Views_NOTE::views_note_gone);
}

}  // namespace
