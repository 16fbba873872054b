// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "brushes/BrushMask.h"

// The invariants every scanned brush keeps on a width x height preview: inside the scanned
// area, no point twice, ordered by x, then by y.
inline void ExpectWellFormedMask(const TBrushPoints& points, int width, int height) {
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TBrushPoint p = points[i];
        ASSERT_GE(p.X, 1);
        ASSERT_LE(p.X, width - 4);
        ASSERT_GE(p.Y, 1);
        ASSERT_LE(p.Y, height - 4);
        ASSERT_TRUE(seen.insert({p.X, p.Y}).second) << "repeated point " << p.X << "," << p.Y;
        if (i > 0) {
            const TBrushPoint q = points[i - 1];
            ASSERT_TRUE(q.X < p.X || (q.X == p.X && q.Y < p.Y)) << "out of order at " << i;
        }
    }
}
