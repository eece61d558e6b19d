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

// The fading lesson, in its order: the note's done flag and its object, which the note removes.
struct FadingStep {
    std::string done;
    std::string object;
};

// Whether the object is still there: its position reads empty once it has gone.
std::string present(const std::string& object) { return object + ".position.x"; }

TEST(TutorialPath, TheFadingLessonLeadsThroughToTheSensorView) {
    const std::vector<FadingStep> lesson = {
        {"NOTE_hover.hover_gone", "Fading_hover_note"},
        {"NOTE_pedals.pedals_gone", "Fading_pedals_note"},
        {"NOTE_control.controls_gone", "Fading_control_note"},
        {"NOTE_views.views_gone", "Fading_views_note"},
        {"NOTE_pan.pan_gone", "Fading_pan_note"},
        {"NOTE_refuel.refuel_gone", "Fading_refuel_note"},
        {"GUI_FLIR_tutorial.flir_gone", "Fading_sensor_note"},
    };
    std::string fields =
        "Hover.hoverIsOn,Flir_script.inFlir,GUI_FLIR_tutorial.pause_camera_switch,"
        "Fading_lever_note.position,Dashboard_Gauges_Script.rychlostInt";
    for (const FadingStep& s : lesson) fields += "," + s.done + "," + s.object + ".position";
    const test::Csv t = test::fly_flight("Level_11_chinook_tutorial", "chinook", "tutorial_fading.json", 1750,
                                         fields, 1280, 720);

    // Each done flag rises after the one before it, and each panel goes after its flag (its fade-out
    // runs 2 s and more), never before.
    std::size_t previous = 0;
    for (const FadingStep& s : lesson) {
        SCOPED_TRACE(s.done);
        const std::size_t done = test::first_row(t, s.done, "1");
        ASSERT_LT(done, t.rows.size());
        EXPECT_GT(done, previous);
        EXPECT_NE(t.cell(done, present(s.object)), "");
        const std::size_t gone = test::first_row(t, present(s.object), "", done);
        ASSERT_LT(gone, t.rows.size()) << "the panel removes itself";
        EXPECT_GE(at(t, gone) - at(t, done), 2 - kFrame);
        EXPECT_LT(at(t, gone) - at(t, done), 21);
        previous = done;
    }
    // What ends each stage: auto-hover, the speed, the sensor view.
    const std::size_t hover = test::first_row(t, "NOTE_hover.hover_gone", "1");
    EXPECT_EQ(t.cell(hover, "Hover.hoverIsOn"), "1");
    const std::size_t fast = test::first_row(t, "NOTE_control.controls_gone", "1");
    EXPECT_GT(t.number(fast, "Dashboard_Gauges_Script.rychlostInt"), 50);
    const std::size_t views = test::first_row(t, "NOTE_views.views_gone", "1");
    EXPECT_EQ(t.cell(views, "Flir_script.inFlir"), "1");
    // The sensor-view panel holds the outside view while it is up, and lets go when it goes.
    const std::size_t sensor = test::first_row(t, "NOTE_refuel.refuel_gone", "1");
    const std::size_t removed = test::first_row(t, present("Fading_sensor_note"), "", sensor);
    EXPECT_EQ(test::visits(t, "GUI_FLIR_tutorial.pause_camera_switch", sensor, removed),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(t.cell(removed, "GUI_FLIR_tutorial.pause_camera_switch"), "0");
    // The collective panel of the calibrate press went before all of it.
    EXPECT_LT(test::first_row(t, present("Fading_lever_note"), ""), hover);
}

TEST(TutorialPath, TheTiltRotorsTutorialHandsTheCollectivePanelOnToTheFlightModes) {
    const test::Csv t = test::fly_flight(
        "Level_11_v22_tutorial", "v22", "tutorial_tiltrotor.json", 1500,
        "helicopter_script.rotor_Velocity,NOTE_paka_v22.paka_gone,Tiltrotor_lever_note.position,"
        "Tiltrotor_modes_note.position,Fading_lever_note.position",
        1280, 720);
    EXPECT_EQ(test::visits(t, present("Fading_lever_note")), (std::vector<std::string>{""}))
        << "the tilt-rotor's own collective note takes the other's place";

    std::size_t spun_up = 0;
    while (spun_up < t.rows.size() && t.number(spun_up, "helicopter_script.rotor_Velocity") <= 0.5) ++spun_up;
    ASSERT_LT(spun_up, t.rows.size());
    const std::size_t lever_gone = test::first_row(t, present("Tiltrotor_lever_note"), "");
    EXPECT_NEAR(at(t, lever_gone) - at(t, spun_up), 6.667, 3 * kFrame);
    EXPECT_EQ(t.cell(lever_gone, "NOTE_paka_v22.paka_gone"), "1");
    EXPECT_NE(t.cell(lever_gone, present("Tiltrotor_modes_note")), "") << "the flight-modes panel comes now";
    const std::size_t modes_gone = test::first_row(t, present("Tiltrotor_modes_note"), "", lever_gone);
    EXPECT_NEAR(at(t, modes_gone) - at(t, lever_gone), 40, 3 * kFrame);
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
