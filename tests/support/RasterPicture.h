// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "canvas/Color.h"
#include "canvas/Raster.h"

// The colours most pictures are drawn in, and their characters.
namespace picture {
inline constexpr TColor Red = 0x0000FF;
inline constexpr TColor Green = 0x00FF00;
inline const std::map<TColor, char> Legend = {{clWhite, '.'}, {Red, '#'}, {Green, 'o'}};
}  // namespace picture

// Draws an area of a raster as text, one line per row, so tests can compare pixels with a
// picture. Each colour in `legend` becomes its character; any other colour becomes '?'.
inline std::string Picture(const TRaster& raster, const TRect& area,
                           const std::map<TColor, char>& legend) {
    std::string text;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            const auto found = legend.find(raster.GetPixel(x, y));
            text += found == legend.end() ? '?' : found->second;
        }
        text += '\n';
    }
    return text;
}

inline std::string Picture(const TRaster& raster, const std::map<TColor, char>& legend) {
    return Picture(raster, raster.GetClipBox(), legend);
}

// Rows joined with newlines, for writing the expected picture one row per source line.
template <class... Texts>
std::string Rows(const Texts&... rows) {
    return ((std::string(rows) + '\n') + ...);
}
