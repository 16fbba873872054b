// SPDX-License-Identifier: MIT
#include "WindowManager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

TWindowManager::TWindowManager(const std::string& display, const std::string& logFile) {
    char pattern[] = "/tmp/kraska-wm-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    tempDir_ = pattern;
    // openbox announces itself on the root window (_NET_SUPPORTING_WM_CHECK) as soon as it has
    // taken the display, but only takes windows from its main loop: a window mapped in between,
    // while it still reads its theme and menus, was at times never framed. It runs the startup
    // command just before entering that loop.
    const std::string ready = tempDir_ + "/ready";
    manager_ = std::make_unique<TProcess>(
        std::vector<std::string>{"env", "DISPLAY=" + display, "openbox", "--sm-disable",
                                 "--startup", "touch " + ready},
        logFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(ready) && manager_->Running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(ready)) {
        std::filesystem::remove_all(tempDir_);
        throw std::runtime_error("openbox did not take over " + display);
    }
}

TWindowManager::~TWindowManager() {
    manager_.reset();
    std::filesystem::remove_all(tempDir_);
}
