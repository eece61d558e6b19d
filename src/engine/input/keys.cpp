/*
 * Translates between Key values and their spellings through one table indexed by the enumerator's
 * value, so the table and the enumeration must list the keys in the same order. Lookup by name
 * scans the table and turns the slot number back into a Key; lookup by key indexes it directly.
 */
#include "engine/input/keys.h"

#include <array>

namespace engine {
namespace {

// In enumeration order.
constexpr std::array<std::string_view, key_count> key_names = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "PageUp", "PageDown", "Home", "End", "Insert", "Delete",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPlus", "KeypadMinus",
    "Comma", "Period", "Minus", "Equals",
    // clang-format on
};
// A missing name would leave the last slot empty.
static_assert(key_names.back() == "Equals");

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < key_names.size(); ++i) {
        if (key_names[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view key_name(Key key) {
    // A negative value wraps to a huge size_t here, so the one upper-bound test below rejects both
    // ends.
    const auto index = static_cast<std::size_t>(key);
    return index < key_names.size() ? key_names[index] : std::string_view{};
}

}  // namespace engine
