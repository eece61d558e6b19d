#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Intermediate maths runs in double: rotations are built far less often than they are applied,
// and the extra digits keep read-backs such as 90 or 180 degrees clean.
struct Quat {
    double x, y, z, w;
};

Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat widen(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

double norm(const Quat& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

Quaternion narrow_normalized(const Quat& q) {
    const double n = norm(q);
    if (n == 0.0) return Quaternion::identity();
    return {float(q.x / n), float(q.y / n), float(q.z / n), float(q.w / n)};
}

// Normalising float components whose squares sum to within 2^-24 - 2^-40 of 1 gives them back
// unchanged: each moves by less than a quarter of its float spacing (half of it just below a power
// of two), so narrowing rounds it back. Most rotations are unit already, and this skips the square
// root and the divisions for them with the same result to the bit.
bool unit_already(const Quaternion& q) {
    const double s = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    return std::fabs(s - 1.0) < 0x1p-24 - 0x1p-40;
}

// Rotation about a unit axis.
Quat about_axis(double degrees, double ax, double ay, double az) {
    const double half = degrees * kDegToRad * 0.5;
    const double s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// Angle in [0, 360) from atan2/asin output in radians; -0 and rounding up to 360 both read 0.
float wrap_degrees(double radians) {
    double degrees = radians * kRadToDeg;
    if (degrees < 0.0) degrees += 360.0;
    const float result = float(degrees) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::euler(float x, float y, float z) {
    const Quat q = about_axis(y, 0, 1, 0) * about_axis(x, 1, 0, 0) * about_axis(z, 0, 0, 1);
    return narrow_normalized(q);
}

Quaternion Quaternion::angle_axis(float degrees, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length < 1e-5) return identity();
    return narrow_normalized(about_axis(degrees, ax / length, ay / length, az / length));
}

Quaternion Quaternion::from_to_rotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();

    // Half-way construction: (f x t, 1 + f . t) is twice the wanted rotation's half angle.
    const double fx = f.x, fy = f.y, fz = f.z, tx = t.x, ty = t.y, tz = t.z;
    const double cx = fy * tz - fz * ty, cy = fz * tx - fx * tz, cz = fx * ty - fy * tx;
    const double d = fx * tx + fy * ty + fz * tz;
    if (d < 0.0 && cx * cx + cy * cy + cz * cz < 1e-12) {
        // Opposite: any perpendicular axis works; prefer turning about the vertical.
        Vector3 axis = Vector3::project_on_plane(Vector3::up(), f).normalized();
        if (axis == Vector3::zero()) axis = Vector3::project_on_plane(Vector3::right(), f).normalized();
        return narrow_normalized({axis.x, axis.y, axis.z, 0.0});
    }
    return narrow_normalized({cx, cy, cz, 1.0 + d});
}

Quaternion Quaternion::look_rotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::cross(up.normalized(), f).normalized();
    if (r == Vector3::zero()) return from_to_rotation(Vector3::forward(), f);
    const Vector3 u = Vector3::cross(f, r);
    // Columns are where the rotation sends right, up and forward.
    return from_glm(glm::quat_cast(glm::mat3(r.glm(), u.glm(), f.glm()))).normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerp_unclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::slerp_unclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quat qa = widen(a.normalized());
    Quat qb = widen(b.normalized());
    double cosine = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (cosine < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosine = -cosine;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Nearly equal: sin(theta) is too small to divide by, and the arc is a straight line anyway.
    if (cosine < 0.9999) {
        const double theta = std::acos(cosine);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return narrow_normalized(
        {qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    return lerp_unclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::lerp_unclamped(const Quaternion& a, const Quaternion& b, float t) {
    const double sign = dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double wa = 1.0 - t;
    const double wb = sign * t;
    return narrow_normalized(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::rotate_towards(const Quaternion& from, const Quaternion& to, float max_degrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return to.normalized();
    return slerp_unclamped(from, to, std::min(1.0f, max_degrees / total));
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // The rotation taking a to b is conj(a) * b; atan2 keeps small angles exact where
    // acos(|dot|) would round them to zero or to a few hundredths of a degree.
    const Quat r = Quat{-a.x, -a.y, -a.z, a.w} * widen(b);
    const double vector_length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return float(2.0 * std::atan2(vector_length, std::fabs(r.w)) * kRadToDeg);
}

bool Quaternion::approximately(const Quaternion& a, const Quaternion& b, float eps) {
    return std::fabs(dot(a, b)) >= 1.0f - eps;
}

Vector3 Quaternion::euler_angles() const {
    Quat q = widen(*this);
    const double n = norm(q);
    if (n == 0.0) return Vector3::zero();
    q = {q.x / n, q.y / n, q.z / n, q.w / n};

    // With M = Ry Rx Rz: forward = M (0, 0, 1) = (cos x sin y, -sin x, cos x cos y), and the y row
    // of M is (cos x sin z, cos x cos z, -sin x). x comes from atan2 rather than asin: near +-90
    // asin turns float rounding of the components into hundredths of a degree.
    const double forward_x = 2.0 * (q.x * q.z + q.w * q.y);
    const double forward_z = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double sin_x = 2.0 * (q.w * q.x - q.y * q.z);
    const double cos_x = std::hypot(forward_x, forward_z);
    const double x_rad = std::atan2(sin_x, cos_x);
    double y_rad = 0.0;
    double z_rad = 0.0;
    // Right up to the lock, y and z read separately still rebuild the rotation (their rounding
    // errors cancel). At the lock their split is arbitrary: z reads 0 so the values stay steady.
    if (cos_x > 1e-6) {
        y_rad = std::atan2(forward_x, forward_z);
        z_rad = std::atan2(2.0 * (q.x * q.y + q.w * q.z), 1.0 - 2.0 * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: y and z turn about the same world axis. Put it all in y, read from where
        // right = Ry (1, 0, 0) ends up.
        y_rad = std::atan2(2.0 * (q.w * q.y - q.x * q.z), 1.0 - 2.0 * (q.y * q.y + q.z * q.z));
    }
    return {wrap_degrees(x_rad), wrap_degrees(y_rad), wrap_degrees(z_rad)};
}

void Quaternion::to_angle_axis(float& degrees, Vector3& axis) const {
    const Quat q = widen(normalized());
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-9) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    degrees = float(2.0 * std::atan2(s, q.w) * kRadToDeg);
    axis = {float(q.x / s), float(q.y / s), float(q.z / s)};
}

Quaternion Quaternion::normalized() const {
    if (unit_already(*this)) return *this;
    return narrow_normalized(widen(*this));
}

Quaternion Quaternion::inverse() const {
    // The conjugate undoes the rotation; normalising it makes it exact for non-unit input too.
    if (unit_already(*this)) return {-x, -y, -z, w};
    return narrow_normalized({-double(x), -double(y), -double(z), double(w)});
}

}  // namespace engine
