// SPDX-License-Identifier: MIT
#pragma once

// The kernels each processor offers. The processor's
// file (StampIsa*.cpp, chosen by CMake) says which instruction sets the processor has and
// picks the kernel for one; the kernels live in StampRuns*.cpp.

#include <cstddef>
#include <cstdint>

#include "painting/StampColor.h"
#include "painting/StampKernel.h"
#include "painting/StampMask.h"

// The kernel for `isa`, which must be available on this processor, and a mix of `kind` other
// than Nothing (the processor's file).
TStampRuns StampRunsFor(TStampIsa isa, TStampColor::TMixKind kind);

// The kernels for a mix of `kind`: the plain one, built everywhere, and the vector ones their
// processors offer.
TStampRuns StampRunsPlain(TStampColor::TMixKind kind);
TStampRuns StampRunsSse2(TStampColor::TMixKind kind);
TStampRuns StampRunsAvx2(TStampColor::TMixKind kind);
TStampRuns StampRunsNeon(TStampColor::TMixKind kind);
TStampRuns StampRunsVsx(TStampColor::TMixKind kind);
TStampRuns StampRunsZ13Vector(TStampColor::TMixKind kind);
// The plain kernel's tables for `color`.
void FillStampTables(const TStampColor& color, TStampTables& tables);
