// SPDX-License-Identifier: MIT
#include "painting/StampKernel.h"

#include <algorithm>

#include "painting/StampJob.h"

// Turns a colour, a mask and an origin into one clipped call of a pixel kernel. A plan picks the
// kernel once, a stamper lays out the job for one canvas and mask, and each stamp then only clips
// the mask's box, runs the kernel and marks the clipped box dirty. A null kernel means there is
// nothing to paint, and it ends a stamp before any pixel is touched.
const char* StampIsaName(TStampIsa isa) {
    switch (isa) {
        case TStampIsa::Plain:
            return "plain";
        case TStampIsa::Sse2:
            return "SSE2";
        case TStampIsa::Avx2:
            return "AVX2";
        case TStampIsa::Neon:
            return "NEON";
        case TStampIsa::Vsx:
            return "VSX";
        case TStampIsa::Z13Vector:
            return "z13 vector";
        case TStampIsa::Rvv:
            return "RVV";
    }
    return "?";
}

TStampPlan::TStampPlan(const TStampColor& color, TStampIsa isa)
    : color_(color),
      isa_(isa),
      runs_(color.Kind == TStampColor::TMixKind::Nothing ? nullptr
                                                         : StampRunsFor(isa, color.Kind)) {
    // Only the plain kernel reads the tables; the vector kernels compute the mix.
    if (runs_ && isa == TStampIsa::Plain) FillStampTables(color_, tables_);
}

void TStampPlan::Stamp(TRaster& canvas, const TStampMask& mask, std::int64_t x,
                       std::int64_t y) const {
    TStamper(*this, canvas, mask).At(x, y);
}

// The job holds raw pointers into the mask's arrays and the plan's colour and tables, so both must
// outlive the stamper. An empty mask gets a null kernel, which makes At() return at once.
TStampPlan::TStamper::TStamper(const TStampPlan& plan, TRaster& canvas, const TStampMask& mask)
    : canvas_(canvas),
      runs_(mask.Empty() ? nullptr : plan.runs_),
      job_{.Pixels = canvas.Bits(),
           .Width = canvas.Width(),
           .Height = canvas.Height(),
           .Runs = mask.Runs().data(),
           .RunCount = mask.Runs().size(),
           .SingleXs = mask.SingleXs().data(),
           .SingleYs = mask.SingleYs().data(),
           .SingleCount = mask.SingleXs().size(),
           .Bounds = mask.Bounds(),
           .Color = &plan.color_,
           .Tables = &plan.tables_} {}

void TStampPlan::TStamper::At(std::int64_t x, std::int64_t y) const {
    if (!runs_) return;
    const TRect& box = job_.Bounds;
    // With x = 1, Left = -2, Right = 3 and a width of 100, the columns -1 .. 4 clip to 0 .. 4, so
    // `inside` becomes false.
    const std::int64_t left = std::max<std::int64_t>(x + box.Left, 0);
    const std::int64_t top = std::max<std::int64_t>(y + box.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(x + box.Right, job_.Width);
    const std::int64_t bottom = std::min<std::int64_t>(y + box.Bottom, job_.Height);
    if (left >= right || top >= bottom) return;

    // Nothing clipped: the whole mask lands inside the canvas.
    const bool inside = left == x + box.Left && top == y + box.Top && right == x + box.Right &&
                        bottom == y + box.Bottom;
    // The kernel takes the unclipped origin because the job's offsets are relative to it.
    // Gathering single pixels relies on `inside`, as it does no bounds checks.
    runs_(job_, x, y, inside);
    // Clipping has left all four edges within the canvas, so narrowing them to int loses nothing.
    canvas_.MarkDirty({int(left), int(top), int(right), int(bottom)});
}

void PaintStamp(TRaster& canvas, const TStampMask& mask, const TStampColor& color, std::int64_t x,
                std::int64_t y, TStampIsa isa) {
    if (color.Kind == TStampColor::TMixKind::Nothing) return;
    TStampPlan(color, isa).Stamp(canvas, mask, x, y);
}
