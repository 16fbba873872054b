// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

#include "brushes/BrushMask.h"
#include "brushes/Random.h"
#include "canvas/Color.h"
#include "canvas/Raster.h"
#include "canvas/RasterHistory.h"
#include "painting/BrushKinds.h"
#include "painting/FormLayout.h"
#include "painting/StampMask.h"
#include "painting/Stroke.h"

// The window's painting, without the window: the canvas and the brush preview, the stroke under
// way, the colour and the brush it paints with, the spray's random source and the canvas's undo
// history. Each call is what one of the window's handlers does; what the window's controls say
// (the opacity, the size, the chosen colour) comes as arguments, read when the handler runs. The
// window paints through this one class, and so do the tests that play the window's input and the
// history benchmark (through TControlledSession); the other benchmarks time the stamp and the
// stroke beneath it.
//
// Steps of the history end at every press and release, and before and after every clear, so a
// step is one stroke or one clear.
class TPaintSession {
public:
    // A white canvas and preview of the given sizes, the history started on the canvas, and no
    // brush yet (a move paints nothing until a brush is made).
    explicit TPaintSession(int canvasWidth = FormLayout::CanvasWidth,
                           int canvasHeight = FormLayout::CanvasHeight,
                           std::size_t historyBudget = TRasterHistory::DefaultByteBudget);
    // The history keeps a reference to the canvas: a session stays where it was made.
    TPaintSession(const TPaintSession&) = delete;
    TPaintSession& operator=(const TPaintSession&) = delete;

    // The session as a new one of these sizes would be, keeping the memory it has where it is
    // large enough (and StepEnded): for whoever plays many sessions one after another.
    void Reset(int canvasWidth, int canvasHeight, std::size_t historyBudget);

    // A press starts a stroke afresh, also in the middle of one.
    void Press(int x, int y);
    // Paints from the last position to (x, y), `opacity` tenths strong, while a stroke is under
    // way. Only a move with a button held paints: every release ends the stroke, so a move
    // without one (whose release went elsewhere) is left alone.
    void Move(int x, int y, bool buttonHeld, int opacity);
    void Release();
    // Whitens the whole canvas, as a step of its own, also in the middle of a stroke.
    void Clear();
    // In the middle of a drag the stroke ends first, as a release would end it; then the
    // newest step is taken back (or the last one taken back is brought back). Whether there
    // was one.
    bool Undo();
    bool Redo();

    // A new brush of that kind in the chosen colour, which is the paint colour from now on;
    // drawn into the preview. The round one is `size` (0..10) large; the spray's dots are drawn
    // from the session's random source, so every spray differs from the last.
    void MakeBrush(TBrushKind kind, TColor chosen, int size);
    // The colour list's choice paints from the next move on; the brush keeps its shape.
    void ChooseColor(TColor chosen);

    TRaster& Canvas() { return canvas_; }
    const TRaster& Canvas() const { return canvas_; }
    TRaster& Preview() { return preview_; }
    const TRaster& Preview() const { return preview_; }
    TColor PaintColor() const { return paintColor_; }
    const TBrushPoints& Brush() const { return brush_; }
    const TStrokeState& Stroke() const { return stroke_; }
    const TRasterHistory& History() const { return history_; }

    // Told at every end of a step, with whether the history made one, for whoever follows the
    // history's steps as they come.
    std::function<void(bool recorded)> StepEnded;

private:
    void EndStep();
    void SetBrush(TBrushPoints points);

    TRaster canvas_;
    TRaster preview_{FormLayout::PreviewWidth, FormLayout::PreviewHeight};
    TRasterHistory history_;  // the canvas's strokes and clears; brushes and colours are not in it
    TColor paintColor_ = 0;
    TBrushPoints brush_;
    TStampMask mask_;  // brush_ laid out for stamping, remade with every brush
    TStrokeState stroke_;
    TStrokePlan plan_;  // the stamp's kernel and colour constants, kept while they hold
    TRandom random_;    // advanced only by the makers that draw from it (the spray)
};
