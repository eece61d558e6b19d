// Plays an input script into a world, one call per frame before the world steps: the events that
// fall due, then the test pilot while one flies. Shared by `heli run` and `heli play`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input_script.h"
#include "test_pilot.h"

namespace heli {

class ScriptPlayer {
  public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Applies what falls due before `frame` (0-based, frames in order); an error line (with the
    // event's or leg's place) when the run must stop.
    std::optional<std::string> before_frame(engine::World& world, std::uint64_t frame);

    // Events not yet applied.
    std::size_t pending() const { return script_.events.size() - next_event_; }
    // True while a pilot flies.
    bool piloting() const { return pilot_.has_value(); }

  private:
    InputScript script_;
    std::size_t next_event_ = 0;
    std::optional<TestPilot> pilot_;
};

}  // namespace heli
