// SPDX-License-Identifier: MIT
// The stamp kernel in plain C++ for any processor. Over one plan the mix of each channel
// depends only on that channel's old value, so it is a table of 256 entries per byte of the
// pixel word, worked out once per plan from the mix's integer form; a pixel is then four
// lookups. Each pixel is read and written as one 32-bit word and split by shifts, so that the
// byte order of the processor cannot matter.
#include <cstdint>

#include "painting/StampJob.h"
#include "painting/StampWalk.h"

namespace {

using TMixKind = TStampColor::TMixKind;

// The integer form of the mix (TStampColor) for the channel of lane `lane` over `canvas`,
// which the vector kernels compute lane by lane.
int MixChannel(const TStampColor& c, int lane, int canvas) {
    const int paint = c.Paint[lane];
    switch (c.Kind) {
        case TMixKind::Nothing:
            return canvas;
        case TMixKind::AverageTiesToEven: {
            const int sum = canvas + paint;
            return (sum + (sum >> 1 & 1)) >> 1;
        }
        case TMixKind::TiesUpWhenPaintAbove:
            return (canvas * c.CanvasWeight + c.PaintTimesOpacityPlus4[lane] + (paint > canvas)) /
                   10;
        case TMixKind::TiesUpWhenPaintBelow:
            return (canvas * c.CanvasWeight + c.PaintTimesOpacityPlus4[lane] + (canvas > paint)) /
                   10;
    }
    return canvas;
}

// The entry of `table` at the byte offset `offset` (a multiple of 4).
inline __attribute__((always_inline)) std::uint32_t At(const std::uint32_t* table,
                                                       std::uint32_t offset) {
    return *reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(table) + offset);
}

inline __attribute__((always_inline)) void StampPixel(const TStampTables& t,
                                                      std::uint32_t overWhite,
                                                      std::uint32_t& pixel) {
    const std::uint32_t old = pixel;
    if (old == overWhite) return;
    // Each byte is cut out already times 4, the size of an entry: where this kernel is the one
    // that runs (64-bit RISC-V, WebAssembly), loads cannot scale an index, and this saves a
    // shift per byte (about a tenth of the kernel there; x86 and ARM, whose loads scale, lose
    // as much, but have vector kernels).
    pixel = At(t.Byte[0], old << 2 & 0x3FC) | At(t.Byte[1], old >> 6 & 0x3FC) |
            At(t.Byte[2], old >> 14 & 0x3FC) | At(t.Byte[3], old >> 22 & 0x3FC);
}

void StampRunsTables(const TStampJob& job, std::int64_t x, std::int64_t y, bool inside) {
    const TStampTables& tables = *job.Tables;
    const std::uint32_t overWhite = job.Color->OverWhiteWord;
    ForEachStampPixel(
        job, x, y, inside,
        [&](std::uint32_t* pixels, int count) {
            for (int k = 0; k < count; ++k) StampPixel(tables, overWhite, pixels[k]);
        },
        [&](std::uint32_t& pixel) { StampPixel(tables, overWhite, pixel); },
        [](std::int64_t) { return std::size_t{0}; });
}

}  // namespace

void FillStampTables(const TStampColor& color, TStampTables& tables) {
    for (int lane = 0; lane < 4; ++lane) {
        for (int value = 0; value < 256; ++value) {
            tables.Byte[lane][value] = std::uint32_t(MixChannel(color, lane, value)) << 8 * lane;
        }
    }
}

TStampRuns StampRunsPlain(TMixKind kind) {
    return kind == TMixKind::Nothing ? nullptr : &StampRunsTables;
}
