// SPDX-License-Identifier: MIT
#pragma once

// The x87 unit as a second witness beside MPFR: where long double is the 80-bit extended format
// (x86), the hardware computes each extended operation itself, and the integer model must give
// the same bits. Elsewhere long double is another format and these helpers mean nothing: tests
// use them only where HaveX87.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

#include "painting/ExtendedArithmetic.h"
#include "support/X87Rules.h"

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
