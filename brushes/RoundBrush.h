// SPDX-License-Identifier: MIT
#pragma once

#include "brushes/BrushMask.h"

// Draws the round brush of the given size (0..10) into the preview in paintColor and scans
// it: a disc inscribed in the box (2, 2, 5 * size, 5 * size), so it paints below and to the
// right of the stamp origin. The preview's outline and fill colours stay paintColor.
TBrushPoints MakeRoundBrush(TRaster& preview, TColor paintColor, int size);
