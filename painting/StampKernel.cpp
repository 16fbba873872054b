// SPDX-License-Identifier: MIT
#include "painting/StampKernel.h"

#include <algorithm>

#include "painting/StampJob.h"

// Clips the mask's bounds, moved to the origin, against the canvas, packs both into a plain job
// for the chosen kernel, and afterwards marks the clipped box dirty.
void PaintStamp(TRaster& canvas, const TStampMask& mask, const TStampColor& color, std::int64_t x,
                std::int64_t y, TStampIsa isa) {
    if (mask.Empty() || color.Kind == TStampColor::TMixKind::Nothing) return;
    const TRect& box = mask.Bounds();
    // Clipped in 64 bits with exclusive right and bottom edges: a box 0..10 at x = 95 on a canvas
    // 100 wide covers 95..100 and is not inside.
    const std::int64_t left = std::max<std::int64_t>(x + box.Left, 0);
    const std::int64_t top = std::max<std::int64_t>(y + box.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(x + box.Right, canvas.Width());
    const std::int64_t bottom = std::min<std::int64_t>(y + box.Bottom, canvas.Height());
    if (left >= right || top >= bottom) return;

    // Nothing clipped: the whole mask lands inside the canvas.
    const bool inside = left == x + box.Left && top == y + box.Top && right == x + box.Right &&
                        bottom == y + box.Bottom;
    // The job only borrows pointers into the canvas, mask and colour, so it must not outlive this
    // call.
    const TStampJob job{.Pixels = canvas.Bits(),
                        .Width = canvas.Width(),
                        .Height = canvas.Height(),
                        .Runs = mask.Runs().data(),
                        .RunCount = mask.Runs().size(),
                        .SingleXs = mask.SingleXs().data(),
                        .SingleYs = mask.SingleYs().data(),
                        .SingleCount = mask.SingleXs().size(),
                        .X = x,
                        .Y = y,
                        .Inside = inside,
                        .Color = &color};
    StampRunsFor(job, isa);
    // The casts lose nothing, since the early return leaves only edges between 0 and the canvas
    // size.
    canvas.MarkDirty({int(left), int(top), int(right), int(bottom)});
}
