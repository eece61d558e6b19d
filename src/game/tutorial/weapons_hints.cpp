#include "game/tutorial/weapons_hints.h"

#include "game/aircraft/views.h"

// --- Target_view_note -----------------------------------------------------------------------------------

constinit const KORVA::NoteRow<Target_view_note> Target_view_note::row{
    3,
    4,
    nullptr,
    &target_view_note_gone,
    &Target_view_note::tex,
    &Target_view_note::target_view_note_show,
    nullptr,
    false,
    "tex",
    "target_view_note_show",
    "target_view_note_gone"};

void Target_view_note::on_frame() { start_sequences(); }

void Target_view_note::describe(engine::ClassInfo<Target_view_note>& c) {
    KORVA::describe_note(c, "TargetViewNoteTurnOff", &Target_view_note::TargetViewNoteTurnOff);
}
ENGINE_REGISTER(Target_view_note);

namespace KORVA {

// --- Target_note ----------------------------------------------------------------------------------------

constinit const NoteRow<Target_note> Target_note::row{1.5f,
                                                      7,
                                                      &Target_view_note::target_view_note_gone,
                                                      &target_note_gone,
                                                      &Target_note::tex,
                                                      &Target_note::target_note_show,
                                                      nullptr,
                                                      true,
                                                      "tex",
                                                      "target_note_show",
                                                      "target_note_gone"};

// The turn-off sequences are started in every view, so a note hidden by the outside view still goes on
// time.
void Target_note::on_frame() {
    if (Flir_script::inThird) hide();
    if (trigger_holds()) start_sequences();
}

void Target_note::describe(engine::ClassInfo<Target_note>& c) {
    describe_note(c, "TargetNoteTurnOff", &Target_note::TargetNoteTurnOff);
}
ENGINE_REGISTER(Target_note);

// --- Fov_note_script ------------------------------------------------------------------------------------

constinit const NoteRow<Fov_note_script> Fov_note_script::row{2,
                                                              7,
                                                              &Target_note::target_note_gone,
                                                              &fov_note_gone,
                                                              &Fov_note_script::tex,
                                                              &Fov_note_script::fov_note_show,
                                                              nullptr,
                                                              false,
                                                              "tex",
                                                              "fov_note_show",
                                                              "fov_note_gone"};

void Fov_note_script::on_frame() {
    if (Flir_script::inThird) {
        hide();
        return;
    }
    if (trigger_holds()) start_sequences();
}

void Fov_note_script::describe(engine::ClassInfo<Fov_note_script>& c) {
    describe_note(c, "FovNoteTurnOff", &Fov_note_script::FovNoteTurnOff);
}
ENGINE_REGISTER(Fov_note_script);

// --- Weapons_note ---------------------------------------------------------------------------------------

constinit const NoteRow<Weapons_note> Weapons_note::row{2,
                                                        8,
                                                        &Fov_note_script::fov_note_gone,
                                                        &weapons_note_gone,
                                                        &Weapons_note::tex,
                                                        &Weapons_note::weapons_note_show,
                                                        nullptr,
                                                        false,
                                                        "tex",
                                                        "weapons_note_show",
                                                        "weapons_note_gone"};

// A tap shows whatever picture the texture carries; `tex` is only assigned by the delay sequence.
void Weapons_note::on_frame() {
    if (trigger_holds()) start_sequences();
    if (engine::ScreenTexture* image = texture(); image && image->tapped_this_frame())
        image->set_enabled(true);
}

void Weapons_note::describe(engine::ClassInfo<Weapons_note>& c) {
    describe_note(c, "WeaponsNoteTurnOff", &Weapons_note::WeaponsNoteTurnOff);
}
ENGINE_REGISTER(Weapons_note);

}  // namespace KORVA
