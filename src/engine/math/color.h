// Linear RGBA colour, each channel nominally 0..1 (not clamped: maths may overshoot).
#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Holds a colour as four floats with the arithmetic for blending and tinting it, plus conversion
// to and from glm. Every operator, scaling included, treats alpha like the other channels, and
// nothing here clamps a channel, so results can leave 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to opaque here, whereas a default-constructed colour is fully transparent
    // black.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warm yellow rather than pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // t clamped to [0, 1].
    static constexpr Color lerp(const Color& from, const Color& to, float t) {
        // A NaN t fails both tests and passes through, making the channels NaN.
        return lerp_unclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    // t outside 0..1 extrapolates: red from 0.2 to 0.6 at t = 1.5 gives 0.8.
    static constexpr Color lerp_unclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    glm::vec4 glm() const { return {r, g, b, a}; }
    static Color from_glm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

constexpr Color operator+(const Color& p, const Color& q) {
    return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}
constexpr Color operator-(const Color& p, const Color& q) {
    return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
}
// Componentwise: tints p by q.
constexpr Color operator*(const Color& p, const Color& q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}
// Alpha scales as well, so white() * 0.5f is half transparent, unlike gray().
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Exact comparison without tolerance, so computed colours may differ in the last bit; a NaN
// channel makes a colour unequal to itself.
constexpr bool operator==(const Color& p, const Color& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}
constexpr bool operator!=(const Color& p, const Color& q) { return !(p == q); }

}  // namespace engine
