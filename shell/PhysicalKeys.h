// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// The Latin letter printed on a key of the usual PC keyboard (the US layout's positions), told
// by the key's native scan code, whatever layout is active: Qt::Key_A .. Qt::Key_Z, or 0 where
// there is no letter or the platform's scan codes are not known here. Each platform has its own
// file.
int LatinLetterAt(std::uint32_t nativeScanCode);

// What the active keyboard layout gives without Shift, as far as shortcuts care: the Latin
// letters (Qt::Key_A .. Qt::Key_Z, either case counting as the same letter).
struct TLayoutLetters {
    // False where the platform does not tell; then the rest is empty.
    bool Known = false;
    // The letter the pressed key gives in the active group, then in each other group in the
    // layout's order; 0 for a group where it gives no Latin letter.
    std::vector<int> OnKey;
    // Bit n set: some key gives the letter Qt::Key_A + n in some group.
    std::uint32_t Anywhere = 0;
};

// The active layout's letters for the key with this native scan code, read from the platform
// as it is at the moment of the call.
TLayoutLetters LayoutLettersFor(std::uint32_t nativeScanCode);
