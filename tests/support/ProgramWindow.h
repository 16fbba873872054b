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
#include "XConnection.h"
#include "Xwd.h"

// The program started on an X display and its one top-level window, driven as a user drives
// it: real pointer and key events through the X server (xdotool), screenshots (xwd) and the
// close request a window manager sends.
//
// Every input call returns only once the program has handled the events it sent: the window
// answers a ping sent after them (the window manager's _NET_WM_PING) only when it has read
// and handled everything before it, so the toolkit never merges two pointer moves into one
// and the program sees exactly the positions sent.
class TProgramWindow {
public:
    // Starts the program with its output going to logFile and waits for its window.
    TProgramWindow(const std::string& program, const std::string& display,
                   const std::string& logFile);
    ~TProgramWindow();

    // Where the window's client area is on the screen, and its size.
    TPoint ClientOrigin() const;
    TPoint ClientSize() const;
    // The size of the screen the window is on.
    TPoint ScreenSize() const;
    // The device pixels per layout pixel the program is expected to run at (1 unless told);
    // the canvas's pixels are found on the screen by it.
    int PixelRatio() const { return pixelRatio_; }
    void ExpectPixelRatio(int ratio) { pixelRatio_ = ratio; }

    void MoveTo(TPoint p);
    void Press(int button);  // 1 left, 2 middle, 3 right
    void Release(int button);
    void Click(TPoint p, int button = 1);
    // Presses and releases each key in turn, as fast as keys repeat; names as X spells them:
    // "Right", "Tab", "Page_Up", "space".
    void Keys(const std::vector<std::string>& keys);
    // Gives the window the keyboard focus, as clicking its title would.
    void Focus();
    // Resizes the client area, as dragging the window's border would.
    void Resize(int width, int height);
    // Moves the window, as dragging its title would; under a window manager `origin` is where
    // its frame goes.
    void MoveWindow(TPoint origin);
    // Waits until the program has handled every event sent to it so far.
    void Sync();

    TScreenshot Screenshot();
    // The screen catches up with the program on its own time: screenshots taken 50 ms apart
    // until one `shows` what is wanted or `patience` has passed; the last one taken.
    TScreenshot ScreenshotShowing(const std::function<bool(const TScreenshot&)>& shows,
                                  std::chrono::milliseconds patience);
    // What another client reads from the clipboard in the given form ("image/png", or
    // "TARGETS" for the list of forms offered), through xclip.
    std::string Clipboard(const std::string& form);

    // The window as the window manager frames it: the outermost window holding it below the
    // root (the client itself where no window manager runs).
    TPoint FrameOrigin() const;
    TPoint FrameSize() const;
    // Whether a window manager has put the window into a frame of its own yet.
    bool IsFramed() const;
    // A property of the window: its bytes, or its 32-bit values; empty when not set.
    std::string Property(const char* name) const;
    std::vector<std::uint32_t> Cardinals(const char* name) const;

    // Asks the window to close, as the close button on its title does.
    void RequestClose();
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    void Xdotool(const std::vector<std::string>& arguments);
    void FindWindow();
    xcb_window_t Frame() const;
    void SendProtocolMessage(xcb_atom_t protocol, std::uint32_t data);

    TProcess program_;
    TTemporaryFolder temp_{"kraska-e2e"};
    TXConnection x_;
    xcb_window_t window_ = 0;
    xcb_atom_t protocols_ = 0, ping_ = 0, deleteWindow_ = 0;
    std::uint32_t pings_ = 0;
    int pixelRatio_ = 1;
};
