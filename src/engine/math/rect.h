// Axis-aligned rectangle: corner (x, y) and size. A negative width or height extends from the
// other side, so x_min()/x_max() are always ordered.
//
// Rectangles are half-open: they hold x_min <= x < x_max and y_min <= y < y_max, so a zero-size
// rectangle holds no point and two rectangles that merely touch do not overlap.
#pragma once

#include "engine/math/vector.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position_, const Vector2& size_)
        : x(position_.x), y(position_.y), width(size_.x), height(size_.y) {}

    static constexpr Rect min_max_rect(float x_min, float y_min, float x_max, float y_max) {
        return {x_min, y_min, x_max - x_min, y_max - y_min};
    }

    constexpr float x_min() const { return width < 0.0f ? x + width : x; }
    constexpr float x_max() const { return width < 0.0f ? x : x + width; }
    constexpr float y_min() const { return height < 0.0f ? y + height : y; }
    constexpr float y_max() const { return height < 0.0f ? y : y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 position() const { return {x, y}; }

    constexpr bool contains(const Vector2& p) const {
        return x_min() <= p.x && p.x < x_max() && y_min() <= p.y && p.y < y_max();
    }
    // True when some point lies in both.
    constexpr bool overlaps(const Rect& o) const {
        using math_detail::max, math_detail::min;
        return max(x_min(), o.x_min()) < min(x_max(), o.x_max()) &&
               max(y_min(), o.y_min()) < min(y_max(), o.y_max());
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
