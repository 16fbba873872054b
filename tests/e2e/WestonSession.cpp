// SPDX-License-Identifier: MIT
#include "WestonSession.h"

#include <signal.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "FakeInput.h"
#include "painting/FormLayout.h"

using namespace std::chrono_literals;

namespace {

// Runs the program as a Wayland client inside a Weston that is itself a window on an X display,
// and drives it from the X side. Input goes in through the X connection and pictures come from the
// X root window, while the clipboard is read by a separate Wayland client. The private runtime
// folder ties these together: it holds the socket that both the program and wl-paste connect to,
// so Weston has to be listening before either starts.
constexpr const char* Socket = "kraska-weston";

}  // namespace

TWestonSession::TWestonSession(const std::string& program, const std::string& display,
                               const std::string& logFile)
    : display_(display), x_(display) {
    // XDG_RUNTIME_DIR must be accessible to its owner alone, mode 0700.
    std::filesystem::permissions(runtime_.Path(), std::filesystem::perms::owner_all);
    weston_ = std::make_unique<TProcess>(
        std::vector<std::string>{
            "env", "DISPLAY=" + display, "XDG_RUNTIME_DIR=" + runtime_.Path(), "weston",
            "--backend=x11-backend.so", "--use-pixman", "--width=" + std::to_string(OutputSize.X),
            "--height=" + std::to_string(OutputSize.Y), "--shell=kiosk-shell.so",
            std::string("--socket=") + Socket, "--idle-time=0", "--no-config"},
        logFile + ".weston");
    const std::string socket = runtime_.Path() + "/" + Socket;
    // The socket's appearance is the sign that Weston is up. A Weston that exits early ends the
    // wait at once instead of using up the 30 seconds.
    for (auto deadline = std::chrono::steady_clock::now() + 30s;
         !std::filesystem::exists(socket);) {
        if (std::chrono::steady_clock::now() > deadline || !weston_->Running())
            throw std::runtime_error("Weston did not start; see " + logFile + ".weston");
        std::this_thread::sleep_for(20ms);
    }
    // WAYLAND_DISPLAY is an absolute path here, which Wayland clients use as it stands.
    program_ = std::make_unique<TProcess>(
        std::vector<std::string>{"env", "-u", "DISPLAY", "QT_QPA_PLATFORM=wayland",
                                 "WAYLAND_DISPLAY=" + socket, "XDG_RUNTIME_DIR=" + runtime_.Path(),
                                 program},
        logFile);
    // Shown: the canvas white, the window's background around it.
    const TPoint canvas{FormLayout::Image1.Left + FormLayout::Image1.Width / 2,
                        FormLayout::Image1.Top + FormLayout::Image1.Height / 2};
    const TScreenshot shot = ScreenshotShowing(
        [&](const TScreenshot& s) {
            // The pixel at 2, 2 must be neither black nor white, so a blank screen of either
            // colour does not pass for the window.
            return s.At(canvas.X, canvas.Y) == 0xFFFFFF && s.At(2, 2) != 0 &&
                   s.At(2, 2) != 0xFFFFFF;
        },
        60s);
    if (shot.At(canvas.X, canvas.Y) != 0xFFFFFF || !program_->Running())
        throw std::runtime_error("the program's window did not show under Weston; see " + logFile);
}

TWestonSession::~TWestonSession() {
    // The client goes before its compositor, and the runtime folder, a member, outlives both.
    program_.reset();
    weston_.reset();
}

void TWestonSession::MoveTo(TPoint p) {
    MovePointer(x_, p);
    Sync();
}

void TWestonSession::Press(int button) {
    PressButton(x_, button);
    Sync();
}

void TWestonSession::Release(int button) {
    ReleaseButton(x_, button);
    Sync();
}

void TWestonSession::Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) PressChord(x_, PcChord(key));
    Sync();
}

void TWestonSession::Sync() {
    x_.Sync();
    std::this_thread::sleep_for(100ms);
}

TScreenshot TWestonSession::Screenshot() {
    const std::string file = runtime_.Path() + "/screen.xwd";
    if (RunCommand({"xwd", "-silent", "-root", "-display", display_, "-out", file}) != 0)
        throw std::runtime_error("xwd failed");
    return ReadXwd(file);
}

std::string TWestonSession::Clipboard(const std::string& form) {
    const std::string file = runtime_.Path() + "/clipboard";
    // The shell takes the file as $0 and the later arguments as $@, so no name needs quoting: the
    // form text/plain runs wl-paste --no-newline --type text/plain into that file.
    std::vector<std::string> command = {"env",
                                        "WAYLAND_DISPLAY=" + runtime_.Path() + "/" + Socket,
                                        "XDG_RUNTIME_DIR=" + runtime_.Path(),
                                        "sh",
                                        "-c",
                                        "exec wl-paste \"$@\" >\"$0\"",
                                        file};
    // TARGETS is X11's name for the list of offered forms; wl-paste has an option for it.
    if (form == "TARGETS")
        command.push_back("--list-types");
    else
        command.insert(command.end(), {"--no-newline", "--type", form});
    if (RunCommand(command) != 0)
        throw std::runtime_error("wl-paste could not read the clipboard as " + form);
    return FileContents(file);
}

void TWestonSession::RequestClose() {
    // Only sends the signal; WaitForExit then collects the exit.
    if (program_) kill(program_->Pid(), SIGTERM);
}

std::optional<int> TWestonSession::WaitForExit(std::chrono::milliseconds timeout) {
    return program_->WaitForExit(timeout);
}
