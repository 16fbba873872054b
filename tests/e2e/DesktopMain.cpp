// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>

#include "RealWindowEnvironment.h"

// Usage: kraska_desktop_tests PROGRAM [gtest options]
// Each test starts its own X server and whatever desktop services it needs.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    if (argc == 2) RealWindowEnvironment::program = argv[1];
    return RUN_ALL_TESTS();
}
