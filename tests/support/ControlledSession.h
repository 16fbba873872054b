// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "canvas/RasterHistory.h"
#include "painting/BrushKinds.h"
#include "painting/FormLayout.h"
#include "painting/PaintSession.h"

// The program's paint session with the window's controls as plain values, for what plays the
// window's input without a window (the soak, the long run, the history benchmark) or beside the
// real one to predict what it shows. Each call hands the session what the controls hold, as the
// window's handler of that input does; a move always has its button held.
struct TControlledSession {
    TPaintSession Session;
    TColor Chosen = FormLayout::StartColor;  // the colour list
    int Opacity = FormLayout::StartOpacity;  // the opacity slider
    int Size = FormLayout::StartSize;        // the size slider

    // As the window opens: the start-up brush made from the controls.
    explicit TControlledSession(int width = FormLayout::CanvasWidth,
                                int height = FormLayout::CanvasHeight,
                                std::size_t historyBudget = TRasterHistory::DefaultByteBudget)
        : Session(width, height, historyBudget) {
        Make(FormLayout::StartBrush);
    }

    void Press(int x, int y) { Session.Press(x, y); }
    void MoveTo(int x, int y) { Session.Move(x, y, true, Opacity); }
    void Release() { Session.Release(); }
    void Choose(TColor color) {
        Chosen = color;
        Session.ChooseColor(Chosen);
    }
    // A click on the kind's button.
    void Make(TBrushKind kind) { Session.MakeBrush(kind, Chosen, Size); }
    void MakeRound() { Make(TBrushKind::Round); }
    void MakeSpray() { Make(TBrushKind::Spray); }
    void Clear() { Session.Clear(); }
    bool Undo() { return Session.Undo(); }
    bool Redo() { return Session.Redo(); }

    TRaster& Canvas() { return Session.Canvas(); }
    const TRaster& Preview() const { return Session.Preview(); }
};
