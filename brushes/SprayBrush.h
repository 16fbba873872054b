// SPDX-License-Identifier: MIT
#pragma once

#include "brushes/BrushMask.h"
#include "brushes/Random.h"

constexpr int SprayDotCount = 361;

// Draws the spray brush into the preview and scans it: 361 black dots anywhere on the
// preview, each placed by two draws from `random` (y first, then x). Only dots inside the
// scanned area enter the mask, and dots on the same pixel count once. The preview's outline
// and fill colours become paintColor, which frames the next brush made.
TBrushPoints MakeSprayBrush(TRaster& preview, TColor paintColor, TRandom& random);
