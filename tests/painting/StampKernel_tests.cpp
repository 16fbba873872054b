// SPDX-License-Identifier: MIT
#include "painting/StampKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string_view>

#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "canvas/SystemColors.h"
#include "painting/FormLayout.h"
#include "painting/Stroke.h"
#include "support/BrushPointsPainting.h"
#include "support/GuardedHeap.h"
#include "support/ReferencePainting.h"

namespace {

std::vector<TStampIsa> AvailableIsas() {
    std::vector<TStampIsa> isas;
    for (TStampIsa isa : AllStampIsas) {
        if (StampIsaAvailable(isa)) isas.push_back(isa);
    }
    return isas;
}

const char* NameOf(TStampIsa isa) {
    return StampIsaName(isa);
}

// Where a set depends on the model (x86 SSE2 and AVX2, NEON on 32-bit ARM, the z13's vector
// facility), a run of the tests on a known model (an emulated one, say) names the kernel it
// must choose in KRASKA_EXPECT_STAMP_ISA (scripts/targets.tsv says which). That is checked
// before any test paints: a wrong availability check then fails here, as an assertion, rather
// than the whole run on an instruction the model does not have.
class TExpectedStampKernel : public ::testing::Environment {
public:
    void SetUp() override {
        const char* expected = std::getenv("KRASKA_EXPECT_STAMP_ISA");
        if (!expected) return;
        ASSERT_STREQ(NameOf(FastestStampIsa()), expected)
            << "the stamp chose another kernel than this processor model must";
        for (TStampIsa isa : AllStampIsas) {
            if (NameOf(isa) == std::string_view(expected)) {
                ASSERT_TRUE(StampIsaAvailable(isa)) << expected;
                return;
            }
        }
        FAIL() << "KRASKA_EXPECT_STAMP_ISA names no kernel: " << expected;
    }
};
[[maybe_unused]] ::testing::Environment* const ExpectedStampKernel =
    ::testing::AddGlobalTestEnvironment(new TExpectedStampKernel);

// The plain kernel runs everywhere; the default is the widest set the processor has, which
// is a vector set on the processors whose every model has one.
TEST(StampKernel, TheFastestSetIsAvailable) {
    EXPECT_TRUE(StampIsaAvailable(TStampIsa::Plain));
    EXPECT_TRUE(StampIsaAvailable(FastestStampIsa())) << NameOf(FastestStampIsa());
#if defined(__x86_64__)
    EXPECT_TRUE(StampIsaAvailable(TStampIsa::Sse2));
    EXPECT_NE(FastestStampIsa(), TStampIsa::Plain);
#elif defined(__aarch64__)
    EXPECT_EQ(FastestStampIsa(), TStampIsa::Neon);
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    EXPECT_EQ(FastestStampIsa(), TStampIsa::Vsx);
#elif !defined(__i386__) && !defined(__arm__) && !defined(__s390x__) && !defined(__riscv)
    EXPECT_EQ(FastestStampIsa(), TStampIsa::Plain);
#endif
}

// A one-row stamp over a canvas holding every channel value, for every opacity and paint
// value: the integer form of the mix in every lane, the packing and the skip rule meet every
// input, in spans of every width and as single pixels.
TEST(StampKernel, EveryChannelPairMixesAsTheReferenceForEveryInstructionSet) {
    // Pixel x holds channel values x / 2: the whole row is one long run, its even pixels are
    // single pixels, and each meets all 256 values.
    constexpr int Width = 512;
    TBrushPoints run, singles;
    for (int x = 0; x < Width; ++x) {
        run.push_back({x, 0});
        if (x % 2 == 0) singles.push_back({x, 0});
    }
    TRaster start(Width, 1);
    for (int x = 0; x < Width; ++x) {
        const int v = x / 2;
        start.SetPixel(x, 0, RgbColor(v, 255 - v, (v * 7) & 255));
    }
    for (const TBrushPoints* points : {&run, &singles}) {
        const TStampMask mask(*points);
        for (TStampIsa isa : AvailableIsas()) {
            for (int opacity = 0; opacity <= 10; ++opacity) {
                for (int paint = 0; paint < 256; ++paint) {
                    const TColor color = RgbColor(paint, (paint + 85) & 255, (paint + 170) & 255);
                    TRaster canvas = start, expected = start;
                    PaintStamp(canvas, mask, TStampColor(color, opacity), 0, 0, isa);
                    ReferenceStampBrush(expected, *points, 0, 0, color, opacity);
                    for (int x = 0; x < Width; ++x) {
                        ASSERT_EQ(canvas.GetPixel(x, 0), expected.GetPixel(x, 0))
                            << NameOf(isa) << (points == &run ? " run" : " singles") << " opacity "
                            << opacity << " paint " << paint << " x " << x;
                    }
                }
            }
        }
    }
}

// Random masks with runs of every length, canvases full of noise and of the colour over
// white, origins across every edge.
TEST(StampKernel, RandomStampsEqualTheReference) {
    std::mt19937 random(21);
    TRandom spray;
    for (int trial = 0; trial < 400; ++trial) {
        TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
        TBrushPoints points;
        const TColor color = random() % 4 ? random() & 0xFFFFFF : SystemColor(int(random() % 31));
        const int opacity = int(random() % 11);
        switch (trial % 4) {
            case 0:
                points = MakeRoundBrush(preview, color, int(random() % 11));
                break;
            case 1:
                points = MakeSprayBrush(preview, color, spray);
                break;
            case 2: {
                // Points in no order, some rows of them far apart.
                const int spread = trial % 8 == 2 ? 1 << 16 : 40;
                for (int i = 0, n = int(random() % 300); i < n; ++i) {
                    const TBrushPoint p{int(random() % 90) - 20,
                                        int(random() % unsigned(2 * spread)) - spread};
                    if (std::find(points.begin(), points.end(), p) == points.end())
                        points.push_back(p);
                }
                break;
            }
            default:
                for (int i = 0; i < 400; ++i)
                    preview.SetPixel(random() % unsigned(FormLayout::PreviewWidth),
                                     random() % unsigned(FormLayout::PreviewHeight), 0);
                for (int i = 0; i < 6; ++i) {
                    const int y = int(random() % unsigned(FormLayout::PreviewHeight)),
                              x = int(random() % 60);
                    for (int k = 0, n = int(random() % 30); k < n; ++k)
                        preview.SetPixel(x + k, y, 0);
                }
                points = ScanBrush(preview);
        }
        const TStampMask mask(points);
        const std::int64_t x = std::int64_t(random() % 160) - 90,
                           y = std::int64_t(random() % 130) - 85;
        TRaster start(70, 50);
        const TColor overWhite = ColorOverWhite(color, opacity);
        for (int py = 0; py < 50; ++py) {
            for (int px = 0; px < 70; ++px) {
                const unsigned r = random() % 8;
                start.SetPixel(px, py, r < 3 ? clWhite : r < 5 ? overWhite : random() & 0xFFFFFF);
            }
        }
        TRaster expected = start;
        ReferenceStampBrush(expected, points, x, y, color, opacity);
        for (TStampIsa isa : AvailableIsas()) {
            TRaster canvas = start;
            PaintStamp(canvas, mask, TStampColor(color, opacity), x, y, isa);
            ASSERT_TRUE(SamePixels(canvas, expected)) << NameOf(isa) << " trial " << trial;
            ASSERT_TRUE(HeapGuardsIntact(canvas.Bits())) << NameOf(isa) << " trial " << trial;
        }
    }
}

TEST(StampKernel, StrokesEqualTheReferenceStrokes) {
    std::mt19937 random(22);
    TRandom spray;
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    TRaster canvas(300, 200), expected(300, 200);
    for (int trial = 0; trial < 200; ++trial) {
        const TBrushPoints points = trial % 2
                                        ? MakeSprayBrush(preview, clBlack, spray)
                                        : MakeRoundBrush(preview, clBlack, int(random() % 11));
        const TColor color = random() & 0xFFFFFF;
        const int opacity = int(random() % 11);
        auto coordinate = [&](int range) { return int(random() % unsigned(range + 200)) - 100; };
        const int x1 = coordinate(300), y1 = coordinate(200), x2 = coordinate(300),
                  y2 = coordinate(200);
        DrawStroke(canvas, TStampMask(points), color, opacity, x1, y1, x2, y2);
        ReferenceDrawStroke(expected, points, color, opacity, x1, y1, x2, y2);
    }
    ASSERT_TRUE(SamePixels(canvas, expected));
}

// A plan made when a stroke starts serves all its moves, with each instruction set; the mask
// may change between moves (a brush picked mid-stroke), the canvas too.
TEST(StampKernel, APlanHeldOverAStrokePaintsItsMovesAsTheReference) {
    std::mt19937 random(23);
    TRandom spray;
    TRaster preview(89, 81);
    for (TStampIsa isa : AvailableIsas()) {
        TRaster canvas(120, 90), other(40, 30), expected(120, 90), expectedOther(40, 30);
        for (int stroke = 0; stroke < 40; ++stroke) {
            const TColor color = random() & 0xFFFFFF;
            const int opacity = 1 + int(random() % 10);
            const TStampPlan plan(color, opacity, isa);
            ASSERT_EQ(plan.Isa(), isa);
            int x = int(random() % 160) - 20, y = int(random() % 130) - 20;
            for (int move = 0; move < 6; ++move) {
                const TBrushPoints points =
                    move % 3 == 2 ? MakeSprayBrush(preview, clBlack, spray)
                                  : MakeRoundBrush(preview, clBlack, int(random() % 11));
                const int toX = x + int(random() % 41) - 20, toY = y + int(random() % 41) - 20;
                const bool onOther = move == 4;
                DrawStroke(onOther ? other : canvas, TStampMask(points), plan, x, y, toX, toY);
                ReferenceDrawStroke(onOther ? expectedOther : expected, points, color, opacity, x,
                                    y, toX, toY);
                x = toX;
                y = toY;
            }
        }
        ASSERT_TRUE(SamePixels(canvas, expected)) << NameOf(isa);
        ASSERT_TRUE(SamePixels(other, expectedOther)) << NameOf(isa);
    }
}

// At opacity 0 a plan paints nothing and marks nothing, whatever the set.
TEST(StampKernel, APlanAtOpacityZeroLeavesTheCanvasAlone) {
    TRaster preview(89, 81);
    const TStampMask mask(MakeRoundBrush(preview, clBlack, 10));
    for (TStampIsa isa : AvailableIsas()) {
        TRaster canvas(60, 40);
        canvas.TakeDirty();
        const TStampPlan plan(clBlue, 0, isa);
        EXPECT_FALSE(plan.Paints()) << NameOf(isa);
        DrawStroke(canvas, mask, plan, 0, 0, 59, 39);
        plan.Stamp(canvas, mask, 30, 20);
        EXPECT_TRUE(SamePixels(canvas, TRaster(60, 40))) << NameOf(isa);
        EXPECT_TRUE(canvas.TakeDirty().IsEmpty()) << NameOf(isa);
    }
}

// DrawStroke without a plan of the caller's reuses the last one while the colour and the
// opacity stay; a system colour whose desktop colour changes between moves, or another
// opacity, makes a new one.
TEST(StampKernel, MovesWithoutAPlanFollowTheColourAsItShows) {
    TRaster preview(89, 81);
    const TBrushPoints points = MakeRoundBrush(preview, clBlack, 6);
    const TStampMask mask(points);
    TRaster canvas(100, 60), expected(100, 60);
    const TColor system = SystemColor(5);
    TSystemColorTable colors = ClassicSystemColors();
    struct TMove {
        TColor Desktop;  // what the system colour shows during the move
        int Opacity;
    };
    for (const TMove move :
         {TMove{0x2040F0, 4}, {0x2040F0, 4}, {0x10C030, 4}, {0x10C030, 7}, {0x2040F0, 7}}) {
        colors[5] = move.Desktop;
        SetSystemColors(colors);
        DrawStroke(canvas, mask, system, move.Opacity, 5, 10, 90, 50);
        ReferenceDrawStroke(expected, points, move.Desktop, move.Opacity, 5, 10, 90, 50);
        ASSERT_TRUE(SamePixels(canvas, expected)) << std::hex << move.Desktop;
    }
    SetSystemColors(ClassicSystemColors());
}

}  // namespace
