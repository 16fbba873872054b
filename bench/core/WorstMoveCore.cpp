// SPDX-License-Identifier: MIT
// The worst pointer move on the core alone, for any processor: one move from one corner of the
// window's canvas to the other with the largest round brush, in the start-up colour
// and opacity, over black. Paints it REPEATS times (default 1) and prints what the instruction
// counts are divided by; two runs with different REPEATS give one move's instructions, free of
// start-up and exit (bench/worst-move-core). The moves share one plan, as a stroke's moves do.
// With `plain`, the plain kernel paints them instead of the fastest the processor has.
// Usage: kraska_worst_move_core [REPEATS [plain]]

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "brushes/RoundBrush.h"
#include "painting/FormLayout.h"
#include "painting/Stroke.h"

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 1;
    const TStampIsa isa =
        argc > 2 && std::strcmp(argv[2], "plain") == 0 ? TStampIsa::Plain : FastestStampIsa();
    constexpr int Width = FormLayout::CanvasWidth, Height = FormLayout::CanvasHeight;
    constexpr TColor Color = FormLayout::StartColor;
    constexpr int Opacity = FormLayout::StartOpacity;
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight), canvas(Width, Height);
    const TBrushPoints points = MakeRoundBrush(preview, Color, 10);
    const TStampMask mask(points);
    // On black, no pixel ever shows the colour over white, so every kernel mixes every mask
    // point (a kernel may skip those that do), and repeating the move on the same canvas
    // costs the same each time.
    canvas.SetOutlineColor(clBlack);
    canvas.SetFillColor(clBlack);
    canvas.Rectangle(0, 0, Width, Height);
    const TStampPlan plan(Color, Opacity, isa);
    for (int i = 0; i < repeats; ++i) DrawStroke(canvas, mask, plan, 0, 0, Width - 1, Height - 1);
    if (repeats > 0 && canvas.GetPixel(400, 300) == clBlack) {
        std::fprintf(stderr, "the move did not paint the canvas\n");
        return 1;
    }
    std::size_t stamps = 0;
    ForEachStamp(0, 0, Width - 1, Height - 1, [&](std::int64_t, std::int64_t) { ++stamps; });
    std::printf("stamps %zu\nmask_points %zu\nkernel %s\n", stamps, points.size(),
                StampIsaName(isa));
    return 0;
}
