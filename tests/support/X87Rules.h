// SPDX-License-Identifier: MIT
#pragma once

// The painting rules' line and mix as long double computes them: where long double is the
// x87's 80-bit extended format (x86), the hardware rounds every operation as the rules do. The
// one place the tests, the fuzzer and the benchmarks take them from; MpfrWitness.h computes
// the same on every processor.

#include <cmath>
#include <cstdint>
#include <limits>

constexpr bool HaveX87 = std::numeric_limits<long double>::digits == 64 &&
                         std::numeric_limits<long double>::max_exponent == 16384;

// The weight of opacity 0..10: the double nearest opacity / 10, as the compiler reads the
// decimal (computed at run time on a 32-bit x87 the quotient could stay in extended precision).
inline double TenthWeight(int opacity) {
    constexpr double Weights[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    return Weights[opacity];
}

// The line through (M1, m1) and (M2, m2), M1 != M2: s = dm / dM, b = m1 - s * M1, and its value
// at t the integer nearest s * t + b, ties to even; each operation rounded in long double.
struct TX87Line {
    TX87Line(std::int64_t M1, std::int64_t m1, std::int64_t M2, std::int64_t m2)
        : Slope(static_cast<long double>(m2 - m1) / static_cast<long double>(M2 - M1)),
          Intercept(static_cast<long double>(m1) - Slope * static_cast<long double>(M1)) {}
    std::int64_t At(std::int64_t t) const {
        return std::llrintl(Slope * static_cast<long double>(t) + Intercept);
    }

    long double Slope, Intercept;
};

// paint * w + canvas * (1 - w) in long double, rounded to the nearest integer, ties to even.
inline int X87Mix(int paint, int canvas, double weight) {
    const long double w = weight;
    const long double paintPart = paint * w;
    const long double canvasPart = canvas * (1.0L - w);
    return int(std::llrintl(paintPart + canvasPart));
}
