// SPDX-License-Identifier: MIT
#include "brushes/RoundBrush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "painting/FormLayout.h"
#include "support/MaskInvariants.h"
#include "support/RasterPicture.h"

namespace {

using FormLayout::PreviewHeight;
using FormLayout::PreviewWidth;

// The painted pixels sit on or just past each edge of the area, so a bound that is off by one
// either way adds or loses a point.
TEST(ScanBrush, TakesEveryNonWhitePixelOfTheInnerAreaInColumnOrder) {
    TRaster preview(10, 9);            // scanned area 1..6 x 1..5
    preview.SetPixel(6, 5, 0xFEFFFF);  // anything not exactly white counts
    preview.SetPixel(1, 1, clBlack);
    preview.SetPixel(1, 3, clBlack);
    preview.SetPixel(0, 2, clBlack);  // column 0, row 0 and the last three columns and rows
    preview.SetPixel(3, 0, clBlack);  // lie outside the scanned area
    preview.SetPixel(7, 2, clBlack);
    preview.SetPixel(2, 6, clBlack);
    // The pixel at (6,5) was set first yet comes last: the order comes from the scan, not from the
    // drawing.
    EXPECT_EQ(ScanBrush(preview), (TBrushPoints{{1, 1}, {1, 3}, {6, 5}}));
}

// Previews of many sizes, sparse and dense, against the plain scan: column after column,
// each from the top, every pixel of the inner area that is not exactly white.
TEST(ScanBrush, EqualsThePlainColumnScan) {
    // The fixed seed gives the same 300 previews in each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int trial = 0; trial < 300; ++trial) {
        // Sides run from 5 to 104. At 5 the scanned range is 1..1, the smallest that still holds a
        // pixel.
        const int width = 5 + int(random() % 100), height = 5 + int(random() % 100);
        TRaster preview(width, height);
        // Density 1 paints about one pixel in sixteen and density 16 paints them all. About a
        // third of the painted ones get 0xFFFFFE, a single bit away from white, which must still
        // count.
        const unsigned density = 1 + random() % 16;  // of 16
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (random() % 16 < density)
                    preview.SetPixel(x, y, random() % 3 ? clBlack : 0xFFFFFE);
            }
        }
        TBrushPoints expected;
        // Both bounds are inclusive, and x has to be the outer loop: TBrushPoints are compared
        // element by element, so the same points in row order would fail.
        for (int x = 1; x <= width - 4; ++x) {
            for (int y = 1; y <= height - 4; ++y) {
                if (preview.GetPixel(x, y) != clWhite) expected.push_back({x, y});
            }
        }
        ASSERT_EQ(ScanBrush(preview), expected) << width << "x" << height;
    }
}

// With a side of 4 the range 1..width - 4 becomes 1..0, which is empty. The other side, 40, would
// allow 1..36, so one short side is enough to empty the mask.
TEST(ScanBrush, ATooSmallPreviewGivesAnEmptyMask) {
    EXPECT_TRUE(ScanBrush(TRaster(4, 40)).empty());
    EXPECT_TRUE(ScanBrush(TRaster(40, 4)).empty());
}

// The frame takes the outline colour the raster already holds, which is black on a new one.
TEST(ResetPreview, FramesInTheColourOfThePreviousBrush) {
    TRaster preview(PreviewWidth, PreviewHeight);
    ResetPreview(preview);
    EXPECT_EQ(preview.GetPixel(0, 0), clBlack);
    EXPECT_EQ(preview.GetPixel(PreviewWidth - 1, PreviewHeight - 1), clBlack);
    EXPECT_EQ(preview.GetPixel(40, 40), clWhite);

    const TColor green = 0x008000;
    // Making the brush leaves green behind as the outline colour, and the second reset draws its
    // frame with it.
    MakeRoundBrush(preview, green, 5);
    ResetPreview(preview);
    EXPECT_EQ(preview.GetPixel(0, PreviewHeight - 1), green);
    // The size 5 disc spans 2..24 both ways, so this pixel was green before the reset.
    EXPECT_EQ(preview.GetPixel(10, 10), clWhite);  // the old disc is gone
    EXPECT_EQ(preview.FillColor(), clWhite);
    EXPECT_EQ(preview.OutlineColor(), green);
}

TEST(RoundBrush, EverySizeGivesAWellFormedDiscBelowAndRightOfTheOrigin) {
    for (int size = 0; size <= 10; ++size) {
        SCOPED_TRACE(size);
        // A new raster for each size keeps the frame black. On a shared one the previous blue
        // brush would make it blue, and the colour count below could no longer tell frame from
        // disc.
        TRaster preview(PreviewWidth, PreviewHeight);
        const TBrushPoints points = MakeRoundBrush(preview, clBlue, size);
        EXPECT_EQ(MaskFault(points, PreviewWidth, PreviewHeight), "");
        // The frame is left out; the mask is the disc and nothing else.
        const int drawn = int(std::count_if(points.begin(), points.end(), [&](TBrushPoint p) {
            return preview.GetPixel(p.X, p.Y) == clBlue;
        }));
        EXPECT_EQ(drawn, int(points.size()));
        if (size == 0) {
            EXPECT_TRUE(points.empty());
            // An empty mask has no extremes: minmax_element would return the end iterator, which
            // must not be dereferenced.
            continue;
        }
        const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                      [](auto& a, auto& b) { return a.X < b.X; });
        const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                      [](auto& a, auto& b) { return a.Y < b.Y; });
        EXPECT_EQ(minX->X, 2);
        EXPECT_EQ(minY->Y, 2);
        // The disc starts at 2 and is 5 * size - 2 pixels across: size 1 covers 2..4, size 5
        // covers 2..24 and size 10 covers 2..49.
        EXPECT_EQ(maxX->X, 5 * size - 1);
        EXPECT_EQ(maxY->Y, 5 * size - 1);
    }
}

// At 3 pixels across no corner is cut off, so all nine points of 2..4 by 2..4 are there, listed
// column by column.
TEST(RoundBrush, SizeOneIsASmallSquareDot) {
    TRaster preview(PreviewWidth, PreviewHeight);
    EXPECT_EQ(
        MakeRoundBrush(preview, clBlue, 1),
        (TBrushPoints{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}));
}

TEST(RoundBrush, StartUpBrushIsTheSizeFiveDiscInItsColour) {
    TRaster preview(PreviewWidth, PreviewHeight);
    const TBrushPoints points = MakeRoundBrush(preview, clBlue, 5);
    // The box shows the frame's top row and left column, the blank line between frame and disc,
    // and two blank lines past the disc's far edges.
    EXPECT_EQ(Picture(preview, {0, 0, 27, 27}, {{clWhite, '.'}, {clBlue, 'b'}, {clBlack, '#'}}),
              Rows("###########################",  //
                   "#..........................",  //
                   "#.........bbbbbbb..........",  //
                   "#.......bbbbbbbbbbb........",  //
                   "#.....bbbbbbbbbbbbbbb......",  //
                   "#....bbbbbbbbbbbbbbbbb.....",  //
                   "#...bbbbbbbbbbbbbbbbbbb....",  //
                   "#...bbbbbbbbbbbbbbbbbbb....",  //
                   "#..bbbbbbbbbbbbbbbbbbbbb...",  //
                   "#..bbbbbbbbbbbbbbbbbbbbb...",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#.bbbbbbbbbbbbbbbbbbbbbbb..",  //
                   "#..bbbbbbbbbbbbbbbbbbbbb...",  //
                   "#..bbbbbbbbbbbbbbbbbbbbb...",  //
                   "#...bbbbbbbbbbbbbbbbbbb....",  //
                   "#...bbbbbbbbbbbbbbbbbbb....",  //
                   "#....bbbbbbbbbbbbbbbbb.....",  //
                   "#.....bbbbbbbbbbbbbbb......",  //
                   "#.......bbbbbbbbbbb........",  //
                   "#.........bbbbbbb..........",  //
                   "#..........................",  //
                   "#.........................."));
    // This is the number of blue pixels in the picture: seven rows of 23 make 161, and the eight
    // rows above and the eight below them add 130 each.
    EXPECT_EQ(points.size(), 421u);
}

// The mask is read back from the preview's pixels, where a white disc cannot be told from the
// white ground, so even size 10 yields no points.
TEST(RoundBrush, WhitePaintGivesAnEmptyMask) {
    TRaster preview(PreviewWidth, PreviewHeight);
    EXPECT_TRUE(MakeRoundBrush(preview, clWhite, 10).empty());
}

}  // namespace
