// SPDX-License-Identifier: MIT
#include "canvas/Raster.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "canvas/SystemColors.h"
#include "support/RasterPicture.h"
#include "support/SearchSize.h"

namespace {

using picture::Green;
using picture::Legend;
using picture::Red;

TEST(Raster, StartsWhiteWithBlackOutlineAndWhiteFill) {
    const TRaster raster(5, 3);
    EXPECT_EQ(Picture(raster, Legend), Rows(".....", ".....", "....."));
    EXPECT_EQ(raster.OutlineColor(), clBlack);
    EXPECT_EQ(raster.FillColor(), clWhite);
    EXPECT_EQ(raster.GetClipBox(), (TRect{0, 0, 5, 3}));
}

TEST(Raster, PixelsOutsideReadAsNoColourAndIgnoreWrites) {
    TRaster raster(4, 3);
    const std::int64_t outside[][2] = {
        {-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {INT_MIN, INT_MIN}, {INT_MAX, 1}, {1, INT64_MAX}};
    for (const auto& [x, y] : outside) {
        raster.SetPixel(x, y, Red);
        EXPECT_EQ(raster.GetPixel(x, y), OutsideRasterColor) << x << ", " << y;
    }
    EXPECT_EQ(Picture(raster, Legend), Rows("....", "....", "...."));
    EXPECT_TRUE(raster.TakeDirty().IsEmpty());
}

TEST(Raster, WritesPlainColoursAndResolvesSystemColours) {
    TRaster raster(2, 1);
    raster.SetPixel(0, 0, 0x123456);
    raster.SetPixel(1, 0, SystemColor(1));  // desktop background
    EXPECT_EQ(raster.GetPixel(0, 0), TColor(0x123456));
    EXPECT_EQ(raster.GetPixel(1, 0), ClassicSystemColors()[1]);
}

TEST(Raster, RectangleFramesInOutlineColourAndFillsInside) {
    TRaster raster(7, 6);
    raster.SetOutlineColor(Red);
    raster.SetFillColor(Green);
    raster.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(raster, Legend), Rows(".......",  //
                                            ".#####.",  //
                                            ".#ooo#.",  //
                                            ".#ooo#.",  //
                                            ".#####.",  //
                                            "......."));
    EXPECT_EQ(raster.TakeDirty(), (TRect{1, 1, 6, 5}));
}

// White spans are filled another way than other colours; they must stop at the same pixels.
TEST(Raster, WhiteSpansCoverExactlyTheirPixels) {
    TRaster raster(7, 5);
    raster.SetOutlineColor(Green);
    raster.SetFillColor(Green);
    raster.Rectangle(0, 0, 7, 5);
    raster.SetOutlineColor(Red);
    raster.SetFillColor(clWhite);
    raster.Rectangle(1, 0, 5, 5);
    raster.SetOutlineColor(clWhite);
    raster.Rectangle(5, 1, 7, 4);
    EXPECT_EQ(Picture(raster, Legend), Rows("o####oo",  //
                                            "o#..#..",  //
                                            "o#..#..",  //
                                            "o#..#..",  //
                                            "o####oo"));
}

TEST(Raster, RectangleIsClippedToTheRaster) {
    TRaster raster(4, 4);
    raster.SetOutlineColor(Red);
    raster.SetFillColor(Green);
    raster.Rectangle(-2, 1, 3, 9);
    EXPECT_EQ(Picture(raster, Legend), Rows("....",  //
                                            "###.",  //
                                            "oo#.",  //
                                            "oo#."));
}

TEST(Raster, EmptyOrInvertedBoxesDrawNothing) {
    const TRect boxes[] = {
        {2, 2, 2, 5}, {2, 2, 5, 2}, {2, 2, 0, 0}, {5, 1, 1, 5}, {-9, -9, -1, -1}};
    for (const TRect& box : boxes) {
        TRaster raster(6, 6);
        raster.SetOutlineColor(Red);
        raster.SetFillColor(Green);
        raster.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
        raster.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        EXPECT_EQ(Picture(raster, Legend),
                  Rows("......", "......", "......", "......", "......", "......"));
    }
}

TEST(Raster, EllipseHasRimInOutlineColourAndInsideInFill) {
    TRaster raster(9, 8);
    raster.SetOutlineColor(Red);
    raster.SetFillColor(Green);
    raster.Ellipse(1, 1, 8, 7);
    EXPECT_EQ(Picture(raster, Legend), Rows(".........",  //
                                            "...###...",  //
                                            ".##ooo##.",  //
                                            ".#ooooo#.",  //
                                            ".#ooooo#.",  //
                                            ".##ooo##.",  //
                                            "...###...",  //
                                            "........."));
}

// Any box: every pixel drawn lies in the box, the shape is mirror-symmetric about both of the
// box's axes, and rim pixels are exactly those with a 4-neighbour left undrawn. A square box
// gives a disc touching all four sides.
TEST(Raster, EllipseStaysInItsBoxSymmetricWithOnePixelRim) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int left = int(random() % 12) - 4, top = int(random() % 12) - 4;
        const int right = left + 1 + int(random() % 40);
        const int bottom = trial % 2 ? top + right - left : top + 1 + int(random() % 40);
        TRaster raster(60, 60);
        raster.SetOutlineColor(Red);
        raster.SetFillColor(Green);
        raster.Ellipse(left + 10, top + 10, right + 10, bottom + 10);
        auto at = [&](int x, int y) { return raster.GetPixel(x + 10, y + 10); };
        bool touches[4] = {};
        const bool square = right - left == bottom - top;
        for (int y = top - 1; y <= bottom; ++y) {
            for (int x = left - 1; x <= right; ++x) {
                const TColor c = at(x, y);
                const bool inBox = x >= left && x < right && y >= top && y < bottom;
                if (!inBox) {
                    ASSERT_EQ(c, clWhite) << "outside box at " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(c, at(left + right - 1 - x, y));
                ASSERT_EQ(c, at(x, top + bottom - 1 - y));
                if (c == clWhite) continue;
                touches[0] |= x == left, touches[1] |= x == right - 1;
                touches[2] |= y == top, touches[3] |= y == bottom - 1;
                const bool bordersBlank = at(x - 1, y) == clWhite || at(x + 1, y) == clWhite ||
                                          at(x, y - 1) == clWhite || at(x, y + 1) == clWhite;
                ASSERT_EQ(c, bordersBlank ? Red : Green) << x << "," << y;
            }
        }
        if (square) {
            EXPECT_TRUE(touches[0] && touches[1] && touches[2] && touches[3]);
        }
    }
}

// A GMP integer from a 64-bit one, set in halves since a long may hold only 32 bits.
void SetWide(mpz_t z, std::uint64_t v) {
    mpz_init_set_ui(z, static_cast<unsigned long>(v >> 32));
    mpz_mul_2exp(z, z, 32);
    mpz_add_ui(z, z, static_cast<unsigned long>(v & 0xFFFFFFFF));
}

// The value of a GMP integer below 2^64, read in halves; `scratch` is overwritten.
std::uint64_t GetWide(const mpz_t z, mpz_t scratch) {
    mpz_fdiv_q_2exp(scratch, z, 32);
    const std::uint64_t high = mpz_get_ui(scratch);
    mpz_fdiv_r_2exp(scratch, z, 32);
    return high << 32 | mpz_get_ui(scratch);
}

// The rule: a pixel is covered when its centre lies inside or on the ellipse inscribed in the
// box. In half pixels from the box's centre, with A and B the box's width and height (twice
// the half axes), the centres of a row at height Y that are covered are those with
// |X| <= A * sqrt(1 - (Y / B)^2): a centred run, counted here by GMP's exact integer square
// root (floor(floor(sqrt(n)) / B) = floor(sqrt(n) / B)), not by the test of each pixel the
// program makes. X has the parity of A + 1, since X = 2x + 1 - left - right. GMP's integers
// hold the products exactly on every processor, 32-bit ones too.
struct TRowRun {
    std::int64_t First = 0, End = 0;  // covered columns First <= x < End
};

TRowRun ReferenceEllipseRow(const TRect& box, std::int64_t y) {
    if (y < box.Top || y >= box.Bottom) return {};
    const std::int64_t A = std::int64_t{box.Right} - box.Left;
    const std::int64_t B = std::int64_t{box.Bottom} - box.Top;
    const std::int64_t Y = 2 * y + 1 - box.Top - box.Bottom;  // |Y| < B
    mpz_t a, b, n, yy;
    SetWide(a, std::uint64_t(A));
    SetWide(b, std::uint64_t(B));
    SetWide(yy, std::uint64_t(std::llabs(Y)));
    mpz_init(n);
    mpz_mul(n, b, b);
    mpz_submul(n, yy, yy);  // B^2 - Y^2
    mpz_mul(n, n, a);
    mpz_mul(n, n, a);  // A^2 (B^2 - Y^2)
    mpz_sqrt(n, n);
    mpz_fdiv_q(n, n, b);  // below A, so it fits 64 bits
    std::int64_t reach = std::int64_t(GetWide(n, yy));
    mpz_clears(a, b, n, yy, nullptr);
    if ((reach - (A + 1)) % 2 != 0) --reach;  // the largest |X| of the right parity
    if (reach < 0) return {};
    const std::int64_t sum = std::int64_t{box.Left} + box.Right;
    return {(-reach - 1 + sum) / 2, (reach - 1 + sum) / 2 + 1};
}

bool ReferenceEllipseCovers(const TRect& box, std::int64_t x, std::int64_t y) {
    const TRowRun row = ReferenceEllipseRow(box, y);
    return x >= row.First && x < row.End;
}

TColor ReferenceEllipsePixel(const TRect& box, std::int64_t x, std::int64_t y) {
    if (!ReferenceEllipseCovers(box, x, y)) return clWhite;
    const bool rim =
        !ReferenceEllipseCovers(box, x - 1, y) || !ReferenceEllipseCovers(box, x + 1, y) ||
        !ReferenceEllipseCovers(box, x, y - 1) || !ReferenceEllipseCovers(box, x, y + 1);
    return rim ? Red : Green;
}

// Boxes small and large, inside the raster, across its edges and far beyond them, up to the
// whole range of int: every pixel the raster shows is the one the rule gives.
TEST(Raster, EllipseCoversThePixelsWhoseCentresLieInIt) {
    std::mt19937 random(11);
    constexpr int Size = 48;
    auto coordinate = [&](int spread) {
        return int(random() % unsigned(2 * spread)) - spread + Size / 2;
    };
    std::vector<TRect> boxes = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                                {INT_MIN, 3, INT_MAX, 40},
                                {-3, INT_MIN, 9, INT_MAX},
                                {0, 0, Size, Size},
                                {-1, -1, Size + 1, Size + 1},
                                {5, 5, 6, 6},
                                {5, 5, 7, 6}};
    const std::int64_t trials = SearchSize("boxes", 2000, 250);
    for (int trial = 0; trial < trials; ++trial) {
        const int spread = trial % 4 == 0 ? 1 << 20 : trial % 4 == 1 ? 200 : 40;
        const int left = coordinate(spread), top = coordinate(spread);
        const int width = 1 + int(random() % unsigned(trial % 2 ? 2 * spread : 60));
        const int height =
            trial % 3 ? 1 + int(random() % unsigned(trial % 2 ? 2 * spread : 60)) : width;
        boxes.push_back({left, top, left + width, top + height});
    }
    for (const TRect& box : boxes) {
        TRaster raster(Size, Size);
        raster.SetOutlineColor(Red);
        raster.SetFillColor(Green);
        raster.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                ASSERT_EQ(raster.GetPixel(x, y), ReferenceEllipsePixel(box, x, y))
                    << "box " << box.Left << "," << box.Top << "," << box.Right << "," << box.Bottom
                    << " at " << x << "," << y;
            }
        }
    }
}

TEST(Raster, DirtyAreaCoversEveryChangeAndNotifiesOncePerBatch) {
    TRaster raster(20, 20);
    int notifications = 0;
    raster.SetDirtyListener([&] { ++notifications; });
    raster.SetPixel(3, 4, Red);
    raster.SetPixel(10, 2, Red);
    raster.SetPixel(-5, 50, Red);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(raster.TakeDirty(), (TRect{3, 2, 11, 5}));
    EXPECT_TRUE(raster.TakeDirty().IsEmpty());
    raster.Ellipse(15, 15, 30, 30);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(raster.TakeDirty(), (TRect{15, 15, 20, 20}));
}

}  // namespace
