// SPDX-License-Identifier: MIT
#include "painting/StampKernel.h"

#include <algorithm>

#include "painting/StampRuns.h"

#if defined(__x86_64__)
void StampRunsSse2(const TStampJob& job);
void StampRunsAvx2(const TStampJob& job);
#elif defined(__aarch64__)
void StampRunsNeon(const TStampJob& job);
#else
#error "the stamp kernel has vector code for x86-64 and 64-bit ARM only"
#endif

bool StampIsaAvailable(TStampIsa isa) {
    switch (isa) {
#if defined(__x86_64__)
        case TStampIsa::Sse2:
            return true;
        case TStampIsa::Avx2:
            return __builtin_cpu_supports("avx2");
#elif defined(__aarch64__)
        case TStampIsa::Neon:
            return true;  // Advanced SIMD is part of every 64-bit ARM processor
#endif
        default:
            return false;
    }
}

TStampIsa FastestStampIsa() {
#if defined(__x86_64__)
    static const TStampIsa fastest =
        StampIsaAvailable(TStampIsa::Avx2) ? TStampIsa::Avx2 : TStampIsa::Sse2;
    return fastest;
#else
    return TStampIsa::Neon;
#endif
}

namespace {

// The kernel for `isa`, which must be available.
void StampRuns(const TStampJob& job, TStampIsa isa) {
#if defined(__x86_64__)
    if (isa == TStampIsa::Avx2) {
        StampRunsAvx2(job);
    } else {
        StampRunsSse2(job);
    }
#else
    (void)isa;
    StampRunsNeon(job);
#endif
}

}  // namespace

void PaintStamp(TRaster& canvas, const TStampMask& mask, const TStampColor& color, std::int64_t x,
                std::int64_t y, TStampIsa isa) {
    if (mask.Empty() || color.Kind == TStampColor::TMixKind::Nothing) return;
    const TRect& box = mask.Bounds();
    const std::int64_t left = std::max<std::int64_t>(x + box.Left, 0);
    const std::int64_t top = std::max<std::int64_t>(y + box.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(x + box.Right, canvas.Width());
    const std::int64_t bottom = std::min<std::int64_t>(y + box.Bottom, canvas.Height());
    if (left >= right || top >= bottom) return;

    // Nothing clipped: the whole mask lands inside the canvas.
    const bool inside = left == x + box.Left && top == y + box.Top && right == x + box.Right &&
                        bottom == y + box.Bottom;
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
    StampRuns(job, isa);
    canvas.MarkDirty({int(left), int(top), int(right), int(bottom)});
}
