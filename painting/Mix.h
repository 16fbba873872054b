// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <limits>

// The mix rounds from x87 80-bit extended precision, which is what long double is on x86-64.
static_assert(std::numeric_limits<long double>::digits == 64,
              "painting needs long double to be the 80-bit extended format (64-bit significand)");

// The weight of the paint colour at opacity 0..10: the double nearest to opacity / 10.
inline double OpacityWeight(int opacity) {
    return opacity / 10.0;
}

// paint * w + canvas * (1 - w) for channels 0..255, each product and the sum in extended
// precision, rounded to the nearest integer with ties to even. Both products are exact
// there, so this equals rounding the exact value of the sum with that w.
inline int Mix(int paint, int canvas, double weight) {
    const long double w = weight;
    // lrintl rounds in the current mode, ties to even by default (nearbyintl is far slower).
    return int(std::lrintl(paint * w + canvas * (1.0L - w)));
}
