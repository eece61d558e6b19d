// Normalising a rotation that is unit already takes a short cut; it must give exactly what the full
// computation (double norm, four divisions) gives, for rotations near and far from unit length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/math/quaternion.h"

namespace {

using engine::Quaternion;

Quaternion full_normalized(float x, float y, float z, float w) {
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Quaternion::identity();
    return {float(x / n), float(y / n), float(z / n), float(w / n)};
}

bool same_bits(const Quaternion& a, const Quaternion& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

void expect_exact(const Quaternion& q) {
    const Quaternion want = full_normalized(q.x, q.y, q.z, q.w);
    ASSERT_TRUE(same_bits(q.normalized(), want)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    const Quaternion inv = full_normalized(-q.x, -q.y, -q.z, q.w);
    ASSERT_TRUE(same_bits(q.inverse(), inv)) << q.x << " " << q.y << " " << q.z << " " << q.w;
}

TEST(Normalize, UnitAndNearUnitRotationsGiveTheFullResultToTheBit) {
    // Components on powers of two, where the float spacing halves just below, and signed zeros.
    const Quaternion edges[] = {{0, 0, 0, 1},
                                {-0.0f, 0, -0.0f, 1},
                                {0.5f, 0.5f, 0.5f, 0.5f},
                                {0.5f, -0.5f, 0.5f, -0.5f},
                                {0.70710677f, 0, 0, 0.70710677f},
                                {0, 0.70710683f, 0, 0.70710677f},
                                {1, 0, 0, 0},
                                {0, 0, 0, -1}};
    for (const Quaternion& q : edges) expect_exact(q);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-720, 720);
    std::uniform_int_distribution<int> ulps(-6, 6);
    for (int i = 0; i < 200000; ++i) {
        Quaternion q = Quaternion::euler(angle(rng), angle(rng), angle(rng));
        if (i % 2) {
            // A few float steps off unit length, as products of rotations drift.
            auto nudge = [&](float v) {
                const int k = ulps(rng);
                for (int s = 0; s < std::abs(k); ++s) v = std::nextafter(v, k > 0 ? 2.0f : -2.0f);
                return v;
            };
            q = {nudge(q.x), nudge(q.y), nudge(q.z), nudge(q.w)};
        }
        expect_exact(q);
        expect_exact(q * Quaternion::euler(angle(rng), 0, angle(rng)));
    }
}

TEST(Normalize, RotationsFarFromUnitLengthAndZeroStillNormalise) {
    for (const Quaternion& q : {Quaternion{0, 0, 0, 2}, Quaternion{1, 1, 1, 1},
                                Quaternion{0.001f, 0, 0, 0.001f}, Quaternion{1.0001f, 0, 0, 0}})
        expect_exact(q);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).inverse(), Quaternion::identity());
}

}  // namespace
