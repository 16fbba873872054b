// SPDX-License-Identifier: MIT
#pragma once

// What the stamp hands to its kernels, and the kernels each processor offers. The processor's
// file (StampIsa*.cpp, chosen by CMake) says which instruction sets the processor has and
// picks the kernel for one; the kernels live in StampRuns*.cpp.

#include <cstddef>
#include <cstdint>

#include "canvas/Rect.h"
#include "painting/StampColor.h"
#include "painting/StampMask.h"

// The instruction sets the stamp can be painted with: the plain kernel on every processor, which
// reads and writes each pixel as one 32-bit word, so that the byte order cannot matter; SSE2
// and AVX2 on x86, NEON (Advanced SIMD) on ARM, VSX on 64-bit little-endian POWER, the
// vector facility of the z13 on IBM Z and the vector extension on RISC-V, where the processor
// has them.
enum class TStampIsa { Plain, Sse2, Avx2, Neon, Vsx, Z13Vector, Rvv };

// Every set, for those that try them all in turn.
inline constexpr TStampIsa AllStampIsas[] = {
    TStampIsa::Plain, TStampIsa::Sse2,      TStampIsa::Avx2, TStampIsa::Neon,
    TStampIsa::Vsx,   TStampIsa::Z13Vector, TStampIsa::Rvv};
const char* StampIsaName(TStampIsa isa);

// Whether this build for this processor can paint with `isa`.
bool StampIsaAvailable(TStampIsa isa);
// The fastest set this processor has.
TStampIsa FastestStampIsa();

struct TStampTables;
// The stamps of one plan on one canvas with one mask, in plain data for the kernels: the
// canvas's pixels and size, the mask's runs and single pixels, the mix's constants and the
// plain kernel's tables.
struct TStampJob {
    std::uint32_t* Pixels;
    int Width;
    int Height;
    const TMaskRun* Runs;
    std::size_t RunCount;
    const std::int32_t* SingleXs;
    const std::int32_t* SingleYs;
    std::size_t SingleCount;
    TRect Bounds;  // the mask's box
    const TStampColor* Color;
    const TStampTables* Tables;
};

// The kernel for one instruction set and one kind of mix, given the stamp's origin and whether
// the whole mask lands inside the canvas there.
using TStampRuns = void (*)(const TStampJob& job, std::int64_t x, std::int64_t y, bool inside);

// The plain kernel's mix as a table: for each byte of a pixel word (blue, green, red, alpha
// from the lowest), what the mix makes of each of its values, already in that byte's place.
struct TStampTables {
    std::uint32_t Byte[4][256];
};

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
TStampRuns StampRunsRvv(TStampColor::TMixKind kind);
// The plain kernel's tables for `color`.
void FillStampTables(const TStampColor& color, TStampTables& tables);
