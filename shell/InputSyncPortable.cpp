// SPDX-License-Identifier: MIT
// Platforms whose window system's own ping is answered after the input before it is handled.
#include "shell/InputSync.h"

void AnswerInputSyncRequests() {}
