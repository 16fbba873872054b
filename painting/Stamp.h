// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"

// The colour one stamp of `color` at `opacity` gives a white pixel.
TColor ColorOverWhite(TColor color, int opacity);

// Paints one copy of the brush at origin (x, y) into the canvas: each brush pixel becomes
// the mix of color (a system colour is resolved first) and the pixel's colour at opacity
// 0..10, except pixels that already equal ColorOverWhite, which are left alone so that
// overlapping stamps on white paper do not build up. Brush pixels outside the canvas are
// skipped; any origin is safe. (Strokes use the faster PaintStamp, which keeps the brush
// laid out for stamping between stamps.)
void StampBrush(TRaster& canvas, const TBrushPoints& points, std::int64_t x, std::int64_t y,
                TColor color, int opacity);
