// SPDX-License-Identifier: MIT
#pragma once

// From here on, writing to a pipe whose reader has gone fails with an error the writer sees,
// instead of ending the program on the spot; on platforms without such a signal, nothing to do.
// Each platform has its own file.
void ReportBrokenPipes();
