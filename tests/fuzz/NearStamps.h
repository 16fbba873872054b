// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

#include "canvas/Rect.h"
#include "support/X87Rules.h"

// The stamp origins of a pointer move, worked out from the painting rules on their own and
// without visiting origins that lie outside a given area, so that a move across a hundred
// thousand pixels costs no more than one across the canvas.
//
// The rules: along the longer axis (x when |dx| = |dy|) the walk starts at the lower end and
// steps 3 pixels at a time, stamping after every step, until it is on or beyond the upper end;
// the other coordinate is round(k * a + (b1 - k * a1)) with k the slope and (a1, b1) the move's
// start on (walk axis, other axis), every operation in 80-bit extended precision and rounded
// to nearest, the final rounding to the nearest integer with ties to even.

namespace near_stamps_detail {

// floor(a / b) and ceil(a / b) for b > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

}  // namespace near_stamps_detail

// Calls visit(x, y) for every origin of the move from (X1, Y1) to (X2, Y2) that lies in
// `area` (Left <= x < Right, Top <= y < Bottom), in walk order.
template <class Visit>
void ForEachStampIn(int X1, int Y1, int X2, int Y2, const TRect& area, const Visit& visit) {
    using near_stamps_detail::CeilDiv;
    using near_stamps_detail::FloorDiv;
    const std::int64_t dx = std::int64_t{X2} - X1, dy = std::int64_t{Y2} - Y1;
    if (area.IsEmpty() || (dx == 0 && dy == 0)) return;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t a1 = alongX ? X1 : Y1, a2 = alongX ? X2 : Y2, b1 = alongX ? Y1 : X1;
    const std::int64_t walkFirst = alongX ? area.Left : area.Top;
    const std::int64_t walkLast = (alongX ? area.Right : area.Bottom) - 1;
    const std::int64_t crossFirst = alongX ? area.Top : area.Left;
    const std::int64_t crossLast = (alongX ? area.Bottom : area.Right) - 1;

    const TX87Line line(a1, b1, a2, alongX ? Y2 : X2);

    // Origins lo + 3n for n = 1 .. steps, steps the least n with lo + 3n >= hi.
    const std::int64_t lo = std::min(a1, a2), hi = std::max(a1, a2);
    const std::int64_t steps = CeilDiv(hi - lo, 3);
    const std::int64_t firstStep = std::max<std::int64_t>(1, CeilDiv(walkFirst - lo, 3));
    const std::int64_t lastStep = std::min(steps, FloorDiv(walkLast - lo, 3));
    for (std::int64_t n = firstStep; n <= lastStep; ++n) {
        const std::int64_t a = lo + 3 * n;
        const std::int64_t b = line.At(a);
        if (b < crossFirst || b > crossLast) continue;
        if (alongX) {
            visit(a, b);
        } else {
            visit(b, a);
        }
    }
}
