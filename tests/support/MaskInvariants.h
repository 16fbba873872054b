// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "brushes/BrushMask.h"

// The invariants every scanned brush keeps on a width x height preview: its points lie inside
// the scanned area (1 .. width - 4, 1 .. height - 4), ordered by x, then by y, with no point
// twice. What the first point that breaks them does, or empty when none does.
inline std::string MaskFault(const TBrushPoints& points, int width, int height) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TBrushPoint p = points[i];
        const std::string at = "point " + std::to_string(i) + " (" + std::to_string(p.X) + "," +
                               std::to_string(p.Y) + ")";
        if (p.X < 1 || p.X > width - 4 || p.Y < 1 || p.Y > height - 4)
            return at + " lies outside the scanned area";
        if (i == 0) continue;
        const TBrushPoint q = points[i - 1];
        if (q.X == p.X && q.Y == p.Y) return at + " comes twice";
        if (!(q.X < p.X || (q.X == p.X && q.Y < p.Y))) return at + " is out of order";
    }
    return {};
}
