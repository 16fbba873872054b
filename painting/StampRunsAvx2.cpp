// SPDX-License-Identifier: MIT
// Built with AVX2 enabled; called only where the processor has it.
#include <immintrin.h>

#include "painting/Sse2Ops.h"
#include "painting/StampRuns.h"

namespace {

// Eight pixels per vector. Unpacking and packing work within each 128-bit half, so they undo
// each other exactly as the four-pixel versions do.
struct Avx2Ops {
    using Vector = __m256i;
    static constexpr int Lanes = 8;
    static constexpr bool CanGather = true;

    explicit Avx2Ops(const TStampColor& c)
        : overWhite(_mm256_set1_epi32(int(c.OverWhiteWord))),
          paint(_mm256_broadcastsi128_si256(Sse2Ops::Repeat(c.Paint))),
          paintTimesOpacityPlus4(
              _mm256_broadcastsi128_si256(Sse2Ops::Repeat(c.PaintTimesOpacityPlus4))),
          canvasWeight(_mm256_set1_epi16(short(c.CanvasWeight))),
          one(_mm256_set1_epi16(1)) {}

    static Vector Load(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void Store(std::uint32_t* p, Vector v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    static Vector Equal32(Vector a, Vector b) { return _mm256_cmpeq_epi32(a, b); }
    static Vector UnpackLow8(Vector v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static Vector UnpackHigh8(Vector v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static Vector Pack16(Vector low, Vector high) { return _mm256_packus_epi16(low, high); }
    static Vector Add16(Vector a, Vector b) { return _mm256_add_epi16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm256_sub_epi16(a, b); }
    static Vector Multiply16(Vector a, Vector b) { return _mm256_mullo_epi16(a, b); }
    static Vector Greater16(Vector a, Vector b) { return _mm256_cmpgt_epi16(a, b); }
    static Vector ShiftRight16(Vector v, int bits) { return _mm256_srli_epi16(v, bits); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector DivideBy10(Vector t) { return _mm256_mulhi_epu16(t, _mm256_set1_epi16(6554)); }
    static Vector Select(Vector mask, Vector whereSet, Vector elsewhere) {
        return _mm256_blendv_epi8(elsewhere, whereSet, mask);
    }

    // Stamps the mask's single pixels eight at a time, gathered from and scattered back to the
    // canvas; the whole mask lies inside it, and the canvas has fewer than 2^31 pixels. Returns
    // how many were done (a multiple of 8).
    template <TMixKind Kind>
    std::size_t StampSingles(const TStampJob& job, std::int64_t originIndex) const {
        const __m256i width = _mm256_set1_epi32(job.Width);
        const __m256i origin = _mm256_set1_epi32(int(originIndex));
        std::size_t i = 0;
        for (; i + Lanes <= job.SingleCount; i += Lanes) {
            const __m256i xs =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.SingleXs + i));
            const __m256i ys =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.SingleYs + i));
            const __m256i indexes =
                _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(ys, width), xs), origin);
            const __m256i pixels =
                _mm256_i32gather_epi32(reinterpret_cast<const int*>(job.Pixels), indexes, 4);
            alignas(32) std::int32_t at[Lanes];
            alignas(32) std::uint32_t stamped[Lanes];
            _mm256_store_si256(reinterpret_cast<__m256i*>(at), indexes);
            _mm256_store_si256(reinterpret_cast<__m256i*>(stamped),
                               StampVector<Avx2Ops, Kind>(*this, pixels));
            // The mask's pixels are distinct, so the order of the stores does not matter.
            for (int lane = 0; lane < Lanes; ++lane) job.Pixels[at[lane]] = stamped[lane];
        }
        return i;
    }

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace

TStampRuns StampRunsAvx2(TMixKind kind) {
    return StampRunsWith<Avx2Ops, Sse2Ops>(kind);
}
