// SPDX-License-Identifier: MIT
#pragma once

// The stamp's inner loop, written once over a vector instruction set and compiled once per
// set it is offered for. Included only by the StampRuns*.cpp files; everything here has
// internal linkage, so code built for a wider set never stands in for the narrower one.

#include <cstddef>
#include <cstdint>

#include "painting/StampJob.h"
#include "painting/StampWalk.h"

namespace {

using TMixKind = TStampColor::TMixKind;

// The per-vector steps must melt into their loops, where the constants stay in registers.
#define KRASKA_INLINE inline __attribute__((always_inline))

// Mixes Ops::Lanes pixels at once: each pixel's four bytes become 16-bit lanes, mixed by the
// integer form of TStampColor, and packed back; pixels equal to the colour over white keep
// their value.
template <class Ops, TMixKind Kind>
KRASKA_INLINE typename Ops::Vector StampVector(const Ops& ops, typename Ops::Vector pixels) {
    using V = typename Ops::Vector;
    const V keep = Ops::Equal32(pixels, ops.overWhite);
    auto mix = [&](V canvas) {
        if constexpr (Kind == TMixKind::AverageTiesToEven) {
            const V sum = Ops::Add16(canvas, ops.paint);
            return Ops::ShiftRight16(Ops::Add16(sum, Ops::And(Ops::ShiftRight16(sum, 1), ops.one)),
                                     1);
        } else {
            const V tieGoesUp = Kind == TMixKind::TiesUpWhenPaintAbove
                                    ? Ops::Greater16(ops.paint, canvas)
                                    : Ops::Greater16(canvas, ops.paint);
            // A true comparison is -1 in every bit: subtracting it adds 1.
            const V tenths = Ops::Sub16(
                Ops::Add16(Ops::Multiply16(canvas, ops.canvasWeight), ops.paintTimesOpacityPlus4),
                tieGoesUp);
            return Ops::DivideBy10(tenths);
        }
    };
    const V mixed = Ops::Pack16(mix(Ops::UnpackLow8(pixels)), mix(Ops::UnpackHigh8(pixels)));
    return Ops::Select(keep, pixels, mixed);
}

// Stamps one pixel with the vector code, in its first lane.
template <class Ops, TMixKind Kind>
KRASKA_INLINE void StampOne(const Ops& ops, std::uint32_t& pixel) {
    pixel = Ops::First(StampVector<Ops, Kind>(ops, Ops::WithFirst(pixel)));
}

// Stamps count >= Ops::Lanes pixels from `pixels` on. The last, possibly overlapping vector is
// mixed from the original pixels before any store, so no pixel is mixed twice.
template <class Ops, TMixKind Kind>
KRASKA_INLINE void StampSpan(const Ops& ops, std::uint32_t* pixels, int count) {
    const auto last = StampVector<Ops, Kind>(ops, Ops::Load(pixels + count - Ops::Lanes));
    for (int i = 0; i + Ops::Lanes <= count; i += Ops::Lanes) {
        Ops::Store(pixels + i, StampVector<Ops, Kind>(ops, Ops::Load(pixels + i)));
    }
    Ops::Store(pixels + count - Ops::Lanes, last);
}

// Wide and Narrow are vector sets of decreasing width; spans too short for both, and the
// mask's single pixels, are done a pixel at a time.
template <class Wide, class Narrow, TMixKind Kind>
void StampRunsOf(const TStampJob& job, std::int64_t x, std::int64_t y, bool inside) {
    const TStampColor& color = *job.Color;
    const Wide wide(color);
    const Narrow narrow(color);
    ForEachStampPixel(
        job, x, y, inside,
        [&](std::uint32_t* pixels, int count) {
            if (count >= Wide::Lanes) {
                StampSpan<Wide, Kind>(wide, pixels, count);
            } else if (count >= Narrow::Lanes) {
                StampSpan<Narrow, Kind>(narrow, pixels, count);
            } else {
                for (int k = 0; k < count; ++k) StampOne<Narrow, Kind>(narrow, pixels[k]);
            }
        },
        [&](std::uint32_t& pixel) { StampOne<Narrow, Kind>(narrow, pixel); },
        [&](std::int64_t originIndex) -> std::size_t {
            if constexpr (Wide::CanGather) {
                return wide.template StampSingles<Kind>(job, originIndex);
            } else {
                return 0;
            }
        });
}

// The kernel over Wide and Narrow for a mix of `kind`, chosen once for all the stamps of a
// plan.
template <class Wide, class Narrow>
TStampRuns StampRunsWith(TMixKind kind) {
    switch (kind) {
        case TMixKind::Nothing:
            break;
        case TMixKind::TiesUpWhenPaintAbove:
            return &StampRunsOf<Wide, Narrow, TMixKind::TiesUpWhenPaintAbove>;
        case TMixKind::TiesUpWhenPaintBelow:
            return &StampRunsOf<Wide, Narrow, TMixKind::TiesUpWhenPaintBelow>;
        case TMixKind::AverageTiesToEven:
            return &StampRunsOf<Wide, Narrow, TMixKind::AverageTiesToEven>;
    }
    return nullptr;
}

}  // namespace
