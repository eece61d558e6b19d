/*
 * Builds and applies 4x4 transforms, handing matrix products, projections, determinants and
 * inverses to glm. Matrices cross over through glm() and from_glm, which copy the sixteen floats
 * in order because both sides store columns first. The translation, scale and combined builders
 * start from an identity or a rotation and overwrite only the entries they need.
 */
#include "engine/math/matrix.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4x4 Matrix4x4::trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling the rotation's columns equals rotation * scale, so scale acts along the object's
        // own axes before the turn. Translation goes in afterwards, untouched by either.
        r.m(row, 0) *= scale.x;
        r.m(row, 1) *= scale.y;
        r.m(row, 2) *= scale.z;
    }
    r.m(0, 3) = position.x;
    r.m(1, 3) = position.y;
    r.m(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::translate(const Vector3& v) {
    Matrix4x4 r;
    r.m(0, 3) = v.x;
    r.m(1, 3) = v.y;
    r.m(2, 3) = v.z;
    return r;
}

// Normalising first keeps a non-unit quaternion from adding scale or distortion.
Matrix4x4 Matrix4x4::rotate(const Quaternion& q) { return from_glm(glm::mat4_cast(q.normalized().glm())); }

Matrix4x4 Matrix4x4::scale(const Vector3& v) {
    Matrix4x4 r;
    r.m(0, 0) = v.x;
    r.m(1, 1) = v.y;
    r.m(2, 2) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::perspective(float fov_y_degrees, float aspect, float z_near, float z_far) {
    return from_glm(glm::perspectiveLH_NO(glm::radians(fov_y_degrees), aspect, z_near, z_far));
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float z_near, float z_far) {
    return from_glm(glm::orthoLH_NO(left, right, bottom, top, z_near, z_far));
}

Matrix4x4 Matrix4x4::look_at(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // The inverse of the camera's rigid transform: transpose the rotation, then undo the move.
    const Matrix4x4 inverse_rotation = rotate(Quaternion::look_rotation(target - eye, up)).transpose();
    // Moving the eye to the origin must happen first, so translate stands on the right. An eye at
    // (0, 0, -5) looking at the origin puts the origin at view (0, 0, 5).
    return inverse_rotation * translate(-eye);
}

Vector3 Matrix4x4::multiply_point(const Vector3& p) const {
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return Vector3{h.x, h.y, h.z} / h.w;
}

Vector3 Matrix4x4::multiply_point3x4(const Vector3& p) const {
    // Agrees with multiply_point only while the bottom row is (0, 0, 0, 1).
    return multiply_vector(p) + Vector3{m(0, 3), m(1, 3), m(2, 3)};
}

Vector3 Matrix4x4::multiply_vector(const Vector3& v) const {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    const glm::mat4 g = glm();
    const float det = glm::determinant(g);
    // Only an exactly zero, infinite or NaN determinant counts as singular; a nearly singular
    // matrix is still inverted, with large entries.
    if (det == 0.0f || !std::isfinite(det)) {
        Matrix4x4 zero;
        // A new matrix is the identity, so its entries have to be cleared.
        std::fill(std::begin(zero.data), std::end(zero.data), 0.0f);
        return zero;
    }
    return from_glm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.m(row, col) = m(col, row);
    }
    return r;
}

float Matrix4x4::determinant() const { return glm::determinant(glm()); }

glm::mat4 Matrix4x4::glm() const { return glm::make_mat4(data); }

Matrix4x4 Matrix4x4::from_glm(const glm::mat4& g) {
    Matrix4x4 r;
    const float* source = glm::value_ptr(g);
    std::copy(source, source + 16, r.data);
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return Matrix4x4::from_glm(a.glm() * b.glm()); }

Vector4 operator*(const Matrix4x4& m, const Vector4& v) { return Vector4::from_glm(m.glm() * v.glm()); }

bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return std::equal(a.data, a.data + 16, b.data); }

}  // namespace engine
