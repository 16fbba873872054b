// SPDX-License-Identifier: MIT
#pragma once

// Chooses how the window's pixels reach the screen, before the application connects to its
// display (called ahead of QApplication). Whatever it chooses, the pixels are the same.
void PrepareWindowSurface();
