/*
 * Advances the game clock once per frame and then hands out the fixed steps that the added scaled
 * time pays for, so begin_frame() must run before the take_fixed_step() loop.
 */
#include "engine/core/time.h"

#include <cmath>

namespace engine {

std::int64_t Clock::to_us(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    if (seconds > 1e9) return static_cast<std::int64_t>(1e15);
    return std::llround(seconds * 1e6);
}

void Clock::begin_frame(std::int64_t real_us) {
    if (real_us < 0) real_us = 0;
    ++frame_count_;
    unscaled_delta_us_ = real_us;
    unscaled_time_us_ += real_us;
    std::int64_t capped = real_us < max_frame_us ? real_us : max_frame_us;
    delta_us_ = time_scale_ == 1.0f ? capped : std::llround(static_cast<double>(capped) * time_scale_);
    time_us_ += delta_us_;
    accumulator_us_ += delta_us_;
}

void Clock::set_fixed_delta_time(float seconds) {
    std::int64_t us = to_us(seconds);
    fixed_step_us_ = us >= 1000 ? us : 1000;  // a step under 1 ms would stall the frame
}

bool Clock::take_fixed_step() {
    if (time_scale_ <= 0 || accumulator_us_ < fixed_step_us_) {
        in_physics_step_ = false;
        return false;
    }
    // What is left stays for later frames: with the default 20000 us step, a 50000 us frame gives
    // two steps and carries 10000 us over.
    accumulator_us_ -= fixed_step_us_;
    fixed_time_us_ += fixed_step_us_;
    in_physics_step_ = true;
    return true;
}

}  // namespace engine
