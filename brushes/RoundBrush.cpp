// SPDX-License-Identifier: MIT
#include "brushes/RoundBrush.h"

// Whitens the preview, draws a filled disc and collects its non-white pixels, so white paint
// yields an empty mask.
TBrushPoints MakeRoundBrush(TRaster& preview, TColor paintColor, int size) {
    ResetPreview(preview);
    preview.SetOutlineColor(paintColor);
    preview.SetFillColor(paintColor);
    preview.Ellipse(2, 2, 5 * size, 5 * size);
    return ScanBrush(preview);
}
