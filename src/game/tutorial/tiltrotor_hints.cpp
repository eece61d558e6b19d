/*
 * Gives two FadingNote classes their settings and conditions: the first is requested through
 * Calibrate_Script::showNote and exits on rotor speed, and its last action raises paka_gone, the
 * exit condition of the second.
 */
#include "game/tutorial/tiltrotor_hints.h"

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_model.h"

namespace KORVA {

namespace {

constexpr FadingNoteRow paka_v22_row{.k = 0.3f, .limit = 1, .text = true};
// Its removal's quicker fade, started last in the first exit frame, is the one seen.
constexpr FadingNoteRow flight_modes_row{
    .k = 0.2f, .limit = 4, .text = true, .fade_out = 4, .removal_fade = 2};

}  // namespace

// --- NOTE_paka_v22 ---------------------------------------------------------------------------------

NOTE_paka_v22::NOTE_paka_v22() : FadingNote(paka_v22_row) {}

bool NOTE_paka_v22::take_fade_in_request() {
    if (!Calibrate_Script::showNote) return false;
    // Lowered as it is taken, so one raising of the flag gives one request; left up, it would ask
    // again at the next call.
    Calibrate_Script::showNote = false;
    return true;
}

// Strictly above: at exactly 0.5 the note stays.
bool NOTE_paka_v22::exit_condition() const { return helicopter_script::rotor_Velocity > 0.5f; }

void NOTE_paka_v22::describe(engine::ClassInfo<NOTE_paka_v22>& c) {
    c.static_field("paka_gone", &NOTE_paka_v22::paka_gone);
}
ENGINE_REGISTER(NOTE_paka_v22);

// --- NOTE_flight_modes_v22 -------------------------------------------------------------------------

NOTE_flight_modes_v22::NOTE_flight_modes_v22() : FadingNote(flight_modes_row) {}

void NOTE_flight_modes_v22::describe(engine::ClassInfo<NOTE_flight_modes_v22>&) {}
ENGINE_REGISTER(NOTE_flight_modes_v22);

}  // namespace KORVA
