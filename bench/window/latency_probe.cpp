// SPDX-License-Identifier: MIT
// Measures a painting program's input to pixel from outside, the same way for the program, for
// the bare floor client and for other programs: starts it on the X display, waits for its
// window, then drags through a white area of it with real pointer input (XTEST) and times each
// measured move from the moment it is sent to the moment the server has put the pixel that move
// paints on the screen.
//
// The screen is watched through the DAMAGE extension on the root window: the server reports
// every rectangle drawn on the screen as it draws it, and a report covering the pixel the move
// paints ends the wait once that pixel reads differently from before the move (the pointer's
// own sprite and the repaint of other places are reports too, and are passed over).
//
// First, where asked, the repaint of a large area: a stroke from corner to corner of the area,
// then Ctrl+Z, or a click on the program's clear button, timed from the key's press or the
// button's release until five pixels along the stroke show again what they showed before it
// (white, after a clear).
// Then two kinds of measured move, each on fresh white pixels of its own:
//   mid-stroke: a press, a short stroke of a few moves a millisecond apart, then, a
//               millisecond after the last of them, a move well past where it ended;
//   isolated:   a press, a pause (each of the given lengths in turn), then one move.
// Then the processor time of all the program's threads per second of a long stroke sent at
// each given rate of moves, and how often its threads were woken per move.
//
// usage: latency_probe --area X,Y,W,H [--dot-at DX,DY] [--samples N] [--settle MS]
//                      [--pauses MS1,MS2...] [--rates R1,R2...] [--undo] [--clear-at X,Y]
//                      [--repaints N] [--scale S] -- PROGRAM [ARGUMENTS...]
//   the area is in the window's coordinates and must be white; the dot a move paints has its
//   middle DX,DY from the pointer (0,0 unless told); N measured moves of each kind (a third of
//   them, at least 5, after pauses of half a second or more). --click X,Y (repeatable) clicks
//   that point of the window first, such as a program's paint tool; --key NAME (repeatable,
//   as "End" or "ctrl+z") presses keys after the clicks. --undo and --clear-at time N (10
//   unless told) repaints of each. The moves' lengths and places are S times longer on a
//   screen of S device pixels per logical pixel (1 unless told).
// prints one line: mid_stroke_us=<v1,v2,...> isolated_<MS>_us=<...> missed=<count>
//   undo_us=<...> clear_us=<...> (when asked)
//   cpu_ms_per_s_<R>=<milliseconds> wakeups_per_move_<R>=<count> threads_woken_<R>=<count>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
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
constexpr auto MeasuredMoveGivesUpAfter = 1s;

// The short stroke before a mid-stroke move, and how far the measured move goes: far enough
// past the stroke's end that even a large brush leaves the new place white until then.
constexpr int ShortStrokeMoves = 8;
// In logical pixels: on a screen of more device pixels per logical pixel (--scale) each is as
// many times longer.
constexpr int ShortStrokeStep = 3;
constexpr int Jump = 24;
constexpr int SegmentWidth = ShortStrokeMoves * ShortStrokeStep + Jump + 24;
constexpr int RowGap = 28;
constexpr int SegmentMargin = 10;
constexpr auto LongPause = 500ms;
// The probe pixels along a large repaint's stroke, and how far apart its moves are.
constexpr int RepaintProbes = 5;
constexpr int CornerStrokeStep = 3;

// Thrown, so that the program started is ended on the way out.
[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

struct TRect {
    int X = 0, Y = 0, W = 0, H = 0;
};

class TProbe {
public:
    TProbe(const TXConnection& display, TPoint origin) : x_(display), origin_(origin) {
        auto version = Owned(xcb_damage_query_version_reply(
            x_.Get(), xcb_damage_query_version(x_.Get(), 1, 1), nullptr));
        if (!version) Fail("the X server has no DAMAGE extension");
        damageEvent_ =
            xcb_get_extension_data(x_.Get(), &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
        damage_ = xcb_generate_id(x_.Get());
        xcb_damage_create(x_.Get(), damage_, x_.Root(), XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        x_.Sync();
    }

    // The pointer to a point of the window, sent without waiting for the server.
    void Move(TPoint inWindow) const {
        xcb_test_fake_input(x_.Get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x_.Root(),
                            int16_t(origin_.X + inWindow.X), int16_t(origin_.Y + inWindow.Y), 0);
        xcb_flush(x_.Get());
    }
    void Button(bool press) const {
        xcb_test_fake_input(x_.Get(), press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, x_.Root(), 0, 0, 0);
        x_.Sync();
    }
    void Key(std::uint8_t code, bool press) const {
        xcb_test_fake_input(x_.Get(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code,
                            XCB_CURRENT_TIME, x_.Root(), 0, 0, 0);
        xcb_flush(x_.Get());
    }
    uint32_t Pixel(TPoint inWindow) const { return Pixels({inWindow})[0]; }
    std::vector<uint32_t> Pixels(const std::vector<TPoint>& inWindow) const {
        std::vector<TPoint> onScreen;
        for (const TPoint p : inWindow) onScreen.push_back({origin_.X + p.X, origin_.Y + p.Y});
        return x_.Pixels(x_.Root(), onScreen);
    }
    // Drops the damage reports that have come so far.
    void Drain() const {
        while (auto* event = xcb_poll_for_event(x_.Get())) std::free(event);
    }

    // Sends the move to `to` and gives the time until the screen shows a pixel at `dot` other
    // than `before`, or nothing when it does not within a second.
    std::optional<double> TimedMove(TPoint to, TPoint dot, uint32_t before) const {
        return Timed([&] { Move(to); }, {dot}, [&] { return Pixel(dot) != before; });
    }
    // Sends the key's press and gives the time until the points show `expected`.
    std::optional<double> TimedKey(std::uint8_t key, const std::vector<TPoint>& points,
                                   const std::vector<uint32_t>& expected) const {
        return Timed([&] { Key(key, true); }, points, [&] { return Pixels(points) == expected; });
    }
    // Releases the button and gives the time until the points show `expected`.
    std::optional<double> TimedRelease(const std::vector<TPoint>& points,
                                       const std::vector<uint32_t>& expected) const {
        return Timed(
            [&] {
                xcb_test_fake_input(x_.Get(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, x_.Root(), 0,
                                    0, 0);
                xcb_flush(x_.Get());
            },
            points, [&] { return Pixels(points) == expected; });
    }

private:
    // Does `send` and gives the time until a damage report covers one of the points and `shows`
    // holds, or nothing when that does not come within a second.
    template <class Send, class Shows>
    std::optional<double> Timed(const Send& send, const std::vector<TPoint>& points,
                                const Shows& shows) const {
        const auto sent = Clock::now();
        send();
        const auto until = sent + MeasuredMoveGivesUpAfter;
        while (Clock::now() < until) {
            xcb_generic_event_t* event = xcb_poll_for_event(x_.Get());
            if (!event) {
                pollfd readable{xcb_get_file_descriptor(x_.Get()), POLLIN, 0};
                poll(&readable, 1, 10);
                continue;
            }
            const auto arrived = Clock::now();
            bool covers = false;
            if ((event->response_type & 0x7F) == damageEvent_) {
                const auto& area = reinterpret_cast<xcb_damage_notify_event_t*>(event)->area;
                for (const TPoint p : points) {
                    const TPoint onScreen{origin_.X + p.X, origin_.Y + p.Y};
                    covers = covers || (onScreen.X >= area.x && onScreen.X < area.x + area.width &&
                                        onScreen.Y >= area.y && onScreen.Y < area.y + area.height);
                }
            }
            std::free(event);
            if (covers && shows())
                return std::chrono::duration<double, std::micro>(arrived - sent).count();
        }
        return std::nullopt;
    }

    const TXConnection& x_;
    TPoint origin_;
    uint8_t damageEvent_ = 0;
    xcb_damage_damage_t damage_ = 0;
};

// The places of the measured moves: segments of rows across the area, each used once.
std::vector<TPoint> SegmentStarts(const TRect& area, int scale) {
    std::vector<TPoint> starts;
    const int margin = SegmentMargin * scale, width = SegmentWidth * scale;
    for (int y = area.Y + margin; y + margin <= area.Y + area.H; y += RowGap * scale)
        for (int x = area.X + margin; x + width + margin <= area.X + area.W; x += width)
            starts.push_back({x, y});
    return starts;
}

struct TThreadCounts {
    double ProcessorMs = 0;
    std::map<std::string, long> Wakeups;  // by thread id
};

// The scheduler's own counts for every thread of the process: time on a processor in
// nanoseconds, and how many times it went to sleep and was woken.
TThreadCounts ThreadCounts(pid_t pid) {
    TThreadCounts counts;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onProcessor = 0;
        if (schedstat >> onProcessor) counts.ProcessorMs += onProcessor / 1e6;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                counts.Wakeups[task.path().filename()] = std::atol(line.c_str() + 24);
        }
    }
    if (error) Fail("cannot read the program's threads");
    return counts;
}

std::string Joined(const std::vector<double>& values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
    return out.str();
}

}  // namespace

int Probe(int argc, char* argv[]) {
    TRect area;
    TPoint dotAt;
    std::vector<TPoint> clicks;
    std::vector<std::string> keys;
    std::vector<int> pausesMs = {40};
    bool undo = false;
    std::optional<TPoint> clearAt;
    int repaints = 10;
    int scale = 1;
    int samples = 40;
    int settleMs = 1000;
    std::vector<int> rates = {1000, 8000};
    int first = 1;
    const auto numbers = [](const char* value) {
        std::vector<int> list;
        std::istringstream items(value);
        for (std::string item; std::getline(items, item, ',');) list.push_back(std::stoi(item));
        return list;
    };
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        const std::string option = argv[first];
        if (option == "--undo") {
            undo = true;
            continue;
        }
        if (first + 1 >= argc) Fail("missing value of " + option);
        const char* value = argv[++first];
        if (option == "--area") {
            if (std::sscanf(value, "%d,%d,%d,%d", &area.X, &area.Y, &area.W, &area.H) != 4)
                Fail("--area X,Y,W,H");
        } else if (option == "--dot-at") {
            if (std::sscanf(value, "%d,%d", &dotAt.X, &dotAt.Y) != 2) Fail("--dot-at DX,DY");
        } else if (option == "--click") {
            TPoint at;
            if (std::sscanf(value, "%d,%d", &at.X, &at.Y) != 2) Fail("--click X,Y");
            clicks.push_back(at);
        } else if (option == "--clear-at") {
            TPoint at;
            if (std::sscanf(value, "%d,%d", &at.X, &at.Y) != 2) Fail("--clear-at X,Y");
            clearAt = at;
        } else if (option == "--key") {
            keys.emplace_back(value);
        } else if (option == "--pauses") {
            pausesMs = numbers(value);
        } else if (option == "--scale") {
            scale = std::max(1, std::atoi(value));
        } else if (option == "--repaints") {
            repaints = std::atoi(value);
        } else if (option == "--samples") {
            samples = std::atoi(value);
        } else if (option == "--settle") {
            settleMs = std::atoi(value);
        } else if (option == "--rates") {
            rates = numbers(value);
        } else {
            Fail("unknown argument " + option);
        }
    }
    if (first + 1 >= argc || area.W <= 0)
        Fail("usage: latency_probe --area X,Y,W,H ... -- PROGRAM");
    // Sleeps to the microsecond, for the steady rates of moves.
    prctl(PR_SET_TIMERSLACK, 1UL);

    const TXConnection display;
    display.WatchRoot(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    TProcess program(std::vector<std::string>(argv + first + 1, argv + argc));
    const pid_t pid = program.Pid();
    const xcb_window_t window = WaitForMappedTopLevel(display, program, GiveUpAfter);
    // The program shows and settles its window (and finishes starting) in its own time.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const TPoint origin = display.PositionOnScreen(window);
    const TProbe probe(display, origin);

    for (const TPoint at : clicks) {
        probe.Move(at);
        probe.Button(true);
        probe.Button(false);
        std::this_thread::sleep_for(200ms);
    }
    for (const std::string& key : keys) {
        PressChord(display, PcChord(key));
        std::this_thread::sleep_for(200ms);
    }
    probe.Drain();

    int missed = 0;
    // A stroke from corner to corner of the area, ended, and the points along it that it
    // changed with what they showed before it.
    const auto cornerStroke = [&]() {
        const TPoint from{area.X + 4, area.Y + 4};
        const int length = std::min(area.W, area.H) - 8 - std::max(dotAt.X, dotAt.Y);
        std::vector<TPoint> points;
        for (int i = 0; i < RepaintProbes; ++i) {
            const int along = length * (2 * i + 1) / (2 * RepaintProbes);
            points.push_back({from.X + along + dotAt.X, from.Y + along + dotAt.Y});
        }
        const std::vector<uint32_t> before = probe.Pixels(points);
        probe.Move(from);
        probe.Button(true);
        for (int along = CornerStrokeStep; along <= length; along += CornerStrokeStep) {
            std::this_thread::sleep_for(1ms);
            probe.Move({from.X + along, from.Y + along});
        }
        probe.Button(false);
        std::this_thread::sleep_for(100ms);
        const std::vector<uint32_t> after = probe.Pixels(points);
        for (int i = 0; i < RepaintProbes; ++i) {
            if (after[i] == before[i]) Fail("the corner-to-corner stroke left a probe unpainted");
        }
        probe.Drain();
        return std::pair(points, before);
    };
    std::vector<double> undos, clears;
    const std::vector<std::uint8_t> undoKeys = PcChord("ctrl+z");
    for (int i = 0; undo && i < repaints; ++i) {
        const auto [points, before] = cornerStroke();
        probe.Key(undoKeys[0], true);
        const std::optional<double> took = probe.TimedKey(undoKeys[1], points, before);
        took ? undos.push_back(*took) : void(++missed);
        probe.Key(undoKeys[1], false);
        probe.Key(undoKeys[0], false);
        std::this_thread::sleep_for(100ms);
    }
    for (int i = 0; clearAt && i < repaints; ++i) {
        const auto [points, before] = cornerStroke();
        probe.Move(*clearAt);
        probe.Button(true);
        std::this_thread::sleep_for(50ms);
        probe.Drain();
        const std::optional<double> took =
            probe.TimedRelease(points, std::vector<uint32_t>(points.size(), 0xFFFFFF));
        took ? clears.push_back(*took) : void(++missed);
        std::this_thread::sleep_for(100ms);
    }
    probe.Drain();

    // The moves, each kind in turn: mid-stroke, then isolated after each pause.
    std::vector<std::pair<int, int>> kinds = {{-1, samples}};  // (pause, samples); -1 mid-stroke
    for (const int pause : pausesMs)
        kinds.push_back({pause, std::chrono::milliseconds(pause) >= LongPause
                                    ? std::max(5, samples / 3)
                                    : samples});
    std::vector<int> plan;
    for (int round = 0; round < samples; ++round) {
        for (int kind = 0; kind < int(kinds.size()); ++kind)
            if (round < kinds[kind].second) plan.push_back(kind);
    }
    const std::vector<TPoint> starts = SegmentStarts(area, scale);
    if (starts.size() < plan.size()) Fail("the area is too small for the samples");
    std::vector<std::vector<double>> took(kinds.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        const TPoint start = starts[i];
        const int kind = plan[i];
        const bool mid = kind == 0;
        const int strokeEnd = start.X + (mid ? ShortStrokeMoves * ShortStrokeStep * scale : 0);
        const TPoint target{strokeEnd + Jump * scale, start.Y};
        const TPoint dot{target.X + dotAt.X, target.Y + dotAt.Y};
        const uint32_t before = probe.Pixel(dot);
        if (before != probe.Pixel(start))
            Fail("the area is not plain where it is drawn on, at " + std::to_string(start.X) + "," +
                 std::to_string(start.Y) + " of the window at " + std::to_string(origin.X) + "," +
                 std::to_string(origin.Y));
        probe.Move(start);
        probe.Button(true);
        if (mid) {
            auto next = Clock::now();
            for (int step = 1; step <= ShortStrokeMoves; ++step) {
                next += 1ms;
                std::this_thread::sleep_until(next);
                probe.Move({start.X + step * ShortStrokeStep * scale, start.Y});
            }
            std::this_thread::sleep_until(next + 1ms);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kinds[kind].first));
            probe.Drain();
        }
        const std::optional<double> moved = probe.TimedMove(target, dot, before);
        moved ? took[kind].push_back(*moved) : void(++missed);
        probe.Button(false);
        // Lets the program finish with this stroke before the next one starts.
        std::this_thread::sleep_for(30ms);
        probe.Drain();
    }

    std::string load;
    for (const int rate : rates) {
        // A long stroke round an ellipse in the area, one move every 1/rate seconds, about
        // a pixel apart at 1,000 a second.
        const int moves = rate;  // one second of moves
        const auto period = std::chrono::nanoseconds(1'000'000'000 / rate);
        const auto at = [&](int step) {
            const double t = 2 * M_PI * step / 1500.0 * (1000.0 / rate);
            return TPoint{area.X + int(area.W * (0.5 + 0.4 * std::cos(t))),
                          area.Y + int(area.H * (0.5 + 0.4 * std::sin(t)))};
        };
        probe.Move(at(0));
        probe.Button(true);
        std::this_thread::sleep_for(50ms);
        probe.Drain();
        const TThreadCounts before = ThreadCounts(pid);
        const auto started = Clock::now();
        auto next = started;
        for (int step = 1; step <= moves; ++step) {
            next += period;
            std::this_thread::sleep_until(next);
            probe.Move(at(step));
            if (step % 256 == 0) probe.Drain();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        // What was sent is handled by now; the program idles again.
        std::this_thread::sleep_for(200ms);
        const TThreadCounts after = ThreadCounts(pid);
        probe.Button(false);
        probe.Drain();
        long wakeups = 0;
        int woken = 0;
        for (const auto& [thread, count] : after.Wakeups) {
            const auto was = before.Wakeups.find(thread);
            const long more = count - (was == before.Wakeups.end() ? 0 : was->second);
            wakeups += more;
            // A thread woken for at least one move in ten takes part in handling them.
            if (more * 10 >= moves) ++woken;
        }
        char line[200];
        std::snprintf(line, sizeof line,
                      " cpu_ms_per_s_%d=%.2f wakeups_per_move_%d=%.3f threads_woken_%d=%d", rate,
                      (after.ProcessorMs - before.ProcessorMs) / seconds, rate,
                      double(wakeups) / moves, rate, woken);
        load += line;
    }

    if (!program.Running()) Fail("the program ended while being measured");
    kill(pid, SIGTERM);
    if (!program.WaitForExit(10s)) kill(pid, SIGKILL);
    std::string moves = "mid_stroke_us=" + Joined(took[0]);
    for (size_t kind = 1; kind < kinds.size(); ++kind)
        moves += " isolated_" + std::to_string(kinds[kind].first) + "_us=" + Joined(took[kind]);
    if (undo) moves += " undo_us=" + Joined(undos);
    if (clearAt) moves += " clear_us=" + Joined(clears);
    std::printf("%s missed=%d%s\n", moves.c_str(), missed, load.c_str());
    return 0;
}

int main(int argc, char* argv[]) {
    try {
        return Probe(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "latency_probe: %s\n", error.what());
        return 1;
    }
}
