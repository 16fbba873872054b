// SPDX-License-Identifier: MIT
// The repaint after a short stroke against a repaint of the whole canvas, side by side in one
// process and one shown window, built exactly as the program builds it.
//
// Each iteration starts from a settled window (no repaint pending, the X server idle) and
// times the request and the repaint itself: the canvas's queued repaint of what the stroke
// touched, or update() of the whole canvas, then the window's update request, which paints
// into the backing store and flushes it. The stroke is drawn before the clock starts. The
// canvas's paint events are counted too: "painted_pixels" is the area they cover.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "canvas/TImage.h"
#include "shell/DesktopColors.h"
#include "shell/Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

class PaintCounter : public QObject {
public:
    int Paints = 0;
    long Pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                Pixels += long(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

TForm1* Form = nullptr;
PaintCounter* CanvasPaints = nullptr;

// Delivers everything pending, then waits for the X server to finish what it was sent.
void Settle() {
    QCoreApplication::processEvents();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    QCoreApplication::processEvents();
}

// Times `repaint` (which must make the canvas repaint) on the settled window after `prepare`,
// and reports the canvas area painted.
template <class Prepare, class Repaint>
void TimeRepaints(benchmark::State& state, const Prepare& prepare, const Repaint& repaint) {
    long pixels = 0;
    for (auto _ : state) {
        Settle();
        prepare();
        CanvasPaints->Paints = 0;
        CanvasPaints->Pixels = 0;
        const auto start = Clock::now();
        repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (CanvasPaints->Paints == 0) {
            state.SkipWithError("the canvas was not repainted");
            break;
        }
        pixels += CanvasPaints->Pixels;
    }
    state.counters["painted_pixels"] =
        benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

// A 12-pixel move with the start-up brush, each time on a part of the canvas not yet painted
// (a stamp leaves a point it has painted once unchanged), clearing the canvas when it is full.
void RepaintAfterShortStroke(benchmark::State& state) {
    constexpr int Spacing = 40, Columns = 16, Rows = 12;
    int next = 0;
    TimeRepaints(
        state,
        [&] {
            if (next % (Columns * Rows) == 0) {
                Form->Button1Click();
                Settle();
            }
            const int x = 20 + Spacing * (next % Columns),
                      y = 20 + Spacing * (next / Columns % Rows);
            ++next;
            Form->Image1MouseDown(Qt::LeftButton, {}, x, y);
            Form->Image1MouseMove(Qt::LeftButton, {}, x + 12, y + 6);
            Form->Image1MouseUp(Qt::LeftButton, {}, x + 12, y + 6);
        },
        // The canvas's own queued call turns what the stroke touched into a repaint request.
        [] { QCoreApplication::sendPostedEvents(Form->Image1, QEvent::MetaCall); });
}

void RepaintWholeCanvas(benchmark::State& state) {
    TimeRepaints(
        state, [] {}, [] { Form->Image1->update(); });
}

BENCHMARK(RepaintAfterShortStroke)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintWholeCanvas)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // As the program starts.
    SetSystemColors(DesktopSystemColors(QApplication::palette()));
    TForm1 form;
    form.show();

    // Shown, painted once, and past the start-up clear of the canvas.
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while ((!form.windowHandle() || !form.windowHandle()->isExposed() || form.Timer1->isActive()) &&
           Clock::now() < giveUp) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (form.Timer1->isActive()) {
        std::fprintf(stderr, "repaint_benchmark: the window was not shown in time\n");
        return 1;
    }
    PaintCounter counter;
    form.Image1->installEventFilter(&counter);
    Form = &form;
    CanvasPaints = &counter;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
