// SPDX-License-Identifier: MIT
// The real program in a real window on its own X server: pointer drags, clicks and keys as a
// user sends them, and the canvas on the screen compared pixel for pixel with what the
// painting core computes for the same input.

#include <gtest/gtest.h>

#include <cstdio>

#include "CanvasInput.h"
#include "FakeInput.h"
#include "RealWindowEnvironment.h"
#include "RealWindowFixture.h"
#include "canvas/SystemColors.h"
#include "painting/FormLayout.h"

namespace {

using namespace std::chrono_literals;

// Where the layout puts the controls, in client coordinates (CanvasInput.h has the canvas).
constexpr TPoint CentreOf(FormLayout::TBox box) {
    return {box.Left + box.Width / 2, box.Top + box.Height / 2};
}
constexpr TPoint ClearButton = CentreOf(FormLayout::Button1),
                 DotButton = CentreOf(FormLayout::Button2),
                 SnowstormButton = CentreOf(FormLayout::Button3);
constexpr int Left = 1, Right = 3;

// Entries of the colour list, by their place in it.
constexpr TColor clFuchsia = 0xFF00FF, clAqua = 0xFFFF00;
constexpr int AquaIndex = 14, BackgroundIndex = 23;

class RealWindow : public TRealWindowTest {
protected:
    void SetUp() override {
        TRealWindowTest::SetUp();
        if (HasFatalFailure()) return;
        window->Sync();
        ExpectCanvasShows(session.Canvas());
    }

    // A point of the layout on the screen: the first of its Ratio x Ratio device pixels.
    TPoint Screen(TPoint inClient) const {
        const TPoint origin = window->ClientOrigin();
        return {origin.X + Ratio * inClient.X, origin.Y + Ratio * inClient.Y};
    }

    // Pointer input, sent to the window and played on the core alike (CanvasInput.h).
    void PressAt(int x, int y, int button = Left) {
        PressOnCanvas(*window, session, {x, y}, button);
    }
    void DragTo(int x, int y) { MoveOnCanvas(*window, session, {x, y}); }
    void Release(int button = Left) { ReleaseOnCanvas(*window, session, button); }
    void Drag(std::initializer_list<TPoint> path, int button = Left) {
        ::Drag(*window, session, path, button);
    }

    // Waits for the screen to catch up and compares the canvas on it with `expected`.
    void ExpectCanvasShows(const TRaster& expected) {
        const TCanvasDifference difference = WaitForCanvas(*window, expected, 30s);
        if (difference.Pixels == 0) return;
        ADD_FAILURE() << difference.Pixels << " canvas pixels differ from those expected, "
                      << difference.First << ", all within x " << difference.Box.Left << ".."
                      << difference.Box.Right - 1 << ", y " << difference.Box.Top << ".."
                      << difference.Box.Bottom - 1;
    }
};

TEST_F(RealWindow, DragsWithEitherButtonPaintAlsoWhenTheyLeaveTheCanvasAndTheWindow) {
    // Left button: over the controls left of the canvas, off the window to the top left,
    // above it, back, off to the bottom right, back.
    Drag({{40, 40},
          {100, 60},
          {300, 90},
          {-150, 120},
          {-400, -200},
          {200, -240},
          {650, 480},
          {820, 700},
          {500, 300}});
    ExpectCanvasShows(session.Canvas());

    // Right button, released off the window: the stroke ends there all the same.
    Drag({{600, 100}, {560, 200}, {470, 230}, {700, -100}}, Right);
    // Moves with no button held paint nothing, nor does a press without a move.
    window->MoveTo(OnCanvas(300, 300));
    window->MoveTo(OnCanvas(200, 420));
    PressAt(250, 250);
    Release();
    ExpectCanvasShows(session.Canvas());
}

TEST_F(RealWindow, ControlsChangeBrushColourAndOpacityWithClicksAndKeys) {
    window->Focus();  // the opacity slider has the keyboard focus
    window->Keys({"Right", "Right", "End", "Page_Down"});
    session.Opacity = 8;
    Drag({{30, 30}, {200, 80}, {260, 200}});

    window->Keys({"Tab", "Down", "Down"});  // the colour list, from clBlue two entries down
    session.Choose(clAqua);
    Drag({{30, 200}, {330, 140}});

    window->Click(Screen(SnowstormButton));
    session.MakeSpray();
    Drag({{60, 300}, {400, 330}, {420, 480}});
    ExpectCanvasShows(session.Canvas());

    // The button keeps the focus; Tab goes on to the canvas, then round to the opacity slider.
    window->Keys({"Tab", "Tab", "Home"});
    session.Opacity = 0;
    Drag({{40, 320}, {400, 300}});  // opacity 0 changes nothing
    window->Keys({"Right", "Right", "Right", "Right"});
    session.Opacity = 4;

    // A system colour paints as the desktop shows it.
    window->Keys({"Tab"});
    for (int i = AquaIndex; i < BackgroundIndex; ++i) window->Keys({"Down"});
    session.Choose(SystemColor(1));                           // clBackground
    window->Keys({"Tab", "Tab", "Tab", "Right", "Page_Up"});  // the size slider: 5, 6, 8
    session.Size = 8;
    session.MakeRound();
    Drag({{450, 40}, {640, 90}, {600, 250}});
    ExpectCanvasShows(session.Canvas());

    window->Click(Screen(ClearButton));
    session.Clear();
    window->Click(Screen(DotButton));
    session.MakeRound();
    Drag({{100, 100}, {250, 400}});
    ExpectCanvasShows(session.Canvas());
}

TEST_F(RealWindow, ResizesKeysAndClicksDuringADragChangeTheCanvasOnlyByStampsAndClears) {
    window->Focus();
    PressAt(100, 100);
    DragTo(300, 200);
    // Shrunk, the window hides most of the canvas; the stroke goes on painting it there.
    window->Resize(Ratio * 500, Ratio * 400);
    DragTo(600, 450);
    window->Resize(Ratio * TVirtualDisplay::Width, Ratio * TVirtualDisplay::Height);
    DragTo(650, 100);
    window->Resize(Ratio * 972, Ratio * 640);
    // The keyboard works the controls with the button still held: the next colour, then
    // "clear" from the keyboard.
    window->Keys({"Tab", "Down"});
    session.Choose(clFuchsia);
    DragTo(50, 480);
    window->Keys({"Tab", "space"});
    session.Clear();
    DragTo(300, 60);
    // A second button pressed on the canvas starts the stroke afresh there; releasing it ends
    // the stroke, so the left button, still held, paints no more.
    DragTo(400, 300);
    window->Press(Right);
    session.Press(400, 300);
    DragTo(500, 250);
    Release(Right);
    DragTo(100, 400);
    Release();
    EXPECT_EQ(window->ClientSize().X, Ratio * 972);
    ExpectCanvasShows(session.Canvas());

    // Hundreds of size changes as fast as keys go, then a drag with the last size.
    window->Keys({"Tab", "Tab"});  // from the clear button to the size slider
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.insert(keys.end(), {"Right", "Right", "Left", "Page_Down", "End"});
    window->Keys(keys);
    session.Size = 10;
    session.MakeRound();
    Drag({{200, 200}, {420, 260}});
    ExpectCanvasShows(session.Canvas());
}

// Stamps and mixes worked out by hand, on the screen as literal pixels. The smallest round brush
// is a 3 x 3 square at offsets 2..4, so each stamp shows as its own square.
TEST_F(RealWindow, StampsLandAndMixAsWorkedOutByHand) {
    window->Focus();  // the opacity slider has the keyboard focus
    window->Keys({"Tab", "Tab", "Tab", "Tab", "Home", "Right"});  // the size slider: 0, then 1

    // Blue at the start-up opacity 3 over white: red and green 255 * 0.7 = 178.5 and a little
    // more, as the weight is the double just below 0.3.
    constexpr TColor tint = 0xFFB3B3;  // blue 255, green and red 179
    // From (638, 327) to (698, 296) the line falls 31 pixels in 60: stamps at x = 641, 644,
    // ... 698, each on the line's value rounded. At x = 668 that value is the tie 311.5 exactly,
    // but in extended precision just below it: 311. The stamps from x = 689 on lie off the
    // canvas (its last column is 688); the one at x = 686 shows one column. Then a move to the
    // left, from (297, 23) to (267, 10): walked from its new end, x = 270 ... 297, and at x = 282
    // the tie 16.5 lies just above, in extended precision: 17.
    const std::pair<int, int> stamps[] = {
        {641, 325}, {644, 324}, {647, 322}, {650, 321}, {653, 319}, {656, 318},
        {659, 316}, {662, 315}, {665, 313}, {668, 311}, {671, 310}, {674, 308},
        {677, 307}, {680, 305}, {683, 304}, {686, 302},  //
        {270, 11},  {273, 13},  {276, 14},  {279, 15},  {282, 17},  {285, 18},
        {288, 19},  {291, 20},  {294, 22},  {297, 23},
    };
    Drag({{638, 327}, {698, 296}});
    Drag({{297, 23}, {267, 10}});

    // A black band at opacity 10: stamps at x = 103, 106, ... 160 on y = 100 cover columns
    // 105..164 of rows 102..104. Then blue at opacity 5 over its left half, and once more over
    // the left quarter: blue 255 / 2 = 127.5 goes to the even 128, then (255 + 128) / 2 = 191.5
    // to the even 192; red and green stay 0.
    window->Keys({"Tab", "Tab", "Tab", "End", "Tab", "Home"});  // opacity 10, then clBlack
    Drag({{100, 100}, {160, 100}});
    window->Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                  "Down", "Down"});  // clBlue
    window->Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Home", "Right", "Right", "Right",
                  "Right", "Right"});  // opacity 5, by way of the canvas
    Drag({{100, 100}, {130, 100}});
    Drag({{100, 100}, {115, 100}});

    TRaster expected(CanvasSize.X, CanvasSize.Y);
    auto fill = [&](int left, int top, int right, int bottom, TColor color) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) expected.SetPixel(x, y, color);
        }
    };
    for (const auto& [x, y] : stamps) {
        fill(x + 2, y + 2, std::min(x + 5, CanvasSize.X), y + 5, tint);
    }
    fill(105, 102, 120, 105, 0xC00000);
    fill(120, 102, 135, 105, 0x800000);
    fill(135, 102, 165, 105, clBlack);
    ExpectCanvasShows(expected);
}

// Enter and the keypad's Enter, pressed as a keyboard presses them, work the focused button:
// the spray and round brush buttons remake the preview, the clear button clears the canvas.
TEST_F(RealWindow, EnterAndKeypadEnterPressTheFocusedButton) {
    const auto preview = [&](const TScreenshot& shot) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Ratio * FormLayout::Image2.Height; ++y)
            for (int x = 0; x < Ratio * FormLayout::Image2.Width; ++x)
                pixels.push_back(shot.At(Ratio * FormLayout::Image2.Left + x,
                                         Ratio * FormLayout::Image2.Top + y));
        return pixels;
    };
    // The key on the focused button, once the preview shows another picture than before it.
    const auto remakes = [&](const char* key) {
        window->Sync();
        const std::vector<std::uint32_t> before = preview(window->Screenshot());
        window->Keys({key});
        window->Sync();
        return preview(window->ScreenshotShowing(
                   [&](const TScreenshot& shot) { return preview(shot) != before; }, 10s)) !=
               before;
    };
    window->Keys({"Tab", "Tab", "Tab", "Tab", "Tab"});  // from the opacity slider to the spray
    for (const char* enter : {"Return", "KP_Enter"}) {
        EXPECT_TRUE(remakes(enter)) << enter << " on the spray button made no spray";
        window->Keys({"shift+Tab", "shift+Tab"});  // the round brush button
        EXPECT_TRUE(remakes(enter)) << enter << " on the round brush button made no round brush";
        window->Keys({"Tab", "Tab"});
    }
    window->Keys({"shift+Tab", "shift+Tab", "shift+Tab"});  // the clear button
    for (const char* enter : {"Return", "KP_Enter"}) {
        Drag({{40, 40}, {300, 200}});
        ExpectCanvasShows(session.Canvas());
        window->Keys({enter});
        session.Clear();
        ExpectCanvasShows(session.Canvas());
    }
}

// Tab onto the canvas frames it, two pixels of black one pixel away from it on the window's
// background, and leaves every pixel of the canvas as it was; Tab away takes the frame off.
TEST_F(RealWindow, TabOntoTheCanvasFramesItWithoutTouchingItsPixels) {
    Drag({{0, 0}, {CanvasSize.X - 1, CanvasSize.Y - 1}});  // paint reaching the canvas's corners
    Drag({{CanvasSize.X - 1, 0}, {0, CanvasSize.Y - 1}});
    ExpectCanvasShows(session.Canvas());
    const TScreenshot before = window->Screenshot();
    // The frame's line, all round, as device pixels of the screenshot.
    std::vector<std::pair<int, int>> line;
    const int left = Ratio * (CanvasAt.X - 3), top = Ratio * (CanvasAt.Y - 3),
              right = Ratio * (CanvasAt.X + CanvasSize.X + 3) - 1,
              bottom = Ratio * (CanvasAt.Y + CanvasSize.Y + 3) - 1;
    for (int x = left; x <= right; x += 7) line.insert(line.end(), {{x, top}, {x, bottom}});
    for (int y = top; y <= bottom; y += 7) line.insert(line.end(), {{left, y}, {right, y}});
    const auto framed = [&](const TScreenshot& shot, std::uint32_t colour) {
        for (const auto& [x, y] : line)
            if (shot.At(x, y) != colour) return false;
        return true;
    };
    const auto canvasAsBefore = [&](const TScreenshot& shot) {
        long differing = 0;
        for (int y = Ratio * CanvasAt.Y; y < Ratio * (CanvasAt.Y + CanvasSize.Y); ++y)
            for (int x = Ratio * CanvasAt.X; x < Ratio * (CanvasAt.X + CanvasSize.X); ++x)
                differing += shot.At(x, y) != before.At(x, y);
        return differing;
    };
    EXPECT_TRUE(framed(before, 0xEAEAEA)) << "the window's background does not stand round it";

    window->Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});  // through the controls to it
    window->Sync();
    const TScreenshot focused =
        window->ScreenshotShowing([&](const TScreenshot& shot) { return framed(shot, 0); }, 10s);
    EXPECT_TRUE(framed(focused, 0)) << "no frame round the focused canvas";
    EXPECT_EQ(canvasAsBefore(focused), 0) << "the frame changed canvas pixels";
    // The gap between frame and canvas stays the background.
    EXPECT_EQ(focused.At(Ratio * CanvasAt.X - 1, Ratio * (CanvasAt.Y + 100)), 0xEAEAEAu);

    window->Keys({"Tab"});  // round to the opacity slider
    window->Sync();
    const TScreenshot away = window->ScreenshotShowing(
        [&](const TScreenshot& shot) { return framed(shot, 0xEAEAEA); }, 10s);
    EXPECT_TRUE(framed(away, 0xEAEAEA)) << "the frame stayed after the focus left";
    EXPECT_EQ(canvasAsBefore(away), 0);
}

TEST_F(RealWindow, ClosingTheWindowDuringADragEndsTheProgramCleanly) {
    PressAt(100, 100);
    DragTo(300, 200);
    window->RequestClose();
    ExpectCleanExit();
    // The X server still holds the button down for the pointer.
    ReleaseButton(TXConnection(RealWindowEnvironment::Display()), 1);
    window.reset();
}

}  // namespace
