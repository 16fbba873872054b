// SPDX-License-Identifier: MIT
// Where the outer frame goes on a screen, the same on every platform; how the frame is kept
// from the first show is the platform's (WindowPlacementLinux.cpp, WindowPlacementWindows.cpp).
#include "shell/WindowPlacement.h"

#include <algorithm>

QRect PlaceOnto(QRect wanted, QRect available) {
    const QSize size = wanted.size().boundedTo(available.size());
    const int x = std::clamp(wanted.x(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(wanted.y(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}
