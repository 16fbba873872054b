// SPDX-License-Identifier: MIT
// Platforms where a write to a closed pipe fails with an error and no signal.
#include "shell/BrokenPipe.h"

void ReportBrokenPipes() {}
