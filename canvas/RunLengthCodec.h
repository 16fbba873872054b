// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "canvas/FillWords.h"

// A run-length code for sequences of 32-bit words, such as the pixel values the undo history
// keeps (canvas/RasterHistory.h): long repeats cost two words, anything else one word more
// than itself per 2^31 - 1 words.
namespace run_length {

// The code: a sequence of tokens, each a header word and what it covers. A header
// with RepeatFlag set stands for (header & MaxCount) copies of the one word after it; without
// it, for the (header & MaxCount) words after it as they stand.
constexpr std::uint32_t RepeatFlag = 0x80000000u;
constexpr std::uint32_t MaxCount = RepeatFlag - 1;
// Shorter repeats cost no less as a repeat than inside the words around them.
constexpr std::uint32_t MinRepeat = 3;

// Appends the code of the words pushed, in the order pushed, to `out`; repeats that span two
// pushes are packed as one. Finish() after the last push.
class TRunLengthPacker {
public:
    explicit TRunLengthPacker(std::vector<std::uint32_t>& out) : out_(out) {}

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

// Reads packed values back in order, into runs of any lengths.
class TRunLengthReader {
public:
    explicit TRunLengthReader(const std::vector<std::uint32_t>& packed) : next_(packed.data()) {}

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

}  // namespace run_length

using run_length::TRunLengthPacker;
using run_length::TRunLengthReader;
