// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "brushes/BrushMask.h"
#include "canvas/Raster.h"
#include "painting/StampKernel.h"
#include "painting/StampMask.h"
#include "painting/StrokeLine.h"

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

// The steps of a walk from `from` whose positions from + StampSpacing * k lie within `reach`,
// among the steps k = 1, 2, ... up to the first position at or beyond `to`.
struct TSteps {
    std::int64_t First, Last;
};
inline TSteps StepsWithin(std::int64_t from, std::int64_t to, TAxisReach reach) {
    constexpr std::int64_t spacing = StampSpacing;
    const std::int64_t count = (to - from + spacing - 1) / spacing;
    return {std::max<std::int64_t>(1, (reach.Lo - from + spacing - 1) / spacing),
            std::min(count, reach.Hi >= from ? (reach.Hi - from) / spacing : 0)};
}

}  // namespace stroke_detail

// The stamp origins of the pointer's move from (X1, Y1) to (X2, Y2), in walk order: every
// StampSpacing pixels along the longer axis (x when |dx| = |dy|), starting one spacing from the
// lower end and stopping at the first position on or beyond the upper end; the other coordinate
// is the line through both ends, computed in extended precision and rounded ties-to-even
// (TStrokeLine). Origins whose walk coordinate lies outside xReach (x-major) or yReach
// (y-major) are skipped, and so are those whose other coordinate lies outside the other reach.
template <class StampAt>
void ForEachStamp(int X1, int Y1, int X2, int Y2, const StampAt& stampAt, TAxisReach xReach = {},
                  TAxisReach yReach = {}) {
    const std::int64_t dx = std::int64_t{X2} - X1, dy = std::int64_t{Y2} - Y1;
    if (std::llabs(dx) >= std::llabs(dy)) {
        if (dx == 0) return;
        const TStrokeLine line(X1, Y1, X2, Y2);
        const auto steps = stroke_detail::StepsWithin(line.Start(), std::max(X1, X2), xReach);
        line.ForEachStep(steps.First, steps.Last, [&](std::int64_t x, std::int64_t y) {
            if (yReach.Admits(y)) stampAt(x, y);
        });
    } else {
        const TStrokeLine line(Y1, X1, Y2, X2);
        const auto steps = stroke_detail::StepsWithin(line.Start(), std::max(Y1, Y2), yReach);
        line.ForEachStep(steps.First, steps.Last, [&](std::int64_t y, std::int64_t x) {
            if (xReach.Admits(x)) stampAt(x, y);
        });
    }
}

// The stamp origins at which a mask can touch the canvas, per axis.
struct TStampReach {
    TAxisReach X, Y;
};
TStampReach StampReach(const TRaster& canvas, const TStampMask& mask);

// Lays the stamps of one pointer move into the canvas. Stamps that cannot touch the canvas
// are not made at all, so a move far outside it costs nothing; the pixels are the same as
// if every stamp were made. A stroke holds its plan (made when it starts, or when the colour
// or the opacity changes) and hands it to each move.
void DrawStroke(TRaster& canvas, const TStampMask& mask, const TStampPlan& plan, int X1, int Y1,
                int X2, int Y2);
// A stroke's plan: made for its colour and opacity, and made again only when either differs
// from the last move's. A plan depends on nothing but the colour as it shows (a system colour is
// looked up again at each move, in case the desktop's colours changed), the opacity and the
// instruction set, which are its key.
class TStrokePlan {
public:
    const TStampPlan& For(TColor color, int opacity);

private:
    struct TKeyedPlan {
        TColor Paint;
        int Opacity;
        TStampIsa Isa;
        TStampPlan Plan;
    };
    std::optional<TKeyedPlan> last_;
};

// The same with a plan for the colour and the opacity kept by this thread, for callers that
// hold none.
void DrawStroke(TRaster& canvas, const TStampMask& mask, TColor color, int opacity, int X1, int Y1,
                int X2, int Y2);