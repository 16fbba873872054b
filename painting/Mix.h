// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>

#include "canvas/Uint128.h"

// The weight of the paint colour at opacity 0..10: the double nearest to opacity / 10 (a single
// division, rounded alike by every processor).
inline double OpacityWeight(int opacity) {
    return opacity / 10.0;
}

// A weight 0 <= w <= 1, exactly: w = Numerator / 2^Shift, read from the double's bits (no
// floating-point arithmetic, whose result could depend on the processor or the compiler).
struct TWeightFraction {
    std::uint64_t Numerator;
    int Shift;  // 52 .. 1074
};
inline TWeightFraction WeightFraction(double weight) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &weight, sizeof bits);
    const int biasedExponent = int(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biasedExponent == 0) return {fraction, 1074};  // zero or subnormal
    return {fraction | std::uint64_t{1} << 52, 1075 - biasedExponent};
}

// paint * w + canvas * (1 - w) for channels 0..255 and a weight 0 <= w <= 1, exactly, rounded
// to the nearest integer with ties to even. For the weights of opacities 0..10 both products and
// the sum are exact in extended precision, so this is the extended-precision mix too.
inline int Mix(int paint, int canvas, double weight) {
    const TWeightFraction w = WeightFraction(weight);
    if (w.Shift > 62) return canvas;  // w < 2^-10: |paint - canvas| * w < 1/2
    const TUint128 one = TUint128(1) << w.Shift;
    const TUint128 sum = Product(std::uint64_t(paint), w.Numerator) +
                         Product(std::uint64_t(canvas), (one - w.Numerator).Low());
    const auto whole = int((sum >> w.Shift).Low());
    const TUint128 rest = sum & (one - 1), half = one >> 1;
    return whole + (rest > half || (rest == half && (whole & 1)));
}
