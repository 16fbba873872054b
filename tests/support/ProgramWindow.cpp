// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include "FakeInput.h"

#include <stdexcept>
#include <thread>

namespace {

constexpr auto Patience = std::chrono::seconds(60);

}  // namespace

TProgramWindow::TProgramWindow(const std::string& program, const std::string& display,
                               const std::string& logFile)
    : program_({program}, logFile), x_(display) {
    protocols_ = x_.Atom("WM_PROTOCOLS");
    ping_ = x_.Atom("_NET_WM_PING");
    deleteWindow_ = x_.Atom("WM_DELETE_WINDOW");
    // The window sends its answers to pings to the root window, for those who listen to its
    // structure (Qt versions differ in which of the two).
    x_.WatchRoot(XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    FindWindow();
    Sync();
}

TProgramWindow::~TProgramWindow() = default;

void TProgramWindow::FindWindow() {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!program_.Running())
            throw std::runtime_error("the program ended before showing its window");
        std::vector<xcb_window_t> children = x_.Children(x_.Root());
        // A window manager puts the client windows into frames of its own and lists them.
        for (const std::uint32_t client : x_.Cardinals(x_.Root(), "_NET_CLIENT_LIST"))
            children.push_back(client);
        for (const xcb_window_t child : children) {
            if (x_.Viewable(child) &&
                x_.Cardinals(child, "_NET_WM_PID") == std::vector{std::uint32_t(program_.Pid())}) {
                window_ = child;
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the program's window did not appear");
}

TPoint TProgramWindow::ClientOrigin() const {
    return x_.PositionOnScreen(window_);
}

TPoint TProgramWindow::ClientSize() const {
    return x_.Size(window_);
}

TPoint TProgramWindow::ScreenSize() const {
    return x_.Size(x_.Root());
}

xcb_window_t TProgramWindow::Frame() const {
    xcb_window_t window = window_;
    for (xcb_window_t parent; (parent = x_.Parent(window)) != x_.Root();) window = parent;
    return window;
}

bool TProgramWindow::IsFramed() const {
    return Frame() != window_;
}

TPoint TProgramWindow::FrameOrigin() const {
    auto reply =
        Owned(xcb_get_geometry_reply(x_.Get(), xcb_get_geometry(x_.Get(), Frame()), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->x, reply->y};
}

TPoint TProgramWindow::FrameSize() const {
    auto reply =
        Owned(xcb_get_geometry_reply(x_.Get(), xcb_get_geometry(x_.Get(), Frame()), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    return {reply->width + 2 * reply->border_width, reply->height + 2 * reply->border_width};
}

std::string TProgramWindow::Property(const char* name) const {
    return x_.Property(window_, name);
}

std::vector<std::uint32_t> TProgramWindow::Cardinals(const char* name) const {
    return x_.Cardinals(window_, name);
}

void TProgramWindow::Sync() {
    const std::uint32_t token = ++pings_;
    SendProtocolMessage(ping_, token);

    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto now = std::chrono::steady_clock::now();
        if (auto event = x_.NextEvent(std::min(deadline, now + std::chrono::milliseconds(100)))) {
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->data.data32[0] == ping_ && answer->data.data32[1] == token) return;
            continue;
        }
        if (!program_.Running())
            throw std::runtime_error("the program ended while events were pending");
    }
    throw std::runtime_error("the program stopped answering (hung?)");
}

void TProgramWindow::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (RunCommand(argv) != 0) throw std::runtime_error("xdotool failed: " + argv[1]);
    Sync();
}

void TProgramWindow::MoveTo(TPoint p) {
    MovePointer(x_, p);
    Sync();
}

void TProgramWindow::Press(int button) {
    PressButton(x_, button);
    Sync();
}

void TProgramWindow::Release(int button) {
    ReleaseButton(x_, button);
    Sync();
}

void TProgramWindow::Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) PressChord(x_, PcChord(key));
    Sync();
}

void TProgramWindow::Focus() {
    Xdotool({"windowfocus", "--sync", std::to_string(window_)});
}

void TProgramWindow::MoveWindow(TPoint origin) {
    Xdotool({"windowmove", "--sync", std::to_string(window_), std::to_string(origin.X),
             std::to_string(origin.Y)});
}

void TProgramWindow::Resize(int width, int height) {
    Xdotool({"windowsize", "--sync", std::to_string(window_), std::to_string(width),
             std::to_string(height)});
}

TScreenshot TProgramWindow::Screenshot() {
    const std::string file = temp_.Path() + "/window.xwd";
    if (RunCommand({"xwd", "-silent", "-id", std::to_string(window_), "-out", file}) != 0)
        throw std::runtime_error("xwd failed");
    return ReadXwd(file);
}

std::string TProgramWindow::Clipboard(const std::string& form) {
    const std::string file = temp_.Path() + "/clipboard";
    if (RunCommand(
            {"sh", "-c", "exec xclip -selection clipboard -t \"$0\" -o >\"$1\"", form, file}) != 0)
        throw std::runtime_error("xclip could not read the clipboard as " + form);
    return FileContents(file);
}

void TProgramWindow::RequestClose() {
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
    xcb_send_event(x_.Get(), 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x_.Get());
}

std::optional<int> TProgramWindow::WaitForExit(std::chrono::milliseconds timeout) {
    return program_.WaitForExit(timeout);
}
