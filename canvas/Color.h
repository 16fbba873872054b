// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A colour value as the window's controls hand it out.
//
// Plain colour: high byte 0, red in bits 0-7, green in bits 8-15, blue in bits 16-23.
// System colour: 0xFF in the high byte and a desktop colour index (0..30) in the low byte;
// it stands for whatever the desktop currently shows for that index (see SystemColors.h).
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;

// What reading a pixel outside a raster gives: no pixel can hold it.
constexpr TColor OutsideRasterColor = 0xFFFFFFFF;

constexpr int RedOf(TColor c) {
    return c & 0xFF;
}
constexpr int GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor RgbColor(int red, int green, int blue) {
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

constexpr bool IsSystemColor(TColor c) {
    return (c >> 24) == 0xFF;
}
constexpr TColor SystemColor(int index) {
    return 0xFF000000u | TColor(index);
}

// Rasters store each pixel as one 32-bit word 0xFFRRGGBB (the layout Qt paints from
// directly); these convert between that word and a plain TColor.
constexpr std::uint32_t PixelWordOf(TColor plain) {
    return 0xFF000000u | std::uint32_t(RedOf(plain)) << 16 | std::uint32_t(GreenOf(plain)) << 8 |
           std::uint32_t(BlueOf(plain));
}
constexpr TColor ColorOfPixelWord(std::uint32_t word) {
    return RgbColor((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}
