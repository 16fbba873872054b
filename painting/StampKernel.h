// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/Raster.h"
#include "painting/StampColor.h"
#include "painting/StampMask.h"

// The instruction sets the stamp can be painted with: the plain kernel on every processor, which
// reads and writes each pixel as one 32-bit word, so that the byte order cannot matter; SSE2
// and AVX2 on x86, NEON (Advanced SIMD) on ARM, VSX on 64-bit little-endian POWER and the
// vector facility of the z13 on IBM Z, where the processor has them.
enum class TStampIsa { Plain, Sse2, Avx2, Neon, Vsx, Z13Vector };

// Every set, for those that try them all in turn.
inline constexpr TStampIsa AllStampIsas[] = {TStampIsa::Plain, TStampIsa::Sse2,
                                             TStampIsa::Avx2,  TStampIsa::Neon,
                                             TStampIsa::Vsx,   TStampIsa::Z13Vector};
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

// What every stamp of one colour and opacity shares, worked out once: the mix's constants, the
// kernel for the instruction set and the mix's kind, and the plain kernel's tables. Hold one
// for as long as the colour and the opacity stay (a stroke, say); the canvas and the mask are
// given with each stamp.
class TStampPlan {
public:
    explicit TStampPlan(const TStampColor& color, TStampIsa isa = FastestStampIsa());
    TStampPlan(TColor color, int opacity, TStampIsa isa = FastestStampIsa())
        : TStampPlan(TStampColor(color, opacity), isa) {}

    const TStampColor& Color() const { return color_; }
    TStampIsa Isa() const { return isa_; }
    // Whether a stamp changes anything at all (opacity 0 does not).
    bool Paints() const { return runs_ != nullptr; }

    // One stamp of the mask with its origin at (x, y): every mask pixel inside the canvas that
    // does not already show the colour over white becomes the mix of the paint colour with it.
    // Any origin is safe; the area the stamp covers is marked dirty.
    void Stamp(TRaster& canvas, const TStampMask& mask, std::int64_t x, std::int64_t y) const;

    // Many stamps of the mask on the canvas (one pointer move's, say), with what they share
    // laid out once. Neither the plan, the canvas nor the mask may change while it is in use.
    class TStamper {
    public:
        TStamper(const TStampPlan& plan, TRaster& canvas, const TStampMask& mask);
        // As Stamp().
        void At(std::int64_t x, std::int64_t y) const;

    private:
        TRaster& canvas_;
        TStampRuns runs_;
        TStampJob job_;
    };

private:
    TStampColor color_;
    TStampIsa isa_;
    TStampRuns runs_;
    TStampTables tables_{};  // zero but for the plain kernel
};

// One stamp with a plan of its own (TStampPlan::Stamp): for a single stamp; a stroke holds
// its plan.
void PaintStamp(TRaster& canvas, const TStampMask& mask, const TStampColor& color, std::int64_t x,
                std::int64_t y, TStampIsa isa = FastestStampIsa());
