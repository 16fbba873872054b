// SPDX-License-Identifier: MIT
#pragma once

// The painting rules in their plainest form, one pixel call at a time, written from the rules
// alone: the walk and the mix here share no code with the program's, so a fault in either
// shows as a difference. Fast paths in the program are proven equal to these.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"
#include "canvas/SystemColors.h"

// The rules compute in 80-bit extended precision (64-bit significand). The mix below is exact
// in any long double with at least that many digits, since both products and the sum are exact
// or round alike there; the walk's line values are rounded at every step, so they equal the
// rules' only where long double is that very format (x86's x87).
inline constexpr bool ReferenceMixIsExact = std::numeric_limits<long double>::digits >= 64;
inline constexpr bool ReferenceWalkIsExact = std::numeric_limits<long double>::digits == 64;

// For tests that compare with the reference walk or mix: skipped where it is not exact.
#define SKIP_UNLESS_EXACT(exact, why)      \
    do {                                   \
        if (!(exact)) GTEST_SKIP() << why; \
    } while (false)
#define SKIP_UNLESS_REFERENCE_WALK_IS_EXACT()                           \
    SKIP_UNLESS_EXACT(ReferenceWalkIsExact,                             \
                      "the reference walk needs the x87's 80-bit long " \
                      "double to round its line values as the rules do")
#define SKIP_UNLESS_REFERENCE_MIX_IS_EXACT() \
    SKIP_UNLESS_EXACT(ReferenceMixIsExact,   \
                      "the reference mix needs a long double of at least 64 significant bits")

// One channel: paint c over canvas o at opacity p (0..10): c * w + o * (1 - w) with w the
// double nearest to p / 10, in extended precision, rounded to nearest with ties to even (the
// default rounding mode).
inline int ReferenceMix(int c, int o, int p) {
    const double w = p / 10.0;
    const long double weight = w;
    const long double paintPart = c * weight;
    const long double canvasPart = o * (1.0L - weight);
    return int(std::llrintl(paintPart + canvasPart));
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
// end. The other coordinate is the line through both ends, each step rounded to long double in
// this order: k, k * v, k * start, the intercept, their sum; then to the nearest integer, ties
// to even. Visits every origin: only for segments of moderate length.
template <class StampAt>
void ReferenceWalk(int X1, int Y1, int X2, int Y2, const StampAt& stampAt) {
    const std::int64_t dx = std::int64_t{X2} - X1, dy = std::int64_t{Y2} - Y1;
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // Walk coordinate v from `from` to `to`; the line gives the other coordinate.
    const std::int64_t from = alongX ? std::min(X1, X2) : std::min(Y1, Y2);
    const std::int64_t to = alongX ? std::max(X1, X2) : std::max(Y1, Y2);
    if (from == to) return;
    const long double k = alongX ? static_cast<long double>(dy) / static_cast<long double>(dx)
                                 : static_cast<long double>(dx) / static_cast<long double>(dy);
    const long double start = alongX ? X1 : Y1;  // the line's start on the walk axis
    const long double across = alongX ? Y1 : X1;
    std::int64_t v = from;
    do {
        v += 3;
        const long double kv = k * static_cast<long double>(v);
        const long double kStart = k * start;
        const long double intercept = across - kStart;
        const long double line = kv + intercept;
        const std::int64_t other = std::llrintl(line);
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
