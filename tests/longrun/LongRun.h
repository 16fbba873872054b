// SPDX-License-Identifier: MIT
#pragma once

// A fixed, long painting session on the core: 300,000 pointer moves, short hand-like steps and
// long sweeps across and far past the canvas, with every brush (round sizes 0..10 and the
// spray), colours from the list and arbitrary ones, every opacity, and clears. Everything is
// drawn from one std::mt19937, whose sequence the standard fixes, so every processor and
// compiler plays the same session; the canvas hashes at its checkpoints must then agree too.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "painting/ColorList.h"
#include "support/ControlledSession.h"

namespace long_run {

inline constexpr long MoveCount = 300'000;
inline constexpr long CheckpointEvery = 30'000;

// FNV-1a over the canvas's pixel words, byte by byte from the lowest.
inline std::uint64_t CanvasHash(const TRaster& canvas) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    const std::uint32_t* pixels = canvas.Bits();
    for (long i = 0, n = long(canvas.Width()) * canvas.Height(); i < n; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((pixels[i] >> shift) & 0xFF)) * 0x100000001B3u;
        }
    }
    return hash;
}

// Plays the session and returns the canvas hash at every checkpoint, the last at its end.
inline std::vector<std::uint64_t> PlayAndHash() {
    // With no room for a history: undo is the soak's and the fuzzer's to try, and here it would
    // only make the runs under the emulators three times as long.
    TControlledSession session(FormLayout::CanvasWidth, FormLayout::CanvasHeight, 0);
    std::mt19937 random(20261222);
    auto chance = [&](unsigned oneIn) { return random() % oneIn == 0; };
    auto between = [&](int low, int high) {
        return low + int(random() % unsigned(high - low + 1));
    };

    std::vector<std::uint64_t> hashes;
    int x = 340, y = 250;
    session.Press(x, y);
    for (long move = 1; move <= MoveCount; ++move) {
        if (chance(40)) {
            // A sweep: anywhere on the canvas or well past its edges.
            x = between(-400, 1100);
            y = between(-300, 800);
        } else {
            x = std::clamp(x + between(-9, 9), -80, 780);
            y = std::clamp(y + between(-9, 9), -80, 600);
        }
        session.MoveTo(x, y);

        if (chance(300)) {
            session.Release();
            session.Press(x, y);
        }
        if (chance(700)) {
            session.Choose(chance(2) ? ColorListEntries[random() % ColorListEntries.size()].Value
                                     : TColor(random() & 0xFFFFFF));
        }
        if (chance(500)) session.Opacity = between(0, 10);
        if (chance(900)) {
            session.Size = between(0, 10);
            session.MakeRound();
        }
        if (chance(1500)) session.MakeSpray();
        if (chance(40'000)) session.Clear();
        if (move % CheckpointEvery == 0) hashes.push_back(CanvasHash(session.Canvas()));
    }
    session.Release();
    return hashes;
}

}  // namespace long_run
