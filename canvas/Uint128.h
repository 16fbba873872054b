// SPDX-License-Identifier: MIT
#pragma once

// A 128-bit unsigned integer made of two 64-bit words, with just what the painting core needs:
// the full product of two 64-bit numbers, shifts, sums and differences (modulo 2^128), the
// order, and the quotient and remainder by a 64-bit number. The same code on every processor,
// 32-bit ones included, where compilers have no 128-bit type.

#include <bit>
#include <compare>
#include <cstdint>

class TUint128 {
public:
    constexpr TUint128() = default;
    // A 64-bit number, as the built-in types widen.
    constexpr TUint128(std::uint64_t low) : high_(0), low_(low) {}  // NOLINT: widening
    static constexpr TUint128 FromWords(std::uint64_t high, std::uint64_t low) {
        TUint128 n;
        n.high_ = high;
        n.low_ = low;
        return n;
    }

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    friend constexpr TUint128 operator+(TUint128 a, TUint128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromWords(a.high_ + b.high_ + (low < a.low_), low);
    }
    friend constexpr TUint128 operator-(TUint128 a, TUint128 b) {
        return FromWords(a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_);
    }
    // The low 128 bits of the product.
    friend constexpr TUint128 operator*(TUint128 a, TUint128 b);
    // Shifts by 0 .. 127 bits.
    friend constexpr TUint128 operator<<(TUint128 a, int bits) {
        if (bits == 0) return a;
        if (bits >= 64) return FromWords(a.low_ << (bits - 64), 0);
        return FromWords(a.high_ << bits | a.low_ >> (64 - bits), a.low_ << bits);
    }
    friend constexpr TUint128 operator>>(TUint128 a, int bits) {
        if (bits == 0) return a;
        if (bits >= 64) return TUint128(a.high_ >> (bits - 64));
        return FromWords(a.high_ >> bits, a.low_ >> bits | a.high_ << (64 - bits));
    }
    friend constexpr TUint128 operator&(TUint128 a, TUint128 b) {
        return FromWords(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr TUint128 operator|(TUint128 a, TUint128 b) {
        return FromWords(a.high_ | b.high_, a.low_ | b.low_);
    }
    TUint128& operator+=(TUint128 b) { return *this = *this + b; }
    TUint128& operator-=(TUint128 b) { return *this = *this - b; }
    TUint128& operator|=(TUint128 b) { return *this = *this | b; }

    // The high word first: the order of the words is the order of the numbers.
    friend constexpr bool operator==(const TUint128&, const TUint128&) = default;
    friend constexpr std::strong_ordering operator<=>(const TUint128&, const TUint128&) = default;

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// a * b, exactly: four products of 32-bit halves.
constexpr TUint128 Product(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t Half = 0xFFFFFFFF;
    const std::uint64_t a0 = a & Half, a1 = a >> 32, b0 = b & Half, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & Half) + (p10 & Half);  // < 3 * 2^32
    return TUint128::FromWords(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                               middle << 32 | (p00 & Half));
}

constexpr TUint128 operator*(TUint128 a, TUint128 b) {
    return Product(a.Low(), b.Low()) +
           TUint128::FromWords(a.Low() * b.High() + a.High() * b.Low(), 0);
}

// The number of significant bits: 0 for 0, 128 when the top bit is set.
constexpr int BitLength(TUint128 n) {
    return n.High() ? 128 - std::countl_zero(n.High()) : 64 - std::countl_zero(n.Low());
}

struct TQuotient128 {
    TUint128 Quotient;
    std::uint64_t Remainder;
};

namespace uint128_detail {

// (high * 2^64 + low) / d and its remainder for high < d, so that the quotient fits 64 bits:
// long division in 32-bit digits of the normalised divisor, each quotient digit estimated from
// the top digits and corrected at most twice (Knuth's algorithm D; Hacker's Delight, divlu).
constexpr TQuotient128 DivideWords(std::uint64_t high, std::uint64_t low, std::uint64_t d) {
    constexpr std::uint64_t Base = std::uint64_t{1} << 32, Half = Base - 1;
    const int s = std::countl_zero(d);
    d <<= s;
    const std::uint64_t d1 = d >> 32, d0 = d & Half;
    const std::uint64_t top = high << s | (s == 0 ? 0 : low >> (64 - s));
    const std::uint64_t bottom = low << s;
    const std::uint64_t u1 = bottom >> 32, u0 = bottom & Half;

    // One quotient digit of (rest * 2^32 + u) / d, rest < d, and what is left.
    auto digit = [&](std::uint64_t rest, std::uint64_t u, std::uint64_t& left) {
        std::uint64_t q = rest / d1, r = rest - q * d1;
        while (q >= Base || q * d0 > (r << 32 | u)) {
            --q;
            r += d1;
            if (r >= Base) break;
        }
        left = (rest << 32 | u) - q * d;  // modulo 2^64: the true value is below d
        return q;
    };
    std::uint64_t middle = 0, rest = 0;
    const std::uint64_t q1 = digit(top, u1, middle);
    const std::uint64_t q0 = digit(middle, u0, rest);
    return {TUint128(q1 << 32 | q0), rest >> s};
}

}  // namespace uint128_detail

// n / d and n % d; d != 0.
constexpr TQuotient128 DivideWithRemainder(TUint128 n, std::uint64_t d) {
    const std::uint64_t high = n.High() / d;
    const TQuotient128 low = uint128_detail::DivideWords(n.High() % d, n.Low(), d);
    return {TUint128::FromWords(high, low.Quotient.Low()), low.Remainder};
}
