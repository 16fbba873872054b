// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "canvas/Color.h"
#include "canvas/Rect.h"

// A width x height picture and the drawing operations everything in the program paints with.
//
// x grows to the right, y downwards, (0, 0) is the top-left pixel. Pixels are stored as
// 0xFFRRGGBB words, row after row with no padding, so the display can paint from this very
// memory. Like a drawing surface, a raster keeps an outline colour (for frames and rims) and
// a fill colour between operations.
//
// Every operation that changes pixels widens the raster's dirty area; the display takes it
// with TakeDirty() and repaints only that. The same operations widen a second area, the one
// not yet recorded, which the history takes with TakeUnrecorded() on its own schedule.
class TRaster {
public:
    // A new raster is white, with a black outline colour and a white fill colour.
    TRaster(int width, int height);
    // White again at the given size, with the colours and areas of a new raster, keeping its
    // memory where it is large enough (and its dirty listener).
    void Reset(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The pixel's plain colour, or OutsideRasterColor for a point outside the raster.
    TColor GetPixel(std::int64_t x, std::int64_t y) const {
        return Contains(x, y) ? ColorOfPixelWord(pixels_[Index(x, y)]) : OutsideRasterColor;
    }
    // Sets the pixel to c (a system colour is resolved first); a point outside changes nothing.
    void SetPixel(std::int64_t x, std::int64_t y, TColor c);

    // The whole raster: (0, 0, Width, Height).
    TRect GetClipBox() const { return {0, 0, width_, height_}; }

    void SetOutlineColor(TColor c) { outlineColor_ = c; }
    void SetFillColor(TColor c) { fillColor_ = c; }
    TColor OutlineColor() const { return outlineColor_; }
    TColor FillColor() const { return fillColor_; }

    // A 1-pixel frame in the outline colour on columns left and right - 1 and rows top and
    // bottom - 1, the inside in the fill colour. An empty or inverted box draws nothing.
    void Rectangle(int left, int top, int right, int bottom);
    // The ellipse inscribed in the box left <= x < right, top <= y < bottom: its 1-pixel rim in
    // the outline colour, its inside in the fill colour. An empty or inverted box draws nothing.
    void Ellipse(int left, int top, int right, int bottom);

    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Direct access for the display and for painting kernels that check bounds themselves;
    // a kernel that writes through Bits() reports what it touched with MarkDirty().
    std::uint32_t* Bits() { return pixels_.data(); }
    const std::uint32_t* Bits() const { return pixels_.data(); }

    void MarkDirty(const TRect& area);
    // The area changed since the last call, and clears it: what the display has yet to show.
    TRect TakeDirty();
    // The same for the undo history, kept separately from the dirty area: the area changed
    // since the last call of TakeUnrecorded(), whatever TakeDirty() has taken meanwhile; clears
    // it and leaves the dirty area as it is.
    TRect TakeUnrecorded();
    // Called whenever the dirty area stops being empty: once per batch of drawing, so that a
    // display can schedule one repaint for the whole batch.
    void SetDirtyListener(std::function<void()> listener) { dirtyListener_ = std::move(listener); }

private:
    std::size_t Index(std::int64_t x, std::int64_t y) const {
        return std::size_t(y) * std::size_t(width_) + std::size_t(x);
    }
    void FillSpan(int y, int left, int right, std::uint32_t word);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    TColor outlineColor_ = clBlack;
    TColor fillColor_ = clWhite;
    TRect dirty_;
    TRect unrecorded_;
    std::function<void()> dirtyListener_;
};

// Whether two rasters hold the same picture: the same size and the same pixels.
inline bool SamePixels(const TRaster& a, const TRaster& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + std::size_t(a.Width()) * std::size_t(a.Height()),
                      b.Bits());
}
