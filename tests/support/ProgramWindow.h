// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Files.h"
#include "Process.h"
#include "RunningProgram.h"
#include "XConnection.h"
#include "Xwd.h"

// The program started on an X display and its one top-level window, driven with real pointer
// and key events through the X server's XTEST extension (FakeInput.h), moved, resized and
// focused as a window manager would (xdotool), photographed (xwd) and asked to close as a
// window manager asks.
//
// Each input call waits for the program to have handled it: the window answers a ping sent
// after the events (the window manager's _NET_WM_PING) only when it has read everything before
// it. Qt on X11 answers it from its event loop, after the input before it is handled; Wine
// answers it as soon as it has queued that input for the program. So where the environment has
// KRASKA_ANSWER_INPUT_SYNC=1 (which the program sees too: shell/InputSync.h), a line written to
// the program's standard input after the ping comes back in its log once the program has
// handled everything before it.
class TProgramWindow : public TRunningProgram {
public:
    // Starts the program with its output going to logFile and waits for its window.
    TProgramWindow(const std::string& program, const std::string& display,
                   const std::string& logFile);
    ~TProgramWindow() override;

    TPoint ClientOrigin() const override;
    TPoint ClientSize() const override;
    TPoint ScreenSize() const override;

    void MoveTo(TPoint p) override;
    void Press(int button) override;
    void Release(int button) override;
    void Keys(const std::vector<std::string>& keys) override;
    void Focus() override;
    void Resize(int width, int height) override;
    // Moves the window, as dragging its title would; under a window manager `origin` is where
    // its frame goes.
    void MoveWindow(TPoint origin);
    void Sync() override;

    TScreenshot Screenshot() override;
    // Through xclip.
    std::string Clipboard(const std::string& form) override;

    // The window as the window manager frames it: the outermost window holding it below the
    // root (the client itself where no window manager runs).
    TPoint FrameOrigin() const;
    TPoint FrameSize() const;
    // Whether a window manager has put the window into a frame of its own yet.
    bool IsFramed() const;
    // A property of the window: its bytes, or its 32-bit values; empty when not set.
    std::string Property(const char* name) const;
    std::vector<std::uint32_t> Cardinals(const char* name) const;

    void RequestClose() override;
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout) override;

private:
    void Xdotool(const std::vector<std::string>& arguments);
    void FindWindow();
    xcb_window_t Frame() const;
    void SendProtocolMessage(xcb_atom_t protocol, std::uint32_t data);

    void WaitForPingAnswer(std::uint32_t token);
    void WaitForProgramAnswer(std::uint32_t token);

    // The program's standard input, where it answers sync requests; both ends -1 otherwise.
    struct TSyncRequests {
        TSyncRequests();
        ~TSyncRequests();
        int ProgramEnd = -1, TestEnd = -1;
    };

    std::string logFile_;
    TSyncRequests syncRequests_;
    TProcess program_;
    std::uintmax_t logRead_ = 0;  // how far the log has been read for answers
    std::string logLine_;         // the part of a line read so far
    std::uint32_t answered_ = 0;  // the last sync request answered
    TTemporaryFolder temp_{"kraska-e2e"};
    TXConnection x_;
    xcb_window_t window_ = 0;
    xcb_atom_t protocols_ = 0, ping_ = 0, deleteWindow_ = 0;
    std::uint32_t pings_ = 0;
};
