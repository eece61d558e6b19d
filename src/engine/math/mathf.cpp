/*
 * Rounds floats to int, wraps values and angles, steps towards targets and runs a damped spring.
 * Angle lerps and steps go through delta_angle, which wraps through repeat, so a change to repeat
 * reaches them and ping_pong too. No state is kept here; the spring's velocity lives with the
 * caller.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::mathf {

namespace {

// An already-whole float as an int, saturating at the int range; NaN gives 0.
int whole_to_int(float whole) {
    // Must come first: NaN fails both range tests below, and casting it to int is undefined.
    if (std::isnan(whole)) return 0;
    // -2^31 is exact in float, 2^31 is the first value past INT_MAX.
    if (whole >= 2147483648.0f) return INT_MAX;
    if (whole <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(whole);
}

}  // namespace

float round_half_even(float f) { return std::nearbyint(f); }
int round_to_int(float f) { return whole_to_int(std::nearbyint(f)); }
int floor_to_int(float f) { return whole_to_int(std::floor(f)); }
int ceil_to_int(float f) { return whole_to_int(std::ceil(f)); }

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor, unlike truncation, wraps negatives upward: t = -30 with length 360 gives -30 + 360 =
    // 330. The clamp absorbs rounding at the ends.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ping_pong(float t, float length) {
    // For ping_pong(5, 3), folded is 5 in a period of 6, giving 3 - |5 - 3| = 1.
    const float folded = repeat(t, length * 2.0f);
    return length - std::fabs(folded - length);
}

float delta_angle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    float delta = repeat(target - current, 360.0f);
    // repeat may return 360 itself through rounding; that too becomes 0.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }

float move_towards(float current, float target, float max_delta) {
    if (std::fabs(target - current) <= max_delta) return target;
    return current + sign(target - current) * max_delta;
}

float move_towards_angle(float current, float target, float max_delta) {
    const float delta = delta_angle(current, target);
    // Returns target as given, but a partial step is not wrapped: 350 towards 10 by 15 gives 365.
    if (std::fabs(delta) <= max_delta) return target;
    return current + sign(delta) * max_delta;
}

float clamp_angle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return clamp(angle, min, max);
}

bool approximately(float a, float b, float eps) {
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= eps * scale;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float delta_time) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    // A cheap, accurate stand-in for exp(-x) over the range a frame covers.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float max_change = max_speed * smooth_time;
    // Caps speed by pulling the target closer: with max_speed 10 and smooth_time 0.5, a target 100
    // away is treated as 5 away.
    const float change = clamp(current - target, -max_change, max_change);
    const float limited_target = current - change;

    const float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    float output = limited_target + (change + temp) * decay;

    // Past the real target: stop on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // Clearing the velocity keeps the next call from carrying on past the target.
        velocity = 0.0f;
    }
    return output;
}

}  // namespace engine::mathf
