// SPDX-License-Identifier: MIT
#include "painting/ExtendedArithmetic.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "painting/X87Witness.h"
#include "support/MpfrWitness.h"
#include "support/SearchSize.h"

namespace {

// The witnesses every operation is checked against: MPFR on every processor, and the x87
// itself where there is one.
enum class TWitness { Mpfr, X87 };
// MPFR is in the list on every processor, the x87 only where HaveX87 holds, so the x87 arms of the
// functions below run only there.
std::vector<TWitness> Witnesses() {
    if (HaveX87) return {TWitness::Mpfr, TWitness::X87};
    return {TWitness::Mpfr};
}
const char* NameOf(TWitness w) {
    return w == TWitness::Mpfr ? "MPFR" : "x87";
}

// An int64 magnitude is at most 2^63 and fits the 64-bit significand, so the x87's cast loses
// nothing and the expected value is n itself.
TExtended WitnessFromInteger(std::int64_t n, TWitness w) {
    return w == TWitness::Mpfr ? TMpfr(n).ToExtended() : FromX87(static_cast<long double>(n));
}
// Only n is cast; d then follows it to long double, again exactly on the x87, so the division is
// the one step that rounds. The caller must keep d from being 0.
TExtended WitnessQuotient(std::int64_t n, std::int64_t d, TWitness w) {
    return w == TWitness::Mpfr ? MpfrQuotient(n, d) : FromX87(static_cast<long double>(n) / d);
}
TExtended WitnessProduct(const TExtended& x, std::int64_t n, TWitness w) {
    return w == TWitness::Mpfr ? MpfrProduct(x, n) : FromX87(ToX87(x) * n);
}
TExtended WitnessSum(const TExtended& a, const TExtended& b, TWitness w) {
    return w == TWitness::Mpfr ? MpfrSum(a, b) : FromX87(ToX87(a) + ToX87(b));
}
TExtended WitnessDifference(const TExtended& a, const TExtended& b, TWitness w) {
    return w == TWitness::Mpfr ? MpfrDifference(a, b) : FromX87(ToX87(a) - ToX87(b));
}
// llrintl follows the current rounding mode, by default to nearest with ties to even, so 2.5 gives
// 2; llroundl would take it away from zero to 3.
std::int64_t WitnessRoundToInteger(const TExtended& x, TWitness w) {
    return w == TWitness::Mpfr ? MpfrRoundToInteger(x) : std::llrintl(ToX87(x));
}

// The lowest significand with its top bit set. Positive(Top, -63) is 2^63 * 2^-63 = 1, and Top + k
// at the same exponent lies k last places above it.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// The value is significand * 2^exponent, the significand taken as an integer: 0xA000000000000000
// is 5 * 2^61, so with exponent -61 it stands for 5. Zero is written with significand and exponent
// both 0.
TExtended Positive(std::uint64_t significand, int exponent) {
    return {false, significand, exponent};
}
TExtended Negative(std::uint64_t significand, int exponent) {
    return {true, significand, exponent};
}

// Values worked out by hand: each rounding's kept bits, the rest against a half, and the tie.
TEST(ExtendedArithmetic, HandWorkedResults) {
    struct Case {
        const char* what;
        TExtended result, expected;
    } cases[] = {
        {"5", ExtendedFromInteger(5), Positive(0xA000000000000000, -61)},
        {"INT64_MIN", ExtendedFromInteger(INT64_MIN), Negative(Top, 0)},
        {"0 is +0", ExtendedFromInteger(0), Positive(0, 0)},
        // 2^65 / 3 = 0xAAAAAAAAAAAAAAAA rest 2: above the half, up.
        {"1/3", ExtendedQuotient(1, 3), Positive(0xAAAAAAAAAAAAAAAB, -65)},
        {"-2/3", ExtendedQuotient(-2, 3), Negative(0xAAAAAAAAAAAAAAAB, -64)},
        // 2^67 / 10 = 0xCCCCCCCCCCCCCCCC rest 8: up.
        {"1/-10", ExtendedQuotient(1, -10), Negative(0xCCCCCCCCCCCCCCCD, -67)},
        // 2^66 / 5 = 0xCCCCCCCCCCCCCCCC rest 4: above the half, up.
        {"2/5", ExtendedQuotient(2, 5), Positive(0xCCCCCCCCCCCCCCCD, -65)},
        {"0/-7 is -0", ExtendedQuotient(0, -7), Negative(0, 0)},
        {"INT64_MIN/-1", ExtendedQuotient(INT64_MIN, -1), Positive(Top, 0)},
        {"exact 6/4", ExtendedQuotient(6, 4), Positive(0xC000000000000000, -63)},
        // (2^64 - 1) * 3 = 0x2FFFFFFFFFFFFFFFD: two bits 01 dropped, below the half.
        {"product below half", ExtendedProduct(Positive(~std::uint64_t{0}, 0), 3),
         Positive(0xBFFFFFFFFFFFFFFF, 2)},
        // 0xC000000000000002 * 3 = 0x24000000000000006: bits 10 dropped, a tie, kept odd: up.
        {"product tie up", ExtendedProduct(Positive(0xC000000000000002, 0), -3),
         Negative(0x9000000000000002, 2)},
        // 0xC000000000000006 * 3 = 0x24000000000000012: a tie, kept even: stays.
        {"product tie down", ExtendedProduct(Positive(0xC000000000000006, 0), 3),
         Positive(0x9000000000000004, 2)},
        {"product by 0 keeps the sign", ExtendedProduct(Negative(Top, 0), 0), Negative(0, 0)},
        // 1 + 2^-64 is half an ulp of 1: the tie goes to the even 1.
        {"sum tie to even", ExtendedSum(Positive(Top, -63), Positive(Top, -127)),
         Positive(Top, -63)},
        // (1 + 2^-63) + 2^-64: a tie with an odd significand: up to 1 + 2^-62.
        {"sum tie up", ExtendedSum(Positive(Top + 1, -63), Positive(Top, -127)),
         Positive(Top + 2, -63)},
        // Far below the last place, yet above nothing: 1 + 2^-200 is 1.
        {"sum far apart", ExtendedSum(Positive(Top, -63), Positive(Top, -263)), Positive(Top, -63)},
        // 1 + (2^-64 + 2^-127): just above the half: up.
        {"sum sticky above half", ExtendedSum(Positive(Top, -63), Positive(Top + 1, -127)),
         Positive(Top + 1, -63)},
        // 1 - 2^-64 is exact, below 1 the last place is 2^-64.
        {"difference below a power of two",
         ExtendedDifference(Positive(Top, -63), Positive(Top, -127)),
         Positive(~std::uint64_t{0}, -64)},
        // 1 - 2^-65 lies halfway between 1 - 2^-64 (odd) and 1: to 1.
        {"difference tie", ExtendedDifference(Positive(Top, -63), Positive(Top, -128)),
         Positive(Top, -63)},
        // 1 - 3 * 2^-66 is a quarter ulp above 1 - 2^-64: down to it.
        {"difference near",
         ExtendedDifference(Positive(Top, -63), Positive(0xC000000000000000, -128)),
         Positive(~std::uint64_t{0}, -64)},
        {"x - x is +0", ExtendedDifference(Negative(Top + 5, -3), Negative(Top + 5, -3)),
         Positive(0, 0)},
        {"-0 + -0 is -0", ExtendedSum(Negative(0, 0), Negative(0, 0)), Negative(0, 0)},
        {"-0 - +0 is -0", ExtendedDifference(Negative(0, 0), Positive(0, 0)), Negative(0, 0)},
        {"0 + x is x", ExtendedSum(Positive(0, 0), Negative(Top + 3, -70)), Negative(Top + 3, -70)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// The cases sit around the decisions: ties beside even and odd integers, just under and just over
// a half, and near 2^61, where the half lies in the significand's last bits. (2^63 + 2) * 2^-2 is
// 2^61 + 0.5, a tie that stays at the even 2^61.
TEST(ExtendedArithmetic, RoundsToTheNearestIntegerTiesToEven) {
    struct Case {
        TExtended value;
        std::int64_t expected;
    } cases[] = {
        {Positive(0xA000000000000000, -62), 2},                 // 2.5
        {Positive(0xE000000000000000, -62), 4},                 // 3.5
        {Negative(0xA000000000000000, -62), -2},                // -2.5
        {Negative(0xE000000000000000, -62), -4},                // -3.5
        {Positive(0xC000000000000000, -63), 2},                 // 1.5
        {Positive(Top, -64), 0},                                // 0.5
        {Negative(Top, -64), 0},                                // -0.5
        {Positive(~std::uint64_t{0}, -65), 0},                  // 1/2 - 2^-65
        {Positive(Top + 1, -64), 1},                            // 1/2 + 2^-64
        {Positive(Top, -200), 0},                               // 2^-137
        {Positive(Top + 2, -2), std::int64_t{1} << 61},         // 2^61 + 0.5
        {Positive(Top + 6, -2), (std::int64_t{1} << 61) + 2},   // 2^61 + 1.5
        {Negative(Top + 7, -2), -(std::int64_t{1} << 61) - 2},  // -(2^61 + 1.75)
        {Positive(0xD000000000000000, -61), 6},                 // 6.5
        {Negative(0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInteger(c.value), c.expected) << testing::PrintToString(c.value);
    }
}

// Operands that find faults: small integers, powers of two and their neighbours, the ends of
// int64, and random values of every length.
std::vector<std::int64_t> HardIntegers() {
    std::vector<std::int64_t> values;
    for (int n = -40; n <= 40; ++n) values.push_back(n);
    // k stops at 62 because 2^63 does not fit int64. For k = 2 this gives 2..6 and -6..-2, which
    // the loop above already holds; duplicates merely repeat a check.
    for (int k = 2; k < 63; ++k) {
        for (int j = -2; j <= 2; ++j) {
            values.push_back((std::int64_t{1} << k) + j);
            values.push_back(-(std::int64_t{1} << k) + j);
        }
    }
    // INT64_MIN has magnitude 2^63, one more than INT64_MAX, so its magnitude cannot be found by
    // negating it as an int64.
    values.push_back(INT64_MIN);
    values.push_back(INT64_MIN + 1);
    values.push_back(INT64_MAX);
    values.push_back(INT_MIN);
    values.push_back(INT_MAX);
    std::mt19937_64 random(1);
    for (int i = 0; i < 200; ++i) {
        // The random shift count spreads the lengths: a count of 60 leaves 4 bits, 0..15, while 0
        // keeps all 64, and a set top bit then makes the value negative.
        const auto value = std::int64_t(random() >> (random() % 64));
        values.push_back(i % 2 ? value : -value);
    }
    return values;
}

// Significands (top bit set) whose low bits make ties and near ties: runs of ones and zeros,
// a single low bit, halves, and random ones.
std::vector<std::uint64_t> HardSignificands() {
    std::vector<std::uint64_t> values;
    for (int k = 0; k < 64; ++k) {
        // For each k: a lone bit at place k, then k ones at the low end, then ones down to place k
        // with zeros below. At the ends of the range these meet in Top or in all ones, so a few
        // values repeat.
        values.push_back(Top | (std::uint64_t{1} << k));
        values.push_back(Top | ((std::uint64_t{1} << k) - 1));
        values.push_back(~std::uint64_t{0} << k);
    }
    // The first two are the rounded significands of 1/3 and 1/5. The third makes a tie when
    // multiplied by 3: 0x24000000000000006 loses the bits 10.
    values.push_back(0xAAAAAAAAAAAAAAAB);
    values.push_back(0xCCCCCCCCCCCCCCCD);
    values.push_back(0xC000000000000002);
    std::mt19937_64 random(2);
    for (int i = 0; i < 60; ++i) values.push_back(Top | random());
    return values;
}

TEST(ExtendedArithmeticAgainstWitnesses, IntegersConvertExactly) {
    for (TWitness w : Witnesses()) {
        for (std::int64_t n : HardIntegers()) {
            ASSERT_EQ(ExtendedFromInteger(n), WitnessFromInteger(n, w)) << NameOf(w) << " " << n;
        }
    }
}

TEST(ExtendedArithmeticAgainstWitnesses, QuotientsOfSmallIntegersExhaustively) {
    // Every quotient of numerators and denominators up to the range in magnitude.
    const std::int64_t range = SearchSize("quotient range", 1100, 280);
    for (TWitness w : Witnesses()) {
        for (std::int64_t d = -range; d <= range; ++d) {
            // Only the denominator may not be 0; n = 0 stays in, so zero is divided by
            // denominators of both signs.
            if (d == 0) continue;
            for (std::int64_t n = -range; n <= range; ++n) {
                const TExtended model = ExtendedQuotient(n, d);
                if (model != WitnessQuotient(n, d, w)) {
                    FAIL() << NameOf(w) << " " << n << " / " << d << ": "
                           << testing::PrintToString(model);
                }
            }
        }
    }
}

TEST(ExtendedArithmeticAgainstWitnesses, QuotientsOfHardAndRandomIntegers) {
    const std::vector<std::int64_t> hard = HardIntegers();
    const std::int64_t count = SearchSize("random quotients", 2'000'000, 200'000);
    for (TWitness w : Witnesses()) {
        for (std::int64_t n : hard) {
            for (std::int64_t d : hard) {
                if (d == 0) continue;
                ASSERT_EQ(ExtendedQuotient(n, d), WitnessQuotient(n, d, w))
                    << NameOf(w) << " " << n << " / " << d;
            }
        }
        // Pointer deltas: up to 2^32 in magnitude.
        std::mt19937_64 random(3);
        // The generator was seeded inside the witness loop, so each witness is asked about the
        // same pairs.
        for (int i = 0; i < count; ++i) {
            // The signed >> 31 leaves -2^32..2^32 - 1. A first shift of 33 or more leaves less
            // than 2^31 and so n = 0, which makes zero a frequent numerator.
            const auto n = std::int64_t(random() >> (random() % 64)) >> 31;
            // >> binds tighter than |, so the 1 is set after the shift: d is odd and cannot be 0.
            // 0 becomes 1 and -4 becomes -3.
            const auto d = std::int64_t(random() >> (random() % 64)) >> 31 | 1;
            ASSERT_EQ(ExtendedQuotient(n, d), WitnessQuotient(n, d, w))
                << NameOf(w) << " " << n << " / " << d;
        }
    }
}

TEST(ExtendedArithmeticAgainstWitnesses, ProductsWithIntegers) {
    const std::vector<std::int64_t> hard = HardIntegers();
    for (TWitness w : Witnesses()) {
        for (const std::uint64_t significand : HardSignificands()) {
            for (const bool negative : {false, true}) {
                // The exponent runs from -63 down to -102, so the magnitude of x lies between
                // 2^-39 and 2. It comes from the significand and not from a generator, so each
                // witness gets the same x.
                const TExtended x{negative, significand, -63 - int(significand % 40)};
                for (std::int64_t n = -2000; n <= 2000; ++n) {
                    ASSERT_EQ(ExtendedProduct(x, n), WitnessProduct(x, n, w))
                        << NameOf(w) << " " << testing::PrintToString(x) << " * " << n;
                }
                // These reach 64 bits, where the exact product can need up to 128 bits before it
                // is rounded back to 64; 2000 needs just 11.
                for (std::int64_t n : hard) {
                    ASSERT_EQ(ExtendedProduct(x, n), WitnessProduct(x, n, w))
                        << NameOf(w) << " " << testing::PrintToString(x) << " * " << n;
                }
            }
        }
    }
}

TEST(ExtendedArithmeticAgainstWitnesses, SumsAndDifferencesAtEveryDistance) {
    const std::vector<std::uint64_t> significands = HardSignificands();
    // A sample takes every stride-th first operand, each against the same second operands, at
    // every distance and with all signs.
    const auto rows = std::int64_t(significands.size());
    const std::int64_t sample = SearchSize("first operands", rows, 16);
    // Rounding the division up keeps the sample within its size: 255 significands and a sample of
    // 16 give (255 + 15) / 16 = 16, and i visits 0, 16, ... 240, which are 16 rows.
    const auto stride = std::size_t((rows + sample - 1) / sample);
    for (TWitness w : Witnesses()) {
        std::mt19937_64 random(4);
        for (std::size_t i = 0; i < significands.size(); i += stride) {
            // The step of 1 to 4 is drawn anew each time, so the choice of second operands varies
            // from row to row, though it starts at index 0 in each.
            for (std::size_t j = 0; j < significands.size(); j += 1 + random() % 4) {
                // The last place of a is 2^-70. At distance 64 the top bit of b weighs 2^-71, half
                // of that, so ties arise; from 65 on b can only tip the rounding. Negative
                // distances give b the larger exponent, so neither operand may be assumed to be
                // the greater.
                for (int distance = -3; distance <= 135; ++distance) {
                    // Bit 0 is the sign of a and bit 1 that of b, so a sum with unlike signs
                    // becomes a subtraction of magnitudes, and a difference with unlike signs an
                    // addition.
                    for (const int signs : {0, 1, 2, 3}) {
                        const TExtended a{bool(signs & 1), significands[i], -70};
                        const TExtended b{bool(signs & 2), significands[j], -70 - distance};
                        ASSERT_EQ(ExtendedSum(a, b), WitnessSum(a, b, w))
                            << NameOf(w) << " " << testing::PrintToString(a) << " + "
                            << testing::PrintToString(b);
                        ASSERT_EQ(ExtendedDifference(a, b), WitnessDifference(a, b, w))
                            << NameOf(w) << " " << testing::PrintToString(a) << " - "
                            << testing::PrintToString(b);
                    }
                }
            }
        }
        // The significands above have their top bit set, so zeros need their own pass. Rounding to
        // nearest gives -0 for -0 + -0 and for -0 - +0, and +0 for the other pairs.
        const TExtended zeros[] = {{false, 0, 0}, {true, 0, 0}};
        for (const TExtended& a : zeros) {
            for (const TExtended& b : zeros) {
                EXPECT_EQ(ExtendedSum(a, b), WitnessSum(a, b, w)) << NameOf(w);
                EXPECT_EQ(ExtendedDifference(a, b), WitnessDifference(a, b, w)) << NameOf(w);
            }
            const TExtended x{true, Top + 9, -40};
            EXPECT_EQ(ExtendedSum(a, x), WitnessSum(a, x, w)) << NameOf(w);
            EXPECT_EQ(ExtendedSum(x, a), WitnessSum(x, a, w)) << NameOf(w);
            EXPECT_EQ(ExtendedDifference(a, x), WitnessDifference(a, x, w)) << NameOf(w);
        }
    }
}

TEST(ExtendedArithmeticAgainstWitnesses, RoundingToIntegers) {
    for (TWitness w : Witnesses()) {
        // Eighths from -16384 to 16384 approach the ties from both sides: 19/8 = 2.375 and 20/8 =
        // 2.5 go to 2, 21/8 = 2.625 to 3.
        for (std::int64_t eighths = -(1 << 17); eighths <= 1 << 17; ++eighths) {
            // Dividing by 8 just moves the exponent, so x is exact and a mismatch belongs to the
            // rounding to an integer.
            const TExtended x = ExtendedQuotient(eighths, 8);
            ASSERT_EQ(RoundToInteger(x), WitnessRoundToInteger(x, w))
                << NameOf(w) << " " << eighths << " / 8";
        }
        for (const std::uint64_t significand : HardSignificands()) {
            // At -2 the value is below 2^62, so it fits int64 even when rounded up. At -64 it lies
            // in [0.5, 1), and from -65 down it is under a half and must give 0.
            for (int exponent = -130; exponent <= -2; ++exponent) {
                for (const bool negative : {false, true}) {
                    const TExtended x{negative, significand, exponent};
                    ASSERT_EQ(RoundToInteger(x), WitnessRoundToInteger(x, w))
                        << NameOf(w) << " " << testing::PrintToString(x);
                }
            }
        }
    }
}

}  // namespace
