// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Files.h"
#include "Process.h"
#include "RunningProgram.h"

// The program's web page in a headless Chromium of its own (an empty profile, the page's folder
// served on a loopback port), driven through the DevTools protocol by browser_page.py, or with
// KRASKA_E2E_BROWSER=firefox in a headless Firefox (with KRASKA_FIREFOX_HEADLESS=off, one on
// the X server of DISPLAY), driven through WebDriver BiDi by firefox_page.py, which answers the
// same commands: pointer and key events as the browser makes them of a real mouse and keyboard,
// screenshots of the page, and the browser's clipboard, which the page may read and write. Its
// screen is the page's viewport, at the device pixel ratio given.
//
// Each input call returns once the browser has handed the event to the page and the page has
// handled it (the page has one thread); Sync waits for a frame drawn after everything sent.
class TBrowserPage : public TRunningProgram {
public:
    // The viewport's size, in CSS pixels: room around the window for strokes leaving it.
    static constexpr int ViewportWidth = 1400, ViewportHeight = 1300;

    // The screen the page is shown on: a desktop's window, or with Touch a phone's or a
    // tablet's screen (Chromium only), which lays the page out as its viewport meta asks, shows
    // it scaled and takes fingers.
    struct TScreen {
        int Width = ViewportWidth, Height = ViewportHeight;
        bool Touch = false;
    };

    TBrowserPage(const std::string& page, const std::string& logFile, int pixelRatio,
                 TScreen screen);
    TBrowserPage(const std::string& page, const std::string& logFile, int pixelRatio)
        : TBrowserPage(page, logFile, pixelRatio, TScreen()) {}
    ~TBrowserPage() override;

    TPoint ClientOrigin() const override { return origin_; }
    TPoint ClientSize() const override { return size_; }
    TPoint ScreenSize() const override;

    void MoveTo(TPoint p) override;
    void Press(int button) override;
    void Release(int button) override;
    void Keys(const std::vector<std::string>& keys) override;
    void Focus() override;
    // The page gives the window its size: nothing changes.
    void Resize(int width, int height) override;
    void Sync() override;

    TScreenshot Screenshot() override;
    // Through the page's own clipboard interface (navigator.clipboard), as another page reads
    // it; the browser grants the page reading and writing it.
    std::string Clipboard(const std::string& form) override;

    void RequestClose() override;
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout) override;

    // What a page has beyond a window. The device pixel ratio changes while the page runs, as
    // the browser's zoom changes it (to a decimal ratio: 1.25 at 125 %); the client area is
    // then where the page has put it anew, in device pixels at the new ratio. Zoomed gives the
    // device pixels a window pixel takes: the ratio as the page has it (the browser's float:
    // 1.1 is 1.10000002), times the scale a phone shows the page at.
    void Zoom(double ratio);
    double Zoomed() const { return zoom_; }
    // On a touch screen: one finger down, moved and lifted, at points of the viewport in device
    // pixels; the browser showing the page at a scale, as a pinch leaves it; the screen turned,
    // the viewport's width and height swapped.
    void TouchStart(double x, double y);
    void TouchMove(double x, double y);
    void TouchEnd();
    void Pinch(double scale);
    void Turn();
    // The program's canvas in its own pixels: the window at the ratio the program draws at,
    // which on a page pinched in past the device pixel ratio the browser enlarges.
    TPoint Rendered();
    // The pointer to a point of the viewport in device pixels, between whole ones if need be.
    void MoveToDevicePoint(double x, double y);
    // Presses each key in turn, as Keys does, and gives for each whether the page left its
    // press to the browser's own handling ("kept") or took it ("taken").
    std::vector<std::string> KeysKept(const std::vector<std::string>& keys);
    // A click on the text under the window, which takes the keyboard from the window.
    void ClickText();

private:
    // Sends a command line to the driver and gives what its answer says after "ok"; throws with
    // the driver's reason otherwise.
    std::string Ask(const std::string& command);

    // Reads where the page has put the window's client area now.
    void ReadClient();

    int ratio_;
    TScreen screen_;
    double zoom_;
    int channel_ = -1;
    std::unique_ptr<TProcess> driver_;
    TTemporaryFolder temp_{"kraska-page"};
    std::string pending_;  // what the driver sent past the last answer's end
    TPoint origin_, size_;
    std::optional<int> errors_;
};
