// SPDX-License-Identifier: MIT
// Plays bytes as a session of user actions on the painting core and checks that the canvas
// holds exactly what the plain per-pixel rules give. After every action the area the action
// may have touched is compared; the whole canvas is compared at the end of the input and
// before every clear, so a pixel changed anywhere else is caught too.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "NearStamps.h"
#include "PaintSession.h"
#include "canvas/ColorList.h"
#include "painting/ReferencePainting.h"
#include "painting/Stamp.h"

namespace {

constexpr int PreviewWidth = 89, PreviewHeight = 81;
constexpr int FullWidth = 689, FullHeight = 513;  // the window's canvas
constexpr int FarAway = 100000;                   // pointer positions range over +-FarAway
constexpr int MaxActions = 64;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

bool IsWellFormedMask(const TBrushPoints& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TBrushPoint p = points[i];
        if (p.X < 1 || p.X > PreviewWidth - 4 || p.Y < 1 || p.Y > PreviewHeight - 4) return false;
        // Strictly increasing by x, then y, so no point occurs twice.
        if (i > 0 && !(points[i - 1].X < p.X || (points[i - 1].X == p.X && points[i - 1].Y < p.Y)))
            return false;
    }
    return true;
}

bool Within(const TRect& inner, const TRect& outer) {
    return inner.IsEmpty() || inner.Intersected(outer) == inner;
}

// A new white raster of the given size. Filling one is slow under the sanitizers, so one of
// the window's size and the last other one are kept; a copy of a new raster is a new raster.
const TRaster& WhiteRaster(int width, int height) {
    static const TRaster full(FullWidth, FullHeight);
    static TRaster last(1, 1);
    if (width == FullWidth && height == FullHeight) return full;
    if (width != last.Width() || height != last.Height()) last = TRaster(width, height);
    return last;
}

// A session as the window starts, its canvas aside. Making the start brush is most of a new
// session's cost and does not depend on the canvas, so it is made once.
const TPaintSession& StartSession() {
    static const TPaintSession start(1, 1);
    return start;
}

// Pixel buffers handed from one session to the next (see Session).
TRaster& SpareCanvas(int which) {
    static TRaster spare[2] = {TRaster(1, 1), TRaster(1, 1)};
    return spare[which];
}

enum class Action {
    Press,
    Move,
    Release,
    Stamp,
    RoundBrush,
    SprayBrush,
    ChooseColour,
    Opacity,
    Clear,
};

// How often each action comes, out of the weights' sum (64, so one byte picks evenly).
// Strokes are what most checks are about; a new brush costs as much as a long stroke, so the
// brush changes now and then. A 0xff byte, which mutations make often, picks the last entry:
// a cheap one. A new action is one more entry.
constexpr struct {
    Action What;
    int Weight;
} ActionWeights[] = {
    {Action::Press, 10},     {Action::Move, 24},      {Action::Stamp, 10},
    {Action::RoundBrush, 1}, {Action::SprayBrush, 1}, {Action::ChooseColour, 4},
    {Action::Opacity, 4},    {Action::Clear, 2},      {Action::Release, 8},
};

Action ConsumeAction(FuzzedDataProvider& input) {
    int total = 0;
    for (const auto& a : ActionWeights) total += a.Weight;
    int pick = input.ConsumeIntegralInRange(0, total - 1);
    for (const auto& a : ActionWeights) {
        if (pick < a.Weight) return a.What;
        pick -= a.Weight;
    }
    return ActionWeights[0].What;
}

// The window's session on the program's painting code, and a second canvas that the
// reference rules paint with the same brush, colour and opacity.
class Session {
public:
    // The two canvases take their buffers from the last session's: a canvas of the window's
    // size would otherwise cost hundreds of fresh pages every time.
    Session(int width, int height)
        : program_(StartSession()), expected_(std::move(SpareCanvas(1))) {
        program_.Canvas = std::move(SpareCanvas(0));
        program_.Canvas = WhiteRaster(width, height);
        expected_ = WhiteRaster(width, height);
        BrushChanged();
    }
    ~Session() {
        SpareCanvas(0) = std::move(program_.Canvas);
        SpareCanvas(1) = std::move(expected_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Play(FuzzedDataProvider& input) {
        for (int action = 0; action < MaxActions && input.remaining_bytes() > 0; ++action) {
            Perform(ConsumeAction(input), input);
            // Only painting may mark the canvas, and only where its stamps lie (checked there).
            Check(program_.Canvas.TakeDirty().IsEmpty(),
                  "an action that paints nothing marked the canvas dirty");
        }
        CheckWholeCanvas();
    }

private:
    void Perform(Action action, FuzzedDataProvider& input) {
        switch (action) {
            case Action::Press: {
                const int x = X(input), y = Y(input);
                program_.Press(x, y);
                break;
            }
            case Action::Move: {
                // Half the moves are a hand's short step from the last position, where the
                // walk's first and last stamps are decided; the rest go anywhere.
                const bool step = input.ConsumeBool();
                const int x =
                    step ? program_.Stroke.LastX + input.ConsumeIntegralInRange(-9, 9) : X(input);
                const int y =
                    step ? program_.Stroke.LastY + input.ConsumeIntegralInRange(-9, 9) : Y(input);
                Move(x, y);
                break;
            }
            case Action::Release:
                program_.Release();
                break;
            case Action::Stamp: {
                const int x = X(input), y = Y(input);
                Stamp(x, y);
                break;
            }
            case Action::RoundBrush:
                program_.Size = input.ConsumeIntegralInRange(0, 10);
                program_.MakeRound();
                BrushChanged();
                break;
            case Action::SprayBrush:
                program_.MakeSpray();
                BrushChanged();
                Check(program_.Brush.size() <= std::size_t(SprayDotCount),
                      "spray mask larger than its dots");
                break;
            case Action::ChooseColour: {
                const TBrushPoints brushBefore = program_.Brush;
                program_.Choose(ColorListEntries[input.ConsumeIntegralInRange<std::size_t>(
                                                     0, ColorListEntries.size() - 1)]
                                    .Value);
                Check(program_.Brush == brushBefore, "choosing a colour changed the brush");
                break;
            }
            case Action::Opacity:
                program_.Opacity = input.ConsumeIntegralInRange(0, 10);
                break;
            case Action::Clear:
                Clear();
                break;
        }
    }

    // Mostly around the canvas, where stamps touch it and its edges; now and then anywhere
    // (a long move must cost the program nothing for its stamps far outside).
    static int Coordinate(FuzzedDataProvider& input, int extent) {
        return input.ConsumeIntegralInRange(0, 7) == 0
                   ? input.ConsumeIntegralInRange(-FarAway, FarAway)
                   : input.ConsumeIntegralInRange(-120, extent + 100);
    }
    int X(FuzzedDataProvider& input) const { return Coordinate(input, expected_.Width()); }
    int Y(FuzzedDataProvider& input) const { return Coordinate(input, expected_.Height()); }

    void BrushChanged() {
        Check(IsWellFormedMask(program_.Brush), "mask bounds, uniqueness or order");
        brushBox_ = {};
        for (const TBrushPoint& p : program_.Brush)
            brushBox_ = brushBox_.United({p.X, p.Y, p.X + 1, p.Y + 1});
        // Origins whose brush box overlaps the canvas; no other stamp can change a pixel.
        reach_ = brushBox_.IsEmpty() ? TRect{}
                                     : TRect{1 - brushBox_.Right, 1 - brushBox_.Bottom,
                                             expected_.Width() - brushBox_.Left,
                                             expected_.Height() - brushBox_.Top};
    }

    void Move(int x, int y) {
        if (!program_.Stroke.Drawing) return;
        origins_.clear();
        ForEachStampIn(program_.Stroke.LastX, program_.Stroke.LastY, x, y, reach_,
                       [&](std::int64_t sx, std::int64_t sy) {
                           origins_.push_back({sx, sy});
                       });
        PaintChecked([&] { program_.MoveTo(x, y); });
    }

    void Stamp(int x, int y) {
        origins_.clear();
        if (x >= reach_.Left && x < reach_.Right && y >= reach_.Top && y < reach_.Bottom)
            origins_.push_back({x, y});
        PaintChecked([&] {
            StampBrush(program_.Canvas, program_.Brush, x, y, program_.PaintColor,
                       program_.Opacity);
        });
    }

    // Paints the stamps at origins_ by the reference rules and by `paint`, the program's
    // action, and checks the area they cover: it equals the reference, and a pixel changed
    // there lies under a stamp, with an opacity above 0, inside the canvas's dirty area.
    template <class Paint>
    void PaintChecked(const Paint& paint) {
        area_ = {};
        for (const Origin& o : origins_) {
            const int x = int(o.X), y = int(o.Y);
            area_ = area_.United(
                {x + brushBox_.Left, y + brushBox_.Top, x + brushBox_.Right, y + brushBox_.Bottom});
        }
        area_ = area_.Intersected(expected_.GetClipBox());
        SaveArea();
        for (const Origin& o : origins_) ReferenceStamp(o.X, o.Y);
        paint();
        const TRect dirty = program_.Canvas.TakeDirty();
        Check(Within(dirty, area_), "the dirty area reaches beyond the stamps");
        CheckArea(dirty);
    }

    // Keeps the program's pixels of area_ and clears the map of stamped pixels over it.
    void SaveArea() {
        const auto width = std::size_t(area_.Width()), height = std::size_t(area_.Height());
        before_.resize(width * height);
        stamped_.assign(width * height, 0);
        for (std::size_t row = 0; row < height; ++row) {
            const std::uint32_t* from = RowOf(program_.Canvas, int(row));
            std::copy(from, from + width, before_.begin() + std::ptrdiff_t(row * width));
        }
    }

    // Paints the stamp by the reference rules and marks the pixels of area_ it covers.
    void ReferenceStamp(std::int64_t x, std::int64_t y) {
        ReferenceStampBrush(expected_, program_.Brush, x, y, program_.PaintColor, program_.Opacity);
        for (const TBrushPoint& p : program_.Brush) {
            const std::int64_t px = x + p.X, py = y + p.Y;
            if (expected_.Contains(px, py)) {
                stamped_[std::size_t(py - area_.Top) * std::size_t(area_.Width()) +
                         std::size_t(px - area_.Left)] = 1;
            }
        }
    }

    void CheckArea(const TRect& dirty) const {
        const auto width = std::size_t(area_.Width());
        for (int row = 0; row < area_.Height(); ++row) {
            const std::uint32_t* got = RowOf(program_.Canvas, row);
            const std::uint32_t* was = before_.data() + std::size_t(row) * width;
            Check(std::equal(got, got + width, RowOf(expected_, row)),
                  "canvas differs from the reference");
            if (std::equal(got, got + width, was)) continue;
            Check(program_.Opacity != 0, "opacity 0 changed the canvas");
            const int y = area_.Top + row;
            for (std::size_t i = 0; i < width; ++i) {
                if (got[i] == was[i]) continue;
                Check(stamped_[std::size_t(row) * width + i],
                      "a pixel outside every stamp changed");
                const int x = area_.Left + int(i);
                Check(x >= dirty.Left && x < dirty.Right && y >= dirty.Top && y < dirty.Bottom,
                      "a changed pixel lies outside the dirty area");
            }
        }
    }

    // The first pixel of row `row` of area_ in `raster`.
    const std::uint32_t* RowOf(const TRaster& raster, int row) const {
        return raster.Bits() + std::size_t(area_.Top + row) * std::size_t(raster.Width()) +
               std::size_t(area_.Left);
    }

    void Clear() {
        // Whatever was painted wrong anywhere shows now, before the clear paints it over.
        CheckWholeCanvas();
        program_.Clear();
        expected_ = WhiteRaster(expected_.Width(), expected_.Height());
        CheckWholeCanvas();
        Check(program_.Canvas.TakeDirty() == expected_.GetClipBox(),
              "the clear left part of the canvas out of the dirty area");
    }

    void CheckWholeCanvas() const {
        Check(SamePixels(program_.Canvas, expected_), "canvas differs from the reference");
    }

    struct Origin {
        std::int64_t X, Y;
    };

    TPaintSession program_;
    TRaster expected_;
    TRect brushBox_;  // the mask's bounding box
    TRect reach_;     // the origins whose stamp can touch the canvas
    // The stamps of the action being checked, the canvas area they cover, the program's
    // pixels there before the action and which of them lie under a stamp.
    std::vector<Origin> origins_;
    TRect area_;
    std::vector<std::uint32_t> before_;
    std::vector<std::uint8_t> stamped_;  // 1 under a stamp
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Mostly a small canvas, whose edges are met as often as its inside; now and then the
    // window's own.
    const bool full = input.ConsumeIntegralInRange(0, 63) == 0;
    const int width = full ? FullWidth : input.ConsumeIntegralInRange(1, 120);
    const int height = full ? FullHeight : input.ConsumeIntegralInRange(1, 120);
    Session session(width, height);
    session.Play(input);
    return 0;
}
