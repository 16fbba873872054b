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

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto GiveUpAfter = 30s;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "window_probe: %s\n", message.c_str());
    std::exit(1);
}

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return {reply, &std::free};
}

struct Point {
    int x, y;
};

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_))
            Fail("cannot connect to the X display (is DISPLAY set?)");
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~Display() { xcb_disconnect(connection_); }

    xcb_window_t root() const { return screen_->root; }

    void WatchTopLevelWindows() {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root(), XCB_CW_EVENT_MASK, &mask);
        Sync();
    }

    // The pixels at these points of the drawable, requested together to save round trips.
    std::vector<uint32_t> Pixels(xcb_drawable_t drawable, const std::vector<Point>& points) {
        std::vector<xcb_get_image_cookie_t> cookies;
        for (Point p : points) {
            cookies.push_back(xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable,
                                            int16_t(p.x), int16_t(p.y), 1, 1, ~0u));
        }
        std::vector<uint32_t> pixels;
        for (auto cookie : cookies) {
            auto reply = Own(xcb_get_image_reply(connection_, cookie, nullptr));
            if (!reply || xcb_get_image_data_length(reply.get()) < 4)
                Fail("cannot read the window's pixels");
            uint32_t pixel;
            std::memcpy(&pixel, xcb_get_image_data(reply.get()), 4);
            pixels.push_back(pixel & 0xFFFFFF);
        }
        return pixels;
    }

    Point PositionOnScreen(xcb_window_t window) {
        auto reply = Own(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0), nullptr));
        if (!reply) Fail("the window went away");
        return {reply->dst_x, reply->dst_y};
    }

    std::pair<int, int> Size(xcb_window_t window) {
        auto reply = Own(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!reply) Fail("the window went away");
        return {reply->width, reply->height};
    }

    // A round trip: the server has handled every request sent before.
    void Sync() {
        auto reply =
            Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    // The next event, or nothing once the time is up.
    ReplyPtr<xcb_generic_event_t> NextEvent(Clock::time_point until) {
        for (;;) {
            if (auto* event = xcb_poll_for_event(connection_)) return Own(event);
            if (xcb_connection_has_error(connection_)) Fail("lost the X display");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left <= 0ms) return Own<xcb_generic_event_t>(nullptr);
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, int(std::min<long>(left.count(), 50)));
        }
    }

    void FakePointer(uint8_t type, uint8_t button, Point at = {0, 0}) {
        xcb_test_fake_input(connection_, type, button, XCB_CURRENT_TIME, root(), int16_t(at.x),
                            int16_t(at.y), 0);
    }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
};

pid_t Start(char** argv) {
    pid_t pid;
    if (int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ))
        Fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
    return pid;
}

bool StillRunning(pid_t pid) {
    int status;
    return waitpid(pid, &status, WNOHANG) == 0;
}

xcb_window_t WaitForMappedTopLevel(Display& display, pid_t pid) {
    const auto until = Clock::now() + GiveUpAfter;
    while (Clock::now() < until) {
        auto event = display.NextEvent(std::min(until, Clock::now() + 100ms));
        if (!event) {
            if (!StillRunning(pid)) Fail("the program ended before showing a window");
            continue;
        }
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
        if (!map->override_redirect) return map->window;
    }
    Fail("no window was shown in time");
}

// Probed points, in window coordinates: the middle (on the program's canvas) and near two
// opposite corners (on the window's background and on the canvas).
std::vector<Point> ProbePoints(int width, int height) {
    return {{width / 2, height / 2}, {width / 8, height / 8}, {width * 7 / 8, height * 7 / 8}};
}

void WaitForFirstFrame(Display& display, xcb_window_t window, const std::vector<Point>& points,
                       uint32_t background) {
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

// A long stroke with the first button held: a Lissajous path through the middle of the window,
// one pointer move every 250 microseconds, each a few pixels from the last.
void Drag(Display& display, xcb_window_t window, int width, int height, int moves) {
    const Point origin = display.PositionOnScreen(window);
    const auto at = [&](int step) {
        const double t = step * 0.004;
        return Point{origin.x + int(width * (0.6 + 0.3 * std::sin(3 * t))),
                     origin.y + int(height * (0.5 + 0.35 * std::sin(2 * t + 0.5)))};
    };
    display.FakePointer(XCB_MOTION_NOTIFY, 0, at(0));
    display.FakePointer(XCB_BUTTON_PRESS, 1);
    display.Sync();
    for (int step = 1; step <= moves; ++step) {
        display.FakePointer(XCB_MOTION_NOTIFY, 0, at(step));
        display.Sync();
        std::this_thread::sleep_for(250us);
    }
    display.FakePointer(XCB_BUTTON_RELEASE, 1);
    display.Sync();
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

int main(int argc, char* argv[]) {
    int moves = 0;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--moves") == 0 && first + 1 < argc)
            moves = std::atoi(argv[++first]);
        else
            Fail(std::string("unknown argument ") + argv[first]);
    }
    if (first + 1 >= argc) Fail("usage: window_probe [--moves N] -- PROGRAM [ARGUMENTS...]");

    Display display;
    display.WatchTopLevelWindows();
    // The screen is expected to be one plain colour (Xvfb -br): whatever the window shows
    // before its first frame.
    const std::vector<uint32_t> screen = display.Pixels(display.root(), {{0, 0}, {640, 480}});
    if (screen[0] != screen[1]) Fail("the screen is not one plain colour; start Xvfb with -br");

    const auto started = Clock::now();
    const pid_t pid = Start(argv + first + 1);
    const xcb_window_t window = WaitForMappedTopLevel(display, pid);
    const auto [width, height] = display.Size(window);
    WaitForFirstFrame(display, window, ProbePoints(width, height), screen[0]);
    const std::chrono::duration<double, std::milli> firstFrame = Clock::now() - started;
    const double processorToFirstFrame = ProcessorMilliseconds(pid);

    if (moves > 0) {
        Drag(display, window, width, height, moves);
        // Lets the program handle what is still queued and repaint.
        std::this_thread::sleep_for(500ms);
    }
    if (!StillRunning(pid)) Fail("the program ended while being measured");
    const long peak = PeakResidentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);

    std::printf("first_frame_ms=%.3f cpu_to_first_frame_ms=%.3f peak_rss_kib=%ld window=%dx%d\n",
                firstFrame.count(), processorToFirstFrame, peak, width, height);
    return 0;
}
