// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "brushes/BrushMask.h"
#include "brushes/Random.h"
#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "canvas/Color.h"
#include "canvas/Raster.h"
#include "painting/FormLayout.h"

// The kinds of brush the window makes. A kind is one row of BrushKinds: its maker and the button
// that makes it; the window, the paint session, the tests, the fuzzer and the benchmarks take
// the kinds from there.
enum class TBrushKind { Round, Spray };

// What a maker is handed: the preview to draw the brush into, the paint colour, the size
// slider's position and the session's random source; each kind takes what it needs of them.
using TBrushMaker = TBrushPoints (*)(TRaster& preview, TColor paintColor, int size,
                                     TRandom& random);

struct TBrushKindRow {
    TBrushKind Kind;
    const char* Name;  // in test names and messages
    TBrushMaker Make;
    TControl Button;  // the button that makes it
};

inline constexpr TBrushKindRow BrushKinds[] = {
    {TBrushKind::Round,
     "Round",
     [](TRaster& preview, TColor paintColor, int size, TRandom&) {
         return MakeRoundBrush(preview, paintColor, size);
     },
     {"Button2", TControlType::Button, FormLayout::Button2, 3, "Создать точку", nullptr,
      "Создаёт круглую кисть выбранного цвета и размера"}},
    {TBrushKind::Spray,
     "Spray",
     [](TRaster& preview, TColor paintColor, int, TRandom& random) {
         return MakeSprayBrush(preview, paintColor, random);
     },
     {"Button3", TControlType::Button, FormLayout::Button3, 5, "Создать метель", nullptr,
      "Создаёт кисть из случайно разбросанных точек выбранного цвета"}},
};

constexpr const TBrushKindRow& BrushKindOf(TBrushKind kind) {
    for (const TBrushKindRow& row : BrushKinds) {
        if (row.Kind == kind) return row;
    }
    return BrushKinds[0];
}

namespace FormLayout {

// The brush the window opens with, made from the controls' start values.
inline constexpr TBrushKind StartBrush = TBrushKind::Round;

}  // namespace FormLayout
