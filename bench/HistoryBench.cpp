// SPDX-License-Identifier: MIT
// Undo and redo figures: taking back and bringing back a corner-to-corner stroke with the
// largest round brush, and a clear, each against one repaint of the whole canvas (drawing the
// canvas's pixels into an image of the window's format with QPainter, as the canvas's paint
// event does). The repaint follows every undo anyway; the undo itself should cost no more.

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "SideBySide.h"
#include "canvas/RasterHistory.h"
#include "painting/FormLayout.h"
#include "support/ControlledSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = FormLayout::CanvasWidth, Height = FormLayout::CanvasHeight;

// The program's paint session, with its history, driven as the window drives it.
struct Scene {
    TControlledSession session{Width, Height};
    TRaster& canvas = session.Canvas();
    const TRasterHistory& history = session.Session.History();
    TRaster done{canvas};  // the canvas with the newest step done
    TRaster undone{0, 0};  // and taken back

    // Plays `steps`, each ending its own steps; the last is the one undone and redone.
    template <class... Steps>
    explicit Scene(const Steps&... steps) {
        ((steps(session), undone = std::exchange(done, canvas)), ...);
    }
};

// A stroke from corner to corner with the largest round brush.
void CornerToCorner(TControlledSession& session) {
    session.Size = 10;
    session.Choose(0x2060C0);
    session.MakeRound();
    session.Opacity = 3;
    session.Press(0, 0);
    session.MoveTo(Width - 1, Height - 1);
    session.Release();
}
void Clear(TControlledSession& session) {
    session.Clear();
}
// The canvas painted all over, every stroke in another colour: the dearest clear to take back,
// where undo and redo write every pixel twice (the canvas and the history's copy of it).
void PaintAllOver(TControlledSession& session) {
    session.Size = 10;
    session.MakeRound();
    session.Opacity = 6;
    int colour = 0;
    for (int y = -40; y < Height; y += 12, colour += 0x0F1B07) {
        session.Choose(TColor(colour & 0xFFFFFF));
        session.Press(-40, y);
        session.MoveTo(Width, y + 20);
        session.Release();
    }
}

Scene& StrokeScene() {
    static Scene scene(CornerToCorner);
    return scene;
}
Scene& ClearScene() {
    static Scene scene(CornerToCorner, Clear);
    return scene;
}
Scene& PaintedClearScene() {
    static Scene scene(PaintAllOver, Clear);
    return scene;
}

// Times Undo() (or Redo(), after an untimed Undo()) of the scene's newest step.
void UndoOrRedo(benchmark::State& state, Scene* scene, bool redo) {
    for (auto _ : state) {
        if (redo) scene->session.Undo();
        const auto start = Clock::now();
        const bool done = redo ? scene->session.Redo() : scene->session.Undo();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!redo) scene->session.Redo();
        if (!done) {
            state.SkipWithError("nothing to undo or redo");
            break;
        }
        scene->canvas.TakeDirty();
    }
}
void Undo(benchmark::State& state, Scene* scene) {
    UndoOrRedo(state, scene, false);
}
void Redo(benchmark::State& state, Scene* scene) {
    UndoOrRedo(state, scene, true);
}

void RepaintWholeCanvas(benchmark::State& state) {
    TRaster& canvas = StrokeScene().canvas;
    const QImage source(reinterpret_cast<const uchar*>(canvas.Bits()), Width, Height, Width * 4,
                        QImage::Format_RGB32);
    QImage window(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QPainter painter(&window);
            painter.drawImage(QPoint(0, 0), source);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(window.constBits());
    }
}

// Undo and redo must put back exactly the pictures they took, or the figures mean nothing.
bool HistoryRestores(Scene& scene) {
    const bool undone = scene.session.Undo() && SamePixels(scene.canvas, scene.undone);
    const bool redone = scene.session.Redo() && SamePixels(scene.canvas, scene.done);
    return undone && redone;
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        Scene& scene;
    } scenes[] = {
        {"stroke", StrokeScene()}, {"clear", ClearScene()}, {"clear_painted", PaintedClearScene()}};
    for (const auto& [name, scene] : scenes) {
        if (!HistoryRestores(scene)) {
            std::fprintf(stderr, "the history does not restore the %s\n", name);
            return 1;
        }
        std::printf("%s: history of %zu steps in %zu bytes\n", name, scene.history.UndoSteps(),
                    scene.history.Bytes());
        benchmark::RegisterBenchmark((std::string("undo/") + name).c_str(), Undo, &scene)
            ->UseManualTime();
        benchmark::RegisterBenchmark((std::string("redo/") + name).c_str(), Redo, &scene)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark("repaint/whole_canvas", RepaintWholeCanvas)->UseManualTime();
    const char* repaint = "repaint/whole_canvas/manual_time";
    return side_by_side::Main(
        argc, argv,
        {
            {"7. undo of a corner-to-corner stroke over a repaint", "undo/stroke/manual_time",
             repaint, false, 1},
            {"7. redo of a corner-to-corner stroke over a repaint", "redo/stroke/manual_time",
             repaint, false, 1},
            {"7. undo of a clear over a repaint", "undo/clear/manual_time", repaint, false, 1},
            {"7. redo of a clear over a repaint", "redo/clear/manual_time", repaint, false, 1},
            // A step over every pixel writes each twice (the canvas and the history's copy of
            // it) where the repaint writes it once: shown beside the others, held to nothing.
            {"   undo of a clear of a painted canvas (worst case)",
             "undo/clear_painted/manual_time", repaint, false, std::nullopt},
            {"   redo of a clear of a painted canvas (worst case)",
             "redo/clear_painted/manual_time", repaint, false, std::nullopt},
        });
}
