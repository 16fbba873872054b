// SPDX-License-Identifier: MIT
// Platforms whose toolkit already matches shortcuts by the key's place on the keyboard.
#include "shell/PhysicalKeys.h"

int LatinLetterAt(std::uint32_t) {
    return 0;
}

TLayoutLetters LayoutLettersFor(std::uint32_t) {
    return {};
}
