// SPDX-License-Identifier: MIT
// Plays bytes as a session of user actions on the painting core and checks that the canvas
// holds exactly what the plain per-pixel rules give. After every action the area the action
// may have touched is compared; the whole canvas is compared at the end of the input and
// before every clear, so a pixel changed anywhere else is caught too.
//
// An undo history runs over the canvas as the window runs it: a step ends at every press,
// at every release and before and after every clear, and undo or redo in the middle of a
// drag first ends the stroke as a release would. The reference keeps its own account of the
// steps (the box of pixels each changed, before and after), so after an undo or a redo the
// canvas must equal the reference rules' painting with the undone steps taken back.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NearStamps.h"
#include "brushes/SprayBrush.h"
#include "canvas/RasterHistory.h"
#include "painting/BrushKinds.h"
#include "painting/ColorList.h"
#include "painting/FormLayout.h"
#include "painting/PaintSession.h"
#include "support/BrushPointsPainting.h"
#include "support/MaskInvariants.h"
#include "support/ReferencePainting.h"

namespace {

constexpr int PreviewWidth = FormLayout::PreviewWidth;
constexpr int PreviewHeight = FormLayout::PreviewHeight;
constexpr int FullWidth = FormLayout::CanvasWidth;  // the window's canvas
constexpr int FullHeight = FormLayout::CanvasHeight;
constexpr int FarAway = 100000;  // pointer positions range over +-FarAway
constexpr int MaxActions = 64;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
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

// The reference's pixel buffers, handed from one session to the next (see Session).
TRaster& SpareCanvas(int which) {
    static TRaster spare[2] = {TRaster(1, 1), TRaster(1, 1)};
    return spare[which];
}

// One step of the history as the reference sees it: the smallest box holding every pixel the
// step changed, and the box's pixels before and after it, row after row.
struct ModelStep {
    TRect Area;
    std::vector<std::uint32_t> Before, After;
};

// The sessions' steps, kept from one session to the next so that their buffers are reused.
std::vector<ModelStep>& StepStore() {
    static std::vector<ModelStep> store;
    return store;
}

// The smallest box holding every pixel of `box` where the two rasters (of one size) differ.
TRect DifferenceBox(const TRaster& a, const TRaster& b, const TRect& box) {
    TRect found;
    for (int y = box.Top; y < box.Bottom; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(a.Width());
        const std::uint32_t* rowA = a.Bits() + row;
        const std::uint32_t* rowB = b.Bits() + row;
        int left = box.Left, right = box.Right;
        // Most rows are equal; memcmp tells so far faster than a loop under the sanitizers.
        if (std::memcmp(rowA + left, rowB + left, std::size_t(right - left) * 4) == 0) continue;
        while (rowA[left] == rowB[left]) ++left;
        while (rowA[right - 1] == rowB[right - 1]) --right;
        found = found.United({left, y, right, y + 1});
    }
    return found;
}

void CopyBox(const TRaster& from, const TRect& box, std::vector<std::uint32_t>& to) {
    const auto width = std::size_t(box.Width());
    to.resize(width * std::size_t(box.Height()));
    for (int y = box.Top; y < box.Bottom; ++y) {
        const std::uint32_t* row =
            from.Bits() + std::size_t(y) * std::size_t(from.Width()) + std::size_t(box.Left);
        std::copy_n(row, width, to.begin() + std::ptrdiff_t(std::size_t(y - box.Top) * width));
    }
}

void PasteBox(const std::vector<std::uint32_t>& from, const TRect& box, TRaster& to) {
    const auto width = std::size_t(box.Width());
    for (int y = box.Top; y < box.Bottom; ++y) {
        std::copy_n(from.begin() + std::ptrdiff_t(std::size_t(y - box.Top) * width), width,
                    to.Bits() + std::size_t(y) * std::size_t(to.Width()) + std::size_t(box.Left));
    }
}

// The copied picture's buffer, kept from one session to the next like the steps'.
std::vector<std::uint32_t>& PictureStore() {
    static std::vector<std::uint32_t> picture;
    return picture;
}

enum class Action {
    Press,
    Move,
    Release,
    Stamp,
    MakeBrush,
    ChooseColour,
    Opacity,
    Clear,
    Undo,
    Redo,
    Copy,
};

// How often each action comes, out of the weights' sum (64, so one byte picks evenly).
// Strokes are what most checks are about; a new brush costs as much as a long stroke, so the
// brush changes now and then (the kind then comes from BrushKinds). A 0xff byte, which
// mutations make often, picks the last entry: a cheap one. A new action is one more entry.
constexpr struct {
    Action What;
    int Weight;
} ActionWeights[] = {
    {Action::Press, 10},       {Action::Move, 20},   {Action::Stamp, 8},   {Action::MakeBrush, 2},
    {Action::ChooseColour, 3}, {Action::Opacity, 3}, {Action::Clear, 2},   {Action::Undo, 4},
    {Action::Redo, 3},         {Action::Copy, 1},    {Action::Release, 8},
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

// The program's paint session, one of the window's size and one for every other size, each
// reset for every input rather than made anew: a new one would cost a fresh canvas, history and
// preview, hundreds of fresh pages for the window's canvas. A reset session is as a new one.
// (The fuzzer's build marks the spare room of every vector as not to be touched, so a canvas
// smaller than its memory still fails at its first pixel out of bounds.)
TPaintSession& ResetProgram(int width, int height, std::size_t byteBudget) {
    static TPaintSession full(FullWidth, FullHeight, byteBudget);
    static TPaintSession other(1, 1, byteBudget);
    TPaintSession& program = width == FullWidth && height == FullHeight ? full : other;
    program.Reset(width, height, byteBudget);
    return program;
}

// The program's paint session with its history, its controls played as the window's, and a
// second canvas that the reference rules paint with the same brush, colour and opacity.
class Session {
public:
    // The reference's canvases take their buffers from the last session's: a canvas of the
    // window's size would otherwise cost hundreds of fresh pages every time.
    Session(int width, int height, std::size_t byteBudget)
        : program_(ResetProgram(width, height, byteBudget)),
          expected_(std::move(SpareCanvas(0))),
          recorded_(std::move(SpareCanvas(1))) {
        expected_ = WhiteRaster(width, height);
        recorded_ = expected_;
        program_.StepEnded = [this](bool recorded) { StepEnded(recorded); };
        // As the window opens: the start-up brush of the controls' start values.
        program_.MakeBrush(FormLayout::StartBrush, chosen_, FormLayout::StartSize);
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        // A raster whose copy alone does not fit the budget has no history.
        hasHistory_ = pixels * sizeof(std::uint32_t) <= byteBudget;
        // A step keeps the pixels it changed, before and after, and their runs: far less
        // than 8 words for each pixel of the canvas. An action ends at most two steps.
        keepsEverything_ = pixels * sizeof(std::uint32_t) +
                               2 * MaxActions * (8 * sizeof(std::uint32_t) * pixels + 1024) <=
                           byteBudget;
        BrushChanged();
    }
    ~Session() {
        // What the input made (steps, brushes) goes with it, so that an input that leaks
        // shows as one with more allocations than releases.
        program_.StepEnded = nullptr;
        program_.Reset(expected_.Width(), expected_.Height(), program_.History().ByteBudget());
        SpareCanvas(0) = std::move(expected_);
        SpareCanvas(1) = std::move(recorded_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Play(FuzzedDataProvider& input) {
        for (int action = 0; action < MaxActions && input.remaining_bytes() > 0; ++action) {
            Perform(ConsumeAction(input), input);
            // Only painting may mark the canvas, and only where its stamps lie (checked there).
            Check(program_.Canvas().TakeDirty().IsEmpty(),
                  "an action that paints nothing marked the canvas dirty");
            Check(program_.History().UndoSteps() == done_ - oldest_,
                  "undo steps differ from the model");
            Check(program_.History().RedoSteps() == newest_ - done_,
                  "redo steps differ from the model");
            Check(program_.History().Bytes() <= program_.History().ByteBudget(),
                  "the history exceeds its budget");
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
                    step ? program_.Stroke().LastX + input.ConsumeIntegralInRange(-9, 9) : X(input);
                const int y =
                    step ? program_.Stroke().LastY + input.ConsumeIntegralInRange(-9, 9) : Y(input);
                Move(x, y);
                break;
            }
            case Action::Release:
                Release();
                break;
            case Action::Stamp: {
                const int x = X(input), y = Y(input);
                Stamp(x, y);
                break;
            }
            case Action::MakeBrush: {
                // A click on a kind's button, or the size slider's change, with the slider
                // anywhere.
                const TBrushKind kind = BrushKinds[input.ConsumeIntegralInRange<std::size_t>(
                                                       0, std::size(BrushKinds) - 1)]
                                            .Kind;
                program_.MakeBrush(kind, chosen_, input.ConsumeIntegralInRange(0, 10));
                BrushChanged();
                if (kind == TBrushKind::Spray)
                    Check(program_.Brush().size() <= std::size_t(SprayDotCount),
                          "spray mask larger than its dots");
                break;
            }
            case Action::ChooseColour: {
                const TBrushPoints brushBefore = program_.Brush();
                chosen_ = ColorListEntries[input.ConsumeIntegralInRange<std::size_t>(
                                               0, ColorListEntries.size() - 1)]
                              .Value;
                program_.ChooseColor(chosen_);
                Check(program_.Brush() == brushBefore, "choosing a colour changed the brush");
                break;
            }
            case Action::Opacity:
                opacity_ = input.ConsumeIntegralInRange(0, 10);
                break;
            case Action::Clear:
                Clear();
                break;
            case Action::Undo:
                Undo();
                break;
            case Action::Redo:
                Redo();
                break;
            case Action::Copy:
                Copy();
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
        const std::string fault = MaskFault(program_.Brush(), PreviewWidth, PreviewHeight);
        Check(fault.empty(), fault.c_str());
        brushBox_ = {};
        for (const TBrushPoint& p : program_.Brush())
            brushBox_ = brushBox_.United({p.X, p.Y, p.X + 1, p.Y + 1});
        // Origins whose brush box overlaps the canvas; no other stamp can change a pixel.
        reach_ = brushBox_.IsEmpty() ? TRect{}
                                     : TRect{1 - brushBox_.Right, 1 - brushBox_.Bottom,
                                             expected_.Width() - brushBox_.Left,
                                             expected_.Height() - brushBox_.Top};
    }

    void Move(int x, int y) {
        if (!program_.Stroke().Drawing) return;
        origins_.clear();
        ForEachStampIn(program_.Stroke().LastX, program_.Stroke().LastY, x, y, reach_,
                       [&](std::int64_t sx, std::int64_t sy) {
                           origins_.push_back({sx, sy});
                       });
        PaintChecked([&] { program_.Move(x, y, true, opacity_); });
    }

    void Stamp(int x, int y) {
        origins_.clear();
        if (x >= reach_.Left && x < reach_.Right && y >= reach_.Top && y < reach_.Bottom)
            origins_.push_back({x, y});
        PaintChecked([&] {
            StampBrush(program_.Canvas(), program_.Brush(), x, y, program_.PaintColor(), opacity_);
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
        open_ = open_.United(area_);
        SaveArea();
        for (const Origin& o : origins_) ReferenceStamp(o.X, o.Y);
        paint();
        const TRect dirty = program_.Canvas().TakeDirty();
        Check(Within(dirty, area_), "the dirty area reaches beyond the stamps");
        CheckArea(dirty);
    }

    // Keeps the program's pixels of area_ and clears the map of stamped pixels over it.
    void SaveArea() {
        const auto width = std::size_t(area_.Width()), height = std::size_t(area_.Height());
        before_.resize(width * height);
        stamped_.assign(width * height, 0);
        for (std::size_t row = 0; row < height; ++row) {
            const std::uint32_t* from = RowOf(program_.Canvas(), int(row));
            std::copy(from, from + width, before_.begin() + std::ptrdiff_t(row * width));
        }
    }

    // Paints the stamp by the reference rules and marks the pixels of area_ it covers.
    void ReferenceStamp(std::int64_t x, std::int64_t y) {
        ReferenceStampBrush(expected_, program_.Brush(), x, y, program_.PaintColor(), opacity_);
        for (const TBrushPoint& p : program_.Brush()) {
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
            const std::uint32_t* got = RowOf(program_.Canvas(), row);
            const std::uint32_t* was = before_.data() + std::size_t(row) * width;
            Check(std::equal(got, got + width, RowOf(expected_, row)),
                  "canvas differs from the reference");
            if (std::equal(got, got + width, was)) continue;
            Check(opacity_ != 0, "opacity 0 changed the canvas");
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
        // The reference clears once the step open before the clear has ended (StepEnded).
        clearing_ = true;
        program_.Clear();
        Check(!clearing_, "the clear ended no step before it");
        CheckWholeCanvas();
        Check(program_.Canvas().TakeDirty() == expected_.GetClipBox(),
              "the clear left part of the canvas out of the dirty area");
    }

    void Release() { program_.Release(); }

    // The history's step ends where the window ends one, and the reference's with it.
    void StepEnded(bool recorded) {
        const bool changed = RecordStep();
        Check(recorded == (changed && hasHistory_),
              "the history's step disagrees with whether a pixel changed");
        KeepNewest(program_.History().UndoSteps(), changed);
        if (clearing_) {
            clearing_ = false;
            expected_ = WhiteRaster(expected_.Width(), expected_.Height());
            open_ = expected_.GetClipBox();
        }
    }

    void Undo() {
        // The session ends the stroke and the open step first (StepEnded).
        const bool undone = program_.Undo();
        KeepNewest(program_.History().UndoSteps() + (undone ? 1 : 0), false);
        Check(undone == (done_ > oldest_), "undo disagrees with whether there is a step");
        if (!undone) return;
        const ModelStep& step = StepStore()[--done_];
        PasteBox(step.Before, step.Area, expected_);
        PasteBox(step.Before, step.Area, recorded_);
        CheckStepApplied(step.Area);
    }

    void Redo() {
        const bool redone = program_.Redo();
        Check(!redone || program_.History().UndoSteps() > 0, "a redone step is not there to undo");
        KeepNewest(program_.History().UndoSteps() - (redone ? 1 : 0), false);
        Check(redone == (newest_ > done_), "redo disagrees with whether there is a step");
        if (!redone) return;
        const ModelStep& step = StepStore()[done_++];
        PasteBox(step.After, step.Area, expected_);
        PasteBox(step.After, step.Area, recorded_);
        CheckStepApplied(step.Area);
    }

    // The picture copied to the clipboard: the canvas's pixels, taken without changing the
    // canvas or the history.
    void Copy() {
        const std::size_t bytes = program_.History().Bytes();
        const TRaster& canvas = program_.Canvas();
        std::vector<std::uint32_t>& picture = PictureStore();
        picture.assign(canvas.Bits(),
                       canvas.Bits() + std::size_t(canvas.Width()) * std::size_t(canvas.Height()));
        Check(std::equal(picture.begin(), picture.end(), expected_.Bits()),
              "the copied picture differs from the reference");
        Check(program_.History().Bytes() == bytes, "copying changed the history");
    }

    // Ends the reference's step: one more step when a pixel differs from where the last step
    // left the canvas, which drops every step that could be redone. Says whether it made one.
    bool RecordStep() {
        const TRect changed = DifferenceBox(expected_, recorded_, open_);
        open_ = {};
        if (changed.IsEmpty()) return false;
        std::vector<ModelStep>& store = StepStore();
        if (store.size() == done_) store.emplace_back();
        ModelStep& step = store[done_];
        step.Area = changed;
        CopyBox(recorded_, changed, step.Before);
        CopyBox(expected_, changed, step.After);
        PasteBox(step.After, changed, recorded_);
        newest_ = ++done_;
        return true;
    }

    // How many old steps the budget keeps is the history's to decide: `undoSteps` is how many
    // it holds once the open step has ended. Only a new step may cost old ones, the oldest
    // first.
    void KeepNewest(std::size_t undoSteps, bool newStep) {
        const std::size_t kept = done_ - oldest_;
        Check(undoSteps <= kept, "the history holds steps that were never made");
        if (undoSteps == kept) return;
        Check(newStep && !keepsEverything_, "the history dropped a step it had room for");
        oldest_ = done_ - undoSteps;
    }

    // After an undo or a redo: the canvas equals the reference in the step's area, and only
    // that area is marked dirty.
    void CheckStepApplied(const TRect& area) {
        Check(program_.Canvas().TakeDirty() == area,
              "undo or redo marked other than the step's area dirty");
        area_ = area;
        for (int row = 0; row < area_.Height(); ++row) {
            const std::uint32_t* got = RowOf(program_.Canvas(), row);
            Check(std::equal(got, got + area_.Width(), RowOf(expected_, row)),
                  "undo or redo left the canvas unlike the reference");
        }
    }

    void CheckWholeCanvas() const {
        Check(SamePixels(program_.Canvas(), expected_), "canvas differs from the reference");
    }

    struct Origin {
        std::int64_t X, Y;
    };

    TPaintSession& program_;
    TColor chosen_ = FormLayout::StartColor;  // the colour list
    int opacity_ = FormLayout::StartOpacity;  // the opacity slider
    TRaster expected_;
    TRaster recorded_;  // the reference canvas as the last step left it
    bool hasHistory_ = false;
    bool clearing_ = false;         // a clear has begun and the reference has not cleared yet
    bool keepsEverything_ = false;  // the budget holds every step a session can make
    // The reference's steps are StepStore()[oldest_, newest_): those before done_ can be
    // undone, the rest redone.
    std::size_t oldest_ = 0, done_ = 0, newest_ = 0;
    TRect open_;      // where the reference painted since its last step ended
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
    // Mostly the window's budget; on a quarter of the inputs one that holds the canvas's copy
    // and a few steps (or not even the copy), so the oldest steps are dropped.
    std::size_t budget = TRasterHistory::DefaultByteBudget;
    if (input.ConsumeIntegralInRange(0, 3) == 0) {
        const std::int64_t copyBytes = std::int64_t{width} * height * 4;
        budget = std::size_t(std::max<std::int64_t>(
            0, copyBytes + input.ConsumeIntegralInRange<std::int64_t>(-64, 16384)));
    }
    Session session(width, height, budget);
    session.Play(input);
    return 0;
}
