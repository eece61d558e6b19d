/*
 * Switches the older hints on and off, puts note pictures on the screen and sets up a chain of
 * timed notes, one table row for each. The templates in the header do the running: ChainNote tests
 * Tutorial::tutorialOn and the row's trigger each frame, then HeldNote times the picture and the
 * flags through OwnScreenTexture. A row's trigger points at the done flag of the note before it,
 * so these pointers alone set the order, with Hover::hoverIsOn at the head. The done flags are
 * static and each note lowers its own in on_create, so a new set of notes starts the chain afresh.
 */
#include "game/tutorial/screen_hints.h"

#include "game/aircraft/controls.h"

// --- Tutorial -------------------------------------------------------------------------------------------

void Tutorial::on_create() {
    if (engine::ScreenTexture* image = texture_.get(*this)) image->texture = tutorialOntex;
    // Set outside the test above, so the hints come on even where the object has no texture;
    // creating a toggle also undoes an earlier switch-off.
    tutorialOn = true;
}

// Any press inside counts, paused or not, whatever else lies under it.
void Tutorial::on_frame() {
    engine::ScreenTexture* image = texture_.get(*this);
    // Without a texture there is nothing to tap, so tutorialOn then stays as it is.
    if (!image || !image->tapped_this_frame()) return;
    if (auto* click = game_object().get_component<engine::AudioSource>()) click->play();
    tutorialOn = !tutorialOn;
    // Picked after the flip, so the picture shows the new state: a tap while the hints are on
    // stores false and puts up tutorialOfftex.
    image->texture = tutorialOn ? tutorialOntex : tutorialOfftex;
}

void Tutorial::describe(engine::ClassInfo<Tutorial>& c) {
    c.field("tutorialOfftex", &Tutorial::tutorialOfftex)
        .field("tutorialOntex", &Tutorial::tutorialOntex)
        .static_field("tutorialOn", &Tutorial::tutorialOn);
}
ENGINE_REGISTER(Tutorial);

namespace KORVA {

// --- OwnScreenTexture -----------------------------------------------------------------------------------

engine::ScreenTexture* OwnScreenTexture::get(const engine::Behaviour& owner) {
    // Looked up afresh on each call and not kept, so a component added or removed later is
    // noticed.
    engine::ScreenTexture* texture = owner.game_object().get_component<engine::ScreenTexture>();
    // Callers can ask in every frame; without warned_ one missing component would log a warning
    // per frame. The flag belongs to this instance, so each behaviour reports for itself.
    if (!texture && !warned_) {
        warned_ = true;
        engine::log::warning(owner.game_object().describe(),
                             ": no ScreenTexture for its note; nothing is shown");
    }
    return texture;
}

// Only disables the component and leaves its picture assigned. Hiding twice does no harm, which
// matters because many turn-off sequences of one note overlap and each of them ends up here.
void OwnScreenTexture::hide(const engine::Behaviour& owner) {
    if (engine::ScreenTexture* texture = get(owner)) texture->set_enabled(false);
}

// Called by each delay sequence that gets through its wait, so one note sets the same picture many
// times over. Whatever picture the component carried before is replaced.
void OwnScreenTexture::show(const engine::Behaviour& owner, const engine::TextureRef& picture) {
    if (engine::ScreenTexture* texture = get(owner)) {
        texture->set_enabled(true);
        texture->texture = picture;
    }
}

// --- the chain ------------------------------------------------------------------------------------------
//
// order, trigger, delay D and hold H (s): shown about D after the trigger rises, done about D + H after.

constinit const NoteRow<Views_NOTE> Views_NOTE::row{.delay = 1.5f,
                                                    .hold = 4,
                                                    .trigger = &Hover::hoverIsOn,
                                                    .done = &views_note_gone,
                                                    .picture = &Views_NOTE::views_note,
                                                    .show = nullptr,
                                                    .static_show = &views_note_on,
                                                    .ends_in_outside_view = false,
                                                    .picture_name = "views_note",
                                                    .show_name = "views_note_on",
                                                    .done_name = "views_note_gone"};

// This row uses an instance show flag. A row without one must give static_show, because shown()
// dereferences that pointer untested. Counted from the trigger, the picture comes at 1.5 s and is
// hidden at 1.5 + 5 = 6.5 s.
constinit const NoteRow<accelerometer_note> accelerometer_note::row{
    .delay = 1.5f,
    .hold = 5,
    .trigger = &Views_NOTE::views_note_gone,
    .done = &accel_note_gone,
    .picture = &accelerometer_note::accel_note,
    .show = &accelerometer_note::accel_note_show,
    .static_show = nullptr,
    .ends_in_outside_view = false,
    .picture_name = "accel_note",
    .show_name = "accel_note_show",
    .done_name = "accel_note_gone"};

// Keep hold longer than delay. Delay sequences are started each frame until the show flag rises at
// about 2 s, so the last of them puts the picture up again at about 4 s, well before the first
// hiding at 2 + 7 = 9 s. With a hold of 1 the hiding would come at 3 s, and delays still running
// would bring the picture back.
constinit const NoteRow<NOTE_Tilt> NOTE_Tilt::row{.delay = 2,
                                                  .hold = 7,
                                                  .trigger = &accelerometer_note::accel_note_gone,
                                                  .done = &tilt_note_gone,
                                                  .picture = &NOTE_Tilt::tilt_note,
                                                  .show = &NOTE_Tilt::tilt_note_show,
                                                  .static_show = nullptr,
                                                  .ends_in_outside_view = false,
                                                  .picture_name = "tilt_note",
                                                  .show_name = "tilt_note_show",
                                                  .done_name = "tilt_note_gone"};

// The trigger stays true once raised, so the note goes on starting turn-off sequences after its
// own end. They only hide a hidden texture and set a done flag that is already true.
constinit const NoteRow<tilt_note_side> tilt_note_side::row{.delay = 3,
                                                            .hold = 7,
                                                            .trigger = &NOTE_Tilt::tilt_note_gone,
                                                            .done = &tilt_side_note_gone,
                                                            .picture = &tilt_note_side::tex,
                                                            .show = &tilt_note_side::tilt_side_note_show,
                                                            .static_show = nullptr,
                                                            .ends_in_outside_view = false,
                                                            .picture_name = "tex",
                                                            .show_name = "tilt_side_note_show",
                                                            .done_name = "tilt_side_note_gone"};

// constinit makes the compiler refuse a row that needs run-time initialisation, so the rows are
// ready before any dynamic initialisation, in whatever order that runs.
constinit const NoteRow<Pedals_NOTE> Pedals_NOTE::row{.delay = 2,
                                                      .hold = 7,
                                                      .trigger = &tilt_note_side::tilt_side_note_gone,
                                                      .done = &pedals_note_gone,
                                                      .picture = &Pedals_NOTE::pedals_note,
                                                      .show = &Pedals_NOTE::pedals_note_show,
                                                      .static_show = nullptr,
                                                      .ends_in_outside_view = false,
                                                      .picture_name = "pedals_note",
                                                      .show_name = "pedals_note_show",
                                                      .done_name = "pedals_note_gone"};

// To put a note in between, give it this trigger and point this row at the new note's done flag.
// Two notes left on the same trigger would run side by side.
constinit const NoteRow<Waypoint_NOTE> Waypoint_NOTE::row{.delay = 3,
                                                          .hold = 7,
                                                          .trigger = &Pedals_NOTE::pedals_note_gone,
                                                          .done = &waypoint_note_gone,
                                                          .picture = &Waypoint_NOTE::waypoint_note,
                                                          .show = &Waypoint_NOTE::waypoint_note_show,
                                                          .static_show = nullptr,
                                                          .ends_in_outside_view = false,
                                                          .picture_name = "waypoint_note",
                                                          .show_name = "waypoint_note_show",
                                                          .done_name = "waypoint_note_gone"};

constinit const NoteRow<Map_note> Map_note::row{.delay = 3,
                                                .hold = 7,
                                                .trigger = &Waypoint_NOTE::waypoint_note_gone,
                                                .done = &map_note_gone,
                                                .picture = &Map_note::tex,
                                                .show = &Map_note::map_note_show,
                                                .static_show = nullptr,
                                                .ends_in_outside_view = false,
                                                .picture_name = "tex",
                                                .show_name = "map_note_show",
                                                .done_name = "map_note_gone"};

// The delays and holds of the whole chain add up to this picture at about 63 s after hover is
// engaged and its end at about 70 s, plus some frames for the handovers, if hover and the hints
// stay on.
constinit const NoteRow<NOTE_cockpit> NOTE_cockpit::row{.delay = 3,
                                                        .hold = 7,
                                                        .trigger = &Map_note::map_note_gone,
                                                        .done = &cockpit_note_gone,
                                                        .picture = &NOTE_cockpit::cockpit_note,
                                                        .show = &NOTE_cockpit::cockpit_note_show,
                                                        .static_show = nullptr,
                                                        .ends_in_outside_view = false,
                                                        .picture_name = "cockpit_note",
                                                        .show_name = "cockpit_note_show",
                                                        .done_name = "cockpit_note_gone"};

// The times and the trigger are not registered, so they can be changed only in the row. The
// turn-off name is passed in because the row has no field for it.
void Views_NOTE::describe(engine::ClassInfo<Views_NOTE>& c) {
    describe_note(c, "TurnNoteOff", &Views_NOTE::TurnNoteOff);
}
ENGINE_REGISTER(Views_NOTE);

void accelerometer_note::describe(engine::ClassInfo<accelerometer_note>& c) {
    describe_note(c, "TurnAccelNoteOff", &accelerometer_note::TurnAccelNoteOff);
}
ENGINE_REGISTER(accelerometer_note);

void NOTE_Tilt::describe(engine::ClassInfo<NOTE_Tilt>& c) {
    describe_note(c, "TiltNoteTurnOff", &NOTE_Tilt::TiltNoteTurnOff);
}
ENGINE_REGISTER(NOTE_Tilt);

// The picture is registered as "tex", as in Map_note; each class fills its own ClassInfo, so the
// two do not collide.
void tilt_note_side::describe(engine::ClassInfo<tilt_note_side>& c) {
    describe_note(c, "TiltSideNoteTurnOff", &tilt_note_side::TiltSideNoteTurnOff);
}
ENGINE_REGISTER(tilt_note_side);

void Pedals_NOTE::describe(engine::ClassInfo<Pedals_NOTE>& c) {
    describe_note(c, "PedalsNoteTurnOff", &Pedals_NOTE::PedalsNoteTurnOff);
}
ENGINE_REGISTER(Pedals_NOTE);

void Waypoint_NOTE::describe(engine::ClassInfo<Waypoint_NOTE>& c) {
    describe_note(c, "WaypointNoteTurnOff", &Waypoint_NOTE::WaypointNoteTurnOff);
}
ENGINE_REGISTER(Waypoint_NOTE);

// The string, not the method's C++ name, is what gets registered, so renaming the method must
// leave the string as it is.
void Map_note::describe(engine::ClassInfo<Map_note>& c) {
    describe_note(c, "mapNoteTurnOff", &Map_note::mapNoteTurnOff);
}
ENGINE_REGISTER(Map_note);

void NOTE_cockpit::describe(engine::ClassInfo<NOTE_cockpit>& c) {
    describe_note(c, "cockpitNoteTurnOff", &NOTE_cockpit::cockpitNoteTurnOff);
}
ENGINE_REGISTER(NOTE_cockpit);

}  // namespace KORVA
