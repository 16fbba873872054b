// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "Process.h"

// An X server of its own (Xvfb) on a display number it picks itself among the free ones, with
// one 24-bit screen at 96 dots per inch and no window manager; it stops with this object. It
// never resets when its last client leaves, which would drop the connections being made just
// then. The one place that starts an X server: the shell checks and the window figures start
// it through kraska_x_server (XServerMain.cpp).
class TVirtualDisplay {
public:
    static constexpr int Width = 1280, Height = 1024;

    struct TOptions {
        int Width = TVirtualDisplay::Width;
        int Height = TVirtualDisplay::Height;
        // A plain black screen instead of the server's grey weave, so that a window that has
        // not painted yet shows as one plain colour.
        bool PlainBlack = false;
        // No MIT-SHM, as a server on another machine, or one that refuses it, has.
        bool WithoutSharedMemory = false;
        std::string LogFile = "Xvfb.log";  // the server's output
    };

    // Throws when the server does not come up.
    TVirtualDisplay();
    // The same with a screen of another size.
    TVirtualDisplay(int width, int height);
    explicit TVirtualDisplay(const TOptions& options);
    // The display name for DISPLAY, such as ":3".
    const std::string& Name() const { return name_; }

private:
    std::unique_ptr<TProcess> server_;
    std::string name_;
};
