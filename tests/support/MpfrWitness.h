// SPDX-License-Identifier: MIT
#pragma once

// GNU MPFR as a witness on every processor: numbers of 64 significant bits, each operation
// rounded once to nearest with ties to even, in the x87's exponent range with its subnormals.
// That is what the x87 computes at its default precision, so the integer model of extended
// arithmetic, the stroke's line and the mix must give the same values as these helpers.

#include <climits>
#include <cstdint>
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "painting/ExtendedArithmetic.h"

namespace mpfr_witness_detail {

// The x87's range: the largest finite value is below 2^16384 and the smallest subnormal is
// 2^-16445, which MPFR (values m * 2^e with 1/2 <= m < 1) writes as exponents -16444 .. 16384.
inline void UseX87Range() {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
}

// A result with its ternary value brought into that range and made subnormal where the x87
// would.
inline void Settle(mpfr_t x, int ternary) {
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
}

}  // namespace mpfr_witness_detail

// One 64-bit-precision number, its significand in place (no heap block for each number, which
// would cost more than the operation).
class TMpfr {
public:
    TMpfr() {
        mpfr_witness_detail::UseX87Range();
        mpfr_custom_init(limbs_, Precision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, Precision, limbs_);
    }
    explicit TMpfr(std::int64_t n) : TMpfr() { mpfr_set_sj(value_, n, MPFR_RNDN); }  // exact
    explicit TMpfr(const TExtended& x) : TMpfr() {
        if (x.Significand == 0) {
            mpfr_set_zero(value_, x.Negative ? -1 : 1);
            return;
        }
        mpfr_set_uj_2exp(value_, x.Significand, x.Exponent, MPFR_RNDN);  // exact
        if (x.Negative) mpfr_neg(value_, value_, MPFR_RNDN);
    }
    TMpfr(const TMpfr&) = delete;
    TMpfr& operator=(const TMpfr&) = delete;

    mpfr_ptr Get() { return value_; }
    mpfr_srcptr Get() const { return value_; }

    // The value's fields as TExtended has them: the significand's top bit set.
    TExtended ToExtended() const {
        TExtended x;
        x.Negative = mpfr_signbit(value_) != 0;
        if (mpfr_zero_p(value_)) return x;
        const mpfr_exp_t e = mpfr_get_exp(value_);
        TMpfr scaled;
        mpfr_abs(scaled.value_, value_, MPFR_RNDN);
        mpfr_mul_2si(scaled.value_, scaled.value_, 64 - e, MPFR_RNDN);  // exact: 2^63 .. 2^64
        x.Significand = mpfr_get_uj(scaled.value_, MPFR_RNDN);
        x.Exponent = int(e) - 64;
        return x;
    }

private:
    static constexpr mpfr_prec_t Precision = 64;
    mp_limb_t limbs_[(Precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t value_;
};

// The operations of ExtendedArithmetic.h, each rounded once by MPFR.
inline TExtended MpfrQuotient(std::int64_t numerator, std::int64_t denominator) {
    TMpfr n(numerator), d(denominator), q;
    mpfr_witness_detail::Settle(q.Get(), mpfr_div(q.Get(), n.Get(), d.Get(), MPFR_RNDN));
    return q.ToExtended();
}
inline TExtended MpfrProduct(const TExtended& x, std::int64_t n) {
    TMpfr a(x), b(n), p;
    mpfr_witness_detail::Settle(p.Get(), mpfr_mul(p.Get(), a.Get(), b.Get(), MPFR_RNDN));
    return p.ToExtended();
}
inline TExtended MpfrSum(const TExtended& x, const TExtended& y) {
    TMpfr a(x), b(y), s;
    mpfr_witness_detail::Settle(s.Get(), mpfr_add(s.Get(), a.Get(), b.Get(), MPFR_RNDN));
    return s.ToExtended();
}
inline TExtended MpfrDifference(const TExtended& x, const TExtended& y) {
    TMpfr a(x), b(y), s;
    mpfr_witness_detail::Settle(s.Get(), mpfr_sub(s.Get(), a.Get(), b.Get(), MPFR_RNDN));
    return s.ToExtended();
}
// The integer nearest x, ties to even.
inline std::int64_t MpfrRoundToInteger(const TExtended& x) {
    TMpfr a(x), r;
    mpfr_rint(r.Get(), a.Get(), MPFR_RNDN);
    return mpfr_get_sj(r.Get(), MPFR_RNDN);
}

// The line through (M1, m1) and (M2, m2), M1 != M2, as the rules define it: s = RN(dm / dM),
// b = RN(m1 - RN(s * M1)), and at t the integer nearest RN(RN(s * t) + b), ties to even.
class TMpfrLine {
public:
    TMpfrLine(std::int64_t M1, std::int64_t m1, std::int64_t M2, std::int64_t m2) {
        using mpfr_witness_detail::Settle;
        TMpfr dm(m2 - m1), dM(M2 - M1), start(M1), across(m1), p;
        Settle(slope_.Get(), mpfr_div(slope_.Get(), dm.Get(), dM.Get(), MPFR_RNDN));
        Settle(p.Get(), mpfr_mul(p.Get(), slope_.Get(), start.Get(), MPFR_RNDN));
        Settle(intercept_.Get(), mpfr_sub(intercept_.Get(), across.Get(), p.Get(), MPFR_RNDN));
    }
    // mpfr_get_sj rounds to the nearest integer, ties to even, as the rules' last step does.
    // The line's values stay far inside the x87's range (ExtendedArithmetic.h), so this step,
    // the hot loop of the tests, leaves out the range checks.
    std::int64_t At(std::int64_t t) const {
        if (t >= LONG_MIN && t <= LONG_MAX) {
            mpfr_mul_si(q_.Get(), slope_.Get(), long(t), MPFR_RNDN);
        } else {
            mpfr_set_sj(q_.Get(), t, MPFR_RNDN);  // exact
            mpfr_mul(q_.Get(), slope_.Get(), q_.Get(), MPFR_RNDN);
        }
        mpfr_add(q_.Get(), q_.Get(), intercept_.Get(), MPFR_RNDN);
        return mpfr_get_sj(q_.Get(), MPFR_RNDN);
    }
    TExtended Slope() const { return slope_.ToExtended(); }
    TExtended Intercept() const { return intercept_.ToExtended(); }

private:
    TMpfr slope_, intercept_;
    mutable TMpfr q_;  // scratch
};

// paint * w + canvas * (1 - w) for channels 0..255 and a double weight w, each operation
// rounded to 64 bits, then to the nearest integer, ties to even.
inline int MpfrMix(int paint, int canvas, double weight) {
    using mpfr_witness_detail::Settle;
    TMpfr w, paintPart, rest, canvasPart, sum, rounded;
    mpfr_set_d(w.Get(), weight, MPFR_RNDN);  // exact
    Settle(paintPart.Get(), mpfr_mul_si(paintPart.Get(), w.Get(), paint, MPFR_RNDN));
    Settle(rest.Get(), mpfr_ui_sub(rest.Get(), 1, w.Get(), MPFR_RNDN));
    Settle(canvasPart.Get(), mpfr_mul_si(canvasPart.Get(), rest.Get(), canvas, MPFR_RNDN));
    Settle(sum.Get(), mpfr_add(sum.Get(), paintPart.Get(), canvasPart.Get(), MPFR_RNDN));
    mpfr_rint(rounded.Get(), sum.Get(), MPFR_RNDN);
    return int(mpfr_get_sj(rounded.Get(), MPFR_RNDN));
}
