// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

// The outer frame a window gets on a screen's free area: `wanted` where it fits whole, otherwise
// shrunk to at most the area's size and moved the least way onto it.
QRect PlaceOnto(QRect wanted, QRect available);

// Gives a top-level window the outer frame `frame` (its position and size with the window
// manager's decoration) from its first show, placed onto its screen's free area. An X11 window
// manager announces the size of its decoration (_NET_FRAME_EXTENTS) only once it frames the
// mapped window, so the frame is set once more then; after that the window's size and place
// are the user's.
void KeepOuterFrame(QWidget& window, QRect frame);
