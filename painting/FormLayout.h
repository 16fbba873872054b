// SPDX-License-Identifier: MIT
#pragma once

#include "canvas/Color.h"

// Where the window's controls sit, in client pixels at 96 dots per inch: the canvas's and the
// preview's sizes the paint session works on, and the window's place on the screen; and what
// the controls hold when the window opens. Plain values with no toolkit, so that the window, the
// paint session, the tests, the fuzzer and the benchmarks all take them from here. The controls
// with their words and tab order are listed in FormControls.h.
namespace FormLayout {

struct TBox {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline constexpr int WindowLeft = 212;
inline constexpr int WindowTop = 181;
inline constexpr int WindowOuterWidth = 972;
inline constexpr int WindowOuterHeight = 640;

inline constexpr TBox Image2{8, 152, 89, 81};  // the brush preview
inline constexpr TBox Label1{8, 240, 70, 13};
inline constexpr TBox Label2{16, 80, 72, 13};
inline constexpr TBox Image1{224, 72, 689, 513};  // the canvas
inline constexpr TBox TrackBar1{8, 104, 153, 45};
inline constexpr TBox ColorBox1{8, 8, 145, 22};
inline constexpr TBox Button1{528, 8, 75, 25};
inline constexpr TBox Button2{160, 8, 177, 25};
inline constexpr TBox TrackBar2{8, 280, 161, 45};
inline constexpr TBox Button3{344, 8, 177, 25};

inline constexpr int CanvasWidth = Image1.Width;
inline constexpr int CanvasHeight = Image1.Height;
inline constexpr int PreviewWidth = Image2.Width;
inline constexpr int PreviewHeight = Image2.Height;

inline constexpr int StartOpacity = 3;        // TrackBar1
inline constexpr TColor StartColor = clBlue;  // ColorBox1
inline constexpr int StartSize = 5;           // TrackBar2

}  // namespace FormLayout

enum class TControlType { Image, Label, TrackBar, ColorBox, Button };

inline constexpr int NoTabStop = -1;

// One of the window's controls: its name (the window's member of that name), what it is, where
// it sits, its place in the tab order (the controls are walked by Tab from the lowest), and its
// words, in UTF-8. A null AccessibleName leaves the control its caption or, for a slider, the
// caption of the label that names it (Labels).
struct TControl {
    const char* Name = nullptr;
    TControlType Type = TControlType::Image;
    FormLayout::TBox Box{};
    int TabPosition = NoTabStop;
    const char* Caption = nullptr;
    const char* AccessibleName = nullptr;
    const char* Description = nullptr;
    const char* Labels = nullptr;  // a label's: the control it names
};
