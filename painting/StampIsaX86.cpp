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
        case TStampIsa::Neon:
            return false;
    }
    return false;
}

TStampIsa FastestStampIsa() {
    static const TStampIsa fastest = StampIsaAvailable(TStampIsa::Avx2)   ? TStampIsa::Avx2
                                     : StampIsaAvailable(TStampIsa::Sse2) ? TStampIsa::Sse2
                                                                          : TStampIsa::Plain;
    return fastest;
}

void StampRunsFor(const TStampJob& job, TStampIsa isa) {
    switch (isa) {
        case TStampIsa::Avx2:
            return StampRunsAvx2(job);
        case TStampIsa::Sse2:
            return StampRunsSse2(job);
        default:
            return StampRunsPlain(job);
    }
}
