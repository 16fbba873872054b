// SPDX-License-Identifier: MIT
// The stamp's instruction sets on 32-bit ARM: NEON (Advanced SIMD) where the processor has it,
// as the kernel tells every program (AT_HWCAP), since an ARMv7 need not have it; the plain
// kernel otherwise.
#include <asm/hwcap.h>
#include <sys/auxv.h>

#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    static const bool neon = (getauxval(AT_HWCAP) & HWCAP_NEON) != 0;
    return isa == TStampIsa::Plain || (isa == TStampIsa::Neon && neon);
}

TStampIsa FastestStampIsa() {
    return StampIsaAvailable(TStampIsa::Neon) ? TStampIsa::Neon : TStampIsa::Plain;
}

TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind) {
    return isa == TStampIsa::Neon ? StampRunsNeon(kind) : StampRunsPlain(kind);
}
