// SPDX-License-Identifier: MIT
// The stamp kernel over Advanced SIMD (NEON): every 64-bit ARM processor has it, a 32-bit one
// where the kernel reports it. Only instructions of both are used.
#include <arm_neon.h>

#include "painting/StampRuns.h"

namespace {

// Four pixels per vector, kept as eight 16-bit lanes and reinterpreted where an operation
// works on bytes or on whole pixels.
struct NeonOps {
    using Vector = uint16x8_t;
    static constexpr int Lanes = 4;
    static constexpr bool CanGather = false;

    explicit NeonOps(const TStampColor& c)
        : overWhite(Words(vdupq_n_u32(c.OverWhiteWord))),
          paint(Repeat(c.Paint)),
          paintTimesOpacityPlus4(Repeat(c.PaintTimesOpacityPlus4)),
          canvasWeight(vdupq_n_u16(c.CanvasWeight)),
          one(vdupq_n_u16(1)) {}

    static Vector Words(uint32x4_t v) { return vreinterpretq_u16_u32(v); }
    static uint32x4_t Pixels(Vector v) { return vreinterpretq_u32_u16(v); }
    static uint8x16_t Bytes(Vector v) { return vreinterpretq_u8_u16(v); }

    static Vector Repeat(const std::uint16_t (&lanes)[4]) {
        const uint16x4_t half = vld1_u16(lanes);
        return vcombine_u16(half, half);
    }
    // Only the first lane is read back.
    static Vector WithFirst(std::uint32_t pixel) { return Words(vdupq_n_u32(pixel)); }
    static std::uint32_t First(Vector v) { return vgetq_lane_u32(Pixels(v), 0); }
    static Vector Load(const std::uint32_t* p) { return Words(vld1q_u32(p)); }
    static void Store(std::uint32_t* p, Vector v) { vst1q_u32(p, Pixels(v)); }
    static Vector Equal32(Vector a, Vector b) { return Words(vceqq_u32(Pixels(a), Pixels(b))); }
    static Vector UnpackLow8(Vector v) { return vmovl_u8(vget_low_u8(Bytes(v))); }
    static Vector UnpackHigh8(Vector v) { return vmovl_u8(vget_high_u8(Bytes(v))); }
    // The kernel packs lanes of 0..255 only: keeping each lane's low byte packs them exactly.
    static Vector Pack16(Vector low, Vector high) {
        return vreinterpretq_u16_u8(vuzpq_u8(Bytes(low), Bytes(high)).val[0]);
    }
    static Vector Add16(Vector a, Vector b) { return vaddq_u16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return vsubq_u16(a, b); }
    static Vector Multiply16(Vector a, Vector b) { return vmulq_u16(a, b); }
    static Vector Greater16(Vector a, Vector b) {
        return vcgtq_s16(vreinterpretq_s16_u16(a), vreinterpretq_s16_u16(b));
    }
    // A negative count shifts right; the count is a constant once inlined.
    static Vector ShiftRight16(Vector v, int bits) { return vshlq_u16(v, vdupq_n_s16(-bits)); }
    static Vector And(Vector a, Vector b) { return vandq_u16(a, b); }
    // floor(t / 10) = (t * 6554) >> 16 = (2 * t * 3277) >> 16 for every t the mix forms
    // (0 .. 2555), where the doubling multiply cannot saturate.
    static Vector DivideBy10(Vector t) {
        return vreinterpretq_u16_s16(vqdmulhq_n_s16(vreinterpretq_s16_u16(t), 3277));
    }
    static Vector Select(Vector mask, Vector whereSet, Vector elsewhere) {
        return vbslq_u16(mask, whereSet, elsewhere);
    }

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace

TStampRuns StampRunsNeon(TMixKind kind) {
    return StampRunsWith<NeonOps, NeonOps>(kind);
}
