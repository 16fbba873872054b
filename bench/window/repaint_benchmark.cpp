// SPDX-License-Identifier: MIT
// The repaint after a short stroke against an empty repaint of one canvas pixel (and, for
// scale, of the whole canvas), side by side in one process and one shown window, built exactly
// as the program builds it.
//
// Each iteration starts from a settled window (no repaint pending, the X server idle) and
// times the request and the repaint itself: the canvas's queued repaint of what the stroke or
// the one pixel touched, or update() of the whole canvas, then the window's update request,
// which paints into the backing store and flushes it (on X11 the canvas puts its pixels on the
// screen itself, at once). The stroke is drawn before the clock starts. Every paint event of
// the window and its controls is watched too, and the canvas's own repaints: "painted_pixels"
// is the area of the window they cover together, "canvas_pixels" the canvas's share of it.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/DesktopColors.h"
#include "shell/DisplayConnection.h"
#include "shell/TImage.h"
#include "shell/Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

long AreaOf(const QRegion& region) {
    long area = 0;
    for (const QRect& r : region) area += long(r.width()) * r.height();
    return area;
}

// Watches the paint events of one window's widgets, in window coordinates.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window, QWidget* canvas) : window_(window), canvas_(canvas) {}

    int CanvasPaints = 0;
    QRegion Painted;        // by any widget of the window
    QRegion CanvasPainted;  // by the canvas

    void Reset() {
        CanvasPaints = 0;
        Painted = CanvasPainted = QRegion();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(window_, QPoint(0, 0)));
            Painted += region;
            if (widget == canvas_) {
                ++CanvasPaints;
                CanvasPainted += region;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QWidget* canvas_;
};

TForm1* Form = nullptr;
PaintCounter* Paints = nullptr;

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

// The area the canvas has yet to show, left as it was. On X11 the canvas puts a drawing's
// pixels on the screen itself, with no paint event: this is then the area it repaints.
TRect PendingCanvasArea() {
    TRaster& canvas = Form->Image1->Canvas();
    const TRect pending = canvas.TakeDirty();
    if (!pending.IsEmpty()) canvas.MarkDirty(pending);
    return pending;
}

// Times `repaint` (which must make the canvas repaint) on the settled window after `prepare`,
// and reports the canvas area painted.
template <class Prepare, class Repaint>
void TimeRepaints(benchmark::State& state, const Prepare& prepare, const Repaint& repaint) {
    long pixels = 0, canvasPixels = 0;
    for (auto _ : state) {
        Settle();
        prepare();
        const TRect pending = PendingCanvasArea();
        Paints->Reset();
        const auto start = Clock::now();
        repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        const bool presented = !pending.IsEmpty() && PendingCanvasArea().IsEmpty();
        if (Paints->CanvasPaints == 0 && !presented) {
            state.SkipWithError("the canvas was not repainted");
            break;
        }
        const long presentedPixels =
            Paints->CanvasPaints ? 0 : long(pending.Width()) * pending.Height();
        pixels += AreaOf(Paints->Painted) + presentedPixels;
        canvasPixels += AreaOf(Paints->CanvasPainted) + presentedPixels;
    }
    state.counters["painted_pixels"] =
        benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
    state.counters["canvas_pixels"] =
        benchmark::Counter(double(canvasPixels), benchmark::Counter::kAvgIterations);
    state.counters["canvas_area"] = double(Form->Image1->width()) * Form->Image1->height();
}

// Places on the canvas 40 pixels apart, row after row, so that a repaint never overlaps the one
// before: painting over an area it has just sent, the window first waits for the X server to
// have read it (a round trip), which would dwarf the repaint itself.
class Spots {
public:
    static constexpr int Spacing = 40, Columns = 16, Rows = 12;

    // Whether the next spot starts another round of the canvas.
    bool RoundStarts() const { return next_ % (Columns * Rows) == 0; }
    QPoint Next() {
        const QPoint spot(20 + Spacing * (next_ % Columns),
                          20 + Spacing * (next_ / Columns % Rows));
        ++next_;
        return spot;
    }

private:
    int next_ = 0;
};

// A 12-pixel move with the start-up brush, each time on a part of the canvas not yet painted
// (a stamp leaves a point it has painted once unchanged), clearing the canvas when it is full.
void RepaintAfterShortStroke(benchmark::State& state) {
    Spots spots;
    TimeRepaints(
        state,
        [&] {
            if (spots.RoundStarts()) {
                Form->Button1Click();
                Settle();
            }
            const QPoint p = spots.Next();
            Form->Image1MouseDown(Qt::LeftButton, {}, p.x(), p.y());
            Form->Image1MouseMove(Qt::LeftButton, {}, p.x() + 12, p.y() + 6);
            Form->Image1MouseUp(Qt::LeftButton, {}, p.x() + 12, p.y() + 6);
        },
        // The canvas's own queued call turns what the stroke touched into a repaint request.
        [] { QCoreApplication::sendPostedEvents(Form->Image1, QEvent::MetaCall); });
}

// The same way and at the same places as after a stroke, for one pixel set to the colour it
// has: the repaint's fixed cost.
void RepaintOnePixel(benchmark::State& state) {
    Spots spots;
    TimeRepaints(
        state,
        [&] {
            TRaster& canvas = Form->Image1->Canvas();
            const QPoint p = spots.Next();
            canvas.SetPixel(p.x(), p.y(), canvas.GetPixel(p.x(), p.y()));
        },
        [] { QCoreApplication::sendPostedEvents(Form->Image1, QEvent::MetaCall); });
}

void RepaintWholeCanvas(benchmark::State& state) {
    TimeRepaints(
        state, [] {}, [] { Form->Image1->update(); });
}

BENCHMARK(RepaintAfterShortStroke)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintOnePixel)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintWholeCanvas)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    // As the program starts.
    PrepareDisplayConnection();
    QApplication application(argc, argv);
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
    PaintCounter counter(&form, form.Image1);
    application.installEventFilter(&counter);
    Form = &form;
    Paints = &counter;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
