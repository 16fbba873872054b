// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The program's own icon at 16, 24, 32, 48, 64, 128 and 256 pixels: 32 x 32 the hand-made
// bitmap in 16 colours, every other size drawn from the vector drawing of the same picture.
QIcon ProgramIcon();
