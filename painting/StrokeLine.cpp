// SPDX-License-Identifier: MIT
#include "painting/StrokeLine.h"

#include <algorithm>
#include <cstdlib>

TExtendedLine::TExtendedLine(int M1, int m1, int M2, int m2)
    : Slope(ExtendedQuotient(std::int64_t{m2} - m1, std::int64_t{M2} - M1)),
      Intercept(ExtendedDifference(ExtendedFromInteger(m1), ExtendedProduct(Slope, M1))) {}

std::int64_t TExtendedLine::RoundedAt(std::int64_t t) const {
    return RoundToInteger(ExtendedSum(ExtendedProduct(Slope, t), Intercept));
}

TStrokeLine::TStrokeLine(int M1, int m1, int M2, int m2)
    : M1_(M1),
      m1_(m1),
      M2_(M2),
      m2_(m2),
      start_(std::min(M1, M2)),
      startValue_(M1 < M2 ? m1 : m2),
      length_(std::llabs(std::int64_t{M2} - M1)) {
    const std::int64_t dm = std::int64_t{m2} - m1;
    const std::int64_t step = StampSpacing * (M1 < M2 ? dm : -dm);  // |step| <= S * length_
    // The floor quotient of step by the length, -S .. S: a few subtractions, cheaper than a
    // division on a slow drag's many short moves.
    stepWhole_ = 0;
    stepRest_ = step;
    while (stepRest_ < 0) {
        stepRest_ += length_;
        --stepWhole_;
    }
    while (stepRest_ >= length_) {
        stepRest_ -= length_;
        ++stepWhole_;
    }
    // Each of the five roundings errs by at most u = 2^-64 of its result. With S = dm / dM,
    // |s| <= 1 and walk positions within 2 of the ends' range (|t - M1| <= |dM| + 2):
    //   v - V = (s - S)(t - M1) - err(p) + err(b) + err(q) + err(v), where
    //   |(s - S)(t - M1)| <= u |dm| (|dM| + 2) / |dM| <= u (|dm| + 2),   |err(p)| <= u |M1|,
    //   |err(b)| <= u (|m1| + |M1|),   |err(q)| <= u (max(|M1|, |M2|) + 2),
    //   |err(v)| <= u (|V| + 1) <= u (|m1| + |dm| + 3).
    // So |v - V| < u * bound, bound = 2|dm| + 2|M1| + 2|m1| + max(|M1|, |M2|) + 7. V lies
    // |2 rest - |dM|| / (2 |dM|) from the half-integer whole + 1/2, so v and V round alike where
    // |2 rest - |dM|| > 2 |dM| u bound, that is beyond the window floor(2 |dM| bound / 2^64).
    // For `int` ends the window is at most 9, and 0 below about 2^29 in every coordinate: then
    // only exact halves need the roundings.
    // For `int` ends the bound is below 2^36 and 2 |dM| below 2^34.
    const auto bound = std::uint64_t(2 * std::llabs(dm) + 2 * std::llabs(M1) + 2 * std::llabs(m1) +
                                     std::max(std::llabs(M1), std::llabs(M2)) + 7);
    window_ = std::int64_t(Product(2 * std::uint64_t(length_), bound).High());
    // A zero window bounds |dM| (|m1| + |M1| + max(|M1|, |M2|) + 2) below 2^64. With a length
    // 2^j, s = dm / 2^j exactly, and p, b, q and v are integers over 2^j whose numerators lie
    // below that bound, so every rounding is exact: v = V, and a half goes to even.
    exactHalves_ = window_ == 0 && (length_ & (length_ - 1)) == 0;
}

std::int64_t TStrokeLine::RoundedNearHalf(std::int64_t t,
                                          std::optional<TExtendedLine>& line) const {
    if (!line) line.emplace(M1_, m1_, M2_, m2_);
    return line->RoundedAt(t);
}
