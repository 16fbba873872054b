// SPDX-License-Identifier: MIT
#include "painting/Sse2Ops.h"
#include "painting/StampRuns.h"

// Instantiates the shared stamp kernel with SSE2 operations for the given kind.
TStampRuns StampRunsSse2(TStampColor::TMixKind kind) {
    return StampRunsWith<Sse2Ops, Sse2Ops>(kind);
}
