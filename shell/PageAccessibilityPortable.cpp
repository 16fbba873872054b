// SPDX-License-Identifier: MIT
// On the desktops the window is a window of its own, and screen readers read its controls
// through the platform's accessibility bus (AT-SPI, UI Automation): there is no page to mirror
// it in.
#include "shell/PageAccessibility.h"

void MirrorOnPage(QWidget&) {}
