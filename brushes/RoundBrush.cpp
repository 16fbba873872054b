// SPDX-License-Identifier: MIT
#include "brushes/RoundBrush.h"

// Resets before setting the colours, so the frame keeps the previous outline colour; clWhite
// yields no points.
TBrushPoints MakeRoundBrush(TRaster& preview, TColor paintColor, int size) {
    ResetPreview(preview);
    preview.SetPenColor(paintColor);
    preview.SetBrushColor(paintColor);
    preview.Ellipse(2, 2, 5 * size, 5 * size);
    return ScanBrush(preview);
}
