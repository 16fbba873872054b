// SPDX-License-Identifier: MIT
// The window's pixels on Windows: Qt's own way, which never waits for the system to have read
// them before the next repaint.
#include "shell/WindowSurface.h"

void PrepareWindowSurface() {}
