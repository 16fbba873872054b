// SPDX-License-Identifier: MIT
#include "brushes/SprayBrush.h"

#include <gtest/gtest.h>

#include <array>

#include "brushes/RoundBrush.h"
#include "painting/FormLayout.h"
#include "support/MaskInvariants.h"

namespace {

using FormLayout::PreviewHeight;
using FormLayout::PreviewWidth;

std::uint64_t Checksum(const TBrushPoints& points) {
    std::uint64_t sum = 1469598103934665603ULL;  // FNV-1a over the points in order
    for (const TBrushPoint p : points) {
        for (const std::int32_t v : {p.X, p.Y}) {
            sum = (sum ^ std::uint32_t(v)) * 1099511628211ULL;
        }
    }
    return sum;
}

TEST(Random, DrawsEveryValueOfItsRangeEvenly) {
    TRandom random;
    for (int n = 1; n <= 100; ++n) {
        for (int i = 0; i < 50; ++i) {
            const int v = random.Next(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[std::size_t(random.Next(3))];
    for (const int count : counts) EXPECT_NEAR(count, 10000, 400);

    // For n = 3 * 2^29, 2^32 words taken modulo n give each value below 2^30 three words and
    // the others two: such a draw lands below 2^30 three times in four instead of two in three.
    constexpr int Large = 3 << 29;
    constexpr int Draws = 6000;  // the share's spread is 0.006; the bias would be 0.083
    int below = 0;
    for (int i = 0; i < Draws; ++i) {
        const int v = random.Next(Large);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, Large);
        below += v < (1 << 30);
    }
    EXPECT_NEAR(double(below) / Draws, 2.0 / 3.0, 0.025);
}

// The scatter is part of the program's behaviour: the n-th click of every run, in every
// build, draws the same one.
TEST(SprayBrush, FirstClicksDrawTheSameScatterInEveryRun) {
    TRandom random;
    TRaster preview(PreviewWidth, PreviewHeight);
    const TBrushPoints first = MakeSprayBrush(preview, clBlue, random);
    EXPECT_EQ(first.size(), 325u);
    EXPECT_EQ(Checksum(first), 8161792450403317472u);
    const TBrushPoints second = MakeSprayBrush(preview, clBlue, random);
    EXPECT_NE(first, second);

    TRandom again;
    TRaster other(PreviewWidth, PreviewHeight);
    EXPECT_EQ(MakeSprayBrush(other, clWhite, again), first);
    EXPECT_EQ(MakeSprayBrush(other, 0x00FF00, again), second);
}

TEST(SprayBrush, MaskIsTheBlackDotsOfTheScannedArea) {
    TRandom random;
    for (int click = 0; click < 20; ++click) {
        TRaster preview(PreviewWidth, PreviewHeight);
        preview.SetOutlineColor(0x00FF00);  // a green frame, so every black pixel is a dot
        const TBrushPoints points = MakeSprayBrush(preview, 0x00FF00, random);
        EXPECT_EQ(MaskFault(points, PreviewWidth, PreviewHeight), "");
        int dotsInside = 0, dotsOutside = 0;
        for (int y = 0; y < PreviewHeight; ++y) {
            for (int x = 0; x < PreviewWidth; ++x) {
                const TColor c = preview.GetPixel(x, y);
                if (c == clBlack) {
                    const bool scanned = x >= 1 && x <= 85 && y >= 1 && y <= 77;
                    ++(scanned ? dotsInside : dotsOutside);
                } else if (x > 0 && y > 0 && x < PreviewWidth - 1 && y < PreviewHeight - 1) {
                    ASSERT_EQ(c, clWhite);  // the dots are black whatever the paint colour
                }
            }
        }
        EXPECT_EQ(int(points.size()), dotsInside);
        EXPECT_LE(dotsInside + dotsOutside, SprayDotCount);
        EXPECT_GT(dotsOutside, 0);  // dots land on the frame and the unscanned border too
        EXPECT_EQ(preview.OutlineColor(), TColor(0x00FF00));
        EXPECT_EQ(preview.FillColor(), TColor(0x00FF00));
    }
}

TEST(SprayBrush, WhitePaintStillGivesADottedMaskAndFramesTheNextBrushWhite) {
    TRandom random;
    TRaster preview(PreviewWidth, PreviewHeight);
    EXPECT_FALSE(MakeSprayBrush(preview, clWhite, random).empty());
    MakeRoundBrush(preview, clBlue, 3);
    EXPECT_EQ(preview.GetPixel(0, 0), clWhite);
    EXPECT_EQ(preview.GetPixel(88, 80), clWhite);
}

}  // namespace
