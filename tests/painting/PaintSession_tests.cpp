// SPDX-License-Identifier: MIT
#include "painting/PaintSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas/Color.h"
#include "painting/BrushKinds.h"
#include "painting/FormLayout.h"

namespace {

constexpr std::uint32_t WhiteWord = 0xFFFFFFFFu;
// Colours as the colour list's values are: 0x00BBGGRR.
constexpr TColor Red = 0x0000FF, Green = 0x008000, Navy = 0x800000, Maroon = 0x000080;

// The whole word is compared, top byte included. An empty range passes all_of, so a canvas 0 wide
// counts as white.
bool AllWhite(const TRaster& raster) {
    const std::uint32_t* bits = raster.Bits();
    return std::all_of(bits, bits + std::size_t(raster.Width()) * std::size_t(raster.Height()),
                       [](std::uint32_t word) { return word == WhiteWord; });
}

// Leaves the session with strokes, a clear, a spray, steps to redo and a drag under way.
void Scribble(TPaintSession& session) {
    session.MakeBrush(TBrushKind::Round, Red, 4);
    session.Press(2, 3);
    session.Move(40, 30, true, 7);
    session.Release();
    // A spray draws on the session's random source, so by the time of a reset the source has moved
    // on from its start.
    session.MakeBrush(TBrushKind::Spray, Green, FormLayout::StartSize);
    session.Press(10, 1);
    session.Move(1, 50, true, 10);
    session.Release();
    session.Clear();
    session.ChooseColor(clBlue);
    session.Press(0, 0);
    session.Move(60, 60, true, 5);
    session.Release();
    session.Undo();
    // This press has no release after it, so the caller gets the session in the middle of a
    // stroke.
    session.Press(5, 5);
    session.Move(9, 20, true, 3);
}

// The same input for both sessions, each action followed by the same checks; the two sprays
// show whether the random source started again.
void PlayAlike(TPaintSession& reset, TPaintSession& fresh) {
    const std::vector<std::function<void(TPaintSession&)>> actions = {
        [](TPaintSession& s) { s.MakeBrush(TBrushKind::Spray, Navy, FormLayout::StartSize); },
        [](TPaintSession& s) { s.Press(3, 4); },
        [](TPaintSession& s) { s.Move(70, 20, true, 6); },
        [](TPaintSession& s) { s.Release(); },
        [](TPaintSession& s) { s.MakeBrush(TBrushKind::Spray, Maroon, FormLayout::StartSize); },
        [](TPaintSession& s) { s.Press(30, 2); },
        [](TPaintSession& s) { s.Move(2, 60, true, 10); },
        [](TPaintSession& s) { s.Undo(); },
        [](TPaintSession& s) { s.Redo(); },
        [](TPaintSession& s) { s.Clear(); },
        [](TPaintSession& s) { s.Undo(); },
    };
    // The two sessions go forward one action at a time, so the first mismatch names the action
    // that caused it. The second spray is never released: the Undo at index 7 comes with no
    // Release before it, and both sessions must treat that alike.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE("action " + std::to_string(i));
        actions[i](reset);
        actions[i](fresh);
        EXPECT_TRUE(SamePixels(reset.Canvas(), fresh.Canvas()));
        EXPECT_TRUE(SamePixels(reset.Preview(), fresh.Preview()));
        EXPECT_EQ(reset.Brush(), fresh.Brush());
        // Both are asked equally often, after each action, so the two stay in step even if the
        // call changes what the next one returns.
        EXPECT_EQ(reset.Canvas().TakeDirty(), fresh.Canvas().TakeDirty());
        EXPECT_EQ(reset.History().UndoSteps(), fresh.History().UndoSteps());
        EXPECT_EQ(reset.History().RedoSteps(), fresh.History().RedoSteps());
        EXPECT_EQ(reset.History().Bytes(), fresh.History().Bytes());
    }
}

TEST(PaintSession, AResetSessionIsANewSessionOfItsSizesAndBudget) {
    const std::size_t window = TRasterHistory::DefaultByteBudget;
    // The from values build the session that Scribble uses; the others go to Reset and to the
    // fresh session it is compared with.
    const struct {
        const char* name;
        int fromWidth, fromHeight;
        std::size_t fromBudget;
        int width, height;
        std::size_t budget;
    } cases[] = {
        {"the same size", 90, 70, window, 90, 70, window},
        {"smaller", 120, 110, window, 33, 71, window},
        {"larger", 20, 9, window, 100, 80, window},
        {"as many pixels, another shape", 80, 60, window, 60, 80, window},
        {"the window's canvas", 50, 50, window, FormLayout::CanvasWidth, FormLayout::CanvasHeight,
         window},
        // The budget holds the canvas's copy and little more, so old steps are dropped.
        {"a tight budget", 90, 70, window, 90, 70, 90 * 70 * 4 + 3000},
        {"no room for the copy: no history", 90, 70, window, 90, 70, 90 * 70 * 4 - 1},
        {"a history again", 90, 70, 0, 90, 70, window},
        {"an empty canvas", 40, 40, window, 0, 7, window},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPaintSession reset(c.fromWidth, c.fromHeight, c.fromBudget);
        int endedSteps = 0;
        // Set before Reset and not again, so the count taken later shows whether the handler
        // outlived the reset.
        reset.StepEnded = [&](bool) { ++endedSteps; };
        Scribble(reset);
        reset.Reset(c.width, c.height, c.budget);

        EXPECT_EQ(reset.Canvas().Width(), c.width);
        EXPECT_EQ(reset.Canvas().Height(), c.height);
        EXPECT_TRUE(AllWhite(reset.Canvas()));
        EXPECT_TRUE(AllWhite(reset.Preview()));
        EXPECT_EQ(reset.Canvas().OutlineColor(), clBlack);
        EXPECT_EQ(reset.Canvas().FillColor(), clWhite);
        EXPECT_TRUE(reset.Canvas().TakeDirty().IsEmpty());
        EXPECT_TRUE(reset.Canvas().TakeUnrecorded().IsEmpty());
        EXPECT_TRUE(reset.Brush().empty());
        EXPECT_EQ(reset.PaintColor(), TColor{0});
        EXPECT_FALSE(reset.Stroke().Drawing);
        EXPECT_EQ(reset.History().UndoSteps(), 0u);
        EXPECT_EQ(reset.History().RedoSteps(), 0u);
        EXPECT_EQ(reset.History().ByteBudget(), c.budget);
        // The history holds the canvas's copy and nothing else, or nothing at all.
        const std::size_t copyBytes = std::size_t(c.width) * std::size_t(c.height) * 4;
        // At 90 by 70 the copy takes 90 * 70 * 4 = 25,200 bytes. A budget of 28,200 holds it, one
        // of 25,199 does not, and then the history must hold 0 bytes.
        EXPECT_EQ(reset.History().Bytes(), copyBytes <= c.budget ? copyBytes : 0);

        // A move with no stroke under way paints nothing, as in a new session.
        reset.MakeBrush(TBrushKind::Round, Red, 5);
        // The reset left no brush, so one is made first; otherwise a blank canvas would not show
        // that the missing stroke is the reason.
        reset.Move(10, 10, true, 10);
        EXPECT_TRUE(AllWhite(reset.Canvas()));

        // Who listens to the steps still hears of them.
        const int endedBefore = endedSteps;
        // Scribble may already have raised the count, so the press is measured against its value
        // just before.
        reset.Press(1, 1);
        EXPECT_EQ(endedSteps, endedBefore + 1);

        // The checks above made a brush and left a press open, so the session is reset again
        // before it plays against a fresh one. This also tries a reset to the size it already has.
        reset.Reset(c.width, c.height, c.budget);
        TPaintSession fresh(c.width, c.height, c.budget);
        PlayAlike(reset, fresh);
    }
}

}  // namespace
