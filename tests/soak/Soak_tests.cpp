// SPDX-License-Identifier: MIT
// A long session on the painting core: a million pointer moves with the brush, colour and
// opacity changing and the canvas cleared between them. Memory must stay flat (leaks are
// reported by LeakSanitizer in the sanitizer build).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "PaintSession.h"
#include "canvas/ColorList.h"

#if defined(__SANITIZE_ADDRESS__)
#define KRASKA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRASKA_ASAN 1
#endif
#endif
#ifdef KRASKA_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr long MoveCount = 1'000'000;
constexpr long WarmUpMoves = 1'000;

// The memory the program holds: its resident size. Under AddressSanitizer that counts the
// sanitizer's own quarantine of freed blocks and its shadow memory, which grow for a while
// whatever the program does, so there it is the bytes the program has allocated.
long MemoryInUse() {
#ifdef KRASKA_ASAN
    return long(__sanitizer_get_current_allocated_bytes());
#else
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * sysconf(_SC_PAGESIZE) : -1;
#endif
}

TEST(Soak, AMillionMovesWithChangesBetweenThemKeepMemoryFlat) {
    TPaintSession session;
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
        if (chance(2000))
            session.Choose(ColorListEntries[random() % ColorListEntries.size()].Value);
        if (chance(2000)) session.Opacity = between(0, 10);
        if (chance(3000)) {
            session.Size = between(0, 10);
            session.MakeRound();
        }
        if (chance(5000)) session.MakeSpray();
        if (chance(50000)) session.Clear();
        if (move == WarmUpMoves) inUseAfterWarmUp = MemoryInUse();
    }
    session.Release();

    const long inUseAtEnd = MemoryInUse();
    ASSERT_GT(inUseAfterWarmUp, 0);
    std::printf("memory in use after %ld moves: %ld KiB, after %ld moves: %ld KiB\n", WarmUpMoves,
                inUseAfterWarmUp / 1024, MoveCount, inUseAtEnd / 1024);
    EXPECT_LE(inUseAtEnd - inUseAfterWarmUp, 1024 * 1024);
}

}  // namespace
