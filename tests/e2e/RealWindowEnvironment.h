// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "VirtualDisplay.h"

// What every real-window test shares: the program under test and the X display it runs on.
struct RealWindowEnvironment {
    static const std::string& Program() { return program; }
    static const std::string& Display() { return display; }

    inline static std::string program;
    inline static std::string display;
};
