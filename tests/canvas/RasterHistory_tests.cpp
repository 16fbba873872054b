// SPDX-License-Identifier: MIT
#include "canvas/RasterHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "brushes/RoundBrush.h"
#include "painting/FormLayout.h"
#include "painting/Stroke.h"
#include "support/RasterPicture.h"

namespace {

using picture::Green;
using picture::Legend;
using picture::Red;

void Fill(TRaster& raster, TColor color, TRect box) {
    raster.SetOutlineColor(color);
    raster.SetFillColor(color);
    raster.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
}

// Sets every pixel of the box to a colour of its own (and different from what it held), so no
// two neighbours repeat: the worst case for packing.
void Noise(TRaster& raster, TRect box, std::mt19937& random) {
    for (int y = box.Top; y < box.Bottom; ++y) {
        for (int x = box.Left; x < box.Right; ++x) {
            const TColor old = raster.GetPixel(x, y);
            TColor c = random() & 0xFFFFFF;
            if (c == old) c ^= 1;
            raster.SetPixel(x, y, c);
        }
    }
}

// A 7 x 5 raster with a green bar across its middle row, and a history started on it.
struct Tiny {
    TRaster raster{7, 5};
    TRasterHistory history;

    Tiny() : history(Start(raster)) {}
    static TRaster& Start(TRaster& raster) {
        Fill(raster, Green, {0, 2, 7, 3});
        raster.TakeDirty();
        return raster;
    }
};

TEST(RasterHistory, UndoAndRedoRestoreEveryPixelAndMarkOnlyWhatTheStepChanged) {
    const struct {
        const char* name;
        std::function<void(TRaster&)> change;
        TRect changed;  // the smallest box holding every pixel that changed
    } cases[] = {
        {"one pixel", [](TRaster& r) { r.SetPixel(3, 1, Red); }, {3, 1, 4, 2}},
        {"the two opposite corners",
         [](TRaster& r) {
             r.SetPixel(0, 0, Red);
             r.SetPixel(6, 4, Red);
         },
         {0, 0, 7, 5}},
        {"a framed box over the bar",
         [](TRaster& r) {
             r.SetOutlineColor(Red);
             r.SetFillColor(clWhite);
             r.Rectangle(1, 1, 6, 4);
         },
         {1, 1, 6, 4}},
        // Painted, then partly painted back: only the net change counts.
        {"a row painted, then all but its middle painted back",
         [](TRaster& r) {
             Fill(r, Red, {0, 0, 7, 1});
             Fill(r, clWhite, {0, 0, 3, 1});
             Fill(r, clWhite, {4, 0, 7, 1});
         },
         {3, 0, 4, 1}},
        // Runs with long repeats, single pixels and gaps on several rows.
        {"a red row, a green column and lone pixels",
         [](TRaster& r) {
             Fill(r, Red, {2, 4, 7, 5});
             Fill(r, Green, {5, 0, 6, 5});
             r.SetPixel(1, 0, Red);
             r.SetPixel(3, 0, Green);
             r.SetPixel(2, 2, clWhite);
         },
         {1, 0, 7, 5}},
        {"noise over everything",
         [](TRaster& r) {
             std::mt19937 random(7);
             Noise(r, r.GetClipBox(), random);
         },
         {0, 0, 7, 5}},
        {"the whole raster cleared white",
         [](TRaster& r) { Fill(r, clWhite, r.GetClipBox()); },
         {0, 2, 7, 3}},
    };
    for (const auto& [name, change, changed] : cases) {
        SCOPED_TRACE(name);
        Tiny tiny;
        const TRaster before = tiny.raster;
        change(tiny.raster);
        const TRaster after = tiny.raster;
        tiny.raster.TakeDirty();

        EXPECT_TRUE(tiny.history.EndStep());
        EXPECT_TRUE(tiny.raster.TakeDirty().IsEmpty());
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(tiny.history.Undo());
            EXPECT_EQ(Picture(tiny.raster, Legend), Picture(before, Legend));
            EXPECT_TRUE(SamePixels(tiny.raster, before));
            EXPECT_EQ(tiny.raster.TakeDirty(), changed);
            ASSERT_TRUE(tiny.history.Redo());
            EXPECT_TRUE(SamePixels(tiny.raster, after));
            EXPECT_EQ(tiny.raster.TakeDirty(), changed);
        }
        EXPECT_EQ(tiny.history.UndoSteps(), 1u);
        EXPECT_EQ(tiny.history.RedoSteps(), 0u);
    }
}

TEST(RasterHistory, AChangeThatAltersNoPixelIsNoStepAndKeepsWhatCanBeRedone) {
    const struct {
        const char* name;
        std::function<void(TRaster&)> change;
    } cases[] = {
        {"nothing", [](TRaster&) {}},
        {"a pixel set to its own colour", [](TRaster& r) { r.SetPixel(2, 2, Green); }},
        {"white cleared white",
         [](TRaster& r) {
             Fill(r, clWhite, {0, 3, 7, 5});
         }},
        {"painted and painted back",
         [](TRaster& r) {
             Fill(r, Red, {1, 1, 6, 4});
             Fill(r, clWhite, {1, 1, 6, 4});
             Fill(r, Green, {0, 2, 7, 3});
         }},
        {"a stroke at opacity 0",
         [](TRaster& r) {
             TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
             DrawStroke(r, TStampMask(MakeRoundBrush(preview, Red, 1)), Red, 0, 0, 0, 7, 5);
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Tiny tiny;
        tiny.raster.SetPixel(0, 0, Red);
        ASSERT_TRUE(tiny.history.EndStep());
        tiny.raster.SetPixel(1, 0, Red);
        ASSERT_TRUE(tiny.history.Undo());
        const TRaster before = tiny.raster;

        change(tiny.raster);
        EXPECT_FALSE(tiny.history.EndStep());
        EXPECT_EQ(tiny.history.UndoSteps(), 1u);
        EXPECT_EQ(tiny.history.RedoSteps(), 1u);
        ASSERT_TRUE(tiny.history.Redo());
        EXPECT_EQ(tiny.raster.GetPixel(1, 0), Red);
        ASSERT_TRUE(tiny.history.Undo());
        EXPECT_TRUE(SamePixels(tiny.raster, before));
    }
}

TEST(RasterHistory, WithNothingToTakeBackOrBringBackNothingChanges) {
    Tiny tiny;
    const TRaster start = tiny.raster;
    EXPECT_FALSE(tiny.history.Undo());
    EXPECT_FALSE(tiny.history.Redo());
    tiny.raster.SetPixel(4, 4, Red);
    EXPECT_FALSE(tiny.history.Redo());  // ends the open step, which leaves nothing to redo
    tiny.raster.TakeDirty();
    EXPECT_TRUE(tiny.history.Undo());
    EXPECT_FALSE(tiny.history.Undo());
    EXPECT_TRUE(SamePixels(tiny.raster, start));
    tiny.raster.TakeDirty();
    EXPECT_TRUE(tiny.history.Redo());
    EXPECT_FALSE(tiny.history.Redo());
    EXPECT_EQ(tiny.raster.GetPixel(4, 4), Red);
    tiny.raster.TakeDirty();
    EXPECT_FALSE(tiny.history.Redo());
    EXPECT_TRUE(tiny.raster.TakeDirty().IsEmpty());
}

TEST(RasterHistory, UndoInTheMiddleOfAChangeEndsItAndTakesItBack) {
    Tiny tiny;
    const TRaster start = tiny.raster;
    Fill(tiny.raster, Red, {0, 0, 3, 3});
    const TRaster painted = tiny.raster;
    ASSERT_TRUE(tiny.history.Undo());
    EXPECT_TRUE(SamePixels(tiny.raster, start));
    ASSERT_TRUE(tiny.history.Redo());
    EXPECT_TRUE(SamePixels(tiny.raster, painted));
}

TEST(RasterHistory, ANewChangeAfterUndoDropsWhatCouldHaveBeenRedone) {
    Tiny tiny;
    std::vector<TRaster> states = {tiny.raster};
    for (const TColor c : {Red, Green, Red}) {
        tiny.raster.SetPixel(int(states.size()), 0, c);
        ASSERT_TRUE(tiny.history.EndStep());
        states.push_back(tiny.raster);
    }
    ASSERT_TRUE(tiny.history.Undo());
    ASSERT_TRUE(tiny.history.Undo());
    EXPECT_EQ(tiny.history.RedoSteps(), 2u);

    tiny.raster.SetPixel(6, 4, Green);
    const TRaster branched = tiny.raster;
    ASSERT_TRUE(tiny.history.EndStep());
    EXPECT_EQ(tiny.history.UndoSteps(), 2u);
    EXPECT_EQ(tiny.history.RedoSteps(), 0u);
    EXPECT_FALSE(tiny.history.Redo());
    EXPECT_TRUE(SamePixels(tiny.raster, branched));
    ASSERT_TRUE(tiny.history.Undo());
    EXPECT_TRUE(SamePixels(tiny.raster, states[1]));
    ASSERT_TRUE(tiny.history.Undo());
    EXPECT_TRUE(SamePixels(tiny.raster, states[0]));
    EXPECT_FALSE(tiny.history.Undo());
}

// Steps dropped because a new change followed an undo give their bytes back: the budget then
// holds as many steps as before, and only steps beyond it push out the oldest ones.
TEST(RasterHistory, StepsDroppedByANewChangeAfterUndoLeaveTheBudgetToTheOthers) {
    // Each change paints the same box in a colour other than the one it shows: every step
    // costs the same, as a history with room to spare measures it.
    auto change = [](TRaster& raster) {
        Fill(raster, raster.GetPixel(1, 2) == Red ? Green : Red, {1, 2, 6, 4});
    };
    std::size_t copy = 0, cost = 0;
    {
        TRaster raster(8, 8);
        TRasterHistory roomy(raster, 1 << 20);
        copy = roomy.Bytes();
        change(raster);
        ASSERT_TRUE(roomy.EndStep());
        cost = roomy.Bytes() - copy;
        change(raster);
        ASSERT_TRUE(roomy.EndStep());
        ASSERT_EQ(roomy.Bytes(), copy + 2 * cost);
    }
    // Room for three steps. After each action: the steps that can be undone and redone, and the
    // steps the history holds (its bytes are the copy's and theirs).
    enum TAction { Change, Undo };
    const struct {
        TAction action;
        std::size_t undo, redo, held;
    } actions[] = {
        {Change, 1, 0, 1}, {Change, 2, 0, 2}, {Change, 3, 0, 3},  // A B C
        {Undo, 2, 1, 3},   {Undo, 1, 2, 3},                       // back to A
        {Change, 2, 0, 2},                                        // A D: B and C dropped
        {Change, 3, 0, 3},                                        // A D E
        {Change, 3, 0, 3},                                        // D E F: A dropped
        {Undo, 2, 1, 3},                                          // back to E
        {Change, 3, 0, 3},                                        // D E G
        {Undo, 2, 1, 3},   {Undo, 1, 2, 3},   {Undo, 0, 3, 3},    // back before D
        {Change, 1, 0, 1},                                        // H
        {Change, 2, 0, 2}, {Change, 3, 0, 3}, {Change, 3, 0, 3},  // H I J, I J K
    };
    TRaster raster(8, 8);
    TRasterHistory history(raster, copy + 3 * cost);
    std::vector<TRaster> shown = {raster};  // what each step undone to shows
    int at = 0;
    for (const auto& a : actions) {
        const int index = int(&a - actions);
        if (a.action == Change) {
            change(raster);
            ASSERT_TRUE(history.EndStep()) << "action " << index;
            shown.erase(shown.begin() + at + 1, shown.end());
            shown.push_back(raster);
            ++at;
        } else {
            ASSERT_TRUE(history.Undo()) << "action " << index;
            --at;
            EXPECT_TRUE(SamePixels(raster, shown[std::size_t(at)])) << "action " << index;
        }
        EXPECT_EQ(history.UndoSteps(), a.undo) << "action " << index;
        EXPECT_EQ(history.RedoSteps(), a.redo) << "action " << index;
        EXPECT_EQ(history.Bytes(), copy + a.held * cost) << "action " << index;
    }
    // The three kept are the newest: undoing them shows the canvas before them.
    while (history.Undo()) {
    }
    EXPECT_TRUE(SamePixels(raster, shown[shown.size() - 4]));
}

// Random changes, undos and redos against a list of copies of the raster taken as it went.
TEST(RasterHistory, AnySequenceOfStepsUndosAndRedosMatchesTheCopiesTakenOnTheWay) {
    std::mt19937 random(12345);
    TRaster raster(13, 9);
    TRasterHistory history(raster);
    std::vector<TRaster> states = {raster};
    std::size_t at = 0;
    auto between = [&](int low, int high) { return low + int(random() % unsigned(high - low)); };
    const TColor palette[] = {clWhite, Red, Green, 0x123456};
    for (int action = 0; action < 3000; ++action) {
        switch (random() % 4) {
            case 0:
                ASSERT_EQ(history.Undo(), at > 0);
                if (at > 0) --at;
                break;
            case 1:
                ASSERT_EQ(history.Redo(), at + 1 < states.size());
                if (at + 1 < states.size()) ++at;
                break;
            default: {
                // Boxes and pixels from a small palette: repeats, runs and changes back to what
                // was there before all happen often.
                for (int part = between(1, 4); part > 0; --part) {
                    const int left = between(0, 13), top = between(0, 9);
                    const TColor c = palette[random() % 4];
                    if (random() % 2) {
                        Fill(raster, c, {left, top, between(left, 14), between(top, 10)});
                    } else {
                        raster.SetPixel(left, top, c);
                    }
                }
                const bool changed = !SamePixels(raster, states[at]);
                ASSERT_EQ(history.EndStep(), changed);
                if (changed) {
                    states.erase(states.begin() + std::ptrdiff_t(at) + 1, states.end());
                    states.push_back(raster);
                    ++at;
                }
            }
        }
        ASSERT_TRUE(SamePixels(raster, states[at])) << "after action " << action;
        ASSERT_EQ(history.UndoSteps(), at);
        ASSERT_EQ(history.RedoSteps(), states.size() - 1 - at);
    }
}

TEST(RasterHistory, StaysWithinItsBudgetByDroppingTheOldestSteps) {
    // The program's canvas covered with noise, and steps that each set 300 x 300 of its pixels
    // to other noise: no packing helps, so a step costs at least 8 bytes per pixel and, with
    // each run's 8 bytes and the packing's header words, less than 8 more per pixel and 1 KiB
    // besides.
    constexpr int Steps = 111;
    constexpr std::size_t StepPixels = 300 * 300;
    auto paint = [](TRaster& raster, int steps) {
        std::mt19937 random(99);
        Noise(raster, raster.GetClipBox(), random);
        for (int i = 0; i < steps; ++i) {
            const int left = 20 * (i % 20), top = 10 * (i % 21);
            Noise(raster, {left, top, left + 300, top + 300}, random);
        }
    };
    // The same noise as paint() makes, step by step.
    TRaster raster(FormLayout::CanvasWidth, FormLayout::CanvasHeight);
    std::mt19937 random(99);
    Noise(raster, raster.GetClipBox(), random);
    TRasterHistory history(raster);
    EXPECT_EQ(history.ByteBudget(), std::size_t{64} << 20);
    const std::size_t copy = std::size_t{FormLayout::CanvasWidth} * FormLayout::CanvasHeight * 4;
    EXPECT_GE(history.Bytes(), copy);
    const std::size_t most = (history.ByteBudget() - copy) / (8 * StepPixels);
    const std::size_t fewest = (history.ByteBudget() - copy) / (16 * StepPixels + 1024);
    ASSERT_LT(most + 10, std::size_t(Steps));

    for (int i = 0; i < Steps; ++i) {
        const int left = 20 * (i % 20), top = 10 * (i % 21);
        Noise(raster, {left, top, left + 300, top + 300}, random);
        ASSERT_TRUE(history.EndStep());
        ASSERT_LE(history.Bytes(), history.ByteBudget());
    }
    const std::size_t kept = history.UndoSteps();
    EXPECT_LE(kept, most);
    EXPECT_GE(kept, fewest);
    // The newest steps are the ones kept: undoing them all reaches the picture before them.
    while (history.Undo()) {
    }
    EXPECT_EQ(history.RedoSteps(), kept);
    TRaster expected(FormLayout::CanvasWidth, FormLayout::CanvasHeight);
    paint(expected, Steps - int(kept));
    EXPECT_TRUE(SamePixels(raster, expected));
}

TEST(RasterHistory, AStepBiggerThanTheBudgetIsNotKeptAndARasterTooBigHasNoHistory) {
    TRaster raster(8, 8);
    std::mt19937 random(3);
    {
        // Room for the 256-byte copy and a step of a pixel or so, not for one of 64 noisy
        // pixels (whose values after alone take 256 bytes).
        TRasterHistory history(raster, 256 + 256);
        raster.SetPixel(0, 0, Red);
        ASSERT_TRUE(history.EndStep());
        ASSERT_EQ(history.UndoSteps(), 1u);
        Noise(raster, raster.GetClipBox(), random);
        const TRaster noisy = raster;
        EXPECT_TRUE(history.EndStep());
        EXPECT_LE(history.Bytes(), history.ByteBudget());
        EXPECT_EQ(history.UndoSteps(), 0u);
        EXPECT_FALSE(history.Undo());
        EXPECT_TRUE(SamePixels(raster, noisy));
    }
    {
        TRasterHistory history(raster, 255);
        EXPECT_EQ(history.Bytes(), 0u);
        Noise(raster, raster.GetClipBox(), random);
        const TRaster noisy = raster;
        EXPECT_FALSE(history.EndStep());
        EXPECT_FALSE(history.Undo());
        EXPECT_TRUE(SamePixels(raster, noisy));
    }
}

TEST(RasterHistory, ABudgetHoldsExactlyWhatFitsInItAndNotAByteMore) {
    // The copy of an 8 x 8 raster takes 256 bytes: a budget of exactly that has a history (with
    // room for no step), one byte less has none.
    for (const auto& [budget, kept] :
         {std::pair{std::size_t{255}, false}, std::pair{std::size_t{256}, true},
          std::pair{std::size_t{257}, true}}) {
        TRaster raster(8, 8);
        TRasterHistory history(raster, budget);
        EXPECT_EQ(history.Bytes(), kept ? 256u : 0u) << "budget " << budget;
        raster.SetPixel(2, 3, Red);
        // The change is a step where there is a history, and is then dropped for want of room.
        EXPECT_EQ(history.EndStep(), kept) << "budget " << budget;
        EXPECT_EQ(history.UndoSteps(), 0u) << "budget " << budget;
        EXPECT_LE(history.Bytes(), budget);
    }

    // A step whose cost brings the history to exactly its budget is kept; a budget one byte
    // smaller drops it. The cost is what the step adds to a history with room to spare.
    auto change = [](TRaster& raster) { Fill(raster, Red, {1, 2, 6, 4}); };
    std::size_t withStep = 0;
    {
        TRaster raster(8, 8);
        TRasterHistory roomy(raster, 1 << 20);
        change(raster);
        ASSERT_TRUE(roomy.EndStep());
        withStep = roomy.Bytes();
        ASSERT_GT(withStep, 256u);
    }
    for (const auto& [budget, steps] :
         {std::pair{withStep - 1, 0u}, std::pair{withStep, 1u}, std::pair{withStep + 1, 1u}}) {
        TRaster raster(8, 8);
        TRasterHistory history(raster, budget);
        change(raster);
        ASSERT_TRUE(history.EndStep());
        EXPECT_EQ(history.UndoSteps(), steps) << "budget " << budget << " for " << withStep;
        EXPECT_LE(history.Bytes(), budget);
        EXPECT_EQ(history.Undo(), steps == 1u);
        EXPECT_TRUE(SamePixels(raster, TRaster(8, 8)) == (steps == 1u));
    }
}

TEST(RasterHistory, AStrokeFromCornerToCornerIsOneSmallStep) {
    TRaster raster(FormLayout::CanvasWidth, FormLayout::CanvasHeight);
    TRasterHistory history(raster);
    const std::size_t empty = history.Bytes();
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TStampMask mask(MakeRoundBrush(preview, Red, 10));
    DrawStroke(raster, mask, 0x2060C0, 3, 0, 0, FormLayout::CanvasWidth - 1,
               FormLayout::CanvasHeight - 1);
    const TRaster painted = raster;
    ASSERT_TRUE(history.EndStep());
    EXPECT_EQ(history.UndoSteps(), 1u);
    // The stroke's box is the whole canvas: its pixels before and after would take 2.8 MB.
    EXPECT_LT(history.Bytes() - empty,
              2 * FormLayout::CanvasWidth * FormLayout::CanvasHeight * 4 / 16);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(SamePixels(raster, TRaster(FormLayout::CanvasWidth, FormLayout::CanvasHeight)));
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(SamePixels(raster, painted));
}

}  // namespace
