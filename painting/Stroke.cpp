// SPDX-License-Identifier: MIT
#include "painting/Stroke.h"

#include "canvas/SystemColors.h"
#include "painting/StampKernel.h"

// Turns one pointer move into stamps on the canvas. The reach, taken from the mask's box, limits
// which origins the walk visits, and one stamper made for the move lays each of them. Callers
// without a plan share one per thread, remade when its key changes.
TStampReach StampReach(const TRaster& canvas, const TStampMask& mask) {
    // An origin touches the canvas only if the brush's box, moved there, overlaps it.
    const TRect& box = mask.Bounds();
    // Right and Bottom are exclusive: with Left -2, Right 3 and width 10, x runs from -2 to 11.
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

const TStampPlan& TStrokePlan::For(TColor color, int opacity) {
    const TColor paint = ResolveColor(color);
    const TStampIsa isa = FastestStampIsa();
    if (!last_ || last_->Paint != paint || last_->Opacity != opacity || last_->Isa != isa) {
        // Replacing the entry destroys the old plan, so references returned earlier end here.
        last_.emplace(TKeyedPlan{paint, opacity, isa, TStampPlan(paint, opacity, isa)});
    }
    return last_->Plan;
}

void DrawStroke(TRaster& canvas, const TStampMask& mask, TColor color, int opacity, int X1, int Y1,
                int X2, int Y2) {
    if (mask.Empty()) return;
    thread_local TStrokePlan plan;
    DrawStroke(canvas, mask, plan.For(color, opacity), X1, Y1, X2, Y2);
}
