// The frame, in this order:
//
//  1. physics         while the accumulated scaled time holds a fixed step (0.02 s): every behaviour's
//                     physics-step call, one world step, then that step's contact and trigger events.
//                     No steps at time scale 0.
//  2. early flush     objects destroyed so far this frame go now.
//  3. input           the input snapshot for this frame.
//  4. first frame     first-frame calls of behaviours created in an earlier frame, creation order.
//  5. per frame       per-frame calls, creation order.
//  6. sequences       timed step sequences and delayed calls that are due.
//  7. after frame     after-all-per-frame calls.
//  8. late flush      destroy flush.
//  9. paint           the GUI paint pass, render, then camera-image-finished calls.
// 10. end of frame    preference flush if anything changed; a requested scene switch takes effect.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class FramePhase : std::uint8_t {
    idle,  // between frames (scene loads before the first frame, test set-up)
    physics,
    early_flush,
    input,
    first_frame,
    per_frame,
    sequences,
    after_frame,
    late_flush,
    paint,
    end_of_frame,
};

std::string_view phase_name(FramePhase phase);

}  // namespace engine
