// SPDX-License-Identifier: MIT
#include "canvas/RasterHistory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Packed pixel values: a sequence of tokens, each a header word and what it covers. A header
// with RepeatFlag set stands for (header & MaxCount) copies of the one word after it; without
// it, for the (header & MaxCount) words after it as they stand.
constexpr std::uint32_t RepeatFlag = 0x80000000u;
constexpr std::uint32_t MaxCount = RepeatFlag - 1;
// Shorter repeats cost no less as a repeat than inside the words around them.
constexpr std::uint32_t MinRepeat = 3;

class Packer {
public:
    explicit Packer(std::vector<std::uint32_t>& out) : out_(out) {}

    void Push(const std::uint32_t* words, std::size_t count) {
        for (std::size_t i = 0, j = 0; i < count; i = j) {
            for (j = i + 1; j < count && words[j] == words[i];) ++j;
            Push(words[i], j - i);
        }
    }
    // Packs what is left and gives the packed words back the memory they do not use.
    void Finish() {
        Flush();
        out_.shrink_to_fit();
    }

private:
    static constexpr std::size_t NoLiteral = std::numeric_limits<std::size_t>::max();

    void Push(std::uint32_t word, std::size_t copies) {
        if (pending_ > 0 && word == pendingWord_) {
            pending_ += copies;
            return;
        }
        Flush();
        pendingWord_ = word;
        pending_ = copies;
    }
    void Flush() {
        if (pending_ >= MinRepeat) {
            while (pending_ > 0) {
                const std::uint32_t n = std::uint32_t(std::min<std::size_t>(pending_, MaxCount));
                out_.push_back(RepeatFlag | n);
                out_.push_back(pendingWord_);
                pending_ -= n;
            }
            literalHeader_ = NoLiteral;
        }
        for (; pending_ > 0; --pending_) {
            if (literalHeader_ == NoLiteral || out_[literalHeader_] == MaxCount) {
                literalHeader_ = out_.size();
                out_.push_back(0);
            }
            ++out_[literalHeader_];
            out_.push_back(pendingWord_);
        }
    }

    std::vector<std::uint32_t>& out_;
    std::size_t literalHeader_ = NoLiteral;  // where the header of the open literal token is
    std::uint32_t pendingWord_ = 0;
    std::size_t pending_ = 0;  // copies of pendingWord_ pushed but not yet packed
};

// Sets count words to `word`, in blocks the compiler turns into vector stores.
void FillWords(std::uint32_t* out, std::size_t count, std::uint32_t word) {
    constexpr std::size_t Block = 8;
    std::size_t i = 0;
    for (; i + Block <= count; i += Block) {
        for (std::size_t k = 0; k < Block; ++k) out[i + k] = word;
    }
    for (; i < count; ++i) out[i] = word;
}

// Reads packed values back in order, into runs of any lengths.
class Unpacker {
public:
    explicit Unpacker(const std::vector<std::uint32_t>& packed) : next_(packed.data()) {}

    // The next `count` values, into both `out` and `alsoOut`.
    void WriteTo(std::uint32_t* out, std::uint32_t* alsoOut, std::size_t count) {
        while (count > 0) {
            if (left_ == 0) {
                const std::uint32_t header = *next_++;
                repeat_ = (header & RepeatFlag) != 0;
                left_ = header & MaxCount;
                if (repeat_) word_ = *next_++;
            }
            const std::size_t n = std::min<std::size_t>(count, left_);
            if (repeat_) {
                FillWords(out, n, word_);
                FillWords(alsoOut, n, word_);
            } else {
                std::copy_n(next_, n, out);
                std::copy_n(next_, n, alsoOut);
                next_ += n;
            }
            out += n;
            alsoOut += n;
            count -= n;
            left_ -= std::uint32_t(n);
        }
    }

private:
    const std::uint32_t* next_;
    std::uint32_t left_ = 0;  // of the current token
    bool repeat_ = false;
    std::uint32_t word_ = 0;
};

// The first x in [from, to) where the rows differ, or `to`. Most of a row is unchanged: one
// memcmp tells when all of it is; otherwise equal blocks are skipped by memcmp and the first
// difference is found pixel by pixel in the block that holds it.
int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
    constexpr int Block = 64;
    auto equal = [&](int x, int count) {
        return std::memcmp(a + x, b + x, std::size_t(count) * sizeof(std::uint32_t)) == 0;
    };
    if (from >= to || equal(from, to - from)) return to;
    int x = from;
    while (to - x >= Block && equal(x, Block)) x += Block;
    while (a[x] == b[x]) ++x;
    return x;
}

}  // namespace

std::size_t TRasterHistory::Step::Bytes() const {
    return sizeof(Step) +
           (runs.capacity() + before.capacity() + after.capacity()) * sizeof(std::uint32_t);
}

TRasterHistory::TRasterHistory(TRaster& raster, std::size_t byteBudget)
    : raster_(raster), byteBudget_(byteBudget) {
    const std::size_t pixels = std::size_t(raster.Width()) * std::size_t(raster.Height());
    // Runs index pixels with 32 bits.
    enabled_ = pixels <= std::numeric_limits<std::uint32_t>::max() &&
               pixels * sizeof(std::uint32_t) <= byteBudget;
    if (enabled_) copy_.assign(raster.Bits(), raster.Bits() + pixels);
    raster.TakeUnrecorded();
}

std::size_t TRasterHistory::Bytes() const {
    return copy_.capacity() * sizeof(std::uint32_t) + stepBytes_;
}

bool TRasterHistory::EndStep() {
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
            step.runs.push_back(std::uint32_t(row + start));
            step.runs.push_back(std::uint32_t(x - start));
            step.area = step.area.United({start, y, x, y + 1});
        }
    }
    if (step.runs.empty()) return false;
    step.runs.shrink_to_fit();

    Packer before(step.before), after(step.after);
    for (std::size_t i = 0; i < step.runs.size(); i += 2) {
        const std::size_t start = step.runs[i], length = step.runs[i + 1];
        before.Push(was + start, length);
        after.Push(now + start, length);
        std::copy_n(now + start, length, was + start);
    }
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
    EndStep();
    if (done_ == steps_.size()) return false;
    Apply(steps_[done_], steps_[done_].after);
    ++done_;
    return true;
}

void TRasterHistory::Apply(const Step& step, const std::vector<std::uint32_t>& values) {
    Unpacker unpacker(values);
    std::uint32_t* pixels = raster_.Bits();
    for (std::size_t i = 0; i < step.runs.size(); i += 2) {
        const std::size_t start = step.runs[i], length = step.runs[i + 1];
        unpacker.WriteTo(pixels + start, copy_.data() + start, length);
    }
    raster_.MarkDirty(step.area);
    // What was just written is where the history stands, not a change to record.
    raster_.TakeUnrecorded();
}
