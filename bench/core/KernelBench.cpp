// SPDX-License-Identifier: MIT
// The plain stamp kernel against each vector kernel this processor has: the stamps of the worst
// pointer move (corner to corner of the window's canvas with the largest round brush,
// in the start-up colour and opacity) painted on a fresh copy of a black canvas by each
// kernel in turn. The kernels take turns in a random order in each of ROUNDS rounds (default
// 15), so a busy machine slows them alike; each figure is the median over the rounds of the
// plain kernel's time over the other's in the same round, with the lowest and highest.
// The canvases every kernel paints must agree. Usage: kraska_kernel_bench [ROUNDS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "brushes/RoundBrush.h"
#include "painting/FormLayout.h"
#include "painting/StampKernel.h"
#include "painting/Stroke.h"

namespace {

struct TKernel {
    TStampIsa Isa;
    const char* Name;
    std::vector<double> Seconds;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = std::max(9, argc > 1 ? std::atoi(argv[1]) : 15);
    constexpr int Width = FormLayout::CanvasWidth, Height = FormLayout::CanvasHeight;
    constexpr TColor Color = FormLayout::StartColor;
    constexpr int Opacity = FormLayout::StartOpacity;
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TStampMask mask(MakeRoundBrush(preview, Color, 10));
    const TStampColor color(Color, Opacity);
    struct TOrigin {
        std::int64_t X, Y;
    };
    std::vector<TOrigin> stamps;
    ForEachStamp(0, 0, Width - 1, Height - 1, [&](std::int64_t x, std::int64_t y) {
        stamps.push_back({x, y});
    });

    std::vector<TKernel> kernels;
    for (const TStampIsa isa : AllStampIsas) {
        if (StampIsaAvailable(isa)) kernels.push_back({isa, StampIsaName(isa), {}});
    }
    // On black, no pixel ever shows the colour over white, so every kernel mixes every mask
    // point (the plain one skips those that do).
    TRaster black(Width, Height);
    black.SetOutlineColor(clBlack);
    black.SetFillColor(clBlack);
    black.Rectangle(0, 0, Width, Height);
    std::vector<TRaster> painted(kernels.size(), black);
    std::mt19937 random(20261225);
    std::vector<std::size_t> order(kernels.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (const std::size_t k : order) {
            TRaster canvas = black;
            const auto start = std::chrono::steady_clock::now();
            // As DrawStroke: one plan for the move, its stamps laid out once.
            const TStampPlan plan(color, kernels[k].Isa);
            const TStampPlan::TStamper stamper(plan, canvas, mask);
            for (const TOrigin& o : stamps) stamper.At(o.X, o.Y);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            kernels[k].Seconds.push_back(took.count());
            painted[k] = std::move(canvas);
        }
    }
    for (std::size_t k = 1; k < kernels.size(); ++k) {
        if (!SamePixels(painted[0], painted[k])) {
            std::fprintf(stderr, "the %s kernel paints other pixels than the plain one\n",
                         kernels[k].Name);
            return 1;
        }
    }

    const std::vector<double>& plain = kernels[0].Seconds;
    std::vector<double> sorted = plain;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-52s %8.0f us (%zu stamps x %zu mask points, %d rounds)\n",
                "stamp kernel, worst move, plain, median", sorted[sorted.size() / 2] * 1e6,
                stamps.size(), mask.PointCount(), rounds);
    for (std::size_t k = 1; k < kernels.size(); ++k) {
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r) ratios.push_back(plain[r] / kernels[k].Seconds[r]);
        std::sort(ratios.begin(), ratios.end());
        char name[64];
        std::snprintf(name, sizeof name, "stamp kernel, plain time over %s", kernels[k].Name);
        std::printf("%-52s %8.2f    (range %.2f .. %.2f)\n", name, ratios[ratios.size() / 2],
                    ratios.front(), ratios.back());
    }
    return 0;
}
