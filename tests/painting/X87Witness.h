// SPDX-License-Identifier: MIT
#pragma once

// The x87 unit as a witness: where long double is the 80-bit extended format (x86-64), the
// hardware computes each extended operation itself, and the integer model must give the same
// bits. Elsewhere long double is another format and these helpers mean nothing: tests that use
// them start with SKIP_UNLESS_X87().

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

#include "painting/ExtendedArithmetic.h"

constexpr bool HaveX87 = std::numeric_limits<long double>::digits == 64 &&
                         std::numeric_limits<long double>::max_exponent == 16384;

#define SKIP_UNLESS_X87() \
    if (!HaveX87) GTEST_SKIP() << "needs the x87's 80-bit long double (x86-64) as the witness"

inline void PrintTo(const TExtended& x, std::ostream* out) {
    *out << (x.Negative ? "-" : "+") << "0x" << std::hex << x.Significand << std::dec << " * 2^"
         << x.Exponent;
}

// The x87 value's fields: its 64-bit significand, then 15 exponent bits and the sign.
inline TExtended FromX87(long double value) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    TExtended x;
    std::memcpy(&x.Significand, bytes, 8);
    const int signAndExponent = bytes[8] | bytes[9] << 8;
    x.Negative = signAndExponent >> 15;
    x.Exponent = x.Significand ? (signAndExponent & 0x7FFF) - 16383 - 63 : 0;
    return x;
}

inline long double ToX87(TExtended x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.Significand), x.Exponent);
    return x.Negative ? -magnitude : magnitude;
}

// The line's value at walk position t as long double computes it: the painting rules' roundings
// done by the hardware.
inline std::int64_t X87LineValue(int M1, int m1, int M2, int m2, std::int64_t t) {
    const long double slope =
        static_cast<long double>(std::int64_t{m2} - m1) / (std::int64_t{M2} - M1);
    const long double intercept = m1 - slope * M1;
    return std::llrintl(slope * t + intercept);
}

// The mix paint * w + canvas * (1 - w) in long double, rounded ties to even.
inline int X87Mix(int paint, int canvas, double weight) {
    const long double w = weight;
    return int(std::llrintl(paint * w + canvas * (1.0L - w)));
}
