// SPDX-License-Identifier: MIT
#include "canvas/Uint128.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

// Printed in hexadecimal, high word first.
inline void PrintTo(const TUint128& n, std::ostream* out) {
    *out << "0x" << std::hex << n.High() << "'" << n.Low() << std::dec;
}

namespace {

// An independent reference: four 32-bit digits, least significant first, the schoolbook
// product and a quotient found one bit at a time.
using TDigits = std::array<std::uint32_t, 4>;

// Passing a 64-bit word also works, as the product test does: it converts to a TUint128 whose
// upper two digits are zero.
TDigits DigitsOf(TUint128 n) {
    return {std::uint32_t(n.Low()), std::uint32_t(n.Low() >> 32), std::uint32_t(n.High()),
            std::uint32_t(n.High() >> 32)};
}
// Each upper digit is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
// undefined.
TUint128 FromDigits(const TDigits& d) {
    return TUint128::FromWords(std::uint64_t{d[3]} << 32 | d[2], std::uint64_t{d[1]} << 32 | d[0]);
}
// Gives the product modulo 2^128: the inner loop stops at digit 3, so partial products and carries
// beyond it are dropped, matching a multiplication that wraps.
TDigits DigitProduct(const TDigits& a, const TDigits& b) {
    TDigits r{};
    for (int i = 0; i < 4; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; i + j < 4; ++j) {
            // This cannot overflow: with every term at its largest, (2^32 - 1)^2 + 2 * (2^32 - 1)
            // is exactly 2^64 - 1.
            const std::uint64_t t = std::uint64_t{a[i]} * b[j] + r[i + j] + carry;
            r[i + j] = std::uint32_t(t);
            carry = t >> 32;
        }
    }
    return r;
}
// Adds or subtracts modulo 2^128, as the carry or borrow out of the top digit is discarded. The
// sum is signed so that a borrow shows as a negative value.
TDigits DigitSum(const TDigits& a, const TDigits& b, bool subtract) {
    TDigits r{};
    std::int64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const std::int64_t t =
            std::int64_t{a[i]} + (subtract ? -std::int64_t{b[i]} : std::int64_t{b[i]}) + carry;
        r[i] = std::uint32_t(t);
        // A negative t is at least -2^32, so one borrow always covers it. For 0 - 1 the lowest t
        // is -1: the digit becomes 0xFFFFFFFF and -1 passes on to the next digit.
        carry = t < 0 ? -1 : t >> 32;
    }
    return r;
}
bool Bit(const TDigits& d, int i) {
    return d[i / 32] >> (i % 32) & 1;
}
// Builds the result bit by bit from the source position each bit comes from. Positions outside 0
// to 127 leave a zero, so a left shift by 1 looks for bit 0 at -1 and leaves it clear.
TDigits DigitShift(const TDigits& d, int bits, bool left) {
    TDigits r{};
    for (int i = 0; i < 128; ++i) {
        const int from = left ? i - bits : i + bits;
        if (from >= 0 && from < 128 && Bit(d, from)) r[i / 32] |= std::uint32_t{1} << (i % 32);
    }
    return r;
}
// The most significant differing digit decides. Equal numbers give false, which DigitQuotient
// relies on to subtract when the rest equals the divisor.
bool DigitLess(const TDigits& a, const TDigits& b) {
    for (int i = 3; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return false;
}
// n / d and n % d, one quotient bit at a time.
std::pair<TDigits, TDigits> DigitQuotient(const TDigits& n, std::uint64_t d) {
    // The divisor must not be zero: no rest would be less than it, so every quotient bit would be
    // set.
    const TDigits divisor{std::uint32_t(d), std::uint32_t(d >> 32), 0, 0};
    TDigits q{}, rest{};
    for (int i = 127; i >= 0; --i) {
        // Going from the top digit down, each digit takes the high bit of its lower neighbour
        // before that neighbour is itself shifted.
        for (int k = 3; k > 0; --k) rest[k] = rest[k] << 1 | rest[k - 1] >> 31;
        rest[0] = rest[0] << 1 | Bit(n, i);
        if (!DigitLess(rest, divisor)) {
            // The rest was below d before it was doubled and given a new bit, so it is now below
            // 2d and one subtraction is enough. For 7 / 2 the rest runs 1, 3 - 2 = 1, 3 - 2 = 1
            // over the last three bits, giving quotient 3 and remainder 1.
            rest = DigitSum(rest, divisor, true);
            q[i / 32] |= std::uint32_t{1} << (i % 32);
        }
    }
    return {q, rest};
}

// The words whose neighbourhoods break carries and digit estimates.
const std::uint64_t EdgeWords[] = {0,
                                   1,
                                   2,
                                   (std::uint64_t{1} << 32) - 1,
                                   std::uint64_t{1} << 32,
                                   (std::uint64_t{1} << 32) + 1,
                                   (std::uint64_t{1} << 63) - 1,
                                   std::uint64_t{1} << 63,
                                   (std::uint64_t{1} << 63) + 1,
                                   ~std::uint64_t{0} - 1,
                                   ~std::uint64_t{0}};

// Every pair of edge words as a number, then random ones of every length.
std::vector<TUint128> Numbers() {
    std::vector<TUint128> numbers;
    for (std::uint64_t high : EdgeWords) {
        for (std::uint64_t low : EdgeWords) numbers.push_back(TUint128::FromWords(high, low));
    }
    std::mt19937_64 random(128);
    for (int i = 0; i < 200; ++i) {
        // From 0 to 128 bits are kept. Zero bits is handled apart below, because it would need a
        // shift by the full width of 128.
        const int bits = int(random() % 129);
        const TUint128 n = TUint128::FromWords(random(), random());
        numbers.push_back(bits == 0 ? TUint128(0) : n >> (128 - bits));
    }
    return numbers;
}

std::vector<std::uint64_t> EdgeAndRandomWords() {
    std::vector<std::uint64_t> words(std::begin(EdgeWords), std::end(EdgeWords));
    std::mt19937_64 random(64);
    // The second draw shifts the word by 0 to 63 places, so short words turn up as well as full
    // ones. The fixed seed repeats the same sequence on each run.
    for (int i = 0; i < 60; ++i) words.push_back(random() >> (random() % 64));
    return words;
}

#if defined(__SIZEOF_INT128__)
using Native = unsigned __int128;
Native NativeOf(TUint128 n) {
    // The high word is widened first; a shift by 64 on the 64-bit word itself would be undefined.
    return Native{n.High()} << 64 | n.Low();
}
TUint128 FromNative(Native n) {
    return TUint128::FromWords(std::uint64_t(n >> 64), std::uint64_t(n));
}
#endif

TEST(Uint128, ProductOfWordsIsExact) {
    const auto words = EdgeAndRandomWords();
    for (std::uint64_t a : words) {
        for (std::uint64_t b : words) {
            const TUint128 p = Product(a, b);
            // Both factors are below 2^64, so the true product fits in 128 bits and the reference
            // drops nothing here.
            ASSERT_EQ(p, FromDigits(DigitProduct(DigitsOf(a), DigitsOf(b)))) << a << " * " << b;
#if defined(__SIZEOF_INT128__)
            ASSERT_EQ(p, FromNative(Native{a} * b)) << a << " * " << b;
#endif
        }
    }
}

TEST(Uint128, SumsDifferencesProductsAndOrderOfPairs) {
    const auto numbers = Numbers();
    for (TUint128 a : numbers) {
        for (TUint128 b : numbers) {
            const TDigits da = DigitsOf(a), db = DigitsOf(b);
            ASSERT_EQ(a + b, FromDigits(DigitSum(da, db, false))) << ::testing::PrintToString(a);
            // Pairs with a < b are included, so this also checks that differences wrap modulo
            // 2^128.
            ASSERT_EQ(a - b, FromDigits(DigitSum(da, db, true))) << ::testing::PrintToString(a);
            ASSERT_EQ(a * b, FromDigits(DigitProduct(da, db))) << ::testing::PrintToString(a);
            ASSERT_EQ(a < b, DigitLess(da, db));
            ASSERT_EQ(a == b, da == db);
            ASSERT_EQ(a > b, DigitLess(db, da));
            // These two lines look at one word of each result; where the compiler has a native
            // 128-bit type, the checks below compare both words.
            ASSERT_EQ((a & b).Low(), a.Low() & b.Low());
            ASSERT_EQ((a | b).High(), a.High() | b.High());
#if defined(__SIZEOF_INT128__)
            const Native na = NativeOf(a), nb = NativeOf(b);
            ASSERT_EQ(a + b, FromNative(na + nb));
            ASSERT_EQ(a - b, FromNative(na - nb));
            ASSERT_EQ(a * b, FromNative(na * nb));
            ASSERT_EQ(a <= b, na <= nb);
            ASSERT_EQ(a & b, FromNative(na & nb));
            ASSERT_EQ(a | b, FromNative(na | nb));
#endif
        }
    }
}

TEST(Uint128, ShiftsAndBitLengthsByEveryCount) {
    for (TUint128 a : Numbers()) {
        // One more than the index of the highest set bit, and 0 for the number zero.
        int length = 0;
        for (int i = 0; i < 128; ++i) {
            if (Bit(DigitsOf(a), i)) length = i + 1;
        }
        ASSERT_EQ(BitLength(a), length) << ::testing::PrintToString(a);
        // Counts stop at 127, since shifting the native type by its full width is undefined.
        for (int bits = 0; bits < 128; ++bits) {
            ASSERT_EQ(a << bits, FromDigits(DigitShift(DigitsOf(a), bits, true))) << bits;
            ASSERT_EQ(a >> bits, FromDigits(DigitShift(DigitsOf(a), bits, false))) << bits;
#if defined(__SIZEOF_INT128__)
            ASSERT_EQ(a << bits, FromNative(NativeOf(a) << bits)) << bits;
            ASSERT_EQ(a >> bits, FromNative(NativeOf(a) >> bits)) << bits;
#endif
        }
    }
}

// Every number by every divisor, and the divisors whose top digit makes the first estimate of a
// quotient digit too large by two.
TEST(Uint128, QuotientAndRemainderByAWord) {
    auto divisors = EdgeAndRandomWords();
    for (std::uint64_t high :
         {std::uint64_t{1} << 31, std::uint64_t{0x80000001}, ~std::uint64_t{0} >> 32}) {
        // Each top digit has its highest bit set and is paired with the smallest and the largest
        // low digit.
        divisors.push_back(high << 32);
        divisors.push_back(high << 32 | 0xFFFFFFFF);
    }
    for (TUint128 n : Numbers()) {
        for (std::uint64_t d : divisors) {
            // Zero is among the edge words, and neither the reference nor the native division
            // accepts it.
            if (d == 0) continue;
            const TQuotient128 q = DivideWithRemainder(n, d);
            const auto [dq, dr] = DigitQuotient(DigitsOf(n), d);
            ASSERT_EQ(q.Quotient, FromDigits(dq)) << ::testing::PrintToString(n) << " / " << d;
            // Widening the remainder compares all four reference digits, so the upper two must be
            // zero as well.
            ASSERT_EQ(TUint128(q.Remainder), FromDigits(dr))
                << ::testing::PrintToString(n) << " % " << d;
#if defined(__SIZEOF_INT128__)
            ASSERT_EQ(q.Quotient, FromNative(NativeOf(n) / d));
            ASSERT_EQ(q.Remainder, std::uint64_t(NativeOf(n) % d));
#endif
        }
    }
}

// Random divisions whose remainder is known: q * d + r for r < d.
TEST(Uint128, DivisionUndoesProductPlusRemainder) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 200000; ++i) {
        // The shift binds before the |, so the lowest bit is set last and d is at least 1, as
        // random() % d needs.
        const std::uint64_t d = random() >> (random() % 64) | 1;
        const std::uint64_t q = random() >> (random() % 64), r = random() % d;
        // With r < d, q * d + r is below 2^64 * d, so the sum cannot wrap and the quotient fits in
        // one word. For d = 5, q = 3 and r = 2, dividing 17 must give back 3 and 2.
        const TQuotient128 back = DivideWithRemainder(Product(q, d) + r, d);
        ASSERT_EQ(back.Quotient, TUint128(q)) << q << " * " << d << " + " << r;
        ASSERT_EQ(back.Remainder, r) << q << " * " << d << " + " << r;
    }
}

}  // namespace
