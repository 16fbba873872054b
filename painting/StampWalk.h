// SPDX-License-Identifier: MIT
#pragma once

// Where one stamp's pixels lie on the canvas: the mask's runs, clipped to the canvas, and its
// single pixels, for every kernel alike.

#include <cstddef>
#include <cstdint>

#include "painting/StampJob.h"

// Calls span(pixels, count) for each run's part inside the canvas and pixel(word) for each
// single pixel inside it. When the whole mask lies inside, insideSingles(originIndex) may do
// the single pixels first, from the canvas index of the origin, and returns how many it did.
template <class Span, class Pixel, class InsideSingles>
inline __attribute__((always_inline)) void ForEachStampPixel(const TStampJob& job, std::int64_t x,
                                                             std::int64_t y, bool inside,
                                                             const Span& span, const Pixel& pixel,
                                                             const InsideSingles& insideSingles) {
    for (std::size_t i = 0; i < job.RunCount; ++i) {
        const TMaskRun& run = job.Runs[i];
        const std::int64_t row = y + run.Y;
        if (row < 0 || row >= job.Height) continue;
        std::int64_t left = x + run.X, right = left + run.Length;
        if (left < 0) left = 0;
        if (right > job.Width) right = job.Width;
        if (left >= right) continue;
        span(job.Pixels + row * job.Width + left, int(right - left));
    }
    if (inside) {
        // Every single pixel's index is the origin's index plus its offset, all inside.
        const std::int64_t originIndex = y * job.Width + x;
        for (std::size_t i = insideSingles(originIndex); i < job.SingleCount; ++i) {
            pixel(job.Pixels[originIndex + std::int64_t{job.SingleYs[i]} * job.Width +
                             job.SingleXs[i]]);
        }
        return;
    }
    for (std::size_t i = 0; i < job.SingleCount; ++i) {
        const std::int64_t px = x + job.SingleXs[i], py = y + job.SingleYs[i];
        if (px < 0 || py < 0 || px >= job.Width || py >= job.Height) continue;
        pixel(job.Pixels[py * job.Width + px]);
    }
}
