// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "PaintSession.h"
#include "ProgramWindow.h"
#include "shell/FormLayout.h"

// Where the layout puts the canvas in the window's client area, and its size.
inline constexpr TPoint CanvasAt{FormLayout::Image1.Left, FormLayout::Image1.Top};
inline constexpr TPoint CanvasSize{FormLayout::CanvasWidth, FormLayout::CanvasHeight};

// Where canvas pixel p of the real window is on the screen: the first of its device pixels at
// the window's pixel ratio. The X server keeps the pointer on the screen, so a point off it is
// not where the pointer would land: that throws.
inline TPoint OnCanvas(const TProgramWindow& window, TPoint p) {
    const TPoint origin = window.ClientOrigin(), screen = window.ScreenSize();
    const int ratio = window.PixelRatio();
    const TPoint at{origin.X + ratio * (CanvasAt.X + p.X), origin.Y + ratio * (CanvasAt.Y + p.Y)};
    if (at.X < 0 || at.Y < 0 || at.X >= screen.X || at.Y >= screen.Y) {
        throw std::out_of_range("canvas point " + std::to_string(p.X) + "," + std::to_string(p.Y) +
                                " is off the screen");
    }
    return at;
}

// Pointer input on the canvas, in canvas pixels: sent to the real window and played alike on
// `session`, which then holds what the window must show.
inline void PressOnCanvas(TProgramWindow& window, TPaintSession& session, TPoint p,
                          int button = 1) {
    window.MoveTo(OnCanvas(window, p));
    window.Press(button);
    session.Press(p.X, p.Y);
}
inline void MoveOnCanvas(TProgramWindow& window, TPaintSession& session, TPoint p) {
    window.MoveTo(OnCanvas(window, p));
    session.MoveTo(p.X, p.Y);
}
inline void ReleaseOnCanvas(TProgramWindow& window, TPaintSession& session, int button = 1) {
    window.Release(button);
    session.Release();
}
// A press at the path's first point, moves through the others and, unless `release` is false,
// a release at the last one.
inline void Drag(TProgramWindow& window, TPaintSession& session, std::initializer_list<TPoint> path,
                 int button = 1, bool release = true) {
    PressOnCanvas(window, session, *path.begin(), button);
    for (auto p = path.begin() + 1; p != path.end(); ++p) MoveOnCanvas(window, session, *p);
    if (release) ReleaseOnCanvas(window, session, button);
}
