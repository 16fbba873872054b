// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "brushes/RoundBrush.h"
#include "canvas/SystemColors.h"
#include "painting/FormLayout.h"
#include "support/BrushPointsPainting.h"
#include "support/GuardedHeap.h"
#include "support/RasterPicture.h"
#include "support/ReferencePainting.h"

namespace {

// Offsets run from 0 to 2 on both axes, so a stamp at (x, y) has its middle at (x + 1, y + 1) and
// leaves the four corners of its 3 by 3 box alone.
const TBrushPoints Plus = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}};

// The seed fixes the noise, so a failure repeats on every run; the mask keeps each pixel a plain
// 24-bit colour.
TRaster NoisyCanvas(int width, int height, unsigned seed) {
    TRaster canvas(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) canvas.SetPixel(x, y, random() & 0xFFFFFF);
    }
    return canvas;
}

// Copies the values out row by row, so the result keeps the old picture while the raster is
// painted further.
std::vector<TColor> PixelsOf(const TRaster& raster) {
    std::vector<TColor> pixels;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) pixels.push_back(raster.GetPixel(x, y));
    }
    return pixels;
}

TEST(StampBrush, StartUpBlueOverWhiteGivesOneEvenTint) {
    TRaster canvas(4, 4);
    StampBrush(canvas, Plus, 0, 0, clBlue, 3);
    // Red and green come from 255 * 0.7 = 178.5, but the double nearest 0.3 lies just below it, so
    // the sum lands just above the tie and rounds to 179 (B3), not to the even 178.
    EXPECT_EQ(canvas.GetPixel(1, 1), TColor(0xFFB3B3));
    EXPECT_EQ(ColorOverWhite(clBlue, 3), TColor(0xFFB3B3));
    StampBrush(canvas, Plus, 0, 0, clBlue, 3);  // a second stamp leaves those pixels alone
    StampBrush(canvas, Plus, 1, 0, clBlue, 3);  // and so does an overlapping one
    const std::map<TColor, char> legend = {{clWhite, '.'}, {0xFFB3B3, 't'}};
    // The stamps share (1, 1) and (2, 1); a second mix there would give a deeper tint than the one
    // in the legend.
    EXPECT_EQ(Picture(canvas, legend), Rows(".tt.",  //
                                            "tttt",  //
                                            ".tt.",  //
                                            "...."));
}

// Blue over white at opacity 5 is 0xFF8080, which neither black nor the first stamp's result
// equals, so the skip rule never applies here.
TEST(StampBrush, OverOtherColoursEveryStampMixesAgain) {
    TRaster canvas(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) canvas.SetPixel(x, y, clBlack);
    }
    StampBrush(canvas, Plus, 0, 0, clBlue, 5);
    EXPECT_EQ(canvas.GetPixel(1, 1), TColor(0x800000));  // blue 127.5 rounds to the even 128
    StampBrush(canvas, Plus, 0, 0, clBlue, 5);
    EXPECT_EQ(canvas.GetPixel(1, 1), TColor(0xC00000));  // 191.5 rounds to 192
    EXPECT_EQ(canvas.GetPixel(0, 0), clBlack);
}

TEST(StampBrush, LeavesAPixelThatAlreadyShowsTheColourOverWhite) {
    TRaster canvas(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) canvas.SetPixel(x, y, 0x808080);
    }
    const TColor overWhite = 0x9999FF;  // red 255; green and blue 255 * 0.6 = 153
    canvas.SetPixel(1, 1, overWhite);
    StampBrush(canvas, Plus, 0, 0, 0x0000FF, 4);
    // Without the skip, green and blue would mix again to 153 * 0.6 = 91.8, so 92.
    EXPECT_EQ(canvas.GetPixel(1, 1), overWhite);
    // The grey neighbour does change, which shows that the skip is decided pixel by pixel.
    EXPECT_NE(canvas.GetPixel(1, 0), TColor(0x808080));
}

TEST(StampBrush, OpacityZeroChangesNothingAndTenPaintsThePaintColour) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TBrushPoints disc = MakeRoundBrush(preview, clBlue, 6);
    TRaster canvas = NoisyCanvas(40, 40, 1);
    const auto before = PixelsOf(canvas);
    StampBrush(canvas, disc, 3, 4, 0x336699, 0);
    EXPECT_EQ(PixelsOf(canvas), before);

    // The canvas still holds its noise, so full opacity must replace many different colours, each
    // with weight 0.
    StampBrush(canvas, disc, 3, 4, 0x336699, 10);
    for (const TBrushPoint p : disc) EXPECT_EQ(canvas.GetPixel(3 + p.X, 4 + p.Y), TColor(0x336699));
}

TEST(StampBrush, MixesEachPixelWithWhatIsThere) {
    TRaster canvas = NoisyCanvas(5, 5, 2);
    const TRaster before = canvas;
    StampBrush(canvas, Plus, 1, 1, 0x20A0F0, 7);
    // The expected value leaves out the skip rule, so it holds only while no noise pixel under the
    // plus equals the paint over white; another seed or paint must keep that true.
    for (const TBrushPoint p : Plus) {
        const TColor o = before.GetPixel(1 + p.X, 1 + p.Y);
        EXPECT_EQ(canvas.GetPixel(1 + p.X, 1 + p.Y), ReferenceMixColor(0x20A0F0, o, 7));
    }
}

TEST(StampBrush, IsClippedAtEveryEdge) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TBrushPoints disc = MakeRoundBrush(preview, clBlue, 4);  // offsets 2..19
    struct Origin {
        std::int64_t x, y;
    } origins[] = {
        {-10, 5}, {25, 5}, {5, -10}, {5, 20}, {-15, -15},         {28, 20},  // across edges
        {-20, 0}, {30, 0}, {0, -20}, {0, 30}, {INT64_MIN / 2, 0}, {0, INT64_MAX / 2}};
    for (const Origin& origin : origins) {
        // The same stamp on a canvas with a wide margin, cropped, is what the canvas must show.
        TRaster canvas = NoisyCanvas(30, 25, 3);
        // A margin of 50 on each side holds the whole disc for every origin within 20 pixels of
        // the canvas: origin -20 starts at 30 here, and origin 30 ends at 80 + 19 = 99. This stamp
        // is therefore never clipped.
        TRaster wide(130, 125);
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 30; ++x) wide.SetPixel(x + 50, y + 50, canvas.GetPixel(x, y));
        }
        StampBrush(canvas, disc, origin.x, origin.y, 0x00FF00, 6);
        // Nothing is written beyond the raster's own pixels either, above or below them.
        ASSERT_TRUE(HeapGuardsIntact(canvas.Bits())) << "origin " << origin.x << "," << origin.y;
        // The two huge origins would miss the wide canvas as well, so it keeps the plain noise and
        // the small canvas must come out unchanged.
        if (origin.x > -100 && origin.x < 100 && origin.y > -100 && origin.y < 100) {
            StampBrush(wide, disc, origin.x + 50, origin.y + 50, 0x00FF00, 6);
        }
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 30; ++x) {
                ASSERT_EQ(canvas.GetPixel(x, y), wide.GetPixel(x + 50, y + 50))
                    << "origin " << origin.x << "," << origin.y << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(StampBrush, EmptyMaskDoesNothing) {
    TRaster canvas = NoisyCanvas(8, 8, 4);
    const auto before = PixelsOf(canvas);
    // Drops whatever filling the canvas marked, so the check at the end sees only what the stamp
    // marks.
    canvas.TakeDirty();
    StampBrush(canvas, {}, 2, 2, clBlue, 10);
    EXPECT_EQ(PixelsOf(canvas), before);
    EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
}

TEST(StampBrush, PaintsSystemColoursAsTheDesktopShowsThem) {
    TRaster canvas(3, 3);
    const TColor desktopBackground = SystemColor(1);
    StampBrush(canvas, Plus, 0, 0, desktopBackground, 10);
    // Opacity 10 leaves nothing of the white canvas, so the pixel is the resolved colour itself.
    // This needs the classic table in force: a test that sets other system colours must put it
    // back.
    EXPECT_EQ(canvas.GetPixel(1, 1), ClassicSystemColors()[1]);
}

}  // namespace
