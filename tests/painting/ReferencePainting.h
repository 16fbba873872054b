// SPDX-License-Identifier: MIT
#pragma once

// The painting rules in their plainest form, one pixel call at a time, exactly as the
// program's behaviour is defined. Fast paths in the program are proven equal to these.

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"
#include "canvas/SystemColors.h"
#include "painting/Mix.h"
#include "painting/Stroke.h"

inline TColor ReferenceMixColor(TColor paint, TColor canvas, double weight) {
    return RgbColor(Mix(RedOf(paint), RedOf(canvas), weight),
                    Mix(GreenOf(paint), GreenOf(canvas), weight),
                    Mix(BlueOf(paint), BlueOf(canvas), weight));
}

inline void ReferenceStampBrush(TRaster& canvas, const TBrushPoints& points, std::int64_t x,
                                std::int64_t y, TColor color, int opacity) {
    const TColor paint = ResolveColor(color);
    const double weight = OpacityWeight(opacity);
    const TColor overWhite = ReferenceMixColor(paint, clWhite, weight);
    for (const TBrushPoint& point : points) {
        const TColor old = canvas.GetPixel(x + point.X, y + point.Y);
        if (old == overWhite) continue;
        canvas.SetPixel(x + point.X, y + point.Y, ReferenceMixColor(paint, old, weight));
    }
}

// Every stamp of the walk, with no skipping of those that cannot touch the canvas: only for
// segments of moderate length.
inline void ReferenceDrawStroke(TRaster& canvas, const TBrushPoints& points, TColor color,
                                int opacity, int x1, int y1, int x2, int y2) {
    ForEachStamp(x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y) {
        ReferenceStampBrush(canvas, points, x, y, color, opacity);
    });
}
