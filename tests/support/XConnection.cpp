// SPDX-License-Identifier: MIT
#include "XConnection.h"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

// Wraps one xcb connection and the root window of its first screen in blocking queries: each sends
// its request and waits for the reply. A missing reply becomes an exception where the caller needs
// a live window, and an empty or false answer elsewhere. Events are taken separately, by polling
// up to a deadline.
TXConnection::TXConnection(const std::string& display)
    : x_(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)) {
    if (xcb_connection_has_error(x_)) {
        // xcb hands back a connection object even when connecting fails, and it must still be
        // released here: the destructor does not run when the constructor throws.
        xcb_disconnect(x_);
        throw std::runtime_error("cannot connect to the X display " +
                                 (display.empty() ? std::string("that DISPLAY names") : display));
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
}

TXConnection::~TXConnection() {
    xcb_disconnect(x_);
}

xcb_atom_t TXConnection::Atom(const char* name) const {
    // The 0 lets the server create an atom nobody has used yet, so XCB_ATOM_NONE comes back only
    // when the request itself fails.
    auto reply = Owned(xcb_intern_atom_reply(
        x_, xcb_intern_atom(x_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool TXConnection::HasExtension(const char* name) const {
    auto reply = Owned(xcb_query_extension_reply(
        x_, xcb_query_extension(x_, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply && reply->present;
}

TPoint TXConnection::PositionOnScreen(xcb_window_t window) const {
    auto reply = Owned(xcb_translate_coordinates_reply(
        x_, xcb_translate_coordinates(x_, window, root_, 0, 0), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->dst_x, reply->dst_y};
}

TPoint TXConnection::Size(xcb_window_t window) const {
    auto reply = Owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->width, reply->height};
}

xcb_window_t TXConnection::Parent(xcb_window_t window) const {
    auto tree = Owned(xcb_query_tree_reply(x_, xcb_query_tree(x_, window), nullptr));
    if (!tree) throw std::runtime_error("the window is gone");
    return tree->parent;
}

std::vector<xcb_window_t> TXConnection::Children(xcb_window_t window) const {
    auto tree = Owned(xcb_query_tree_reply(x_, xcb_query_tree(x_, window), nullptr));
    // A window that has vanished counts as childless, unlike in Parent, which throws.
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool TXConnection::Viewable(xcb_window_t window) const {
    auto attributes =
        Owned(xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::string TXConnection::Property(xcb_window_t window, const char* name) const {
    // The length is counted in 4-byte units, hence the division by 4: the limit covers nearly 4
    // GiB, so one reply holds the whole value. An unset property gives an empty string.
    auto reply = Owned(xcb_get_property_reply(
        x_,
        xcb_get_property(x_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0,
                         std::numeric_limits<std::uint32_t>::max() / 4),
        nullptr));
    if (!reply) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return {bytes, bytes + xcb_get_property_value_length(reply.get())};
}

std::vector<std::uint32_t> TXConnection::Cardinals(xcb_window_t window, const char* name) const {
    const std::string bytes = Property(window, name);
    // Whole 4-byte values only: 10 bytes give 2 values and the last 2 bytes are dropped.
    std::vector<std::uint32_t> values(bytes.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

std::vector<std::uint32_t> TXConnection::Pixels(xcb_drawable_t drawable,
                                                const std::vector<TPoint>& points) const {
    std::vector<xcb_get_image_cookie_t> cookies;
    // All requests go out before the first reply is awaited, so many points cost about one round
    // trip instead of one each. Replies are read in the same order, which keeps pixels[i] matched
    // to points[i].
    for (const TPoint p : points) {
        cookies.push_back(xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, std::int16_t(p.X),
                                        std::int16_t(p.Y), 1, 1, ~0u));
    }
    std::vector<std::uint32_t> pixels;
    for (const auto cookie : cookies) {
        auto reply = Owned(xcb_get_image_reply(x_, cookie, nullptr));
        if (!reply || xcb_get_image_data_length(reply.get()) < 4)
            throw std::runtime_error("cannot read the window's pixels");
        std::uint32_t pixel;
        std::memcpy(&pixel, xcb_get_image_data(reply.get()), 4);
        // Only the low 24 bits carry colour; the top byte is cleared so that it cannot upset
        // comparisons: 0xFF102030 becomes 0x102030.
        pixels.push_back(pixel & 0xFFFFFF);
    }
    return pixels;
}

void TXConnection::WatchRoot(std::uint32_t eventMask) const {
    xcb_change_window_attributes(x_, root_, XCB_CW_EVENT_MASK, &eventMask);
    // The round trip ensures the server has the new mask before the caller does anything whose
    // events it wants to see.
    Sync();
}

void TXConnection::Sync() const {
    // The focus itself is not used. The server handles a client's requests in order, so this reply
    // shows that all earlier ones have been processed.
    auto reply = Owned(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
    if (!reply) throw std::runtime_error("lost the connection to the X server");
}

TXReply<xcb_generic_event_t> TXConnection::NextEvent(
    std::chrono::steady_clock::time_point until) const {
    using namespace std::chrono;
    for (;;) {
        // The queue is looked at before the clock, so an event already waiting is returned even
        // when the deadline has passed.
        if (auto* event = xcb_poll_for_event(x_)) return Owned(event);
        if (xcb_connection_has_error(x_))
            throw std::runtime_error("lost the connection to the X server");
        const auto left = duration_cast<milliseconds>(until - steady_clock::now());
        // Null means time ran out. Less than a whole millisecond left rounds down to 0 and ends
        // the wait too.
        if (left <= milliseconds(0)) return Owned<xcb_generic_event_t>(nullptr);
        pollfd readable{xcb_get_file_descriptor(x_), POLLIN, 0};
        // Each wait lasts at most 50 ms before the queue, connection and clock are checked again:
        // 120 ms left means waits of up to 50, 50 and 20.
        poll(&readable, 1, int(std::min<long>(left.count(), 50)));
    }
}
