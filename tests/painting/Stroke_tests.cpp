// SPDX-License-Identifier: MIT
#include "painting/Stroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "brushes/RoundBrush.h"
#include "painting/FormLayout.h"
#include "support/BrushPointsPainting.h"
#include "support/ReferencePainting.h"
#include "support/SearchSize.h"

namespace {

using Stamps = std::vector<std::pair<std::int64_t, std::int64_t>>;

Stamps StampsOf(int x1, int y1, int x2, int y2, TAxisReach xReach = {}, TAxisReach yReach = {}) {
    Stamps stamps;
    ForEachStamp(
        x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y) { stamps.emplace_back(x, y); }, xReach,
        yReach);
    return stamps;
}

Stamps ReferenceStampsOf(int x1, int y1, int x2, int y2) {
    Stamps stamps;
    ReferenceWalk(x1, y1, x2, y2,
                  [&](std::int64_t x, std::int64_t y) { stamps.emplace_back(x, y); });
    return stamps;
}

TEST(Stroke, StampPositionsAlongASegment) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        Stamps expected;
    } cases[] = {
        {"right", 0, 0, 7, 0, {{3, 0}, {6, 0}, {9, 0}}},
        {"left walks from the new end", 7, 0, 0, 0, {{3, 0}, {6, 0}, {9, 0}}},
        {"down", 0, 0, 0, 5, {{0, 3}, {0, 6}}},
        {"up walks from the new end", 0, 5, 0, 0, {{0, 3}, {0, 6}}},
        {"one pixel right", 10, 10, 11, 10, {{13, 10}}},
        {"two pixels right", 10, 10, 12, 10, {{13, 10}}},
        {"one pixel left", 10, 10, 9, 10, {{12, 10}}},
        {"one pixel up", 10, 10, 10, 9, {{10, 12}}},
        {"exactly three", 0, 0, 3, 0, {{3, 0}}},
        {"diagonal goes along x", 0, 0, 6, 6, {{3, 3}, {6, 6}}},
        {"anti-diagonal", 0, 0, -6, 6, {{-3, 3}, {0, 0}}},
        {"half-pixel lines round to even", 0, 0, 10, 5, {{3, 2}, {6, 3}, {9, 4}, {12, 6}}},
        {"steep", 1, 0, 3, 9, {{2, 3}, {2, 6}, {3, 9}}},
        {"press without a move", 5, 5, 5, 5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StampsOf(c.x1, c.y1, c.x2, c.y2), c.expected) << c.what;
        // The reference walk the painting tests rely on agrees with these hand-worked cases.
        EXPECT_EQ(ReferenceStampsOf(c.x1, c.y1, c.x2, c.y2), c.expected) << "reference " << c.what;
    }
}

// Lines whose exact value at a stamp is a tie: computed in extended precision in the rules'
// order they lie just off it, on the side that the exact tie would not round to.
TEST(Stroke, LineValuesComeFromExtendedPrecision) {
    struct Case {
        int x1, y1, x2, y2;
        Stamps expected;
    } cases[] = {
        // 311.5 at x = 668 would go to 312; the line lies 2.8e-17 below it.
        {638, 327, 698, 296, {{641, 325}, {644, 324}, {647, 322}, {650, 321}, {653, 319},
                              {656, 318}, {659, 316}, {662, 315}, {665, 313}, {668, 311},
                              {671, 310}, {674, 308}, {677, 307}, {680, 305}, {683, 304},
                              {686, 302}, {689, 301}, {692, 299}, {695, 298}, {698, 296}}},
        // A move to the left, walked from its new end: 16.5 at x = 282 would go to 16; the
        // line through the old end (297, 23) lies 6.9e-18 above it.
        {297,
         23,
         267,
         10,
         {{270, 11},
          {273, 13},
          {276, 14},
          {279, 15},
          {282, 17},
          {285, 18},
          {288, 19},
          {291, 20},
          {294, 22},
          {297, 23}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StampsOf(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1;
        EXPECT_EQ(ReferenceStampsOf(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1;
    }
}

// Every stamp origin of segments in every direction and of every slope, near the pointer's
// whole range too, where the line's rounding is most delicate.
TEST(Stroke, StampPositionsEqualTheReferenceWalk) {
    std::mt19937 random(14);
    const std::int64_t trials = SearchSize("segments", 20'000, 2'000);
    for (int trial = 0; trial < trials; ++trial) {
        const int scale = trial % 3 == 0 ? 400 : trial % 3 == 1 ? 5000 : 300;
        // A third of the segments sit far out, anywhere in the pointer's range.
        const std::int64_t base =
            trial % 3 == 2 ? std::int64_t(random()) - (std::int64_t{1} << 31) : 0;
        auto coordinate = [&] {
            const std::int64_t v = base + std::int64_t(random() % unsigned(2 * scale)) - scale;
            return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
        };
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        ASSERT_EQ(StampsOf(x1, y1, x2, y2), ReferenceStampsOf(x1, y1, x2, y2))
            << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
}

TEST(Stroke, ASegmentGetsOneStampPerThreePixelsOfItsLongerAxis) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 2000; ++trial) {
        const int x1 = int(random() % 400) - 200, y1 = int(random() % 400) - 200;
        const int x2 = int(random() % 400) - 200, y2 = int(random() % 400) - 200;
        const int length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        ASSERT_EQ(StampsOf(x1, y1, x2, y2).size(), std::size_t((length + 2) / 3));
    }
}

// Leaving out origins outside the reach must give exactly the full walk, filtered.
TEST(Stroke, ReachSkipsStampsWithoutChangingTheOthers) {
    std::mt19937 random(12);
    for (int trial = 0; trial < 2000; ++trial) {
        auto coordinate = [&] { return int(random() % 2000) - 1000; };
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        const TAxisReach xReach{coordinate(), coordinate()}, yReach{coordinate(), coordinate()};
        Stamps filtered;
        for (const auto& [x, y] : StampsOf(x1, y1, x2, y2)) {
            if (xReach.Admits(x) && yReach.Admits(y)) filtered.emplace_back(x, y);
        }
        ASSERT_EQ(StampsOf(x1, y1, x2, y2, xReach, yReach), filtered)
            << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
}

TEST(Stroke, DrawStrokeEqualsStampingEveryPositionOfTheWalk) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TBrushPoints disc = MakeRoundBrush(preview, clBlue, 7);
    std::mt19937 random(13);
    TRaster fast(120, 90), every(120, 90);
    for (int trial = 0; trial < 300; ++trial) {
        auto coordinate = [&] { return int(random() % 600) - 300; };
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        const TColor color = random() & 0xFFFFFF;
        const int opacity = int(random() % 11);
        DrawStroke(fast, disc, color, opacity, x1, y1, x2, y2);
        ReferenceDrawStroke(every, disc, color, opacity, x1, y1, x2, y2);
    }
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) ASSERT_EQ(fast.GetPixel(x, y), every.GetPixel(x, y));
    }
}

TEST(Stroke, ExtremeCoordinatesAreSafeAndPaintOnlyWhatCrossesTheCanvas) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TBrushPoints disc = MakeRoundBrush(preview, clBlue, 10);
    TRaster canvas(FormLayout::CanvasWidth, FormLayout::CanvasHeight);
    DrawStroke(canvas, disc, clBlue, 10, INT_MIN, INT_MIN, INT_MAX, INT_MIN);      // far above
    DrawStroke(canvas, disc, clBlue, 10, INT_MAX, INT_MAX, INT_MAX, INT_MIN);      // far right
    DrawStroke(canvas, disc, clBlue, 10, INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX);  // far left
    EXPECT_TRUE(canvas.TakeDirty().IsEmpty());

    // A horizontal line across the whole pointer range through the canvas paints a band.
    DrawStroke(canvas, disc, clBlue, 10, INT_MIN, 100, INT_MAX, 100);
    EXPECT_EQ(canvas.TakeDirty(), (TRect{0, 102, FormLayout::CanvasWidth, 150}));
}

TEST(Stroke, EmptyBrushPaintsNothing) {
    TRaster canvas(50, 50);
    DrawStroke(canvas, TBrushPoints{}, clBlue, 10, 0, 0, 40, 40);
    EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
}

}  // namespace
