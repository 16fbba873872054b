// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

// The outer frame a window gets on a screen's free area: `wanted` where it fits whole, otherwise
// shrunk to at most the area's size and moved the least way onto it.
QRect PlaceOnto(QRect wanted, QRect available);

// Gives a top-level window the outer frame `frame` (its position and size with the window
// manager's decoration) from its first show, placed onto its screen's free area. Window managers
// tell the size of their decoration only after the window is mapped, so the frame is corrected
// once more when that size becomes known; once anyone else moves or resizes the window, it is
// left alone.
void KeepOuterFrame(QWidget& window, QRect frame);
