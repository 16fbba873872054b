// SPDX-License-Identifier: MIT
// The stamp kernel over the RISC-V vector extension (RVV 1.0), built for rv64gcv and called
// only where the kernel reports the V extension. RVV's vectors have no size known to the
// compiler, so this kernel does not go through the other sets' Ops: a span is done with
// vsetvl over its whole length (no overlapping last vector), eight pixels a vector on 128-bit
// hardware, and a single pixel is a span of one. The mix is the other kernels' integer form,
// lane by lane: each pixel's four bytes (blue, green, red, alpha from the lowest address, as
// RISC-V is little-endian) widened to 16-bit lanes, mixed, and narrowed back.
#include <riscv_vector.h>

#include <cstddef>
#include <cstdint>

#include "painting/StampJob.h"
#include "painting/StampWalk.h"

namespace {

using TMixKind = TStampColor::TMixKind;

// The colour's constants as scalars: a vector of them is made where it is used, which the
// compiler keeps out of the loops. Four 16-bit lanes in one 64-bit word repeat a pixel's
// lanes across a vector.
struct TRvvColor {
    explicit TRvvColor(const TStampColor& c)
        : overWhite(c.OverWhiteWord),
          paint(Lanes(c.Paint)),
          paintTimesOpacityPlus4(Lanes(c.PaintTimesOpacityPlus4)),
          canvasWeight(c.CanvasWeight) {}

    static std::uint64_t Lanes(const std::uint16_t (&lanes)[4]) {
        return std::uint64_t{lanes[0]} | std::uint64_t{lanes[1]} << 16 |
               std::uint64_t{lanes[2]} << 32 | std::uint64_t{lanes[3]} << 48;
    }

    std::uint32_t overWhite;
    std::uint64_t paint, paintTimesOpacityPlus4;
    std::uint16_t canvasWeight;
};

// A pixel's lanes repeated over `pixels` pixels.
inline __attribute__((always_inline)) vuint16m4_t Repeat(std::uint64_t lanes, std::size_t pixels) {
    return __riscv_vreinterpret_v_u64m4_u16m4(__riscv_vmv_v_x_u64m4(lanes, pixels));
}

// Stamps `count` pixels from `pixels` on; pixels equal to the colour over white keep their value.
template <TMixKind Kind>
inline __attribute__((always_inline)) void StampSpan(const TRvvColor& c, std::uint32_t* pixels,
                                                     std::size_t count) {
    while (count > 0) {
        const std::size_t vl = __riscv_vsetvl_e32m2(count);
        const std::size_t lanes = 4 * vl;
        const vuint32m2_t words = __riscv_vle32_v_u32m2(pixels, vl);
        const vbool16_t keep = __riscv_vmseq_vx_u32m2_b16(words, c.overWhite, vl);
        const vuint16m4_t canvas =
            __riscv_vzext_vf2_u16m4(__riscv_vreinterpret_v_u32m2_u8m2(words), lanes);
        const vuint16m4_t paint = Repeat(c.paint, vl);
        vuint16m4_t mixed;
        if constexpr (Kind == TMixKind::AverageTiesToEven) {
            const vuint16m4_t sum = __riscv_vadd_vv_u16m4(canvas, paint, lanes);
            const vuint16m4_t odd =
                __riscv_vand_vx_u16m4(__riscv_vsrl_vx_u16m4(sum, 1, lanes), 1, lanes);
            mixed = __riscv_vsrl_vx_u16m4(__riscv_vadd_vv_u16m4(sum, odd, lanes), 1, lanes);
        } else {
            const vbool4_t tieGoesUp = Kind == TMixKind::TiesUpWhenPaintAbove
                                           ? __riscv_vmsgtu_vv_u16m4_b4(paint, canvas, lanes)
                                           : __riscv_vmsgtu_vv_u16m4_b4(canvas, paint, lanes);
            // canvas * (10 - opacity) + paint * opacity + 4, and 1 more where the tie goes up.
            const vuint16m4_t tenths =
                __riscv_vadc_vxm_u16m4(__riscv_vmacc_vx_u16m4(Repeat(c.paintTimesOpacityPlus4, vl),
                                                              c.canvasWeight, canvas, lanes),
                                       0, tieGoesUp, lanes);
            // floor(t / 10) = (t * 6554) >> 16 for every t the mix forms (0 .. 2555).
            mixed = __riscv_vmulhu_vx_u16m4(tenths, 6554, lanes);
        }
        // Every lane is 0..255: keeping its low byte narrows it exactly.
        const vuint32m2_t stamped =
            __riscv_vreinterpret_v_u8m2_u32m2(__riscv_vncvt_x_x_w_u8m2(mixed, lanes));
        __riscv_vse32_v_u32m2(pixels, __riscv_vmerge_vvm_u32m2(stamped, words, keep, vl), vl);
        pixels += vl;
        count -= vl;
    }
}

template <TMixKind Kind>
void StampRunsRvvOf(const TStampJob& job, std::int64_t x, std::int64_t y, bool inside) {
    const TRvvColor color(*job.Color);
    ForEachStampPixel(
        job, x, y, inside,
        [&](std::uint32_t* pixels, int count) {
            StampSpan<Kind>(color, pixels, std::size_t(count));
        },
        [&](std::uint32_t& pixel) { StampSpan<Kind>(color, &pixel, 1); },
        [](std::int64_t) -> std::size_t { return 0; });
}

}  // namespace

TStampRuns StampRunsRvv(TMixKind kind) {
    switch (kind) {
        case TMixKind::Nothing:
            break;
        case TMixKind::TiesUpWhenPaintAbove:
            return &StampRunsRvvOf<TMixKind::TiesUpWhenPaintAbove>;
        case TMixKind::TiesUpWhenPaintBelow:
            return &StampRunsRvvOf<TMixKind::TiesUpWhenPaintBelow>;
        case TMixKind::AverageTiesToEven:
            return &StampRunsRvvOf<TMixKind::AverageTiesToEven>;
    }
    return nullptr;
}
