// SPDX-License-Identifier: MIT
#include "MappedWindow.h"

#include <algorithm>
#include <stdexcept>

// Reads the display's events until one reports a mapped window that is not override-redirect,
// checking in quiet spells that the program still runs.
xcb_window_t WaitForMappedTopLevel(const TXConnection& display, TProcess& program,
                                   std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + patience;
    while (Clock::now() < until) {
        // Waits at most 100 ms at a time, so a program that ends early is noticed long before the
        // patience runs out.
        auto event =
            display.NextEvent(std::min(until, Clock::now() + std::chrono::milliseconds(100)));
        if (!event) {
            if (!program.Running())
                throw std::runtime_error("the program ended before showing a window");
            continue;
        }
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
        if (!map->override_redirect) return map->window;
    }
    throw std::runtime_error("no window was shown in time");
}
