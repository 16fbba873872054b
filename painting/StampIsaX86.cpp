// SPDX-License-Identifier: MIT
// The stamp's instruction sets on x86 (64 and 32 bits): SSE2 and AVX2 where the processor has
// them, asked of the processor itself (cpuid), since a 32-bit build may run where SSE2 is
// missing; the plain kernel otherwise.
#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    switch (isa) {
        case TStampIsa::Plain:
            return true;
        case TStampIsa::Sse2:
            return __builtin_cpu_supports("sse2");
        case TStampIsa::Avx2:
            return __builtin_cpu_supports("avx2");
        default:
            return false;
    }
}

TStampIsa FastestStampIsa() {
    static const TStampIsa fastest = StampIsaAvailable(TStampIsa::Avx2)   ? TStampIsa::Avx2
                                     : StampIsaAvailable(TStampIsa::Sse2) ? TStampIsa::Sse2
                                                                          : TStampIsa::Plain;
    return fastest;
}

TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind) {
    switch (isa) {
        case TStampIsa::Avx2:
            return StampRunsAvx2(kind);
        case TStampIsa::Sse2:
            return StampRunsSse2(kind);
        default:
            return StampRunsPlain(kind);
    }
}
