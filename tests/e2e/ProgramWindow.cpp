// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <thread>

namespace {

// Drives the program under test from outside, as a separate X client with a connection of its own.
// The constructor holds the program as a child process, finds its window by process id and
// exchanges a first ping, so a finished object has a window that answers. Input then goes through
// xdotool and ends in Sync, which waits until the program has answered a fresh ping. Geometry and
// properties are read straight from the X server, while pictures and clipboard contents pass
// through files in a temporary folder that lives as long as the object. Failures are thrown as
// std::runtime_error, and both waiting loops give up after this time.
constexpr auto Patience = std::chrono::seconds(60);

// xcb hands out replies and events from malloc, and the caller must free them. A failed request
// gives null, which the pointer holds without harm, so callers test it before use.
template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
    return {reply, &std::free};
}

}  // namespace

TProgramWindow::TProgramWindow(const std::string& program, const std::string& display,
                               const std::string& logFile)
    : program_({program}, logFile) {
    char pattern[] = "/tmp/kraska-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    tempDir_ = pattern;
    x_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(x_))
        throw std::runtime_error("cannot connect to display " + display);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    // Interning creates a name nobody has used yet, so these atoms are valid even if the program
    // has not asked for them so far.
    protocols_ = Atom("WM_PROTOCOLS");
    ping_ = Atom("_NET_WM_PING");
    deleteWindow_ = Atom("WM_DELETE_WINDOW");
    // The window sends its answers to pings to the root window, for those who listen to its
    // structure (Qt versions differ in which of the two).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // This must come before the first ping: the X server sends events only to clients that have
    // already selected them, and Sync would otherwise wait in vain for the answer.
    xcb_change_window_attributes(x_, root_, XCB_CW_EVENT_MASK, &mask);
    // Sync addresses its ping to window_, so the window has to be found first.
    FindWindow();
    Sync();
}

TProgramWindow::~TProgramWindow() {
    xcb_disconnect(x_);
    std::filesystem::remove_all(tempDir_);
}

xcb_atom_t TProgramWindow::Atom(const char* name) const {
    auto reply = Owned(xcb_intern_atom_reply(
        x_, xcb_intern_atom(x_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void TProgramWindow::FindWindow() {
    const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    // The window appears some time after the process starts, so the whole list is fetched anew
    // every 20 ms until a match turns up, the program ends or Patience runs out.
    while (std::chrono::steady_clock::now() < deadline) {
        if (!program_.Running())
            throw std::runtime_error("the program ended before showing its window");
        auto tree = Owned(xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr));
        std::vector<xcb_window_t> children;
        if (tree) {
            const xcb_window_t* top = xcb_query_tree_children(tree.get());
            children.assign(top, top + xcb_query_tree_children_length(tree.get()));
        }
        // A window manager puts the client windows into frames of its own and lists them.
        for (const std::uint32_t client : Cardinals(root_, "_NET_CLIENT_LIST"))
            children.push_back(client);
        // A window may vanish between being listed and being asked about; its replies are then
        // null and it is passed over. One listed twice does no harm, as the first match ends the
        // search.
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto attributes = Owned(xcb_get_window_attributes_reply(
                x_, xcb_get_window_attributes(x_, children[i]), nullptr));
            auto pid = Owned(xcb_get_property_reply(
                x_, xcb_get_property(x_, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            // Viewable means that the window and all its ancestors are mapped, so a hidden helper
            // window of the same process is not taken. The length is checked before the value is
            // read, because a window without the property gives an empty reply.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && pid &&
                xcb_get_property_value_length(pid.get()) == 4 &&
                *static_cast<std::uint32_t*>(xcb_get_property_value(pid.get())) ==
                    std::uint32_t(program_.Pid())) {
                window_ = children[i];
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the program's window did not appear");
}

TPoint TProgramWindow::ClientOrigin() const {
    // Translating the window's own (0, 0) to the root gives screen coordinates however deeply a
    // window manager has nested it; the geometry reply would give a place relative to the parent
    // only.
    auto reply = Owned(xcb_translate_coordinates_reply(
        x_, xcb_translate_coordinates(x_, window_, root_, 0, 0), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->dst_x, reply->dst_y};
}

TPoint TProgramWindow::ClientSize() const {
    auto reply = Owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window_), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->width, reply->height};
}

// Climbs from the client window to the ancestor directly under the root. Without a window
// manager's frame that is the window itself, which is what IsFramed tests.
xcb_window_t TProgramWindow::Frame() const {
    xcb_window_t window = window_;
    for (;;) {
        auto tree = Owned(xcb_query_tree_reply(x_, xcb_query_tree(x_, window), nullptr));
        if (!tree) throw std::runtime_error("the window is gone");
        if (tree->parent == root_) return window;
        window = tree->parent;
    }
}

bool TProgramWindow::IsFramed() const {
    return Frame() != window_;
}

TPoint TProgramWindow::FrameOrigin() const {
    // The frame's parent is the root, so its geometry is already in screen coordinates.
    auto reply = Owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, Frame()), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->x, reply->y};
}

TPoint TProgramWindow::FrameSize() const {
    auto reply = Owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, Frame()), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    // X leaves the border out of width and height, so it is added on both sides: 980 wide with a
    // border of 1 gives 982.
    return {reply->width + 2 * reply->border_width, reply->height + 2 * reply->border_width};
}

std::string TProgramWindow::Property(const char* name) const {
    return Property(window_, name);
}

std::vector<std::uint32_t> TProgramWindow::Cardinals(const char* name) const {
    return Cardinals(window_, name);
}

std::string TProgramWindow::Property(xcb_window_t window, const char* name) const {
    // The length is counted in 4-byte units; a quarter of the 32-bit maximum asks for the whole
    // property without the byte count overflowing. A property that is not set comes back as an
    // empty string.
    auto reply = Owned(xcb_get_property_reply(
        x_,
        xcb_get_property(x_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0,
                         std::numeric_limits<std::uint32_t>::max() / 4),
        nullptr));
    if (!reply) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return {bytes, bytes + xcb_get_property_value_length(reply.get())};
}

std::vector<std::uint32_t> TProgramWindow::Cardinals(xcb_window_t window, const char* name) const {
    const std::string bytes = Property(window, name);
    // Bytes beyond the last whole value are dropped: 10 bytes give 2 values. An absent property
    // gives an empty list.
    std::vector<std::uint32_t> values(bytes.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

void TProgramWindow::Sync() {
    // A new token for each call keeps a late answer to an earlier ping from ending this wait.
    const std::uint32_t token = ++pings_;
    SendProtocolMessage(ping_, token);

    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        // Events already read into xcb's queue do not make the socket readable, so the queue is
        // emptied before poll waits on it.
        while (auto event = Owned(xcb_poll_for_event(x_))) {
            // The top bit marks events sent by a client, as ping answers are; it is masked off
            // before comparing the type.
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->data.data32[0] == ping_ && answer->data.data32[1] == token) return;
        }
        if (xcb_connection_has_error(x_))
            throw std::runtime_error("lost the connection to the X server");
        if (!program_.Running())
            throw std::runtime_error("the program ended while events were pending");
        pollfd readable{xcb_get_file_descriptor(x_), POLLIN, 0};
        // The wait is cut into 100 ms pieces so that a program that has ended is noticed soon, not
        // after the full Patience.
        poll(&readable, 1, 100);
    }
    throw std::runtime_error("the program stopped answering (hung?)");
}

void TProgramWindow::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The message names the xdotool command, so `arguments` must not be empty.
    if (RunCommand(argv) != 0) throw std::runtime_error("xdotool failed: " + argv[1]);
    // The ping is sent after xdotool has ended and so follows its input. An answer shows the
    // program has read that far in its events, which need not mean it has finished acting on them.
    Sync();
}

void TProgramWindow::MoveTo(TPoint p) {
    // Takes screen coordinates in device pixels; Press and Release act wherever the pointer was
    // last left.
    Xdotool({"mousemove", "--sync", std::to_string(p.X), std::to_string(p.Y)});
}

void TProgramWindow::Press(int button) {
    Xdotool({"mousedown", std::to_string(button)});
}

void TProgramWindow::Release(int button) {
    Xdotool({"mouseup", std::to_string(button)});
}

void TProgramWindow::Click(TPoint p, int button) {
    MoveTo(p);
    Press(button);
    Release(button);
}

void TProgramWindow::Keys(const std::vector<std::string>& keys) {
    // All the keys go in one xdotool run with a single Sync at the end, so hundreds of them stay
    // quick. Keys joined by a plus sign, such as ctrl+z, are pressed together.
    std::vector<std::string> arguments = {"key", "--delay", "1"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Xdotool(arguments);
}

void TProgramWindow::Focus() {
    Xdotool({"windowfocus", "--sync", std::to_string(window_)});
}

void TProgramWindow::MoveWindow(TPoint origin) {
    Xdotool({"windowmove", "--sync", std::to_string(window_), std::to_string(origin.X),
             std::to_string(origin.Y)});
}

void TProgramWindow::Resize(int width, int height) {
    // Sizes are in device pixels: a layout width of 500 at ratio 2 is passed as 1000.
    Xdotool({"windowsize", "--sync", std::to_string(window_), std::to_string(width),
             std::to_string(height)});
}

TScreenshot TProgramWindow::Screenshot() {
    const std::string file = tempDir_ + "/window.xwd";
    if (RunCommand({"xwd", "-silent", "-id", std::to_string(window_), "-out", file}) != 0)
        throw std::runtime_error("xwd failed");
    return ReadXwd(file);
}

std::string TProgramWindow::Clipboard(const std::string& form) {
    const std::string file = tempDir_ + "/clipboard";
    // The form and the file reach the shell as $0 and $1, so it never parses them as code. The
    // redirection empties the file first, so nothing from an earlier read remains.
    if (RunCommand(
            {"sh", "-c", "exec xclip -selection clipboard -t \"$0\" -o >\"$1\"", form, file}) != 0)
        throw std::runtime_error("xclip could not read the clipboard as " + form);
    // Binary, since the form may be a picture and its bytes must arrive unchanged.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void TProgramWindow::RequestClose() {
    // Only asks, and returns at once without a Sync, as the program may end before answering a
    // ping; WaitForExit does the waiting.
    SendProtocolMessage(deleteWindow_, XCB_CURRENT_TIME);
}

// A WM_PROTOCOLS message, as window managers send them: the protocol, then a time or token.
void TProgramWindow::SendProtocolMessage(xcb_atom_t protocol, std::uint32_t data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = protocols_;
    message.data.data32[0] = protocol;
    message.data.data32[1] = data;
    message.data.data32[2] = window_;
    // With an empty event mask the X server delivers the message to the client that created the
    // window.
    xcb_send_event(x_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests; without the flush the message could stay here while the caller waits
    // for its effect.
    xcb_flush(x_);
}

std::optional<int> TProgramWindow::WaitForExit(std::chrono::milliseconds timeout) {
    return program_.WaitForExit(timeout);
}
