// SPDX-License-Identifier: MIT
#pragma once

// What the stamp hands to its kernels, and the kernels each platform offers. The platform's
// file (StampIsa*.cpp, chosen by CMake) says which instruction sets the processor has and
// calls the kernel for one; the kernels live in StampRuns*.cpp.

#include <cstddef>
#include <cstdint>

#include "painting/StampColor.h"
#include "painting/StampKernel.h"
#include "painting/StampMask.h"

// One stamp, in plain data: the canvas's pixels and size, the mask's runs and single pixels,
// the origin, and whether the whole mask lands inside the canvas there.
struct TStampJob {
    std::uint32_t* Pixels;
    int Width;
    int Height;
    const TMaskRun* Runs;
    std::size_t RunCount;
    const std::int32_t* SingleXs;
    const std::int32_t* SingleYs;
    std::size_t SingleCount;
    std::int64_t X;
    std::int64_t Y;
    bool Inside;
    const TStampColor* Color;
};

// The kernel for `isa`, which must be available on this processor (the platform's file).
void StampRunsFor(const TStampJob& job, TStampIsa isa);

// The kernels: the plain one, built everywhere, and the vector ones their platforms offer.
void StampRunsPlain(const TStampJob& job);
void StampRunsSse2(const TStampJob& job);
void StampRunsAvx2(const TStampJob& job);
void StampRunsNeon(const TStampJob& job);
