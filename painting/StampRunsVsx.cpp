// SPDX-License-Identifier: MIT
// The stamp kernel over VSX (with the AltiVec instructions it includes), which every 64-bit
// little-endian POWER processor has. The compilers number the elements from the lowest address,
// as on x86, so a pixel's bytes are blue, green, red, alpha in its four lanes.
#include <altivec.h>

#include "painting/StampRuns.h"

namespace {

// Four pixels per vector, kept as eight 16-bit lanes and reinterpreted where an operation
// works on bytes or on whole pixels.
struct VsxOps {
    using Vector = __vector unsigned short;
    using Words = __vector unsigned int;
    using Bytes = __vector unsigned char;
    using Signed = __vector signed short;
    static constexpr int Lanes = 4;
    static constexpr bool CanGather = false;

    explicit VsxOps(const TStampColor& c)
        : overWhite(Vector(vec_splats(c.OverWhiteWord))),
          paint(Repeat(c.Paint)),
          paintTimesOpacityPlus4(Repeat(c.PaintTimesOpacityPlus4)),
          canvasWeight(vec_splats(c.CanvasWeight)),
          one(vec_splats(std::uint16_t{1})) {}

    static Vector Repeat(const std::uint16_t (&lanes)[4]) {
        return Vector{lanes[0], lanes[1], lanes[2], lanes[3],
                      lanes[0], lanes[1], lanes[2], lanes[3]};
    }
    static Bytes Zero() { return vec_splats(static_cast<unsigned char>(0)); }
    // Only the first lane is read back.
    static Vector WithFirst(std::uint32_t pixel) { return Vector(vec_splats(pixel)); }
    static std::uint32_t First(Vector v) { return vec_extract(Words(v), 0); }
    static Vector Load(const std::uint32_t* p) {
        return Vector(vec_xl(0, reinterpret_cast<const unsigned int*>(p)));
    }
    static void Store(std::uint32_t* p, Vector v) {
        vec_xst(Words(v), 0, reinterpret_cast<unsigned int*>(p));
    }
    static Vector Equal32(Vector a, Vector b) { return Vector(vec_cmpeq(Words(a), Words(b))); }
    static Vector UnpackLow8(Vector v) { return Vector(vec_mergeh(Bytes(v), Zero())); }
    static Vector UnpackHigh8(Vector v) { return Vector(vec_mergel(Bytes(v), Zero())); }
    static Vector Pack16(Vector low, Vector high) {
        return Vector(vec_packsu(Signed(low), Signed(high)));
    }
    static Vector Add16(Vector a, Vector b) { return vec_add(a, b); }
    static Vector Sub16(Vector a, Vector b) { return vec_sub(a, b); }
    static Vector Multiply16(Vector a, Vector b) {
        return vec_mladd(a, b, vec_splats(std::uint16_t{0}));
    }
    static Vector Greater16(Vector a, Vector b) { return Vector(vec_cmpgt(Signed(a), Signed(b))); }
    static Vector ShiftRight16(Vector v, int bits) {
        return vec_sr(v, vec_splats(std::uint16_t(bits)));
    }
    static Vector And(Vector a, Vector b) { return vec_and(a, b); }
    // floor(t / 10) = (t * 6554) >> 16 = (t * 3277) >> 15 for every t the mix forms
    // (0 .. 2555), where the signed multiply-high-and-add cannot saturate.
    static Vector DivideBy10(Vector t) {
        return Vector(
            vec_madds(Signed(t), vec_splats(std::int16_t{3277}), vec_splats(std::int16_t{0})));
    }
    static Vector Select(Vector mask, Vector whereSet, Vector elsewhere) {
        return vec_sel(elsewhere, whereSet, mask);
    }

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace

TStampRuns StampRunsVsx(TMixKind kind) {
    return StampRunsWith<VsxOps, VsxOps>(kind);
}
