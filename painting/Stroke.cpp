// SPDX-License-Identifier: MIT
#include "painting/Stroke.h"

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

void DrawStroke(TRaster& canvas, const TStampMask& mask, TColor color, int opacity, int X1, int Y1,
                int X2, int Y2) {
    if (mask.Empty()) return;
    DrawStroke(canvas, mask, TStampPlan(color, opacity), X1, Y1, X2, Y2);
}
