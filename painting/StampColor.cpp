// SPDX-License-Identifier: MIT
#include "painting/StampColor.h"

#include "canvas/SystemColors.h"
#include "painting/Mix.h"

namespace {

// Turns a colour and an opacity into the stamp's constants: integer arithmetic settles which way
// ties round, then the constructor mixes the paint with white and lays its channels out in lanes.
TStampColor::TMixKind KindFor(int opacity) {
    if (opacity == 0) return TStampColor::TMixKind::Nothing;
    if (opacity == 5) return TStampColor::TMixKind::AverageTiesToEven;
    // w = n / 2^shift (shift <= 56 here) against opacity / 10, exactly.
    const TWeightFraction w = WeightFraction(OpacityWeight(opacity));
    // Both sides are scaled by 10 * 2^shift, so nothing is rounded: the double for 0.3 lies just
    // below 3/10 and gives TiesUpWhenPaintBelow.
    const TUint128 tenfold = Product(10, w.Numerator);
    const TUint128 target = TUint128(std::uint64_t(opacity)) << w.Shift;
    return tenfold < target ? TStampColor::TMixKind::TiesUpWhenPaintBelow
                            : TStampColor::TMixKind::TiesUpWhenPaintAbove;
}

}  // namespace

TStampColor::TStampColor(TColor color, int opacity)
    : Kind(KindFor(opacity)), CanvasWeight(std::uint16_t(10 - opacity)) {
    const TColor paint = ResolveColor(color);
    const double weight = OpacityWeight(opacity);
    OverWhiteWord =
        PixelWordOf(RgbColor(Mix(RedOf(paint), 255, weight), Mix(GreenOf(paint), 255, weight),
                             Mix(BlueOf(paint), 255, weight)));
    const int lanes[4] = {BlueOf(paint), GreenOf(paint), RedOf(paint), 255};
    for (int lane = 0; lane < 4; ++lane) {
        Paint[lane] = std::uint16_t(lanes[lane]);
        // With the 4, a floored division by 10 rounds to nearest but sends ties down: 26 becomes
        // 30 / 10 = 3, 25 becomes 29 / 10 = 2.
        PaintTimesOpacityPlus4[lane] = std::uint16_t(lanes[lane] * opacity + 4);
    }
}
