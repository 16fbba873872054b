// SPDX-License-Identifier: MIT
#include "canvas/RasterHistory.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "canvas/RunLengthCodec.h"

namespace {

// The first x in [from, to) where the rows differ, or `to`. Most of a row is unchanged: one
// memcmp tells when all of it is; otherwise equal blocks are skipped by memcmp and the first
// difference is found pixel by pixel in the block that holds it.
int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
    constexpr int Block = 64;
    auto equal = [&](int x, int count) {
        return std::memcmp(a + x, b + x, std::size_t(count) * sizeof(std::uint32_t)) == 0;
    };
    if (from >= to || equal(from, to - from)) return to;
    // The ranges are known to differ somewhere before `to`, which is why the last loop needs no
    // bound. With from 0, to 200 and the first difference at 130, two blocks are skipped and the
    // scan goes from 128 to 130.
    int x = from;
    while (to - x >= Block && equal(x, Block)) x += Block;
    while (a[x] == b[x]) ++x;
    return x;
}

}  // namespace

// Counts capacities, not sizes. The same figure is added to stepBytes_ when a step is stored and
// subtracted when it goes, so a stored step's vectors must keep their capacity.
std::size_t TRasterHistory::Step::Bytes() const {
    return sizeof(Step) +
           (runs.capacity() + before.capacity() + after.capacity()) * sizeof(std::uint32_t);
}

TRasterHistory::TRasterHistory(TRaster& raster, std::size_t byteBudget) : raster_(raster) {
    Reset(byteBudget);
}

void TRasterHistory::Reset(std::size_t byteBudget) {
    byteBudget_ = byteBudget;
    steps_.clear();
    done_ = 0;
    stepBytes_ = 0;
    const std::size_t pixels = std::size_t(raster_.Width()) * std::size_t(raster_.Height());
    // Runs index pixels with 32 bits.
    enabled_ = pixels <= std::numeric_limits<std::uint32_t>::max() &&
               pixels * sizeof(std::uint32_t) <= byteBudget;
    // The copy's memory counts in the budget: it holds exactly the raster's pixels, or none.
    const std::size_t kept = enabled_ ? pixels : 0;
    if (copy_.capacity() != kept) std::vector<std::uint32_t>().swap(copy_);
    if (enabled_) copy_.assign(raster_.Bits(), raster_.Bits() + pixels);
    raster_.TakeUnrecorded();
}

std::size_t TRasterHistory::Bytes() const {
    return copy_.capacity() * sizeof(std::uint32_t) + stepBytes_;
}

bool TRasterHistory::EndStep() {
    // Taken before enabled_ is tested, so the area is cleared even when there is no history.
    const TRect changed = raster_.TakeUnrecorded();
    if (!enabled_ || changed.IsEmpty()) return false;

    const int width = raster_.Width();
    std::uint32_t* now = raster_.Bits();
    std::uint32_t* was = copy_.data();
    Step step;
    for (int y = changed.Top; y < changed.Bottom; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width);
        int x = changed.Left;
        while ((x = FirstDifference(now + row, was + row, x, changed.Right)) < changed.Right) {
            const int start = x;
            while (x < changed.Right && now[row + x] != was[row + x]) ++x;
            // In a raster 10 wide, changed pixels 3 to 5 of row 2 give the pair 23, 3. Runs never
            // cross a row end.
            step.runs.push_back(std::uint32_t(row + start));
            step.runs.push_back(std::uint32_t(x - start));
            step.area = step.area.United({start, y, x, y + 1});
        }
    }
    // Drawing that left every pixel equal returns here, before the redoable steps are dropped.
    if (step.runs.empty()) return false;
    step.runs.shrink_to_fit();

    TRunLengthPacker before(step.before), after(step.after);
    // The old values must be packed before copy_n overwrites them; afterwards the copy matches the
    // raster again.
    for (std::size_t i = 0; i < step.runs.size(); i += 2) {
        const std::size_t start = step.runs[i], length = step.runs[i + 1];
        before.Push(was + start, length);
        after.Push(now + start, length);
        std::copy_n(now + start, length, was + start);
    }
    // The packers write into the step's own vectors, so both must finish before its bytes are
    // counted and it is moved away.
    before.Finish();
    after.Finish();

    for (std::size_t i = done_; i < steps_.size(); ++i) stepBytes_ -= steps_[i].Bytes();
    steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
    stepBytes_ += step.Bytes();
    steps_.push_back(std::move(step));
    ++done_;
    DropOldestOverBudget();
    return true;
}

// Runs just after a step is appended, when done_ equals steps_.size(), so done_ cannot drop below
// zero. An oversized step ends up removing itself too, though EndStep() still returns true.
void TRasterHistory::DropOldestOverBudget() {
    while (!steps_.empty() && Bytes() > byteBudget_) {
        stepBytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        --done_;
    }
}

bool TRasterHistory::Undo() {
    EndStep();
    if (done_ == 0) return false;
    --done_;
    Apply(steps_[done_], steps_[done_].before);
    return true;
}

bool TRasterHistory::Redo() {
    // Any real change since the last step clears the redoable steps here, so the test below then
    // finds none.
    EndStep();
    if (done_ == steps_.size()) return false;
    Apply(steps_[done_], steps_[done_].after);
    ++done_;
    return true;
}

// Writes the raster and the copy together, so the next EndStep() sees no difference in these
// pixels.
void TRasterHistory::Apply(const Step& step, const std::vector<std::uint32_t>& values) {
    TRunLengthReader unpacker(values);
    std::uint32_t* pixels = raster_.Bits();
    for (std::size_t i = 0; i < step.runs.size(); i += 2) {
        const std::size_t start = step.runs[i], length = step.runs[i + 1];
        unpacker.WriteTo(pixels + start, copy_.data() + start, length);
    }
    raster_.MarkDirty(step.area);
    // What was just written is where the history stands, not a change to record.
    raster_.TakeUnrecorded();
}
