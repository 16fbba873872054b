#include "painting/StampColor.h"

#include "canvas/SystemColors.h"
#include "painting/Mix.h"

namespace {

TStampColor::TMixKind KindFor(int opacity) {
    if (opacity == 0) return TStampColor::TMixKind::Nothing;
    if (opacity == 5) return TStampColor::TMixKind::AverageTiesToEven;
    // 10 * w is exact in extended precision: w has 53 significant bits.
    const long double error = 10.0L * OpacityWeight(opacity) - opacity;
    return error < 0 ? TStampColor::TMixKind::TiesUpWhenPaintBelow
                     : TStampColor::TMixKind::TiesUpWhenPaintAbove;
}

}  // namespace

int MixInTenths(int paint, int canvas, int opacity, TStampColor::TMixKind kind) {
    using Kind = TStampColor::TMixKind;
    switch (kind) {
        case Kind::Nothing:
            return canvas;
        case Kind::AverageTiesToEven: {
            const int sum = paint + canvas;
            return (sum + ((sum >> 1) & 1)) >> 1;
        }
        case Kind::TiesUpWhenPaintAbove:
        case Kind::TiesUpWhenPaintBelow: {
            const bool tieGoesUp =
                kind == Kind::TiesUpWhenPaintAbove ? paint > canvas : paint < canvas;
            // floor((tenths + 4 + tieGoesUp) / 10) rounds a remainder of 5 up only when told to.
            return (canvas * (10 - opacity) + paint * opacity + 4 + tieGoesUp) / 10;
        }
    }
    return canvas;
}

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
        PaintTimesOpacityPlus4[lane] = std::uint16_t(lanes[lane] * opacity + 4);
    }
    for (int canvas = 0; canvas < 256; ++canvas) {
        MixedRed[canvas] = std::uint32_t(MixInTenths(RedOf(paint), canvas, opacity, Kind)) << 16;
        MixedGreen[canvas] = std::uint32_t(MixInTenths(GreenOf(paint), canvas, opacity, Kind)) << 8;
        MixedBlue[canvas] = std::uint32_t(MixInTenths(BlueOf(paint), canvas, opacity, Kind));
    }
}
