// SPDX-License-Identifier: MIT
#include "painting/Stroke.h"

#include <optional>

#include "canvas/SystemColors.h"
#include "painting/StampKernel.h"

TStampReach StampReach(const TRaster& canvas, const TStampMask& mask) {
    // An origin touches the canvas only if the brush's box, moved there, overlaps it.
    const TRect& box = mask.Bounds();
    return {{std::int64_t{1} - box.Right, std::int64_t{canvas.Width()} - 1 - box.Left},
            {std::int64_t{1} - box.Bottom, std::int64_t{canvas.Height()} - 1 - box.Top}};
}

void DrawStroke(TRaster& canvas, const TStampMask& mask, const TStampPlan& plan, int X1, int Y1,
                int X2, int Y2) {
    if (mask.Empty() || !plan.Paints()) return;
    const TStampPlan::TStamper stamper(plan, canvas, mask);
    const TStampReach reach = StampReach(canvas, mask);
    ForEachStamp(
        X1, Y1, X2, Y2, [&](std::int64_t x, std::int64_t y) { stamper.At(x, y); }, reach.X,
        reach.Y);
}

namespace {

// The plan of the last moves: a stroke's moves share their colour and opacity, so all but its
// first find their plan here. A plan depends on nothing but the colour (as it shows: a system
// colour is looked up again each time, in case the desktop's colours changed), the opacity and
// the instruction set, which are its key.
struct TLastPlan {
    TColor Paint;
    int Opacity;
    TStampIsa Isa;
    TStampPlan Plan;
};

const TStampPlan& PlanFor(TColor color, int opacity) {
    thread_local std::optional<TLastPlan> last;
    const TColor paint = ResolveColor(color);
    const TStampIsa isa = FastestStampIsa();
    if (!last || last->Paint != paint || last->Opacity != opacity || last->Isa != isa) {
        last.emplace(TLastPlan{paint, opacity, isa, TStampPlan(paint, opacity, isa)});
    }
    return last->Plan;
}

}  // namespace

void DrawStroke(TRaster& canvas, const TStampMask& mask, TColor color, int opacity, int X1, int Y1,
                int X2, int Y2) {
    if (mask.Empty()) return;
    DrawStroke(canvas, mask, PlanFor(color, opacity), X1, Y1, X2, Y2);
}
