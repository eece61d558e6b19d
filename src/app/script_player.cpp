/*
 * Each frame, due events go straight to the world or start the single pilot, which then flies that
 * same frame.
 */
#include "script_player.h"

#include <sstream>

namespace heli {

std::optional<std::string> ScriptPlayer::before_frame(engine::World& world, std::uint64_t frame) {
    // Equality needs events sorted by frame and no frame skipped: one left behind would block
    // those after it.
    while (next_event_ < script_.events.size() && script_.events[next_event_].frame == frame) {
        const InputEvent& ev = script_.events[next_event_++];
        std::optional<std::string> problem;
        if (ev.kind != InputEvent::Kind::pilot)
            problem = apply_input_event(world, ev);
        else if (pilot_)
            problem = "a second pilot while the pilot of " + pilot_->where() + " still flies";
        else
            pilot_.emplace(ev);
        if (problem) {
            std::ostringstream out;
            out << ev.where << ": event at " << ev.at << " s (frame " << frame << "): " << *problem;
            return out.str();
        }
    }
    if (pilot_) {
        if (auto problem = pilot_->fly(world)) return problem;
        // Frees the slot for later frames only; a pilot event due this frame was already refused
        // above.
        if (pilot_->done()) pilot_.reset();
    }
    return std::nullopt;
}

}  // namespace heli
