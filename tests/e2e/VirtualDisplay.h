// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "Process.h"

// An X server of its own (Xvfb) on a display number it picks itself among the free ones, with
// one 24-bit screen and no window manager; it stops with this object.
class TVirtualDisplay {
public:
    static constexpr int Width = 1280, Height = 1024;

    // Throws when the server does not come up.
    TVirtualDisplay();
    // The same with a screen of another size.
    TVirtualDisplay(int width, int height);
    // The display name for DISPLAY, such as ":3".
    const std::string& Name() const { return name_; }

private:
    std::unique_ptr<TProcess> server_;
    std::string name_;
};
