// The hints outside the chains: the opening of the screen-texture lesson (calibration for the first
// 7 s, the collective lever until lift-off, hover while above 1 m without auto-hover; gated by the hint
// toggle), the level-start pause note of the "Nevada1" levels (also gated), the engine-start note, the
// engine-off note with its beep on the refuel pad, the map note above 50 m, the controls background,
// the menu's help overlay, and four behaviours that show nothing.
//
// Statics owned here: GUI_calibrate_note.calibrateNoteCancel (the calibration note's 7 s are over),
// GUI_rotor_note.guiRotor_clicked and guiRotor_note_cancel, Hover_note.hoverNote (one-shot latches),
// GUI_pause_note.guiPauseNotePaused (the level-start note holds the game), GUI_turnoff_engine.landed
// and showGui, GUI_map_note.showGUI (the map button has been pressed; set by that button),
// NOTE_variables.stav. Written for others: Hover.hoverIsOn and Refuel_Script.inRefuelCollider are
// cleared when a hover note and an engine-off note are created; help_button.show_help by
// NOTE_help.Restore_NOTE.
#pragma once

#include "engine/engine.h"
#include "game/tutorial/screen_hints.h"

// The level-start pause: in the four "Nevada1" levels the game stands at time scale 0 behind the note
// until a tap, or for 5 s.
class GUI_pause_note : public engine::Behaviour {
  public:
    static inline bool guiPauseNotePaused = false;

    engine::TextureRef guiPauseNote;

    // 5 s, then the game runs and the note goes.
    engine::Sequence Delay();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_pause_note>& c);

  private:
    void release();
    KORVA::OwnScreenTexture texture_;
};

// Inert: its sequence would beep and show the radar note, but nothing starts it.
class GUI_radar : public engine::Behaviour {
  public:
    engine::TextureRef guiRadar;
    engine::Ref<engine::AudioSource> audioBeep;
    bool show = false;
    bool shown = false;

    engine::Sequence Delay();

    void on_create() override;

    static void describe(engine::ClassInfo<GUI_radar>& c);

  private:
    KORVA::OwnScreenTexture texture_;
};

// Fields only.
class GUI_rotor_negative : public engine::Behaviour {
  public:
    engine::TextureRef downArrow;
    engine::AudioClipRef audioClick;

    static void describe(engine::ClassInfo<GUI_rotor_negative>& c);
};

// Fields only.
class GUI_waypoint : public engine::Behaviour {
  public:
    bool show = false;
    float timeToShow = 0;  // s
    float timeToHide = 0;  // s
    bool waypointShowed = false;

    static void describe(engine::ClassInfo<GUI_waypoint>& c);
};

// Zeroes its static when created; nothing reads it.
class NOTE_variables : public engine::Behaviour {
  public:
    static inline int stav = 0;

    void on_create() override;

    static void describe(engine::ClassInfo<NOTE_variables>& c);
};

namespace KORVA {

// Up for the first 7 s of unpaused game time (after the level-start pause note, where there is one).
class GUI_calibrate_note : public engine::Behaviour {
  public:
    static inline bool calibrateNoteCancel = false;

    engine::TextureRef calibrateNote;

    // 7 s, then hidden for the rest of the level.
    engine::Sequence Delay();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_calibrate_note>& c);

  private:
    OwnScreenTexture texture_;
};

// Shown once after the calibration note, gone for good at lift-off above 1 m, at a rotor speed of
// exactly 0.4, on a pause or with the hints off.
class GUI_rotor_note : public engine::Behaviour {
  public:
    static inline bool guiRotor_clicked = false;
    static inline bool guiRotor_note_cancel = false;

    engine::TextureRef guiRotor_note;

    // Started by nothing.
    engine::Sequence Delay();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_rotor_note>& c);

  private:
    OwnScreenTexture texture_;
};

// Shown once, while above 1 m with the hints on and auto-hover off; engaging auto-hover starts the
// first chain.
class Hover_note : public engine::Behaviour {
  public:
    static inline bool hoverNote = false;

    engine::TextureRef tex;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Hover_note>& c);

  private:
    OwnScreenTexture texture_;
};

// A retained-UI image shown while the engine is off, outside the sensor view and not crashed.
class start_note : public engine::Behaviour {
  public:
    engine::TextureRef gui;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<start_note>& c);

  private:
    engine::Image* image();
    bool warned_ = false;
};

// Once a level: the beep and the note 1 s after the aircraft first sits on the refuel pad.
class GUI_turnoff_engine : public engine::Behaviour {
  public:
    static inline bool landed = false;
    static inline bool showGui = false;

    engine::TextureRef guiTurnOff;
    engine::Ref<engine::AudioSource> beepSound;

    // 1 s, beep and note; gone a frame later when the aircraft may refuel, else 5 s later.
    engine::Sequence Delay();
    // Started by nothing.
    engine::Sequence TrainDelay();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_turnoff_engine>& c);

  private:
    void beep();
    OwnScreenTexture texture_;
    bool beep_warned_ = false;
};

// Up whenever the aircraft is above 50 m, until the map button has been pressed; then it removes
// itself 0.2 s after its first frame above 50 m.
class GUI_map_note : public engine::Behaviour {
  public:
    static inline bool showGUI = false;

    engine::TextureRef GUI_tex;

    engine::Sequence DestroyGUI();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_map_note>& c);

  private:
    OwnScreenTexture texture_;
};

// Shown while ControlsInfo.freeflight is set, which nothing sets.
class GUI_Controls_background : public engine::Behaviour {
  public:
    engine::TextureRef tex;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_Controls_background>& c);

  private:
    OwnScreenTexture texture_;
};

// The menu's help overlay: its retained-UI image follows help_button.show_help.
class NOTE_help : public engine::Behaviour {
  public:
    // The overlay's close control.
    void Restore_NOTE();

    void on_frame() override;

    static void describe(engine::ClassInfo<NOTE_help>& c);

  private:
    bool warned_ = false;
};

}  // namespace KORVA
