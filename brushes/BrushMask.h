// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/Raster.h"

// One pixel of a brush: its offset from the stamp origin, x to the right, y downwards.
struct TBrushPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(const TBrushPoint&, const TBrushPoint&) = default;
};

// The brush mask: the pixels one stamp paints, in scan order. Its size is the point count.
using TBrushPoints = std::vector<TBrushPoint>;

// First step of every brush maker: whitens the preview inside a 1-pixel frame drawn in the
// preview's current outline colour, which is the colour the previous brush was made in.
void ResetPreview(TRaster& preview);

// Last step of every brush maker: every pixel of the preview that is not exactly white, in
// the area 1 <= x <= width - 4, 1 <= y <= height - 4 (so the frame never enters the mask),
// ordered by x, then by y.
TBrushPoints ScanBrush(const TRaster& preview);
