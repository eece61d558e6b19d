/*
 * Computes lengths, unit vectors, angles, projections and stepped moves for vectors of two, three
 * and four components. Templates in the unnamed namespace hold the length logic that the
 * dimensions share, and the public members forward to them, so a change to one template reaches
 * each type that uses it. The angle functions first turn away near-zero input, then pass a cross
 * product and a dot product to a common atan2 helper. Nothing here keeps state; results come back
 * by value.
 */
#include "engine/math/vector.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Shorter than this counts as the zero vector.
constexpr float kZeroLength = 1e-5f;
// Held in double because the angle functions compare it with squared lengths summed in double,
// which spares them a square root.
constexpr double kZeroSqrLength = double(kZeroLength) * double(kZeroLength);

// atan2 of |a x b| against a . b stays accurate near 0 and 180 degrees, where acos of the
// normalised dot product loses half its digits. Done in double so huge vectors cannot overflow.
float angle_from(double cross_length, double dot) {
    // The sign of cross_length carries into the result, which the 2D signed_angle relies on; a
    // non-negative cross_length gives 0 to 180.
    return float(std::atan2(cross_length, dot) * (180.0 / std::numbers::pi));
}

template <class V>
V move_towards_impl(const V& current, const V& target, float max_delta) {
    const V delta = target - current;
    const float distance = delta.magnitude();
    // The zero test matters for a negative max_delta: at the target the first test then fails, and
    // the next line would divide by zero. Going from (0, 0) to (3, 4) by 1 scales delta by 1 / 5
    // and gives (0.6, 0.8).
    if (distance <= max_delta || distance == 0.0f) return target;
    return current + delta * (max_delta / distance);
}

template <class V>
V clamp_magnitude_impl(const V& v, float max_length) {
    const float sqr = v.sqr_magnitude();
    // Comparing squares saves the root for vectors already short enough, and a zero vector leaves
    // here before the division. Clamping (3, 4) to 2 finds 25 > 4 and scales by 2 / 5 to (1.2,
    // 1.6).
    if (sqr <= max_length * max_length) return v;
    return v * (max_length / std::sqrt(sqr));
}

template <class V>
V normalized_impl(const V& v) {
    const float length = v.magnitude();
    if (length < kZeroLength) return V{};
    return v / length;
}

}  // namespace

// --- Vector2 ---------------------------------------------------------------------------------

float Vector2::magnitude() const { return std::sqrt(sqr_magnitude()); }
Vector2 Vector2::normalized() const { return normalized_impl(*this); }
float Vector2::distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

float Vector2::angle(const Vector2& from, const Vector2& to) { return std::fabs(signed_angle(from, to)); }

float Vector2::signed_angle(const Vector2& from, const Vector2& to) {
    const double ax = from.x, ay = from.y, bx = to.x, by = to.y;
    if (ax * ax + ay * ay < kZeroSqrLength || bx * bx + by * by < kZeroSqrLength) return 0.0f;
    // In 2D the cross product is one signed number: from (1, 0) to (0, 1) it is 1 with a dot of 0,
    // giving +90, and swapping the arguments gives -90.
    return angle_from(ax * by - ay * bx, ax * bx + ay * by);
}

Vector2 Vector2::move_towards(const Vector2& current, const Vector2& target, float max_delta) {
    return move_towards_impl(current, target, max_delta);
}

Vector2 Vector2::clamp_magnitude(const Vector2& v, float max_length) {
    return clamp_magnitude_impl(v, max_length);
}

Vector2 Vector2::reflect(const Vector2& direction, const Vector2& normal) {
    return direction - normal * (2.0f * dot(direction, normal));
}

// --- Vector3 ---------------------------------------------------------------------------------

float Vector3::magnitude() const { return std::sqrt(sqr_magnitude()); }
Vector3 Vector3::normalized() const { return normalized_impl(*this); }
float Vector3::distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

float Vector3::angle(const Vector3& from, const Vector3& to) {
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    if (ax * ax + ay * ay + az * az < kZeroSqrLength || bx * bx + by * by + bz * bz < kZeroSqrLength) {
        return 0.0f;
    }
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return angle_from(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz);
}

float Vector3::signed_angle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsigned_angle = angle(from, to);
    // Only the sign of the dot product is used, so `axis` need not be unit length. A zero dot
    // keeps the positive angle, so exactly opposite vectors read +180.
    return dot(axis, cross(from, to)) < 0.0f ? -unsigned_angle : unsigned_angle;
}

Vector3 Vector3::move_towards(const Vector3& current, const Vector3& target, float max_delta) {
    return move_towards_impl(current, target, max_delta);
}

Vector3 Vector3::clamp_magnitude(const Vector3& v, float max_length) {
    return clamp_magnitude_impl(v, max_length);
}

Vector3 Vector3::project(const Vector3& v, const Vector3& normal) {
    const float sqr = normal.sqr_magnitude();
    if (sqr < kZeroLength * kZeroLength) return zero();
    // Dividing by the squared length makes up for a normal that is not unit length: v (2, 3, 0) on
    // normal (0, 2, 0) gives 6 / 4 = 1.5, hence (0, 3, 0).
    return normal * (dot(v, normal) / sqr);
}

Vector3 Vector3::project_on_plane(const Vector3& v, const Vector3& plane_normal) {
    return v - project(v, plane_normal);
}

Vector3 Vector3::reflect(const Vector3& direction, const Vector3& normal) {
    return direction - normal * (2.0f * dot(direction, normal));
}

// --- Vector4 ---------------------------------------------------------------------------------

float Vector4::magnitude() const { return std::sqrt(sqr_magnitude()); }
Vector4 Vector4::normalized() const { return normalized_impl(*this); }
float Vector4::distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::move_towards(const Vector4& current, const Vector4& target, float max_delta) {
    return move_towards_impl(current, target, max_delta);
}

}  // namespace engine
