// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "canvas/Raster.h"
#include "canvas/Rect.h"

// Undo and redo for one raster: a list of steps, each what one change did to its pixels.
//
// Whatever the raster's pixels changed between two calls of EndStep() becomes one step at the
// second call; a change that leaves every pixel as it was is no step. A step keeps only the
// pixels it changed, before and after: the runs of changed pixels along the rows, and their
// values run-length coded, so a stroke across the whole canvas costs what its own pixels do
// and a clear's white costs next to nothing. Undo() and Redo() put every pixel back exactly
// and mark only the area the step changed dirty.
//
// Everything the history holds (its copy of the raster as the last step left it, and the
// steps) stays within the byte budget: the oldest steps are dropped first to keep it so, and
// a step bigger than the whole budget is not kept at all. A raster whose copy alone does not
// fit has no history.
class TRasterHistory {
public:
    static constexpr std::size_t DefaultByteBudget = std::size_t{64} << 20;

    // Starts from what the raster holds now. The raster must outlive the history, keep its
    // size and report every change of its pixels through MarkDirty().
    explicit TRasterHistory(TRaster& raster, std::size_t byteBudget = DefaultByteBudget);
    // Starts again, as a new history of the raster with this budget would: no step, and the
    // copy taken of what the raster holds now (whatever its size has become). The copy's memory
    // is kept when the raster has as many pixels as before.
    void Reset(std::size_t byteBudget);

    // Makes one new step of what the raster's pixels changed since the last step, undo or
    // redo, and says whether they changed at all. A new step drops every step that could be
    // redone.
    bool EndStep();
    // Each first ends the open step as EndStep() does, then takes back the newest step (or
    // brings back the step last taken back); false, changing nothing more, when there is none.
    bool Undo();
    bool Redo();

    std::size_t UndoSteps() const { return done_; }
    std::size_t RedoSteps() const { return steps_.size() - done_; }
    // All the history holds, in bytes: never more than the budget.
    std::size_t Bytes() const;
    std::size_t ByteBudget() const { return byteBudget_; }

private:
    // Runs of changed pixels: pairs of (index of the run's first pixel in the raster, length),
    // top row first. Values: the runs' pixels in the same order, run-length coded
    // (canvas/RunLengthCodec.h).
    struct Step {
        TRect area;  // the smallest area holding every changed pixel
        std::vector<std::uint32_t> runs;
        std::vector<std::uint32_t> before;
        std::vector<std::uint32_t> after;
        std::size_t Bytes() const;
    };

    void Apply(const Step& step, const std::vector<std::uint32_t>& values);
    void DropOldestOverBudget();

    TRaster& raster_;
    std::size_t byteBudget_ = 0;
    bool enabled_ = false;
    std::vector<std::uint32_t> copy_;  // the raster's pixels as the last step left them
    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
    std::size_t stepBytes_ = 0;
};
