// Scalar helpers for game code. Angles in degrees.
#pragma once

#include <limits>
#include <numbers>

namespace engine::mathf {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float deg2rad = pi / 180.0f;
inline constexpr float rad2deg = 180.0f / pi;
// Smallest positive float (a denormal).
inline constexpr float epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float infinity = std::numeric_limits<float>::infinity();

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4): every displayed whole number uses this.
float round_half_even(float f);
// round_half_even as an int, saturating at the int range; NaN gives 0. Likewise the next two.
int round_to_int(float f);
int floor_to_int(float f);
int ceil_to_int(float f);

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

constexpr float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
// t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return lerp_unclamped(a, b, clamp01(t)); }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverse_lerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

// t wrapped into [0, length] (length > 0); 0 when length is 0.
float repeat(float t, float length);
// t bouncing between 0 and length.
float ping_pong(float t, float length);

// Shortest signed turn from current to target, in (-180, 180].
float delta_angle(float current, float target);
// a moved toward b by the fraction t (clamped to [0, 1]) of delta_angle(a, b). Not wrapped into
// [0, 360): lerp_angle(350, 10, 0.5) is 360.
float lerp_angle(float a, float b, float t);
// Steps by at most max_delta, landing exactly on target.
float move_towards(float current, float target, float max_delta);
// move_towards the shorter way round the circle; lands exactly on target once within max_delta.
float move_towards_angle(float current, float target, float max_delta);
// Brings angle once into [-360, 360] (add 360 if below -360, then subtract 360 if above 360) and
// clamps it to [min, max]. Only one turn is removed: -800 stays outside as -440.
float clamp_angle(float angle, float min, float max);

// 1 for f >= 0 (including -0), else -1.
constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
// |a - b| <= eps, the tolerance growing with the operands once they exceed 1 in size.
bool approximately(float a, float b, float eps = 1e-5f);

// Eases from `from` to `to` with zero slope at both ends; t clamped to [0, 1].
constexpr float smooth_step(float from, float to, float t) {
    const float s = clamp01(t);
    return lerp_unclamped(from, to, s * s * (3.0f - 2.0f * s));
}

// Critically damped spring towards target, reaching it in about smooth_time seconds and never
// overshooting. `velocity` carries the state between calls; speed is capped at max_speed.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float delta_time);

}  // namespace engine::mathf
