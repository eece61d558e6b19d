// The clock: scaled and unscaled frame time, the fixed physics step, scaled game time and real time.
//
// Time is kept in whole microseconds, so a headless frame (1/25 s = 40000 us) holds exactly two
// fixed steps (20000 us) and waits of whole frames come out exact and deterministic.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    static constexpr std::int64_t us_per_second = 1'000'000;
    // Real frame time is capped at this before scaling.
    static constexpr std::int64_t max_frame_us = 333'333;

    static std::int64_t to_us(double seconds);
    static float to_seconds(std::int64_t us) { return static_cast<float>(static_cast<double>(us) * 1e-6); }

    // Starts a frame of `real_us` real time.
    void begin_frame(std::int64_t real_us);

    // Scaled frame time in seconds; inside a physics step, the fixed step.
    float delta_time() const { return to_seconds(in_physics_step_ ? fixed_step_us_ : delta_us_); }
    float unscaled_delta_time() const { return to_seconds(unscaled_delta_us_); }
    float fixed_delta_time() const { return to_seconds(fixed_step_us_); }
    void set_fixed_delta_time(float seconds);
    // Scaled game time since the start; inside a physics step, the time of that step.
    float time() const { return to_seconds(in_physics_step_ ? fixed_time_us_ : time_us_); }
    float unscaled_time() const { return to_seconds(unscaled_time_us_); }
    float time_scale() const { return time_scale_; }
    // Negative scales are taken as 0.
    void set_time_scale(float scale) { time_scale_ = scale > 0 ? scale : 0; }
    std::uint64_t frame_count() const { return frame_count_; }
    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    std::int64_t delta_us() const { return delta_us_; }
    std::int64_t time_us() const { return time_us_; }
    std::int64_t fixed_step_us() const { return fixed_step_us_; }
    std::int64_t unscaled_time_us() const { return unscaled_time_us_; }

    // Physics-step bookkeeping for the frame loop: true while another fixed step is due.
    bool take_fixed_step();
    void end_fixed_steps() { in_physics_step_ = false; }
    bool in_physics_step() const { return in_physics_step_; }

  private:
    std::int64_t delta_us_ = 0;
    std::int64_t unscaled_delta_us_ = 0;
    std::int64_t time_us_ = 0;
    std::int64_t unscaled_time_us_ = 0;
    std::int64_t fixed_step_us_ = 20'000;
    std::int64_t fixed_time_us_ = 0;
    std::int64_t accumulator_us_ = 0;
    float time_scale_ = 1.0f;
    std::uint64_t frame_count_ = 0;
    int target_frame_rate_ = -1;
    bool in_physics_step_ = false;
};

}  // namespace engine
