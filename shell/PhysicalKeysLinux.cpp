// SPDX-License-Identifier: MIT
// X11 and Wayland: native scan codes are XKB key codes, the kernel's (evdev) key codes plus 8,
// which name the key's place on the keyboard whatever layout is active.
#include <Qt>
#include <iterator>

#include "shell/PhysicalKeys.h"

namespace {

// The letter rows of the US layout, from the key code of their first key.
struct TRow {
    std::uint32_t First;
    const char* Letters;
};
constexpr TRow Rows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

}  // namespace

int LatinLetterAt(std::uint32_t nativeScanCode) {
    for (const TRow& row : Rows) {
        const std::uint32_t length = std::char_traits<char>::length(row.Letters);
        if (nativeScanCode >= row.First && nativeScanCode < row.First + length)
            return Qt::Key_A + (row.Letters[nativeScanCode - row.First] - 'A');
    }
    return 0;
}
