// SPDX-License-Identifier: MIT
#include "brushes/Random.h"

std::uint32_t TRandom::NextWord() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorShifted = std::uint32_t(((old >> 18) ^ old) >> 27);
    const auto rotation = unsigned(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

int TRandom::Next(int n) {
    const auto range = std::uint32_t(n);
    // Words below the threshold would make the low values more likely; draw again.
    const std::uint32_t threshold = (0u - range) % range;
    std::uint32_t word;
    do {
        word = NextWord();
    } while (word < threshold);
    return int(word % range);
}
