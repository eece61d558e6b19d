// Vectors, quaternions and scalar helpers, checked against tests/data/rotations.json (computed
// independently of this code) and against values worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"

namespace engine {
namespace {

// Tests the vector, quaternion, Euler angle and scalar functions of the maths library, partly
// against a JSON reference file and partly against literals. The MathReference fixture loads the
// file once and shares it through statics, and its tests stop in SetUp if that load failed; the
// plain TEST cases do not need the file. Results pass through near, same_rotation or same_angle,
// which decide what counts as equal for vectors, for quaternions of either sign and for angles
// that wrap. Quaternions are written x, y, z, w and angles are in degrees.
constexpr float kHalfSqrt2 = 0.70710678f;

Vector3 vec3(const nlohmann::json& j) {
    // at() and get() throw on a short or mistyped entry, so bad reference data fails the test
    // instead of yielding made-up numbers.
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

::testing::AssertionResult near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    const float error = Vector3::distance(actual, expected);
    if (error <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << "), off by " << error;
}

// q and -q are the same rotation: compare componentwise after matching signs.
::testing::AssertionResult same_rotation(const Quaternion& actual, const Quaternion& expected,
                                         float tolerance = 2e-5f) {
    // For (0, -0.7, 0, -0.7) against (0, 0.7, 0, 0.7) the dot product is negative, so s = -1 flips
    // the first and the error is 0.
    const float s = Quaternion::dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    // The largest component error decides. Length is not normalised away, so a result of the wrong
    // length fails even when it stands for the same rotation.
    const float error =
        std::max({std::fabs(actual.x * s - expected.x), std::fabs(actual.y * s - expected.y),
                  std::fabs(actual.z * s - expected.z), std::fabs(actual.w * s - expected.w)});
    if (error <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs ("
           << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

// Angles compared round the circle, so 359.9999 matches 0.
::testing::AssertionResult same_angle(float actual, float expected, float tolerance = 1e-3f) {
    // For 359.9999 against 0 the difference is 359.9999, and 360 minus that is 0.0001, which
    // passes. fmod first drops whole turns, so 725 matches 5.
    const float diff = std::fmod(std::fabs(actual - expected), 360.0f);
    if (std::min(diff, 360.0f - diff) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " vs " << expected;
}

// dot(q, q) is the squared length, so the limit allows the length itself to be off by about 5e-6.
bool is_unit(const Quaternion& q) { return std::fabs(Quaternion::dot(q, q) - 1.0f) < 1e-5f; }

// --- reference file ----------------------------------------------------------------------------

class MathReference : public ::testing::Test {
  protected:
    // GoogleTest calls this once, before the first test of the suite. Failures are kept as text
    // here and reported by SetUp.
    static void SetUpTestSuite() {
        const std::string path = std::string(HELI_TEST_DATA) + "/rotations.json";
        std::ifstream in(path);
        if (!in) {
            error_ = "cannot open " + path;
            return;
        }
        try {
            data_ = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            // The assignment did not happen, so data_ is still null; the text in error_ is what
            // keeps the tests from reading it.
            error_ = path + ": " + e.what();
        }
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to look up
    // keys in null data.
    void SetUp() override { ASSERT_TRUE(error_.empty()) << error_; }
    static const nlohmann::json& data() { return data_; }

  private:
    // GoogleTest builds a new fixture object for each test, so the parsed file has to be static to
    // outlive one. Nothing changes it after loading.
    static inline nlohmann::json data_;
    static inline std::string error_;
};

TEST_F(MathReference, EulerToQuaternionAndAxes) {
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GE(data().at("cases").size(), 10u);
    for (const auto& c : data().at("cases")) {
        const Vector3 euler = vec3(c.at("euler"));
        SCOPED_TRACE("euler " + c.at("euler").dump());
        const auto& qj = c.at("quaternion_xyzw");
        const Quaternion expected{qj.at(0).get<float>(), qj.at(1).get<float>(), qj.at(2).get<float>(),
                                  qj.at(3).get<float>()};

        const Quaternion q = Quaternion::euler(euler);
        EXPECT_TRUE(same_rotation(q, expected));
        EXPECT_TRUE(is_unit(q));
        // Rotating the three axes also tests the quaternion times vector product, which comparing
        // components with the file would not reach.
        EXPECT_TRUE(near(q * Vector3::forward(), vec3(c.at("forward"))));
        EXPECT_TRUE(near(q * Vector3::up(), vec3(c.at("up"))));
        EXPECT_TRUE(near(q * Vector3::right(), vec3(c.at("right"))));

        Quaternion set;
        // set_euler overwrites an existing quaternion from three floats and must agree with the
        // static euler().
        set.set_euler(euler.x, euler.y, euler.z);
        EXPECT_TRUE(same_rotation(set, expected));
    }
}

TEST_F(MathReference, EulerReadBack) {
    for (const auto& c : data().at("cases")) {
        SCOPED_TRACE("euler " + c.at("euler").dump());
        const auto& qj = c.at("quaternion_xyzw");
        const Quaternion q{qj.at(0).get<float>(), qj.at(1).get<float>(), qj.at(2).get<float>(),
                           qj.at(3).get<float>()};
        // The angles read back may differ from those put in, since several triples give one
        // rotation: (120, 0, 0) is the same turn as (60, 180, 180), whose pitch lies in the
        // allowed range.
        const Vector3 expected = vec3(c.at("euler_read_back"));

        // The file's quaternions carry 6 decimals, worth a few thousandths of a degree near the
        // gimbal lock; our own euler() output is held tighter. Both signs, and a non-unit copy as
        // game code may build one, read back the same.
        struct Variant {
            Quaternion q;
            float tolerance;
        };
        const Quaternion own = Quaternion::euler(vec3(c.at("euler")));
        for (const Variant& v :
             {Variant{q, 1e-2f}, Variant{{-q.x, -q.y, -q.z, -q.w}, 1e-2f},
              Variant{{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f}, 1e-2f}, Variant{own, 1e-3f}}) {
            const Vector3 angles = v.q.euler_angles();
            for (int i = 0; i < 3; ++i) {
                // same_angle accepts 360 for 0, so the half-open range 0 to 360 needs checks of
                // its own.
                EXPECT_GE(angles[i], 0.0f);
                EXPECT_LT(angles[i], 360.0f);
                EXPECT_TRUE(same_angle(angles[i], expected[i], v.tolerance)) << "component " << i;
            }
            // Pitch stays within a quarter turn of level: 0 to 90 looking down, 270 to 360 looking
            // up. Yaw and roll take up the rest.
            EXPECT_TRUE(angles.x <= 90.0f || angles.x >= 270.0f) << angles.x;
        }
    }
}

TEST(MathEuler, ReadBackRebuildsTheRotation) {
    // The steps are exact in binary, so x lands exactly on -90 and 90 and the grid includes gimbal
    // lock. It holds 17 * 11 * 9 = 1683 rotations; y ends at 315.
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -360; y <= 360; y += 67.5f) {
            for (float z = -180; z <= 180; z += 45) {
                const Quaternion q = Quaternion::euler(x, y, z);
                const Vector3 angles = q.euler_angles();
                // Compares rotations, not angles, because the angles read back may be another
                // triple for the same turn. ASSERT stops at the first mismatch instead of printing
                // hundreds.
                ASSERT_TRUE(same_rotation(Quaternion::euler(angles), q))
                    << x << ", " << y << ", " << z << " read back as " << angles.x << ", " << angles.y << ", "
                    << angles.z;
            }
        }
    }
}

TEST(MathEuler, GimbalLockReadsZeroRoll) {
    // Pitched straight down, yaw and roll turn about the same axis: Ry(y) Rx(90) Rz(z) is
    // Ry(y - z) Rx(90); pitched straight up it is Ry(y + z) Rx(-90).
    struct Case {
        Vector3 euler, read_back;
    };
    // Looking down, 30 - 40 = -10 reads as yaw 350; looking up, 30 + 40 gives yaw 70 and pitch -90
    // reads as 270. Roll is 0 in both, as the whole turn goes to yaw.
    const std::vector<Case> cases = {
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
        {{90, 0, 0}, {90, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 angles = Quaternion::euler(c.euler).euler_angles();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(same_angle(angles[i], c.read_back[i])) << c.euler[i];
    }
}

TEST_F(MathReference, RoundHalfEven) {
    for (const auto& c : data().at("round_half_even")) {
        const float in = c.at(0).get<float>();
        const int expected = c.at(1).get<int>();
        // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The float and int versions
        // must agree on the same pairs.
        EXPECT_EQ(mathf::round_half_even(in), float(expected)) << in;
        EXPECT_EQ(mathf::round_to_int(in), expected) << in;
    }
}

TEST_F(MathReference, AngleBetweenVectors) {
    for (const auto& c : data().at("angle_between_degrees")) {
        const Vector3 a = vec3(c.at(0));
        const Vector3 b = vec3(c.at(1));
        const float expected = c.at(2).get<float>();
        EXPECT_NEAR(Vector3::angle(a, b), expected, 1e-4f) << c.dump();
        // The angle is unsigned, so swapping the vectors must not change it.
        EXPECT_NEAR(Vector3::angle(b, a), expected, 1e-4f) << c.dump();
    }
}

// --- quaternions -----------------------------------------------------------------------------

TEST(MathQuaternion, CompositionOrderOwnVersusWorldAxes) {
    // In a product the right factor acts on the vector first. For yaw * pitch, pitch takes (0, 0,
    // 1) to (0, -1, 0) and yaw about y leaves that alone; for pitch * yaw, yaw takes it to (1, 0,
    // 0), which pitch about x leaves alone.
    const Quaternion yaw = Quaternion::euler(0, 90, 0);
    const Quaternion pitch = Quaternion::euler(90, 0, 0);
    // Yaw right, then pitch about the new own right axis: the nose ends up pointing down.
    EXPECT_TRUE(near((yaw * pitch) * Vector3::forward(), {0, -1, 0}));
    // Yaw right, then pitch about world x, which is now the nose itself.
    EXPECT_TRUE(near((pitch * yaw) * Vector3::forward(), {1, 0, 0}));
}

TEST(MathQuaternion, HamiltonProductAndInverse) {
    // x is 4*5 + 1*8 + 2*7 - 3*6 = 24 and w is 4*8 - 1*5 - 2*6 - 3*7 = -6. The product is not
    // normalised, which keeps these whole numbers exact.
    EXPECT_EQ(Quaternion(1, 2, 3, 4) * Quaternion(5, 6, 7, 8), Quaternion(24, 48, 48, -6));
    const Quaternion inv = Quaternion(1, 2, 3, 4).inverse();
    const float root30 = std::sqrt(30.0f);
    // The squared length is 1 + 4 + 9 + 16 = 30. The expected value is the conjugate over
    // sqrt(30), not over 30, so inverse() returns a unit rotation even for input that is not one.
    EXPECT_TRUE(same_rotation(inv, {-1 / root30, -2 / root30, -3 / root30, 4 / root30}, 1e-6f));
    const Quaternion q = Quaternion::euler(30, 45, 60);
    EXPECT_TRUE(same_rotation(q * Quaternion::inverse(q), Quaternion::identity()));
    // A zero quaternion has no direction to normalise; both calls fall back to the identity
    // instead of dividing by zero.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).inverse(), Quaternion::identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    EXPECT_TRUE(same_rotation(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity(), 0.0f));
}

TEST(MathQuaternion, AngleAxisRoundTrip) {
    struct Case {
        Quaternion q;
        float degrees;
        Vector3 axis;
    };
    const float third = 1.0f / std::sqrt(3.0f);
    // The angle is twice the arc cosine of w: 0.5 gives 120 and 0 gives 180. The identity has no
    // axis of its own, and x is the agreed answer.
    const std::vector<Case> cases = {
        {{0, kHalfSqrt2, 0, kHalfSqrt2}, 90, {0, 1, 0}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 120, {third, third, third}},
        {{0, 0, -1, 0}, 180, {0, 0, -1}},
        {{0, 0, 0, 1}, 0, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // No real result is -1, so an output that was never written shows up.
        float degrees = -1;
        Vector3 axis;
        c.q.to_angle_axis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-4f);
        EXPECT_TRUE(near(axis, c.axis));
        // Scaling the axis by 4 checks that angle_axis normalises it; the angle must not grow with
        // its length.
        EXPECT_TRUE(same_rotation(Quaternion::angle_axis(c.degrees, c.axis * 4.0f), c.q));
    }
    // No axis means no turn, whatever the angle.
    EXPECT_EQ(Quaternion::angle_axis(45, Vector3::zero()), Quaternion::identity());
}

TEST(MathQuaternion, FromToRotationIsShortestArc) {
    struct Case {
        Vector3 from, to;
        float degrees;  // by hand
    };
    // Lengths vary because only direction may matter. Opposite vectors have no unique axis, so
    // those rows test the choice of a perpendicular one. In the last row the dot product is 2 and
    // the lengths are sqrt(14) and sqrt(5.25), so the cosine is 0.2333, or 76.5 degrees.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}, 90},
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{0, 0, 1}, {0, 0, 1}, 0},
        {{0, 0, 2}, {0, 0, 5}, 0},
        {{0, 0, 1}, {0, 0, -1}, 180},
        {{0, 1, 0}, {0, -3, 0}, 180},
        {{1, 2, 3}, {-2, 0.5f, 1}, 76.50946f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from (" << c.from.x << "," << c.from.y << "," << c.from.z
                                          << ") to (" << c.to.x << "," << c.to.y << "," << c.to.z << ")");
        const Quaternion q = Quaternion::from_to_rotation(c.from, c.to);
        EXPECT_TRUE(is_unit(q));
        // Both sides are normalised because a rotation cannot turn length 1 into length 3.
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized()));
        EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), c.degrees, 2e-3f);
        // Shortest arc: the axis is perpendicular to `from`.
        EXPECT_NEAR(Vector3::dot(Vector3{q.x, q.y, q.z}, c.from.normalized()), 0.0f, 1e-5f);
    }
    EXPECT_TRUE(
        same_rotation(Quaternion::from_to_rotation({0, 0, 1}, {1, 0, 0}), {0, kHalfSqrt2, 0, kHalfSqrt2}));
    EXPECT_TRUE(
        same_rotation(Quaternion::from_to_rotation({1, 0, 0}, {0, 1, 0}), {0, 0, kHalfSqrt2, kHalfSqrt2}));
    // Turning a level heading right round is a yaw, not a flip over the nose.
    EXPECT_TRUE(same_rotation(Quaternion::from_to_rotation({0, 0, 1}, {0, 0, -1}), {0, 1, 0, 0}));
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_EQ(Quaternion::from_to_rotation(Vector3::zero(), {1, 0, 0}), Quaternion::identity());
}

TEST(MathQuaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
        // False where no expected quaternion was worked out; such rows are held to the geometric
        // checks alone, and their empty expected value is not read.
        bool check_literal;
        Quaternion expected;
    };
    // With forward along z and up along x, the model's up must turn from y to x, which is a roll
    // of -90 about z and explains the negative z component.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 1, 0}, true, {0, 0, 0, 1}},
        {{3, 0, 0}, {0, 1, 0}, true, {0, kHalfSqrt2, 0, kHalfSqrt2}},
        {{0, 0, -1}, {0, 1, 0}, true, {0, 1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, true, {0, 0, -kHalfSqrt2, kHalfSqrt2}},  // rolled right
        {{0, -1, 0}, {0, 1, 0}, true, {kHalfSqrt2, 0, 0, kHalfSqrt2}},  // up along forward: nose down
        {{1, 1, 1}, {0, 1, 0}, false, {}},
        {{-2, 0.5f, 1}, {0.3f, 1, -0.2f}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward (" << c.forward.x << "," << c.forward.y << "," << c.forward.z << ")");
        const Quaternion q = Quaternion::look_rotation(c.forward, c.up);
        EXPECT_TRUE(is_unit(q));
        EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized()));
        if (c.check_literal) {
            EXPECT_TRUE(same_rotation(q, c.expected));
        }
        if (Vector3::angle(c.forward, c.up) > 1.0f) {
            const Vector3 new_up = q * Vector3::up();
            // The resulting up may tilt to stay square to forward, but it must remain in the plane
            // of forward and the requested up. The cross product is normal to that plane, so the
            // dot product with it is 0.
            EXPECT_NEAR(Vector3::dot(new_up, Vector3::cross(c.forward, c.up).normalized()), 0.0f, 1e-5f);
            EXPECT_GT(Vector3::dot(new_up, c.up), 0.0f);
        }
    }
    // Leaving out up gives the same level yaw as passing (0, 1, 0) in the table.
    EXPECT_TRUE(same_rotation(Quaternion::look_rotation({1, 0, 0}), {0, kHalfSqrt2, 0, kHalfSqrt2}));
    // Without a direction to look in, the result is the identity.
    EXPECT_EQ(Quaternion::look_rotation(Vector3::zero()), Quaternion::identity());
}

TEST(MathQuaternion, InterpolationClampsAndTakesTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b{0, kHalfSqrt2, 0, kHalfSqrt2};          // yaw 90
    const Quaternion minus_b{0, -kHalfSqrt2, 0, -kHalfSqrt2};  // same rotation
    const Quaternion yaw45{0, 0.38268343f, 0, 0.92387953f};    // sin, cos of 22.5
    const Quaternion yaw180{0, 1, 0, 0};
    const Quaternion yaw_minus90{0, -kHalfSqrt2, 0, kHalfSqrt2};
    struct Case {
        float t;
        Quaternion clamped, unclamped;
    };
    // Outside 0..1 the clamped calls stop at a or b, while the unclamped one continues at the same
    // rate: t = -1 gives yaw -90 and t = 2 gives yaw 180.
    const std::vector<Case> cases = {
        {-1.0f, a, yaw_minus90}, {0.0f, a, a}, {0.5f, yaw45, yaw45}, {1.0f, b, b}, {2.0f, b, yaw180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t = " << c.t);
        EXPECT_TRUE(same_rotation(Quaternion::slerp(a, b, c.t), c.clamped));
        // The dot product of a and minus_b is negative. Without a sign flip the path would run 270
        // degrees the long way round, and t = 0.5 would miss yaw 45.
        EXPECT_TRUE(same_rotation(Quaternion::slerp(a, minus_b, c.t), c.clamped));
        // lerp can share the table because at 0, 0.5 and 1 it meets slerp, by symmetry. At 0.25
        // they part: lerp reaches about 21.6 degrees, slerp 22.5.
        EXPECT_TRUE(same_rotation(Quaternion::lerp(a, b, c.t), c.clamped));
        EXPECT_TRUE(same_rotation(Quaternion::lerp(a, minus_b, c.t), c.clamped));
        EXPECT_TRUE(same_rotation(Quaternion::slerp_unclamped(a, b, c.t), c.unclamped));
        // A straight blend of two unit quaternions is shorter than 1, so lerp has to normalise its
        // result.
        EXPECT_TRUE(is_unit(Quaternion::lerp(a, b, c.t)));
    }
    // slerp keeps a steady rate where lerp does not: a quarter of 90 degrees is 22.5.
    EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, b, 0.25f)), 22.5f, 1e-3f);
}

TEST(MathQuaternion, AngleAndRotateTowards) {
    const Quaternion yaw90{0, kHalfSqrt2, 0, kHalfSqrt2};
    // Half of 270 is 135, whose cosine is negative. The angle to the identity is still 90,
    // measured the short way.
    const Quaternion yaw270{0, kHalfSqrt2, 0, -kHalfSqrt2};
    // The cosine of 0.005 degrees rounds to 1 in a float, so an angle taken from w alone would
    // read 0. The tight tolerance below demands a method that uses the small y as well.
    const Quaternion tiny{0, 8.726646e-05f, 0, 1};  // yaw 0.01
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), yaw90), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), yaw270), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(yaw90, {0, -kHalfSqrt2, 0, -kHalfSqrt2}), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), tiny), 0.01f, 1e-5f);
    EXPECT_NEAR(Quaternion::angle({0, 0, 0, 1}, {0, 1, 0, 0}), 180.0f, 1e-4f);

    const Quaternion yaw30{0, 0.25881905f, 0, 0.96592583f};
    // The step is in degrees: 30 of the 90 are covered. A step of 200 is more than remains, and
    // stops at the target.
    EXPECT_TRUE(same_rotation(Quaternion::rotate_towards(Quaternion::identity(), yaw90, 30), yaw30));
    EXPECT_TRUE(same_rotation(Quaternion::rotate_towards(Quaternion::identity(), yaw90, 200), yaw90));

    // Opposite signs count as equal, yet a difference of one degree must still be noticed.
    EXPECT_TRUE(Quaternion::approximately(yaw90, {0, -kHalfSqrt2, 0, -kHalfSqrt2}));
    EXPECT_FALSE(Quaternion::approximately(Quaternion::identity(), {0, 0.0087265f, 0, 0.9999619f}));  // 1 deg
}

// --- vectors ---------------------------------------------------------------------------------

TEST(MathVector, NormalizedAndZeroThreshold) {
    struct Case {
        Vector3 in, out;
    };
    // Vectors that are too short become zero instead of being blown up to unit length. The cutoff
    // lies between 1e-6, which gives zero, and 2e-5, which still gives a unit vector.
    const std::vector<Case> cases = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, 0}, {0, 0, 0}},   {{1e-6f, 0, 0}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}},   {{0, -7, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) EXPECT_TRUE(near(c.in.normalized(), c.out));
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    // These are perpendicular, but the first is under the cutoff, so the answer is 0 and not 90.
    EXPECT_EQ(Vector3::angle({1e-6f, 0, 0}, {0, 1, 0}), 0.0f);
}

TEST(MathVector, HandednessAndSignedAngle) {
    // Order matters: up crossed with right would point backwards.
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // From forward to right is positive about up, the same sense as a positive yaw. Reversing
    // either the target or the axis flips the sign.
    EXPECT_NEAR(Vector3::signed_angle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::signed_angle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::signed_angle(Vector3::forward(), Vector3::left(), Vector3::down()), 90.0f, 1e-4f);
    // The true angle is 1e-3 / 1e6 = 1e-9 radians. Its cosine rounds to 1, so an arc cosine would
    // return 0 and miss the tolerance.
    EXPECT_NEAR(Vector3::angle({0, 0, 1e6f}, {1e-3f, 0, 1e6f}), 5.7295779e-8f, 1e-9f);
    EXPECT_NEAR(Vector2::angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
    EXPECT_NEAR(Vector2::signed_angle({1, 0}, {0, -1}), -90.0f, 1e-4f);
}

TEST(MathVector, ProjectionReflectionAndSteps) {
    // The target has length 2, so the dot product 4 must be divided by the squared length 4;
    // forgetting that would scale the result.
    EXPECT_TRUE(near(Vector3::project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
    EXPECT_TRUE(near(Vector3::project_on_plane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    // Projecting onto nothing gives zero, not the NaN of 0 / 0.
    EXPECT_EQ(Vector3::project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(near(Vector3::reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}));
    EXPECT_EQ(Vector3::move_towards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    // A step longer than the distance ends on the target and does not pass it.
    EXPECT_EQ(Vector3::move_towards({0, 0, 0}, {10, 0, 0}, 20), Vector3(10, 0, 0));
    // Length 5 is cut to 2.5, which halves the components and keeps the direction. The next check
    // has a limit above 5 and changes nothing.
    EXPECT_TRUE(near(Vector3::clamp_magnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::clamp_magnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::lerp({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::lerp({0, 0, 0}, {10, 20, 30}, -1), Vector3(0, 0, 0));
    EXPECT_EQ(Vector3::lerp_unclamped({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(15, 30, 45));
    EXPECT_EQ(Vector3::scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3::min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    // The tolerance lies between these two: a difference of 5e-6 is accepted and 1e-4 is not.
    EXPECT_TRUE(Vector3::approximately({1, 1, 1}, {1, 1, 1.000005f}));
    EXPECT_FALSE(Vector3::approximately({1, 1, 1}, {1, 1, 1.0001f}));
}

TEST(MathVector, IndexingAndConversions) {
    Vector3 v{1, 2, 3};
    // The index operator returns a reference, so this writes z in place.
    v[2] = 9;
    EXPECT_EQ(v, Vector3(1, 2, 9));
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);
    // Widening fills z with 0; narrowing drops it.
    EXPECT_EQ(Vector3::from(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2::from(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 2.0f, Vector3(1.5f, 3.5f, 5.5f));
    EXPECT_EQ(Vector3::from_glm(Vector3(1, 2, 3).glm()), Vector3(1, 2, 3));
}

// --- scalar helpers --------------------------------------------------------------------------

TEST(MathScalar, IntConversionsSaturate) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Converting NaN or an out-of-range float to int is undefined in C++, so the helpers have to
    // catch those values before the cast. INT_MAX is not a float either: it rounds up to 2^31,
    // which makes the largest float below that the last one to convert exactly.
    const std::vector<Case> cases = {
        {-0.5f, 0, -1, 0},
        {2.5f, 2, 2, 3},
        {-2.5f, -2, -3, -2},
        {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {inf, INT_MAX, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN, INT_MIN},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mathf::round_to_int(c.in), c.round) << c.in;
        EXPECT_EQ(mathf::floor_to_int(c.in), c.floor) << c.in;
        EXPECT_EQ(mathf::ceil_to_int(c.in), c.ceil) << c.in;
    }
}

TEST(MathScalar, DeltaAngle) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn reads 180 in both directions.
    // From -1000 to 1000 is 2000; less five turns that is 200, or -160 the short way.
    const std::vector<Case> cases = {
        {0, 90, 90},   {90, 0, -90},   {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {0, 540, 180}, {0, 720, 0},    {-1000, 1000, -160},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(mathf::delta_angle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(MathScalar, LerpAngleAcrossTheSeam) {
    struct Case {
        float a, b, t, expected;
    };
    // The result is a plus part of the short difference and is not wrapped: halfway from 350 to 10
    // is 350 + 10 = 360, not 0. t is clamped, so 2 gives 370 and -1 gives 350.
    const std::vector<Case> cases = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},  {350, 10, 2, 370},
        {350, 10, -1, 350},   {0, 270, 0.5f, -45}, {0, 90, 0.25f, 22.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(mathf::lerp_angle(c.a, c.b, c.t), c.expected, 1e-4f)
            << c.a << " -> " << c.b << " at " << c.t;
    }
    EXPECT_FLOAT_EQ(mathf::move_towards_angle(350, 10, 5), 355);
    // The remaining 20 degrees are less than the step, so the target comes back as given: 10, not
    // 370.
    EXPECT_FLOAT_EQ(mathf::move_towards_angle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(mathf::move_towards_angle(10, 350, 5), 5);
}

TEST(MathScalar, ClampAngleTakesOneTurnOff) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn is removed at most, and only beyond 360 either way: -800 becomes -440, not -80,
    // while -360 stays. Clamping follows, so 370 becomes 10 and not the upper limit 360.
    const std::vector<Case> cases = {
        {-400, -90, 90, -40}, {400, -90, 90, 40}, {-800, -1000, 1000, -440}, {800, -1000, 1000, 440},
        {370, 0, 360, 10},    {-30, 0, 90, 0},    {100, -90, 90, 90},        {-360, -400, 400, -360},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(mathf::clamp_angle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST(MathScalar, InterpolationHelpers) {
    EXPECT_FLOAT_EQ(mathf::lerp(10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(mathf::lerp(10, 20, -0.5f), 10);
    EXPECT_FLOAT_EQ(mathf::lerp_unclamped(10, 20, 1.5f), 25);
    struct InverseCase {
        float a, b, v, expected;
    };
    // Equal ends would divide by zero and give 0 instead. Reversed ends work: (12.5 - 20) / (10 -
    // 20) = 0.75.
    for (const auto& c : std::vector<InverseCase>{
             {10, 20, 12.5f, 0.25f}, {10, 20, 25, 1}, {10, 20, 5, 0}, {5, 5, 5, 0}, {20, 10, 12.5f, 0.75f}}) {
        EXPECT_FLOAT_EQ(mathf::inverse_lerp(c.a, c.b, c.v), c.expected) << c.a << " " << c.b << " " << c.v;
    }
    EXPECT_FLOAT_EQ(mathf::smooth_step(0, 10, 0.5f), 5);
    // The ease curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(mathf::smooth_step(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(mathf::smooth_step(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(mathf::smooth_step(0, 10, 2), 10);
    // Negative input wraps upward, where plain fmod would give -1. A whole multiple of the length
    // gives 0, and so does a zero length.
    EXPECT_FLOAT_EQ(mathf::repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(mathf::repeat(7.5f, 2.5f), 0);
    EXPECT_FLOAT_EQ(mathf::repeat(5, 0), 0);
    // The value climbs to 3 and comes back, with period 6: 4 gives 6 - 4 = 2, 7 is 1 into the next
    // climb, and -1 mirrors to 1.
    EXPECT_FLOAT_EQ(mathf::ping_pong(4, 3), 2);
    EXPECT_FLOAT_EQ(mathf::ping_pong(7, 3), 1);
    EXPECT_FLOAT_EQ(mathf::ping_pong(-1, 3), 1);
    EXPECT_FLOAT_EQ(mathf::move_towards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(mathf::move_towards(0, -10, 30), -10);
    // Zero of either sign counts as positive, so a caller does not get 0 as a factor.
    EXPECT_EQ(mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-2.0f), -1.0f);
    EXPECT_EQ(mathf::clamp(15, 0, 10), 10);
    EXPECT_TRUE(mathf::approximately(1.0f, 1.000001f));
    // The tolerance grows with the values: 5 in a million passes, yet 1e-4 next to 0 does not.
    EXPECT_TRUE(mathf::approximately(1e6f, 1e6f + 5.0f));
    EXPECT_FALSE(mathf::approximately(0.0f, 1e-4f));
}

TEST(MathScalar, SmoothDamp) {
    // One step of the spring, worked by hand: omega = 2, x = 0.2, decay = 1 / 1.22108.
    float velocity = 0;
    // The new position is 10 - 12 / 1.22108 and the new velocity 4 / 1.22108. velocity is passed
    // by reference and carries the spring's state to the next call.
    EXPECT_NEAR(mathf::smooth_damp(0, 10, velocity, 1, mathf::infinity, 0.1f), 0.172634f, 1e-5f);
    EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
    // With the speed capped at 1 the spring only sees a target 1 away.
    velocity = 0;
    // The cap is speed times smoothing time, 1 * 1, so the distance falls from 10 to 1 and both
    // results are a tenth of those above.
    EXPECT_NEAR(mathf::smooth_damp(0, 10, velocity, 1, 1, 0.1f), 0.0172634f, 1e-6f);
    EXPECT_NEAR(velocity, 0.3275789f, 1e-6f);
    // Fast enough to overshoot: it stops on the target instead.
    velocity = 100;
    EXPECT_EQ(mathf::smooth_damp(9.99f, 10, velocity, 0.1f, mathf::infinity, 0.1f), 10.0f);
    // The velocity is cleared as well; otherwise the next call would carry on past the target.
    EXPECT_EQ(velocity, 0.0f);

    float x = 0;
    velocity = 0;
    // 200 steps of 0.02 make 4 seconds, over 13 smoothing times. The approach may not step back or
    // pass 10 on the way.
    for (int i = 0; i < 200; ++i) {
        const float next = mathf::smooth_damp(x, 10, velocity, 0.3f, mathf::infinity, 0.02f);
        ASSERT_GE(next, x);
        ASSERT_LE(next, 10.0f);
        x = next;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
