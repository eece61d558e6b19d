// 4x4 float matrix, column-major like glm (data[col * 4 + row]), acting on column vectors:
// (a * b) * p == a * (b * p). A default-constructed matrix is the identity.
//
// Projections take a left-handed view space looking down +z (x right, y up) to OpenGL clip
// space: after the divide by w, x and y run -1..1 across the view and depth runs -1 at the near
// plane to +1 at the far plane. Clip w is the view-space z, so a point behind the camera has w < 0.
#pragma once

#include <stdexcept>

#include <glm/mat4x4.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Matrix4x4 {
    float data[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                      0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr float& m(int row, int col) { return data[index(row, col)]; }
    constexpr float m(int row, int col) const { return data[index(row, col)]; }

    static constexpr Matrix4x4 identity() { return {}; }
    // Scale, then rotate, then translate.
    static Matrix4x4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 translate(const Vector3& v);
    static Matrix4x4 rotate(const Quaternion& q);
    static Matrix4x4 scale(const Vector3& v);
    static Matrix4x4 perspective(float fov_y_degrees, float aspect, float z_near, float z_far);
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float z_near, float z_far);
    // World-to-view for a camera at `eye` looking at `target`, its up in the plane of the view
    // direction and `up`. Degenerate input (eye == target, up along the view) falls back as
    // Quaternion::look_rotation does.
    static Matrix4x4 look_at(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up());

    // Full transform with the divide by w.
    Vector3 multiply_point(const Vector3& p) const;
    // Affine transform, ignoring the bottom row: cheaper, for model matrices.
    Vector3 multiply_point3x4(const Vector3& p) const;
    // Direction: the upper 3x3 only, no translation.
    Vector3 multiply_vector(const Vector3& v) const;

    // A singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    glm::mat4 glm() const;
    static Matrix4x4 from_glm(const glm::mat4& g);

  private:
    static constexpr int index(int row, int col) {
        if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Matrix4x4 index out of range");
        return col * 4 + row;
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
