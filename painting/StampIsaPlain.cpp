// SPDX-License-Identifier: MIT
// The stamp's instruction sets on every other processor (64-bit RISC-V, WebAssembly, ...): the
// plain kernel alone.
#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    return isa == TStampIsa::Plain;
}

TStampIsa FastestStampIsa() {
    return TStampIsa::Plain;
}

TStampRuns StampRunsFor(TStampIsa, TStampColor::TMixKind kind) {
    return StampRunsPlain(kind);
}
