// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "canvas/Raster.h"
#include "painting/StampColor.h"
#include "painting/StampMask.h"

// The instruction sets the stamp can be painted with: the plain kernel on every processor, which
// reads and writes each pixel as one 32-bit word, so that the byte order cannot matter; SSE2
// and AVX2 on x86 where the processor has them, NEON (Advanced SIMD) on 64-bit ARM.
enum class TStampIsa { Plain, Sse2, Avx2, Neon };

// Whether this build for this processor can paint with `isa`.
bool StampIsaAvailable(TStampIsa isa);
// The fastest set this processor has.
TStampIsa FastestStampIsa();

// Paints one stamp of the mask with its origin at (x, y): every mask pixel inside the canvas
// that does not already show the colour over white becomes the mix of the paint colour with
// it. Any origin is safe; the area the stamp covers is marked dirty.
void PaintStamp(TRaster& canvas, const TStampMask& mask, const TStampColor& color, std::int64_t x,
                std::int64_t y, TStampIsa isa = FastestStampIsa());
