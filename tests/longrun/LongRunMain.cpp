// SPDX-License-Identifier: MIT
// Prints the long session's canvas hashes, one per checkpoint, so that builds for different
// processors can be compared line for line.
#include <cinttypes>
#include <cstdio>

#include "longrun/LongRun.h"

int main() {
    for (const std::uint64_t hash : long_run::PlayAndHash()) std::printf("%016" PRIx64 "\n", hash);
    return 0;
}
