// SPDX-License-Identifier: MIT
// Undo, redo and copy with real keys in the real program on its own X server: the canvas on
// the screen against copies of what the painting core computed on the way, and the clipboard
// read back by another X client.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "CanvasInput.h"
#include "Process.h"
#include "RealWindowEnvironment.h"
#include "RealWindowFixture.h"
#include "painting/FormLayout.h"

namespace {

using namespace std::chrono_literals;

class RealWindowHistory : public TRealWindowTest {
protected:
    void SetUp() override {
        TRealWindowTest::SetUp();
        if (HasFatalFailure()) return;
        window->Focus();  // the keyboard focus in the window
    }

    // A drag with the left button, sent to the window and played on the core alike; `release`
    // false leaves the button down at the last point.
    void Drag(std::initializer_list<TPoint> path, bool release = true) {
        ::Drag(*window, session, path, 1, release);
    }

    // The number of canvas pixels on the screen that differ from `expected`, once the screen has
    // caught up (or 30 s have passed).
    long DifferingOnScreen(const TRaster& expected) {
        return WaitForCanvas(*window, expected, 30s).Pixels;
    }

    // The image/png form of the clipboard, decoded.
    QImage ClipboardImage() {
        const std::string png = window->Clipboard("image/png");
        QImage image;
        EXPECT_TRUE(
            image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(RealWindowHistory, UndoAndRedoKeysWalkThroughStrokesAndClears) {
    std::vector<TRaster> states = {session.Canvas()};
    Drag({{40, 40}, {300, 90}, {200, 400}});
    states.push_back(session.Canvas());
    Drag({{600, 30}, {100, 480}});
    states.push_back(session.Canvas());
    window->Keys({"Tab", "Tab", "space"});  // "Очистить", from the opacity slider
    session.Clear();
    states.push_back(session.Canvas());
    window->Keys({"Tab", "Tab", "Tab", "Tab", "Tab"});  // by the canvas round to the opacity slider
    Drag({{50, 250}, {650, 260}});
    states.push_back(session.Canvas());
    ASSERT_EQ(DifferingOnScreen(states.back()), 0);

    for (int at = 3; at >= 0; --at) {
        window->Keys({"ctrl+z"});
        EXPECT_EQ(DifferingOnScreen(states[at]), 0) << "undone to " << at;
    }
    const char* redo[] = {"ctrl+shift+z", "ctrl+y", "ctrl+shift+z", "ctrl+y"};
    for (int at = 1; at <= 4; ++at) {
        window->Keys({redo[at - 1]});
        EXPECT_EQ(DifferingOnScreen(states[at]), 0) << "redone to " << at;
    }
    // The keys took nothing from the opacity slider, which had the focus throughout.
    window->Keys({"End"});
    session.Opacity = 10;
    Drag({{100, 100}, {400, 120}});
    EXPECT_EQ(DifferingOnScreen(session.Canvas()), 0);
}

TEST_F(RealWindowHistory, UndoInTheMiddleOfADragEndsTheStrokeThenTakesItBack) {
    Drag({{40, 40}, {300, 90}});
    const TRaster first = session.Canvas();
    Drag({{400, 100}, {500, 300}, {200, 350}}, false);
    const TRaster halfway = session.Canvas();
    window->Keys({"ctrl+z"});
    EXPECT_EQ(DifferingOnScreen(first), 0);
    // The button is still down, but the stroke has ended.
    window->MoveTo(OnCanvas({600, 450}));
    window->Release(1);
    EXPECT_EQ(DifferingOnScreen(first), 0);
    window->Keys({"ctrl+y"});
    EXPECT_EQ(DifferingOnScreen(halfway), 0);
}

TEST_F(RealWindowHistory, CopyPutsTheCanvasOnTheClipboardAsPng) {
    Drag({{0, 0}, {CanvasSize.X - 1, CanvasSize.Y - 1}});
    window->Keys({"Tab", "Down", "Down"});  // the colour list: two entries on from clBlue
    session.Choose(0xFFFF00);               // clAqua
    Drag({{600, 20}, {20, 480}, {300, 10}});
    window->Keys({"ctrl+c"});
    ASSERT_EQ(DifferingOnScreen(session.Canvas()), 0);

    // The forms on offer, as soon as the clipboard has an owner again: at once for a program of
    // the X server's own, while under Wine the ping that Sync waits for is answered when Wine
    // reads the key's X events, before the program has handled the key, and Wine's clipboard
    // manager takes the X selection only then. Every form must be there the first time.
    std::string forms;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;;) {
        try {
            forms = window->Clipboard("TARGETS");
            break;
        } catch (const std::runtime_error&) {
            if (std::chrono::steady_clock::now() > deadline) throw;
            std::this_thread::sleep_for(20ms);
        }
    }
    for (const std::string& form : RealWindowEnvironment::ImageForms())
        EXPECT_NE(forms.find(form), std::string::npos) << forms;
    // The canvas pixel for pixel.
    const QImage copied = ClipboardImage();
    ASSERT_EQ(copied.width(), CanvasSize.X);
    ASSERT_EQ(copied.height(), CanvasSize.Y);
    long differing = 0;
    for (int y = 0; y < CanvasSize.Y; ++y) {
        for (int x = 0; x < CanvasSize.X; ++x)
            differing += copied.pixel(x, y) != session.Canvas().Bits()[y * CanvasSize.X + x];
    }
    EXPECT_EQ(differing, 0);

    // Under Wine, the same canvas in the forms Windows programs paste, read as they read them.
    if (const char* reader = std::getenv("KRASKA_E2E_WINDOWS_CLIPBOARD")) {
        for (const char* form : {"PNG", "DIB"}) {
            const std::string file = std::string("clipboard-") + form;
            ASSERT_EQ(RunCommand({reader, form, file}), 0) << "no " << form << " on the clipboard";
            const QImage pasted(QString::fromStdString(file));
            ASSERT_EQ(pasted.size(), copied.size()) << form;
            long pastedDiffering = 0;
            for (int y = 0; y < CanvasSize.Y; ++y) {
                for (int x = 0; x < CanvasSize.X; ++x) {
                    pastedDiffering += (pasted.pixel(x, y) & 0xFFFFFF) !=
                                       (session.Canvas().Bits()[y * CanvasSize.X + x] & 0xFFFFFF);
                }
            }
            EXPECT_EQ(pastedDiffering, 0) << form;
        }
    }

    // The copy stays as it was when the canvas changes afterwards.
    Drag({{100, 300}, {500, 320}});
    ASSERT_EQ(DifferingOnScreen(session.Canvas()), 0);
    EXPECT_EQ(ClipboardImage(), copied);
}

// Under Wine: another program holding the clipboard a moment delays the copy, which then comes
// whole; one holding it longer than the program waits leaves the clipboard as it was.
TEST_F(RealWindowHistory, CopyWaitsAMomentForAnotherProgramHoldingTheClipboard) {
    const char* reader = std::getenv("KRASKA_E2E_WINDOWS_CLIPBOARD");
    if (!reader) GTEST_SKIP() << "Windows' clipboard only (scripts/test-windows)";
    auto copyWhileHeld = [&](int milliseconds) {
        const std::string held = "clipboard-held";
        std::filesystem::remove(held);
        TProcess holder({reader, "HOLD", std::to_string(milliseconds), held});
        for (const auto deadline = std::chrono::steady_clock::now() + 30s;
             !std::filesystem::exists(held);) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the clipboard was not held";
            std::this_thread::sleep_for(10ms);
        }
        window->Keys({"ctrl+c"});
        EXPECT_EQ(holder.WaitForExit(30s), 0);
        window->Sync();
    };
    auto pasted = [&](const char* form) {
        const std::string file = std::string("clipboard-") + form;
        std::filesystem::remove(file);
        EXPECT_EQ(RunCommand({reader, form, file}), 0) << "no " << form << " on the clipboard";
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    };
    auto canvas = [&] {
        QImage image(CanvasSize.X, CanvasSize.Y, QImage::Format_RGB32);
        for (int y = 0; y < CanvasSize.Y; ++y)
            for (int x = 0; x < CanvasSize.X; ++x)
                image.setPixel(x, y, session.Canvas().Bits()[y * CanvasSize.X + x] | 0xFF000000);
        return image;
    };

    Drag({{40, 40}, {300, 90}});
    ASSERT_EQ(DifferingOnScreen(session.Canvas()), 0);
    copyWhileHeld(300);  // less than the program waits
    const QImage first = canvas();
    EXPECT_EQ(pasted("PNG"), first);
    EXPECT_EQ(pasted("DIB"), first);

    Drag({{100, 300}, {500, 320}});
    ASSERT_EQ(DifferingOnScreen(session.Canvas()), 0);
    copyWhileHeld(3000);  // far longer
    EXPECT_EQ(pasted("PNG"), first) << "the copy replaced the clipboard after all";
    EXPECT_EQ(pasted("DIB"), first);
}

}  // namespace
