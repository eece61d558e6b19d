// A set of collision layers (bit n = layer n), as ray casts take it. Content gives a mask as an
// integer (0xdffffffb is 3758096379) or as a list of layer numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"

namespace engine {

// The implicit conversions in both directions let a mask stand wherever a std::uint32_t of layer
// bits is expected, and the reverse. A default mask holds no layer.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }
    // The range is tested before the shift, because shifting a 32-bit value by a negative count or
    // by 32 or more is undefined.
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

template <>
struct FieldTraits<LayerMask> : ScalarTraceTraits<LayerMask> {
    static std::string_view type_name() { return "layer mask"; }
    // `out` is written only on success; a failure reports an error at `path` and returns false.
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, LayerMask& out) {
        if (v.is_number_unsigned() || v.is_number_integer()) {
            // Each kind of number is checked as 64 bits before it is narrowed: 4294967296 cast
            // straight to 32 bits would become 0, a mask without layers.
            bool fits = v.is_number_unsigned()
                            ? v.get<std::uint64_t>() <= 0xffffffffull
                            : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 0xffffffffll;
            if (!fits) {
                ctx.error(path, "a layer mask is 0 .. 4294967295 (0xffffffff), not " + v.dump());
                return false;
            }
            out = LayerMask(static_cast<std::uint32_t>(v.get<std::uint64_t>()));
            return true;
        }
        if (v.is_array()) {
            std::uint32_t bits = 0;
            for (std::size_t i = 0; i < v.size(); ++i) {
                int layer = -1;
                if (v[i].is_number_integer()) layer = v[i].get<int>();
                if (layer < 0 || layer > 31) {
                    ctx.error(path + "[" + std::to_string(i) + "]", "a layer is 0..31, found " + v[i].dump());
                    return false;
                }
                // The list [0, 2] gives 1 | 4 = 5. A layer named twice sets the same bit again,
                // and an empty list gives 0.
                bits |= 1u << layer;
            }
            out = LayerMask(bits);
            return true;
        }
        ctx.error(path, "expected a layer mask (an integer, or a list of layers 0..31), found " +
                            json_type_name(v));
        return false;
    }
    static std::string format(LayerMask m) { return std::to_string(m.value); }
};

}  // namespace engine
