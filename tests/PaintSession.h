// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "canvas/Raster.h"
#include "canvas/RasterHistory.h"
#include "painting/FormLayout.h"
#include "painting/StampMask.h"
#include "painting/Stroke.h"

// The window's paint state and what its handlers do with it, on the core alone: the one driver
// of the window's input for the tests that play long or random sessions (the soak, the fuzzer),
// predict what the real window shows, or time the history (the history benchmark). With a
// history (StartHistory), a press, a release and a clear end its steps where the window ends
// them, and undo and redo work it as the window's keys do.
struct TPaintSession {
    TRaster Canvas;
    TRaster Preview{FormLayout::PreviewWidth, FormLayout::PreviewHeight};
    TRandom Random;
    TBrushPoints Brush;
    TStampMask Mask;           // Brush laid out for stamping
    TColor Selected = clBlue;  // the colour list's choice
    TColor PaintColor = 0;
    int Opacity = 3;  // the opacity slider
    int Size = 5;     // the size slider
    TStrokeState Stroke;
    std::optional<TRasterHistory> History;
    // Called with what the history said at each step the session ends, at once.
    std::function<void(bool recorded)> StepEnded;

    // As the window starts: a white canvas and the round brush in the chosen colour.
    explicit TPaintSession(int width = FormLayout::CanvasWidth,
                           int height = FormLayout::CanvasHeight)
        : Canvas(width, height) {
        MakeRound();
    }

    // As the window starts its history, on the canvas as it is now.
    void StartHistory(std::size_t byteBudget = TRasterHistory::DefaultByteBudget) {
        History.emplace(Canvas, byteBudget);
    }

    // A press starts a stroke afresh, also in the middle of one.
    void Press(int x, int y) {
        EndStep();
        Stroke = {true, x, y};
    }
    // A move with a button held.
    void MoveTo(int x, int y) {
        if (!Stroke.Drawing) return;
        DrawStroke(Canvas, Mask, PaintColor, Opacity, Stroke.LastX, Stroke.LastY, x, y);
        Stroke.LastX = x;
        Stroke.LastY = y;
    }
    void Release() {
        Stroke.Drawing = false;
        EndStep();
    }

    void Choose(TColor color) { Selected = PaintColor = color; }
    void MakeRound() {
        PaintColor = Selected;
        SetBrush(MakeRoundBrush(Preview, PaintColor, Size));
    }
    void MakeSpray() {
        PaintColor = Selected;
        SetBrush(MakeSprayBrush(Preview, PaintColor, Random));
    }
    void SetBrush(TBrushPoints points) {
        Brush = std::move(points);
        Mask = TStampMask(Brush);
    }
    // A clear is a step of its own, also in the middle of a stroke.
    void Clear() {
        EndStep();
        Canvas.SetOutlineColor(clWhite);
        Canvas.SetFillColor(clWhite);
        const TRect whole = Canvas.GetClipBox();
        Canvas.Rectangle(whole.Left, whole.Top, whole.Right, whole.Bottom);
        EndStep();
    }
    // In the middle of a drag the stroke ends first, as a release would end it; then what is
    // open ends as a step, as the history's own Undo() and Redo() end it. Whether there was a
    // step to take back or bring back.
    bool Undo() {
        if (Stroke.Drawing) Release();
        EndStep();
        return History && History->Undo();
    }
    bool Redo() {
        if (Stroke.Drawing) Release();
        EndStep();
        return History && History->Redo();
    }

    void EndStep() {
        if (!History) return;
        const bool recorded = History->EndStep();
        if (StepEnded) StepEnded(recorded);
    }
};
