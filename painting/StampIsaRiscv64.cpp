// SPDX-License-Identifier: MIT
// The stamp's instruction sets on 64-bit RISC-V: the vector extension where the processor has
// it, as the kernel tells every program (AT_HWCAP, one bit per single-letter extension), since
// Debian's baseline (rv64gc) has none; the plain kernel otherwise.
#include <sys/auxv.h>

#include "painting/StampJob.h"

namespace {

constexpr unsigned long HwcapExtension(char letter) {
    return 1ul << (letter - 'A');
}

}  // namespace

bool StampIsaAvailable(TStampIsa isa) {
    static const bool vector = (getauxval(AT_HWCAP) & HwcapExtension('V')) != 0;
    return isa == TStampIsa::Plain || (isa == TStampIsa::Rvv && vector);
}

TStampIsa FastestStampIsa() {
    return StampIsaAvailable(TStampIsa::Rvv) ? TStampIsa::Rvv : TStampIsa::Plain;
}

TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind) {
    return isa == TStampIsa::Rvv ? StampRunsRvv(kind) : StampRunsPlain(kind);
}
