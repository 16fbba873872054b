// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include "FakeInput.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace {

// Runs a program under test on an X display, finds its top-level window and drives it with real
// input. After each input the calls wait in Sync, so a test sees the program's state with that
// input taken in. Sync sends a numbered ping to the window and waits for the same number to come
// back; when the environment asks for it, the number is also written to the program's standard
// input and looked for in its log. Waits end with an exception when the program has exited or this
// patience runs out.
constexpr auto Patience = std::chrono::seconds(60);

}  // namespace

TProgramWindow::TSyncRequests::TSyncRequests() {
    const char* asked = std::getenv("KRASKA_ANSWER_INPUT_SYNC");
    // Without the variable set to exactly 1 both ends keep their initial values, and Sync makes do
    // with the ping.
    if (!asked || std::string_view(asked) != "1") return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the sync pipe");
    ProgramEnd = ends[0];
    TestEnd = ends[1];
    // A program that has ended fails the write with an error, which the wait then reports.
    signal(SIGPIPE, SIG_IGN);
}

TProgramWindow::TSyncRequests::~TSyncRequests() {
    if (ProgramEnd >= 0) close(ProgramEnd);
    if (TestEnd >= 0) close(TestEnd);
}

namespace {

std::uintmax_t SizeOf(const std::string& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A log that does not exist yet counts as empty.
    return error ? 0 : size;
}

}  // namespace

TProgramWindow::TProgramWindow(const std::string& program, const std::string& display,
                               const std::string& logFile)
    : logFile_(logFile),
      program_({program}, logFile, -1, syncRequests_.ProgramEnd),
      logRead_(SizeOf(logFile)),
      x_(display) {
    // The child has its own copy by now. Keeping this one open would leave the pipe with a reader
    // after the program ended, and writes would not fail; -1 keeps the destructor from closing the
    // number a second time.
    if (syncRequests_.ProgramEnd >= 0) {
        close(syncRequests_.ProgramEnd);
        syncRequests_.ProgramEnd = -1;
    }
    protocols_ = x_.Atom("WM_PROTOCOLS");
    ping_ = x_.Atom("_NET_WM_PING");
    deleteWindow_ = x_.Atom("WM_DELETE_WINDOW");
    // The window sends its answers to pings to the root window, for those who listen to its
    // structure (Qt versions differ in which of the two).
    x_.WatchRoot(XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // Sync sends its ping to window_, so the window has to be found first.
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
        // The window must be viewable and carry the child's process id as the one value of
        // _NET_WM_PID, which passes over windows of other programs and ones not shown yet.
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
    // Climbs until the parent is the root. Without a window manager's frame the loop stops at once
    // and the frame is the window itself.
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
    // The geometry is relative to the parent, which for a frame is the root, so these are screen
    // coordinates.
    return {reply->x, reply->y};
}

TPoint TProgramWindow::FrameSize() const {
    auto reply =
        Owned(xcb_get_geometry_reply(x_.Get(), xcb_get_geometry(x_.Get(), Frame()), nullptr));
    if (!reply) throw std::runtime_error("the window is gone");
    // X leaves the border out of width and height; a width of 800 with a border of 2 takes up 804
    // on the screen.
    return {reply->width + 2 * reply->border_width, reply->height + 2 * reply->border_width};
}

std::string TProgramWindow::Property(const char* name) const {
    return x_.Property(window_, name);
}

std::vector<std::uint32_t> TProgramWindow::Cardinals(const char* name) const {
    return x_.Cardinals(window_, name);
}

void TProgramWindow::Sync() {
    // A fresh number for each round tells its answer from a late one to an earlier round.
    const std::uint32_t token = ++pings_;
    SendProtocolMessage(ping_, token);
    WaitForPingAnswer(token);
    // Comes after the ping, since the toolkit having read the events does not mean that the
    // program has handled them.
    if (syncRequests_.TestEnd >= 0) WaitForProgramAnswer(token);
}

// The program (the toolkit or Wine) has read every event sent before the ping.
void TProgramWindow::WaitForPingAnswer(std::uint32_t token) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto now = std::chrono::steady_clock::now();
        // Short waits let the check below notice a program that has ended; it runs only when no
        // event came in that time.
        if (auto event = x_.NextEvent(std::min(deadline, now + std::chrono::milliseconds(100)))) {
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            // Both the protocol and the number must match, so other client messages and stale
            // answers are dropped.
            if (answer->data.data32[0] == ping_ && answer->data.data32[1] == token) return;
            continue;
        }
        if (!program_.Running())
            throw std::runtime_error("the program ended while events were pending");
    }
    throw std::runtime_error("the program stopped answering (hung?)");
}

// The program has handled every input before the request: its answer is in the log.
void TProgramWindow::WaitForProgramAnswer(std::uint32_t token) {
    const std::string request = std::to_string(token) + "\n";
    if (write(syncRequests_.TestEnd, request.data(), request.size()) != ssize_t(request.size()))
        throw std::runtime_error("the program no longer reads sync requests");
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    constexpr std::string_view Answer = "kraska-sync ";
    while (std::chrono::steady_clock::now() < deadline) {
        // The log is opened anew in each round and read on from logRead_, so only bytes added
        // since are looked at.
        std::ifstream log(logFile_, std::ios::binary);
        log.seekg(std::streamoff(logRead_));
        for (char c; log.get(c); ++logRead_) {
            if (c != '\n') {
                // A line may be only half written when it is read; logLine_ keeps the part until a
                // later round brings its newline.
                logLine_ += c;
                continue;
            }
            // Lines may end in CR LF; the CR is taken off.
            if (!logLine_.empty() && logLine_.back() == '\r') logLine_.pop_back();
            if (logLine_.compare(0, Answer.size(), Answer) == 0)
                answered_ =
                    std::max(answered_, std::uint32_t(std::stoul(logLine_.substr(Answer.size()))));
            logLine_.clear();
        }
        // An answer to a later request covers the earlier ones too, hence >= and the maximum kept
        // above.
        if (answered_ >= token) return;
        if (!program_.Running())
            throw std::runtime_error("the program ended while events were pending");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw std::runtime_error("the program stopped answering sync requests (hung?)");
}

void TProgramWindow::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The arguments must begin with an xdotool command, which the message names.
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
    // The chords go out back to back, and the program is waited for once, after the last.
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
    // The form and the file reach the shell as $0 and $1, not as part of the script, so spaces or
    // quotes in them are not interpreted.
    if (RunCommand(
            {"sh", "-c", "exec xclip -selection clipboard -t \"$0\" -o >\"$1\"", form, file}) != 0)
        throw std::runtime_error("xclip could not read the clipboard as " + form);
    return FileContents(file);
}

void TProgramWindow::RequestClose() {
    // No Sync follows, because a program that obeys may end without answering; WaitForExit tells
    // when it has.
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
    // A ping carries the window it is meant for in this third field.
    message.data.data32[2] = window_;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(x_.Get(), 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, and without the flush the program might not get the message while the
    // caller waits for its answer.
    xcb_flush(x_.Get());
}

std::optional<int> TProgramWindow::WaitForExit(std::chrono::milliseconds timeout) {
    return program_.WaitForExit(timeout);
}
