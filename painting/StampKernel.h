// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "canvas/Raster.h"
#include "painting/StampColor.h"
#include "painting/StampJob.h"
#include "painting/StampMask.h"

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
