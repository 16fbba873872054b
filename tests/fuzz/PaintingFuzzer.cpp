// SPDX-License-Identifier: MIT
// Plays bytes as a session of user actions on the painting core and checks after every
// action that the canvas holds exactly what the plain per-pixel rules give.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PaintSession.h"
#include "canvas/ColorList.h"
#include "painting/ReferencePainting.h"
#include "painting/Stamp.h"

namespace {

constexpr int PreviewWidth = 89, PreviewHeight = 81;
constexpr int FarAway = 100000;  // pointer positions range over +-FarAway
constexpr int MaxActions = 200;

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
    kMaxValue = Clear
};

// The window's session on the program's painting code, and a second canvas that the
// reference rules paint with the same brush, colour and opacity.
class Session {
public:
    Session(int width, int height) : program_(width, height), expected_(width, height) {
        BrushChanged();
    }

    void Play(FuzzedDataProvider& input) {
        for (int action = 0; action < MaxActions && input.remaining_bytes() > 0; ++action) {
            const TRaster before = program_.Canvas;
            const TBrushPoints brushBefore = program_.Brush;
            switch (input.ConsumeEnum<Action>()) {
                case Action::Press: {
                    const int x = Coordinate(input), y = Coordinate(input);
                    program_.Press(x, y);
                    break;
                }
                case Action::Move: {
                    const int x = Coordinate(input), y = Coordinate(input);
                    Move(x, y, before);
                    break;
                }
                case Action::Release:
                    program_.Release();
                    break;
                case Action::Stamp: {
                    const int x = Coordinate(input), y = Coordinate(input);
                    Stamp(x, y, before);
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
                case Action::ChooseColour:
                    program_.Choose(ColorListEntries[input.ConsumeIntegralInRange<std::size_t>(
                                                         0, ColorListEntries.size() - 1)]
                                        .Value);
                    Check(program_.Brush == brushBefore, "choosing a colour changed the brush");
                    break;
                case Action::Opacity:
                    program_.Opacity = input.ConsumeIntegralInRange(0, 10);
                    break;
                case Action::Clear:
                    program_.Clear();
                    expected_ = TRaster(expected_.Width(), expected_.Height());
                    break;
            }
            Check(SamePixels(program_.Canvas, expected_), "canvas differs from the reference");
        }
    }

private:
    static int Coordinate(FuzzedDataProvider& input) {
        // Mostly around the canvas, where stamps touch it; now and then anywhere (a long
        // move costs the reference a walk over every one of its stamps).
        return input.ConsumeIntegralInRange(0, 7) == 0
                   ? input.ConsumeIntegralInRange(-FarAway, FarAway)
                   : input.ConsumeIntegralInRange(-120, 220);
    }

    void BrushChanged() {
        Check(IsWellFormedMask(program_.Brush), "mask bounds, uniqueness or order");
        brushBox_ = {};
        for (const TBrushPoint& p : program_.Brush)
            brushBox_ = brushBox_.United({p.X, p.Y, p.X + 1, p.Y + 1});
    }

    void Move(int x, int y, const TRaster& before) {
        if (!program_.Stroke.Drawing) return;
        std::vector<bool> stamped(StampedMapSize());
        // Every stamp of the walk, skipping (cheaply) those whose box misses the canvas, so
        // that even a move across +-FarAway is checked in full.
        ForEachStamp(program_.Stroke.LastX, program_.Stroke.LastY, x, y,
                     [&](std::int64_t sx, std::int64_t sy) {
                         if (!BoxMissesCanvas(sx, sy)) ReferenceStamp(sx, sy, stamped);
                     });
        program_.MoveTo(x, y);
        CheckChangedOnlyWhereStamped(before, stamped);
    }

    void Stamp(int x, int y, const TRaster& before) {
        StampBrush(program_.Canvas, program_.Brush, x, y, program_.PaintColor, program_.Opacity);
        std::vector<bool> stamped(StampedMapSize());
        ReferenceStamp(x, y, stamped);
        CheckChangedOnlyWhereStamped(before, stamped);
    }

    std::size_t StampedMapSize() const {
        return std::size_t(expected_.Width()) * std::size_t(expected_.Height());
    }

    bool BoxMissesCanvas(std::int64_t x, std::int64_t y) const {
        return brushBox_.IsEmpty() || x + brushBox_.Right <= 0 ||
               x + brushBox_.Left >= expected_.Width() || y + brushBox_.Bottom <= 0 ||
               y + brushBox_.Top >= expected_.Height();
    }

    // Paints the stamp by the reference rules and marks the canvas pixels it covers.
    void ReferenceStamp(std::int64_t x, std::int64_t y, std::vector<bool>& stamped) {
        ReferenceStampBrush(expected_, program_.Brush, x, y, program_.PaintColor, program_.Opacity);
        for (const TBrushPoint& p : program_.Brush) {
            if (expected_.Contains(x + p.X, y + p.Y))
                stamped[std::size_t(y + p.Y) * expected_.Width() + std::size_t(x + p.X)] = true;
        }
    }

    void CheckChangedOnlyWhereStamped(const TRaster& before, const std::vector<bool>& stamped) {
        const TRaster& after = program_.Canvas;
        if (SamePixels(after, before)) return;
        Check(program_.Opacity != 0, "opacity 0 changed the canvas");
        for (std::size_t i = 0; i < stamped.size(); ++i) {
            if (after.Bits()[i] != before.Bits()[i])
                Check(stamped[i], "a pixel outside every stamp changed");
        }
    }

    TPaintSession program_;
    TRaster expected_;
    TRect brushBox_;  // the mask's bounding box
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // A small canvas keeps every check cheap; its edges are met as often as its inside.
    const int width = input.ConsumeIntegralInRange(1, 120);
    const int height = input.ConsumeIntegralInRange(1, 120);
    Session session(width, height);
    session.Play(input);
    return 0;
}
