/*
 * Puts up and takes down the hints around the start of a flight by testing game state in each
 * frame, with sequences for the timed parts. The lesson's order runs through public statics:
 * guiPauseNotePaused keeps the calibration note from starting, and calibrateNoteCancel then lets
 * the rotor note up. The hover note waits on height, the hint toggle and auto-hover instead.
 * Statics outlive the objects of a level, so the behaviours clear theirs in on_create or
 * on_first_frame; without that a latch from one level would suppress a hint in the next. Some
 * hints draw through a screen texture, others switch an Image on their own object.
 */
#include "game/tutorial/opening_hints.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "game/aircraft/collective.h"
#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/views.h"
#include "game/frontend/launcher.h"
#include "game/frontend/pause.h"

namespace {

// Metres, from the flight data's downward ray.
float height_above_ground() { return KORVA::Dashboard_Gauges_Script::groundHit.distance; }

// The levels whose first hint holds the game.
constexpr std::array<std::string_view, 4> pause_note_levels{"Nevada1", "Nevada1_arcade", "LO_Nevada1",
                                                            "LO_Nevada1_arcade"};

// The seconds a wait of `seconds` counts in, as whole microseconds like the engine's clock.
std::int64_t to_us(float seconds) { return engine::Clock::to_us(seconds); }

// Wide screens get the large inset; exactly `wide` pixels is neither.
constexpr int wide = 2000;

// The retained-UI image on the behaviour's object, reported once when it has none.
engine::Image* own_image(const engine::Behaviour& owner, bool& warned) {
    // The caller owns the warned flag, so each behaviour reports its missing Image once although
    // it asks in every frame. Null goes back to the caller, which has to test it.
    engine::Image* image = owner.game_object().get_component<engine::Image>();
    if (!image && !warned) {
        warned = true;
        engine::log::warning(owner.game_object().describe(), ": no Image to show; nothing is shown");
    }
    return image;
}

}  // namespace

// --- GUI_pause_note -------------------------------------------------------------------------------------

void GUI_pause_note::on_create() {
    const std::string& level = engine::Scenes::active_name();
    bool holds = false;
    for (std::string_view name : pause_note_levels) holds = holds || level == name;
    if (!holds) {
        // Cleared here too, because a true left over from a holding level would make game_held()
        // keep the calibration note down.
        guiPauseNotePaused = false;
        return;
    }
    guiPauseNotePaused = true;
    texture_.show(*this, guiPauseNote);
    engine::Time::set_time_scale(0);
    start_sequence(Delay());
}

void GUI_pause_note::on_frame() {
    if (!Tutorial::tutorialOn) {
        texture_.hide(*this);
        return;
    }
    // The flag test limits the tap to the note's own freeze; without it any later tap would write
    // time scale 1 and lift a pause made by something else.
    if (guiPauseNotePaused && engine::Input::pointer_down()) release();
}

// Scaled time stands still under the note's own freeze, so while that lasts the 5 s run on the real
// clock; a pause of the player's (the pause owner) still holds them.
engine::Sequence GUI_pause_note::Delay() {
    // Counts down in whole microseconds: frames of 0.25 s each take 250000 from 5000000, so the
    // loop ends after 20 of them.
    std::int64_t left = to_us(5);
    while (left > 0) {
        // Yields before subtracting, so the frame that started the sequence does not count towards
        // the 5 s.
        co_await engine::next_frame();
        // Decided anew in each frame, since a tap can end the freeze midway. From then on the flag
        // is false and the rest of the 5 s counts in scaled time.
        const bool frozen_by_note =
            guiPauseNotePaused && engine::Time::time_scale() == 0 && !KORVA::Pause_script::pauseValue;
        left -= to_us(frozen_by_note ? engine::Time::unscaled_delta_time() : engine::Time::delta_time());
    }
    // A tap does not stop this sequence, so after one this is a second release that writes the
    // same values again.
    release();
    co_await engine::next_frame();
}

void GUI_pause_note::release() {
    engine::Time::set_time_scale(1);
    texture_.hide(*this);
    // Clearing the flag lets game_held() turn false, so the calibration note's 7 s start only
    // after the release.
    guiPauseNotePaused = false;
}

void GUI_pause_note::describe(engine::ClassInfo<GUI_pause_note>& c) {
    c.field("guiPauseNote", &GUI_pause_note::guiPauseNote)
        .method("Delay", &GUI_pause_note::Delay)
        .static_field("guiPauseNotePaused", &GUI_pause_note::guiPauseNotePaused);
}
ENGINE_REGISTER(GUI_pause_note);

// --- inert behaviours -----------------------------------------------------------------------------------

void GUI_radar::on_create() {
    texture_.hide(*this);
    show = false;
    shown = false;
}

// Beep and note come at 2 s and the note goes a frame and 5 s later. The show field stays true
// after the texture is hidden.
engine::Sequence GUI_radar::Delay() {
    co_await engine::wait_seconds(2);
    if (audioBeep) audioBeep->play();
    texture_.show(*this, guiRadar);
    show = true;
    co_await engine::next_frame();
    co_await engine::wait_seconds(5);
    texture_.hide(*this);
    co_await engine::next_frame();
}

void GUI_radar::describe(engine::ClassInfo<GUI_radar>& c) {
    c.field("guiRadar", &GUI_radar::guiRadar)
        .field("audioBeep", &GUI_radar::audioBeep)
        .field("show", &GUI_radar::show)
        .field("shown", &GUI_radar::shown)
        .method("Delay", &GUI_radar::Delay);
}
ENGINE_REGISTER(GUI_radar);

void GUI_rotor_negative::describe(engine::ClassInfo<GUI_rotor_negative>& c) {
    c.field("downArrow", &GUI_rotor_negative::downArrow).field("audioClick", &GUI_rotor_negative::audioClick);
}
ENGINE_REGISTER(GUI_rotor_negative);

void GUI_waypoint::describe(engine::ClassInfo<GUI_waypoint>& c) {
    c.field("show", &GUI_waypoint::show)
        .field("timeToShow", &GUI_waypoint::timeToShow, {.unit = "s"})
        .field("timeToHide", &GUI_waypoint::timeToHide, {.unit = "s"})
        .field("waypointShowed", &GUI_waypoint::waypointShowed);
}
ENGINE_REGISTER(GUI_waypoint);

void NOTE_variables::on_create() { stav = 0; }

void NOTE_variables::describe(engine::ClassInfo<NOTE_variables>& c) {
    c.static_field("stav", &NOTE_variables::stav);
}
ENGINE_REGISTER(NOTE_variables);

namespace KORVA {

namespace {

// Either holder is enough: the level-start note or the player's pause.
bool game_held() { return GUI_pause_note::guiPauseNotePaused || Pause_script::pauseValue; }

}  // namespace

// --- GUI_calibrate_note ---------------------------------------------------------------------------------

void GUI_calibrate_note::on_create() {
    // GUI_rotor_note reads this as its go-ahead, so a true from an earlier level would bring the
    // rotor note up during calibration.
    calibrateNoteCancel = false;
    if (game_held()) return;
    texture_.show(*this, calibrateNote);
    start_sequence(Delay());
}

// A new 7 s sequence every unpaused frame; the first one to end ends the note.
void GUI_calibrate_note::on_frame() {
    // With the hints off only the texture goes; sequences already started still run out and set
    // calibrateNoteCancel. While the game is held neither branch runs, and the texture stays as it
    // was.
    if (!Tutorial::tutorialOn) {
        texture_.hide(*this);
    } else if (!game_held()) {
        texture_.show(*this, calibrateNote);
        start_sequence(Delay());
    }
    // Has to come last: after the 7 s the branch above still shows the texture in each unheld
    // frame, and this hide overrides it within the same frame.
    if (calibrateNoteCancel) texture_.hide(*this);
}

engine::Sequence GUI_calibrate_note::Delay() {
    // At 60 frames a second some 420 of these wait at once. The later ones repeat the same two
    // writes, which changes nothing.
    co_await engine::wait_seconds(7);
    texture_.hide(*this);
    calibrateNoteCancel = true;
    co_await engine::next_frame();
}

void GUI_calibrate_note::describe(engine::ClassInfo<GUI_calibrate_note>& c) {
    c.field("calibrateNote", &GUI_calibrate_note::calibrateNote)
        .method("Delay", &GUI_calibrate_note::Delay)
        .static_field("calibrateNoteCancel", &GUI_calibrate_note::calibrateNoteCancel);
}
ENGINE_REGISTER(GUI_calibrate_note);

// --- GUI_rotor_note -------------------------------------------------------------------------------------

void GUI_rotor_note::on_create() {
    guiRotor_note_cancel = false;
    guiRotor_clicked = false;
    texture_.hide(*this);
}

void GUI_rotor_note::on_frame() {
    // Returns before the latch is touched, so a note held back here can still have its one showing
    // later.
    if (!Tutorial::tutorialOn || !GUI_calibrate_note::calibrateNoteCancel) {
        texture_.hide(*this);
        return;
    }
    // A pause before the first showing only delays the note. A pause after it hides the note for
    // good, because guiRotor_clicked is already set and nothing below shows it again.
    if (Pause_script::pauseValue) {
        texture_.hide(*this);
    } else if (!guiRotor_clicked) {
        texture_.show(*this, guiRotor_note);
        guiRotor_clicked = true;
    }
    // The lever's exact middle setting, not a threshold.
    if (helicopter_script::rotor_Velocity == 0.4f) {
        // Speeds of 0.39 or 0.41 do not get here. The f suffix matters, as the double 0.4 is not
        // equal to the float nearest to 0.4. Setting the latch as well covers a lever that reaches
        // the middle during a pause, before the note was ever up: it then stays down afterwards.
        guiRotor_clicked = true;
        guiRotor_note_cancel = true;
        texture_.hide(*this);
    } else if (height_above_ground() > 1) {
        // Runs after the show above, so a note that first becomes due above 1 m is shown and
        // hidden in the same frame and has used up its one showing.
        texture_.hide(*this);
    }
}

engine::Sequence GUI_rotor_note::Delay() {
    co_await engine::wait_seconds(0);
    texture_.show(*this, guiRotor_note);
    co_await engine::next_frame();
}

void GUI_rotor_note::describe(engine::ClassInfo<GUI_rotor_note>& c) {
    c.field("guiRotor_note", &GUI_rotor_note::guiRotor_note)
        .method("Delay", &GUI_rotor_note::Delay)
        .static_field("guiRotor_clicked", &GUI_rotor_note::guiRotor_clicked)
        .static_field("guiRotor_note_cancel", &GUI_rotor_note::guiRotor_note_cancel);
}
ENGINE_REGISTER(GUI_rotor_note);

// --- Hover_note -----------------------------------------------------------------------------------------

void Hover_note::on_create() {
    texture_.hide(*this);
    hoverNote = false;
    Hover::hoverIsOn = false;
    // Re-arms the rotor note: if this object is created after that note was up, it can show once
    // more.
    GUI_rotor_note::guiRotor_clicked = false;
}

void Hover_note::on_frame() {
    // The latch is set with the showing and not cleared on hiding. Climbing to 1.2 m shows the
    // note, sinking to 0.9 m hides it, and a second climb leaves it hidden.
    if (height_above_ground() > 1 && Tutorial::tutorialOn && !Hover::hoverIsOn) {
        if (!hoverNote) {
            hoverNote = true;
            texture_.show(*this, tex);
        }
    } else {
        texture_.hide(*this);
    }
}

void Hover_note::describe(engine::ClassInfo<Hover_note>& c) {
    c.field("tex", &Hover_note::tex).static_field("hoverNote", &Hover_note::hoverNote);
}
ENGINE_REGISTER(Hover_note);

// --- start_note -----------------------------------------------------------------------------------------

engine::Image* start_note::image() { return own_image(*this, warned_); }

void start_note::on_first_frame() {
    // Only z changes; x and y are written back as they were.
    engine::Vector3 at = transform().position();
    at.z = 11;
    transform().set_position(at);
    if (engine::Image* picture = image()) picture->sprite = gui;
}

// Nothing is latched here, so the note returns whenever the engine is off again and the other two
// conditions hold.
void start_note::on_frame() {
    if (engine::Image* picture = image())
        picture->set_enabled(engine_button::engineOff && !helicopter_script::crashedHelicopter &&
                             !Flir_script::inFlir);
}

void start_note::describe(engine::ClassInfo<start_note>& c) { c.field("gui", &start_note::gui); }
ENGINE_REGISTER(start_note);

// --- GUI_turnoff_engine ---------------------------------------------------------------------------------

void GUI_turnoff_engine::on_create() {
    // Drops a pad contact left from an earlier level, which could otherwise start the note before
    // the aircraft has reached the pad.
    Refuel_Script::inRefuelCollider = false;
    texture_.hide(*this);
    showGui = false;
    landed = false;
}

void GUI_turnoff_engine::on_frame() {
    // Leaving the pad hides the texture but does not clear landed, so a second landing brings no
    // second note.
    if (!Refuel_Script::inRefuelCollider) {
        texture_.hide(*this);
        return;
    }
    // The latch is set in the frame that starts the sequence; without it each frame on the pad
    // would start another beep.
    if (height_above_ground() < 1 && !helicopter_script::crashedHelicopter && !landed) {
        landed = true;
        start_sequence(Delay());
    }
}

engine::Sequence GUI_turnoff_engine::Delay() {
    co_await engine::wait_seconds(1);
    beep();
    texture_.show(*this, guiTurnOff);
    // Follows the sequence, not the texture: if the aircraft leaves the pad, on_frame hides the
    // texture while showGui stays true until the sequence ends.
    showGui = true;
    co_await engine::next_frame();
    if (Refuel_Script::refuelReady) {
        texture_.hide(*this);
        showGui = false;
        co_return;
    }
    co_await engine::wait_seconds(5);
    texture_.hide(*this);
    showGui = false;
    co_await engine::next_frame();
}

// Same timing as Delay, but it leaves showGui alone and does not look at refuelReady.
engine::Sequence GUI_turnoff_engine::TrainDelay() {
    co_await engine::wait_seconds(1);
    beep();
    texture_.show(*this, guiTurnOff);
    co_await engine::next_frame();
    co_await engine::wait_seconds(5);
    texture_.hide(*this);
    co_await engine::next_frame();
}

void GUI_turnoff_engine::beep() {
    if (beepSound) {
        beepSound->play();
    } else if (!beep_warned_) {
        beep_warned_ = true;
        engine::log::warning(game_object().describe(), ": no beepSound; the engine-off note comes up silent");
    }
}

void GUI_turnoff_engine::describe(engine::ClassInfo<GUI_turnoff_engine>& c) {
    c.field("guiTurnOff", &GUI_turnoff_engine::guiTurnOff)
        .field("beepSound", &GUI_turnoff_engine::beepSound)
        .method("Delay", &GUI_turnoff_engine::Delay)
        .method("TrainDelay", &GUI_turnoff_engine::TrainDelay)
        .static_field("landed", &GUI_turnoff_engine::landed)
        .static_field("showGui", &GUI_turnoff_engine::showGui);
}
ENGINE_REGISTER(GUI_turnoff_engine);

// --- GUI_map_note ---------------------------------------------------------------------------------------

void GUI_map_note::on_first_frame() {
    // The x offset is minus half the width in both sizes. At exactly 2000 pixels the object keeps
    // the inset it came with.
    if (engine::ScreenTexture* note = texture_.get(*this)) {
        const int width = engine::Screen::width();
        if (width > wide)
            note->pixel_inset = {-512, 280, 1024, 512};
        else if (width < wide)
            note->pixel_inset = {-256, 140, 512, 256};
    }
    texture_.hide(*this);
    // Forgets a press of the map button made before this object's first frame.
    showGUI = false;
}

// A press of the map button while low counts at the next climb: the note flashes for 0.2 s and goes.
void GUI_map_note::on_frame() {
    if (height_above_ground() > 50) {
        texture_.show(*this, GUI_tex);
        // Starts a further sequence in each frame above 50 m, about 12 within the 0.2 s at 60
        // frames a second; the first to end removes the object. Sinking below 50 m meanwhile hides
        // the note but does not call off the removal.
        if (showGUI) start_sequence(DestroyGUI());
    } else {
        texture_.hide(*this);
    }
}

engine::Sequence GUI_map_note::DestroyGUI() {
    co_await engine::wait_seconds(0.2f);
    // Removes the whole object, with any other component on it, not just the texture.
    engine::destroy(game_object());
}

void GUI_map_note::describe(engine::ClassInfo<GUI_map_note>& c) {
    c.field("GUI_tex", &GUI_map_note::GUI_tex)
        .method("DestroyGUI", &GUI_map_note::DestroyGUI)
        .static_field("showGUI", &GUI_map_note::showGUI);
}
ENGINE_REGISTER(GUI_map_note);

// --- GUI_Controls_background ----------------------------------------------------------------------------

void GUI_Controls_background::on_first_frame() {
    if (engine::ScreenTexture* background = texture_.get(*this)) {
        // Unlike the map note, a screen of exactly 2000 pixels takes the small inset here.
        background->pixel_inset = engine::Screen::width() > wide ? engine::Rect{-512, -512, 1024, 1024}
                                                                 : engine::Rect{-256, -256, 512, 512};
        background->texture = tex;
    }
    texture_.hide(*this);
}

void GUI_Controls_background::on_frame() {
    if (engine::ScreenTexture* background = texture_.get(*this))
        background->set_enabled(ControlsInfo::freeflight);
}

void GUI_Controls_background::describe(engine::ClassInfo<GUI_Controls_background>& c) {
    c.field("tex", &GUI_Controls_background::tex);
}
ENGINE_REGISTER(GUI_Controls_background);

// --- NOTE_help ------------------------------------------------------------------------------------------

void NOTE_help::Restore_NOTE() { help_button::show_help = false; }

// Restore_NOTE only clears the flag; the overlay goes when this next runs.
void NOTE_help::on_frame() {
    if (engine::Image* overlay = own_image(*this, warned_)) overlay->set_enabled(help_button::show_help);
}

void NOTE_help::describe(engine::ClassInfo<NOTE_help>& c) {
    c.method("Restore_NOTE", &NOTE_help::Restore_NOTE);
}
ENGINE_REGISTER(NOTE_help);

}  // namespace KORVA
