// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

struct TPoint {
    int X = 0;
    int Y = 0;
};

// A reply or event from xcb, freed with it.
template <class Reply>
using TXReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply>
TXReply<Reply> Owned(Reply* reply) {
    return {reply, &std::free};
}

// A client connection to an X server, and what the tests and the window benchmarks read
// through it: windows' places, sizes and properties, pixels, events. Every failure throws
// std::runtime_error.
class TXConnection {
public:
    // The display's name, such as ":3"; empty for the one DISPLAY names.
    explicit TXConnection(const std::string& display = {});
    ~TXConnection();
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;

    xcb_connection_t* Get() const { return x_; }
    xcb_window_t Root() const { return root_; }
    xcb_atom_t Atom(const char* name) const;
    // Whether the server offers the extension of this name ("MIT-SHM").
    bool HasExtension(const char* name) const;

    // Where the window's top-left corner is on the screen, and its size without its border.
    TPoint PositionOnScreen(xcb_window_t window) const;
    TPoint Size(xcb_window_t window) const;
    // The parent of a window (XCB_WINDOW_NONE for the root) and its top-level children.
    xcb_window_t Parent(xcb_window_t window) const;
    std::vector<xcb_window_t> Children(xcb_window_t window) const;
    bool Viewable(xcb_window_t window) const;
    // A property of a window: its bytes, or its 32-bit values; empty when not set.
    std::string Property(xcb_window_t window, const char* name) const;
    std::vector<std::uint32_t> Cardinals(xcb_window_t window, const char* name) const;
    // The colours (0xRRGGBB) at these points of a window, requested together.
    std::vector<std::uint32_t> Pixels(xcb_drawable_t drawable,
                                      const std::vector<TPoint>& points) const;

    // Asks for the events of this mask on the root window.
    void WatchRoot(std::uint32_t eventMask) const;
    // A round trip: the server has handled every request sent before.
    void Sync() const;
    // The next event, or an empty pointer once `until` has passed.
    TXReply<xcb_generic_event_t> NextEvent(std::chrono::steady_clock::time_point until) const;

private:
    xcb_connection_t* x_;
    xcb_window_t root_ = 0;
};
