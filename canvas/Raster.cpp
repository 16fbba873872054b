// SPDX-License-Identifier: MIT
#include "canvas/Raster.h"

#include <cstring>
#include <utility>

#include "canvas/SystemColors.h"

namespace {

// Sets count words from first to word. A word of four equal bytes (of pixel words only white,
// the colour of every clear) goes as one memset, several times faster than the loop of words
// the compiler makes of std::fill.
void FillWords(std::uint32_t* first, std::size_t count, std::uint32_t word) {
    if (count == 0) return;
    const std::uint8_t byte = word & 0xFF;
    if (word == byte * 0x01010101u) {
        std::memset(first, byte, count * sizeof word);
    } else {
        std::fill_n(first, count, word);
    }
}

}  // namespace

TRaster::TRaster(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), PixelWordOf(clWhite)) {}

void TRaster::SetPixel(std::int64_t x, std::int64_t y, TColor c) {
    if (!Contains(x, y)) return;
    pixels_[Index(x, y)] = PixelWordOf(ResolveColor(c));
    const int px = int(x), py = int(y);
    MarkDirty({px, py, px + 1, py + 1});
}

void TRaster::FillSpan(int y, int left, int right, std::uint32_t word) {
    FillWords(pixels_.data() + Index(left, y), std::size_t(right - left), word);
}

void TRaster::Rectangle(int left, int top, int right, int bottom) {
    const TRect box{left, top, right, bottom};
    const TRect visible = box.Intersected(GetClipBox());
    if (visible.IsEmpty()) return;
    const std::uint32_t pen = PixelWordOf(ResolveColor(penColor_));
    const std::uint32_t fill = PixelWordOf(ResolveColor(brushColor_));
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        if (y == top || y == bottom - 1) {
            FillSpan(y, visible.Left, visible.Right, pen);
            continue;
        }
        FillSpan(y, visible.Left, visible.Right, fill);
        if (left == visible.Left) pixels_[Index(left, y)] = pen;
        if (right == visible.Right) pixels_[Index(right - 1, y)] = pen;
    }
    MarkDirty(visible);
}

namespace {

// Pixel (x, y) belongs to the ellipse inscribed in the box when its centre lies inside or on
// the ellipse. In units of half pixels measured from the box's centre, that is
// (X / A)^2 + (Y / B)^2 <= 1 with A, B the box's width and height: an integer test, so the
// shape is exactly symmetric about both axes of the box.
struct EllipseShape {
    std::int64_t left, top, right, bottom;

    bool Covers(std::int64_t x, std::int64_t y) const {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        const __int128 X = 2 * x + 1 - (left + right), Y = 2 * y + 1 - (top + bottom);
        const __int128 A = right - left, B = bottom - top;
        return X * X * B * B + Y * Y * A * A <= A * A * B * B;
    }
    // A covered pixel with a 4-neighbour outside the shape is on the rim.
    bool OnRim(std::int64_t x, std::int64_t y) const {
        return !Covers(x - 1, y) || !Covers(x + 1, y) || !Covers(x, y - 1) || !Covers(x, y + 1);
    }
};

}  // namespace

void TRaster::Ellipse(int left, int top, int right, int bottom) {
    const TRect visible = TRect{left, top, right, bottom}.Intersected(GetClipBox());
    if (visible.IsEmpty()) return;
    const EllipseShape shape{left, top, right, bottom};
    const std::uint32_t pen = PixelWordOf(ResolveColor(penColor_));
    const std::uint32_t fill = PixelWordOf(ResolveColor(brushColor_));
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        for (int x = visible.Left; x < visible.Right; ++x) {
            if (shape.Covers(x, y)) pixels_[Index(x, y)] = shape.OnRim(x, y) ? pen : fill;
        }
    }
    MarkDirty(visible);
}

void TRaster::MarkDirty(const TRect& area) {
    const TRect changed = area.Intersected(GetClipBox());
    unrecorded_ = unrecorded_.United(changed);
    const bool wasClean = dirty_.IsEmpty();
    dirty_ = dirty_.United(changed);
    if (wasClean && !dirty_.IsEmpty() && dirtyListener_) dirtyListener_();
}

TRect TRaster::TakeDirty() {
    return std::exchange(dirty_, TRect{});
}

TRect TRaster::TakeUnrecorded() {
    return std::exchange(unrecorded_, TRect{});
}
