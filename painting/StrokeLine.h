// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "canvas/Uint128.h"
#include "painting/ExtendedArithmetic.h"

// A stroke lays a stamp every this many pixels along the longer axis of each pointer move.
inline constexpr int StampSpacing = 3;

// The line through the ends of one pointer move, in (walk, other) coordinates: the walk axis M
// is the longer one, the ends are (M1, m1) and (M2, m2) with M1 != M2 and |m2 - m1| <= |M2 - M1|,
// and step k of the walk lies at M = min(M1, M2) + StampSpacing * k.
//
// Its value at a walk position t is defined by extended roundings (RN: to a 64-bit significand,
// ties to even): s = RN(dm / dM), p = RN(s * M1), b = RN(m1 - p), q = RN(s * t), v = RN(q + b),
// and the value is the integer nearest v, ties to even.

// That definition, operation by operation.
struct TExtendedLine {
    TExtendedLine(int M1, int m1, int M2, int m2);
    // The value at walk position t, |t| < 2^61.
    std::int64_t RoundedAt(std::int64_t t) const;

    TExtended Slope;      // s
    TExtended Intercept;  // b
};

// The same values along the walk, mostly without the roundings. v differs from the exact
// V = m1 + dm (t - M1) / dM by less than a bound derived in the constructor, so where V lies
// further than that from a half-integer, v rounds as V does. V is followed exactly in integers,
// one step at a time, and the roundings are done only near a half-integer.
class TStrokeLine {
public:
    TStrokeLine(int M1, int m1, int M2, int m2);

    // The walk's lower end: step k lies at Start() + StampSpacing * k.
    std::int64_t Start() const { return start_; }

    // Calls visit(t, value at t) for steps first .. last in turn; 1 <= first, and last is at
    // most the first step at or beyond the walk's upper end.
    template <class Visit>
    void ForEachStep(std::int64_t first, std::int64_t last, const Visit& visit) const;

private:
    // The value at t by the definition; made when the walk first comes near a half-integer.
    std::int64_t RoundedNearHalf(std::int64_t t, std::optional<TExtendedLine>& line) const;

    int M1_, m1_, M2_, m2_;
    std::int64_t start_;       // min(M1, M2)
    std::int64_t startValue_;  // the other coordinate there, an end's
    std::int64_t length_;      // |dM| > 0: V at step k is startValue_ + k * S dm' / length_,
                               // S = StampSpacing, dm' = dm with dM's sign
    std::int64_t stepWhole_;   // floor(S dm' / length_), -S .. S
    std::int64_t stepRest_;    // S dm' - stepWhole_ * length_, 0 .. length_ - 1
    std::int64_t window_;      // the roundings are needed only where |2r - length_| <= window_
    bool exactHalves_;         // where they are, they are exact (see the constructor)
};

template <class Visit>
void TStrokeLine::ForEachStep(std::int64_t first, std::int64_t last, const Visit& visit) const {
    if (first > last) return;
    // V at step k is whole + rest / length_, 0 <= rest < length_.
    const TUint128 offset = Product(std::uint64_t(first), std::uint64_t(stepRest_));
    std::int64_t whole = startValue_ + first * stepWhole_, rest = std::int64_t(offset.Low());
    if (offset >= std::uint64_t(length_)) {
        const TQuotient128 split = DivideWithRemainder(offset, std::uint64_t(length_));
        whole += std::int64_t(split.Quotient.Low());
        rest = std::int64_t(split.Remainder);
    }
    std::optional<TExtendedLine> line;
    std::int64_t t = start_ + StampSpacing * first;
    for (std::int64_t step = first; step <= last; ++step, t += StampSpacing) {
        const std::int64_t fromHalf = 2 * rest - length_;  // sign of V - (whole + 1/2)
        if (fromHalf > window_) {
            visit(t, whole + 1);
        } else if (fromHalf < -window_) {
            visit(t, whole);
        } else if (exactHalves_) {  // V is the half whole + 1/2, and so is v
            visit(t, whole + (whole & 1));
        } else {
            visit(t, RoundedNearHalf(t, line));
        }
        whole += stepWhole_;
        rest += stepRest_;
        if (rest >= length_) {
            rest -= length_;
            ++whole;
        }
    }
}
