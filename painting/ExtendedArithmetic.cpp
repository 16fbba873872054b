// SPDX-License-Identifier: MIT
#include "painting/ExtendedArithmetic.h"

#include <utility>

#include "canvas/Uint128.h"

namespace {

using Wide = TUint128;

std::uint64_t Magnitude(std::int64_t n) {
    return n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
}

// Every operation ends here. The exact result is (-1)^negative * (magnitude + f) * 2^exponent
// with 0 <= f < 1, f > 0 exactly when `inexact`; `inexact` needs magnitude >= 2^64, so that the
// bit below the kept 64 is known.
TExtended RoundToSignificand(bool negative, Wide magnitude, int exponent, bool inexact) {
    if (magnitude == 0) return {negative, 0, 0};
    const int length = BitLength(magnitude);
    if (length <= 64) {
        const int shift = 64 - length;
        return {negative, magnitude.Low() << shift, exponent - shift};
    }
    const int dropped = length - 64;
    auto kept = (magnitude >> dropped).Low();
    const Wide rest = magnitude & ((Wide{1} << dropped) - 1), half = Wide{1} << (dropped - 1);
    const bool up = rest > half || (rest == half && (inexact || (kept & 1)));
    exponent += dropped;
    if (up && ++kept == 0) {  // carried out of 64 bits: 2^64 = 2^63 * 2
        kept = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {negative, kept, exponent};
}

bool MagnitudeBelow(const TExtended& a, const TExtended& b) {
    if (a.Significand == 0 || b.Significand == 0) return a.Significand < b.Significand;
    return a.Exponent != b.Exponent ? a.Exponent < b.Exponent : a.Significand < b.Significand;
}

}  // namespace

TExtended ExtendedFromInteger(std::int64_t n) {
    return RoundToSignificand(n < 0, Magnitude(n), 0, false);
}

TExtended ExtendedQuotient(std::int64_t numerator, std::int64_t denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    const std::uint64_t n = Magnitude(numerator), d = Magnitude(denominator);
    if (n == 0) return {negative, 0, 0};
    // n moved to the top of 128 bits: the quotient, at least 2^127 / 2^63, has 65 bits or more.
    const int shift = 128 - BitLength(n);
    const TQuotient128 q = DivideWithRemainder(Wide{n} << shift, d);
    return RoundToSignificand(negative, q.Quotient, -shift, q.Remainder != 0);
}

TExtended ExtendedProduct(TExtended x, std::int64_t n) {
    const bool negative = x.Negative != (n < 0);
    return RoundToSignificand(negative, Product(x.Significand, Magnitude(n)), x.Exponent, false);
}

TExtended ExtendedSum(TExtended a, TExtended b) {
    if (b.Significand == 0) {
        return a.Significand == 0 ? TExtended{a.Negative && b.Negative, 0, 0} : a;
    }
    if (a.Significand == 0) return b;
    if (MagnitudeBelow(a, b)) std::swap(a, b);
    // Both significands 62 bits up, the smaller shifted down to a's exponent with every bit
    // shifted out kept as a 1 in the lowest bit: rounding then drops at least 61 bits whenever
    // any was lost, and a sticky lowest bit rounds as the lost bits would.
    constexpr int Headroom = 62;
    const Wide big = Wide{a.Significand} << Headroom;
    const Wide small = Wide{b.Significand} << Headroom;
    const int distance = a.Exponent - b.Exponent;  // >= 0
    Wide aligned = 1;
    if (distance < 128) {
        aligned = small >> distance;
        if (distance > 0 && (small << (128 - distance)) != 0) aligned |= 1;
    }
    const bool opposite = a.Negative != b.Negative;
    const Wide magnitude = opposite ? big - aligned : big + aligned;
    if (magnitude == 0) return {false, 0, 0};
    return RoundToSignificand(a.Negative, magnitude, a.Exponent - Headroom, false);
}

TExtended ExtendedDifference(TExtended a, TExtended b) {
    b.Negative = !b.Negative;
    return ExtendedSum(a, b);
}

std::int64_t RoundToInteger(TExtended x) {
    // |x| < 2^62 with the top significand bit set: the exponent is -2 or below.
    if (x.Significand == 0 || x.Exponent < -64) return 0;  // |x| < 1/2
    const int dropped = -x.Exponent;
    const Wide significand = x.Significand;
    std::uint64_t whole = (significand >> dropped).Low();
    const Wide rest = significand & ((Wide{1} << dropped) - 1), half = Wide{1} << (dropped - 1);
    whole += rest > half || (rest == half && (whole & 1));
    return x.Negative ? -std::int64_t(whole) : std::int64_t(whole);
}
