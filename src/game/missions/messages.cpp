/*
 * Brings up pictures, in some cases with sound, when progress flags of other classes or the state
 * of watched objects reach a given point. The conditions are polled in on_frame, while the timed
 * part runs in sequences that carry on after on_frame has returned. MissionMessage holds the
 * shared timeline; Land_capture and Land_rescue only decide when it starts, and show keeps it from
 * starting twice. entering_trigger and entering_note work through the static show_note alone: an
 * entry sets it and the note's sequences clear it. A missing picture or sound component gives one
 * warning per object, and the timing goes on without it.
 */
#include "game/missions/messages.h"

#include <cstddef>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/missions/banners.h"
#include "game/missions/completion.h"
#include "game/missions/objective.h"

namespace KORVA {

namespace {

// The aircraft's body collider.
constexpr const char* body_collider = "Collider";

// Compares the handle and not the object behind it, so only a reference that holds the default
// handle counts as unset.
bool is_unset(const engine::Ref<engine::GameObject>& ref) { return ref.handle() == engine::Handle{}; }

// The object's ScreenTexture, or null with one warning (the message then stays off the screen).
engine::ScreenTexture* screen_texture_of(engine::Behaviour& owner, bool& reported) {
    // Looked up anew on every call; the message sequences ask again after their waits instead of
    // keeping the pointer. The flag belongs to the caller, which is what limits the warning to one
    // per object.
    engine::ScreenTexture* image = owner.get_component<engine::ScreenTexture>();
    if (!image && !reported) {
        reported = true;
        engine::log::warning(owner.game_object().describe(), ": no ScreenTexture; the message is not shown");
    }
    return image;
}

// Null is accepted, so a lookup's result can be passed on untested.
void set_shown(engine::ScreenTexture* image, bool on) {
    if (image) image->set_enabled(on);
}

engine::Sequence wait_for(float seconds) { co_await engine::wait_seconds(seconds); }

// A fade that only waits out its time when there is no picture to fade.
engine::Sequence fade_or_wait(engine::ScreenTexture* image, float startLevel, float endLevel,
                              float duration) {
    if (image) return banner_fade(*image, startLevel, endLevel, duration);
    // Four times the duration is what the real fade takes: Fade(1, 0, 2) lasts 8 s. A message
    // without a picture therefore keeps the same timeline, and the steps after the fade come no
    // earlier.
    return wait_for(duration * 4);
}

}  // namespace

// --- MissionMessage --------------------------------------------------------------------------------

engine::ScreenTexture* MissionMessage::image() { return screen_texture_of(*this, image_reported_); }

engine::AudioSource* MissionMessage::sound() {
    engine::AudioSource* source = get_component<engine::AudioSource>();
    if (!source && !sound_reported_) {
        sound_reported_ = true;
        engine::log::warning(game_object().describe(), ": no AudioSource; the message comes up silently");
    }
    return source;
}

// Counted from the start, sound and picture come at 2 s, the fade is over at about 10 s and the
// picture goes off at about 17 s. Neither a missing sound nor a missing picture shortens this.
engine::Sequence MissionMessage::Delay() {
    co_await engine::wait_seconds(2);
    if (engine::AudioSource* s = sound()) s->play();
    set_shown(image(), true);
    co_await Fade(1, 0, 2);
    co_await engine::next_frame();
    co_await engine::wait_seconds(7);
    set_shown(image(), false);
    // Written only once the picture is off, so a sequence ended before that leaves the stored
    // value as it was.
    engine::Prefs::set_int("mission_complete", 0);
    co_await engine::next_frame();
}

engine::Sequence MissionMessage::Fade(float startLevel, float endLevel, float duration) {
    return fade_or_wait(image(), startLevel, endLevel, duration);
}

// Serves both subclasses, as neither overrides it. The picture may be left enabled in the content
// because it is switched off here. A missing ScreenTexture is already reported at this point, and
// the later lookups stay silent.
void MissionMessage::on_create() {
    show = false;
    set_shown(image(), false);
}

void MissionMessage::describe(engine::ClassInfo<MissionMessage>& c) {
    c.field("show", &MissionMessage::show, {.doc = "the message has been started"})
        .method("Delay", &MissionMessage::Delay);
}

// Does not test show itself; the callers must. The flag is set at once and not when the picture
// appears, since on_frame runs many times during the first 2 s and would otherwise start a
// sequence in each of those frames.
void MissionMessage::start_message() {
    show = true;
    start_sequence(Delay());
}

// --- Land_capture ----------------------------------------------------------------------------------

void Land_capture::report_unset_once(int mission) {
    // The flag stays false under any other mission number, so the check is still made if missionNr
    // becomes 2 or 6 in a later frame.
    if (unset_reported_ || (mission != 2 && mission != 6)) return;
    unset_reported_ = true;
    std::string unset;
    // Joins the names for a single warning: with uaz1 and uaz3 unset the text is "uaz1, uaz3".
    const auto note = [&](const char* name, const engine::Ref<engine::GameObject>& ref) {
        if (is_unset(ref)) unset += unset.empty() ? name : std::string(", ") + name;
    };
    note("uaz1", uaz1);
    note("uaz2", uaz2);
    if (mission == 2) {
        note("uaz3", uaz3);
        note("vip_car", vip_car);
    }
    if (!unset.empty())
        engine::log::warning(game_object().describe(), ": ", unset, " not set; counted as gone");
    if (mission == 6 && terrorist.size() < terrorists_watched)
        engine::log::warning(game_object().describe(), ": terrorist holds ", terrorist.size(),
                             " objects and needs ", terrorists_watched, "; the message cannot come up");
}

// Killed vehicles of mission 2 stay in the level with their renderer off; one removed altogether
// counts the same.
bool Land_capture::hidden(const engine::Ref<engine::GameObject>& vehicle) {
    const engine::GameObject* o = vehicle.get();
    // An unset reference ends up here too, which is why the warning in report_unset_once says that
    // it is counted as gone.
    if (!o) return true;
    const engine::Renderer* r = o->get_component<engine::Renderer>();
    if (!r) {
        if (!renderer_reported_) {
            renderer_reported_ = true;
            engine::log::warning(o->describe(), " has no Renderer; it never counts as killed");
        }
        // Without a renderer there is nothing to read the kill from, so this vehicle alone holds
        // back mission 2's message and the car's stop.
        return false;
    }
    return !r->enabled();
}

// A killed soldier's object is given a rigid body and stays in the level.
bool Land_capture::terrorists_killed() {
    // The size test also guards the indexing below. Members past the fifth are ignored: of seven,
    // only 0 to 4 are looked at.
    if (terrorist.size() < terrorists_watched) return false;
    for (std::size_t i = 0; i < terrorists_watched; ++i) {
        const engine::GameObject* o = terrorist[i].get();
        // Unlike a vehicle, a soldier whose object is gone does not count as killed: null ends the
        // test with false.
        if (!o || !o->get_component<engine::Rigidbody>()) return false;
    }
    return true;
}

void Land_capture::on_frame() {
    const int mission = target_waypoint::missionNr;
    report_unset_once(mission);
    if (mission == 2) {
        // Evaluated in full every frame, so each vehicle without a renderer is noticed.
        const bool h1 = hidden(uaz1), h2 = hidden(uaz2), h3 = hidden(uaz3);
        if (!(h1 && h2 && h3)) return;
        // The car is stopped even after a failure, and again in every frame.
        if (engine::GameObject* car = vip_car.get()) engine::send_message(*car, "Stop");
        // show is tested only here, after the stop, so a message that is already running does not
        // end the stop messages to the car.
        if (!show && !Mission_failed::missionFailed) start_message();
    } else if (mission == 6) {
        // The references themselves are tested here and not the renderers, so a vehicle that is
        // merely hidden still holds the message back in mission 6.
        if (!uaz1 && !uaz2 && terrorists_killed() && !show) start_message();
    }
}

void Land_capture::describe(engine::ClassInfo<Land_capture>& c) {
    c.inherit<MissionMessage>()
        .field("uaz1", &Land_capture::uaz1, {.doc = "first watched vehicle"})
        .field("uaz2", &Land_capture::uaz2, {.doc = "second watched vehicle"})
        .field("uaz3", &Land_capture::uaz3, {.doc = "third watched vehicle (mission 2)"})
        .field("vip_car", &Land_capture::vip_car,
               {.doc = "the VIP car on its path mover, stopped in mission 2"})
        .field("terrorist", &Land_capture::terrorist, {.doc = "members 0 to 4 must be killed (mission 6)"});
}
ENGINE_REGISTER(Land_capture);

// --- Land_rescue -----------------------------------------------------------------------------------

void Land_rescue::on_frame() {
    // These flags matter only up to the start. Delay looks at none of them, so a crash or failure
    // during the message does not cut it short.
    if (!Mission_failed::missionFailed && Complete_mission_5::splneno &&
        !helicopter_script::crashedHelicopter && !show)
        start_message();
}

void Land_rescue::describe(engine::ClassInfo<Land_rescue>& c) { c.inherit<MissionMessage>(); }
ENGINE_REGISTER(Land_rescue);

// --- entering_trigger ------------------------------------------------------------------------------

void entering_trigger::on_first_frame() { show_note = false; }

// Every entry asks again.
void entering_trigger::on_trigger_enter(engine::Collider& other) {
    // Matched by object name alone. An entry while the request still holds changes nothing,
    // because the flag is already true.
    if (other.game_object().name() == body_collider) show_note = true;
}

void entering_trigger::describe(engine::ClassInfo<entering_trigger>& c) {
    c.static_field("show_note", &entering_trigger::show_note);
}
ENGINE_REGISTER(entering_trigger);

// --- entering_note ---------------------------------------------------------------------------------

engine::ScreenTexture* entering_note::image() { return screen_texture_of(*this, image_reported_); }

engine::Sequence entering_note::Delay() { return note(false); }
engine::Sequence entering_note::Delay_out() { return note(true); }

engine::Sequence entering_note::Fade(float startLevel, float endLevel, float duration) {
    return fade_or_wait(image(), startLevel, endLevel, duration);
}

// Counted from its own start, each sequence shows the picture at 2 s, clears the request at about
// 10 s and hides the picture at about 12 s.
engine::Sequence entering_note::note(bool delivered) {
    co_await engine::wait_seconds(2);
    // With delivered false the texture is left alone, so the picture is the one set in
    // on_first_frame, or tex_out if an earlier note has put it there.
    if (delivered)
        if (engine::ScreenTexture* i = image()) i->texture = tex_out;
    set_shown(image(), true);
    co_await Fade(1, 0, 2);
    co_await engine::next_frame();
    // Ends the run of new sequences: on_frame starts one in every frame for as long as this flag
    // is true.
    entering_trigger::show_note = false;
    co_await engine::wait_seconds(2);
    set_shown(image(), false);
    co_await engine::next_frame();
}

void entering_note::on_first_frame() {
    if (engine::ScreenTexture* i = image()) {
        i->set_enabled(false);
        i->texture = tex;
    }
}

void entering_note::on_frame() {
    const bool requested = entering_trigger::show_note;
    // A fresh request after the last one was cleared is a new entry. The sequences of the earlier
    // entry would go on clearing it and hiding the note for another 10 s, so that the new note never
    // showed; they end here instead.
    if (requested && !requested_) stop_all_sequences();
    // Stored before the early return, so that a frame without a request is remembered as false. If
    // it came after the return, requested_ would stay true after the first entry and no later one
    // would count as new.
    requested_ = requested;
    if (!requested) return;
    // Chosen anew for each sequence, so a delivery completed while the request holds gives the
    // sequences started from then on the delivered picture.
    start_sequence(Complete_mission_28::splneno ? Delay_out() : Delay());
}

void entering_note::describe(engine::ClassInfo<entering_note>& c) {
    c.field("tex", &entering_note::tex, {.doc = "the note before the delivery"})
        .field("tex_out", &entering_note::tex_out, {.doc = "the note once the delivery is done"})
        .method("Delay", &entering_note::Delay)
        .method("Delay_out", &entering_note::Delay_out);
}
ENGINE_REGISTER(entering_note);

// --- Panel_text_radar ------------------------------------------------------------------------------

void Panel_text_radar::show_panel(bool on) {
    // Image and text are switched independently: the text appears even without an image, and an
    // unset textRadar is passed over without a warning.
    if (engine::Image* panel = get_component<engine::Image>()) {
        panel->set_enabled(on);
    } else if (!image_reported_) {
        image_reported_ = true;
        engine::log::warning(game_object().describe(), ": no Image; only the text is shown");
    }
    if (engine::Text* text = textRadar.get()) text->set_enabled(on);
}

engine::Sequence Panel_text_radar::hide() {
    co_await engine::wait_seconds(shown_seconds);
    show_panel(false);
    co_await engine::next_frame();
}

void Panel_text_radar::on_create() { radarDone_num = 0; }

void Panel_text_radar::on_first_frame() { show_panel(false); }

// radarDone_num is both the number of notes shown and the index of the next site to announce.
// Notes therefore come in site order: if splneno2 is set first, its note waits until splneno1 is
// set as well.
void Panel_text_radar::on_frame() {
    const bool done[] = {Complete_mission_37::splneno1, Complete_mission_37::splneno2,
                         Complete_mission_37::splneno3};
    for (int k = 0; k < 3; ++k) {
        if (!done[k] || radarDone_num != k) continue;
        show_panel(true);
        start_sequence(hide());
        // Raised inside the loop, so sites that are already done are caught up within one frame:
        // with all three flags set and a count of 0, the passes take it to 1, 2 and 3. At 3 no
        // index matches any more, and no further note comes.
        radarDone_num = k + 1;
    }
}

void Panel_text_radar::describe(engine::ClassInfo<Panel_text_radar>& c) {
    c.field("textRadar", &Panel_text_radar::textRadar, {.doc = "the panel's text, shown with its image"})
        .field("radarDone_num", &Panel_text_radar::radarDone_num, {.doc = "radar notes shown so far"})
        .method("hide", &Panel_text_radar::hide);
}
ENGINE_REGISTER(Panel_text_radar);

// --- incoming_note ---------------------------------------------------------------------------------

void incoming_note::on_create() {
    // A local flag is enough here, since the lookup is made once per object.
    bool reported = false;
    if (engine::ScreenTexture* i = screen_texture_of(*this, reported)) {
        i->texture = incoming_tex;
        i->set_enabled(true);
    }
    // Started whether or not there is a picture, so the object is removed in either case. The
    // method is given by name, so the string must change along with it.
    invoke("DestroyNow", timeOut);
}

void incoming_note::DestroyNow() {
    // Must come before the destroy, because children that are still attached go with the object.
    if (detachChildren) transform().detach_children();
    engine::destroy(game_object());
}

void incoming_note::describe(engine::ClassInfo<incoming_note>& c) {
    c.field("incoming_tex", &incoming_note::incoming_tex, {.doc = "the picture shown"})
        .field("detachChildren", &incoming_note::detachChildren,
               {.doc = "leave the children in the level when the note goes"})
        .field("timeOut", &incoming_note::timeOut, {.unit = "s", .min = 0, .doc = "how long the note stays"})
        .method("DestroyNow", &incoming_note::DestroyNow);
}
ENGINE_REGISTER(incoming_note);

}  // namespace KORVA
