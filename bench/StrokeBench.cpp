// SPDX-License-Identifier: MIT
// Stroke figures: pointer moves painted by the program's DrawStroke, whose line is exact integer
// arithmetic, against the same moves with the line computed in long double (the x87's 80-bit
// format on x86-64), each move stamping the start-up brush (and the smallest one on a slow
// drag); and the line alone, without stamps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "../tests/support/X87Rules.h"
#include "SideBySide.h"
#include "brushes/RoundBrush.h"
#include "canvas/SystemColors.h"
#include "painting/FormLayout.h"
#include "painting/StampKernel.h"
#include "painting/Stroke.h"

namespace {

// The stamp origins with the line in long double: every 3 pixels along the longer axis from the
// lower end, the other coordinate the tests' long double line (TX87Line).
template <class StampAt>
void LongDoubleForEachStamp(int X1, int Y1, int X2, int Y2, const StampAt& stampAt,
                            TAxisReach xReach = {}, TAxisReach yReach = {}) {
    auto walk = [](std::int64_t from, std::int64_t to, TAxisReach reach, const auto& visit) {
        const std::int64_t count = (to - from + 2) / 3;
        const std::int64_t first = std::max<std::int64_t>(1, (reach.Lo - from + 2) / 3);
        const std::int64_t last = std::min(count, reach.Hi >= from ? (reach.Hi - from) / 3 : 0);
        for (std::int64_t step = first; step <= last; ++step) visit(from + 3 * step);
    };
    const std::int64_t dx = std::int64_t{X2} - X1, dy = std::int64_t{Y2} - Y1;
    if (std::llabs(dx) >= std::llabs(dy)) {
        if (dx == 0) return;
        const TX87Line line(X1, Y1, X2, Y2);
        walk(std::min(X1, X2), std::max(X1, X2), xReach, [&](std::int64_t x) {
            const std::int64_t y = line.At(x);
            if (yReach.Admits(y)) stampAt(x, y);
        });
    } else {
        const TX87Line line(Y1, X1, Y2, X2);
        walk(std::min(Y1, Y2), std::max(Y1, Y2), yReach, [&](std::int64_t y) {
            const std::int64_t x = line.At(y);
            if (xReach.Admits(x)) stampAt(x, y);
        });
    }
}

// DrawStroke with that line; like it, the moves share a plan while the colour and the opacity
// stay (the scenes' colours are plain ones), so only the line differs.
void LongDoubleDrawStroke(TRaster& canvas, const TStampMask& mask, TColor color, int opacity,
                          int X1, int Y1, int X2, int Y2) {
    if (mask.Empty()) return;
    static std::optional<std::pair<std::pair<TColor, int>, TStampPlan>> last;
    if (!last || last->first != std::pair{color, opacity}) {
        last.emplace(std::pair{color, opacity}, TStampPlan(color, opacity));
    }
    const TStampPlan& plan = last->second;
    if (!plan.Paints()) return;
    const TStampPlan::TStamper stamper(plan, canvas, mask);
    const TStampReach reach = StampReach(canvas, mask);
    LongDoubleForEachStamp(
        X1, Y1, X2, Y2, [&](std::int64_t x, std::int64_t y) { stamper.At(x, y); }, reach.X,
        reach.Y);
}

constexpr int CanvasWidth = FormLayout::CanvasWidth, CanvasHeight = FormLayout::CanvasHeight;
constexpr int StartUpOpacity = FormLayout::StartOpacity, StartUpSize = FormLayout::StartSize;

struct TMove {
    int x1, y1, x2, y2;
};

// One move from corner to corner.
std::vector<TMove> CornerMove() {
    return {{0, 0, CanvasWidth - 1, CanvasHeight - 1}};
}

// A slow drag: a spiral through the canvas in moves of 1 to 4 pixels, as a pointer reports a
// hand moving slowly.
std::vector<TMove> SlowDrag() {
    std::vector<TMove> moves;
    int x = CanvasWidth / 2, y = CanvasHeight / 2;
    for (int i = 0; i < 3000; ++i) {
        const double angle = i * 0.02, radius = 20 + i * 0.07;
        const int nx = CanvasWidth / 2 + int(std::lround(radius * std::cos(angle)));
        const int ny = CanvasHeight / 2 + int(std::lround(radius * std::sin(angle) * 0.7));
        if (nx == x && ny == y) continue;
        moves.push_back({x, y, nx, ny});
        x = nx;
        y = ny;
    }
    return moves;
}

struct TScene {
    std::vector<TMove> moves;
    TStampMask mask;
    std::size_t stamps = 0;
    TScene(std::vector<TMove> path, const TBrushPoints& brush)
        : moves(std::move(path)), mask(brush) {
        for (const TMove& m : moves) {
            ForEachStamp(m.x1, m.y1, m.x2, m.y2, [&](std::int64_t, std::int64_t) { ++stamps; });
        }
    }
};

TBrushPoints RoundBrush(int size) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    return MakeRoundBrush(preview, FormLayout::StartColor, size);
}

const TScene& CornerScene() {
    static const TScene scene(CornerMove(), RoundBrush(StartUpSize));
    return scene;
}
const TScene& DragScene() {
    static const TScene scene(SlowDrag(), RoundBrush(StartUpSize));
    return scene;
}
// The smallest round brush, where the line's share of a move is largest.
const TScene& SmallDragScene() {
    static const TScene scene(SlowDrag(), RoundBrush(1));
    return scene;
}

// Iterations alternate two colours, so every stamp mixes into what the last one left.
template <class Draw>
void Paint(benchmark::State& state, const TScene& scene, Draw draw) {
    TRaster canvas(CanvasWidth, CanvasHeight);
    const TColor colors[2] = {clBlue, 0x30A040};
    int parity = 0;
    for (auto _ : state) {
        for (const TMove& m : scene.moves) {
            draw(canvas, scene.mask, colors[parity], StartUpOpacity, m.x1, m.y1, m.x2, m.y2);
        }
        parity ^= 1;
        benchmark::DoNotOptimize(canvas.Bits());
    }
    state.counters["ns/move"] =
        benchmark::Counter(double(scene.moves.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ExactStroke(benchmark::State& state, const TScene* scene) {
    Paint(state, *scene,
          [](TRaster& canvas, const TStampMask& mask, TColor color, int opacity, int x1, int y1,
             int x2, int y2) { DrawStroke(canvas, mask, color, opacity, x1, y1, x2, y2); });
}

void LongDoubleStroke(benchmark::State& state, const TScene* scene) {
    Paint(state, *scene, LongDoubleDrawStroke);
}

// The line alone: the stamp origins summed instead of stamped.
template <class Walk>
void Line(benchmark::State& state, const TScene& scene, Walk walk) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const TMove& m : scene.moves) {
            walk(m.x1, m.y1, m.x2, m.y2, [&](std::int64_t x, std::int64_t y) { sum += x ^ y; });
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns/stamp"] =
        benchmark::Counter(double(scene.stamps) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ExactLine(benchmark::State& state, const TScene* scene) {
    Line(state, *scene,
         [](int x1, int y1, int x2, int y2, const auto& at) { ForEachStamp(x1, y1, x2, y2, at); });
}

void LongDoubleLine(benchmark::State& state, const TScene* scene) {
    Line(state, *scene, [](int x1, int y1, int x2, int y2, const auto& at) {
        LongDoubleForEachStamp(x1, y1, x2, y2, at);
    });
}

// The definition at every step, without the integer walk that mostly stands in for it.
void DefinitionLine(benchmark::State& state, const TScene* scene) {
    Line(state, *scene, [](int x1, int y1, int x2, int y2, const auto& at) {
        const bool alongX = std::llabs(std::int64_t{x2} - x1) >= std::llabs(std::int64_t{y2} - y1);
        if (!alongX) {
            std::swap(x1, y1);
            std::swap(x2, y2);
        }
        if (x1 == x2) return;
        const TExtendedLine line(x1, y1, x2, y2);
        const std::int64_t from = std::min(x1, x2), count = (std::max(x1, x2) - from + 2) / 3;
        for (std::int64_t t = from + 3; t <= from + 3 * count; t += 3) {
            const std::int64_t v = line.RoundedAt(t);
            alongX ? at(t, v) : at(v, t);
        }
    });
}

// The figures compare like work only if both lines put the stamps in the same places: true
// where long double is the x87's format.
bool StrokesAgree(const TScene& scene) {
    TRaster exact(CanvasWidth, CanvasHeight), longDouble(CanvasWidth, CanvasHeight);
    for (const TMove& m : scene.moves) {
        DrawStroke(exact, scene.mask, clBlue, StartUpOpacity, m.x1, m.y1, m.x2, m.y2);
        LongDoubleDrawStroke(longDouble, scene.mask, clBlue, StartUpOpacity, m.x1, m.y1, m.x2,
                             m.y2);
    }
    return SamePixels(exact, longDouble);
}

}  // namespace

int main(int argc, char** argv) {
    if (HaveX87) {
        for (const TScene* scene : {&CornerScene(), &DragScene(), &SmallDragScene()}) {
            if (!StrokesAgree(*scene)) {
                std::fprintf(stderr, "the exact and the long double strokes disagree\n");
                return 1;
            }
        }
    } else {
        std::printf("long double is not the x87's format here: its stamps may lie elsewhere\n");
    }
    std::printf("corner move: %zu stamps; slow drag: %zu moves, %zu stamps\n", CornerScene().stamps,
                DragScene().moves.size(), DragScene().stamps);
    benchmark::RegisterBenchmark("stroke_long_double/corner", LongDoubleStroke, &CornerScene());
    benchmark::RegisterBenchmark("stroke_exact/corner", ExactStroke, &CornerScene());
    benchmark::RegisterBenchmark("stroke_long_double/drag", LongDoubleStroke, &DragScene());
    benchmark::RegisterBenchmark("stroke_exact/drag", ExactStroke, &DragScene());
    benchmark::RegisterBenchmark("stroke_long_double/drag_size1", LongDoubleStroke,
                                 &SmallDragScene());
    benchmark::RegisterBenchmark("stroke_exact/drag_size1", ExactStroke, &SmallDragScene());
    benchmark::RegisterBenchmark("line_long_double/corner", LongDoubleLine, &CornerScene());
    benchmark::RegisterBenchmark("line_exact/corner", ExactLine, &CornerScene());
    benchmark::RegisterBenchmark("line_definition/corner", DefinitionLine, &CornerScene());
    benchmark::RegisterBenchmark("line_long_double/drag", LongDoubleLine, &DragScene());
    benchmark::RegisterBenchmark("line_exact/drag", ExactLine, &DragScene());
    benchmark::RegisterBenchmark("line_definition/drag", DefinitionLine, &DragScene());
    return side_by_side::Main(
        argc, argv,
        {
            {"7. exact stroke over long double, corner move", "stroke_exact/corner",
             "stroke_long_double/corner", false, 1.1},
            {"7. exact stroke over long double, slow drag", "stroke_exact/drag",
             "stroke_long_double/drag", false, 1.1},
            {"7. exact stroke over long double, slow drag, size 1", "stroke_exact/drag_size1",
             "stroke_long_double/drag_size1", false, 1.1},
            {"   line alone over long double, corner move", "line_exact/corner",
             "line_long_double/corner", false, 1.1},
            {"   line alone over long double, slow drag", "line_exact/drag",
             "line_long_double/drag", false, 1.1},
        });
}
