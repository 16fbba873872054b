// SPDX-License-Identifier: MIT
#pragma once

// The painting rules in their plainest form, one pixel call at a time, written from the rules
// alone: the walk and the mix here share no code with the program's, so a fault in either
// shows as a difference. Fast paths in the program are proven equal to these.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"
#include "canvas/SystemColors.h"
#include "support/MpfrWitness.h"
#include "support/X87Rules.h"

// The rules compute in 80-bit extended precision (64-bit significand), which MPFR does on every
// processor (MpfrWitness.h), so the reference is exact everywhere.

// One channel: paint c over canvas o at opacity p (0..10): c * w + o * (1 - w) with w the
// double nearest to p / 10, in extended precision, rounded to nearest with ties to even (the
// default rounding mode). Worked out by MPFR once for every input.
inline int ReferenceMix(int c, int o, int p) {
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> mixes(11 * 256 * 256);
        for (int opacity = 0; opacity <= 10; ++opacity) {
            for (int paint = 0; paint < 256; ++paint) {
                for (int canvas = 0; canvas < 256; ++canvas) {
                    mixes[(opacity * 256 + paint) * 256 + canvas] =
                        std::uint8_t(MpfrMix(paint, canvas, TenthWeight(opacity)));
                }
            }
        }
        return mixes;
    }();
    return table[(p * 256 + c) * 256 + o];
}

inline TColor ReferenceMixColor(TColor paint, TColor canvas, int opacity) {
    return RgbColor(ReferenceMix(RedOf(paint), RedOf(canvas), opacity),
                    ReferenceMix(GreenOf(paint), GreenOf(canvas), opacity),
                    ReferenceMix(BlueOf(paint), BlueOf(canvas), opacity));
}

// One stamp: every brush point takes the mix of the paint and what is there, unless what is
// there already shows the paint over white; points outside the canvas read as a colour no
// pixel has and write nothing.
inline void ReferenceStampBrush(TRaster& canvas, const TBrushPoints& points, std::int64_t x,
                                std::int64_t y, TColor color, int opacity) {
    const TColor paint = ResolveColor(color);
    const TColor overWhite = ReferenceMixColor(paint, clWhite, opacity);
    for (const TBrushPoint& point : points) {
        const TColor old = canvas.GetPixel(x + point.X, y + point.Y);
        if (old == overWhite) continue;
        canvas.SetPixel(x + point.X, y + point.Y, ReferenceMixColor(paint, old, opacity));
    }
}

// The stamp origins of a move from (X1, Y1) to (X2, Y2), in walk order. Along the longer axis
// (x when |dx| = |dy|) from the lower end: repeat step 3, stamp, until on or past the upper
// end. The other coordinate is the line through both ends, k = the slope, each step rounded to
// extended precision in this order: k, k * v, k * start, the intercept, their sum; then to the
// nearest integer, ties to even (TMpfrLine). Visits every origin: only for segments of moderate
// length.
template <class StampAt>
void ReferenceWalk(int X1, int Y1, int X2, int Y2, const StampAt& stampAt) {
    const std::int64_t dx = std::int64_t{X2} - X1, dy = std::int64_t{Y2} - Y1;
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // Walk coordinate v from `from` to `to`; the line gives the other coordinate.
    const std::int64_t from = alongX ? std::min(X1, X2) : std::min(Y1, Y2);
    const std::int64_t to = alongX ? std::max(X1, X2) : std::max(Y1, Y2);
    if (from == to) return;
    const TMpfrLine line = alongX ? TMpfrLine(X1, Y1, X2, Y2) : TMpfrLine(Y1, X1, Y2, X2);
    std::int64_t v = from;
    do {
        v += 3;
        const std::int64_t other = line.At(v);
        if (alongX) {
            stampAt(v, other);
        } else {
            stampAt(other, v);
        }
    } while (v < to);
}

inline void ReferenceDrawStroke(TRaster& canvas, const TBrushPoints& points, TColor color,
                                int opacity, int x1, int y1, int x2, int y2) {
    ReferenceWalk(x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y) {
        ReferenceStampBrush(canvas, points, x, y, color, opacity);
    });
}
