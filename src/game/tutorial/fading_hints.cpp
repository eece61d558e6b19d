/*
 * Runs the tutorial notes, panels that fade in on a condition, fade out on another and then
 * destroy their object. FadingNote::on_frame drives the shared cycle, while each note supplies a
 * row of timings and its own conditions. The notes hand over through static flags: pedals waits
 * for hover_gone, control for pedals_gone, and so on through views, pan and refuel to the FLIR
 * note. Because those flags outlive a level, they have to be lowered again before a lesson
 * restarts. NOTE_calibrate stands apart, with its own frame logic and a plain timer.
 */
#include "game/tutorial/fading_hints.h"

#include <algorithm>
#include <string>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"

namespace KORVA {

namespace {

constexpr FadingNoteRow calibrate_row{.k = 0.5f, .limit = 4, .fade_out = 0, .removal_fade = 0};
constexpr FadingNoteRow paka_row{.k = 0.7f, .limit = 1, .text = true};
constexpr FadingNoteRow hover_row{.k = 0.7f, .limit = 1, .text = true, .latched = true};
constexpr FadingNoteRow pedals_row{.k = 0.7f, .limit = 1, .text = true, .latched = true};
constexpr FadingNoteRow control_row{.k = 0.7f, .limit = 1, .latched = true};
constexpr FadingNoteRow views_row{.k = 1, .limit = 1, .text = true, .latched = true};
constexpr FadingNoteRow pan_row{.k = 1, .limit = 1, .latched = true, .hold = 5};
// Its slow fade-in holds the panel at full strength until 8 s, past its 5 s hold.
constexpr FadingNoteRow refuel_row{
    .k = 1, .limit = 4, .text = true, .latched = true, .fade_out = 4, .removal_fade = 4, .hold = 5};
constexpr FadingNoteRow flir_row{.k = 1, .limit = 1, .latched = true, .hold = 20};

float ground() { return Dashboard_Gauges_Script::groundHit.distance; }

// A level that carries one of the later notes starts the lesson from the hover note.
void restart_lesson() {
    // pan_gone and refuel_gone are not lowered here; the notes that own them do that in their
    // on_create.
    NOTE_hover::hover_gone = false;
    NOTE_pedals::pedals_gone = false;
    NOTE_control::controls_gone = false;
    NOTE_views::views_gone = false;
}

}  // namespace

// --- FadingNote ------------------------------------------------------------------------------------

engine::Sequence FadingNote::Fade(float startLevel, float endLevel, float duration) {
    // The end level is reached after duration / k seconds, and the sequence ends after limit *
    // duration / k. A fade-in of 2 s with k = 0.7 has speed 0.35 and needs about 2.9 s.
    const float speed = row_.k / duration;
    const float limit = row_.limit;
    float t = 0;
    for (;;) {
        // t runs on past 1 when the limit is above 1; the clamp then holds the end level instead
        // of overshooting it.
        write_alpha(startLevel + (endLevel - startLevel) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::next_frame();
        t += engine::Time::delta_time() * speed;
        if (t >= limit) co_return;
    }
}

// Awaits its own fade so that last_action and the removal come strictly after it. With the refuel
// row that is 4 * 4 / 1 = 16 s, although the alpha is already 0 after 4 s. last_action must stay
// ahead of destroy, as it hands over to the next note.
engine::Sequence FadingNote::Wait() {
    co_await Fade(1, 0, row_.removal_fade);
    last_action();
    engine::destroy(game_object());
}

engine::Sequence FadingNote::Delay() {
    co_await engine::wait_seconds(row_.hold);
    delayed = true;
    co_await engine::next_frame();
}

void FadingNote::set_up_panel() {
    panel_ = game_object().get_component<engine::Image>();
    if (row_.text) text_note = game_object().get_component_in_children<engine::Text>();
    std::string missing;
    if (!panel_) missing = "no Image (its panel)";
    if (row_.text && !text_note)
        missing += std::string(missing.empty() ? "" : " and ") + "no Text (its wording)";
    if (!missing.empty())
        engine::log::warning(game_object().describe(), " has ", missing,
                             "; the note runs without showing it");
    // Starts the note invisible whatever alpha the content gave it.
    write_alpha(0);
}

void FadingNote::write_alpha(float alpha) {
    engine::Image* image = panel_.get();
    if (!image) return;
    // Only the alpha changes on the panel; the wording takes over the panel's colour as well, so a
    // tint set on the text in the content is lost.
    image->color.a = alpha;
    if (engine::Text* text = text_note.get())
        text->color = {image->color.r, image->color.g, image->color.b, alpha};
}

void FadingNote::on_first_frame() {
    set_up_panel();
    reset_own_flag();
}

void FadingNote::on_frame() {
    // A latched note tests a lasting condition, and `show` keeps it from starting a new fade in
    // each frame. An unlatched one relies on the request being used up when it is taken.
    if (row_.latched ? !show && in_condition() : take_fade_in_request()) {
        start_sequence(Fade(0, 1, 2));
        show = true;
        on_fade_in();
    }
    if (exit_condition()) {
        on_exit();
        start_sequence(Fade(1, 0, row_.fade_out));
        start_sequence(Wait());
    }
    // Runs in each frame of the hold, so before_hold can poll for input. Each pass also starts
    // another Delay; the first to finish raises `delayed` and ends this, and the later ones merely
    // set it again.
    if (row_.hold > 0 && show && !delayed) {
        before_hold();
        start_sequence(Delay());
    }
}

// --- NOTE_calibrate --------------------------------------------------------------------------------

NOTE_calibrate::NOTE_calibrate() : FadingNote(calibrate_row) {}

// A plain timer: unlike the shared Wait it neither fades nor calls last_action.
engine::Sequence NOTE_calibrate::Wait() {
    co_await engine::wait_seconds(5);
    engine::destroy(game_object());
}

void NOTE_calibrate::on_first_frame() {
    set_up_panel();
    // With k = 0.5 the speed is 0.125 per second, so the alpha is about 0.375 when the 5 s timer
    // removes the object.
    start_sequence(Fade(1, 0, 4));
}

void NOTE_calibrate::on_frame() {
    // Calibrating removes the note at once. Otherwise a further timer starts every frame, and the
    // earliest one decides, about 5 s after the first frame.
    if (helicopter_script::calibratePressed)
        engine::destroy(game_object());
    else
        start_sequence(Wait());
}

void NOTE_calibrate::describe(engine::ClassInfo<NOTE_calibrate>&) {}
ENGINE_REGISTER(NOTE_calibrate);

// --- NOTE_paka -------------------------------------------------------------------------------------

NOTE_paka::NOTE_paka() : FadingNote(paka_row) {}

bool NOTE_paka::take_fade_in_request() {
    if (!Calibrate_Script::showNote) return false;
    // Lowering the flag makes one request start one fade-in; left up, it would start another in
    // every frame.
    Calibrate_Script::showNote = false;
    return true;
}

bool NOTE_paka::exit_condition() const { return helicopter_script::rotor_Velocity > 0.4f; }

void NOTE_paka::describe(engine::ClassInfo<NOTE_paka>&) {}
ENGINE_REGISTER(NOTE_paka);

// --- NOTE_hover ------------------------------------------------------------------------------------

NOTE_hover::NOTE_hover() : FadingNote(hover_row) {}

// Requiring hover to be off keeps this from holding together with the exit condition.
bool NOTE_hover::in_condition() const { return ground() > 10 && !Hover::hoverIsOn; }
bool NOTE_hover::exit_condition() const { return Hover::hoverIsOn; }

void NOTE_hover::describe(engine::ClassInfo<NOTE_hover>& c) {
    c.static_field("hover_gone", &NOTE_hover::hover_gone);
}
ENGINE_REGISTER(NOTE_hover);

// --- NOTE_pedals -----------------------------------------------------------------------------------

NOTE_pedals::NOTE_pedals() : FadingNote(pedals_row) {}

bool NOTE_pedals::in_condition() const { return ground() > 1 && NOTE_hover::hover_gone; }
bool NOTE_pedals::exit_condition() const {
    return GUI_tail_rotor::touched || GUI_tail_rotor_negative::touched;
}

void NOTE_pedals::describe(engine::ClassInfo<NOTE_pedals>& c) {
    c.static_field("pedals_gone", &NOTE_pedals::pedals_gone);
}
ENGINE_REGISTER(NOTE_pedals);

// --- NOTE_control ----------------------------------------------------------------------------------

NOTE_control::NOTE_control() : FadingNote(control_row) {}

bool NOTE_control::in_condition() const { return ground() > 10 && NOTE_pedals::pedals_gone; }
bool NOTE_control::exit_condition() const {
    // The flag is tested again so that speed gained before this note's turn, say 60 during the
    // hover note, does not dismiss it.
    return Dashboard_Gauges_Script::rychlostInt > 50 && NOTE_pedals::pedals_gone;
}

void NOTE_control::describe(engine::ClassInfo<NOTE_control>& c) {
    c.static_field("controls_gone", &NOTE_control::controls_gone);
}
ENGINE_REGISTER(NOTE_control);

// --- NOTE_views ------------------------------------------------------------------------------------

NOTE_views::NOTE_views() : FadingNote(views_row) {}

bool NOTE_views::in_condition() const { return NOTE_control::controls_gone; }
// As with the control note, using the FLIR view before this note's turn does not count.
bool NOTE_views::exit_condition() const { return NOTE_control::controls_gone && Flir_script::inFlir; }

void NOTE_views::describe(engine::ClassInfo<NOTE_views>& c) {
    c.static_field("views_gone", &NOTE_views::views_gone);
}
ENGINE_REGISTER(NOTE_views);

// --- NOTE_pan --------------------------------------------------------------------------------------

NOTE_pan::NOTE_pan() : FadingNote(pan_row) {}

void NOTE_pan::on_create() {
    restart_lesson();
    pan_gone = false;
}

bool NOTE_pan::in_condition() const { return NOTE_views::views_gone && !Flir_script::inFlir; }

// The refuel note may start only once this one is gone.
void NOTE_pan::last_action() { NOTE_refuel::delayed1 = true; }

void NOTE_pan::describe(engine::ClassInfo<NOTE_pan>& c) { c.static_field("pan_gone", &NOTE_pan::pan_gone); }
ENGINE_REGISTER(NOTE_pan);

// --- NOTE_refuel -----------------------------------------------------------------------------------

NOTE_refuel::NOTE_refuel() : FadingNote(refuel_row) {}

// Closes the start window 5 s after the fade-in began; the note itself stays, since `show` is
// already set.
engine::Sequence NOTE_refuel::Delay1() {
    co_await engine::wait_seconds(5);
    delayed1 = false;
    co_await engine::next_frame();
}

void NOTE_refuel::on_create() {
    restart_lesson();
    delayed1 = false;
    refuel_gone = false;
}

// pan_gone alone is not enough: delayed1 rises in the pan note's last_action, after that note's
// closing fade.
bool NOTE_refuel::in_condition() const { return NOTE_pan::pan_gone && !Flir_script::inFlir && delayed1; }

void NOTE_refuel::on_fade_in() { start_sequence(Delay1()); }

void NOTE_refuel::describe(engine::ClassInfo<NOTE_refuel>& c) {
    c.static_field("delayed1", &NOTE_refuel::delayed1).static_field("refuel_gone", &NOTE_refuel::refuel_gone);
}
ENGINE_REGISTER(NOTE_refuel);

// --- GUI_FLIR_tutorial -----------------------------------------------------------------------------

GUI_FLIR_tutorial::GUI_FLIR_tutorial() : FadingNote(flir_row) {}

// The view hold of an earlier level that ended while this note was up must not carry over.
void GUI_FLIR_tutorial::on_create() {
    restart_lesson();
    flir_gone = false;
    pause_camera_switch = false;
}

void GUI_FLIR_tutorial::on_first_frame() {
    // The base call must stay: it finds the panel, hides it and resets the note's own flag.
    FadingNote::on_first_frame();
    tap_area_ = game_object().get_component<engine::ScreenTexture>();
    if (!tap_area_)
        engine::log::warning(game_object().describe(),
                             " has no ScreenTexture (its tap area); taps do not close it");
}

bool GUI_FLIR_tutorial::in_condition() const { return NOTE_refuel::refuel_gone; }

// A tap closes the note early, without counting it as read to the end.
void GUI_FLIR_tutorial::before_hold() {
    // Called only while the note is shown and its 20 s hold is running, so later taps are not read
    // here. The tap area may be missing.
    engine::ScreenTexture* area = tap_area_.get();
    if (area && area->tapped_this_frame()) start_sequence(Wait());
}

void GUI_FLIR_tutorial::describe(engine::ClassInfo<GUI_FLIR_tutorial>& c) {
    c.static_field("flir_gone", &GUI_FLIR_tutorial::flir_gone)
        .static_field("pause_camera_switch", &GUI_FLIR_tutorial::pause_camera_switch);
}
ENGINE_REGISTER(GUI_FLIR_tutorial);

}  // namespace KORVA
