// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "Process.h"

// A real window manager (openbox, with its stock settings) on an X display, managing every
// window mapped there from the moment the constructor returns; it stops with this object.
class TWindowManager {
public:
    // Throws when it does not take over the display.
    TWindowManager(const std::string& display, const std::string& logFile);
    ~TWindowManager();

private:
    std::string tempDir_;
    std::unique_ptr<TProcess> manager_;
};
