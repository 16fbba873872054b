// SPDX-License-Identifier: MIT
#pragma once

// The bits of one value read as another type of the same size, as std::bit_cast does; that one
// is missing from some standard libraries the core builds with (emscripten 3.1.6's libc++),
// while the compilers' builtin it is made of is in GCC and clang alike.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast: the two types differ in size");
    return __builtin_bit_cast(To, from);
}
