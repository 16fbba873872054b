// SPDX-License-Identifier: MIT
// The stamp's instruction sets on every other processor (32-bit ARM, big-endian ones,
// WebAssembly, ...): the plain kernel alone.
#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    return isa == TStampIsa::Plain;
}

TStampIsa FastestStampIsa() {
    return TStampIsa::Plain;
}

void StampRunsFor(const TStampJob& job, TStampIsa) {
    StampRunsPlain(job);
}
