// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>

#include "canvas/SystemColors.h"

// The system colours as the desktop shows them: taken from the palette where it has a
// matching role, the classic scheme's value otherwise.
TSystemColorTable DesktopSystemColors(const QPalette& palette);
