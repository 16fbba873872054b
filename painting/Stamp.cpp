// SPDX-License-Identifier: MIT
#include "painting/Stamp.h"

#include "painting/StampKernel.h"

// Builds the full stamp constants only to read back the over-white word.
TColor ColorOverWhite(TColor color, int opacity) {
    return ColorOfPixelWord(TStampColor(color, opacity).OverWhiteWord);
}
