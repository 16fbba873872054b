// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "Files.h"
#include "Process.h"
#include "RunningProgram.h"
#include "XConnection.h"

// The program as a client of a Wayland compositor, Debian's Weston, that runs as a window on an
// X server of the test's own (Weston's X11 backend, drawing with pixman). Weston takes its
// keyboard map from that server's layout as it starts and follows its group, so keys and the
// pointer sent through XTEST reach Weston as a keyboard's and a mouse's do, and Weston hands
// them to the program by the Wayland protocol, with its own keyboard map. The program has no
// X display to fall back on (DISPLAY unset, QT_QPA_PLATFORM=wayland). Weston's kiosk shell puts
// its window at the output's top left corner, and the output is at the X screen's.
class TWestonSession : public TRunningProgram {
public:
    // Starts Weston on the X display, then the program with its output going to logFile, and
    // waits until its window shows.
    TWestonSession(const std::string& program, const std::string& display,
                   const std::string& logFile);
    ~TWestonSession() override;

    TPoint ClientOrigin() const override { return {0, 0}; }
    TPoint ClientSize() const override { return OutputSize; }
    TPoint ScreenSize() const override { return OutputSize; }

    void MoveTo(TPoint p) override;
    void Press(int button) override;
    void Release(int button) override;
    void Keys(const std::vector<std::string>& keys) override;
    void Focus() override {}  // the kiosk shell gives the only window the keyboard
    void Resize(int, int) override {}
    // The X server has handled the events and a moment has passed for Weston and the program:
    // the Wayland protocol gives a test no way to learn that the program has handled them, so
    // every check of the screen waits for what it expects (ScreenshotShowing).
    void Sync() override;

    // The output's top left corner, as the X screen shows Weston's window.
    TScreenshot Screenshot() override;
    // Through wl-paste, a client of Weston's of its own: it takes the keyboard focus for a
    // moment, which the kiosk shell then gives back to the program.
    std::string Clipboard(const std::string& form) override;

    // Ends the program (Weston's kiosk shell has no close button): SIGTERM.
    void RequestClose() override;
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout) override;

    static constexpr TPoint OutputSize{1024, 768};

private:
    std::string display_;
    TTemporaryFolder runtime_{"kraska-weston"};  // XDG_RUNTIME_DIR, Weston's socket in it
    TXConnection x_;
    std::unique_ptr<TProcess> weston_, program_;
};
