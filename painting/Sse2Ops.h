// SPDX-License-Identifier: MIT
#pragma once

#include <emmintrin.h>

#include "painting/StampColor.h"

namespace {

// Four pixels per vector, with the instructions every x86-64 processor has.
struct Sse2Ops {
    using Vector = __m128i;
    static constexpr int Lanes = 4;
    static constexpr bool CanGather = false;

    explicit Sse2Ops(const TStampColor& c)
        : overWhite(_mm_set1_epi32(int(c.OverWhiteWord))),
          paint(Repeat(c.Paint)),
          paintTimesOpacityPlus4(Repeat(c.PaintTimesOpacityPlus4)),
          canvasWeight(_mm_set1_epi16(short(c.CanvasWeight))),
          one(_mm_set1_epi16(1)) {}

    // Holds the four channel values twice, because an unpacked vector carries two pixels of four
    // 16-bit lanes each, and both need the same constants.
    static Vector Repeat(const std::uint16_t (&lanes)[4]) {
        return _mm_setr_epi16(short(lanes[0]), short(lanes[1]), short(lanes[2]), short(lanes[3]),
                              short(lanes[0]), short(lanes[1]), short(lanes[2]), short(lanes[3]));
    }
    static Vector WithFirst(std::uint32_t pixel) { return _mm_cvtsi32_si128(int(pixel)); }
    static std::uint32_t First(Vector v) { return std::uint32_t(_mm_cvtsi128_si32(v)); }
    // The unaligned forms let a run start at any pixel, but all 16 bytes must lie inside the
    // buffer.
    static Vector Load(const std::uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void Store(std::uint32_t* p, Vector v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
    static Vector Equal32(Vector a, Vector b) { return _mm_cmpeq_epi32(a, b); }
    // Interleaving with zero bytes widens pixels 0 and 1 to 16 bits per channel; UnpackHigh8 does
    // the same for pixels 2 and 3.
    static Vector UnpackLow8(Vector v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static Vector UnpackHigh8(Vector v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    // Reads the lanes as signed and clamps them to 0..255; low must come first to undo the order
    // of the two unpacks.
    static Vector Pack16(Vector low, Vector high) { return _mm_packus_epi16(low, high); }
    static Vector Add16(Vector a, Vector b) { return _mm_add_epi16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm_sub_epi16(a, b); }
    // Keeps the low 16 bits of each product, enough for a channel times a weight: at most 255 * 10
    // = 2550.
    static Vector Multiply16(Vector a, Vector b) { return _mm_mullo_epi16(a, b); }
    static Vector Greater16(Vector a, Vector b) { return _mm_cmpgt_epi16(a, b); }
    static Vector ShiftRight16(Vector v, int bits) { return _mm_srli_epi16(v, bits); }
    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    // floor(t / 10) = (t * 6554) >> 16 for every t the mix forms (0 .. 2555).
    static Vector DivideBy10(Vector t) { return _mm_mulhi_epu16(t, _mm_set1_epi16(6554)); }
    // Works bit by bit, so each mask lane must be all ones or all zeros, as Equal32 and Greater16
    // produce.
    static Vector Select(Vector mask, Vector whereSet, Vector elsewhere) {
        return _mm_or_si128(_mm_and_si128(mask, whereSet), _mm_andnot_si128(mask, elsewhere));
    }

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace
