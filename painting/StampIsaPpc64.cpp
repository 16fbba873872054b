// SPDX-License-Identifier: MIT
// The stamp's instruction sets on 64-bit little-endian POWER: VSX is part of POWER8, the
// least processor such a system runs on.
#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    return isa == TStampIsa::Plain || isa == TStampIsa::Vsx;
}

TStampIsa FastestStampIsa() {
    return TStampIsa::Vsx;
}

TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind) {
    return isa == TStampIsa::Vsx ? StampRunsVsx(kind) : StampRunsPlain(kind);
}
