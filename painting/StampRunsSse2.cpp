// SPDX-License-Identifier: MIT
#include "painting/Sse2Ops.h"
#include "painting/StampRuns.h"

// Stamps with one vector width for both span sizes, so shorter spans go pixel by pixel.
void StampRunsSse2(const TStampJob& job) {
    StampRunsWith<Sse2Ops, Sse2Ops>(job);
}
