// SPDX-License-Identifier: MIT
// The stamp's instruction sets on IBM Z: the vector facility where the processor has it (the
// z13 and later), as the kernel tells every program (AT_HWCAP), since the system's least
// processor is older; the plain kernel otherwise.
#include <sys/auxv.h>

#include "painting/StampJob.h"

bool StampIsaAvailable(TStampIsa isa) {
    static const bool vector = (getauxval(AT_HWCAP) & HWCAP_S390_VX) != 0;
    return isa == TStampIsa::Plain || (isa == TStampIsa::Z13Vector && vector);
}

TStampIsa FastestStampIsa() {
    return StampIsaAvailable(TStampIsa::Z13Vector) ? TStampIsa::Z13Vector : TStampIsa::Plain;
}

TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind) {
    return isa == TStampIsa::Z13Vector ? StampRunsZ13Vector(kind) : StampRunsPlain(kind);
}
