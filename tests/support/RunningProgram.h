// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XConnection.h"
#include "Xwd.h"

// The program under test, started one way or another, and its window driven as a user drives
// it: real pointer and key events, screenshots and the clipboard read back from outside. A
// program for X11 (the Linux program, or kraska.exe under Wine) has a window on an X server of
// the test's own (ProgramWindow.h); the web page runs in a headless browser (BrowserPage.h).
//
// Every input call returns only once the program has handled what it sent, so that the toolkit
// never merges two pointer moves into one and the program sees exactly the positions sent.
// Points are device pixels on the screen: a browser's screen is its page's viewport.
class TRunningProgram {
public:
    virtual ~TRunningProgram() = default;

    // Where the window's client area is on the screen, and its size.
    virtual TPoint ClientOrigin() const = 0;
    virtual TPoint ClientSize() const = 0;
    // The size of the screen the window is on.
    virtual TPoint ScreenSize() const = 0;
    // The device pixels per layout pixel the program is expected to run at (1 unless told);
    // the canvas's pixels are found on the screen by it.
    int PixelRatio() const { return pixelRatio_; }
    void ExpectPixelRatio(int ratio) { pixelRatio_ = ratio; }

    virtual void MoveTo(TPoint p) = 0;
    virtual void Press(int button) = 0;  // 1 left, 2 middle, 3 right
    virtual void Release(int button) = 0;
    void Click(TPoint p, int button = 1);
    // Presses and releases each key in turn, as fast as keys repeat; names as X spells them:
    // "Right", "Tab", "Page_Up", "space", "ctrl+shift+z".
    virtual void Keys(const std::vector<std::string>& keys) = 0;
    // Gives the window the keyboard focus, as clicking its title would.
    virtual void Focus() = 0;
    // Resizes the client area, as dragging the window's border would. A page's window keeps
    // the size the page gives it.
    virtual void Resize(int width, int height) = 0;
    // Waits until the program has handled every event sent to it so far.
    virtual void Sync() = 0;

    // The window's client area as the screen shows it.
    virtual TScreenshot Screenshot() = 0;
    // The screen catches up with the program on its own time: screenshots taken 50 ms apart
    // until one `shows` what is wanted or `patience` has passed; the last one taken.
    TScreenshot ScreenshotShowing(const std::function<bool(const TScreenshot&)>& shows,
                                  std::chrono::milliseconds patience);
    // What another program reads from the clipboard in the given form ("image/png", or
    // "TARGETS" for the list of forms offered).
    virtual std::string Clipboard(const std::string& form) = 0;

    // Asks the window to close, as the close button on its title does; a page is closed.
    virtual void RequestClose() = 0;
    // The exit status; for a page, 0 when it closed without an error in its life.
    virtual std::optional<int> WaitForExit(std::chrono::milliseconds timeout) = 0;

private:
    int pixelRatio_ = 1;
};

// Starts the program for the tests: a page (a file ending in .html) in a headless browser at
// the given device pixel ratio, anything else as a program on the X display. Its output, and the
// browser's, goes to logFile.
std::unique_ptr<TRunningProgram> StartProgram(const std::string& program,
                                              const std::string& display,
                                              const std::string& logFile, int pixelRatio);
