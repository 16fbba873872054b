// SPDX-License-Identifier: MIT
#include "VirtualDisplay.h"

#include <unistd.h>

#include <stdexcept>

TVirtualDisplay::TVirtualDisplay() : TVirtualDisplay(Width, Height) {}

TVirtualDisplay::TVirtualDisplay(int width, int height) {
    // The server writes the display number it took to descriptor 3 once it accepts clients.
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string number;
    server_ = StartReportingReady({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-dpi", "96",
                                   "-nolisten", "tcp", "-noreset"},
                                  "Xvfb.log", "Xvfb", number);
    name_ = ":" + number;
}
