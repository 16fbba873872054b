// SPDX-License-Identifier: MIT
// POSIX: SIGPIPE ends a program that writes to a closed pipe, unless it is ignored; ignored, the
// write fails with EPIPE.
#include <csignal>

#include "shell/BrokenPipe.h"

void ReportBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}
