// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "painting/FormLayout.h"

// What every real-window test shares: the program under test and the X display it runs on;
// where the window's client area is to appear and the device pixel ratio the program runs at,
// as the run gives them (KRASKA_E2E_CLIENT_ORIGIN="x,y", KRASKA_E2E_PIXEL_RATIO=n; by default
// the window's place without a window manager's decoration, and 1). The run also makes the
// program take that ratio: on Linux QT_SCALE_FACTOR, under Wine the prefix's screen DPI. The
// tests check that it does. The forms a copied image takes on the clipboard are the platform's
// (KRASKA_E2E_IMAGE_FORMS, separated by spaces): a browser's clipboard takes PNG alone.
struct RealWindowEnvironment {
    static const std::string& Program() { return program; }
    static const std::string& Display() { return display; }
    static int ClientLeft() { return clientLeft; }
    static int ClientTop() { return clientTop; }
    static int PixelRatio() { return pixelRatio; }
    static const std::vector<std::string>& ImageForms() { return imageForms; }

    inline static std::string program;
    inline static std::string display;
    inline static int clientLeft = FormLayout::WindowLeft, clientTop = FormLayout::WindowTop;
    inline static int pixelRatio = 1;
    inline static std::vector<std::string> imageForms = {"image/png", "image/bmp"};
};
