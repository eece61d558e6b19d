// The weapons hints: four screen-texture notes from the level's start (target view, target, field of
// view, weapons), delayed and held like the first chain but deaf to the hint toggle. The target and
// field-of-view notes keep out of the outside view; a tap on the weapons note's area shows it.
//
// Statics owned here: the done flags Target_view_note.target_view_note_gone,
// Target_note.target_note_gone, Fov_note_script.fov_note_gone, Weapons_note.weapons_note_gone (each
// read by the next note only; nothing reads the last).
#pragma once

#include "game/tutorial/screen_hints.h"

// 1: from the first frame, shown at 3 s and gone at 7 s.
class Target_view_note : public KORVA::HeldNote<Target_view_note> {
  public:
    static inline bool target_view_note_gone = false;
    engine::TextureRef tex;
    bool target_view_note_show = false;

    engine::Sequence TargetViewNoteTurnOff() { return turn_off_sequence(); }

    void on_frame() override;

    static const KORVA::NoteRow<Target_view_note> row;
    static void describe(engine::ClassInfo<Target_view_note>& c);
};

namespace KORVA {

// 2: hidden in the outside view, and only delayed outside it, so the chain waits here for the player
// to leave the outside view.
class Target_note : public HeldNote<Target_note> {
  public:
    static inline bool target_note_gone = false;
    engine::TextureRef tex;
    bool target_note_show = false;

    engine::Sequence TargetNoteTurnOff() { return turn_off_sequence(); }

    void on_frame() override;

    static const NoteRow<Target_note> row;
    static void describe(engine::ClassInfo<Target_note>& c);
};

// 3: starts nothing in the outside view.
class Fov_note_script : public HeldNote<Fov_note_script> {
  public:
    static inline bool fov_note_gone = false;
    engine::TextureRef tex;
    bool fov_note_show = false;

    engine::Sequence FovNoteTurnOff() { return turn_off_sequence(); }

    void on_frame() override;

    static const NoteRow<Fov_note_script> row;
    static void describe(engine::ClassInfo<Fov_note_script>& c);
};

// 4: also shown by a tap on its area, whenever that comes.
class Weapons_note : public HeldNote<Weapons_note> {
  public:
    static inline bool weapons_note_gone = false;
    engine::TextureRef tex;
    bool weapons_note_show = false;

    engine::Sequence WeaponsNoteTurnOff() { return turn_off_sequence(); }

    void on_frame() override;

    static const NoteRow<Weapons_note> row;
    static void describe(engine::ClassInfo<Weapons_note>& c);
};

}  // namespace KORVA
