// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"
#include "painting/StampKernel.h"
#include "painting/StampMask.h"
#include "painting/Stroke.h"

// The program's stamp and stroke for a brush given as its points, as the brush makers return
// it: the brush is laid out for stamping (TStampMask) on every call. The window lays it out
// once per brush and strokes with that; tests that paint with a brush maker's output use these.

// The colour one stamp of `color` at `opacity` gives a white pixel.
inline TColor ColorOverWhite(TColor color, int opacity) {
    return ColorOfPixelWord(TStampColor(color, opacity).OverWhiteWord);
}

// One copy of the brush at origin (x, y): each brush pixel becomes the mix of color (a system
// colour is resolved first) and the pixel's colour at opacity 0..10, except pixels that
// already equal ColorOverWhite, which are left alone so that overlapping stamps on white
// paper do not build up. Brush pixels outside the canvas are skipped; any origin is safe.
inline void StampBrush(TRaster& canvas, const TBrushPoints& points, std::int64_t x, std::int64_t y,
                       TColor color, int opacity) {
    PaintStamp(canvas, TStampMask(points), TStampColor(color, opacity), x, y);
}

// The stamps of one pointer move, as DrawStroke with the mask makes them.
inline void DrawStroke(TRaster& canvas, const TBrushPoints& points, TColor color, int opacity,
                       int X1, int Y1, int X2, int Y2) {
    DrawStroke(canvas, TStampMask(points), color, opacity, X1, Y1, X2, Y2);
}
