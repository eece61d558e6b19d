// Where text sits in its box (GUI labels, UI texts) or about its origin (3D text meshes).
#pragma once

#include <string_view>
#include <utility>

#include "engine/core/field_traits.h"

namespace engine {

enum class TextAnchor {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> values[] = {
        {"upper_left", TextAnchor::upper_left},       {"upper_center", TextAnchor::upper_center},
        {"upper_right", TextAnchor::upper_right},     {"middle_left", TextAnchor::middle_left},
        {"middle_center", TextAnchor::middle_center}, {"middle_right", TextAnchor::middle_right},
        {"lower_left", TextAnchor::lower_left},       {"lower_center", TextAnchor::lower_center},
        {"lower_right", TextAnchor::lower_right}};
};

}  // namespace engine
