#include "painting/Stroke.h"

#include "painting/Stamp.h"

void DrawStroke(TRaster& canvas, const TBrushPoints& points, TColor color, int opacity, int X1,
                int Y1, int X2, int Y2) {
    if (points.empty())
        return;
    auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                            [](auto& a, auto& b) { return a.X < b.X; });
    auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                            [](auto& a, auto& b) { return a.Y < b.Y; });
    // An origin touches the canvas only if the brush's box, moved there, overlaps it.
    const TAxisReach xReach{-std::int64_t{maxX->X}, std::int64_t{canvas.Width()} - 1 - minX->X};
    const TAxisReach yReach{-std::int64_t{maxY->Y}, std::int64_t{canvas.Height()} - 1 - minY->Y};
    ForEachStamp(
        X1, Y1, X2, Y2,
        [&](std::int64_t x, std::int64_t y) { StampBrush(canvas, points, x, y, color, opacity); },
        xReach, yReach);
}
