// Rotations as unit quaternions, stored x, y, z, w.
//
// Space is left-handed (x right, y up, z forward); angles are in degrees. Euler angles (x, y, z)
// apply z, then x, then y, i.e. euler(x, y, z) == euler(0, y, 0) * euler(x, 0, 0) * euler(0, 0, z):
// +x pitches the nose down, +y yaws right, +z rolls left.
//
// `q * r` is "q, then r about q's own axes"; `r * q` is "q, then r about world axes".
// Every function here that makes a quaternion returns it normalised, except operator*, which is
// the plain Hamilton product (normalise accumulated products yourself, or through a setter).
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion euler(float x, float y, float z);
    static Quaternion euler(const Vector3& angles) { return euler(angles.x, angles.y, angles.z); }
    // A zero axis gives the identity.
    static Quaternion angle_axis(float degrees, const Vector3& axis);
    // Shortest arc turning `from` onto `to`. Opposite vectors turn 180 degrees about an axis
    // perpendicular to `from`: world up projected off `from` when possible, else world right.
    // A zero vector gives the identity.
    static Quaternion from_to_rotation(const Vector3& from, const Vector3& to);
    // The rotation whose forward (0, 0, 1) is `forward` and whose up lies in the plane of
    // `forward` and `up`. Zero forward gives the identity; `up` parallel to `forward` gives the
    // shortest arc from world forward.
    static Quaternion look_rotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Spherical interpolation the shorter way round; t is clamped to [0, 1].
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerp_unclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation the shorter way round; t is clamped to [0, 1].
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerp_unclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most max_degrees, never past `to`.
    static Quaternion rotate_towards(const Quaternion& from, const Quaternion& to, float max_degrees);
    // Degrees in [0, 180] between the two rotations; q and -q are the same rotation.
    static float angle(const Quaternion& a, const Quaternion& b);
    static constexpr float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion inverse(const Quaternion& q) { return q.inverse(); }
    // True when the two rotations are the same within eps: |dot| >= 1 - eps.
    static bool approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-6f);

    // Each angle in [0, 360); x in [0, 90] or [270, 360). Near x = +-90 (gimbal lock) z reads 0
    // and y carries the whole turn about the vertical.
    Vector3 euler_angles() const;
    void set_euler(float x_deg, float y_deg, float z_deg) { *this = euler(x_deg, y_deg, z_deg); }
    void set_euler(const Vector3& angles) { *this = euler(angles); }
    // degrees in [0, 360] and a unit axis, so that angle_axis(degrees, axis) gives this rotation
    // back. The identity reads 0 degrees about (1, 0, 0).
    void to_angle_axis(float& degrees, Vector3& axis) const;
    // The zero quaternion normalises to the identity.
    Quaternion normalized() const;
    // The inverse rotation (unit length even for non-unit input); the zero quaternion gives the
    // identity.
    Quaternion inverse() const;

    glm::quat glm() const { return glm::quat(w, x, y, z); }
    static Quaternion from_glm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q is expected to be unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part: cheaper than q v q*.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::cross(u, t);
}

constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
