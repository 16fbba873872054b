// SPDX-License-Identifier: MIT
// Where there is no AT-SPI bus (Windows, the browser) there is nothing to extend: screen readers
// on Windows work the program through UI Automation, which Qt serves from the same accessible
// interfaces.
#include "shell/AtSpiBridge.h"

void PrepareAtSpiBridge() {}

void ExtendAtSpiBridge() {}

void AnnounceExpanded(QAccessibleInterface*, bool) {}

void AnnounceShown(QAccessibleInterface*) {}
