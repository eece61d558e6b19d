// Matrices, rectangles and colours against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/math/math.h"

namespace engine {
namespace {

// Holds the matrix, rectangle and colour types to literals small enough to work out on paper.
// Matrix tests compare whole matrices through matrix_is, or single transformed points through
// near, and both print the offending values when they fail. Tests with many similar inputs list
// them in a local Case table and loop over it. No test leaves state behind for another.
constexpr float kHalfSqrt2 = 0.70710678f;
// A turn of 90 degrees about y stores the sine and cosine of half the angle: y = sin 45 and w =
// cos 45.
const Quaternion kYaw90{0, kHalfSqrt2, 0, kHalfSqrt2};

using Rows = std::vector<std::vector<float>>;

::testing::AssertionResult matrix_is(const Matrix4x4& m, const Rows& rows, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // m() takes the row first, so expected tables read as they would on paper although
            // data is stored by column.
            if (std::fabs(m.m(r, c) - rows[r][c]) > tolerance) {
                return ::testing::AssertionFailure()
                       << "m(" << r << ", " << c << ") is " << m.m(r, c) << ", expected " << rows[r][c];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // The tolerance bounds the length of the whole difference, not each component. A NaN distance
    // compares false and so fails.
    if (Vector3::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

const Rows kIdentity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// --- matrices --------------------------------------------------------------------------------

TEST(MathMatrix, LayoutMatchesGlm) {
    const Matrix4x4 t = Matrix4x4::translate({1, 2, 3});
    // Storage runs down the columns: row r, column c sits at r + 4c, so the translation fills 12
    // to 14 and m(0, 3) is data[12].
    EXPECT_EQ(t.data[12], 1.0f);
    EXPECT_EQ(t.data[13], 2.0f);
    EXPECT_EQ(t.data[14], 3.0f);
    EXPECT_EQ(t.m(0, 3), 1.0f);
    EXPECT_EQ(t.glm()[3], glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(Matrix4x4::from_glm(t.glm()), t);
    EXPECT_TRUE(matrix_is(Matrix4x4(), kIdentity, 0.0f));
    EXPECT_THROW((void)t.m(4, 0), std::out_of_range);
}

TEST(MathMatrix, TrsScalesThenRotatesThenTranslates) {
    // Yaw 90 sends x to -z and z to x; non-uniform scale tells R*S from S*R.
    const Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, kYaw90, {2, 3, 4});
    // Columns show where the axes go. (1, 0, 0) scales to (2, 0, 0) and turns to (0, 0, -2);
    // scaling after the turn would give -4 there.
    EXPECT_TRUE(matrix_is(m, {{0, 0, 4, 1}, {0, 3, 0, 2}, {-2, 0, 0, 3}, {0, 0, 0, 1}}));
    EXPECT_TRUE(near(m.multiply_point3x4({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(near(m.multiply_point({0, 0, 1}), {5, 2, 3}));
    // Directions ignore the translation, hence (0, 0, -2) here against (1, 2, 1) for the same
    // input as a point.
    EXPECT_TRUE(near(m.multiply_vector({1, 0, 0}), {0, 0, -2}));
    // Column vectors: the right-hand factor applies first.
    const Matrix4x4 ts = Matrix4x4::translate({1, 0, 0}) * Matrix4x4::scale({2, 2, 2});
    // (1, 1, 1) doubles to (2, 2, 2), then shifts to (3, 2, 2). The opposite order would give (4,
    // 2, 2).
    EXPECT_TRUE(near(ts.multiply_point({1, 1, 1}), {3, 2, 2}));
}

TEST(MathMatrix, Inverse) {
    struct Case {
        Matrix4x4 m;
        Rows inverse;
    };
    // Starts as the identity, so the two entries give x + 2y and z + 3. They do not interact, and
    // the inverse just flips both signs.
    Matrix4x4 shear;
    shear.m(0, 1) = 2;
    shear.m(2, 3) = 3;
    // The flattened scale has determinant 0 and no inverse; the result must then be the zero
    // matrix, not infinities.
    const std::vector<Case> cases = {
        {Matrix4x4::trs({1, 2, 3}, kYaw90, {2, 3, 4}),
         {{0, 0, -0.5f, 1.5f}, {0, 1.0f / 3, 0, -2.0f / 3}, {0.25f, 0, 0, -0.25f}, {0, 0, 0, 1}}},
        {shear, {{1, -2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -3}, {0, 0, 0, 1}}},
        {Matrix4x4::scale({1, 0, 1}), {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const auto& c : cases) EXPECT_TRUE(matrix_is(c.m.inverse(), c.inverse));

    const Matrix4x4 p = Matrix4x4::perspective(60, 1.5f, 0.3f, 1000);
    // A projection's bottom row is not 0, 0, 0, 1, so this fails if inverse() assumes an affine
    // matrix.
    EXPECT_TRUE(matrix_is(p * p.inverse(), kIdentity, 1e-4f));
    EXPECT_TRUE(matrix_is(shear.transpose(), {{1, 0, 0, 0}, {2, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 3, 1}}));
    // Rotation and translation leave the determinant alone, which makes it 2 * 3 * 4.
    EXPECT_FLOAT_EQ(Matrix4x4::trs({1, 2, 3}, kYaw90, {2, 3, 4}).determinant(), 24.0f);
}

TEST(MathMatrix, PerspectiveMapsTheFrustumToMinusOneOne) {
    // fov 90 (focal length 1), aspect 2, near 1, far 11.
    const Matrix4x4 p = Matrix4x4::perspective(90, 2, 1, 11);
    struct Case {
        Vector3 view, ndc;
    };
    // Depth follows 1.2 - 2.2 / z: -1 at z = 1, 0.1 at z = 2 and 1 at z = 11. Across, x / 2 / z
    // gives 1 / 2 / 2 = 0.25.
    const std::vector<Case> cases = {
        {{1, 0.5f, 2}, {0.25f, 0.25f, 0.1f}},  // in front of the camera, inside the view
        {{0, 0, 1}, {0, 0, -1}},               // near plane
        {{0, 0, 11}, {0, 0, 1}},               // far plane
        {{4, 0, 2}, {1, 0, 0.1f}},             // right edge
        {{0, -2, 2}, {0, -1, 0.1f}},           // bottom edge
    };
    for (const auto& c : cases) EXPECT_TRUE(near(p.multiply_point(c.view), c.ndc));
    // w carries the view depth, so a negative w marks a point behind the camera.
    EXPECT_FLOAT_EQ((p * Vector4{0, 0, -5, 1}).w, -5.0f);  // behind the camera
}

TEST(MathMatrix, OrthoMapsTheBoxToMinusOneOne) {
    const Matrix4x4 o = Matrix4x4::ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    EXPECT_TRUE(near(o.multiply_point({2, 1, 10.5f}), {1, 1, 1}));
    EXPECT_TRUE(near(o.multiply_point({-2, -1, 0.5f}), {-1, -1, -1}));
    // Depth is linear here: halfway between 0.5 and 10.5 lands on 0.
    EXPECT_TRUE(near(o.multiply_point({0, 0, 5.5f}), {0, 0, 0}));
}

TEST(MathMatrix, LookAtIsWorldToView) {
    struct Case {
        Vector3 eye, target, world, view;
    };
    // View z grows ahead of the camera: an eye at z = -10 sees the plane z = 0 at depth 10.
    const std::vector<Case> cases = {
        {{0, 0, -10}, {0, 0, 0}, {1, 2, 0}, {1, 2, 10}},
        // Looking along -x, the camera's right is +z.
        {{10, 0, 0}, {0, 0, 0}, {0, 0, 5}, {5, 0, 10}},
        // Straight down: up is along the view, so the nose simply pitches down; its up is +z.
        {{0, 10, 0}, {0, 0, 0}, {1, 0, 2}, {1, 2, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(Matrix4x4::look_at(c.eye, c.target).multiply_point(c.world), c.view, 1e-4f));
    }
}

// --- rectangles ------------------------------------------------------------------------------

TEST(MathRect, ContainsIsHalfOpen) {
    struct Case {
        Rect rect;
        Vector2 point;
        bool inside;
    };
    // A negative size extends back from the origin, so x 10 with width -10 covers 0 to 10. The low
    // edge still counts as inside and the high edge does not.
    const std::vector<Case> cases = {
        {{0, 0, 10, 5}, {0, 0}, true},        {{0, 0, 10, 5}, {10, 0}, false},
        {{0, 0, 10, 5}, {0, 5}, false},       {{0, 0, 10, 5}, {9.999f, 4.999f}, true},
        {{0, 0, 10, 5}, {-0.001f, 0}, false}, {{1, 1, 0, 0}, {1, 1}, false},
        {{10, 0, -10, 5}, {0, 0}, true},      {{10, 0, -10, 5}, {10, 0}, false},
        {{0, 5, 10, -5}, {0, 0}, true},       {{0, 5, 10, -5}, {0, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rect.contains(c.point), c.inside)
            << "rect (" << c.rect.x << ", " << c.rect.y << ", " << c.rect.width << ", " << c.rect.height
            << ") point (" << c.point.x << ", " << c.point.y << ")";
    }
}

TEST(MathRect, OverlapsNeedsSharedArea) {
    const Rect a{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Touching edges or an empty rectangle share no area. x 12 with width -4 covers 8 to 12 and so
    // overlaps.
    const std::vector<Case> cases = {
        {{5, 5, 10, 10}, true}, {{10, 0, 5, 5}, false}, {{-5, -5, 5, 5}, false}, {{2, 2, 1, 1}, true},
        {{3, 3, 0, 0}, false},  {{12, 0, -4, 5}, true}, {{0, 10, 10, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        // Swapping the two rectangles must not change the answer.
        EXPECT_EQ(c.other.overlaps(a), c.overlaps) << c.other.x << ", " << c.other.y;
    }
}

TEST(MathRect, Accessors) {
    const Rect r = Rect::min_max_rect(1, 2, 4, 6);
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_EQ(r.size(), Vector2(3, 4));
    const Rect flipped{10, 0, -4, 5};
    EXPECT_EQ(flipped.x_min(), 6.0f);
    EXPECT_EQ(flipped.x_max(), 10.0f);
}

// --- colours ---------------------------------------------------------------------------------

TEST(MathColor, ConstantsAndArithmetic) {
    EXPECT_EQ(Color::yellow(), Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color(), Color::clear());
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0), Color(0.5f, 0.25f, 0.25f, 0));
    // Alpha is scaled like the other channels, and nothing is clamped to 1.
    EXPECT_EQ(2.0f * Color(0.25f, 0.5f, 0, 1), Color(0.5f, 1, 0, 2));
    EXPECT_EQ(Color(1, 1, 1, 1) / 4.0f - Color(0.25f, 0, 0, 0), Color(0, 0.25f, 0.25f, 0.25f));
    // t is clamped to 0..1, so 2 and -1 land on the end colours.
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), -1), Color::black());
    EXPECT_EQ(Color::lerp_unclamped(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace engine
