// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "brushes/BrushMask.h"
#include "canvas/Rect.h"

// A run of brush pixels next to each other on one row: offsets (X .. X + Length - 1, Y).
struct TMaskRun {
    std::int32_t Y = 0;
    std::int32_t X = 0;
    std::int32_t Length = 0;
};

// A brush mask laid out for stamping: the same pixels as the brush's points, as runs along
// rows long enough for vector code (ordered by row, then by x) and single pixels for the rest
// (a spray is nearly all single pixels), with the box around them so that one test tells
// whether a stamp can touch the canvas at all. A stamp visits every pixel once whatever the
// order, so this order paints exactly what the points' order does.
class TStampMask {
public:
    // Runs shorter than this are kept as single pixels.
    static constexpr int ShortestRun = 4;

    TStampMask() = default;
    explicit TStampMask(const TBrushPoints& points);

    const std::vector<TMaskRun>& Runs() const { return runs_; }
    // The single pixels' offsets, as two arrays so vector code can load eight at once.
    const std::vector<std::int32_t>& SingleXs() const { return singleXs_; }
    const std::vector<std::int32_t>& SingleYs() const { return singleYs_; }
    // The box of all offsets, Right and Bottom exclusive; empty for an empty mask.
    const TRect& Bounds() const { return bounds_; }
    std::size_t PointCount() const { return pointCount_; }
    bool Empty() const { return pointCount_ == 0; }

private:
    std::vector<TMaskRun> runs_;
    std::vector<std::int32_t> singleXs_, singleYs_;
    TRect bounds_;
    std::size_t pointCount_ = 0;
};
