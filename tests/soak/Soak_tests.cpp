// SPDX-License-Identifier: MIT
// A long session on the painting core: a million pointer moves with the brush, colour and
// opacity changing, the canvas cleared, and strokes undone and redone between them. Memory must
// stay flat but for the history, which keeps within its budget (leaks are reported by
// LeakSanitizer in the sanitizer build).

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "canvas/RasterHistory.h"
#include "painting/ColorList.h"
#include "support/AddressSanitizer.h"
#include "support/ControlledSession.h"

#ifdef KRASKA_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr long MoveCount = 1'000'000;
constexpr long WarmUpMoves = 1'000;

// The memory the program holds: its resident size, once the allocator has handed back what it
// keeps of freed blocks (the history frees blocks of every size). Under AddressSanitizer that
// counts the sanitizer's own quarantine of freed blocks and its shadow memory, which grow for a
// while whatever the program does, so there it is the bytes the program has allocated.
long MemoryInUse() {
#ifdef KRASKA_ASAN
    return long(__sanitizer_get_current_allocated_bytes());
#else
    malloc_trim(0);
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * sysconf(_SC_PAGESIZE) : -1;
#endif
}

TEST(Soak, AMillionMovesWithChangesBetweenThemKeepMemoryFlat) {
    // A budget the session fills early on, so that most of it runs with the oldest steps dropped.
    constexpr std::size_t HistoryBudget = std::size_t{4} << 20;
    TControlledSession session(FormLayout::CanvasWidth, FormLayout::CanvasHeight, HistoryBudget);
    const TRasterHistory& history = session.Session.History();
    long undone = 0, redone = 0;
    std::mt19937 random(20240601);
    auto chance = [&](int oneIn) { return random() % oneIn == 0; };
    auto between = [&](int low, int high) {
        return low + int(random() % unsigned(high - low + 1));
    };

    // The pointer wanders over the canvas and past its edges in short steps, as a hand does.
    int x = 300, y = 250;
    long inUseAfterWarmUp = 0;
    session.Press(x, y);
    for (long move = 1; move <= MoveCount; ++move) {
        x = std::clamp(x + between(-4, 4), -60, 760);
        y = std::clamp(y + between(-4, 4), -60, 580);
        session.MoveTo(x, y);

        if (chance(500)) {
            session.Release();
            session.Press(x, y);
        }
        // A few strokes taken back and brought back again, as the window does it: the stroke
        // under way ends first.
        if (chance(1500)) {
            session.Release();
            const TRaster before = session.Canvas();
            const int steps = between(1, 5);
            for (int i = 0; i < steps; ++i) undone += session.Undo();
            for (int i = 0; i < steps; ++i) redone += session.Redo();
            ASSERT_TRUE(SamePixels(session.Canvas(), before)) << "after move " << move;
            for (int i = between(0, 3); i > 0; --i) undone += session.Undo();
            session.Press(x, y);
        }
        if (chance(2000))
            session.Choose(ColorListEntries[random() % ColorListEntries.size()].Value);
        if (chance(2000)) session.Opacity = between(0, 10);
        if (chance(3000)) {
            session.Size = between(0, 10);
            session.MakeRound();
        }
        if (chance(5000)) session.MakeSpray();
        if (chance(50000)) session.Clear();
        ASSERT_LE(history.Bytes(), HistoryBudget);
        if (move == WarmUpMoves) inUseAfterWarmUp = MemoryInUse();
    }
    session.Release();

    const long inUseAtEnd = MemoryInUse();
    ASSERT_GT(inUseAfterWarmUp, 0);
    std::printf("memory in use after %ld moves: %ld KiB, after %ld moves: %ld KiB\n", WarmUpMoves,
                inUseAfterWarmUp / 1024, MoveCount, inUseAtEnd / 1024);
    std::printf("history: %zu steps in %zu KiB at the end; %ld undone, %ld redone\n",
                history.UndoSteps() + history.RedoSteps(), history.Bytes() / 1024, undone, redone);
    EXPECT_GT(undone, 100);
    EXPECT_GT(redone, 100);
    EXPECT_LE(inUseAtEnd - inUseAfterWarmUp, long(1024 * 1024 + HistoryBudget));
}

}  // namespace
