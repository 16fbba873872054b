// SPDX-License-Identifier: MIT
// Measures a windowed program from outside, the same way for the program and for its baseline:
// starts it on the X display, times the way from starting the process to its window's first
// frame, optionally drags the pointer through the window as a user would, then reads the
// process's peak resident memory and ends it.
//
// First frame: the probe listens on the root window for the program's top-level window to be
// mapped, then polls a few of its pixels until every one of them differs from the screen's
// background (the X server shows a Qt window without a background until the program has
// painted into it). The probed points lie on the canvas and on the window's own background.
//
// usage: window_probe [--moves N] -- PROGRAM [ARGUMENTS...]
// prints: first_frame_ms=<milliseconds> cpu_to_first_frame_ms=<processor time of all threads
//         by then> peak_rss_kib=<VmHWM> window=<width>x<height>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FakeInput.h"
#include "MappedWindow.h"
#include "Process.h"
#include "XConnection.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto GiveUpAfter = 30s;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "window_probe: %s\n", message.c_str());
    std::exit(1);
}

// Probed points, in window coordinates: the middle (on the program's canvas) and near two
// opposite corners (on the window's background and on the canvas).
std::vector<TPoint> ProbePoints(int width, int height) {
    return {{width / 2, height / 2}, {width / 8, height / 8}, {width * 7 / 8, height * 7 / 8}};
}

void WaitForFirstFrame(const TXConnection& display, xcb_window_t window,
                       const std::vector<TPoint>& points, uint32_t background) {
    const auto until = Clock::now() + GiveUpAfter;
    while (Clock::now() < until) {
        bool allPainted = true;
        for (uint32_t pixel : display.Pixels(window, points))
            allPainted = allPainted && pixel != background;
        if (allPainted) return;
        std::this_thread::sleep_for(100us);
    }
    Fail("the window showed no frame in time");
}

// A long stroke with the first button held, sent through XTEST as a mouse sends it: a Lissajous
// path through the middle of the window, one pointer move every 250 microseconds, each a few
// pixels from the last.
void Drag(const TXConnection& display, xcb_window_t window, int width, int height, int moves) {
    const TPoint origin = display.PositionOnScreen(window);
    const auto at = [&](int step) {
        const double t = step * 0.004;
        return TPoint{origin.X + int(width * (0.6 + 0.3 * std::sin(3 * t))),
                      origin.Y + int(height * (0.5 + 0.35 * std::sin(2 * t + 0.5)))};
    };
    MovePointer(display, at(0));
    PressButton(display, 1);
    for (int step = 1; step <= moves; ++step) {
        MovePointer(display, at(step));
        std::this_thread::sleep_for(250us);
    }
    ReleaseButton(display, 1);
}

// The processor time all the process's threads have run so far, from the scheduler's own count
// in nanoseconds (much finer than the clock ticks of /proc/PID/stat).
double ProcessorMilliseconds(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onProcessor = 0;
        if (schedstat >> onProcessor) nanoseconds += onProcessor;
    }
    if (error) Fail("cannot read the program's threads");
    return nanoseconds / 1e6;
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    Fail("cannot read the program's peak memory");
}

}  // namespace

int Probe(int argc, char* argv[]) {
    int moves = 0;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--moves") == 0 && first + 1 < argc)
            moves = std::atoi(argv[++first]);
        else
            Fail(std::string("unknown argument ") + argv[first]);
    }
    if (first + 1 >= argc) Fail("usage: window_probe [--moves N] -- PROGRAM [ARGUMENTS...]");

    const TXConnection display;
    display.WatchRoot(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // The screen is expected to be one plain colour (kraska_x_server --plain-black): whatever
    // the window shows before its first frame.
    const std::vector<uint32_t> screen = display.Pixels(display.Root(), {{0, 0}, {640, 480}});
    if (screen[0] != screen[1])
        Fail("the screen is not one plain colour; start the X server plain black");

    const auto started = Clock::now();
    TProcess program(std::vector<std::string>(argv + first + 1, argv + argc));
    const pid_t pid = program.Pid();
    xcb_window_t window = 0;
    try {
        window = WaitForMappedTopLevel(display, program, GiveUpAfter);
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
    const auto [width, height] = display.Size(window);
    WaitForFirstFrame(display, window, ProbePoints(width, height), screen[0]);
    const std::chrono::duration<double, std::milli> firstFrame = Clock::now() - started;
    const double processorToFirstFrame = ProcessorMilliseconds(pid);

    if (moves > 0) {
        Drag(display, window, width, height, moves);
        // Lets the program handle what is still queued and repaint.
        std::this_thread::sleep_for(500ms);
    }
    if (!program.Running()) Fail("the program ended while being measured");
    const long peak = PeakResidentKiB(pid);
    kill(pid, SIGTERM);
    program.WaitForExit(30s);

    std::printf("first_frame_ms=%.3f cpu_to_first_frame_ms=%.3f peak_rss_kib=%ld window=%dx%d\n",
                firstFrame.count(), processorToFirstFrame, peak, width, height);
    return 0;
}

int main(int argc, char* argv[]) {
    try {
        return Probe(argc, argv);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}
