// SPDX-License-Identifier: MIT
#pragma once

// Chooses how the application talks to its display, before it connects (called ahead of
// QApplication): how its pixels reach the screen and how pointer input reaches it. Whatever it
// chooses, the pixels are the same.
void PrepareDisplayConnection();
