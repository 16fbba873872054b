// SPDX-License-Identifier: MIT
// Where Qt's own connection to the display never waits for the system to have read the
// window's pixels before the next repaint (Windows, the browser), there is nothing to choose.
#include "shell/DisplayConnection.h"

void PrepareDisplayConnection() {}

QStringList UnreachableDisplays(const QStringList&) {
    return {};
}
