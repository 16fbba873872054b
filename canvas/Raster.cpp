// SPDX-License-Identifier: MIT
#include "canvas/Raster.h"

#include <utility>

#include "canvas/FillWords.h"
#include "canvas/SystemColors.h"
#include "canvas/Uint128.h"

TRaster::TRaster(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), PixelWordOf(clWhite)) {}

void TRaster::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // FillWords, as white words fill with one memset: far cheaper than a loop of words.
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
    FillWords(pixels_.data(), pixels_.size(), PixelWordOf(clWhite));
    outlineColor_ = clBlack;
    fillColor_ = clWhite;
    dirty_ = {};
    unrecorded_ = {};
}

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
    const std::uint32_t outline = PixelWordOf(ResolveColor(outlineColor_));
    const std::uint32_t fill = PixelWordOf(ResolveColor(fillColor_));
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        if (y == top || y == bottom - 1) {
            FillSpan(y, visible.Left, visible.Right, outline);
            continue;
        }
        FillSpan(y, visible.Left, visible.Right, fill);
        if (left == visible.Left) pixels_[Index(left, y)] = outline;
        if (right == visible.Right) pixels_[Index(right - 1, y)] = outline;
    }
    MarkDirty(visible);
}

namespace {

// Pixel (x, y) belongs to the ellipse inscribed in the box when its centre lies inside or on
// the ellipse. In units of half pixels measured from the box's centre, that is
// (X / A)^2 + (Y / B)^2 <= 1 with A, B the box's width and height: an integer test, so the
// shape is exactly symmetric about both axes of the box.
struct EllipseShape {
    using Wide = TUint128;
    std::int64_t left, top, right, bottom;

    static Wide Square(std::int64_t v) {
        const auto magnitude = std::uint64_t(v < 0 ? -v : v);
        return Product(magnitude, magnitude);
    }

    bool Covers(std::int64_t x, std::int64_t y) const {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        // Inside the box |X| < A and |Y| < B, and A, B < 2^32: both sides of the test below
        // stay under 2^128, where X^2 B^2 + Y^2 A^2 could pass it.
        const std::int64_t X = 2 * x + 1 - (left + right), Y = 2 * y + 1 - (top + bottom);
        const Wide BB = Square(bottom - top);
        return Square(X) * BB <= Square(right - left) * (BB - Square(Y));
    }

    // The covered pixels of row y, columns First <= x < End; First == End for none. For a
    // fixed row the test only grows with |X|, so the row is one run centred in the box: a
    // binary search finds its first pixel and the mirror image gives its end.
    struct Run {
        std::int64_t First = 0, End = 0;
    };
    Run RowRun(std::int64_t y) const {
        // The column nearest the centre (X = 0 or -1); if it is out, the whole row is.
        const std::int64_t middle = left + (right - left - 1) / 2;
        if (!Covers(middle, y)) return {};
        std::int64_t out = left - 1, in = middle;  // Covers(out) is false, Covers(in) true
        while (in - out > 1) {
            const std::int64_t probe = out + (in - out) / 2;
            (Covers(probe, y) ? in : out) = probe;
        }
        return {in, left + right - in};
    }
};

}  // namespace

// Row by row: a covered pixel is on the rim when a 4-neighbour is outside the shape, so the
// row's run less its two end pixels and less whatever lies outside the runs of the rows above
// and below is the inside; the rest of the run is rim.
void TRaster::Ellipse(int left, int top, int right, int bottom) {
    const TRect visible = TRect{left, top, right, bottom}.Intersected(GetClipBox());
    if (visible.IsEmpty()) return;
    const EllipseShape shape{left, top, right, bottom};
    const std::uint32_t outline = PixelWordOf(ResolveColor(outlineColor_));
    const std::uint32_t fill = PixelWordOf(ResolveColor(fillColor_));
    // Spans clipped to the visible columns; every bound stays within the box's 33-bit range.
    auto fillClipped = [&](int y, std::int64_t first, std::int64_t end, std::uint32_t word) {
        first = std::max<std::int64_t>(first, visible.Left);
        end = std::min<std::int64_t>(end, visible.Right);
        if (first < end) FillSpan(y, int(first), int(end), word);
    };
    EllipseShape::Run above = shape.RowRun(std::int64_t(visible.Top) - 1);
    EllipseShape::Run row = shape.RowRun(visible.Top);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const EllipseShape::Run below = shape.RowRun(std::int64_t(y) + 1);
        if (row.First < row.End) {
            const std::int64_t insideFirst = std::max({row.First + 1, above.First, below.First});
            const std::int64_t insideEnd = std::min({row.End - 1, above.End, below.End});
            if (insideFirst < insideEnd) {
                fillClipped(y, row.First, insideFirst, outline);
                fillClipped(y, insideFirst, insideEnd, fill);
                fillClipped(y, insideEnd, row.End, outline);
            } else {
                fillClipped(y, row.First, row.End, outline);
            }
        }
        above = row;
        row = below;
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
