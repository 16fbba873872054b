// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

// A pixel area: Left <= x < Right, Top <= y < Bottom. Empty when either side is not positive.
struct TRect {
    // The defaults make an empty area, the starting value for gathering areas with United().
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }

    // An empty side is ignored, not stretched to: {0, 0, 0, 0} with {5, 5, 8, 8} gives {5, 5, 8,
    // 8}.
    constexpr TRect United(const TRect& other) const {
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }
    constexpr TRect Intersected(const TRect& other) const {
        const TRect r{std::max(Left, other.Left), std::max(Top, other.Top),
                      std::min(Right, other.Right), std::min(Bottom, other.Bottom)};
        // Areas that do not meet give inverted sides, such as Left 6 and Right 4; these become all
        // zeros, so every empty result compares equal.
        return r.IsEmpty() ? TRect{} : r;
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
