// SPDX-License-Identifier: MIT
#include "painting/Mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "painting/StampColor.h"
#include "painting/X87Witness.h"
#include "support/MpfrWitness.h"
#include "support/ReferencePainting.h"

namespace {

// The mix computed exactly: w = m / 2^e is a double, so c * w + o * (1 - w) is the integer
// c * m + o * (2^e - m) over 2^e, rounded to nearest with ties to even.
int ExactMix(int paint, int canvas, int opacity) {
    const double w = opacity / 10.0;
    if (w == 0) return canvas;
    int exponent;
    const double fraction = std::frexp(w, &exponent);  // w = fraction * 2^exponent
    const auto numerator = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // w = numerator / 2^shift
    // shift <= 56, so the sum, at most 255 * 2^shift, fits 64 bits.
    const std::uint64_t one = std::uint64_t{1} << shift;
    const std::uint64_t sum = paint * numerator + canvas * (one - numerator);
    const std::uint64_t whole = sum >> shift, rest = sum & (one - 1), half = one >> 1;
    const bool up = rest > half || (rest == half && (whole & 1));
    return int(whole + up);
}

TEST(Mix, WorkedCases) {
    struct Case {
        int paint, canvas, opacity, expected;
    } cases[] = {
        {0, 15, 1, 13},    // w lies just above 0.1: 13.4999..., not the tie 13.5
        {0, 255, 3, 179},  // clBlue's red over white at the start-up opacity
        {255, 255, 3, 255}, {255, 0, 5, 128},  // tie 127.5 goes to the even 128
        {0, 255, 5, 128},                      // tie 127.5
        {0, 253, 5, 126},                      // tie 126.5
        {200, 17, 0, 17},                      // opacity 0 keeps the canvas
        {200, 17, 10, 200},                    // opacity 10 gives the paint
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mix(c.paint, c.canvas, OpacityWeight(c.opacity)), c.expected)
            << "mix(" << c.paint << ", " << c.canvas << ") at " << c.opacity;
    }
}

TEST(Mix, EqualsTheExactMixForEveryOpacityAndChannelPair) {
    for (int opacity = 0; opacity <= 10; ++opacity) {
        const double w = OpacityWeight(opacity);
        for (int paint = 0; paint < 256; ++paint) {
            for (int canvas = 0; canvas < 256; ++canvas) {
                const int exact = ExactMix(paint, canvas, opacity);
                ASSERT_EQ(Mix(paint, canvas, w), exact)
                    << "mix(" << paint << ", " << canvas << ") at " << opacity;
                // So is the tests' own mix, which the stamp and stroke tests compare with.
                ASSERT_EQ(ReferenceMix(paint, canvas, opacity), exact);
            }
        }
    }
}

// Integer arithmetic on exact tenths rounds differently in thousands of cases: the mix must
// follow the double weight, not the tenth it stands for.
TEST(Mix, DiffersFromExactTenthsWhereTheDoubleWeightDoes) {
    for (int opacity = 0; opacity <= 10; ++opacity) {
        int differences = 0;
        for (int paint = 0; paint < 256; ++paint) {
            for (int canvas = 0; canvas < 256; ++canvas) {
                const int tenfold = paint * opacity + canvas * (10 - opacity);
                const int quotient = tenfold / 10, remainder = tenfold % 10;
                const int tenths = quotient + (remainder > 5 || (remainder == 5 && quotient % 2));
                differences += Mix(paint, canvas, OpacityWeight(opacity)) != tenths;
            }
        }
        const bool inexact = opacity == 1 || opacity == 3 || opacity == 7 || opacity == 9;
        EXPECT_EQ(differences, inexact ? 3276 : 0) << "opacity " << opacity;
    }
}

// Against MPFR on every processor, and against the x87 where there is one; the weight is the
// double nearest the tenth, as the compiler reads the decimal.
TEST(MixAgainstWitnesses, EveryOpacityAndChannelPair) {
    for (int opacity = 0; opacity <= 10; ++opacity) {
        const double w = TenthWeight(opacity);
        const double programWeight = OpacityWeight(opacity);
        ASSERT_EQ(std::memcmp(&w, &programWeight, sizeof w), 0) << "opacity " << opacity;
        for (int paint = 0; paint < 256; ++paint) {
            for (int canvas = 0; canvas < 256; ++canvas) {
                const int mix = Mix(paint, canvas, w);
                ASSERT_EQ(mix, MpfrMix(paint, canvas, w))
                    << "mix(" << paint << ", " << canvas << ") at " << opacity << ", MPFR";
                if (HaveX87) {
                    ASSERT_EQ(mix, X87Mix(paint, canvas, w))
                        << "mix(" << paint << ", " << canvas << ") at " << opacity << ", x87";
                }
            }
        }
    }
}

// Where the double weight lies against the tenth it stands for decides the vector kernels'
// ties: 0.3, 0.6 and 0.7 are stored just below (0.29999999999999998890 ...), the others just
// above or exactly.
TEST(MixKind, FollowsTheDoubleWeightsSideOfTheTenth) {
    using Kind = TStampColor::TMixKind;
    const Kind expected[11] = {
        Kind::Nothing,
        Kind::TiesUpWhenPaintAbove,
        Kind::TiesUpWhenPaintAbove,
        Kind::TiesUpWhenPaintBelow,
        Kind::TiesUpWhenPaintAbove,
        Kind::AverageTiesToEven,
        Kind::TiesUpWhenPaintBelow,
        Kind::TiesUpWhenPaintBelow,
        Kind::TiesUpWhenPaintAbove,
        Kind::TiesUpWhenPaintAbove,
        Kind::TiesUpWhenPaintAbove,
    };
    for (int opacity = 0; opacity <= 10; ++opacity) {
        EXPECT_EQ(TStampColor(0x123456, opacity).Kind, expected[opacity]) << "opacity " << opacity;
    }
}

// The sign of 10 w - opacity, exactly in MPFR (and in the x87 where there is one).
TEST(MixKindAgainstWitnesses, FollowsTheSignOfTheWeightsError) {
    for (int opacity = 1; opacity <= 9; ++opacity) {
        if (opacity == 5) continue;
        TMpfr error;
        mpfr_set_d(error.Get(), TenthWeight(opacity), MPFR_RNDN);
        mpfr_mul_ui(error.Get(), error.Get(), 10, MPFR_RNDN);  // exact: 57 bits
        mpfr_sub_ui(error.Get(), error.Get(), unsigned(opacity), MPFR_RNDN);
        const int sign = mpfr_sgn(error.Get());
        ASSERT_NE(sign, 0) << "opacity " << opacity;
        if (HaveX87) {
            const long double x87 = 10.0L * TenthWeight(opacity) - opacity;
            EXPECT_EQ(x87 < 0, sign < 0) << "opacity " << opacity;
        }
        EXPECT_EQ(TStampColor(0x123456, opacity).Kind,
                  sign < 0 ? TStampColor::TMixKind::TiesUpWhenPaintBelow
                           : TStampColor::TMixKind::TiesUpWhenPaintAbove)
            << "opacity " << opacity;
    }
}

}  // namespace
