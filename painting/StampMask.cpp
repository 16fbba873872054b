// SPDX-License-Identifier: MIT
#include "painting/StampMask.h"

#include <algorithm>

TStampMask::TStampMask(const TBrushPoints& points) : pointCount_(points.size()) {
    TBrushPoints byRow = points;
    std::sort(byRow.begin(), byRow.end(),
              [](TBrushPoint a, TBrushPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    for (std::size_t first = 0; first < byRow.size();) {
        const TBrushPoint start = byRow[first];
        std::size_t end = first + 1;
        while (end < byRow.size() && byRow[end].Y == start.Y &&
               byRow[end].X == start.X + std::int32_t(end - first)) {
            ++end;
        }
        const auto length = std::int32_t(end - first);
        if (length >= ShortestRun) {
            runs_.push_back({start.Y, start.X, length});
        } else {
            for (std::size_t i = first; i < end; ++i) {
                singleXs_.push_back(byRow[i].X);
                singleYs_.push_back(byRow[i].Y);
            }
        }
        bounds_ = bounds_.United({start.X, start.Y, start.X + length, start.Y + 1});
        first = end;
    }
}
