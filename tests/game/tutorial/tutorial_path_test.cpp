// The tutorial hints as a new pilot meets them, run through `heli run` on the shipped levels and menus
// and checked on the trace: the order of the notes, each shown once and for its time, the help overlay
// on the first launch only, and the level-start note that holds the older lesson.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr double kFrame = 0.04;  // s per headless frame

// The time of the row.
double at(const test::Csv& t, std::size_t row) { return t.number(row, "time"); }

struct Note {
    std::string object;  // carries the picture
    std::string done;    // the note's done flag
    double hold;         // s the picture stays up
};

// The first chain, in its order.
const std::vector<Note> first_chain = {
    {"Views_note", "Views_NOTE.views_note_gone", 4},
    {"Accelerometer_note", "accelerometer_note.accel_note_gone", 5},
    {"Tilt_note", "NOTE_Tilt.tilt_note_gone", 7},
    {"Tilt_side_note", "tilt_note_side.tilt_side_note_gone", 7},
    {"Pedals_note", "Pedals_NOTE.pedals_note_gone", 7},
    {"Waypoint_note", "Waypoint_NOTE.waypoint_note_gone", 7},
    {"Map_chain_note", "Map_note.map_note_gone", 7},
    {"Cockpit_note", "NOTE_cockpit.cockpit_note_gone", 7},
};

std::string fields(const std::vector<Note>& notes, const std::string& more) {
    std::string out = more;
    for (const Note& n : notes) out += "," + n.object + ".screen_texture," + n.done;
    return out;
}

TEST(TutorialPath, ANewPilotsFirstFlightFromTheMenuShowsEachHintOnceAndInOrder) {
    heli::RunOptions o;
    o.scene = "Boot";
    o.frames = 2500;
    o.screen_width = 1280;
    o.screen_height = 720;
    o.input = HELI_FLIGHTS_DIR "/tutorial_first_flight.json";
    o.trace_fields =
        fields(first_chain,
               "scene,help_button.show_help,Tutorial.tutorialOn,Hover.hoverIsOn,"
               "Calibrate_note.screen_texture,Rotor_note.screen_texture,Hover_note.screen_texture,"
               "player_Helicopter.position");
    const test::Csv t = test::stored_run(o).trace;

    // The help closed, the tutorial button flies the first aircraft's tutorial.
    EXPECT_EQ(test::visits(t, "scene"),
              (std::vector<std::string>{"Main_menu", "temp_scene", "Level_11_uh60_tutorial"}));
    const std::size_t level = test::first_row(t, "scene", "Level_11_uh60_tutorial");
    EXPECT_EQ(t.cell(level, "Tutorial.tutorialOn"), "1");

    // The opening: calibration for 7 s from the start, then the lever until lift-off, then hover
    // until auto-hover is engaged.
    EXPECT_EQ(t.cell(level, "Calibrate_note.screen_texture"), "1");
    const std::size_t calibrated = test::first_row(t, "Calibrate_note.screen_texture", "0", level);
    EXPECT_NEAR(at(t, calibrated) - at(t, level), 7, 2 * kFrame);
    const std::size_t lever = test::first_row(t, "Rotor_note.screen_texture", "1", level);
    EXPECT_LE(lever - calibrated, 1u) << "the lever note follows the calibration note";
    const std::size_t airborne = test::first_row(t, "Rotor_note.screen_texture", "0", lever);
    EXPECT_GT(t.number(airborne, "player_Helicopter.position.y"),
              t.number(level, "player_Helicopter.position.y"))
        << "the lever note goes at lift-off";
    EXPECT_EQ(t.cell(airborne, "Hover_note.screen_texture"), "1") << "the hover note takes its place";
    const std::size_t hover = test::first_row(t, "Hover.hoverIsOn", "1", airborne);
    EXPECT_EQ(t.cell(hover, "Hover_note.screen_texture"), "0") << "auto-hover engaged ends the hover note";

    // Then each note of the chain, shown once after the one before it is done, for its hold time.
    std::size_t previous_done = hover;
    for (const Note& n : first_chain) {
        SCOPED_TRACE(n.object);
        const std::size_t shown = test::first_row(t, n.object + ".screen_texture", "1", level);
        ASSERT_LT(shown, t.rows.size());
        EXPECT_GT(shown, previous_done) << "shown only after the note before it is done";
        EXPECT_LT(at(t, shown) - at(t, previous_done), 3.5) << "and within its delay of that";
        const std::size_t hidden = test::first_row(t, n.object + ".screen_texture", "0", shown);
        EXPECT_NEAR(at(t, hidden) - at(t, shown), n.hold, 3 * kFrame);
        const std::size_t done = test::first_row(t, n.done, "1", level);
        EXPECT_LE(done - hidden, 1u) << "done a frame after it went";
        EXPECT_EQ(test::visits(t, n.object + ".screen_texture", level),
                  (std::vector<std::string>{"0", "1", "0"}))
            << "shown once";
        previous_done = done;
    }
}

TEST(TutorialPath, TheHelpOverlayComesOnTheFirstLaunchAndNotOnTheSecond) {
    heli::RunOptions o;
    o.scene = "Boot";
    o.frames = 20;
    o.trace_fields = "scene,help_button.show_help";
    const test::StoredRun first = test::stored_run(o);
    const std::size_t menu = test::first_row(first.trace, "scene", "Main_menu");
    EXPECT_EQ(first.trace.cell(menu, "help_button.show_help"), "1");
    EXPECT_EQ(first.stored["int"]["first_launch_v2"], 1);

    const test::StoredRun second = test::stored_run(o, first.stored.dump());
    EXPECT_EQ(test::visits(second.trace, "help_button.show_help",
                           test::first_row(second.trace, "scene", "Main_menu")),
              (std::vector<std::string>{"0"}));
}

TEST(TutorialPath, TheOlderLessonStandsStillBehindItsStartNoteUntilATap) {
    heli::RunOptions o;
    o.scene = "Nevada1";
    o.frames = 150;
    o.screen_width = 1280;
    o.screen_height = 720;
    o.input = HELI_FLIGHTS_DIR "/nevada_start_tap.json";
    o.trace_fields =
        "GUI_pause_note.guiPauseNotePaused,Pause_note.screen_texture,Calibrate_note.screen_texture,"
        "player_Helicopter.position";
    const test::Csv t = test::stored_run(o).trace;

    const std::size_t released = test::first_row(t, "GUI_pause_note.guiPauseNotePaused", "0");
    ASSERT_LT(released, t.rows.size());
    EXPECT_GT(at(t, released), 3.5) << "held past the note's own 5 s of game time, which stand still";
    EXPECT_EQ(test::visits(t, "Pause_note.screen_texture", 0, released), (std::vector<std::string>{"1"}));
    EXPECT_EQ(test::visits(t, "player_Helicopter.position.y", 0, released).size(), 1u) << "nothing moves";
    EXPECT_EQ(t.cell(released, "Pause_note.screen_texture"), "0");
    EXPECT_EQ(t.cell(released, "Calibrate_note.screen_texture"), "1") << "the lesson starts with the tap";
    EXPECT_GT(test::visits(t, "player_Helicopter.position.y", released).size(), 1u) << "and the game runs";
}

}  // namespace
