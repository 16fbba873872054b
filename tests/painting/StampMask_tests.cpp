// SPDX-License-Identifier: MIT
// The brush's points laid out for stamping (TStampMask): the same pixels, as runs along rows
// and single pixels, both in row order. The expected layout is worked out here from the
// points alone, with an ordered set, sharing nothing with the mask's counting sort.

#include "painting/StampMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "painting/FormLayout.h"
#include "support/GuardedHeap.h"

namespace {

struct TLayout {
    std::vector<std::pair<TBrushPoint, int>> runs;  // first pixel, length
    std::vector<TBrushPoint> singles;
    TRect bounds;
};

// Every row's maximal stretches of neighbouring pixels, top row first and left to right: those
// of at least ShortestRun pixels are runs, the pixels of the others single pixels.
TLayout ExpectedLayout(const TBrushPoints& points) {
    std::set<std::pair<std::int32_t, std::int32_t>> byRow;  // (y, x)
    for (const TBrushPoint p : points) byRow.insert({p.Y, p.X});
    TLayout layout;
    for (auto at = byRow.begin(); at != byRow.end();) {
        const auto [y, x] = *at;
        int length = 0;
        for (; at != byRow.end() && *at == std::pair{y, x + length}; ++at) ++length;
        if (length >= TStampMask::ShortestRun) {
            layout.runs.push_back({{x, y}, length});
        } else {
            for (int i = 0; i < length; ++i) layout.singles.push_back({x + i, y});
        }
        layout.bounds = layout.bounds.United({x, y, x + length, y + 1});
    }
    return layout;
}

void ExpectLaidOut(const TBrushPoints& points, const std::string& name) {
    SCOPED_TRACE(name);
    // A write outside the mask's own blocks is reported here, not as a crash of the program.
    TGuardedHeapWatch watch;
    const TStampMask mask(points);
    ASSERT_EQ(watch.SpoiltBlocks(), 0) << "building the mask wrote outside a heap block";

    const TLayout expected = ExpectedLayout(points);
    EXPECT_EQ(mask.PointCount(), points.size());
    EXPECT_EQ(mask.Empty(), points.empty());
    ASSERT_EQ(mask.Runs().size(), expected.runs.size());
    for (std::size_t i = 0; i < expected.runs.size(); ++i) {
        const TMaskRun run = mask.Runs()[i];
        const auto [first, length] = expected.runs[i];
        EXPECT_EQ((TBrushPoint{run.X, run.Y}), first) << "run " << i;
        EXPECT_EQ(run.Length, length) << "run " << i;
    }
    ASSERT_EQ(mask.SingleXs().size(), expected.singles.size());
    ASSERT_EQ(mask.SingleYs().size(), expected.singles.size());
    for (std::size_t i = 0; i < expected.singles.size(); ++i) {
        EXPECT_EQ((TBrushPoint{mask.SingleXs()[i], mask.SingleYs()[i]}), expected.singles[i])
            << "single pixel " << i;
    }
    const TRect& bounds = mask.Bounds();
    EXPECT_EQ(bounds.IsEmpty(), expected.bounds.IsEmpty());
    if (!expected.bounds.IsEmpty()) {
        EXPECT_EQ(bounds.Left, expected.bounds.Left);
        EXPECT_EQ(bounds.Top, expected.bounds.Top);
        EXPECT_EQ(bounds.Right, expected.bounds.Right);
        EXPECT_EQ(bounds.Bottom, expected.bounds.Bottom);
    }
}

TEST(StampMask, EveryBrushOfTheWindowIsLaidOutInRowOrderWithAllItsPixels) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    for (int size = 0; size <= 10; ++size) {
        ExpectLaidOut(MakeRoundBrush(preview, clBlue, size), "round brush " + std::to_string(size));
    }
    TRandom random;
    for (int i = 0; i < 20; ++i) {
        ExpectLaidOut(MakeSprayBrush(preview, clBlue, random), "spray " + std::to_string(i));
    }
}

TEST(StampMask, PointsInAnyOrderAndPlaceAreLaidOutInRowOrder) {
    // Shapes a brush scan never gives: each row's points out of order, rows in reverse,
    // negative and extreme offsets (the mask's box, one past its last pixel, stays an int), and
    // points spread over far more rows than they are (which takes another sort).
    std::mt19937 random(19);
    auto scattered = [&](int count, int spread, int top) {
        std::set<std::pair<int, int>> taken;
        TBrushPoints points;
        while (int(points.size()) < count) {
            const int x = int(random() % 40) - 20, y = top + int(random() % unsigned(spread));
            if (taken.insert({x, y}).second) points.push_back({x, y});
        }
        return points;
    };
    TBrushPoints bars;  // rows of 1 to 9 pixels, bottom row first, each right to left
    for (int y = 8; y >= 0; --y) {
        for (int x = y; x >= 0; --x) bars.push_back({x - 3, y - 4});
    }
    const TBrushPoints extremes = {{INT32_MAX - 5, INT32_MIN}, {INT32_MAX - 4, INT32_MIN},
                                   {INT32_MAX - 3, INT32_MIN}, {INT32_MAX - 2, INT32_MIN},
                                   {INT32_MIN, INT32_MAX - 1}, {0, 0}};
    const struct {
        const char* name;
        TBrushPoints points;
    } cases[] = {
        {"empty", {}},
        {"one pixel", {{-7, 11}}},
        {"one row backwards", {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {0, 2}}},
        {"one column", {{1, 0}, {1, 3}, {1, 1}, {1, 2}}},
        {"bars growing downwards, given bottom first", bars},
        {"scattered over few rows", scattered(200, 12, -6)},
        {"scattered over many rows", scattered(50, 1000, 100)},
        {"the extremes of int", extremes},
    };
    for (const auto& [name, points] : cases) ExpectLaidOut(points, name);
}

}  // namespace
