// SPDX-License-Identifier: MIT
// Stamp kernel figures: the stamps of one stroke painted by the program's kernel, against the
// same stamps painted one pixel at a time through QImage with extended-precision mixes, and
// against a floor pass that only reads, compares and writes the same pixels.

#include <QImage>
#include <cmath>
#include <cstdio>
#include <random>

#include "SideBySide.h"
#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "painting/FormLayout.h"
#include "painting/Mix.h"
#include "painting/StampKernel.h"
#include "painting/Stroke.h"

namespace {

// Builds one scene per brush, holding the start canvas, the stamp origins and the mask, then times
// three ways of painting those same stamps from that canvas. Building a scene also plays the
// stroke once through PaintStamp to record each pixel's index and result, which the floor pass
// later replays. Scenes are static and read-only once built, so the benchmarks can hold pointers
// to them while painting on canvases of their own. Before anything is registered, main builds both
// scenes and stops if the three paths leave different pixels.
struct Origin {
    std::int64_t x, y;
};

// The colour and opacity are shared by the recording in Scene and by all three paths; changing
// them for one path alone makes PathsAgree fail.
constexpr TColor StrokeColor = 0x2060C0;
constexpr int StrokeOpacity = 3;

// A canvas as a user leaves it: white, crossed by earlier strokes in another colour.
TRaster StartCanvas(const TStampMask& mask) {
    TRaster canvas(FormLayout::CanvasWidth, FormLayout::CanvasHeight);
    // Six strokes, starting at y = 40, 130, 220, 310, 400 and 490 and each falling 30 pixels, so
    // the timed stroke meets painted pixels as well as white ones.
    for (int y = 40; y < 500; y += 90)
        DrawStroke(canvas, mask, 0x00A000, 6, 0, y, FormLayout::CanvasWidth - 1, y + 30);
    return canvas;
}

// The stamps of a zig-zag stroke, all inside the canvas so the per-pixel path needs no
// special cases.
std::vector<Origin> StrokeStamps() {
    std::vector<Origin> stamps;
    // Three legs between four corners. With a stamp every 3 pixels along the longer axis, the
    // first leg, 580 pixels wide, gives (580 + 2) / 3 = 194 stamps.
    const int corners[][2] = {{20, 20}, {600, 200}, {40, 420}, {590, 380}};
    for (int i = 1; i < 4; ++i) {
        ForEachStamp(corners[i - 1][0], corners[i - 1][1], corners[i][0], corners[i][1],
                     [&](std::int64_t x, std::int64_t y) {
                         stamps.push_back({x, y});
                     });
    }
    return stamps;
}

// Member order matters: the mask is built from points, after brush has been moved away, and the
// start canvas is drawn with the mask. The stamps are filled by their initializer before the
// constructor body walks them.
struct Scene {
    TBrushPoints points;
    TStampMask mask;
    TRaster start{0, 0};
    std::vector<Origin> stamps = StrokeStamps();
    // What the floor pass writes: for every stamp, every mask pixel with its final result.
    std::vector<std::uint32_t> floorIndexes, floorResults;
    std::uint32_t overWhite = 0;

    explicit Scene(TBrushPoints brush)
        : points(std::move(brush)), mask(points), start(StartCanvas(mask)) {
        const TStampColor color(StrokeColor, StrokeOpacity);
        overWhite = color.OverWhiteWord;
        // Each pixel's result is what it holds once its stamp is painted.
        TRaster canvas = start;
        for (const Origin& o : stamps) {
            PaintStamp(canvas, mask, color, o.x, o.y);
            for (const TBrushPoint p : points) {
                // Row times width plus column. The cast to unsigned relies on every stamp lying
                // inside the canvas, since a negative coordinate would wrap or land in another
                // row.
                const auto index = std::uint32_t((o.y + p.Y) * canvas.Width() + o.x + p.X);
                floorIndexes.push_back(index);
                floorResults.push_back(canvas.Bits()[index]);
            }
        }
    }
    // Counts a pixel once for each stamp covering it, including those a path skips, so it equals
    // the length of floorIndexes.
    std::size_t PointsPerStroke() const { return stamps.size() * points.size(); }
};

const Scene& RoundScene() {
    static const Scene scene = [] {
        TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
        return Scene(MakeRoundBrush(preview, clBlack, 10));
    }();
    return scene;
}

const Scene& SprayScene() {
    // The random spray is drawn once and kept, so all paths paint the same points.
    static const Scene scene = [] {
        TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
        TRandom random;
        return Scene(MakeSprayBrush(preview, clBlack, random));
    }();
    return scene;
}

void QtPerPixelStroke(QImage& image, const Scene& scene) {
    const long double w = OpacityWeight(StrokeOpacity);
    auto mix = [w](int paint, int canvas) {
        // Rounds to the nearest integer, with ties to even in the default rounding mode; a plain
        // cast would truncate instead.
        return int(std::lrintl(paint * w + canvas * (1.0L - w)));
    };
    const int red = RedOf(StrokeColor), green = GreenOf(StrokeColor), blue = BlueOf(StrokeColor);
    const QRgb overWhite = qRgb(mix(red, 255), mix(green, 255), mix(blue, 255));
    for (const Origin& o : scene.stamps) {
        for (const TBrushPoint p : scene.points) {
            const int x = int(o.x + p.X), y = int(o.y + p.Y);
            if (!image.valid(x, y)) continue;
            const QRgb old = image.pixel(x, y);
            // A pixel already holding the colour's mix over white is left alone. The first stamp
            // on white produces that value and later overlapping stamps keep it, while pixels of
            // another colour are mixed again by each stamp.
            if (old == overWhite) continue;
            image.setPixel(
                x, y, qRgb(mix(red, qRed(old)), mix(green, qGreen(old)), mix(blue, qBlue(old))));
        }
    }
}

void KernelStroke(TRaster& canvas, const Scene& scene) {
    // As DrawStroke: the move's stamps with one plan, laid out once.
    const TStampPlan plan(StrokeColor, StrokeOpacity);
    const TStampPlan::TStamper stamper(plan, canvas, scene.mask);
    // The origins come ready from the scene, so the timing covers laying out the plan and
    // stamping, but not walking the line.
    for (const Origin& o : scene.stamps) stamper.At(o.x, o.y);
}

void FloorStroke(TRaster& canvas, const Scene& scene) {
    std::uint32_t* pixels = canvas.Bits();
    const std::size_t n = scene.floorIndexes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = scene.floorIndexes[i];
        // Entries must be replayed in recorded order: overlapping stamps list the same index
        // several times, and the last result has to stand.
        if (pixels[index] != scene.overWhite) pixels[index] = scene.floorResults[i];
    }
}

// Each iteration paints the whole stroke on a fresh copy of the start canvas.
template <class Paint>
void RunStroke(benchmark::State& state, const Scene& scene, Paint paint) {
    TRaster canvas = scene.start;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset, later iterations would paint over an already painted stroke and do
        // different work. The copy is made while the timer is paused.
        std::copy(scene.start.Bits(), scene.start.Bits() + canvas.Width() * canvas.Height(),
                  canvas.Bits());
        state.ResumeTiming();
        paint(canvas);
        benchmark::DoNotOptimize(canvas.Bits());
    }
    // An inverted rate gives seconds per point. For example, 16,950,000 points in 0.01695 s come
    // to 1e-9 s, shown with a nano prefix.
    state.counters["ns/point"] =
        benchmark::Counter(double(scene.PointsPerStroke()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void QtPerPixel(benchmark::State& state, const Scene* scene) {
    TRaster canvas = scene->start;
    // The image wraps the canvas's memory rather than copying it, so refilling the canvas below
    // resets the image too. The canvas must outlive the image.
    QImage image(reinterpret_cast<uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                 canvas.Width() * 4, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(scene->start.Bits(), scene->start.Bits() + canvas.Width() * canvas.Height(),
                  canvas.Bits());
        state.ResumeTiming();
        QtPerPixelStroke(image, *scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Kernel(benchmark::State& state, const Scene* scene) {
    RunStroke(state, *scene, [&](TRaster& canvas) { KernelStroke(canvas, *scene); });
}

void Floor(benchmark::State& state, const Scene* scene) {
    RunStroke(state, *scene, [&](TRaster& canvas) { FloorStroke(canvas, *scene); });
}

// All three paths must paint the same pixels, or the figures mean nothing.
bool PathsAgree(const Scene& scene) {
    TRaster kernel = scene.start, floor = scene.start, qt = scene.start;
    KernelStroke(kernel, scene);
    FloorStroke(floor, scene);
    QImage image(reinterpret_cast<uchar*>(qt.Bits()), qt.Width(), qt.Height(), qt.Width() * 4,
                 QImage::Format_RGB32);
    QtPerPixelStroke(image, scene);
    return SamePixels(kernel, floor) && SamePixels(kernel, qt);
}

}  // namespace

int main(int argc, char** argv) {
    for (const Scene* scene : {&RoundScene(), &SprayScene()}) {
        if (!PathsAgree(*scene)) {
            std::fprintf(stderr, "stamp paths disagree: the benchmark would compare unlike work\n");
            return 1;
        }
    }
    std::printf("stroke: %zu stamps; round brush %zu points, spray %zu points\n",
                RoundScene().stamps.size(), RoundScene().points.size(), SprayScene().points.size());
    // These names are the keys Main's figures look up; a name that matches no figure entry leaves
    // that figure printed as not run.
    benchmark::RegisterBenchmark("qt_per_pixel/round10", QtPerPixel, &RoundScene());
    benchmark::RegisterBenchmark("kernel/round10", Kernel, &RoundScene());
    benchmark::RegisterBenchmark("floor/round10", Floor, &RoundScene());
    benchmark::RegisterBenchmark("qt_per_pixel/spray", QtPerPixel, &SprayScene());
    benchmark::RegisterBenchmark("kernel/spray", Kernel, &SprayScene());
    benchmark::RegisterBenchmark("floor/spray", Floor, &SprayScene());
    return side_by_side::Main(argc, argv,
                              {
                                  {"1. kernel speed-up over Qt per-pixel, round 10",
                                   "kernel/round10", "qt_per_pixel/round10", true, 25},
                                  {"1. kernel speed-up over Qt per-pixel, spray", "kernel/spray",
                                   "qt_per_pixel/spray", true, 25},
                                  {"2. kernel time over the memory floor, round 10",
                                   "kernel/round10", "floor/round10", false, 2},
                                  {"2. kernel time over the memory floor, spray", "kernel/spray",
                                   "floor/spray", false, 2},
                              });
}
