// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"
#include "painting/StampMask.h"

// Where a stroke is: between a button press on the canvas and the next release.
struct TStrokeState {
    bool Drawing = false;
    int LastX = 0;  // pointer position of the last press or move, in canvas pixels
    int LastY = 0;
};

// Stamp origins worth visiting along one axis, inclusive; the default admits every origin.
struct TAxisReach {
    std::int64_t Lo = -(std::int64_t{1} << 40);
    std::int64_t Hi = std::int64_t{1} << 40;
    bool Admits(std::int64_t v) const { return v >= Lo && v <= Hi; }
};

namespace stroke_detail {

// Calls visit(v) for v = from + 3, from + 6, ... up to the first v >= to, skipping those
// outside `reach` without visiting them.
template <class Visit>
void WalkEveryThird(std::int64_t from, std::int64_t to, TAxisReach reach, const Visit& visit) {
    const std::int64_t count = (to - from + 2) / 3;
    const std::int64_t first = std::max<std::int64_t>(1, (reach.Lo - from + 2) / 3);
    const std::int64_t last = std::min(count, reach.Hi >= from ? (reach.Hi - from) / 3 : 0);
    for (std::int64_t step = first; step <= last; ++step) visit(from + 3 * step);
}

}  // namespace stroke_detail

// The stamp origins of the pointer's move from (X1, Y1) to (X2, Y2), in walk order: every 3
// pixels along the longer axis (x when |dx| = |dy|), starting 3 pixels from the lower end
// and stopping at the first position on or beyond the upper end; the other coordinate is
// the line through both ends, computed in extended precision and rounded ties-to-even.
// Origins whose walk coordinate lies outside xReach (x-major) or yReach (y-major) are
// skipped, and so are those whose other coordinate lies outside the other reach.
template <class StampAt>
void ForEachStamp(int X1, int Y1, int X2, int Y2, const StampAt& stampAt, TAxisReach xReach = {},
                  TAxisReach yReach = {}) {
    const std::int64_t dx = std::int64_t{X2} - X1, dy = std::int64_t{Y2} - Y1;
    if (std::llabs(dx) >= std::llabs(dy)) {
        if (dx == 0) return;
        const long double slope = static_cast<long double>(dy) / dx;
        const long double intercept = Y1 - slope * X1;
        stroke_detail::WalkEveryThird(std::min(X1, X2), std::max(X1, X2), xReach,
                                      [&](std::int64_t x) {
                                          const std::int64_t y = std::lrintl(slope * x + intercept);
                                          if (yReach.Admits(y)) stampAt(x, y);
                                      });
    } else {
        const long double slope = static_cast<long double>(dx) / dy;
        const long double intercept = X1 - slope * Y1;
        stroke_detail::WalkEveryThird(std::min(Y1, Y2), std::max(Y1, Y2), yReach,
                                      [&](std::int64_t y) {
                                          const std::int64_t x = std::lrintl(slope * y + intercept);
                                          if (xReach.Admits(x)) stampAt(x, y);
                                      });
    }
}

// Lays the stamps of one pointer move into the canvas. Stamps that cannot touch the canvas
// are not made at all, so a move far outside it costs nothing; the pixels are the same as
// if every stamp were made.
void DrawStroke(TRaster& canvas, const TStampMask& mask, TColor color, int opacity, int X1, int Y1,
                int X2, int Y2);
// The same for a brush not yet laid out for stamping.
void DrawStroke(TRaster& canvas, const TBrushPoints& points, TColor color, int opacity, int X1,
                int Y1, int X2, int Y2);
