// Small value vectors in the engine's space: left-handed, x right, y up, z forward.
//
// Everything here is a plain struct of floats. Angles are in degrees. A vector shorter than
// 1e-5 counts as zero: it normalises to zero and makes every angle it takes part in 0.
#pragma once

#include <stdexcept>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Declared early because Vector2::from takes a Vector3 by reference; its body has to wait until
// Vector3 is complete.
struct Vector3;

// A default-constructed vector is zero. The members that take a square root or an arctangent are
// defined in vector.cpp and are not constexpr, so constant expressions can use sqr_magnitude but
// not magnitude.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Drops z.
    static constexpr Vector2 from(const Vector3& v);

    // Takes a square root, so compare squared lengths through sqr_magnitude when only the order
    // matters.
    float magnitude() const;
    constexpr float sqr_magnitude() const { return x * x + y * y; }
    // Returns a new vector and leaves this one as it was: (3, 4) gives (0.6, 0.8). Since a
    // near-zero vector comes back as zero, a caller that needs a real direction must check for
    // that result.
    Vector2 normalized() const;

    // Returns a reference, so v[1] = 5 writes y. The switch names each member instead of stepping
    // a pointer from x, which the language does not define across separate members.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
        }
        // Negative indices end up here too. In a constant expression, reaching the throw is a
        // compile error instead of an exception.
        throw std::out_of_range("Vector2 index out of range");
    }
    // Chosen for const vectors; it returns a copy, so nothing can be written through it.
    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
        }
        throw std::out_of_range("Vector2 index out of range");
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    // The comma chain runs left to right and ends in *this, so the updates can be chained.
    constexpr Vector2& operator+=(const Vector2& o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(const Vector2& o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    // s is a copy, so v /= v.x is well behaved: (4, 2) divides both components by the old 4 and
    // gives (1, 0.5). There is no check for zero.
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }

    glm::vec2 glm() const { return {x, y}; }
    static Vector2 from_glm(const glm::vec2& v) { return {v.x, v.y}; }

    // Positive when the vectors point less than 90 degrees apart, zero when they are
    // perpendicular, negative beyond that.
    static constexpr float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float distance(const Vector2& a, const Vector2& b);
    // Unsigned, in [0, 180].
    static float angle(const Vector2& from, const Vector2& to);
    // Positive when turning from `from` to `to` goes from +x towards +y (counter-clockwise).
    static float signed_angle(const Vector2& from, const Vector2& to);
    // t outside [0, 1] is clamped, so the result stays between a and b; lerp_unclamped
    // extrapolates instead.
    static constexpr Vector2 lerp(const Vector2& a, const Vector2& b, float t);
    static constexpr Vector2 lerp_unclamped(const Vector2& a, const Vector2& b, float t);
    // Steps at most max_delta along the straight line and returns `target` itself once it is
    // within reach, so repeated calls land on it exactly. A negative max_delta moves away from
    // `target`.
    static Vector2 move_towards(const Vector2& current, const Vector2& target, float max_delta);
    // Component by component; operator* is defined only between a vector and a number, so this
    // product has to be asked for by name.
    static constexpr Vector2 scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works on each component separately, so the result may equal neither input: min of (1, 5) and
    // (3, 2) is (1, 2).
    static constexpr Vector2 min(const Vector2& a, const Vector2& b);
    static constexpr Vector2 max(const Vector2& a, const Vector2& b);
    // Shortens v to max_length while keeping its direction; a vector already within the limit
    // comes back unchanged.
    static Vector2 clamp_magnitude(const Vector2& v, float max_length);
    // `normal` must be unit length, as its length enters the result squared. (1, -1) off (0, 1)
    // gives (1, 1), but off (0, 2) it gives (1, 7).
    static Vector2 reflect(const Vector2& direction, const Vector2& normal);
    // True when the distance between a and b is at most eps.
    static constexpr bool approximately(const Vector2& a, const Vector2& b, float eps = 1e-5f);
};

// Serves for both points and directions; nothing in the type tells them apart, so the caller has
// to keep track of which one it holds.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // z = 0.
    static constexpr Vector3 from(const Vector2& v) { return {v.x, v.y, 0.0f}; }

    float magnitude() const;
    constexpr float sqr_magnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;

    // Indices 0, 1 and 2 map to x, y and z, which lets a loop treat the axes alike; the reference
    // allows writing.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        throw std::out_of_range("Vector3 index out of range");
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        throw std::out_of_range("Vector3 index out of range");
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(const Vector3& o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }

    // Copies the components with no axis flip, so the values stay left-handed. Code passing them
    // to glm functions that depend on handedness must pick the left-handed form, such as lookAtLH.
    glm::vec3 glm() const { return {x, y, z}; }
    static Vector3 from_glm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    static constexpr float dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual component formula; in our left-handed space cross(right, up) is forward.
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b negates the result, so argument order decides which way a normal
        // points. Parallel or zero inputs give the zero vector. For (1, 0, 0) and (0, 1, 0) only
        // the last term survives, 1 * 1 - 0 * 0, giving (0, 0, 1).
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vector3& a, const Vector3& b);
    // Unsigned, in [0, 180].
    static float angle(const Vector3& from, const Vector3& to);
    // angle(from, to), negative when cross(from, to) points away from `axis`: rotating `from` by
    // the result about `axis` turns it towards `to`.
    static float signed_angle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static constexpr Vector3 lerp(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 lerp_unclamped(const Vector3& a, const Vector3& b, float t);
    // Limits the length of the whole step, not of each axis, so the path is straight.
    static Vector3 move_towards(const Vector3& current, const Vector3& target, float max_delta);
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Folding min and max over a set of points yields the two corners of their axis-aligned
    // bounding box.
    static constexpr Vector3 min(const Vector3& a, const Vector3& b);
    static constexpr Vector3 max(const Vector3& a, const Vector3& b);
    static Vector3 clamp_magnitude(const Vector3& v, float max_length);
    // The part of v along `normal` (need not be unit length; zero normal gives zero).
    static Vector3 project(const Vector3& v, const Vector3& normal);
    // What is left of v after removing its part along plane_normal, which need not be unit length:
    // (2, 3, 0) with normal (0, 2, 0) gives (2, 0, 0). A zero normal removes nothing and returns
    // v.
    static Vector3 project_on_plane(const Vector3& v, const Vector3& plane_normal);
    // `normal` is expected to be unit length.
    static Vector3 reflect(const Vector3& direction, const Vector3& normal);
    // True when the distance between a and b is at most eps.
    static constexpr bool approximately(const Vector3& a, const Vector3& b, float eps = 1e-5f);
};

// Four equal components: w counts in lengths, dot products and comparisons just as x, y and z do.
// It defaults to 0, unlike the w of Quaternion, which defaults to 1.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float magnitude() const;
    constexpr float sqr_magnitude() const { return x * x + y * y + z * z + w * w; }
    // Divides by the four-component length, not by w: (0, 3, 0, 4) has length 5 and gives (0, 0.6,
    // 0, 0.8).
    Vector4 normalized() const;

    // Index 3 is w, matching the x, y, z, w order of the constructor.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        throw std::out_of_range("Vector4 index out of range");
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        throw std::out_of_range("Vector4 index out of range");
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(const Vector4& o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }

    glm::vec4 glm() const { return {x, y, z, w}; }
    static Vector4 from_glm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // With a and b the same vector this equals sqr_magnitude, w included.
    static constexpr float dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float distance(const Vector4& a, const Vector4& b);
    static constexpr Vector4 lerp(const Vector4& a, const Vector4& b, float t);
    static constexpr Vector4 lerp_unclamped(const Vector4& a, const Vector4& b, float t);
    // The distance is measured over all four components, so a change in w uses up part of
    // max_delta.
    static Vector4 move_towards(const Vector4& current, const Vector4& target, float max_delta);
    static constexpr Vector4 scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 min(const Vector4& a, const Vector4& b);
    static constexpr Vector4 max(const Vector4& a, const Vector4& b);
    // True when the distance between a and b is at most eps.
    static constexpr bool approximately(const Vector4& a, const Vector4& b, float eps = 1e-5f);
};

// --- operators -------------------------------------------------------------------------------

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
// The result points from b to a, the order to keep in mind when building a direction.
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
// Division by zero is not caught here; normalized tests the length before it divides.
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// Exact comparison without tolerance: 0 equals -0, and a vector holding a NaN is not equal even to
// itself. Use approximately for computed values.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
// Lets the factor stand on either side, so 2.0f * v and v * 2.0f agree.
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Defined as the negation of ==, so the two can never disagree; a vector holding a NaN is
// therefore != itself.
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

// --- inline definitions ----------------------------------------------------------------------

namespace math_detail {
// A NaN fails both comparisons and comes back unchanged, so the clamped lerps pass it on to their
// result.
constexpr float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
// Returns a when the two are equal or when either is NaN, so the order of arguments matters for
// NaN: min(1, NaN) is 1 but min(NaN, 1) is NaN. Rect::overlaps uses this pair as well.
constexpr float min(float a, float b) { return b < a ? b : a; }
constexpr float max(float a, float b) { return a < b ? b : a; }
}  // namespace math_detail

// Placed after both structs because it reads members of Vector3.
constexpr Vector2 Vector2::from(const Vector3& v) { return {v.x, v.y}; }

// Exact at t = 0 for finite input, but rounding can miss b at t = 1: from 1e8 to 1 the difference
// rounds to -1e8, and the sum is 0, not 1. For t = 1.5 the result lies half the distance beyond b.
constexpr Vector2 Vector2::lerp_unclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
constexpr Vector2 Vector2::lerp(const Vector2& a, const Vector2& b, float t) {
    return lerp_unclamped(a, b, math_detail::clamp01(t));
}
constexpr Vector2 Vector2::min(const Vector2& a, const Vector2& b) {
    return {math_detail::min(a.x, b.x), math_detail::min(a.y, b.y)};
}
constexpr Vector2 Vector2::max(const Vector2& a, const Vector2& b) {
    return {math_detail::max(a.x, b.x), math_detail::max(a.y, b.y)};
}
// Comparing squares avoids the root and keeps this constexpr. eps is an absolute distance: near
// 1000 neighbouring floats are about 6e-5 apart, so the default 1e-5 accepts only equal values
// there.
constexpr bool Vector2::approximately(const Vector2& a, const Vector2& b, float eps) {
    return (a - b).sqr_magnitude() <= eps * eps;
}

constexpr Vector3 Vector3::lerp_unclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
// Clamps t and leaves the formula to lerp_unclamped, so both versions agree for t within [0, 1].
constexpr Vector3 Vector3::lerp(const Vector3& a, const Vector3& b, float t) {
    return lerp_unclamped(a, b, math_detail::clamp01(t));
}
constexpr Vector3 Vector3::min(const Vector3& a, const Vector3& b) {
    return {math_detail::min(a.x, b.x), math_detail::min(a.y, b.y), math_detail::min(a.z, b.z)};
}
constexpr Vector3 Vector3::max(const Vector3& a, const Vector3& b) {
    return {math_detail::max(a.x, b.x), math_detail::max(a.y, b.y), math_detail::max(a.z, b.z)};
}
// Tests the combined distance, not each axis: a gap of 0.8e-5 on all three axes is about 1.39e-5
// long and fails the default eps.
constexpr bool Vector3::approximately(const Vector3& a, const Vector3& b, float eps) {
    return (a - b).sqr_magnitude() <= eps * eps;
}

constexpr Vector4 Vector4::lerp_unclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}
constexpr Vector4 Vector4::lerp(const Vector4& a, const Vector4& b, float t) {
    return lerp_unclamped(a, b, math_detail::clamp01(t));
}
// w takes part like the other components, so the smallest w may come from a different input than
// the smallest x.
constexpr Vector4 Vector4::min(const Vector4& a, const Vector4& b) {
    return {math_detail::min(a.x, b.x), math_detail::min(a.y, b.y), math_detail::min(a.z, b.z),
            math_detail::min(a.w, b.w)};
}
constexpr Vector4 Vector4::max(const Vector4& a, const Vector4& b) {
    return {math_detail::max(a.x, b.x), math_detail::max(a.y, b.y), math_detail::max(a.z, b.z),
            math_detail::max(a.w, b.w)};
}
// A difference in w alone is enough to make this false.
constexpr bool Vector4::approximately(const Vector4& a, const Vector4& b, float eps) {
    return (a - b).sqr_magnitude() <= eps * eps;
}

}  // namespace engine
