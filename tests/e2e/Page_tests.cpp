// SPDX-License-Identifier: MIT
// What a web page meets that a desktop window does not, tried in the real browser on the real
// page: the browser's zoom changing the device pixel ratio in the middle of a session, the keys
// the browser keeps for itself, and a phone's and a tablet's screen, narrower than the window,
// painted on with a finger. The canvas on the screen is compared with what the painting core
// computes for the same input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BrowserPage.h"
#include "CanvasInput.h"
#include "RealWindowEnvironment.h"
#include "painting/FormLayout.h"

namespace {

using namespace std::chrono_literals;

class Page : public testing::Test {
protected:
    void SetUp() override { Open(1, {}); }
    void Open(int ratio, TBrowserPage::TScreen screen) {
        std::string log = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : log) {
            if (c == '/') c = '-';
        }
        page = std::make_unique<TBrowserPage>(RealWindowEnvironment::Program(), log + ".log", ratio,
                                              screen);
        // Past the start-up clear of the canvas.
        std::this_thread::sleep_for(1s);
        page->Sync();
    }
    void TearDown() override {
        page->RequestClose();
        EXPECT_EQ(page->WaitForExit(60s), 0) << "the page had errors (see the test's log)";
    }

    // Canvas pixel p on the screen at the page's ratio: the first whole device pixel in it (the
    // browser takes input at whole device pixels).
    void MoveOnto(TPoint p) {
        const TPoint origin = page->ClientOrigin();
        page->MoveToDevicePoint(origin.X + FirstDevicePixelOf(CanvasAt.X + p.X),
                                origin.Y + FirstDevicePixelOf(CanvasAt.Y + p.Y));
    }
    // A finger along the points, from the first to the last, then lifted.
    void TouchStroke(std::initializer_list<TPoint> points) {
        const TPoint origin = page->ClientOrigin();
        bool first = true;
        for (const TPoint p : points) {
            const double x = origin.X + FirstDevicePixelOf(CanvasAt.X + p.X);
            const double y = origin.Y + FirstDevicePixelOf(CanvasAt.Y + p.Y);
            if (first) {
                page->TouchStart(x, y);
                session.Press(p.X, p.Y);
            } else {
                page->TouchMove(x, y);
                session.MoveTo(p.X, p.Y);
            }
            first = false;
        }
        page->TouchEnd();
        session.Release();
    }
    double FirstDevicePixelOf(int layoutPixel) const {
        const double ratio = page->Zoomed();
        double device = std::ceil(ratio * layoutPixel - 1e-3);
        // The ratio the browser has is a float: 1.1 is 1.10000002.
        if (device / ratio < layoutPixel) device += 1;
        return device;
    }
    void PressAt(TPoint p, int button = 1) {
        MoveOnto(p);
        page->Press(button);
        session.Press(p.X, p.Y);
    }
    void DragTo(TPoint p) {
        MoveOnto(p);
        session.MoveTo(p.X, p.Y);
    }
    void Release(int button = 1) {
        page->Release(button);
        session.Release();
    }

    // The canvas pixels that differ on the screen from `expected` at the page's ratio, once the
    // screen has caught up (or 30 s have passed). At a ratio of whole device pixels each canvas
    // pixel is a block of them; at any other, a device pixel wholly within the canvas shows the
    // canvas pixel its top-left corner lies in (where a pointer there lands, as on the desktop),
    // and one across the canvas's edge is not looked at.
    long DifferingOnScreen(const TRaster& expected) {
        const double ratio = page->Zoomed();
        long differing = 0;
        first.clear();
        page->ScreenshotShowing(
            [&](const TScreenshot& shot) {
                differing = 0;
                const int width = int(std::floor(ratio * (CanvasAt.X + CanvasSize.X)));
                const int height = int(std::floor(ratio * (CanvasAt.Y + CanvasSize.Y)));
                if (shot.Width < width || shot.Height < height) {
                    differing = long{CanvasSize.X} * CanvasSize.Y;
                    first = "the screenshot does not hold the canvas";
                    return false;
                }
                for (int dy = int(std::ceil(ratio * CanvasAt.Y)); dy + 1 <= height; ++dy) {
                    for (int dx = int(std::ceil(ratio * CanvasAt.X)); dx + 1 <= width; ++dx) {
                        const int x = int(std::floor(dx / ratio)) - CanvasAt.X;
                        const int y = int(std::floor(dy / ratio)) - CanvasAt.Y;
                        if (x < 0 || y < 0 || x >= CanvasSize.X || y >= CanvasSize.Y) continue;
                        const std::uint32_t wanted =
                            expected.Bits()[y * CanvasSize.X + x] & 0xFFFFFF;
                        if (shot.At(dx, dy) == wanted) continue;
                        if (differing++ == 0) {
                            char text[96];
                            std::snprintf(text, sizeof text,
                                          "first at device %d,%d (canvas %d,%d): #%06X, not #%06X",
                                          dx, dy, x, y, unsigned(shot.At(dx, dy)),
                                          unsigned(wanted));
                            first = text;
                        }
                    }
                }
                return differing == 0;
            },
            30s);
        return differing;
    }

    // The whole window is on the screen, at the window ratio expected.
    void ExpectTheWholeWindowShown(double windowRatio) {
        EXPECT_DOUBLE_EQ(page->Zoomed(), windowRatio);
        const TPoint origin = page->ClientOrigin(), size = page->ClientSize(),
                     screen = page->ScreenSize();
        EXPECT_EQ(size.X, int(std::lround(windowRatio * FormLayout::WindowOuterWidth)));
        EXPECT_EQ(size.Y, int(std::lround(windowRatio * FormLayout::WindowOuterHeight)));
        EXPECT_TRUE(origin.X >= 0 && origin.Y >= 0 && origin.X + size.X <= screen.X &&
                    origin.Y + size.Y <= screen.Y)
            << "the window at " << origin.X << "," << origin.Y << ", " << size.X << " x " << size.Y
            << " device pixels, is not all on the screen of " << screen.X << " x " << screen.Y;
    }

    std::unique_ptr<TBrowserPage> page;
    TControlledSession session;
    std::string first;  // the first differing pixel the last comparison found, described
};

TEST_F(Page, ZoomInTheMiddleOfASessionShowsTheCanvasExactlyAtEachRatio) {
    // A stroke at each ratio, over the strokes before it, which the window repaints at the new
    // ratio; back to 1 at last. The ratio changes between strokes: the page moves the window
    // under a pointer that stays where it was, and a browser may then tell the program of a
    // move to where the pointer now is in the window, which a held button would paint to.
    struct TStep {
        double Ratio;
        TPoint From, Through, To;
    };
    const TStep steps[] = {
        {1.1, {120, 100}, {300, 180}, {40, 420}},  {1.25, {320, 200}, {520, 90}, {600, 470}},
        {1.5, {540, 110}, {660, 300}, {20, 20}},   {2, {650, 320}, {450, 470}, {680, 10}},
        {1.25, {10, 500}, {300, 250}, {688, 512}}, {1, {430, 460}, {250, 40}, {100, 480}},
    };
    PressAt({60, 60});
    DragTo({100, 90});
    DragTo({30, 200});
    Release();
    for (const TStep& step : steps) {
        SCOPED_TRACE("at a device pixel ratio of " + std::to_string(step.Ratio));
        page->Zoom(step.Ratio);
        // The page keeps the window's height in CSS pixels, in whole device pixels.
        EXPECT_EQ(page->ClientSize().Y,
                  int(std::lround(step.Ratio * FormLayout::WindowOuterHeight)));
        PressAt(step.From);
        DragTo(step.Through);
        DragTo(step.To);
        Release();
        EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0) << first;
    }
}

// Whether the page takes a key's press from the browser, with the keyboard in the window: the
// program's keys (its shortcuts, Tab, the keys that work the controls, Space), and the keys that
// scroll the page, are taken; the browser keeps every other (its find, print, address bar,
// bookmark, history, open, save, select-all and reload keys), Ctrl+C among them, since the
// browser's copy event is what carries the image to the clipboard.
TEST_F(Page, TakesTheKeysTheProgramUsesAndLeavesTheBrowserTheRest) {
    struct TKey {
        const char* Name;
        const char* Expected;
    };
    const TKey keys[] = {
        {"ctrl+f", "kept"},   {"ctrl+p", "kept"},        {"ctrl+l", "kept"},
        {"ctrl+d", "kept"},   {"ctrl+h", "kept"},        {"ctrl+o", "kept"},
        {"ctrl+s", "kept"},   {"ctrl+a", "kept"},        {"ctrl+c", "kept"},
        {"F5", "kept"},       {"Escape", "kept"},        {"ctrl+z", "taken"},
        {"ctrl+y", "taken"},  {"ctrl+shift+z", "taken"}, {"space", "taken"},
        {"Left", "taken"},    {"Right", "taken"},        {"Up", "taken"},
        {"Down", "taken"},    {"Home", "taken"},         {"End", "taken"},
        {"Page_Up", "taken"}, {"Page_Down", "taken"},
    };
    // Where the keyboard is, in turn: the opacity slider (the first control), the colour list
    // (a Tab on), the canvas (a click on it paints a stamp, which the core is told of too).
    // Space is last: it opens the colour list's list, which Escape closes.
    struct TPlace {
        const char* Name;
        std::function<void()> Enter, Leave;
    };
    const TPlace places[] = {
        {"the opacity slider", [&] { page->Focus(); }, [] {}},
        {"the colour list", [&] { page->Keys({"Tab"}); }, [&] { page->Keys({"Escape"}); }},
        {"the canvas",
         [&] {
             PressAt({300, 300}), Release();
         },
         [] {}},
    };
    // Tab and Shift+Tab go from control to control: the program's.
    page->Focus();
    EXPECT_EQ(page->KeysKept({"Tab", "shift+Tab"}), (std::vector<std::string>{"taken", "taken"}));
    for (const TPlace& place : places) {
        place.Enter();
        for (const TKey& key : keys) {
            EXPECT_EQ(page->KeysKept({key.Name}), std::vector<std::string>{key.Expected})
                << key.Name << " on " << place.Name;
        }
    }
    EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0) << first;
}

// A click on the text under the window takes the keyboard from the program; a click anywhere in
// the window gives it back: on the canvas (which takes the mouse), on a control, on the window's
// background. Ctrl+Z after each shows the keys reach the program: it undoes the last stroke.
TEST_F(Page, AClickInTheWindowGivesTheProgramTheKeysBack) {
    const TPoint backgroundNearTheSliders{60, 560};  // client pixels, clear of every control
    const TPoint clearButton{FormLayout::Button1.Left + FormLayout::Button1.Width / 2,
                             FormLayout::Button1.Top + FormLayout::Button1.Height / 2};
    struct TClick {
        const char* Name;
        std::function<void()> Click;
    };
    const TClick clicks[] = {
        {"the canvas",
         [&] {
             PressAt({650, 450}), Release();
         }},
        {"the window's background",
         [&] {
             const TPoint origin = page->ClientOrigin();
             page->Click(
                 {origin.X + backgroundNearTheSliders.X, origin.Y + backgroundNearTheSliders.Y});
         }},
    };
    for (const TClick& click : clicks) {
        PressAt({100, 100});
        DragTo({400, 200});
        Release();
        page->ClickText();
        EXPECT_EQ(page->KeysKept({"Home"}), std::vector<std::string>{"kept"})
            << "the page's text has the keyboard";
        click.Click();
        page->Keys({"ctrl+z"});
        session.Undo();
        EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0)
            << first << " after a click on " << click.Name;
    }
    // On a button: the click clears the canvas, and Ctrl+Z brings the strokes back.
    page->ClickText();
    const TPoint origin = page->ClientOrigin();
    page->Click({origin.X + clearButton.X, origin.Y + clearButton.Y});
    session.Clear();
    page->Keys({"ctrl+z"});
    session.Undo();
    EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0) << first << " after a click on a button";
}

// Phones and tablets held upright: their screens are narrower than the window. The page shows
// the whole window on them, each window pixel on a whole or a half number of device pixels, and
// a finger paints on the canvas pixels under it.
struct TSmallScreen {
    const char* Name;
    int Width, Height, Ratio;  // the screen in CSS pixels, and its device pixel ratio
    double WindowRatio;        // device pixels a window pixel takes, fitted to the screen
    double FittedScale;        // the scale the browser shows the page at then

    friend void PrintTo(const TSmallScreen& screen, std::ostream* out) { *out << screen.Name; }
};

class SmallScreen : public Page, public testing::WithParamInterface<TSmallScreen> {
protected:
    void SetUp() override { Open(GetParam().Ratio, {GetParam().Width, GetParam().Height, true}); }
};

TEST_P(SmallScreen, ShowsTheWholeWindowAndPaintsWhereTheFingerGoes) {
    ExpectTheWholeWindowShown(GetParam().WindowRatio);
    // Strokes across the canvas, to its corners, and one leaving it; a mouse's stroke too (a
    // tablet's keyboard cover, a phone on a desk's screen).
    TouchStroke({{30, 40}, {200, 60}, {420, 300}, {660, 480}});
    TouchStroke({{0, 0}, {3, 0}, {688, 512}, {688, 0}, {0, 512}});
    TouchStroke({{600, 100}, {650, 60}, {760, 40}, {500, 30}});
    PressAt({100, 400});
    DragTo({300, 470});
    DragTo({340, 200});
    Release();
    EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0) << first;
}

// A pinch enlarges the page twice; the program draws at the finer ratio, up to the screen's
// own (beyond it the browser enlarges the program's pixels), and a finger on the enlarged
// window paints under it. Pinched back, the canvas shows every stroke exactly.
TEST_P(SmallScreen, APinchEnlargesTheWindowAndAFingerStillPaintsUnderIt) {
    TouchStroke({{50, 50}, {600, 400}});
    page->Pinch(2 * GetParam().FittedScale);
    EXPECT_DOUBLE_EQ(page->Zoomed(), 2 * GetParam().WindowRatio);
    const double drawnAt = std::min(2 * GetParam().WindowRatio, double(GetParam().Ratio));
    const TPoint rendered = page->Rendered();
    EXPECT_EQ(rendered.X, int(std::lround(drawnAt * FormLayout::WindowOuterWidth)));
    EXPECT_EQ(rendered.Y, int(std::lround(drawnAt * FormLayout::WindowOuterHeight)));
    // Within the part of the canvas the enlarged page shows.
    TouchStroke({{20, 30}, {240, 100}, {120, 400}});
    page->Pinch(GetParam().FittedScale);
    ExpectTheWholeWindowShown(GetParam().WindowRatio);
    TouchStroke({{400, 20}, {640, 300}});
    EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         testing::Values(TSmallScreen{"phone", 390, 844, 3, 1, 1.0 / 3},
                                         TSmallScreen{"tablet", 768, 1024, 2, 1.5, 0.75}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A phone turned on its side: the page is fitted anew, to the screen's height now (one and a
// half device pixels a window pixel at ratio 3), and the strokes before show as they were.
class Phone : public Page {
protected:
    void SetUp() override { Open(3, {390, 844, true}); }
};

TEST_F(Phone, TurnedOnItsSideShowsTheWholeWindowAgain) {
    TouchStroke({{30, 40}, {420, 300}, {660, 480}});
    page->Turn();
    ExpectTheWholeWindowShown(1.5);
    TouchStroke({{600, 30}, {100, 500}});
    EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0) << first;
}

}  // namespace
