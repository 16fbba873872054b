// SPDX-License-Identifier: MIT
#include "BrowserPage.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "Png.h"

namespace {
// KRASKA_E2E_BROWSER names the browser: chromium (when unset) or firefox.
std::string BrowserDriver() {
    const char* browser = std::getenv("KRASKA_E2E_BROWSER");
    // An unset variable gives chromium, but one set to an empty string matches neither name and
    // throws.
    const std::string name = browser ? browser : "chromium";
    if (name == "chromium") return KRASKA_BROWSER_PAGE;
    if (name == "firefox") return KRASKA_FIREFOX_PAGE;
    throw std::runtime_error("KRASKA_E2E_BROWSER is neither chromium nor firefox: " + name);
}
}  // namespace

TBrowserPage::TBrowserPage(const std::string& page, const std::string& logFile, int pixelRatio,
                           TScreen screen)
    : ratio_(pixelRatio), screen_(screen), zoom_(pixelRatio) {
    // One end stays here as channel_, the other goes to the driver. SOCK_CLOEXEC keeps channel_
    // itself from being inherited across an exec.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no socket pair for the browser's driver");
    channel_ = ends[0];
    std::vector<std::string> command{"/usr/bin/python3",
                                     BrowserDriver(),
                                     page,
                                     std::to_string(pixelRatio),
                                     std::to_string(screen.Width),
                                     std::to_string(screen.Height)};
    if (screen.Touch) command.push_back("touch");
    driver_ = std::make_unique<TProcess>(command, logFile, ends[1]);
    // The driver has its end by now. While this process still held a copy, a driver that died
    // would never show as end of file, and the read in Ask would block for good.
    close(ends[1]);
    // The window's client area: where the page put the program's screen.
    std::istringstream client(Ask(""));
    // The empty command sends nothing and only waits for the driver's first line: "ok 40 30 700
    // 500" would give origin 40,30 and size 700 x 500.
    client >> origin_.X >> origin_.Y >> size_.X >> size_.Y;
    if (screen.Touch) zoom_ = std::stod(Ask("ratio"));
}

// Asks for the close only if RequestClose has no answer yet. A driver that is already gone makes
// Ask throw, which must not leave a destructor. The channel stays open until the wait is over.
TBrowserPage::~TBrowserPage() {
    if (!errors_) {
        try {
            Ask("close");
        } catch (const std::exception&) {
        }
    }
    driver_->WaitForExit(std::chrono::seconds(30));
    close(channel_);
}

// One line out, one line back: each command must have its answer read before the next is sent, or
// later answers would be taken for the wrong command.
std::string TBrowserPage::Ask(const std::string& command) {
    if (!command.empty()) {
        const std::string line = command + "\n";
        // A stream socket may accept only part of the line, so the rest is sent from where the
        // last write stopped.
        for (std::size_t sent = 0; sent < line.size();) {
            const ssize_t n = write(channel_, line.data() + sent, line.size() - sent);
            if (n <= 0) throw std::runtime_error("the browser's driver is gone");
            sent += std::size_t(n);
        }
    }
    std::size_t end;
    while ((end = pending_.find('\n')) == std::string::npos) {
        char buffer[4096];
        const ssize_t n = read(channel_, buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("the browser's driver ended (see the test's log)");
        pending_.append(buffer, std::size_t(n));
    }
    const std::string answer = pending_.substr(0, end);
    // A read can bring bytes beyond the newline; they stay in pending_ for the next call.
    pending_.erase(0, end + 1);
    if (answer.rfind("ok", 0) != 0) throw std::runtime_error("the browser: " + answer);
    // Skips "ok" and the space after it: "ok 1.25" gives "1.25", a bare "ok" an empty string.
    return answer.size() > 3 ? answer.substr(3) : std::string();
}

TPoint TBrowserPage::ScreenSize() const {
    // Uses the ratio given at construction, not zoom_: 1400 x 1300 at ratio 2 is 2800 x 2600. Turn
    // changes the result, Zoom and Pinch do not.
    return {ratio_ * screen_.Width, ratio_ * screen_.Height};
}

void TBrowserPage::MoveTo(TPoint p) {
    Ask("move " + std::to_string(p.X) + " " + std::to_string(p.Y));
}

void TBrowserPage::Press(int button) {
    Ask("press " + std::to_string(button));
}

void TBrowserPage::Release(int button) {
    Ask("release " + std::to_string(button));
}

void TBrowserPage::Keys(const std::vector<std::string>& keys) {
    std::string command = "keys";
    for (const std::string& key : keys) command += " " + key;
    Ask(command);
}

void TBrowserPage::Focus() {
    Ask("focus");
}

void TBrowserPage::Resize(int, int) {}

void TBrowserPage::Sync() {
    Ask("sync");
}

TScreenshot TBrowserPage::Screenshot() {
    const std::string file = temp_.Path() + "/window.png";
    // The rectangle is the cached client area, which is why Zoom, Pinch and Turn each end with
    // ReadClient.
    Ask("screenshot " + std::to_string(origin_.X) + " " + std::to_string(origin_.Y) + " " +
        std::to_string(size_.X) + " " + std::to_string(size_.Y) + " " + file);
    return ReadPng(FileContents(file));
}

std::string TBrowserPage::Clipboard(const std::string& form) {
    const std::string file = temp_.Path() + "/clipboard";
    Ask("clipboard " + form + " " + file);
    return FileContents(file);
}

void TBrowserPage::RequestClose() {
    if (!errors_) errors_ = std::stoi(Ask("close"));
}

void TBrowserPage::ReadClient() {
    std::istringstream client(Ask("client"));
    client >> origin_.X >> origin_.Y >> size_.X >> size_.Y;
}

void TBrowserPage::Zoom(double ratio) {
    std::ostringstream command;
    command << "zoom " << ratio;
    // Keeps the ratio the driver answers with, which may differ slightly from the one asked for.
    zoom_ = std::stod(Ask(command.str()));
    ReadClient();
}

namespace {
std::string AtPoint(const char* command, double x, double y) {
    std::ostringstream line;
    // 17 significant digits carry a double over exactly; the default of 6 would round 1234.5678 to
    // 1234.57.
    line.precision(17);
    line << command << " " << x << " " << y;
    return line.str();
}
}  // namespace

void TBrowserPage::TouchStart(double x, double y) {
    Ask(AtPoint("touch-start", x, y));
}

void TBrowserPage::TouchMove(double x, double y) {
    Ask(AtPoint("touch-move", x, y));
}

void TBrowserPage::TouchEnd() {
    Ask("touch-end");
}

void TBrowserPage::Pinch(double scale) {
    std::ostringstream command;
    command.precision(17);
    command << "pinch " << scale;
    zoom_ = std::stod(Ask(command.str()));
    ReadClient();
}

TPoint TBrowserPage::Rendered() {
    std::istringstream size(Ask("rendered"));
    TPoint rendered;
    size >> rendered.X >> rendered.Y;
    return rendered;
}

void TBrowserPage::Turn() {
    // Swapped first, since the command sends the new size: 1400 x 1300 becomes "turn 1300 1400".
    std::swap(screen_.Width, screen_.Height);
    zoom_ = std::stod(
        Ask("turn " + std::to_string(screen_.Width) + " " + std::to_string(screen_.Height)));
    ReadClient();
}

void TBrowserPage::MoveToDevicePoint(double x, double y) {
    Ask(AtPoint("move", x, y));
}

std::vector<std::string> TBrowserPage::KeysKept(const std::vector<std::string>& keys) {
    std::string command = "kept";
    for (const std::string& key : keys) command += " " + key;
    std::istringstream answer(Ask(command));
    // Splits the answer at white space, one word to an element.
    return {std::istream_iterator<std::string>(answer), {}};
}

void TBrowserPage::ClickText() {
    Ask("click-text");
}

std::optional<int> TBrowserPage::WaitForExit(std::chrono::milliseconds timeout) {
    // Before RequestClose has its answer there is nothing to wait for, so this returns at once.
    // Afterwards the status comes from that answer, not from the driver's exit: 0 stays 0, and 3
    // becomes 1.
    if (!errors_) return std::nullopt;
    driver_->WaitForExit(timeout);
    return *errors_ == 0 ? 0 : 1;
}
