// SPDX-License-Identifier: MIT
#include "support/MaskInvariants.h"

#include <gtest/gtest.h>

namespace {

// The check the brush tests and the fuzzer share tells each broken invariant, on a 10 x 8
// preview whose scanned area is 1..6 by 1..4.
TEST(MaskInvariants, EachBrokenInvariantIsToldAndAWellFormedMaskPasses) {
    const struct {
        const char* what;
        TBrushPoints points;
        std::string fault;
    } cases[] = {
        {"empty", {}, ""},
        {"the area's corners in order", {{1, 1}, {1, 4}, {6, 1}, {6, 4}}, ""},
        {"left of the area", {{0, 2}}, "point 0 (0,2) lies outside the scanned area"},
        {"right of the area", {{1, 1}, {7, 2}}, "point 1 (7,2) lies outside the scanned area"},
        {"above the area", {{3, 0}}, "point 0 (3,0) lies outside the scanned area"},
        {"below the area", {{3, 5}}, "point 0 (3,5) lies outside the scanned area"},
        {"a point twice", {{2, 2}, {2, 3}, {2, 3}}, "point 2 (2,3) comes twice"},
        {"y out of order", {{2, 3}, {2, 2}}, "point 1 (2,2) is out of order"},
        {"x out of order", {{3, 1}, {2, 4}}, "point 1 (2,4) is out of order"},
    };
    for (const auto& [what, points, fault] : cases)
        EXPECT_EQ(MaskFault(points, 10, 8), fault) << what;
}

}  // namespace
