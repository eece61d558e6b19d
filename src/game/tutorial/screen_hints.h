// The older screen-texture hints: the hint toggle, the delayed-and-held note that the screen-texture
// chains are made of, and the chain of eight notes that follows the first engaged auto-hover (views,
// device tilt, tilt forward, tilt sideways, pedals, waypoint, map, cockpit).
//
// A note is a screen-space texture on its own object. Every frame in which its trigger holds it starts
// a new delay sequence (wait D, show the picture, a frame later raise the show flag) and, once the show
// flag is up, a new turn-off sequence (wait H, hide, a frame later raise the done flag). Nothing stops
// a running sequence: the flags only decide what is started, so H > D keeps a hidden picture hidden.
// All waits are scaled game time, so a pause holds a note where it is.
//
// Statics owned here: Tutorial.tutorialOn (the hints are on; gates this chain and four opening notes),
// Views_NOTE.views_note_on (its show flag), and the done flags views_note_gone .. cockpit_note_gone,
// each read by the next note only.
#pragma once

#include <string_view>

#include "engine/engine.h"
#include "game/aircraft/views.h"

namespace KORVA {

// The screen-space texture on a behaviour's own object; a missing one is reported once and skipped.
class OwnScreenTexture {
  public:
    engine::ScreenTexture* get(const engine::Behaviour& owner);
    void hide(const engine::Behaviour& owner);
    // Shown with `picture`.
    void show(const engine::Behaviour& owner, const engine::TextureRef& picture);

  private:
    bool warned_ = false;
};

}  // namespace KORVA

// The hint toggle: a tap on its screen-space texture (its picture and tap area) switches the hints on
// and off, with the click of the object's audio source; it also works while the game is paused.
class Tutorial : public engine::Behaviour {
  public:
    // Off until the first toggle is created; each toggle turns it on when created.
    static inline bool tutorialOn = false;

    engine::TextureRef tutorialOfftex;
    engine::TextureRef tutorialOntex;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Tutorial>& c);

  private:
    KORVA::OwnScreenTexture texture_;
};

namespace KORVA {

// What sets one note apart: its times, the flag it waits for, the flag it raises, its picture and its
// show flag, and the names content and traces know them by.
template <class Note>
struct NoteRow {
    float delay;          // s of scaled time from a start of the delay sequence to the picture
    float hold;           // s from a start of the turn-off sequence to the hiding
    const bool* trigger;  // nullptr: holds in every frame
    bool* done;
    engine::TextureRef Note::*picture;
    bool Note::*show;           // the instance show flag, raised a frame after the picture came up;
    bool* static_show;          // or else a static one, raised with the picture
    bool ends_in_outside_view;  // a delay sequence started in the outside view hides and ends at once
    std::string_view picture_name;
    std::string_view show_name;
    std::string_view done_name;
};

template <class Note>
class HeldNote : public engine::Behaviour {
  public:
    void on_create() override {
        texture_.hide(*this);
        shown() = false;
        *Note::row.done = false;
    }

    engine::Sequence Delay() { return delay_sequence(); }

  protected:
    Note& self() { return static_cast<Note&>(*this); }
    bool& shown() { return Note::row.show ? self().*Note::row.show : *Note::row.static_show; }
    bool trigger_holds() const { return !Note::row.trigger || *Note::row.trigger; }
    void hide() { texture_.hide(*this); }
    engine::ScreenTexture* texture() { return texture_.get(*this); }

    void start_sequences() {
        start_sequence(delay_sequence());
        if (shown()) start_sequence(turn_off_sequence());
    }

    engine::Sequence delay_sequence() {
        const NoteRow<Note>& row = Note::row;
        if (shown()) co_return;
        if (row.ends_in_outside_view && Flir_script::inThird) {
            hide();
            co_return;
        }
        co_await engine::wait_seconds(row.delay);
        texture_.show(*this, self().*row.picture);
        if (!row.show) *row.static_show = true;
        co_await engine::next_frame();
        if (row.show) self().*row.show = true;
    }

    // Tests nothing: once started it hides the picture and raises the done flag on time.
    engine::Sequence turn_off_sequence() {
        co_await engine::wait_seconds(Note::row.hold);
        hide();
        co_await engine::next_frame();
        *Note::row.done = true;
    }

  private:
    OwnScreenTexture texture_;
};

// Registers a note's picture, show flag, done flag and both sequences under the names of its row.
template <class Note>
void describe_note(engine::ClassInfo<Note>& c, std::string_view turn_off_name,
                   engine::Sequence (Note::*turn_off)()) {
    const NoteRow<Note>& row = Note::row;
    c.field(row.picture_name, row.picture);
    if (row.show)
        c.field(row.show_name, row.show);
    else
        c.static_field(row.show_name, row.static_show);
    c.static_field(row.done_name, row.done)
        .method("Delay", &HeldNote<Note>::Delay)
        .method(turn_off_name, turn_off);
}

// A note of the first chain: hidden and idle while the hints are off.
template <class Note>
class ChainNote : public HeldNote<Note> {
  public:
    void on_frame() override {
        if (!Tutorial::tutorialOn) {
            this->hide();
            return;
        }
        if (this->trigger_holds()) this->start_sequences();
    }
};

// 1: after auto-hover is engaged.
class Views_NOTE : public ChainNote<Views_NOTE> {
  public:
    static inline bool views_note_on = false;
    static inline bool views_note_gone = false;
    engine::TextureRef views_note;

    engine::Sequence TurnNoteOff() { return turn_off_sequence(); }

    static const NoteRow<Views_NOTE> row;
    static void describe(engine::ClassInfo<Views_NOTE>& c);
};

// 2: the device-tilt note.
class accelerometer_note : public ChainNote<accelerometer_note> {
  public:
    static inline bool accel_note_gone = false;
    engine::TextureRef accel_note;
    bool accel_note_show = false;

    engine::Sequence TurnAccelNoteOff() { return turn_off_sequence(); }

    static const NoteRow<accelerometer_note> row;
    static void describe(engine::ClassInfo<accelerometer_note>& c);
};

// 3: tilting forward.
class NOTE_Tilt : public ChainNote<NOTE_Tilt> {
  public:
    static inline bool tilt_note_gone = false;
    engine::TextureRef tilt_note;
    bool tilt_note_show = false;

    engine::Sequence TiltNoteTurnOff() { return turn_off_sequence(); }

    static const NoteRow<NOTE_Tilt> row;
    static void describe(engine::ClassInfo<NOTE_Tilt>& c);
};

// 4: tilting sideways.
class tilt_note_side : public ChainNote<tilt_note_side> {
  public:
    static inline bool tilt_side_note_gone = false;
    engine::TextureRef tex;
    bool tilt_side_note_show = false;

    engine::Sequence TiltSideNoteTurnOff() { return turn_off_sequence(); }

    static const NoteRow<tilt_note_side> row;
    static void describe(engine::ClassInfo<tilt_note_side>& c);
};

// 5: the pedals.
class Pedals_NOTE : public ChainNote<Pedals_NOTE> {
  public:
    static inline bool pedals_note_gone = false;
    engine::TextureRef pedals_note;
    bool pedals_note_show = false;

    engine::Sequence PedalsNoteTurnOff() { return turn_off_sequence(); }

    static const NoteRow<Pedals_NOTE> row;
    static void describe(engine::ClassInfo<Pedals_NOTE>& c);
};

// 6: the waypoint marker.
class Waypoint_NOTE : public ChainNote<Waypoint_NOTE> {
  public:
    static inline bool waypoint_note_gone = false;
    engine::TextureRef waypoint_note;
    bool waypoint_note_show = false;

    engine::Sequence WaypointNoteTurnOff() { return turn_off_sequence(); }

    static const NoteRow<Waypoint_NOTE> row;
    static void describe(engine::ClassInfo<Waypoint_NOTE>& c);
};

// 7: the map.
class Map_note : public ChainNote<Map_note> {
  public:
    static inline bool map_note_gone = false;
    engine::TextureRef tex;
    bool map_note_show = false;

    engine::Sequence mapNoteTurnOff() { return turn_off_sequence(); }

    static const NoteRow<Map_note> row;
    static void describe(engine::ClassInfo<Map_note>& c);
};

// 8: the cockpit view; the chain ends here, and nothing reads its done flag.
class NOTE_cockpit : public ChainNote<NOTE_cockpit> {
  public:
    static inline bool cockpit_note_gone = false;
    engine::TextureRef cockpit_note;
    bool cockpit_note_show = false;

    engine::Sequence cockpitNoteTurnOff() { return turn_off_sequence(); }

    static const NoteRow<NOTE_cockpit> row;
    static void describe(engine::ClassInfo<NOTE_cockpit>& c);
};

}  // namespace KORVA
