// SPDX-License-Identifier: MIT
#include "painting/StampMask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The points ordered by row, then by x. Points with the same row and x are equal, so any
// correct sort gives this very sequence. A brush's points span few rows and come ordered by x,
// then by y: counting them into their rows in their order leaves each row ordered by x already.
// A row that is not (points from anywhere else) is sorted on its own; points spread over far
// more rows than there are points go to a general sort.
TBrushPoints SortedByRow(const TBrushPoints& points) {
    if (points.empty()) return {};
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(), [](TBrushPoint a, TBrushPoint b) { return a.Y < b.Y; });
    const auto rows = std::size_t(std::int64_t(highest->Y) - lowest->Y) + 1;
    if (rows > 2 * points.size() + 64) {
        TBrushPoints sorted = points;
        std::sort(sorted.begin(), sorted.end(),
                  [](TBrushPoint a, TBrushPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
        return sorted;
    }
    auto rowOf = [top = lowest->Y](TBrushPoint p) { return std::size_t(std::int64_t(p.Y) - top); };
    // next[r] is where row r's next point goes.
    std::vector<std::size_t> next(rows + 1, 0);
    for (const TBrushPoint p : points) ++next[rowOf(p) + 1];
    for (std::size_t r = 1; r <= rows; ++r) next[r] += next[r - 1];
    TBrushPoints sorted(points.size());
    for (const TBrushPoint p : points) sorted[next[rowOf(p)]++] = p;
    // Now next[r] is the end of row r.
    auto byX = [](TBrushPoint a, TBrushPoint b) { return a.X < b.X; };
    for (std::size_t r = 0, first = 0; r < rows; first = next[r++]) {
        const auto begin = sorted.begin() + std::ptrdiff_t(first);
        const auto end = sorted.begin() + std::ptrdiff_t(next[r]);
        if (!std::is_sorted(begin, end, byX)) std::sort(begin, end, byX);
    }
    return sorted;
}

}  // namespace

TStampMask::TStampMask(const TBrushPoints& points) : pointCount_(points.size()) {
    const TBrushPoints byRow = SortedByRow(points);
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
