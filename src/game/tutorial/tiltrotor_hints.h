// The tilt-rotor's lesson: a collective-lever note that comes with each press of the calibrate
// button and goes once the rotor speed passes 0.5, and a flight-modes note that comes up at full
// strength the moment the first one has gone and fades away on its own.
//
// Statics owned here: NOTE_paka_v22.paka_gone (the collective note has gone; reset by each collective
// note's first frame, so a level with the flight-modes note carries the collective note too).
#pragma once

#include "engine/engine.h"
#include "game/tutorial/fading_hints.h"

namespace KORVA {

class NOTE_paka_v22 final : public FadingNote {
  public:
    static inline bool paka_gone = false;

    NOTE_paka_v22();
    static void describe(engine::ClassInfo<NOTE_paka_v22>& c);

  private:
    bool take_fade_in_request() override;
    bool exit_condition() const override;
    void reset_own_flag() override { paka_gone = false; }
    void last_action() override { paka_gone = true; }
};

class NOTE_flight_modes_v22 final : public FadingNote {
  public:
    NOTE_flight_modes_v22();
    static void describe(engine::ClassInfo<NOTE_flight_modes_v22>& c);

  private:
    bool exit_condition() const override { return NOTE_paka_v22::paka_gone; }
};

}  // namespace KORVA
