// SPDX-License-Identifier: MIT
// Windows has no AT-SPI bus: screen readers there work the program through UI Automation, which
// Qt's Windows platform serves from the same accessible interfaces.
#include "shell/AtSpiBridge.h"

void ExtendAtSpiBridge() {}
