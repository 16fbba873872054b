// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "canvas/Raster.h"
#include "painting/StampMask.h"
#include "painting/Stroke.h"
#include "shell/FormLayout.h"

// The window's paint state and what its handlers do with it, on the core alone: tests that
// play long or random sessions, or that predict what the real window shows, drive this.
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

    // As the window starts: a white canvas and the round brush in the chosen colour.
    explicit TPaintSession(int width = FormLayout::CanvasWidth,
                           int height = FormLayout::CanvasHeight)
        : Canvas(width, height) {
        MakeRound();
    }

    void Press(int x, int y) { Stroke = {true, x, y}; }
    // A move with a button held.
    void MoveTo(int x, int y) {
        if (!Stroke.Drawing) return;
        DrawStroke(Canvas, Mask, PaintColor, Opacity, Stroke.LastX, Stroke.LastY, x, y);
        Stroke.LastX = x;
        Stroke.LastY = y;
    }
    void Release() { Stroke.Drawing = false; }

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
    void Clear() {
        Canvas.SetPenColor(clWhite);
        Canvas.SetBrushColor(clWhite);
        const TRect whole = Canvas.GetClipBox();
        Canvas.Rectangle(whole.Left, whole.Top, whole.Right, whole.Bottom);
    }
};
