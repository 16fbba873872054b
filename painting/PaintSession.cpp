// SPDX-License-Identifier: MIT
#include "painting/PaintSession.h"

#include <utility>

// Turns pointer input into strokes on the canvas and groups the changes into undo steps. Press
// sets the starting point, Move paints on from the last point with the current mask and colour,
// and Release closes the step. Clear, Undo and Redo first close the open step through EndStep,
// which also tells StepEnded.
TPaintSession::TPaintSession(int canvasWidth, int canvasHeight, std::size_t historyBudget)
    : canvas_(canvasWidth, canvasHeight), history_(canvas_, historyBudget) {}

void TPaintSession::Reset(int canvasWidth, int canvasHeight, std::size_t historyBudget) {
    canvas_.Reset(canvasWidth, canvasHeight);
    preview_.Reset(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    history_.Reset(historyBudget);
    paintColor_ = 0;
    brush_ = {};
    mask_ = TStampMask();
    stroke_ = {};
    plan_ = {};
    random_ = {};
}

void TPaintSession::Press(int x, int y) {
    EndStep();
    stroke_ = {true, x, y};
}

void TPaintSession::Move(int x, int y, bool buttonHeld, int opacity) {
    if (!stroke_.Drawing || !buttonHeld) return;
    DrawStroke(canvas_, mask_, plan_.For(paintColor_, opacity), stroke_.LastX, stroke_.LastY, x, y);
    stroke_.LastX = x;
    stroke_.LastY = y;
}

void TPaintSession::Release() {
    stroke_.Drawing = false;
    EndStep();
}

void TPaintSession::Clear() {
    // Keeps the pixels of a stroke under way out of the clear's step; Drawing stays set, so the
    // drag can paint on afterwards.
    EndStep();
    canvas_.SetOutlineColor(clWhite);
    canvas_.SetFillColor(clWhite);
    const TRect whole = canvas_.GetClipBox();
    canvas_.Rectangle(whole.Left, whole.Top, whole.Right, whole.Bottom);
    EndStep();
}

// The open step ends here rather than inside the history's own Undo() and Redo(), which would
// end it all the same, so that StepEnded hears of it.
bool TPaintSession::Undo() {
    // Release ends the step too, so in mid-drag StepEnded is called twice before the history
    // moves.
    if (stroke_.Drawing) Release();
    EndStep();
    return history_.Undo();
}

bool TPaintSession::Redo() {
    if (stroke_.Drawing) Release();
    EndStep();
    return history_.Redo();
}

void TPaintSession::MakeBrush(TBrushKind kind, TColor chosen, int size) {
    paintColor_ = chosen;
    SetBrush(BrushKindOf(kind).Make(preview_, paintColor_, size, random_));
}

void TPaintSession::ChooseColor(TColor chosen) {
    paintColor_ = chosen;
}

void TPaintSession::EndStep() {
    const bool recorded = history_.EndStep();
    if (StepEnded) StepEnded(recorded);
}

void TPaintSession::SetBrush(TBrushPoints points) {
    brush_ = std::move(points);
    // Built from brush_, as points has been moved from by now.
    mask_ = TStampMask(brush_);
}
