// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "ControlledSession.h"
#include "ProgramWindow.h"
#include "painting/FormLayout.h"

// Where the layout puts the canvas in the window's client area, and its size.
inline constexpr TPoint CanvasAt{FormLayout::Image1.Left, FormLayout::Image1.Top};
inline constexpr TPoint CanvasSize{FormLayout::CanvasWidth, FormLayout::CanvasHeight};

// Where canvas pixel p of the real window is on the screen: the first of its device pixels at
// the window's pixel ratio. The X server keeps the pointer on the screen, so a point off it is
// not where the pointer would land: that throws.
inline TPoint OnCanvas(const TRunningProgram& window, TPoint p) {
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
inline void PressOnCanvas(TRunningProgram& window, TControlledSession& session, TPoint p,
                          int button = 1) {
    window.MoveTo(OnCanvas(window, p));
    window.Press(button);
    session.Press(p.X, p.Y);
}
inline void MoveOnCanvas(TRunningProgram& window, TControlledSession& session, TPoint p) {
    window.MoveTo(OnCanvas(window, p));
    session.MoveTo(p.X, p.Y);
}
inline void ReleaseOnCanvas(TRunningProgram& window, TControlledSession& session, int button = 1) {
    window.Release(button);
    session.Release();
}
// A press at the path's first point, moves through the others and, unless `release` is false,
// a release at the last one.
inline void Drag(TRunningProgram& window, TControlledSession& session,
                 std::initializer_list<TPoint> path, int button = 1, bool release = true) {
    PressOnCanvas(window, session, *path.begin(), button);
    for (auto p = path.begin() + 1; p != path.end(); ++p) MoveOnCanvas(window, session, *p);
    if (release) ReleaseOnCanvas(window, session, button);
}

// How the canvas on a screenshot of the window's client area differs from `expected`: each
// canvas pixel is a block of ratio x ratio device pixels of its colour. The figures are the
// canvas pixels'.
struct TCanvasDifference {
    long Pixels = 0;
    std::string First;  // the first differing pixel, described
    TRect Box;          // all differing pixels lie in it
};

inline TCanvasDifference CompareCanvas(const TScreenshot& shot, const TRaster& expected,
                                       int ratio) {
    TCanvasDifference difference;
    if (shot.Width < ratio * (CanvasAt.X + CanvasSize.X) ||
        shot.Height < ratio * (CanvasAt.Y + CanvasSize.Y)) {
        difference.Pixels = long{CanvasSize.X} * CanvasSize.Y;
        difference.First = "the screenshot (" + std::to_string(shot.Width) + " x " +
                           std::to_string(shot.Height) + ") does not hold the canvas";
        difference.Box = {0, 0, CanvasSize.X, CanvasSize.Y};
        return difference;
    }
    const auto hex = [](std::uint32_t rgb) {
        char text[16];
        std::snprintf(text, sizeof text, "#%06X", rgb);
        return std::string(text);
    };
    for (int dy = 0; dy < ratio * CanvasSize.Y; ++dy) {
        for (int dx = 0; dx < ratio * CanvasSize.X; ++dx) {
            const int x = dx / ratio, y = dy / ratio;
            const std::uint32_t shown = shot.At(ratio * CanvasAt.X + dx, ratio * CanvasAt.Y + dy);
            const std::uint32_t wanted = expected.Bits()[y * CanvasSize.X + x] & 0xFFFFFF;
            if (shown == wanted) continue;
            if (difference.Pixels++ == 0) {
                difference.First = "first at " + std::to_string(x) + "," + std::to_string(y) +
                                   ": shown " + hex(shown) + ", expected " + hex(wanted);
            }
            difference.Box = difference.Box.United({x, y, x + 1, y + 1});
        }
    }
    return difference;
}

// The screen catches up with the program on its own time: compares the window's canvas with
// `expected` until they agree or `patience` has passed, and gives the last difference.
inline TCanvasDifference WaitForCanvas(TRunningProgram& window, const TRaster& expected,
                                       std::chrono::milliseconds patience) {
    TCanvasDifference difference;
    window.ScreenshotShowing(
        [&](const TScreenshot& shot) {
            difference = CompareCanvas(shot, expected, window.PixelRatio());
            return difference.Pixels == 0;
        },
        patience);
    return difference;
}
