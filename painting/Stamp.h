// SPDX-License-Identifier: MIT
#pragma once

#include "canvas/Raster.h"

// The colour one stamp of `color` at `opacity` gives a white pixel.
TColor ColorOverWhite(TColor color, int opacity);
