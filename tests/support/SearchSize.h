// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

// How much of a search for hard cases a run makes. The whole search proves the algorithm and
// runs where the tests run natively. Under an emulator the point is that this processor's
// compiled code gives the same bits, and a fixed, seeded part of the search proves that for
// much less time: the first `sample` cases of the same sequence, chosen large enough that the
// faults we know how to make in the arithmetic are still caught there (docs/testing.md).
// Which one a build makes is set when it is configured (KRASKA_SEARCHES, which the emulated
// targets' presets set to `sample`); KRASKA_SEARCHES=full or =sample in the environment
// overrides it for a run. The size is printed, so that the log says what was proven.
inline bool SearchesSampled() {
    if (const char* mode = std::getenv("KRASKA_SEARCHES")) {
        if (std::string_view(mode) == "full") return false;
        if (std::string_view(mode) == "sample") return true;
        std::cerr << "KRASKA_SEARCHES is `full` or `sample`, not `" << mode << "`\n";
        std::abort();
    }
#if defined(KRASKA_SEARCHES_SAMPLED)
    return true;
#else
    return false;
#endif
}

inline std::int64_t SearchSize(std::string_view what, std::int64_t full, std::int64_t sample) {
    const bool sampled = SearchesSampled() && sample < full;
    const std::int64_t size = sampled ? sample : full;
    std::cout << "[ search   ] " << what << ": " << size << " of " << full
              << (sampled ? ", a fixed sample" : "") << std::endl;
    return size;
}
