/*
 * Runs four notes one after another, using the sequences of HeldNote but an on_frame of each
 * note's own. The first has no trigger and starts by itself; each of the others waits for the done
 * flag of the one before. If the player keeps out of the outside view, the rows put the pictures
 * up at about 3, 8.5, 17.5 and 26.5 s and end them at about 7, 15.5, 24.5 and 34.5 s.
 * Flir_script::inThird can hold the chain up at the second and third notes.
 */
#include "game/tutorial/weapons_hints.h"

#include "game/aircraft/views.h"

// --- Target_view_note -----------------------------------------------------------------------------------

constinit const KORVA::NoteRow<Target_view_note> Target_view_note::row{
    .delay = 3,
    .hold = 4,
    .trigger = nullptr,
    .done = &target_view_note_gone,
    .picture = &Target_view_note::tex,
    .show = &Target_view_note::target_view_note_show,
    .static_show = nullptr,
    .ends_in_outside_view = false,
    .picture_name = "tex",
    .show_name = "target_view_note_show",
    .done_name = "target_view_note_gone"};

// The trigger is null and would hold in every frame, so it is not asked. Delay sequences started
// just before 3 s show the picture again until about 6 s, still ahead of the first hiding at 7 s.
void Target_view_note::on_frame() { start_sequences(); }

void Target_view_note::describe(engine::ClassInfo<Target_view_note>& c) {
    KORVA::describe_note(c, "TargetViewNoteTurnOff", &Target_view_note::TargetViewNoteTurnOff);
}
ENGINE_REGISTER(Target_view_note);

namespace KORVA {

// --- Target_note ----------------------------------------------------------------------------------------

constinit const NoteRow<Target_note> Target_note::row{.delay = 1.5f,
                                                      .hold = 7,
                                                      .trigger = &Target_view_note::target_view_note_gone,
                                                      .done = &target_note_gone,
                                                      .picture = &Target_note::tex,
                                                      .show = &Target_note::target_note_show,
                                                      .static_show = nullptr,
                                                      .ends_in_outside_view = true,
                                                      .picture_name = "tex",
                                                      .show_name = "target_note_show",
                                                      .done_name = "target_note_gone"};

// The turn-off sequences are started in every view, so a note hidden by the outside view still goes on
// time.
void Target_note::on_frame() {
    // Repeated in every frame, because a delay sequence started before the view changed can still
    // put the picture up.
    if (Flir_script::inThird) hide();
    // In the outside view a new delay sequence ends at once, so only one started earlier can still
    // raise the show flag. If the picture came at 8.5 s and the player goes outside at 10 s, the
    // note still ends at 15.5 s; coming back at 12 s does not show it again, since the show flag
    // is already up.
    if (trigger_holds()) start_sequences();
}

void Target_note::describe(engine::ClassInfo<Target_note>& c) {
    describe_note(c, "TargetNoteTurnOff", &Target_note::TargetNoteTurnOff);
}
ENGINE_REGISTER(Target_note);

// --- Fov_note_script ------------------------------------------------------------------------------------

constinit const NoteRow<Fov_note_script> Fov_note_script::row{.delay = 2,
                                                              .hold = 7,
                                                              .trigger = &Target_note::target_note_gone,
                                                              .done = &fov_note_gone,
                                                              .picture = &Fov_note_script::tex,
                                                              .show = &Fov_note_script::fov_note_show,
                                                              .static_show = nullptr,
                                                              .ends_in_outside_view = false,
                                                              .picture_name = "tex",
                                                              .show_name = "fov_note_show",
                                                              .done_name = "fov_note_gone"};

void Fov_note_script::on_frame() {
    // Tested before the trigger, so unlike Target_note this note starts no turn-off sequence here
    // either. Sequences already running go on: with the trigger at 15.5 s and the player outside
    // from 16 s to 20 s, the show flag still rises at about 17.5 s, but the first turn-off starts
    // at 20 s and the done flag follows at about 27 s.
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

constinit const NoteRow<Weapons_note> Weapons_note::row{.delay = 2,
                                                        .hold = 8,
                                                        .trigger = &Fov_note_script::fov_note_gone,
                                                        .done = &weapons_note_gone,
                                                        .picture = &Weapons_note::tex,
                                                        .show = &Weapons_note::weapons_note_show,
                                                        .static_show = nullptr,
                                                        .ends_in_outside_view = false,
                                                        .picture_name = "tex",
                                                        .show_name = "weapons_note_show",
                                                        .done_name = "weapons_note_gone"};

// A tap shows whatever picture the texture carries; `tex` is only assigned by the delay sequence.
void Weapons_note::on_frame() {
    if (trigger_holds()) start_sequences();
    // The tap only enables the component. It leaves the show flag and the sequences alone, so a
    // tap at 10 s does not move the timed showing at about 26.5 s. The null test covers an object
    // without a texture.
    if (engine::ScreenTexture* image = texture(); image && image->tapped_this_frame())
        image->set_enabled(true);
}

void Weapons_note::describe(engine::ClassInfo<Weapons_note>& c) {
    describe_note(c, "WeaponsNoteTurnOff", &Weapons_note::WeaponsNoteTurnOff);
}
ENGINE_REGISTER(Weapons_note);

}  // namespace KORVA
