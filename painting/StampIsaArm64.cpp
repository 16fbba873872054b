// SPDX-License-Identifier: MIT
// The stamp's instruction sets on 64-bit ARM: Advanced SIMD is part of every such processor.
#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    return isa == TStampIsa::Plain || isa == TStampIsa::Neon;
}

TStampIsa FastestStampIsa() {
    return TStampIsa::Neon;
}

TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind) {
    return isa == TStampIsa::Neon ? StampRunsNeon(kind) : StampRunsPlain(kind);
}
