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

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace

void StampRunsAvx2(const TStampJob& job) {
    StampRunsWith<Avx2Ops, Sse2Ops>(job);
}
