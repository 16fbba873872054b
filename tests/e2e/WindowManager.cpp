// SPDX-License-Identifier: MIT
#include "WindowManager.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// Whether a window manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK),
// which openbox does once it has taken over the display.
bool Managed(xcb_connection_t* x, xcb_window_t root) {
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
    if (!atom) return false;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        x, xcb_get_property(x, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool found = property && xcb_get_property_value_length(property) == 4;
    std::free(property);
    std::free(atom);
    return found;
}

}  // namespace

TWindowManager::TWindowManager(const std::string& display, const std::string& logFile) {
    xcb_connection_t* x = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        throw std::runtime_error("cannot connect to display " + display);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    manager_ = std::make_unique<TProcess>(
        std::vector<std::string>{"env", "DISPLAY=" + display, "openbox", "--sm-disable"}, logFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool managed = false;
    while (!(managed = Managed(x, root)) && manager_->Running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    xcb_disconnect(x);
    if (!managed) throw std::runtime_error("openbox did not take over " + display);
}
