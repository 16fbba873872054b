// SPDX-License-Identifier: MIT
// The stamp kernel in plain C++ for any processor: the vector code's steps done on two pixels
// at a time, each pixel read and written as one 32-bit word and split into its channels by
// shifts, so that the byte order of the processor cannot matter.
#include "painting/StampRuns.h"

namespace {

struct PlainOps {
    // Either two pixels, each as its low and high 16 bits (lanes 0-1 and 2-3), or one pixel's
    // four channels in the order of TStampColor's lanes: blue, green, red, alpha.
    struct Vector {
        std::uint16_t Lane[4];
    };
    static constexpr int Lanes = 2;
    static constexpr bool CanGather = false;

    explicit PlainOps(const TStampColor& c)
        : overWhite(Pixels(c.OverWhiteWord, c.OverWhiteWord)),
          paint(Repeat(c.Paint)),
          paintTimesOpacityPlus4(Repeat(c.PaintTimesOpacityPlus4)),
          canvasWeight(Same(c.CanvasWeight)),
          one(Same(1)) {}

    static Vector Repeat(const std::uint16_t (&lanes)[4]) {
        return {{lanes[0], lanes[1], lanes[2], lanes[3]}};
    }
    static Vector Same(std::uint16_t v) { return {{v, v, v, v}}; }
    static Vector Pixels(std::uint32_t first, std::uint32_t second) {
        return {{std::uint16_t(first), std::uint16_t(first >> 16), std::uint16_t(second),
                 std::uint16_t(second >> 16)}};
    }
    static std::uint32_t Pixel(const Vector& v, int index) {
        return std::uint32_t{v.Lane[2 * index]} | std::uint32_t{v.Lane[2 * index + 1]} << 16;
    }
    static Vector Channels(std::uint32_t pixel) {
        return {{std::uint16_t(pixel & 0xFF), std::uint16_t(pixel >> 8 & 0xFF),
                 std::uint16_t(pixel >> 16 & 0xFF), std::uint16_t(pixel >> 24)}};
    }

    // Only the first pixel is read back.
    static Vector WithFirst(std::uint32_t pixel) { return Pixels(pixel, pixel); }
    static std::uint32_t First(const Vector& v) { return Pixel(v, 0); }
    static Vector Load(const std::uint32_t* p) { return Pixels(p[0], p[1]); }
    static void Store(std::uint32_t* p, const Vector& v) {
        p[0] = Pixel(v, 0);
        p[1] = Pixel(v, 1);
    }
    static Vector Equal32(const Vector& a, const Vector& b) {
        const std::uint16_t first = Pixel(a, 0) == Pixel(b, 0) ? 0xFFFF : 0;
        const std::uint16_t second = Pixel(a, 1) == Pixel(b, 1) ? 0xFFFF : 0;
        return {{first, first, second, second}};
    }
    static Vector UnpackLow8(const Vector& v) { return Channels(Pixel(v, 0)); }
    static Vector UnpackHigh8(const Vector& v) { return Channels(Pixel(v, 1)); }
    // Each lane to 0 .. 255 as a signed 16-bit value, as the vector sets pack.
    static std::uint32_t Packed(const Vector& v) {
        auto clamp = [](std::uint16_t lane) {
            const auto value = std::int16_t(lane);
            return std::uint32_t(value < 0 ? 0 : value > 255 ? 255 : value);
        };
        return clamp(v.Lane[0]) | clamp(v.Lane[1]) << 8 | clamp(v.Lane[2]) << 16 |
               clamp(v.Lane[3]) << 24;
    }
    static Vector Pack16(const Vector& low, const Vector& high) {
        return Pixels(Packed(low), Packed(high));
    }
    // The lanes one by one, written out: as a loop over the lanes, GCC 12 for 32-bit x86 (no
    // vector unit to use) vectorized it into general registers and gave wrong pixels.
    template <class Op>
    static Vector EachLane(const Vector& a, const Vector& b, const Op& op) {
        return {{std::uint16_t(op(a.Lane[0], b.Lane[0])), std::uint16_t(op(a.Lane[1], b.Lane[1])),
                 std::uint16_t(op(a.Lane[2], b.Lane[2])), std::uint16_t(op(a.Lane[3], b.Lane[3]))}};
    }
    static Vector Add16(const Vector& a, const Vector& b) {
        return EachLane(a, b, [](unsigned x, unsigned y) { return x + y; });
    }
    static Vector Sub16(const Vector& a, const Vector& b) {
        return EachLane(a, b, [](unsigned x, unsigned y) { return x - y; });
    }
    static Vector Multiply16(const Vector& a, const Vector& b) {
        return EachLane(a, b, [](unsigned x, unsigned y) { return x * y; });
    }
    // Signed, as the vector sets compare; true is every bit set.
    static Vector Greater16(const Vector& a, const Vector& b) {
        return EachLane(a, b, [](std::uint16_t x, std::uint16_t y) {
            return std::int16_t(x) > std::int16_t(y) ? 0xFFFFu : 0u;
        });
    }
    static Vector ShiftRight16(const Vector& v, int bits) {
        return EachLane(v, v, [bits](unsigned x, unsigned) { return x >> bits; });
    }
    static Vector And(const Vector& a, const Vector& b) {
        return EachLane(a, b, [](unsigned x, unsigned y) { return x & y; });
    }
    // floor(t / 10) = (t * 6554) >> 16 for every t the mix forms (0 .. 2555).
    static Vector DivideBy10(const Vector& t) {
        return EachLane(t, t, [](std::uint32_t x, std::uint32_t) { return x * 6554 >> 16; });
    }
    static Vector Select(const Vector& mask, const Vector& whereSet, const Vector& elsewhere) {
        auto pick = [](std::uint16_t m, std::uint16_t set, std::uint16_t other) {
            return std::uint16_t((m & set) | (~m & other));
        };
        return {{pick(mask.Lane[0], whereSet.Lane[0], elsewhere.Lane[0]),
                 pick(mask.Lane[1], whereSet.Lane[1], elsewhere.Lane[1]),
                 pick(mask.Lane[2], whereSet.Lane[2], elsewhere.Lane[2]),
                 pick(mask.Lane[3], whereSet.Lane[3], elsewhere.Lane[3])}};
    }

    Vector overWhite, paint, paintTimesOpacityPlus4, canvasWeight, one;
};

}  // namespace

void StampRunsPlain(const TStampJob& job) {
    StampRunsWith<PlainOps, PlainOps>(job);
}
