#include "game/tutorial/screen_hints.h"

#include "game/aircraft/controls.h"

// --- Tutorial -------------------------------------------------------------------------------------------

void Tutorial::on_create() {
    if (engine::ScreenTexture* image = texture_.get(*this)) image->texture = tutorialOntex;
    tutorialOn = true;
}

// Any press inside counts, paused or not, whatever else lies under it.
void Tutorial::on_frame() {
    engine::ScreenTexture* image = texture_.get(*this);
    if (!image || !image->tapped_this_frame()) return;
    if (auto* click = game_object().get_component<engine::AudioSource>()) click->play();
    tutorialOn = !tutorialOn;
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
    engine::ScreenTexture* texture = owner.game_object().get_component<engine::ScreenTexture>();
    if (!texture && !warned_) {
        warned_ = true;
        engine::log::warning(owner.game_object().describe(),
                             ": no ScreenTexture for its note; nothing is shown");
    }
    return texture;
}

void OwnScreenTexture::hide(const engine::Behaviour& owner) {
    if (engine::ScreenTexture* texture = get(owner)) texture->set_enabled(false);
}

void OwnScreenTexture::show(const engine::Behaviour& owner, const engine::TextureRef& picture) {
    if (engine::ScreenTexture* texture = get(owner)) {
        texture->set_enabled(true);
        texture->texture = picture;
    }
}

// --- the chain ------------------------------------------------------------------------------------------
//
// order, trigger, delay D and hold H (s): shown about D after the trigger rises, done about D + H after.

constinit const NoteRow<Views_NOTE> Views_NOTE::row{
    1.5f,           4,     &Hover::hoverIsOn, &views_note_gone, &Views_NOTE::views_note, nullptr,
    &views_note_on, false, "views_note",      "views_note_on",  "views_note_gone"};

constinit const NoteRow<accelerometer_note> accelerometer_note::row{1.5f,
                                                                    5,
                                                                    &Views_NOTE::views_note_gone,
                                                                    &accel_note_gone,
                                                                    &accelerometer_note::accel_note,
                                                                    &accelerometer_note::accel_note_show,
                                                                    nullptr,
                                                                    false,
                                                                    "accel_note",
                                                                    "accel_note_show",
                                                                    "accel_note_gone"};

constinit const NoteRow<NOTE_Tilt> NOTE_Tilt::row{2,
                                                  7,
                                                  &accelerometer_note::accel_note_gone,
                                                  &tilt_note_gone,
                                                  &NOTE_Tilt::tilt_note,
                                                  &NOTE_Tilt::tilt_note_show,
                                                  nullptr,
                                                  false,
                                                  "tilt_note",
                                                  "tilt_note_show",
                                                  "tilt_note_gone"};

constinit const NoteRow<tilt_note_side> tilt_note_side::row{3,
                                                            7,
                                                            &NOTE_Tilt::tilt_note_gone,
                                                            &tilt_side_note_gone,
                                                            &tilt_note_side::tex,
                                                            &tilt_note_side::tilt_side_note_show,
                                                            nullptr,
                                                            false,
                                                            "tex",
                                                            "tilt_side_note_show",
                                                            "tilt_side_note_gone"};

constinit const NoteRow<Pedals_NOTE> Pedals_NOTE::row{2,
                                                      7,
                                                      &tilt_note_side::tilt_side_note_gone,
                                                      &pedals_note_gone,
                                                      &Pedals_NOTE::pedals_note,
                                                      &Pedals_NOTE::pedals_note_show,
                                                      nullptr,
                                                      false,
                                                      "pedals_note",
                                                      "pedals_note_show",
                                                      "pedals_note_gone"};

constinit const NoteRow<Waypoint_NOTE> Waypoint_NOTE::row{3,
                                                          7,
                                                          &Pedals_NOTE::pedals_note_gone,
                                                          &waypoint_note_gone,
                                                          &Waypoint_NOTE::waypoint_note,
                                                          &Waypoint_NOTE::waypoint_note_show,
                                                          nullptr,
                                                          false,
                                                          "waypoint_note",
                                                          "waypoint_note_show",
                                                          "waypoint_note_gone"};

constinit const NoteRow<Map_note> Map_note::row{3,
                                                7,
                                                &Waypoint_NOTE::waypoint_note_gone,
                                                &map_note_gone,
                                                &Map_note::tex,
                                                &Map_note::map_note_show,
                                                nullptr,
                                                false,
                                                "tex",
                                                "map_note_show",
                                                "map_note_gone"};

constinit const NoteRow<NOTE_cockpit> NOTE_cockpit::row{3,
                                                        7,
                                                        &Map_note::map_note_gone,
                                                        &cockpit_note_gone,
                                                        &NOTE_cockpit::cockpit_note,
                                                        &NOTE_cockpit::cockpit_note_show,
                                                        nullptr,
                                                        false,
                                                        "cockpit_note",
                                                        "cockpit_note_show",
                                                        "cockpit_note_gone"};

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

void Map_note::describe(engine::ClassInfo<Map_note>& c) {
    describe_note(c, "mapNoteTurnOff", &Map_note::mapNoteTurnOff);
}
ENGINE_REGISTER(Map_note);

void NOTE_cockpit::describe(engine::ClassInfo<NOTE_cockpit>& c) {
    describe_note(c, "cockpitNoteTurnOff", &NOTE_cockpit::cockpitNoteTurnOff);
}
ENGINE_REGISTER(NOTE_cockpit);

}  // namespace KORVA
