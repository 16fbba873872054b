// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "canvas/Color.h"

// Everything a stamp needs that depends only on the paint colour and the opacity: the
// colour that one stamp gives a white pixel, and the constants of the vector kernels' mix of
// each paint channel c with a canvas channel o.
//
// The mix is o + (c - o) * w rounded to nearest, w the double nearest to opacity / 10. That
// value lies within (c - o) * 2^-54 of the tenth (10 * o + (c - o) * opacity) / 10, so it rounds
// as that tenth does, except at ties (a remainder of 5), where the sign of w's error times
// (c - o) decides; at opacity 5, w is exact and ties go to even. This integer form equals the
// extended-precision mix for every input.
struct TStampColor {
    enum class TMixKind {
        Nothing,               // opacity 0: the canvas stays as it is
        TiesUpWhenPaintAbove,  // w above opacity / 10 (or no ties possible)
        TiesUpWhenPaintBelow,  // w below opacity / 10
        AverageTiesToEven,     // opacity 5: (c + o) / 2, ties to even
    };

    TStampColor(TColor color, int opacity);

    TMixKind Kind;
    std::uint32_t OverWhiteWord;  // the colour over white, as a pixel word
    // Per 16-bit lane of a pixel's bytes (blue, green, red, alpha): the paint channel, and
    // paint * opacity + 4; alpha is treated as a channel of 255 so it stays 255.
    // (Plain arrays, which need no library code in the files built for wider instruction sets.)
    std::uint16_t Paint[4];
    std::uint16_t PaintTimesOpacityPlus4[4];
    std::uint16_t CanvasWeight;  // 10 - opacity
};
