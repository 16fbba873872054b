// SPDX-License-Identifier: MIT
#include "painting/Stamp.h"

#include "painting/StampKernel.h"

TColor ColorOverWhite(TColor color, int opacity) {
    return ColorOfPixelWord(TStampColor(color, opacity).OverWhiteWord);
}

void StampBrush(TRaster& canvas, const TBrushPoints& points, std::int64_t x, std::int64_t y,
                TColor color, int opacity) {
    PaintStamp(canvas, TStampMask(points), TStampColor(color, opacity), x, y);
}
