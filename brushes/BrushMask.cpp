// SPDX-License-Identifier: MIT
#include "brushes/BrushMask.h"

void ResetPreview(TRaster& preview) {
    preview.SetFillColor(clWhite);
    const TRect whole = preview.GetClipBox();
    preview.Rectangle(whole.Left, whole.Top, whole.Right, whole.Bottom);
}

TBrushPoints ScanBrush(const TRaster& preview) {
    const int columns = preview.Width() - 4;
    const int rows = preview.Height() - 4;
    if (columns <= 0 || rows <= 0) return {};
    // The pixels are read along their rows, as they lie in memory. The first pass counts each
    // column's points, which places every column's first point; the second writes each point
    // straight into its place, and rows come in order, so each column's points follow by y.
    const std::uint32_t* const bits = preview.Bits();
    const auto stride = std::size_t(preview.Width());
    auto marked = [](std::uint32_t word) { return ColorOfPixelWord(word) != clWhite; };
    // next[x] is where column x's next point goes; columns 1..columns, next[0] unused.
    std::vector<std::size_t> next(std::size_t(columns) + 2, 0);
    for (int y = 1; y <= rows; ++y) {
        const std::uint32_t* const row = bits + std::size_t(y) * stride;
        for (int x = 1; x <= columns; ++x) next[std::size_t(x) + 1] += marked(row[x]);
    }
    for (std::size_t x = 2; x < next.size(); ++x) next[x] += next[x - 1];
    TBrushPoints points(next.back());
    for (int y = 1; y <= rows; ++y) {
        const std::uint32_t* const row = bits + std::size_t(y) * stride;
        for (int x = 1; x <= columns; ++x) {
            if (marked(row[x])) points[next[std::size_t(x)]++] = {x, y};
        }
    }
    return points;
}
