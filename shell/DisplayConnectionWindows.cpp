// SPDX-License-Identifier: MIT
// The connection to the display on Windows: Qt's own, which never waits for the system to have
// read the window's pixels before the next repaint.
#include "shell/DisplayConnection.h"

void PrepareDisplayConnection() {}
