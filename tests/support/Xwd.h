// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A screenshot as xwd writes it, reduced to plain 0xRRGGBB pixels row after row.
struct TScreenshot {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
};

// Reads an xwd dump of a true-colour window or screen; throws on anything else.
TScreenshot ReadXwd(const std::string& path);
