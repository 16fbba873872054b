// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Sets count words from `out` on to `word`: the raster's spans and the undo history's repeats.
// GCC leaves std::fill_n a loop of single words at -O2; the blocks of 8 below become vector
// stores, about four times faster from a few dozen words on. A word of four equal bytes (of
// pixel words only white, the colour of every clear) goes as one memset, faster still over the
// long runs of a clear that an undo writes back.
inline void FillWords(std::uint32_t* out, std::size_t count, std::uint32_t word) {
    const auto byte = std::uint8_t(word & 0xFF);
    if (word == byte * 0x01010101u) {
        if (count > 0) std::memset(out, byte, count * sizeof word);
        return;
    }
    constexpr std::size_t Block = 8;
    std::size_t i = 0;
    for (; i + Block <= count; i += Block) {
        for (std::size_t k = 0; k < Block; ++k) out[i + k] = word;
    }
    for (; i < count; ++i) out[i] = word;
}
