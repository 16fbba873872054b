// SPDX-License-Identifier: MIT
#pragma once

// For the tests that drive the window from outside with real pointer and key events: once the
// environment has KRASKA_ANSWER_INPUT_SYNC=1, each line read from the standard input is
// written back to the standard output ("kraska-sync LINE") once the program has handled all
// the input that reached it before the line. Where
// the window system's own answer to a ping already comes after the input is handled (Qt on
// X11 answers it from its event loop), nothing is done. Each platform has its own file.
void AnswerInputSyncRequests();
