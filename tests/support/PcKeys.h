// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// XKB key codes of the usual PC keyboard (the kernel's key codes plus 8), named by the letters
// the US layout puts on them: the key's place, whatever letter another layout gives it. Taken
// from the keyboard, not from the program, for the tests to press keys by their place.
namespace PcKey {
inline constexpr std::uint8_t Control = 37, Shift = 50, Alt = 64;
inline constexpr std::uint8_t Escape = 9, Tab = 23, Return = 36, Space = 65, KpEnter = 104;
inline constexpr std::uint8_t Home = 110, Up = 111, PageUp = 112, Left = 113, Right = 114,
                              End = 115, Down = 116, PageDown = 117;
inline constexpr std::uint8_t W = 25, Y = 29, Z = 52, X = 53, C = 54;
inline constexpr std::uint8_t T = 28, I = 31, Bracketleft = 34, H = 43, Slash = 61;
}  // namespace PcKey
