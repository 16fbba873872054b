// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The Latin letter printed on a key of the usual PC keyboard (the US layout's positions), told
// by the key's native scan code, whatever layout is active: Qt::Key_A .. Qt::Key_Z, or 0 where
// there is no letter or the platform's scan codes are not known here. Each platform has its own
// file.
int LatinLetterAt(std::uint32_t nativeScanCode);
