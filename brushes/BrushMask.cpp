// SPDX-License-Identifier: MIT
#include "brushes/BrushMask.h"

void ResetPreview(TRaster& preview) {
    preview.SetBrushColor(clWhite);
    const TRect whole = preview.GetClipBox();
    preview.Rectangle(whole.Left, whole.Top, whole.Right, whole.Bottom);
}

TBrushPoints ScanBrush(const TRaster& preview) {
    const int columns = preview.Width() - 4;
    const int rows = preview.Height() - 4;
    TBrushPoints points;
    if (columns <= 0 || rows <= 0) return points;
    // Sized once to the most the scan can find, trimmed once after it.
    points.reserve(std::size_t(columns) * std::size_t(rows));
    for (int x = 1; x <= columns; ++x) {
        for (int y = 1; y <= rows; ++y) {
            if (preview.GetPixel(x, y) != clWhite) points.push_back({x, y});
        }
    }
    points.shrink_to_fit();
    return points;
}
