// SPDX-License-Identifier: MIT
// The stamp kernel over the vector facility of the z13, built for the z13 and called only where
// the processor has it. IBM Z is big-endian: a pixel word 0xAARRGGBB lies in memory as alpha,
// red, green, blue, and the elements are numbered from the lowest address, so a pixel's four
// 16-bit lanes hold its channels in that order, the reverse of TStampColor's lanes.
#include <vecintrin.h>

#include "painting/StampRuns.h"

namespace {

// Four pixels per vector, kept as eight 16-bit lanes and reinterpreted where an operation
// works on bytes or on whole pixels. Lane arithmetic is written with the compiler's vector
// operators, which the facility has an instruction for each.
struct Z13VectorOps {
    using Vector = __vector unsigned short;
    using Words = __vector unsigned int;
    using Bytes = __vector unsigned char;
    using Signed = __vector signed short;
    static constexpr int Lanes = 4;
    static constexpr bool CanGather = false;

    explicit Z13VectorOps(const TStampColor& c)
        : overWhite(Vector(vec_splats(c.OverWhiteWord))),
          paint(Repeat(c.Paint)),
          paintTimesOpacityPlus4(Repeat(c.PaintTimesOpacityPlus4)),
          canvasWeight(vec_splats(c.CanvasWeight)),
          one(vec_splats(std::uint16_t{1})) {}

    // TStampColor's lanes are blue, green, red, alpha: here alpha comes first.
    static Vector Repeat(const std::uint16_t (&lanes)[4]) {
        return Vector{lanes[3], lanes[2], lanes[1], lanes[0],
                      lanes[3], lanes[2], lanes[1], lanes[0]};
    }
    // Only the first lane is read back.
    static Vector WithFirst(std::uint32_t pixel) { return Vector(vec_splats(pixel)); }
    static std::uint32_t First(Vector v) { return vec_extract(Words(v), 0); }
    static Vector Load(const std::uint32_t* p) {
        return Vector(vec_xl(0, reinterpret_cast<const unsigned int*>(p)));
    }
    static void Store(std::uint32_t* p, Vector v) {
        vec_xst(Words(v), 0, reinterpret_cast<unsigned int*>(p));
    }
    static Vector Equal32(Vector a, Vector b) { return Vector(Words(a) == Words(b)); }
    // The first and the last eight bytes, each widened to 16 bits.
    static Vector UnpackLow8(Vector v) { return vec_unpackh(Bytes(v)); }
    static Vector UnpackHigh8(Vector v) { return vec_unpackl(Bytes(v)); }
    // The kernel packs lanes of 0..255 only: keeping each lane's low byte packs them exactly.
    static Vector Pack16(Vector low, Vector high) { return Vector(vec_pack(low, high)); }
    static Vector Add16(Vector a, Vector b) { return a + b; }
    static Vector Sub16(Vector a, Vector b) { return a - b; }
    static Vector Multiply16(Vector a, Vector b) { return a * b; }
    static Vector Greater16(Vector a, Vector b) { return Vector(Signed(a) > Signed(b)); }
    static Vector ShiftRight16(Vector v, int bits) { return v >> bits; }
    static Vector And(Vector a, Vector b) { return a & b; }
    // floor(t / 10) = (t * 6554) >> 16 for every t the mix forms (0 .. 2555).
    static Vector DivideBy10(Vector t) { return vec_mulh(t, vec_splats(std::uint16_t{6554})); }
    static Vector Select(Vector mask, Vector whereSet, Vector elsewhere) {
        return vec_sel(elsewhere, whereSet, mask);
    }

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace

TStampRuns StampRunsZ13Vector(TMixKind kind) {
    return StampRunsWith<Z13VectorOps, Z13VectorOps>(kind);
}
