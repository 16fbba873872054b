// SPDX-License-Identifier: MIT
// The window's pixels on X11.
//
// Qt's X11 backing store hands the pixels it repaints to the server through shared memory.
// The server reads that memory when it gets to the request, so before painting over pixels it
// has handed over, the backing store waits for the server to answer a request of its own (a
// round trip). In a stroke every repaint overlaps the one before, so every
// pointer move waited for the server. Sent inside the request instead, the pixels are the
// server's own copy at once and the next repaint need not wait; a stroke repaints a few
// thousand pixels at a time, far less than the wait costs. Large repaints (the first frame, an
// uncovered window) are then copied through the socket, a few milliseconds at most.
#include <QByteArray>
#include <QtGlobal>

#include "shell/WindowSurface.h"

void PrepareWindowSurface() {
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}
