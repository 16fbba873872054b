// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "canvas/Color.h"

// The desktop's colours for the system colour indexes 0..30.
//
// Rasters resolve system colours through the table installed here. It starts as the
// classic desktop scheme, so the core gives the same pixels wherever it runs; the
// window installs the desktop's current colours at start-up.
constexpr int SystemColorCount = 31;
using TSystemColorTable = std::array<TColor, SystemColorCount>;

const TSystemColorTable& ClassicSystemColors();
void SetSystemColors(const TSystemColorTable& plainColors);

// Plain colours unchanged; a system colour becomes the installed plain colour for its index.
TColor ResolveColor(TColor c);
