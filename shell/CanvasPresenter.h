// SPDX-License-Identifier: MIT
#pragma once

#include <QRegion>
#include <memory>

#include "canvas/Raster.h"

class QWidget;

// Puts an opaque control's raster on the screen itself, choosing for each repaint how its pixels
// travel to the display, where the platform lets the program do so. Qt's own backing store
// sends every repaint one way: through shared memory, which makes each repaint that overlaps
// the one before wait for the display server first (a round trip on every pointer move of a
// stroke), or inside the requests, which copies large repaints (a clear, an undo, an uncovered
// window) through the socket at several times the cost.
class TCanvasPresenter {
public:
    virtual ~TCanvasPresenter() = default;

    // Puts `area` (in the control's logical pixels, within the raster) of `raster` on the
    // screen, one raster pixel per logical pixel. False when it cannot now (the device pixel
    // ratio is not a whole number, the control is not the raster's size): the control then
    // paints through Qt from now on.
    virtual bool Present(const TRaster& raster, const QRegion& area) = 0;
};

// A presenter for `control`, which it then makes a native window painted on screen; nullptr
// where Qt's painting serves (another platform, a display whose pixel format it does not
// know).
std::unique_ptr<TCanvasPresenter> MakeCanvasPresenter(QWidget& control);
