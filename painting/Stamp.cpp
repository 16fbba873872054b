#include "painting/Stamp.h"

#include "canvas/SystemColors.h"
#include "painting/Mix.h"

namespace {

TColor MixColor(TColor paint, TColor canvas, double weight) {
    return RgbColor(Mix(RedOf(paint), RedOf(canvas), weight),
                    Mix(GreenOf(paint), GreenOf(canvas), weight),
                    Mix(BlueOf(paint), BlueOf(canvas), weight));
}

}  // namespace

TColor ColorOverWhite(TColor color, int opacity) {
    return MixColor(ResolveColor(color), clWhite, OpacityWeight(opacity));
}

void StampBrush(TRaster& canvas, const TBrushPoints& points, std::int64_t x, std::int64_t y,
                TColor color, int opacity) {
    const TColor paint = ResolveColor(color);
    const double weight = OpacityWeight(opacity);
    const TColor overWhite = MixColor(paint, clWhite, weight);
    for (const TBrushPoint& point : points) {
        const std::int64_t px = x + point.X, py = y + point.Y;
        const TColor old = canvas.GetPixel(px, py);
        // A point outside reads as OutsideRasterColor, never equal to overWhite, and the
        // write there does nothing.
        if (old == overWhite)
            continue;
        canvas.SetPixel(px, py, MixColor(paint, old, weight));
    }
}
