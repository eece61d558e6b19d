// Keyboard keys, named as content and input scripts name them ("LeftShift", "A", "Alpha1").
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    PageUp, PageDown, Home, End, Insert, Delete,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus,
    Comma, Period, Minus, Equals,
    // clang-format on
};

// Keep in step with the last enumerator.
inline constexpr std::size_t key_count = static_cast<std::size_t>(Key::Equals) + 1;

// Exact, case-sensitive names; nullopt for anything else.
std::optional<Key> key_from_name(std::string_view name);
// Empty for a value outside the enumeration.
std::string_view key_name(Key key);

}  // namespace engine
