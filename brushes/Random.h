// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A small pseudo-random generator (PCG32) with a fixed start state, so every run and every
// build draws the same sequence.
class TRandom {
public:
    // A value drawn uniformly from 0..n - 1, for n >= 1 (without modulo bias).
    int Next(int n);

private:
    std::uint32_t NextWord();

    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};
