// SPDX-License-Identifier: MIT
#include "brushes/SprayBrush.h"

// Scatters random black dots over the whitened preview, so the mask has points even when
// paintColor is white.
TBrushPoints MakeSprayBrush(TRaster& preview, TColor paintColor, TRandom& random) {
    ResetPreview(preview);
    preview.SetOutlineColor(paintColor);
    preview.SetFillColor(paintColor);
    const int width = preview.Width(), height = preview.Height();
    for (int dot = 0; dot < SprayDotCount; ++dot) {
        // Two statements fix the order of the draws; as arguments of one call it would be
        // unspecified.
        const int y = random.Next(height);
        const int x = random.Next(width);
        preview.SetPixel(x, y, clBlack);
    }
    return ScanBrush(preview);
}
