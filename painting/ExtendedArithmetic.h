// SPDX-License-Identifier: MIT
#pragma once

// Extended-precision arithmetic done in integers, so that every processor gives the same bits:
// numbers with a 64-bit significand, each operation giving its exact result rounded once to 64
// significant bits, ties to even. That is what an x87 unit computes at its default precision.
//
// Range: integer operands are any std::int64_t (a quotient's denominator not 0), and
// RoundToInteger needs |x| < 2^62. Exponents are an int and results are never subnormal, so the
// model agrees with the x87 wherever the x87's own range (2^-16382 .. 2^16384) is not left. The
// stroke's line stays far inside it: its endpoints are `int`, so its slope, intercept and values
// at walk positions (int64, within 3 of the endpoints' range) are below 2^34 in magnitude, and
// the nonzero ones above 2^-160.

#include <cstdint>

// (-1)^Negative * Significand * 2^Exponent. Significand has its top bit set, or is 0 for a zero
// (whose Exponent is 0); zeros keep their sign as the x87 does.
struct TExtended {
    bool Negative = false;
    std::uint64_t Significand = 0;
    int Exponent = 0;

    friend bool operator==(const TExtended&, const TExtended&) = default;
};

// n, exactly.
TExtended ExtendedFromInteger(std::int64_t n);
// numerator / denominator, rounded; denominator != 0.
TExtended ExtendedQuotient(std::int64_t numerator, std::int64_t denominator);
// x * n, rounded.
TExtended ExtendedProduct(TExtended x, std::int64_t n);
// a + b and a - b, rounded; an exact zero is +0 unless both terms are -0 (resp. -0 - +0).
TExtended ExtendedSum(TExtended a, TExtended b);
TExtended ExtendedDifference(TExtended a, TExtended b);
// The integer nearest x, ties to even; |x| < 2^62.
std::int64_t RoundToInteger(TExtended x);
